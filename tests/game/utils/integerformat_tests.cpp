// The checked fill-in of one integer into a text from a data file.
#include "game/utils/integerformat.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

using namespace Pulpstrike;

TEST(IntegerFormat, FillsExactlyOneBoundedIntegerConversionAndWritesAnythingElseAsItStands)
{
    struct Case
    {
        const char* format;
        int value;
        const char* written;
    };
    const Case cases[] = {
        {"x%d", 3, "x3"},
        {"%d in a row", 42, "42 in a row"},
        {"Total: %+05i!", 42, "Total: +0042!"},
        {"%-4d|", 7, "7   |"},
        {"% .3d", 7, " 007"},
        {"100%% and %d", 42, "100% and 42"},
        {"%99d", 1, nullptr}, // two digits of width: allowed, cut at the buffer
        {"%d", INT_MIN, "-2147483648"},
        // Padding a data file could ask for without bound.
        {"%999999999d", 1, "%999999999d"},
        {"%100d", 1, "%100d"},
        {"%.100d", 1, "%.100d"},
        {"%5.100d", 1, "%5.100d"},
        // Conversions that read another argument, write, or take a length.
        {"%s", 1, "%s"},
        {"%n%d", 1, "%n%d"},
        {"%*d", 1, "%*d"},
        {"%ld", 1, "%ld"},
        {"%x", 1, "%x"},
        // Not exactly one conversion.
        {"%d of %d", 1, "%d of %d"},
        {"no number", 1, "no number"},
        {"%d%", 1, "%d%"},
        {"", 1, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.format);
        char out[32];
        FormatSingleInteger(out, sizeof(out), c.format, c.value);
        if (c.written != nullptr)
        {
            EXPECT_STREQ(out, c.written);
        }
        else
        {
            EXPECT_EQ(std::string(out), std::string(31, ' ')) << "cut at the buffer, zero-ended";
        }
    }
}

TEST(IntegerFormat, NullAndTinyBuffersAreSafe)
{
    EXPECT_FALSE(IsSingleIntegerFormat(nullptr));
    char out[4] = {'a', 'b', 'c', 'd'};
    FormatSingleInteger(out, sizeof(out), nullptr, 1);
    EXPECT_STREQ(out, "");
    FormatSingleInteger(out, 0, "%d", 12345);
    EXPECT_STREQ(out, "") << "a zero size writes nothing";
    FormatSingleInteger(out, sizeof(out), "%d", 12345);
    EXPECT_STREQ(out, "123");
}
