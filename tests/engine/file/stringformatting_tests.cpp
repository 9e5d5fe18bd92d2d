// The engine's own printf and scanf: conversions, widths, truncation and scan counts.
#include "engine/file/stringformatting_common.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace Vellum;

namespace
{
// Formats into a 64-byte buffer; the format is not a literal so unsupported ones reach the formatter.
template <typename... A> std::string Format(const char* format, A... args)
{
    // Expected texts must stay below 64 characters or they would be cut. The result is compared
    // with strlen because this Snprintf returns the characters it stored, without the terminator.
    char buffer[64];
    const int written = Snprintf(buffer, sizeof(buffer), format, args...);
    EXPECT_EQ(size_t(written), std::strlen(buffer)) << format;
    return buffer;
}
} // namespace

TEST(Snprintf, IntegerWidthsFlagsAndPrecision)
{
    EXPECT_EQ(Format("%5d", 42), "   42");
    EXPECT_EQ(Format("%-5d|", 42), "42   |");
    // The width counts the sign and the zeros go after it: "-", two zeros and "42" make five
    // characters.
    EXPECT_EQ(Format("%05d", -42), "-0042");
    // Here '-' does not cancel '0', as it would in standard C, so the field is still filled with
    // zeros on the left.
    EXPECT_EQ(Format("%-05d|", 42), "00042|");
    EXPECT_EQ(Format("%+d % d %d", 5, 5, -5), "+5  5 -5");
    // A zero with precision 0 prints no digits at all, while a plain %i prints "0".
    EXPECT_EQ(Format("%.3d|%.0d|%i", 7, 0, 0), "007||0");
    EXPECT_EQ(Format("%d", INT32_MIN), "-2147483648");
    // Each '*' takes its width from the argument just before the value: 4 then 1, and 3 then 2.
    EXPECT_EQ(Format("%*d|%-*d|", 4, 1, 3, 2), "   1|2  |");
    // %c keeps the low byte of its int: 65 + 256 = 321, which is 'A' again.
    EXPECT_EQ(Format("100%% %c", 'A' + 256), "100% A");
}

TEST(Snprintf, Hexadecimal)
{
    EXPECT_EQ(Format("%#x", 255), "0xff");
    // The '#' prefix is left out for the value 0.
    EXPECT_EQ(Format("%#x", 0), "0");
    EXPECT_EQ(Format("%X", 0xBEEFu), "BEEF");
    EXPECT_EQ(Format("%#X", 0xBEEFu), "0XBEEF");
    EXPECT_EQ(Format("%x", 0xFFFFFFFFu), "ffffffff");
    EXPECT_EQ(Format("%.0x|%.4x", 0, 0xA), "|000a");
    // The prefix counts towards the width: "0x" and six digits make eight characters.
    EXPECT_EQ(Format("%#08x", 0x1F), "0x00001f");
    // The pointer is printed without a prefix, and its digits beyond 32 bits must not be lost.
    EXPECT_EQ(Format("%p", reinterpret_cast<void*>(uintptr_t(0x12345678ABCull))), "12345678abc");
}

TEST(Snprintf, FloatsFromSevenSignificantDigits)
{
    struct Case
    {
        const char* format;
        double value;
        const char* expected;
    };
    // The value is narrowed to float and seven significant digits are taken from it, with zeros
    // filling the places after them. So 1234567.89 uses up its digits before the point and prints
    // "1234567.000000". Extra decimals are cut: 42.75 with no decimals gives "42". A value too
    // large for a float, such as 1e300, becomes infinity.
    const Case cases[] = {
        {"%.2f", 3.14159, "3.14"},
        {"%.2f", 0.05, "0.05"},
        {"%f", 1234567.89, "1234567.000000"},
        {"%f", 0.1, "0.100000"},
        {"%f", 1.0, "1.000000"},
        {"%f", 100.0, "100.000000"},
        {"%f", 2.5, "2.500000"},
        {"%.3f", 0.999999, "0.999"},             // cut, not rounded
        {"%f", 123456789.0, "123456700.000000"}, // narrowed to float: 123456792
        {"%.8f", 0.001, "0.00100000"},
        {"%.2f", 0.001, "0.00"},
        {"%f", 0.0, "0.000000"},
        {"%.0f", 0.0, "0"},
        {"%#.0f", 0.0, "0."},
        {"%.0f", 42.75, "42"},
        {"%#.0f", 42.75, "42."},
        {"%.0f", 0.5, "0"},
        {"%+.1f", 2.0, "+2.0"},
        {"%.1f", -2.0, "-2.0"},
        {"%08.2f", -3.5, "-0003.50"},
        {"%8.2f|", 3.5, "    3.50|"},
        {"%F", 1e300, "inf"},
        {"%f", -1e300, "-inf"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Format(c.format, c.value), c.expected) << c.format << " of " << c.value;
    }
}

TEST(Snprintf, Strings)
{
    EXPECT_EQ(Format("[%s]", "kiwi"), "[kiwi]");
    EXPECT_EQ(Format("[%.2s]", "kiwi"), "[ki]");
    EXPECT_EQ(Format("[%6s][%-6s]", "kiwi", "kiwi"), "[  kiwi][kiwi  ]");
    // A null string prints as nothing instead of being read.
    EXPECT_EQ(Format("[%s]", static_cast<const char*>(nullptr)), "[]");
    int count = -1;
    // %n prints nothing and stores the characters written so far, 3 for "abc". It uses up its
    // pointer argument, so the %d after it still gets the 9.
    EXPECT_EQ(Format("abc%n-%d", &count, 9), "abc-9");
    EXPECT_EQ(count, 3);
}

TEST(Snprintf, TruncatesToTheBuffer)
{
    char buffer[8];
    std::memset(buffer, 'x', sizeof(buffer));
    // The result is the 4 characters stored, not the 10 that standard snprintf would return. A
    // caller cannot detect truncation by looking for a result as large as the buffer.
    EXPECT_EQ(Snprintf(buffer, 5, "%s", "0123456789"), 4);
    EXPECT_STREQ(buffer, "0123");
    // Size 5 allows writes to indexes 0 to 4, so the filler at index 5 must survive.
    EXPECT_EQ(buffer[5], 'x');

    EXPECT_EQ(Snprintf(buffer, 5, "abcdefgh"), 4);
    EXPECT_STREQ(buffer, "abcd");
    // A plain number is cut in the middle like a string. The widened one below is dropped whole:
    // "ab" and eight more characters do not fit in the room for seven.
    EXPECT_EQ(Snprintf(buffer, 5, "%d", 1234567), 4);
    EXPECT_STREQ(buffer, "1234");
    // A conversion widened past the room ends the text before it.
    EXPECT_EQ(Snprintf(buffer, 8, "ab%8d", 1), 2);
    EXPECT_STREQ(buffer, "ab");

    buffer[0] = 'x';
    // Size 0 writes nothing, not even a terminator, while size 1 leaves room for the terminator
    // alone.
    EXPECT_EQ(Snprintf(buffer, 0, "abc"), 0);
    EXPECT_EQ(buffer[0], 'x');
    EXPECT_EQ(Snprintf(buffer, 1, "abc"), 0);
    EXPECT_EQ(buffer[0], 0);
    EXPECT_EQ(Sprintf(buffer, "%03d%s", 7, "ab"), 5);
    EXPECT_STREQ(buffer, "007ab");
}

TEST(Snprintf, UnsupportedConversionsAreReportedAndEndTheText)
{
    struct Case
    {
        const char* format;
        const char* expected;
        const char* message;
    };
    // Text before the bad conversion is kept and everything after it is dropped, even the
    // supported %d: "a%ld|%d" gives just "a".
    const Case cases[] = {
        {"a%ld|%d", "a", "length modifier 'l'"},
        {"b%u|%d", "b", "unsupported conversion 'u'"},
        {"c%", "c", "ends inside a conversion"},
    };
    for (const Case& c : cases)
    {
        VellumTest::ReportCapture capture;
        EXPECT_EQ(Format(c.format, 1L, 2), c.expected) << c.format;
        // Exactly one panic also shows that formatting stopped at the first bad conversion.
        EXPECT_EQ(capture.Panics(), 1u) << c.format;
        EXPECT_TRUE(capture.MessageContains(c.message)) << c.format;
    }
}

TEST(Sscanf, CountsConversions)
{
    int number = -1;
    char word[16] = "";
    EXPECT_EQ(Sscanf(" 12 abc", "%d %s", &number, word), 2);
    EXPECT_EQ(number, 12);
    EXPECT_STREQ(word, "abc");

    int a = -1;
    int b = -1;
    // After the 1 the input stands at a space where the format wants a comma. The scan ends there
    // and b keeps its old value.
    EXPECT_EQ(Sscanf("1 2", "%d,%d", &a, &b), 1); // the comma does not match
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, -1);

    EXPECT_EQ(Sscanf("x", "%d", &a), 1); // no digits: stores 0 and still counts
    EXPECT_EQ(a, 0);
    EXPECT_EQ(Sscanf("-", "%d%c", &a, word), 1); // only the sign was read; nothing is left for %c
    // Empty input gives 0, where standard sscanf returns EOF, so callers should compare with the
    // number of values they need.
    EXPECT_EQ(Sscanf("", "%d", &a), 0);
    // The suppressed %*d stores nothing but is counted, so the result is 2 with a single value
    // stored. Standard sscanf would return 1.
    EXPECT_EQ(Sscanf("7 8", "%*d %d", &a), 2);
    EXPECT_EQ(a, 8);
    // "%%" only matches a percent sign in the input and adds nothing to the count.
    EXPECT_EQ(Sscanf("50%", "%d%%", &a), 1);
}

TEST(Sscanf, ConversionsStoreIntoTheirLengths)
{
    int hex = 0;
    int octal = 0;
    unsigned int u = 0;
    short h = 0;
    long l = 0;
    unsigned long ul = 0;
    // Each length modifier must match its variable's type, since that decides how many bytes are
    // stored. The short keeps the low 16 bits of 70000, which is 4464, and -3 wraps in the
    // unsigned int. The last two values need a 64-bit long.
    EXPECT_EQ(Sscanf("0x1F 017 -3 70000 -9000000000 4000000000", "%x %o %u %hd %ld %lu", &hex, &octal, &u, &h,
                     &l, &ul),
              6);
    EXPECT_EQ(hex, 0x1F);
    EXPECT_EQ(octal, 017);
    EXPECT_EQ(u, 0u - 3u);
    EXPECT_EQ(h, short(70000 - 65536));
    EXPECT_EQ(l, -9000000000L);
    EXPECT_EQ(ul, 4000000000ul);

    float f = 0;
    double d = 0;
    double untouched = 5.0;
    char c = 0;
    // The count is 4 although three variables are written: the skipped %hf still adds one.
    EXPECT_EQ(Sscanf("2.5e1 -0.125 9 Q", "%f %lf %hf %c", &f, &d, &untouched, &c), 4);
    EXPECT_FLOAT_EQ(f, 25.0f);
    EXPECT_DOUBLE_EQ(d, -0.125);
    EXPECT_EQ(untouched, 5.0); // 'h' floats read nothing: the 9 is left for the next element
    EXPECT_EQ(c, '9');
}

TEST(Sscanf, UnsupportedFormatsAreReportedAndEndTheScan)
{
    VellumTest::ReportCapture capture;
    int a = -1;
    char word[4] = "";
    // The 1 is stored and counted before the field width ends the scan, so word stays empty.
    EXPECT_EQ(Sscanf("1 toolong", "%d %3s", &a, word), 1);
    EXPECT_STREQ(word, "");
    EXPECT_EQ(Sscanf("1 2", "%d %q", &a, &a), 1);
    // One capture spans both scans, so the two panics are one from each.
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_TRUE(capture.MessageContains("field widths"));
    EXPECT_TRUE(capture.MessageContains("unsupported conversion 'q'"));
}
