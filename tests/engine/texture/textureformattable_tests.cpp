// The uncompressed texture format rows, their 12-byte pixel formats and the integer number format rule.
#include "engine/texture/texturefilenamedecoration.h"
#include "engine/texture/textureformattable.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using T = TextureChannelType;

// The table is written out flat here, so a change in the engine's rows shows up as a mismatch.
// Slot c of types and slot c of bits describe the same channel, and the index of an entry is the
// table row it is held against.
struct ExpectedRow
{
    u32 glFormat;
    u32 glType;
    u32 groupSize;
    u32 numGroups;
    T types[4];
    u32 bits[4];
};

// Order matters, since entry i is compared with table row i. Unused slots are None with 0 bits.
// Groups times group size need not cover the pixel: row 5 has 4 one-byte groups for its 32 bits,
// but row 2 has a single one-byte group for 24 bits.
const ExpectedRow kExpected[kUncompressedTextureFormatCount] = {
    {0x1906, 0x1401, 1, 1, {T::Alpha, T::None, T::None, T::None}, {8, 0, 0, 0}},
    {0x190A, 0x1401, 1, 2, {T::Alpha, T::Luminance, T::None, T::None}, {8, 8, 0, 0}},
    {0x1907, 0x1401, 1, 1, {T::Red, T::Green, T::Blue, T::None}, {8, 8, 8, 0}},
    {0x1907, 0x8363, 1, 2, {T::Red, T::Green, T::Blue, T::None}, {5, 6, 5, 0}},
    {0x190A, 0x1401, 1, 2, {T::Alpha, T::Luminance, T::None, T::None}, {8, 8, 0, 0}},
    {0x1908, 0x1401, 1, 4, {T::Alpha, T::Blue, T::Green, T::Red}, {8, 8, 8, 8}},
    {0x1908, 0x8033, 1, 2, {T::Red, T::Green, T::Blue, T::Alpha}, {4, 4, 4, 4}},
    {0x1908, 0x8034, 1, 2, {T::Red, T::Green, T::Blue, T::Alpha}, {5, 5, 5, 1}},
};
} // namespace

TEST(UncompressedTextureFormats, EightRawUnsignedRowsInOrder)
{
    // The loop below indexes the table up to the count constant, so a wrong size has to end the
    // test first.
    ASSERT_EQ(kUncompressedTextureFormats.size(), 8u);
    for (u32 i = 0; i < kUncompressedTextureFormatCount; ++i)
    {
        SCOPED_TRACE(i);
        const UncompressedTextureFormat& row = kUncompressedTextureFormats[i];
        const ExpectedRow& expected = kExpected[i];
        EXPECT_EQ(row.glFormat, expected.glFormat);
        EXPECT_EQ(row.glType, expected.glType);
        EXPECT_EQ(row.pixelFormat.compression, u8(TextureCompression::Raw));
        EXPECT_EQ(row.pixelFormat.compressionSettings, 0);
        EXPECT_EQ(row.pixelFormat.numberFormat.fractionBits, 0);
        EXPECT_FALSE(row.pixelFormat.numberFormat.IsFloatingPoint());
        EXPECT_EQ(row.pixelFormat.numberFormat.GetEndianGroupSize(), expected.groupSize);
        EXPECT_EQ(row.pixelFormat.numberFormat.GetEndianNumGroups(), expected.numGroups);
        for (u32 c = 0; c < kTextureMaxChannels; ++c)
        {
            EXPECT_EQ(row.pixelFormat.channels[c].GetType(), expected.types[c]) << "channel " << c;
            EXPECT_EQ(row.pixelFormat.channels[c].bits, expected.bits[c]) << "channel " << c;
            EXPECT_FALSE(row.pixelFormat.channels[c].IsSigned());
        }
    }
}

TEST(UncompressedTextureFormats, RowFourRepeatsRowOne)
{
    // This goes through the row's own operator, while the memcmp below looks at the stored bytes
    // of the pixel format alone.
    EXPECT_EQ(kUncompressedTextureFormats[4], kUncompressedTextureFormats[1]);
    EXPECT_EQ(std::memcmp(&kUncompressedTextureFormats[4].pixelFormat,
                          &kUncompressedTextureFormats[1].pixelFormat, kTexturePixelFormatSize),
              0);
    // A pair that differs shows that the comparison can also say no.
    EXPECT_FALSE(kUncompressedTextureFormats[1] == kUncompressedTextureFormats[3]);
}

TEST(TexturePixelFormat, PacksIntoTwelveBytesAsStored)
{
    // Row 3 (RGB 565): Raw, settings 0, fraction 0, group size 1 and two groups -> (0 << 1) | (1 << 4).
    u8 bytes[kTexturePixelFormatSize];
    std::memcpy(bytes, &kUncompressedTextureFormats[3].pixelFormat, sizeof(bytes));
    // The first four bytes are compression, settings, fraction bits and layout. Then each channel
    // takes two, the bit count before the type: 5,2 is red with 5 bits, 6,3 green with 6, 5,4 blue
    // with 5, and 0,0 the empty slot.
    const u8 expected[kTexturePixelFormatSize] = {0, 0, 0, 0x10, 5, 2, 6, 3, 5, 4, 0, 0};
    EXPECT_EQ(std::memcmp(bytes, expected, sizeof(bytes)), 0);
    // Luminance is type 5 and the sign is the top bit, so 5 | 0x80 gives 0x85.
    EXPECT_EQ(TextureChannel::Make(TextureChannelType::Luminance, 16, true).typeAndSign, 0x85);
}

TEST(TextureNumberFormat, IntegerFormatPacksGroupSizeAndCount)
{
    ReportCapture capture;
    const TextureNumberFormat format = TextureNumberFormat::MakeInteger(8, 3);
    EXPECT_EQ(format.fractionBits, 0);
    // Both values are stored minus one, which lets 8 fit in three bits: 14 | 32 = 46.
    EXPECT_EQ(format.layout, (7u << 1) | (2u << 4));
    EXPECT_EQ(format.GetEndianGroupSize(), 8u);
    EXPECT_EQ(format.GetEndianNumGroups(), 3u);
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(TextureNumberFormat, SizesOutsideOneToEightAreReportedAndClamped)
{
    struct Case
    {
        u32 groupSize;
        u32 numGroups;
        const char* condition;
        u32 storedSize;
        u32 storedGroups;
    };
    // Each case has one bad argument, so exactly one assertion is due. The bad value moves to the
    // nearer bound (0 to 1, 9 and 200 to 8) and the other argument stays as given.
    const Case cases[] = {
        {0, 1, "BETWEEN(bytesPerGroup, 1, 8)", 1, 1},
        {9, 2, "BETWEEN(bytesPerGroup, 1, 8)", 8, 2},
        {2, 0, "BETWEEN(numGroups, 1, 8)", 2, 1},
        {1, 200, "BETWEEN(numGroups, 1, 8)", 1, 8},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.condition);
        ReportCapture capture;
        const TextureNumberFormat format = TextureNumberFormat::MakeInteger(c.groupSize, c.numGroups);
        EXPECT_EQ(capture.Assertions(), 1u);
        EXPECT_TRUE(capture.HasCondition(c.condition));
        EXPECT_EQ(format.GetEndianGroupSize(), c.storedSize);
        EXPECT_EQ(format.GetEndianNumGroups(), c.storedGroups);
        EXPECT_FALSE(format.IsFloatingPoint());
    }
}

TEST(TextureFileNameDecoration, PrefixAndSuffixStartEmpty)
{
    EXPECT_TRUE(TextureFileNamePrefix().IsEmpty());
    EXPECT_TRUE(TextureFileNameSuffix().IsEmpty());
    // Both calls have to return the same object, or an assignment through the reference would be
    // lost.
    EXPECT_EQ(&TextureFileNamePrefix(), &TextureFileNamePrefix());
}
