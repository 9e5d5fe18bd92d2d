// Block-compressed texture decoding: DXT1/3/5 colour and alpha rules, ETC1 blocks, block placement and
// clipping at image edges, and the refusal of short data and small outputs.
#include "engine/texture/compression/dxtdecoder.h"
#include "engine/texture/compression/etc1decoder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A DXT colour part: two 5:6:5 end points and sixteen 2-bit indices, all stored little-endian.
std::array<u8, 8> ColourBlock(u16 c0, u16 c1, u32 indices)
{
    return {u8(c0),           u8(c0 >> 8),       u8(c1),           u8(c1 >> 8), u8(indices),
            u8(indices >> 8), u8(indices >> 16), u8(indices >> 24)};
}

// Every texel of the block takes this 2-bit index.
u32 AllIndices(u32 index)
{
    u32 word = 0;
    for (int k = 0; k < 16; ++k)
    {
        word |= index << (2 * k);
    }
    return word;
}

std::array<u8, 4> Texel(const std::vector<u8>& texels, size_t index)
{
    return {texels[index * 4], texels[index * 4 + 1], texels[index * 4 + 2], texels[index * 4 + 3]};
}

std::vector<u8> DecodeDxt1(const std::array<u8, 8>& block)
{
    std::vector<u8> texels(64, 0xCD);
    DecodeDxt1Block(block.data(), texels.data());
    return texels;
}
} // namespace

TEST(DxtDecoder, ColourBlocksFollowTheFourAndThreeColourModes)
{
    struct Case
    {
        const char* what;
        u16 c0, c1;
        u32 index;
        std::array<u8, 4> bgra;
    };
    const Case cases[] = {
        // Red 248 and blue 248 after widening; index 2 is (2 x c0 + c1) / 3 per channel.
        {"two-thirds mix", 0xF800, 0x001F, 2, {82, 0, 165, 0}},
        {"one-third mix", 0xF800, 0x001F, 3, {165, 0, 82, 0}},
        // Widening shifts without replicating bits: full green is 252, full red and blue 248.
        {"end points shift, not replicate", 0xFFFF, 0x0000, 0, {248, 252, 248, 0}},
        {"equal colours: index 2 is that colour", 0x07E0, 0x07E0, 2, {0, 252, 0, 0}},
        {"equal colours: index 3 is all zero", 0x07E0, 0x07E0, 3, {0, 0, 0, 0}},
        {"colour 0 below colour 1: index 2 averages", 0x001F, 0xF800, 2, {124, 0, 124, 0}},
        {"colour 0 below colour 1: index 3 is all zero", 0x001F, 0xF800, 3, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const std::vector<u8> texels = DecodeDxt1(ColourBlock(c.c0, c.c1, AllIndices(c.index)));
        for (size_t k = 0; k < 16; ++k)
        {
            ASSERT_EQ(Texel(texels, k), c.bgra) << c.what << ", texel " << k;
        }
    }
}

TEST(DxtDecoder, TexelKTakesIndexBits2KAnd2KPlus1)
{
    // Texel 5 (row 1, column 1) takes index 1, texel 15 index 2, all others index 0.
    const u32 indices = (1u << 10) | (2u << 30);
    const std::vector<u8> texels = DecodeDxt1(ColourBlock(0xF800, 0x001F, indices));
    EXPECT_EQ(Texel(texels, 0), (std::array<u8, 4>{0, 0, 248, 0}));
    EXPECT_EQ(Texel(texels, 5), (std::array<u8, 4>{248, 0, 0, 0}));
    EXPECT_EQ(Texel(texels, 15), (std::array<u8, 4>{82, 0, 165, 0}));
}

TEST(DxtDecoder, Dxt3AlphaNibblesWidenToTheirTopValues)
{
    // Nibbles in texel order 0, 1, 8, 15, repeated; texel 2i is the low nibble of byte i.
    std::array<u8, 16> block{};
    for (int i = 0; i < 8; ++i)
    {
        block[i] = (i % 2 == 0) ? 0x10 : 0xF8;
    }
    const std::array<u8, 8> colour = ColourBlock(0xF800, 0x001F, 0);
    std::copy(colour.begin(), colour.end(), block.begin() + 8);

    std::vector<u8> texels(64);
    DecodeDxt3Block(block.data(), texels.data());
    const u8 expected[4] = {0, 31, 143, 255};
    for (size_t k = 0; k < 16; ++k)
    {
        EXPECT_EQ(texels[k * 4 + 3], expected[k % 4]) << "texel " << k;
        EXPECT_EQ(texels[k * 4 + 2], 248) << "texel " << k; // colour part unchanged
    }
}

TEST(DxtDecoder, Dxt5AlphaFollowsTheSixAndEightValueModes)
{
    struct Case
    {
        u8 a0, a1;
        std::array<u8, 8> byIndex;
    };
    const Case cases[] = {
        {100, 100, {100, 100, 100, 100, 100, 100, 0, 255}},
        {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
        {255, 0, {255, 0, 218, 182, 145, 109, 72, 36}},
        {200, 10, {200, 10, 172, 145, 118, 91, 64, 37}},
    };
    for (const Case& c : cases)
    {
        // Texel k takes index k % 8: bits 3k to 3k + 2 of the 48-bit little-endian field.
        u64 field = 0;
        for (u32 k = 0; k < 16; ++k)
        {
            field |= u64(k % 8) << (3 * k);
        }
        std::array<u8, 16> block{c.a0, c.a1};
        for (int i = 0; i < 6; ++i)
        {
            block[2 + i] = u8(field >> (8 * i));
        }
        std::vector<u8> texels(64);
        DecodeDxt5Block(block.data(), texels.data());
        for (size_t k = 0; k < 16; ++k)
        {
            EXPECT_EQ(texels[k * 4 + 3], c.byIndex[k % 8])
                << int(c.a0) << "/" << int(c.a1) << ", texel " << k;
        }
    }
}

TEST(DxtDecoder, LevelPlacesBlocksInRowOrderAndClipsEdgeBlocks)
{
    // A 6 x 6 DXT1 level: 2 x 2 blocks, each one solid colour (index 0), 32 bytes.
    const u16 colours[4] = {0xF800, 0x07E0, 0x001F, 0xFFFF};
    std::vector<u8> level;
    for (u16 colour : colours)
    {
        const std::array<u8, 8> block = ColourBlock(colour, 0, 0);
        level.insert(level.end(), block.begin(), block.end());
    }
    ASSERT_EQ(GetDxtLevelBytes(6, 6, 1), 32u);

    const size_t texelCount = 36;
    std::vector<u8> out(texelCount * 4 + 16, 0xCD); // guard bytes after the image
    ASSERT_TRUE(DecodeDxt(level.data(), 6, 6, u32(level.size()), 1, out.data(), texelCount * 4));

    for (u32 y = 0; y < 6; ++y)
    {
        for (u32 x = 0; x < 6; ++x)
        {
            std::array<u8, 4> expected =
                Texel(DecodeDxt1(ColourBlock(colours[(y / 4) * 2 + x / 4], 0, 0)), 0);
            EXPECT_EQ(Texel(out, y * 6 + x), expected) << x << ", " << y;
        }
    }
    for (size_t i = texelCount * 4; i < out.size(); ++i)
    {
        EXPECT_EQ(out[i], 0xCD) << "byte " << i << " written past the image";
    }
}

TEST(DxtDecoder, RefusesShortDataSmallOutputsAndUnknownVariantsWithoutWriting)
{
    struct Case
    {
        const char* what;
        u32 width, height, layerSize;
        u8 variant;
        u64 outSize;
        const char* log;
    };
    const Case cases[] = {
        {"DXT1 short by one byte", 8, 4, 15, 1, 128, "needs 16 bytes of blocks, got 15"},
        {"DXT5 short of a whole row", 4, 8, 16, 5, 128, "needs 32 bytes of blocks, got 16"},
        {"DXT3 of 5 x 5 counts edge blocks", 5, 5, 63, 3, 100, "needs 64 bytes of blocks, got 63"},
        {"output a texel short", 4, 4, 16, 5, 60, "decodes to 64 bytes, the output holds 60"},
        {"unknown variant", 4, 4, 16, 6, 64, "Unknown DXT variant 6"},
        {"variant 0", 4, 4, 16, 0, 64, "Unknown DXT variant 0"},
    };
    const std::vector<u8> data(64, 0x55);
    for (const Case& c : cases)
    {
        ReportCapture capture;
        std::vector<u8> out(128, 0xCD);
        EXPECT_FALSE(DecodeDxt(data.data(), c.width, c.height, c.layerSize, c.variant, out.data(), c.outSize))
            << c.what;
        EXPECT_TRUE(capture.MessageContains(c.log)) << c.what;
        EXPECT_EQ(out, std::vector<u8>(128, 0xCD)) << c.what;
    }
    ReportCapture capture;
    std::vector<u8> out(64);
    EXPECT_FALSE(DecodeDxt(nullptr, 4, 4, 16, 5, out.data(), out.size()));
    EXPECT_FALSE(DecodeDxt(data.data(), 4, 4, 16, 5, nullptr, 64));
    // Longer data than the level needs is fine: the rest is ignored.
    EXPECT_TRUE(DecodeDxt(data.data(), 4, 4, 64, 5, out.data(), out.size()));
}

namespace
{
// An ETC1 block from its two words, stored big-endian.
std::array<u8, 8> Etc1Block(u32 high, u32 low)
{
    return {u8(high >> 24), u8(high >> 16), u8(high >> 8), u8(high),
            u8(low >> 24),  u8(low >> 16),  u8(low >> 8),  u8(low)};
}

std::array<u8, 3> Rgb(const std::vector<u8>& image, u32 width, u32 x, u32 y)
{
    const size_t at = (size_t(y) * width + x) * 3;
    return {image[at], image[at + 1], image[at + 2]};
}
} // namespace

TEST(Etc1Decoder, BlocksFollowTheIndividualAndDifferentialModes)
{
    struct Case
    {
        const char* what;
        u32 high, low;
        u32 x, y;
        std::array<u8, 3> rgb;
    };
    // Individual mode, not flipped: sub-block 0 (columns 0-1) has base (0xA, 0x5, 0x0) x 17 with table 0,
    // sub-block 1 (columns 2-3) base (0x5, 0xF, 0x1) x 17 with table 7.
    const u32 individual = 0xA5U << 24 | 0x5FU << 16 | 0x01U << 8 | (0u << 5) | (7u << 2);
    // Differential mode, flipped: red 16 with difference -1 (15), green 0 with +3, blue 31 with 0; tables 1
    // and 2; sub-block 0 is rows 0-1.
    const u32 differential =
        (16u << 3 | 7u) << 24 | (0u << 3 | 3u) << 16 | (31u << 3 | 0u) << 8 | (1u << 5) | (2u << 2) | 2u | 1u;
    // The index of texel k = 4x + y: high bit at 16 + k, low bit at k.
    auto index = [](u32 x, u32 y, u32 value)
    { return ((value >> 1) << (16 + x * 4 + y)) | ((value & 1) << (x * 4 + y)); };
    const Case cases[] = {
        {"index 0 adds the small step", individual, 0, 0, 0, {172, 87, 2}},
        {"table 7 with index 0", individual, 0, 3, 3, {132, 255, 64}},
        {"index 1 adds the large step", individual, index(1, 2, 1), 1, 2, {178, 93, 8}},
        {"index 2 subtracts the small step", individual, index(0, 1, 2), 0, 1, {168, 83, 0}},
        {"index 3 subtracts the large step, clamped", individual, index(2, 0, 3), 2, 0, {0, 72, 0}},
        {"differential first sub-block", differential, 0, 3, 1, {137, 5, 255}},
        {"differential second sub-block", differential, 0, 0, 2, {132, 33, 255}},
        {"differential large negative step", differential, index(1, 3, 3), 1, 3, {94, 0, 226}},
    };
    for (const Case& c : cases)
    {
        std::vector<u8> image(48);
        const std::array<u8, 8> block = Etc1Block(c.high, c.low);
        ASSERT_TRUE(DecodeEtc1(block.data(), 4, 4, 8, image.data(), image.size())) << c.what;
        EXPECT_EQ(Rgb(image, 4, c.x, c.y), c.rgb) << c.what;
    }
}

TEST(Etc1Decoder, LevelWritesOnlyTheImageAndRefusesShortData)
{
    const std::array<u8, 8> block = Etc1Block(0x88888800, 0);
    {
        std::vector<u8> out(48 + 8, 0xCD);
        ASSERT_TRUE(DecodeEtc1(block.data(), 4, 4, 8, out.data(), 48));
        EXPECT_EQ(std::vector<u8>(out.begin() + 48, out.end()), std::vector<u8>(8, 0xCD));
        EXPECT_EQ(Rgb(out, 4, 3, 3), (std::array<u8, 3>{138, 138, 138}));
    }
    {
        // 5 x 2: two blocks side by side; only the first column of the second block is inside.
        std::vector<u8> level(block.begin(), block.end());
        level.insert(level.end(), block.begin(), block.end());
        std::vector<u8> out(30 + 8, 0xCD);
        ASSERT_TRUE(DecodeEtc1(level.data(), 5, 2, u32(level.size()), out.data(), 30));
        EXPECT_EQ(Rgb(out, 5, 4, 1), (std::array<u8, 3>{138, 138, 138}));
        EXPECT_EQ(std::vector<u8>(out.begin() + 30, out.end()), std::vector<u8>(8, 0xCD));
    }
    ReportCapture capture;
    std::vector<u8> out(64, 0xCD);
    EXPECT_FALSE(DecodeEtc1(block.data(), 5, 2, 8, out.data(), out.size()));
    EXPECT_TRUE(capture.MessageContains("needs 16 bytes of blocks, got 8"));
    EXPECT_FALSE(DecodeEtc1(block.data(), 4, 4, 8, out.data(), 47));
    EXPECT_TRUE(capture.MessageContains("decodes to 48 bytes, the output holds 47"));
    EXPECT_EQ(out, std::vector<u8>(64, 0xCD));
}
