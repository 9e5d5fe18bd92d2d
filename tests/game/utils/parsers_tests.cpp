// The mode-list and vector parsers of the game's data files.
#include "game/gamework.h"
#include "game/utils/gamemodemask.h"
#include "game/utils/vectorparse.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;

TEST(ParseGameModeMask, NamesAddTheirModesBitAndAStrangerMeansEveryMode)
{
    struct Case
    {
        const char* list;
        int mask;
    };
    const Case cases[] = {
        {nullptr, -1},
        {"", -1},
        {"CLASSIC", 1},
        {"NEW_MODE", 2},
        {"classic, NEW_MODE", 3},
        {"  new_mode,CLASSIC", 3},
        {"CLASSIC,,", 1},
        {"CLASSIC, ARCADE", -1},
        {"CLASSIC ", -1}, // a trailing space stays in the name
        {"ALL", -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseGameModeMask(c.list), c.mask) << (c.list != nullptr ? c.list : "(null)");
    }
}

TEST(ParseVector3, ReadsUpToThreeNumbersAndZeroesTheRest)
{
    struct Case
    {
        const char* text;
        Vector3 expected;
    };
    const Case cases[] = {
        {nullptr, Vector3(0, 0, 0)},   {"", Vector3(0, 0, 0)},
        {"1,2,3", Vector3(1, 2, 3)},   {"1, -2.5, 3e1", Vector3(1, -2.5f, 30)},
        {"1,", Vector3(1, 0, 0)},      {"1,2", Vector3(1, 2, 0)},
        {",,7", Vector3(0, 0, 7)},     {"x, y, z", Vector3(0, 0, 0)},
        {"4,5,6,7", Vector3(4, 5, 6)},
    };
    for (const Case& c : cases)
    {
        Vector3 out(9, 9, 9);
        ParseVector3(out, c.text);
        EXPECT_EQ(out, c.expected) << (c.text != nullptr ? c.text : "(null)");
    }
}
