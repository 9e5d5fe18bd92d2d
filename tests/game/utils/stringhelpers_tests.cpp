// The in-place case changes and the prefix test.
#include "game/utils/stringhelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pulpstrike;

TEST(StringCase, OnlyAsciiLettersChange)
{
    char text[] = "Kiwi_2x \xC3\xA9 Z@[`{";
    StringToUpper(text);
    EXPECT_EQ(std::string(text), "KIWI_2X \xC3\xA9 Z@[`{");
    StringToLower(text);
    EXPECT_EQ(std::string(text), "kiwi_2x \xC3\xA9 z@[`{");
}

TEST(StringCase, ANullTextIsReported)
{
    VellumTest::ReportCapture capture;
    StringToUpper(nullptr);
    StringToLower(nullptr);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasCondition("text"));
}

TEST(StartsWith, CaseSensitivePrefixes)
{
    struct Case
    {
        const char* text;
        const char* prefix;
        bool expected;
    };
    const Case cases[] = {
        {"blade_fire", "blade", true},
        {"blade_fire", "Blade", false},
        {"bla", "blade", false},
        {"blade", "blade", true},
        {"x", "", true},
        {"", "", true},
        {nullptr, "a", false},
        {"a", nullptr, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StartsWith(c.text, c.prefix), c.expected)
            << (c.text != nullptr ? c.text : "(null)") << " / "
            << (c.prefix != nullptr ? c.prefix : "(null)");
    }
}
