// DXT decoding checked against other programs' output: blocks made by libsquish decode to libsquish's own
// texels (up to the widening of 5- and 6-bit end points), and DDS files written by ImageMagick decode to
// within DXT's error of the image they were made from.
#include "engine/texture/compression/dxtdecoder.h"
#include "tests/engine/file/tempfolder.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// A smooth RGBA test picture: gradients in every channel, alpha falling from top to bottom.
std::vector<u8> MakePicture(u32 width, u32 height)
{
    std::vector<u8> rgba(size_t(width) * height * 4);
    for (u32 y = 0; y < height; ++y)
    {
        for (u32 x = 0; x < width; ++x)
        {
            u8* texel = &rgba[(size_t(y) * width + x) * 4];
            texel[0] = u8(x * 255 / (width - 1));
            texel[1] = u8(y * 255 / (height - 1));
            texel[2] = u8((x + y) * 255 / (width + height - 2));
            texel[3] = u8(255 - y * 200 / (height - 1));
        }
    }
    return rgba;
}

struct ChannelLimits
{
    int below[4]; // how far the engine's value may lie below the reference, red, green, blue, alpha
    int above[4]; // how far above
};

// Compares the engine's blue-green-red-alpha texels with RGBA reference texels; returns the first texel
// outside the limits as a message, or an empty string.
std::string CompareToReference(const std::vector<u8>& bgra, const std::vector<u8>& rgba, u32 width,
                               const ChannelLimits& limits, bool compareAlpha)
{
    const int order[4] = {2, 1, 0, 3}; // where red, green, blue and alpha sit in an engine texel
    for (size_t i = 0; i < rgba.size() / 4; ++i)
    {
        for (int c = 0; c < (compareAlpha ? 4 : 3); ++c)
        {
            const int difference = int(bgra[i * 4 + order[c]]) - int(rgba[i * 4 + c]);
            if (difference < -limits.below[c] || difference > limits.above[c])
            {
                return "texel (" + std::to_string(i % width) + ", " + std::to_string(i / width) +
                       ") channel " + std::to_string(c) + ": engine " +
                       std::to_string(bgra[i * 4 + order[c]]) + ", reference " +
                       std::to_string(rgba[i * 4 + c]);
            }
        }
    }
    return "";
}

std::vector<u8> Decode(const std::vector<u8>& blocks, u32 width, u32 height, u8 variant)
{
    std::vector<u8> bgra(size_t(width) * height * 4);
    EXPECT_TRUE(
        DecodeDxt(blocks.data(), width, height, u32(blocks.size()), variant, bgra.data(), bgra.size()));
    return bgra;
}

// The engine widens 5- and 6-bit end points by shifting, libsquish by repeating the top bits, so the engine's
// colours lie 0 to 7 (red, blue) or 0 to 3 (green) levels below libsquish's; alpha matches exactly.
constexpr ChannelLimits kSquishLimits = {{7, 3, 7, 0}, {0, 0, 0, 0}};
} // namespace

TEST(DxtReference, SquishBlocksDecodeToSquishTexelsUpToEndPointWidening)
{
    struct Case
    {
        u8 variant;
        int flags;
        u32 width, height;
        ChannelLimits limits;
    };
    // DXT3 alpha: the engine widens a nibble a to a x 16 + 15, libsquish to a x 17, up to 15 levels less.
    const ChannelLimits dxt3Limits = {{7, 3, 7, 0}, {0, 0, 0, 15}};
    // 30 x 22 has clipped edge blocks on both sides.
    const Case cases[] = {{1, squish::kDxt1, 64, 64, kSquishLimits},
                          {5, squish::kDxt5, 64, 64, kSquishLimits},
                          {3, squish::kDxt3, 64, 64, dxt3Limits},
                          {1, squish::kDxt1, 30, 22, kSquishLimits},
                          {5, squish::kDxt5, 30, 22, kSquishLimits}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE("DXT" + std::to_string(c.variant) + " " + std::to_string(c.width) + " x " +
                     std::to_string(c.height));
        const std::vector<u8> picture = MakePicture(c.width, c.height);
        std::vector<u8> blocks(size_t(squish::GetStorageRequirements(int(c.width), int(c.height), c.flags)));
        ASSERT_EQ(blocks.size(), GetDxtLevelBytes(c.width, c.height, c.variant));
        squish::CompressImage(picture.data(), int(c.width), int(c.height), blocks.data(),
                              c.flags | squish::kColourRangeFit);

        std::vector<u8> reference(picture.size());
        squish::DecompressImage(reference.data(), int(c.width), int(c.height), blocks.data(), c.flags);
        // DXT1 alpha is 0 in the engine's texels (the fourth byte is padding); libsquish makes it opaque.
        EXPECT_EQ(CompareToReference(Decode(blocks, c.width, c.height, c.variant), reference, c.width,
                                     c.limits, c.variant != 1),
                  "");
    }
}

namespace
{
bool HaveImageMagick()
{
    return std::system("command -v convert >/dev/null 2>&1") == 0;
}

// Runs ImageMagick's convert with the arguments; true when it exits with 0.
bool RunConvert(const std::string& arguments)
{
    return std::system(("convert " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

std::vector<u8> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<u8>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

u32 ReadLe32(const std::vector<u8>& bytes, size_t at)
{
    return u32(bytes[at]) | (u32(bytes[at + 1]) << 8) | (u32(bytes[at + 2]) << 16) |
           (u32(bytes[at + 3]) << 24);
}

constexpr size_t kDdsHeaderBytes = 128; // the magic and the fixed header before the first level
} // namespace

TEST(DxtReference, ImageMagickDdsFilesDecodeWithinDxtErrorOfTheirPicture)
{
    if (!HaveImageMagick())
    {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    constexpr u32 kSide = 64;
    VellumTest::TempFolder scratch;
    const std::vector<u8> picture = MakePicture(kSide, kSide);
    std::ofstream(scratch.Path("picture.rgba"), std::ios::binary)
        .write(reinterpret_cast<const char*>(picture.data()), std::streamsize(picture.size()));
    ASSERT_TRUE(RunConvert("-size 64x64 -depth 8 rgba:'" + scratch.Path("picture.rgba") + "' '" +
                           scratch.Path("picture.png") + "'"));

    struct Case
    {
        const char* compression;
        u8 variant;
        int squishFlags;
    };
    for (const Case& c : {Case{"dxt1", 1, squish::kDxt1}, Case{"dxt5", 5, squish::kDxt5}})
    {
        SCOPED_TRACE(c.compression);
        const std::string dds = scratch.Path(std::string(c.compression) + ".dds");
        ASSERT_TRUE(RunConvert("'" + scratch.Path("picture.png") +
                               "' -define dds:compression=" + c.compression + " '" + dds + "'"));
        const std::vector<u8> file = ReadBytes(dds);
        const u64 levelBytes = GetDxtLevelBytes(kSide, kSide, c.variant);
        ASSERT_GE(file.size(), kDdsHeaderBytes + levelBytes);
        ASSERT_EQ(ReadLe32(file, 0), 0x20534444u);                           // "DDS "
        ASSERT_EQ(ReadLe32(file, 12), kSide);                                // height
        ASSERT_EQ(ReadLe32(file, 16), kSide);                                // width
        ASSERT_EQ(ReadLe32(file, 84), 0x30545844u + (u32(c.variant) << 24)); // "DXT1" or "DXT5"
        const std::vector<u8> blocks(file.begin() + kDdsHeaderBytes,
                                     file.begin() + kDdsHeaderBytes + levelBytes);
        const std::vector<u8> decoded = Decode(blocks, kSide, kSide, c.variant);

        // DXT's error on this picture (about 13 levels at worst here): end points quantised to 5:6:5, up to 7
        // more levels below from widening them by a shift, and each 4 x 4 block's colours fitted to one line;
        // alpha has 8 steps over a block's small range.
        constexpr ChannelLimits kDxtError = {{16, 12, 16, 4}, {10, 10, 10, 4}};
        EXPECT_EQ(CompareToReference(decoded, picture, kSide, kDxtError, c.variant == 5), "");

        std::vector<u8> reference(picture.size());
        squish::DecompressImage(reference.data(), int(kSide), int(kSide), blocks.data(), c.squishFlags);
        EXPECT_EQ(CompareToReference(decoded, reference, kSide, kSquishLimits, c.variant == 5), "");
    }
}
