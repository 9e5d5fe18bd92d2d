// The engine's text functions: comparisons, bounded copies, paths, token lists, wildcards and numbers.
#include "engine/file/stringfunctions_common.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

using namespace Vellum;

TEST(StringFunctions, CharacterTestsFoldOnlyAsciiLetters)
{
    EXPECT_TRUE(IsDigit('9'));
    EXPECT_FALSE(IsDigit('a'));
    EXPECT_TRUE(IsOctalDigit('7'));
    EXPECT_FALSE(IsOctalDigit('8'));
    EXPECT_TRUE(IsPrintableAscii(' '));
    EXPECT_TRUE(IsPrintableAscii('~'));
    // 0x7F comes directly after '~', the last printable character, so this checks the upper edge
    // of the range.
    EXPECT_FALSE(IsPrintableAscii('\x7F'));
    EXPECT_FALSE(IsPrintableAscii('\xE9'));
    EXPECT_EQ(ToLowerAscii('Q'), 'q');
    // Bytes above 0x7F come back unchanged, so folding is safe on text that holds multi-byte
    // characters.
    EXPECT_EQ(ToLowerAscii('\xC9'), '\xC9');
    char text[] = "Pulp Strike-9";
    ToUpperInPlace(text);
    EXPECT_STREQ(text, "PULP STRIKE-9");
    ToLowerInPlace(text);
    EXPECT_STREQ(text, "pulp strike-9");
    // Null is accepted and does nothing.
    ToLowerInPlace(nullptr);
}

TEST(StringFunctions, ComparisonsUseSignedBytes)
{
    struct Case
    {
        const char* a;
        const char* b;
        int exact;
        int noCase;
    };
    // Results are exactly -1, 0 or 1. Bytes compare as signed, so 0x80 counts as -128: it sorts
    // before 'A' and even before the terminator, which puts "a" after "a\x80". Ignoring case folds
    // to lower case: '[' is 91, above 'A' at 65 but below 'a' at 97, so the sign changes.
    const Case cases[] = {
        {"abc", "abc", 0, 0},         {"abc", "abd", -1, -1},   {"abc", "ab", 1, 1},
        {"\x80", "A", -1, -1},        {"a", "a\x80", 1, 1},     {"ABC", "abc", -1, 0},
        {"Apple", "apricot", -1, -1}, {"\xC9", "\xE9", -1, -1}, {"[", "A", 1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(StrCompare(c.a, c.b), c.exact) << c.a << " vs " << c.b;
        EXPECT_EQ(StrCompareNoCase(c.a, c.b), c.noCase) << c.a << " vs " << c.b;
        // Swapping the arguments must turn the sign round, as any sort that uses this comparison
        // needs.
        EXPECT_EQ(StrCompare(c.b, c.a), -c.exact) << c.b << " vs " << c.a;
    }
    // The first eight characters differ only in case. The ninth, '1' against '2', decides as soon
    // as the limit takes it in, and a limit of 0 compares nothing and gives equal.
    EXPECT_EQ(StrCompareNoCaseN("TEXTURE01", "texture02", 8), 0);
    EXPECT_LT(StrCompareNoCaseN("TEXTURE01", "texture02", 9), 0);
    EXPECT_EQ(StrCompareNoCaseN("a", "b", 0), 0);
}

TEST(StringFunctions, CopiesAndAppends)
{
    char buffer[16];
    EXPECT_EQ(StrCopy(buffer, "pulp"), buffer);
    // StrCat returns the start of the buffer, not the new end. The joined text needs 11 of the 16
    // bytes.
    EXPECT_EQ(StrCat(buffer, "strike"), buffer);
    EXPECT_STREQ(buffer, "pulpstrike");
    EXPECT_EQ(StrLen(buffer), 10u);
    EXPECT_EQ(StrLen(""), 0u);
}

TEST(StringFunctions, TruncatingCopyStaysInsideTheBuffer)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    // The return value is the end of the buffer, buffer + 6, not the end of the text. Size 6 holds
    // "water" and its terminator.
    EXPECT_EQ(StrCopyTruncate(buffer, 6, "watermelon"), buffer + 6);
    EXPECT_STREQ(buffer, "water");
    EXPECT_EQ(buffer[6], 'x');

    std::memset(buffer, 'x', sizeof(buffer));
    StrCopyTruncate(buffer, 8, "kiwi");
    EXPECT_STREQ(buffer, "kiwi");
    EXPECT_EQ(buffer[7], 0); // the rest is zero-filled

    // The length form copies srcLength bytes and leaves their terminator to the caller.
    std::memset(buffer, 'x', sizeof(buffer));
    // Four characters are copied and index 4 keeps its filler, while the last byte of the buffer
    // is set to zero. A source of nine characters is cut to seven, so there that last zero does
    // end the text.
    StrCopyTruncate(buffer, 8u, "pineapple", 4u);
    EXPECT_EQ(std::string(buffer, 5), "pinex");
    EXPECT_EQ(buffer[7], 0);
    StrCopyTruncate(buffer, 8u, "pineapple", 9u);
    EXPECT_STREQ(buffer, "pineapp");

    VellumTest::ReportCapture capture;
    std::memset(buffer, 'x', sizeof(buffer));
    // Size 0 asserts and writes nothing. Starting in the middle of the buffer lets the check below
    // see stray bytes on both sides.
    EXPECT_EQ(StrCopyTruncate(buffer + 4, 0, "a"), buffer + 4);
    StrCopyTruncate(buffer + 4, 0u, "a", 1u);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_EQ(std::string(buffer, 8), "xxxxxxxx");
}

TEST(StringFunctions, PrintfIsBoundedByTheBuffer)
{
    char buffer[8];
    // The string alone fills the seven places, so nothing of the dash or the number appears. The
    // result counts the characters stored.
    EXPECT_EQ(StrPrintf(buffer, sizeof(buffer), "%s-%i", "0123456789", 123456789), 7u);
    EXPECT_STREQ(buffer, "0123456");
    EXPECT_EQ(StrPrintf(buffer, sizeof(buffer), "%ims", 42), 4u);
    EXPECT_STREQ(buffer, "42ms");
    buffer[0] = 'x';
    EXPECT_EQ(StrPrintf(buffer, 0, "%i", 1), 0u);
    EXPECT_EQ(buffer[0], 'x');
}

TEST(StringFunctions, SearchesForCharactersAndSubstrings)
{
    EXPECT_EQ(FindLastChar("a/b/c", '/'), 3);
    // Searching for 0 finds the terminator, so the result is the length of the text.
    EXPECT_EQ(FindLastChar("abc", 0), 3);
    EXPECT_EQ(FindLastChar("abc", 'x'), -1);
    EXPECT_EQ(FindLastChar(nullptr, 'a'), -1);

    // The leftmost match wins: "an" is at 1 and again at 3.
    EXPECT_EQ(StrFind("banana", "an"), 1);
    EXPECT_EQ(StrFind("banana", "nab"), -1);
    // An empty query matches at the start.
    EXPECT_EQ(StrFind("banana", ""), 0);
    EXPECT_EQ(StrFind("", "a"), -1);
    EXPECT_EQ(StrFind("ban", "banana"), -1);

    // Positions past 65535 are found, and a query that long is reported but still searched.
    std::string text(70000, 'a');
    text += "bc";
    EXPECT_EQ(StrFind(text.c_str(), "bc"), 70000);
    VellumTest::ReportCapture capture;
    // 0x10000 is one more than the limit in the reported condition. The query is all 'a', like the
    // start of the text, so the search still finds it at 0.
    const std::string query(0x10000, 'a');
    EXPECT_EQ(StrFind(text.c_str(), query.c_str()), 0);
    EXPECT_TRUE(capture.HasCondition("strlen(query) <= 0xFFFF"));
    EXPECT_TRUE(capture.HasMessage("String too long!"));
}

TEST(StringFunctions, FindTokenMatchesWholeItems)
{
    struct Case
    {
        const char* list;
        const char* token;
        bool found;
    };
    // The token must equal a whole item between separators, with case counting: "b" is not found
    // inside "bc", nor "abcd" in the shorter "abc". A token holding the separator, such as "a,b",
    // cannot equal one item. The empty item in "a,,b" does not stop the search.
    const Case cases[] = {
        {"a,bc,d", "b", false}, {"a,bc,d", "bc", true}, {"a,bc,d", "d", true},  {"a,bc,d", "a", true},
        {"a,bc,d", "", false},  {"a,,b", "b", true},    {"abc", "abcd", false}, {"a,b,c", "a,b", false},
        {"A,b", "a", false},    {"", "a", false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(FindToken(c.list, c.token, ','), c.found) << c.list << " / " << c.token;
    }
    EXPECT_TRUE(FindToken("x;y", "y", ';'));
}

TEST(StringFunctions, CombinePathNormalisesSeparators)
{
    struct Case
    {
        const char* first;
        const char* second;
        const char* expected;
    };
    // This form writes forward slashes and keeps "..", unlike the path helpers that return a
    // string object. Runs of separators become one and "." parts vanish. A slash that starts the
    // first part is kept, but one that starts the second merely separates, so "root" and "/abs/x"
    // give "root/abs/x". With an empty first part the result does not start with a slash.
    const Case cases[] = {
        {"C:\\Games\\", "\\data//xml\\a.xml", "C:/Games/data/xml/a.xml"},
        {"/home/player/.local/share", "Input/Input.txt", "/home/player/.local/share/Input/Input.txt"},
        {"//srv\\", "a", "/srv/a"},
        {"/", "a.txt", "/a.txt"},
        {"/", "", "/"},
        {"root", "/abs/x", "root/abs/x"},
        {"", "\\a\\", "a"},
        {"./data/.", "./x/./y", "data/x/y"},
        {"data", "../x", "data/../x"},
        {"a..b", ".hidden", "a..b/.hidden"},
        {"", "", ""},
    };
    for (const Case& c : cases)
    {
        // The form without a size cannot check the room, so the caller must provide enough for
        // both parts, a separator and the terminator.
        char out[128];
        CombinePath(c.first, c.second, out);
        EXPECT_STREQ(out, c.expected) << c.first << " + " << c.second;
        char sized[128];
        EXPECT_TRUE(CombinePath(c.first, c.second, sized, sizeof(sized)));
        EXPECT_STREQ(sized, c.expected);
    }
}

TEST(StringFunctions, SizedCombinePathNeverWritesPastTheBuffer)
{
    VellumTest::ReportCapture capture;
    char buffer[12];
    std::memset(buffer, 'x', sizeof(buffer));
    EXPECT_TRUE(CombinePath("/ab", "cd", buffer, 7)); // "/ab/cd" and its terminator fit exactly
    EXPECT_STREQ(buffer, "/ab/cd");
    std::memset(buffer, 'x', sizeof(buffer));
    // "/ab/cde" needs eight bytes with its terminator and has seven. The result is an empty string
    // and not a cut path, which could name some other file.
    EXPECT_FALSE(CombinePath("/ab", "cde", buffer, 7));
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(std::string(buffer + 7, 5), "xxxxx");
    // With size 0 not even the terminator may be written, so the filler stays.
    EXPECT_FALSE(CombinePath("a", "b", buffer + 8, 0));
    EXPECT_EQ(buffer[8], 'x');
    // One warning for each refusal and none for the exact fit.
    EXPECT_EQ(capture.Warnings(), 2u);
}

TEST(StringFunctions, WildcardPatterns)
{
    struct Case
    {
        const char* pattern;
        const char* text;
        bool matches;
    };
    // Letters outside sets ignore case. A ']' that comes first in a set, or right after '!', is a
    // member and does not close it. A '-' at the end of a set is an ordinary character, and a
    // backward range such as z-a holds nothing. A '*' must be able to retry: in "frame12.png" the
    // set first fits '1', but '2' is not '.', so the star has to take in one more character.
    const Case cases[] = {
        {"*.TXT", "readme.txt", true},
        {"*.txt", "readme.txt.bak", false},
        {"file?.[a-c]*", "File1.bin", true},
        {"file?.[a-c]*", "File1.exe", false},
        {"[!a]x", "bx", true},
        {"[!a]x", "ax", false},
        {"[]]", "]", true},
        {"[!]]", "]", false},
        {"[a-]", "-", true},
        {"[z-a]", "m", false},
        {"[a-c]", "B", false}, // sets compare exactly
        {"[abc", "a", false},  // a set that never closes matches nothing
        {"*", "", true},
        {"*", "anything", true},
        {"a*", "abc", true},
        {"*a", "bcb", false},
        {"*?", "", false},
        {"*?", "x", true},
        {"*??c", "abc", true},
        {"*TXT", "a.txt", true},
        {"*[0-9].png", "frame12.png", true},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"?", "", false},
        {"abc", "ab", false},
        {"ab", "abc", false},
        {"", "", true},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
    }
}

TEST(StringFunctions, ParsesIntegers)
{
    struct Case
    {
        const char* text;
        s32 value;
    };
    // Blanks and one sign are skipped, then digits are read up to the first other character. A
    // blank after the sign ends the number, so "- 5" gives 0. One past the largest value gives
    // INT32_MIN, as wrapping does, and is not held at the maximum.
    const Case cases[] = {{"  -42x", -42}, {"x", 0},   {"\t+7", 7},
                          {"-", 0},        {"- 5", 0}, {"2147483648", INT32_MIN}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseInt(c.text), c.value) << c.text;
    }
    EXPECT_EQ(ParseInt64(" -9000000000"), -9000000000ll);
    // The same holds at 64 bits: 2 to the power 63 comes out as INT64_MIN.
    EXPECT_EQ(ParseInt64("9223372036854775808"), INT64_MIN);
    EXPECT_EQ(StrToInt64("  -123456789012abc"), -123456789012ll);
    // Only decimal is read, so parsing stops at the 'x' after the first 0.
    EXPECT_EQ(StrToInt64("0x10"), 0);

    const char* cursor = " \t x";
    // SkipBlanks takes the address of the pointer and moves the caller's own cursor past spaces
    // and tabs.
    SkipBlanks(&cursor);
    EXPECT_STREQ(cursor, "x");
}

TEST(StringFunctions, ParsesDecimalNumbers)
{
    struct Case
    {
        const char* text;
        double value;
    };
    // An exponent mark without digits is ignored, so "7e" is 7. Too large an exponent gives
    // infinity and too small a one gives 0.
    const Case cases[] = {
        {" 3.25", 3.25}, {"-0.5", -0.5}, {"1e3", 1000.0}, {"2.5E-2", 0.025},   {"+.75", 0.75},
        {"12abc", 12.0}, {"7e", 7.0},    {"x", 0.0},      {"1e400", HUGE_VAL}, {"1e-400", 0.0},
    };
    for (const Case& c : cases)
    {
        EXPECT_DOUBLE_EQ(ParseDouble(c.text), c.value) << c.text;
    }
    // This exponent does not fit in 64 bits. Summing its digits unchecked could wrap round to a
    // small or negative power, and scaling by ten once per unit would not finish.
    EXPECT_DOUBLE_EQ(ParseDouble("1e99999999999999999999"), HUGE_VAL); // ends at once, however large
}

TEST(StringFunctions, IntToStringSupportsDecimalOnly)
{
    // Twelve bytes are just enough for the longest 32-bit value: eleven characters of
    // "-2147483648" and the terminator.
    char buffer[12];
    EXPECT_STREQ(IntToString(INT32_MIN, buffer, 10), "-2147483648");
    VellumTest::ReportCapture capture;
    // An unsupported radix reports a panic but still returns a terminated, empty string, so the
    // caller can go on using the result as text.
    EXPECT_STREQ(IntToString(255, buffer, 16), "");
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.MessageContains("radix 16"));
}
