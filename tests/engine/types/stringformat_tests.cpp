// The numbered-placeholder formatter and the printf conversion behind the log printers.
#include "engine/types/stringformat.h"
#include "engine/debug/debugreport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

using namespace Vellum;

namespace
{
// Taking the arguments by const reference keeps string literals and arrays as arrays, so the
// formatter's handling of array types is tested and not just that of pointers.
template <typename... A>
std::string Format(const char* format, const A&... args)
{
    std::string out;
    FormatString(out, format, args...);
    return out;
}

enum class Fruit
{
    // Negative, so that printing an enumerator must keep the sign of its underlying value.
    Apple = -3,
};
} // namespace

TEST(StringFormat, PlaceholdersRepeatAndComeInAnyOrder)
{
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    EXPECT_EQ(Format("TextureLoader({0},{1})", 64, 32u), "TextureLoader(64,32)");
    // Two arguments fill positions 0 and 1. Position 2 has none, so the placeholder is printed
    // back.
    EXPECT_EQ(Format("{2}", "a", "b"), "{2}");
    // The digits are read as a number: 007 is position 7, which has no argument, and it is printed
    // back from that number without the zeros.
    EXPECT_EQ(Format("{007}", 1), "{7}");
}

TEST(StringFormat, MalformedPlaceholdersPrintLiterally)
{
    struct Case
    {
        const char* format;
        const char* expected;
    };
    // No digits, no closing brace or a sign: none of these is a placeholder, so the argument 5
    // must not appear.
    const Case cases[] = {{"{x}", "{x}"}, {"{}", "{}"}, {"{12", "{12"}, {"a{", "a{"}, {"{-1}", "{-1}"}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(Format(c.format, 5), c.expected) << c.format;
    }
}

TEST(StringFormat, ArgumentTextComesFromItsType)
{
    EXPECT_EQ(Format("{0}", ';'), ";");
    // A plain char prints as a character, an unsigned char as its number, 59 for the semicolon.
    EXPECT_EQ(Format("{0}", static_cast<unsigned char>(';')), "59");
    // The magnitude 2147483648 does not fit in an int, so a formatter that simply negates the
    // value would overflow. LLONG_MIN below is the same case in 64 bits.
    EXPECT_EQ(Format("{0}", INT_MIN), "-2147483648");
    EXPECT_EQ(Format("{0}", 0), "0");
    EXPECT_EQ(Format("{0}", 4294967295u), "4294967295");
    EXPECT_EQ(Format("{0}", static_cast<u64>(18446744073709551615ull)), "18446744073709551615");
    EXPECT_EQ(Format("{0}", static_cast<s64>(LLONG_MIN)), "-9223372036854775808");
    EXPECT_EQ(Format("{0}", 1.5f), "1.500000");
    EXPECT_EQ(Format("{0}", Fruit::Apple), "-3");
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "<NULL>");
    EXPECT_EQ(Format("{0}", std::string("std")), "std");
    char array[] = "array";
    EXPECT_EQ(Format("{0}", array), "array");
    // Pointers that are not text print as 16 upper-case hex digits padded with zeros, whatever
    // type they point to.
    EXPECT_EQ(Format("{0}", reinterpret_cast<const void*>(0xABCDEF)), "0x0000000000ABCDEF");
    const int* typed = reinterpret_cast<const int*>(0x10);
    EXPECT_EQ(Format("{0}", typed), "0x0000000000000010");
}

TEST(StringFormat, FixedBufferStopsOneShortAndTerminates)
{
    char storage[8];
    // Filled with a visible character, so that a missing terminator cannot pass unnoticed as a
    // zero that was there before.
    std::memset(storage, 'x', sizeof(storage));
    FormatBuffer buffer{storage, sizeof(storage)};
    FormatString(buffer, "{0}-{1}", "abcdef", "ghijkl");
    TerminateFormatBuffer(buffer);
    // Eight bytes hold seven characters and the terminator: "abcdef" and "-" use them up, and the
    // second argument is dropped.
    EXPECT_STREQ(storage, "abcdef-");

    char exact[4];
    FormatBuffer second{exact, sizeof(exact)};
    FormatString(second, "{0}", "abcdef");
    TerminateFormatBuffer(second);
    EXPECT_STREQ(exact, "abc");

    // A buffer of 0 bytes is left alone, and so are the bytes around it.
    char guarded[3] = {'<', '=', '>'};
    FormatBuffer empty{guarded + 1, 0};
    FormatString(empty, "{0}", "abc");
    TerminateFormatBuffer(empty);
    // Compared with an explicit length, because these three bytes have no terminator.
    EXPECT_EQ(std::string(guarded, sizeof(guarded)), "<=>");
    EXPECT_EQ(empty.cursor, guarded + 1);
}

TEST(StringFormat, ConvertPrintfFormatCountsPositions)
{
    struct Case
    {
        const char* printf;
        const char* placeholders;
        int positions;
    };
    // A star takes a position of its own before the value. In "%.*s" the precision is 0 and the
    // text 1, which gives "{1}" and a count of 2. Flags, widths and precisions leave no trace in
    // the placeholder, unknown conversions stay as they are, and braces already in the text are
    // not counted.
    const Case cases[] = {
        {"Could not find property '%s'", "Could not find property '{0}'", 1},
        {"100%% done", "100% done", 0},
        {"%q and %", "%q and %", 0},
        {"%.*s", "{1}", 2},
        {"%5.2f|%-08lld|%hhu|%zx", "{0}|{1}|{2}|{3}", 4},
        {"Allocations: %*i - Total size: %*i - '%s'\n", "Allocations: {1} - Total size: {3} - '{4}'\n", 5},
        {"keep {7}", "keep {7}", 0},
    };
    for (const Case& c : cases)
    {
        std::string out;
        EXPECT_EQ(ConvertPrintfFormat(c.printf, out), c.positions) << c.printf;
        EXPECT_EQ(out, c.placeholders) << c.printf;
    }
}

TEST(StringFormat, SpillSinkKeepsTheTextInItsBufferWhileItFitsAndWholeAfter)
{
    struct Case
    {
        size_t size;
        std::vector<std::string> appends;
        bool spilled;
    };
    const Case cases[] = {
        {8, {"abc", "defg"}, false},       // seven characters and the terminator fill it exactly
        {8, {"abc", "defgh"}, true},       // one more moves it all to the heap
        {8, {"abcdefghij", "kl"}, true},   // appends after the move go on in the heap
        {1, {}, false},
        {0, {"abc"}, true},                // no room even for the terminator: heap from the start
    };
    for (const Case& c : cases)
    {
        // One guard byte lies on each side of the sink's part, so a case's size may be at most 8.
        char buffer[10];
        std::memset(buffer, '#', sizeof(buffer));
        SpillFormatSink sink(buffer + 1, c.size);
        std::string expected;
        for (const std::string& text : c.appends)
        {
            sink.Append(text.data(), text.size());
            expected += text;
        }
        EXPECT_STREQ(sink.Text(), expected.c_str()) << c.size << " " << expected;
        EXPECT_EQ(sink.Length(), expected.size());
        EXPECT_EQ(sink.Spilled(), c.spilled) << c.size << " " << expected;
        // While the text fits, Text points into the caller's buffer; after the move it must point
        // elsewhere.
        EXPECT_EQ(sink.Text() == buffer + 1, !c.spilled);
        // Nothing is written outside the buffer the caller gave.
        EXPECT_EQ(buffer[0], '#');
        EXPECT_EQ(buffer[1 + c.size], '#');
    }
}

TEST(StringFormat, PrintfIntoASinkMatchesTheStringForm)
{
    // Over 600 characters, far more than the 64-byte buffer below, so this format takes the heap
    // path while the short ones stay in the buffer.
    const std::string longFormat = std::string(600, '.') + "%s|%d|%%";
    const char* const pear = "pear";
    const int first = 42;
    const int second = 7;
    const FormatArg args[] = {MakeFormatArg(pear), MakeFormatArg(first), MakeFormatArg(second)};
    for (const char* format : {"%s|%d|%%", "{0}%s{1}%.*d", longFormat.c_str()})
    {
        std::string viaString;
        FormatPrintfArgs(viaString, format, args, 3);
        char buffer[64];
        SpillFormatSink sink(buffer, sizeof(buffer));
        FormatPrintfArgs(sink, format, args, 3);
        EXPECT_EQ(std::string(sink.Text()), viaString) << format;
    }
    std::string shortText;
    // The count and not the array decides what is available: two arguments are passed, and the
    // format needs no more.
    FormatPrintfArgs(shortText, "%s|%d|%%", args, 2);
    EXPECT_EQ(shortText, "pear|42|%");
}

TEST(StringFormat, DebugPrintfFillsMissingPositionsOneHigher)
{
    VellumTest::ReportCapture capture;
    DebugPrintf("%s and %s", "fruit");
    DebugPrintf("|{11}{12}{13}", 1);
    DebugPrintf("%.*s", 3, "abcdef");
    DebugPrintf("0x%08X", 255);
    DebugPrintf("%c", static_cast<unsigned char>(';'));
    // The five outputs follow one another with no separator. In the first, position 1 has no
    // argument and prints as {2}; in the second, {11} prints as {12} while {12} and {13} stay. The
    // rest show that the argument's type decides the text: the precision 3 does not cut "abcdef",
    // %08X prints decimal 255, and %c prints 59 for an unsigned char.
    EXPECT_EQ(capture.Output(), "fruit and {2}|{12}{12}{13}abcdef0x25559");
}

TEST(StringFormat, AssertPrintfWritesToStandardError)
{
    VellumTest::ReportCapture capture;
    AssertPrintf("%d leaks", 2);
    EXPECT_EQ(capture.Error(), "2 leaks");
    EXPECT_EQ(capture.Output(), "");
}
