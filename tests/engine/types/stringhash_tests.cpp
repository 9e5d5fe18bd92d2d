// The engine's name, data and path hashes against their known values.
#include "engine/types/stringhash.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;

TEST(StringHash, KnownValues)
{
    EXPECT_EQ(HashStringNoCase("abc"), 0x41356EC8u);
    EXPECT_EQ(HashStringNoCase("ABC"), 0x41356EC8u);
    // Hashing raw data agrees with the name hashes here because "abc" has no capitals, separators
    // or high bytes, so there is nothing to fold or sign-extend.
    EXPECT_EQ(HashData("abc", 3), 0x41356EC8u);
    EXPECT_EQ(HashFileName("abc"), 0x41356EC8u);
    EXPECT_EQ(HashFileName("ABC"), 0x41356EC8u);
    // Sixteen characters are one full block of twelve and a rest of four, so both the block loop
    // and the tail are covered.
    EXPECT_EQ(HashStringNoCase("abcdefghijklmnop"), 0xEB1C371Au);
    EXPECT_EQ(HashData("abcdefghijklmnop", 16), 0xEB1C371Au);
}

TEST(StringHash, HighBytesAreSignExtendedInNameHashes)
{
    // The literal is split because b, c, d, e and f are hex digits and would otherwise be read as
    // part of the \xE9 escape. The length check below guards against that.
    const char text[] = "a\xE9"
                        "bcdefghijklmn";
    ASSERT_EQ(sizeof(text) - 1, 15u);
    EXPECT_EQ(HashStringNoCase(text), 0x40863A40u);
    // The same bytes give another value here: HashData adds 0xE9 as it is, the name hash adds
    // 0xFFFFFFE9.
    EXPECT_EQ(HashData(text, 15), 0x7EC7B96Eu);
    EXPECT_EQ(HashFileName("Tex\\Fr\xE9.t"), 0x60CA48F5u);
}

TEST(StringHash, PathsHashAlikeAcrossCaseAndSeparators)
{
    EXPECT_EQ(HashFileName("Textures\\Fruit.tex"), HashFileName("textures/fruit.tex"));
    EXPECT_EQ(dsstofile('\\'), '/');
    EXPECT_EQ(dsstofile('Q'), 'q');
    // Bytes above 0x7F pass through unchanged; only the mapping is tested here, before any sign
    // extension.
    EXPECT_EQ(dsstofile(0xC9), 0xC9);
}

TEST(StringHash, EmptyAndNullInputs)
{
    VellumTest::ReportCapture capture;
    // Empty text gives 0 without a report even when a length is passed, while null gives 0 with
    // one.
    EXPECT_EQ(HashStringNoCase("", 10), 0u);
    EXPECT_EQ(capture.Assertions(), 0u);
    EXPECT_EQ(HashStringNoCase(nullptr), 0u);
    EXPECT_TRUE(capture.HasCondition("string"));
    EXPECT_EQ(HashData(nullptr, 4), 0u);
    EXPECT_TRUE(capture.HasCondition("data"));
    EXPECT_EQ(HashFileName(nullptr), 0u);
    EXPECT_TRUE(capture.HasCondition("k"));
    // HashData has no such shortcut for empty input: zero bytes still go through the mixing.
    EXPECT_NE(HashData("", 0), 0u);
}

namespace
{
// lookup2 as Bob Jenkins gives it, one byte at a time: the hashes that stored files hold.
u32 ReferenceLookup2(const std::string& bytes, u32 (*map)(unsigned char))
{
    const auto mix = [](u32& a, u32& b, u32& c) {
        a -= b, a -= c, a ^= c >> 13, b -= c, b -= a, b ^= a << 8, c -= a, c -= b, c ^= b >> 13;
        a -= b, a -= c, a ^= c >> 12, b -= c, b -= a, b ^= a << 16, c -= a, c -= b, c ^= b >> 5;
        a -= b, a -= c, a ^= c >> 3, b -= c, b -= a, b ^= a << 10, c -= a, c -= b, c ^= b >> 15;
    };
    const auto* k = reinterpret_cast<const unsigned char*>(bytes.data());
    u32 a = 0x9E3779B9u, b = 0x9E3779B9u, c = 2053;
    size_t n = bytes.size();
    for (; n >= 12; n -= 12, k += 12)
    {
        // Bytes are added and not ORed. A sign-extended byte such as 0xFFFFFFE9 therefore also
        // changes the bytes above its own place, which is what separates the name hashes from the
        // data hash.
        a += map(k[0]) + (map(k[1]) << 8) + (map(k[2]) << 16) + (map(k[3]) << 24);
        b += map(k[4]) + (map(k[5]) << 8) + (map(k[6]) << 16) + (map(k[7]) << 24);
        c += map(k[8]) + (map(k[9]) << 8) + (map(k[10]) << 16) + (map(k[11]) << 24);
        mix(a, b, c);
    }
    // The total length goes into the low byte of c, so the tail bytes for c start at shift 8. Byte
    // 8 of the rest is shifted by 8, byte 10 by 24.
    c += u32(bytes.size());
    const int shifts[11] = {0, 8, 16, 24, 0, 8, 16, 24, 8, 16, 24};
    for (size_t i = 0; i < n; ++i)
    {
        (i < 4 ? a : i < 8 ? b : c) += map(k[i]) << shifts[i];
    }
    mix(a, b, c);
    return c;
}

// For example, 0xE9 becomes -23 as s8 and 0xFFFFFFE9 as u32; bytes up to 0x7F keep their value.
u32 SignExtended(int byte)
{
    return u32(s32(s8(u8(byte))));
}
} // namespace

TEST(StringHash, EveryHashEqualsTheByteByByteLookup2ForTextsOfEveryLengthAndByte)
{
    // The hashes read twelve bytes at a time: texts of every length up to 70, of letters in both cases,
    // separators, digits and bytes above 0x7F, must hash as the byte-by-byte form does.
    const std::string alphabet = "AZaz@[`{09_/\\.\x7F\x80\xC9\xFF";
    // A fixed seed gives the same texts on each run, so a reported length and round can be
    // reproduced.
    u32 seed = 12345;
    for (int round = 0; round < 40; ++round)
    {
        for (size_t length = 1; length <= 70; ++length)
        {
            std::string text;
            for (size_t i = 0; i < length; ++i)
            {
                seed = seed * 1664525u + 1013904223u;
                const bool plain = round % 4 != 3; // most texts plain ASCII, every fourth with high bytes
                // The plain form covers 'A' to 'z' (58 characters), including the backslash
                // between the cases. Neither form yields a zero byte, which HashFileName needs
                // because it is given no length.
                text += plain ? char('A' + (seed >> 24) % 58) : alphabet[(seed >> 24) % alphabet.size()];
            }
            const std::string where = "length " + std::to_string(length) + " round " + std::to_string(round);
            EXPECT_EQ(HashStringNoCase(text.c_str(), u32(length)),
                      ReferenceLookup2(text, [](unsigned char c) {
                          // Only A to Z are folded: 'A' 0x41 becomes 0x61, while the neighbours
                          // '@' and '[' must stay as they are.
                          return SignExtended(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
                      }))
                << where;
            // An explicit length of 0 on non-empty text means no bytes. It does not mean the whole
            // text.
            EXPECT_EQ(HashStringNoCase(text.c_str(), 0), ReferenceLookup2("", [](unsigned char c) { return u32(c); }));
            EXPECT_EQ(HashData(text.data(), u32(length)), ReferenceLookup2(text, [](unsigned char c) { return u32(c); }))
                << where;
            EXPECT_EQ(HashFileName(text.c_str()),
                      ReferenceLookup2(text, [](unsigned char c) { return SignExtended(dsstofile(c)); }))
                << where;
        }
    }
}
