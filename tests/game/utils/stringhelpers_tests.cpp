// The in-place case changes (upper case in every script, lower case in ASCII) and the prefix test.
#include "game/utils/stringhelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Pulpstrike;

TEST(StringCase, UpperCaseReachesEveryScriptAndLowerCaseOnlyAscii)
{
    struct Case
    {
        const char* text;
        const char* upper;
    };
    const Case cases[] = {
        {"Kiwi_2x \xC3\xA9 Z@[`{", "KIWI_2X \xC3\x89 Z@[`{"},
        // fid\u00e8le, \u0441\u043b\u0438\u0432\u0430 (plum): accented and Cyrillic letters take their capitals.
        {"fid\xC3\xA8le \xD1\x81\xD0\xBB\xD0\xB8\xD0\xB2\xD0\xB0",
         "FID\xC3\x88LE \xD0\xA1\xD0\x9B\xD0\x98\xD0\x92\xD0\x90"},
        // Without a one-letter capital (\u00df), or with one that needs more bytes (\u0250): left as it is.
        {"stra\xC3\x9F" "e \xC9\x90", "STRA\xC3\x9F" "E \xC9\x90"},
        // Kana and Arabic have no case; bytes that are not UTF-8 end the change.
        {"\xE3\x82\xA4\xD8\xA8 ok \xFF ok", "\xE3\x82\xA4\xD8\xA8 OK \xFF ok"},
    };
    for (const Case& c : cases)
    {
        std::string text = c.text;
        StringToUpper(text.data());
        EXPECT_EQ(text, c.upper) << c.text;
    }
    char text[] = "KIWI_2X \xC3\x89 Z@[`{";
    StringToLower(text);
    EXPECT_EQ(std::string(text), "kiwi_2x \xC3\x89 z@[`{");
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
