// DDS files: descriptions from FourCC codes and bit masks, level sizes, and refusal of damaged files.
#include "engine/texture/fileformats/ddsreader.h"
#include "tests/engine/texture/texturefilefixtures.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Vellum;
using VellumTest::Bytes;
using VellumTest::ReportCapture;

namespace
{
// Builds DDS files in memory from header fields, reads them with ReadDds and checks the resulting
// description and levels, or the refusal and its report. Dxt and Masked fill the fields for FourCC
// and bit-mask formats, tests may then change more of them, and Dds turns them into bytes for
// Read. Nothing checks the fields on the way, so damaged headers are made just like good ones. The
// defaults describe a 4 x 4 image.
struct DdsHeaderFields
{
    // Bit 0x8 marks pitchOrLinearSize as the bytes of one row, bit 0x80000 as the bytes of the
    // whole first level.
    u32 flags = 0;
    u32 width = 4;
    u32 height = 4;
    u32 pitchOrLinearSize = 0;
    u32 depth = 0;
    // Masked leaves this at 0, and such a file must still give its level 0.
    u32 mipmaps = 0;
    u32 pixelFlags = 0;
    std::string fourCC;
    u32 bitCount = 0;
    u32 masks[4] = {0, 0, 0, 0}; // red, green, blue, alpha
    // 0x200 marks a cube map, 0x200000 a volume.
    u32 caps2 = 0;
};

// Writes the magic and the 124-byte header in file order, height before width, then dataBytes of
// patterned data. The cube map test relies on each data byte holding the low 8 bits of its offset
// in the data.
Bytes Dds(const DdsHeaderFields& h, u32 dataBytes)
{
    Bytes bytes;
    bytes.U32(kDdsMagic).U32(124).U32(h.flags).U32(h.height).U32(h.width).U32(h.pitchOrLinearSize);
    bytes.U32(h.depth).U32(h.mipmaps);
    for (int i = 0; i < 11; ++i)
    {
        bytes.U32(0);
    }
    u32 code = 0;
    for (size_t i = 0; i < h.fourCC.size() && i < 4; ++i)
    {
        // The first character goes into the lowest byte, so "DXT1" becomes 0x31545844. The u8 cast
        // keeps a negative char from spreading into the upper bits.
        code |= u32(u8(h.fourCC[i])) << (8 * i);
    }
    bytes.U32(32).U32(h.pixelFlags).U32(code).U32(h.bitCount);
    for (u32 mask : h.masks)
    {
        bytes.U32(mask);
    }
    bytes.U32(0).U32(h.caps2).U32(0).U32(0).U32(0);
    // 4 bytes of magic and 124 of header; a word left out or added above shows here before the
    // data follows.
    EXPECT_EQ(bytes.Size(), 128u);
    return bytes.Fill(dataBytes);
}

DdsHeaderFields Dxt(const char* code, u32 width, u32 height, u32 mipmaps)
{
    DdsHeaderFields h;
    // This bit says that the FourCC code describes the format, not the masks.
    h.pixelFlags = 0x4;
    h.fourCC = code;
    h.width = width;
    h.height = height;
    h.mipmaps = mipmaps;
    return h;
}

// pixelFlags and the FourCC code stay 0, so the reader has to go by the bit count and masks.
DdsHeaderFields Masked(u32 bits, u32 r, u32 g, u32 b, u32 a)
{
    DdsHeaderFields h;
    h.bitCount = bits;
    h.masks[0] = r;
    h.masks[1] = g;
    h.masks[2] = b;
    h.masks[3] = a;
    return h;
}

// Takes ownership of what ReadDds returns; null means the file was refused.
std::unique_ptr<TextureData> Read(const Bytes& file)
{
    return std::unique_ptr<TextureData>(ReadDds(file.data.data(), file.Size()));
}
} // namespace

TEST(Dds, CompressedLevelsFollowTheBlockRuleAfterTheLinearSize)
{
    DdsHeaderFields h = Dxt("DXT1", 64, 64, 7);
    h.flags = 0x80000;
    h.pitchOrLinearSize = 2048;
    // 2744 is the sum of the seven level sizes expected below.
    const Bytes file = Dds(h, 2744);
    std::unique_ptr<TextureData> texture = Read(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_info.mipmaps, 7);
    EXPECT_EQ(VellumTest::ChannelsText(texture->m_info.format), "B8 G8 R8 X8");
    EXPECT_EQ(texture->m_info.format.compressionSettings, 1);
    // DXT1 takes 8 bytes per 4 x 4 block: 64 x 64 is 256 blocks, 2048 bytes. The 4 x 4, 2 x 2 and
    // 1 x 1 levels still take one whole block each.
    const u32 expected[] = {2048, 512, 128, 32, 8, 8, 8};
    for (u32 mip = 0; mip < 7; ++mip)
    {
        u32 size = 0;
        const u8* level = texture->GetLayer(0, mip, size);
        ASSERT_NE(level, nullptr);
        EXPECT_EQ(size, expected[mip]) << "mip " << mip;
    }
    u32 size = 0;
    EXPECT_EQ(texture->GetLayer(0, 6, size)[7], file.data.back()) << "the last level's bytes are copied";

    std::unique_ptr<TextureData> dxt5 = Read(Dds(Dxt("DXT5", 64, 64, 1), 4096));
    ASSERT_NE(dxt5, nullptr);
    EXPECT_EQ(dxt5->m_info.format.compressionSettings, 5);
    EXPECT_EQ(VellumTest::ChannelsText(dxt5->m_info.format), "B8 G8 R8 A8");
    std::unique_ptr<TextureData> dxt2 = Read(Dds(Dxt("DXT2", 4, 4, 1), 16));
    ASSERT_NE(dxt2, nullptr);
    // DXT2 stores its blocks as DXT3 does, so it reads as setting 3.
    EXPECT_EQ(dxt2->m_info.format.compressionSettings, 3);
}

TEST(Dds, MaskedFormatsSortChannelsByMaskWithPaddingForUnnamedBits)
{
    struct Case
    {
        DdsHeaderFields header;
        const char* channels;
        u32 groups;
    };
    // Channels are listed from the highest bits down. Without an alpha mask, the 32-bit texel has
    // 8 unnamed bits that become X8, while the 16-bit and 24-bit masks cover the whole texel and
    // leave an empty A0.
    const Case cases[] = {
        {Masked(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000), "A8 R8 G8 B8", 4},
        {Masked(32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0), "X8 R8 G8 B8", 4},
        {Masked(16, 0xF800, 0x07E0, 0x001F, 0), "R5 G6 B5 A0", 2},
        {Masked(24, 0xFF0000, 0xFF00, 0xFF, 0), "R8 G8 B8 A0", 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.channels);
        const u32 bytesPerTexel = c.header.bitCount / 8;
        std::unique_ptr<TextureData> texture = Read(Dds(c.header, 16 * bytesPerTexel));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(VellumTest::ChannelsText(texture->m_info.format), c.channels);
        EXPECT_EQ(texture->m_info.format.numberFormat, TextureNumberFormat::MakeInteger(1, c.groups));
        u32 size = 0;
        EXPECT_NE(texture->GetLayer(0, 0, size), nullptr);
        EXPECT_EQ(size, 16 * bytesPerTexel);
    }
}

TEST(Dds, CubeMapsAndVolumesKeepTheirLayersMipLevelByMipLevel)
{
    DdsHeaderFields h = Masked(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    h.caps2 = 0x200;
    h.depth = 6;
    h.mipmaps = 2;
    h.width = 2;
    h.height = 2;
    // Level 0 has six layers of 2 x 2 texels, 16 bytes each; level 1 has six of one texel, 4 bytes
    // each.
    const Bytes file = Dds(h, 6 * 16 + 6 * 4);
    std::unique_ptr<TextureData> texture = Read(file);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->m_info.type, TextureInfo::TT_CUBE);
    EXPECT_EQ(texture->m_info.layers, 6);
    u32 size = 0;
    EXPECT_EQ(texture->GetLayer(5, 0, size)[0], u8(5 * 16)) << "layer 5 of level 0 follows five layers";
    // Offset 96 + 4 = 100: all six layers of level 0 come first, then layer 0 of level 1.
    EXPECT_EQ(texture->GetLayer(1, 1, size)[0], u8(6 * 16 + 4)) << "level 1 follows all of level 0";
    EXPECT_EQ(size, 4u);
    h.caps2 = 0x200000;
    EXPECT_EQ(Read(Dds(h, 6 * 16 + 6 * 4))->m_info.type, TextureInfo::TT_3D);
}

TEST(Dds, UnsupportedAndDamagedHeadersAreRefusedWithTheirReason)
{
    struct Case
    {
        DdsHeaderFields header;
        u32 dataBytes;
        const char* message;
    };
    // The header claims 8 bytes for a level whose 256 blocks need 2048.
    DdsHeaderFields linearTooSmall = Dxt("DXT1", 64, 64, 1);
    linearTooSmall.flags = 0x80000;
    linearTooSmall.pitchOrLinearSize = 8;
    // 0xFFFF rows of 0x10000000 bytes go far beyond 32 bits; a 32-bit product would wrap to
    // 0xF0000000.
    DdsHeaderFields pitchOverflow = Masked(32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000);
    pitchOverflow.flags = 0x8;
    pitchOverflow.height = 0xFFFF;
    pitchOverflow.pitchOrLinearSize = 0x10000000;
    // Several cases sit just past a limit: 17 levels, a width of 65536, and 31 bytes where four
    // DXT1 blocks need 32.
    const Case cases[] = {
        {Dxt("DX10", 4, 4, 1), 16, "DX10 dds file format is not supported!"},
        {Dxt("ATI2", 4, 4, 1), 16, "Unknown FourCC format!"},
        {Dxt("DXT1", 4, 4, 17), 400, "ReadDds> ERROR: 17 mip levels, at most 16 are supported"},
        {Dxt("DXT1", 0x10000, 4, 1), 16, "ReadDds> ERROR: a 65536 x 4 x 1 texture is not supported"},
        {Dxt("DXT1", 8, 8, 1), 31, "Data source not large enough to read this amount of data!"},
        {linearTooSmall, 8, "ReadDds> ERROR: mip level 0 holds 8 bytes, its image needs 2048"},
        {pitchOverflow, 16, "ReadDds> ERROR: mip level 0 is larger than 4 GiB"},
        {Masked(12, 0xF00, 0xF0, 0xF, 0), 16, "ReadDds> ERROR: 12 bits per texel is not supported"},
        {Masked(16, 0xFFFF, 0xFFFF, 0, 0), 32,
         "ReadDds> ERROR: the channel masks do not describe a 16-bit texel"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // A new capture for each case, so the message must come from this read.
        ReportCapture capture;
        EXPECT_EQ(Read(Dds(c.header, c.dataBytes)), nullptr);
        EXPECT_TRUE(capture.HasMessage(c.message));
    }
    ReportCapture capture;
    Bytes notDds = Dds(Dxt("DXT1", 4, 4, 1), 8);
    notDds.data[0] = 'X';
    EXPECT_EQ(Read(notDds), nullptr);
    // A wrong magic is refused without any report, unlike a damaged DDS file.
    EXPECT_TRUE(capture.Reports().empty());
}

TEST(Dds, EveryTruncationAndRandomDamageIsSurvived)
{
    DdsHeaderFields h = Dxt("DXT5", 8, 4, 4);
    h.depth = 2;
    // Each of the two slices takes 32 bytes for 8 x 4 and 16 for each smaller level. The data is
    // exactly as long as needed, so losing even one byte leaves too little.
    VellumTest::ExpectTruncationsRefusedAndDamageSurvived(&ReadDds, Dds(h, 2 * (32 + 16 + 16 + 16)).data);
    VellumTest::ExpectTruncationsRefusedAndDamageSurvived(
        &ReadDds, Dds(Masked(16, 0xF800, 0x07E0, 0x001F, 0), 32).data);
}
