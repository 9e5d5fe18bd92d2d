// Random byte strings through the UTF-8 decoder, the code-point iterator, the break rules and the Arabic
// shaper: nothing reads past a text's terminator (each text sits in a buffer of exactly its size, so the
// address sanitizer sees any overrun) and every decoded value is a Unicode scalar value or the replacement.
#include "engine/types/utf8string.h"
#include "engine/unicode/arabicstringshaper.h"
#include "engine/unicode/linebreak.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// Bytes that make up well-formed and malformed UTF-8 in about equal measure: ASCII (with spaces, quotes,
// hyphens and brackets), continuation bytes, lead bytes of every length, 0xFE and 0xFF, and the leads of
// Arabic, CJK and kinsoku characters. Never zero: the zero is the terminator.
u8 RandomByte(std::mt19937& random)
{
    static const u8 kInteresting[] = {0x20, 0x22, 0x28, 0x29, 0x2D, 0x21, 0x09, 0x0A, 0xC0, 0xC1, 0xC3, 0xD8,
                                      0xD9, 0xDF, 0xE0, 0xE3, 0xE6, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xF7, 0xF8,
                                      0xFB, 0xFC, 0xFD, 0xFE, 0xFF, 0x80, 0x8F, 0x90, 0xA0, 0xBF};
    switch (random() % 3)
    {
    case 0:
        return kInteresting[random() % sizeof(kInteresting)];
    case 1:
        return u8(0x80 + random() % 0x40); // continuation byte
    default:
        return u8(1 + random() % 255);
    }
}

std::unique_ptr<char[]> RandomText(std::mt19937& random, size_t& length)
{
    length = random() % 40;
    std::unique_ptr<char[]> text(new char[length + 1]);
    for (size_t i = 0; i < length; ++i)
    {
        text[i] = char(RandomByte(random));
    }
    text[length] = 0;
    return text;
}

// Well-formed text mixing Arabic letters (lam and alef for the ligatures), the shaper's neutrals, Latin
// letters, both kinds of digits, kinsoku punctuation and a character outside the Basic Multilingual Plane.
std::string RandomMixedText(std::mt19937& random)
{
    static const u32 kCharacters[] = {0x0627, 0x0644, 0x0645, 0x0628, 0x062D, 0x0631, 0x0633,
                                      0x064A, 0x06A9, 0x0600, 0x08A0, 0x0660, 0x06F5, 0x20,
                                      0x21,   0x28,   0x29,   0x3A,   0x0A,   0x61,   0x5A,
                                      0x31,   0x2D,   0x22,   0x3002, 0x6F22, 0x1F600};
    std::string text;
    const size_t count = random() % 24;
    for (size_t i = 0; i < count; ++i)
    {
        char bytes[8];
        u32 size = 0;
        EncodeUtf8(bytes, size, kCharacters[random() % std::size(kCharacters)]);
        text.append(bytes, size);
    }
    return text;
}

bool IsScalarOrReplacement(u32 cp)
{
    return cp <= kUnicodeLast && !(cp >= 0xD800 && cp <= 0xDFFF);
}
} // namespace

TEST(TextFuzz, RandomBytesDecodeBreakAndShapeWithinTheirText)
{
    VellumTest::ReportCapture capture; // the shaper logs every text it refuses
    std::mt19937 random(20261217);
    for (int round = 0; round < 4000; ++round)
    {
        size_t length = 0;
        const std::unique_ptr<char[]> text = RandomText(random, length);
        const char* end = text.get() + length;

        const char* cursor = text.get();
        u32 decoded = 0;
        for (u32 cp = DecodeUtf8(cursor); cp != 0; cp = DecodeUtf8(cursor))
        {
            ASSERT_TRUE(IsScalarOrReplacement(cp)) << std::hex << cp;
            ASSERT_LE(cursor, end);
            ++decoded;
        }
        ASSERT_EQ(cursor, end) << "round " << round;
        ASSERT_EQ(Utf8StringProxy(text.get()).GetCodePointCount(), decoded);

        const Utf8StringIterator start(text.get());
        u32 walked = 0;
        for (Utf8StringIterator it = start; !it.IsAtEnd(); it.Advance())
        {
            IsLineBreakOpportunity(it, start);
            ++walked;
        }
        ASSERT_EQ(walked, decoded);
        Utf8StringIterator lineStart = start;
        ASSERT_LE(SkipLineStartSpace(lineStart), end);

        char* shaped = nullptr;
        if (ArabicStringShaper::GetInstance().Shape(text.get(), &shaped))
        {
            ASSERT_NE(shaped, nullptr);
            const char* shapedCursor = shaped;
            while (DecodeUtf8(shapedCursor) != 0)
            {
            }
            ASSERT_EQ(shapedCursor, shaped + std::strlen(shaped));
        }
        delete[] shaped;
    }
}

TEST(TextFuzz, RandomWellFormedTextKeepsItsLeftToRightCharacters)
{
    std::mt19937 random(20261218);
    const ArabicStringShaper& shaper = ArabicStringShaper::GetInstance();
    for (int round = 0; round < 2000; ++round)
    {
        const std::string text = RandomMixedText(random);
        char* shaped = nullptr;
        ASSERT_TRUE(shaper.Shape(text.c_str(), &shaped)) << text;
        // Reordering and shaping keep line feeds, Latin letters and Western digits as they are, only moved.
        const std::string result(shaped);
        delete[] shaped;
        for (char kept : {'\n', 'a', 'Z', '1', '-'})
        {
            ASSERT_EQ(std::count(result.begin(), result.end(), kept),
                      std::count(text.begin(), text.end(), kept))
                << "round " << round;
        }
    }
}
