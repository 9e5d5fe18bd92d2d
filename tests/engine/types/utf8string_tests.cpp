// UTF-8 decoding, code-point counting and the code-point iterator, with malformed input.
#include "engine/types/utf8string.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
constexpr u32 kBad = kUnicodeReplacement;

// Every code point the decoder yields before it returns 0, checking that it stops on the terminator.
std::vector<u32> DecodeAll(const char* text)
{
    std::vector<u32> codePoints;
    const char* cursor = text;
    // The decoder moves the cursor itself, and 0 is its sign for the end. A text that yields 0 too
    // early leaves the cursor short of the terminator and fails the check below.
    for (u32 cp = DecodeUtf8(cursor); cp != 0; cp = DecodeUtf8(cursor))
    {
        codePoints.push_back(cp);
    }
    EXPECT_EQ(cursor, text + std::strlen(text)) << "the decoder must stop on the terminator";
    return codePoints;
}
} // namespace

TEST(Utf8, DecodesWellFormedAndMalformedSequences)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        std::vector<u32> codePoints;
    };
    // A bad sequence that is complete counts as one replacement, however many bytes it has. One
    // cut by another byte gives a replacement, and that byte is then decoded afresh: E2 28 A1
    // yields a replacement, 0x28, and a second replacement for the stray A1. One cut by the
    // terminator yields nothing. The "z" after some sequences shows that decoding resumes at the
    // right byte.
    const Case cases[] = {
        {"ascii", "az", {0x61, 0x7A}},
        {"two bytes", "\xC3\xA9", {0xE9}},
        {"three bytes", "\xE2\x82\xAC", {0x20AC}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        // Not Unicode: the whole sequence is consumed as one replacement.
        {"four bytes above U+10FFFF", "\xF4\x90\x80\x80z", {kBad, 0x7A}},
        {"largest four-byte value", "\xF7\xBF\xBF\xBF", {kBad}},
        {"five bytes", "\xF8\x88\x80\x80\x80z", {kBad, 0x7A}},
        {"six bytes", "\xFD\xBF\xBF\xBF\xBF\xBF", {kBad}},
        {"overlong C0 80", "\xC0\x80", {kBad}},
        {"overlong three bytes", "\xE0\x80\xAF", {kBad}},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", {kBad}},
        {"overlong five bytes", "\xF8\x87\xBF\xBF\xBF", {kBad}},
        {"overlong six bytes", "\xFC\x83\xBF\xBF\xBF\xBF", {kBad}},
        {"high surrogate", "\xED\xA0\x80", {kBad}},
        {"low surrogate", "\xED\xBF\xBF", {kBad}},
        {"last value before surrogates", "\xED\x9F\xBF", {0xD7FF}},
        {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", {kBad, kBad}},
        {"lone continuation byte", "a\x80\x62", {0x61, kBad, 0x62}},
        {"FE and FF", "\xFE\xFF", {kBad, kBad}},
        {"cut by a non-continuation byte", "\xC3\x28", {kBad, 0x28}},
        {"cut three-byte sequence", "\xE2\x28\xA1", {kBad, 0x28, kBad}},
        {"cut by the terminator", "a\xE2\x82", {0x61}},
        {"lead byte at the end", "\xC3", {}},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DecodeAll(c.bytes), c.codePoints) << c.name;
    }
}

TEST(Utf8, EncodesEveryLengthOfTheSixByteForm)
{
    struct Case
    {
        u32 codePoint;
        std::string bytes;
    };
    // The encoder accepts more than the decoder: values above U+10FFFF up to 31 bits get five or
    // six bytes, although decoding those gives a replacement. With the top bit set nothing is
    // written.
    const Case cases[] = {
        {0x24, "\x24"},
        {0x7FF, "\xDF\xBF"},
        {0x20AC, "\xE2\x82\xAC"},
        {0x10FFFF, "\xF4\x8F\xBF\xBF"},
        {0x200000, "\xF8\x88\x80\x80\x80"},
        {0x7FFFFFFF, "\xFD\xBF\xBF\xBF\xBF\xBF"},
        {0x80000000, ""},
    };
    for (const Case& c : cases)
    {
        char buffer[8] = {};
        // Starting at 1 shows that the encoder writes at the index it is given and moves it on by
        // the bytes written. Six bytes from there still fit in the buffer.
        u32 index = 1;
        EncodeUtf8(buffer, index, c.codePoint);
        EXPECT_EQ(std::string(buffer + 1, index - 1), c.bytes) << std::hex << c.codePoint;
    }
    // Every Unicode scalar value that the decoder accepts comes back from its encoding.
    for (u32 cp = 1; cp <= kUnicodeLast; cp += (cp < 0x3000 ? 1 : 97))
    {
        // Surrogates and these two values decode to the replacement, so they cannot come back as
        // themselves.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp == 0xFFFE || cp == 0xFFFF)
        {
            continue;
        }
        char buffer[8] = {};
        u32 index = 0;
        EncodeUtf8(buffer, index, cp);
        const char* cursor = buffer;
        ASSERT_EQ(DecodeUtf8(cursor), cp);
        // Decoding must consume exactly the bytes that were written. The zeroed rest of the buffer
        // serves as the terminator.
        ASSERT_EQ(cursor, buffer + index);
    }
}

TEST(Utf8, DecoderDoesNotMoveAtTheTerminator)
{
    const char* text = "";
    EXPECT_EQ(DecodeUtf8(text), 0u);
    EXPECT_EQ(*text, 0);
    const char* cut = "\xF0\x9F";
    const char* cursor = cut;
    EXPECT_EQ(DecodeUtf8(cursor), 0u);
    // The two bytes of the cut sequence are consumed and the cursor rests on the terminator, so a
    // further call cannot run past the text.
    EXPECT_EQ(cursor, cut + 2);
}

TEST(Utf8StringProxy, CountsCodePointsAndBytes)
{
    struct Case
    {
        const char* text;
        u32 codePoints;
        u32 bytes;
    };
    // A sequence cut by the end adds to the bytes but not to the code points: "ab" and a lone lead
    // byte are 2 and 3. An overlong pair is one code point of two bytes.
    const Case cases[] = {
        {"", 0, 0},       {"a\xC3\xA9\x62", 3, 4}, {"x\x80y", 3, 3},
        {"ab\xC3", 2, 3}, {"\xC0\x80", 1, 2},      {"\xF0\x9F\x98\x80\xF0\x9F\x98\x80", 2, 8},
    };
    for (const Case& c : cases)
    {
        const Utf8StringProxy proxy(c.text);
        EXPECT_EQ(proxy.GetCodePointCount(), c.codePoints) << c.text;
        EXPECT_EQ(proxy.GetByteLength(), c.bytes) << c.text;
        // Compares addresses and not characters: the proxy must hold the caller's own pointer.
        EXPECT_EQ(proxy.GetText(), c.text);
    }
    const Utf8StringProxy none(nullptr);
    EXPECT_EQ(none.GetText(), nullptr);
    EXPECT_EQ(none.GetCodePointCount(), 0u);
    EXPECT_EQ(none.GetByteLength(), 0u);
}

TEST(Utf8StringProxy, SetAndAssignmentShareTheTextWithoutCopying)
{
    const char* first = "\xC3\xA9t\xC3\xA9";
    const char* second = "abcd";
    Utf8StringProxy proxy(first);
    Utf8StringProxy other(second);
    // Afterwards both proxies point at the same text. Since nothing is copied, that text has to
    // outlive them.
    proxy = other;
    EXPECT_EQ(proxy.GetText(), second);
    EXPECT_EQ(proxy.GetCodePointCount(), 4u);
    // Both counts must follow the new text: three code points in five bytes, after four of each
    // before.
    proxy.Set(first);
    EXPECT_EQ(proxy.GetCodePointCount(), 3u);
    EXPECT_EQ(proxy.GetByteLength(), 5u);
    const Utf8StringProxy copy(proxy);
    EXPECT_EQ(copy.GetText(), first);
}

TEST(Utf8StringIterator, WalksCodePointsToTheEnd)
{
    const char* text = "a\xC3\xA9\x62";
    // The braces are needed: with parentheses this line would declare a function taking a proxy
    // named text.
    Utf8StringIterator it{Utf8StringProxy(text)};
    std::vector<u32> seen;
    std::vector<const char*> positions;
    while (!it.IsAtEnd())
    {
        seen.push_back(it.GetCodePoint());
        positions.push_back(it.GetPosition());
        it.Advance();
    }
    EXPECT_EQ(seen, (std::vector<u32>{0x61, 0xE9, 0x62}));
    // The second code point takes two bytes, so the third begins at offset 3.
    EXPECT_EQ(positions, (std::vector<const char*>{text, text + 1, text + 3}));
    EXPECT_EQ(it.GetCodePoint(), 0u);
    EXPECT_EQ(it.GetPosition(), text + 4);
}

TEST(Utf8StringIterator, SequenceCutByTheTerminatorIsTheEnd)
{
    for (const char* text : {"ab\xE2\x82", "\xC3", "a\xF0\x9F\x98"})
    {
        const Utf8StringProxy proxy(text);
        u32 walked = 0;
        Utf8StringIterator it(proxy);
        for (; !it.IsAtEnd(); it.Advance())
        {
            EXPECT_NE(it.GetCodePoint(), 0u) << text;
            ++walked;
        }
        // The walk and the proxy's count must agree on where the text ends. These texts give 2, 0
        // and 1 code points.
        EXPECT_EQ(walked, proxy.GetCodePointCount()) << text;
        // The end position lies after the cut bytes, on the terminator itself, not at the start of
        // the broken sequence.
        EXPECT_EQ(it.GetPosition(), text + std::strlen(text)) << text;
        EXPECT_EQ(it.GetCodePoint(), 0u);
    }
}

TEST(Utf8StringIterator, InvalidBytesYieldReplacementAndTheWalkGoesOn)
{
    Utf8StringIterator it("\xC0\x80\x7A\x80");
    EXPECT_EQ(it.GetCodePoint(), kBad);
    // The overlong pair is one step of two bytes, although the replacement it yields is a single
    // code point.
    EXPECT_EQ(it.GetNextPosition() - it.GetPosition(), 2);
    // Two steps from the start pass the replacement and the z, and land on the stray last byte.
    const Utf8StringIterator later = it.Advanced(2);
    EXPECT_EQ(later.GetCodePoint(), kBad);
    EXPECT_EQ(it.GetCodePoint(), kBad); // the original did not move
    it.Advance();
    EXPECT_EQ(it.GetCodePoint(), u32('z'));
}

TEST(Utf8StringIterator, EmptyTextIsAtTheEndAtOnce)
{
    const Utf8StringIterator it("");
    EXPECT_TRUE(it.IsAtEnd());
    EXPECT_EQ(it.GetCodePoint(), 0u);
}

TEST(Utf8StringIterator, AdvancingPastTheEndReportsOncePerStep)
{
    const char* text = "ab";
    Utf8StringIterator it(text);
    ReportCapture capture;
    // Each step past the end reports by itself, and the position stays on the terminator.
    it.Advance(4); // two real steps, then two past the end
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_TRUE(capture.HasMessage("Tried to advance past the end of the string!"));
    EXPECT_EQ(it.GetPosition(), text + 2);
    EXPECT_EQ(it.GetCodePoint(), 0u);
    it.Advance(0);
    // A count of 0 or less does nothing: it neither reports nor moves the iterator backwards.
    it.Advance(-3);
    EXPECT_EQ(capture.Panics(), 2u);
}

TEST(Utf8StringIterator, AdvancingANullTextReports)
{
    Utf8StringIterator it(static_cast<const char*>(nullptr));
    EXPECT_EQ(it.GetCodePoint(), 0u);
    ReportCapture capture;
    it.Advance();
    EXPECT_EQ(capture.Panics(), 1u);
    // Null text has its own message, different from the one for stepping past the end, and the
    // position stays null.
    EXPECT_TRUE(capture.HasMessage("Tried to advance a NULL string!"));
    EXPECT_EQ(it.GetPosition(), nullptr);
}
