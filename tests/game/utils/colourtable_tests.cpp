// The colour gradient through a table.
#include "game/utils/colourtable.h"

#include <gtest/gtest.h>

#include <cmath>

using Pulpstrike::LerpColourTable;

TEST(LerpColourTable, BlendsNeighboursAndTruncates)
{
    const Colour three[] = {Colour(0, 100, 255, 255), Colour(200, 50, 0, 128), Colour(10, 20, 30, 40)};
    struct Case
    {
        float t;
        Colour expected;
    };
    // Three colours make two steps, so 0.25 lands halfway through the first: red (0 + 200) / 2 =
    // 100, blue 127.5 cut to 127, alpha 191.5 cut to 191. A t beyond either end takes the end
    // colour, and NaN takes the first.
    const Case cases[] = {
        {0.5f, Colour(200, 50, 0, 128)},
        {0.25f, Colour(100, 75, 127, 191)},
        {0.0f, three[0]},
        {-3.0f, three[0]},
        {1.0f, three[2]},
        {7.0f, three[2]},
        {0.75f, Colour(105, 35, 15, 84)},
        {std::nanf(""), three[0]},
    };
    for (const Case& c : cases)
    {
        // Equal to no expected colour, so a call that wrote nothing would fail.
        Colour out(1, 2, 3, 4);
        LerpColourTable(out, c.t, three, 3);
        EXPECT_EQ(out, c.expected) << c.t;
    }
}

TEST(LerpColourTable, OneColourOrNoTable)
{
    const Colour one[] = {Colour(9, 8, 7, 6)};
    Colour out(1, 2, 3, 4);
    LerpColourTable(out, 0.5f, one, 1);
    EXPECT_EQ(out, one[0]);
    LerpColourTable(out, 1.0f, one, 1);
    EXPECT_EQ(out, one[0]);
    // A null table or a count of 0 leaves the output as it was.
    Colour untouched(1, 2, 3, 4);
    LerpColourTable(untouched, 0.5f, nullptr, 3);
    LerpColourTable(untouched, 0.5f, one, 0);
    EXPECT_EQ(untouched, Colour(1, 2, 3, 4));
}
