// Tex3 files: reading, writing, the byte-exact round trip, and refusal of damaged files.
#include "engine/file/datastreamwriter.h"
#include "engine/file/file.h"
#include "engine/texture/fileformats/tex3reader.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/utils/texturedatabuffer.h"
#include "engine/texture/writer/tex3writer.h"
#include "tests/engine/texture/texturefilefixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vellum;
using VellumTest::Bytes;
using VellumTest::ReportCapture;

namespace
{
// 2 layers x 3 mip levels of 4 x 2 16-bit texels with every field the stream form carries set to something
// other than its default, and a clip mesh.
std::unique_ptr<TextureDataBuffer> MakeUnusualTexture()
{
    auto texture = std::make_unique<TextureDataBuffer>();
    TexturePixelFormat format{};
    format.compression = u8(TextureCompression::Raw);
    // The size and the number of groups are stored less one, so the second byte is 1 | 4 | 80 =
    // 0x55. Its parts differ from each other, which shows up any that are swapped when the stream
    // packs them in another order.
    format.numberFormat = TextureNumberFormat{3, u8(1 | (2 << 1) | (5 << 4))}; // float, groups of 3, 6 groups
    format.channels[0] = TextureChannel::Make(TextureChannelType::Luminance, 8, true);
    format.channels[1] = TextureChannel::Make(TextureChannelType::Alpha, 8);
    texture->m_info = TextureInfo(TextureInfo::TT_3D, format, 4, 2, 2, 3);
    // The picture is smaller than the texture on both sides, so a writer that stored the texture
    // size in its place would be caught.
    texture->m_info.imageWidth = 3;
    texture->m_info.imageHeight = 1;
    texture->m_clipValue = 0xA5A5;
    texture->m_clipVertices = {Vector2(0.25f, 0.5f), Vector2(1.0f, -2.0f)};
    // Index 7 lies past the two vertices, so the round trip also shows that indices come back as
    // they were stored.
    texture->m_clipIndices = {0, 1, 7};
    // Comes after m_info is filled in, as the call itself is given no sizes. EXPECT and not
    // ASSERT, because a failed ASSERT returns without a value, which does not compile in a
    // function that returns one.
    EXPECT_TRUE(texture->Allocate());
    // Counts on across all levels: 2 layers of 16 + 4 + 2 bytes take the values 1 to 44. No two
    // bytes are equal and none is zero, so a swapped or skipped level cannot go unnoticed.
    u8 value = 1;
    for (u32 layer = 0; layer < 2; ++layer)
    {
        for (u32 mip = 0; mip < 3; ++mip)
        {
            u32 size = 0;
            u8* level = texture->GetWritableLayer(layer, mip, size);
            for (u32 i = 0; i < size; ++i)
            {
                level[i] = value++;
            }
        }
    }
    return texture;
}

std::vector<u8> WriteToBytes(TextureData& data)
{
    DataStreamWriter writer(0, kEndianMarkerLittle);
    EXPECT_TRUE(WriteTex3Data(writer, data));
    // Copied out, because the writer and its buffer end with this function.
    return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
}

// Magic, a stream-form description (all-zero format) with the given counts, no clip mesh.
Bytes Header(u16 width, u16 height, u16 layers, u16 mipmaps, TextureChannel channel0 = {0, 0})
{
    // 48 bytes in all: the magic and the description take 36, then come the clip value at 36, the
    // vertex count at 40 and the index count at 44. Callers append one size entry for each level
    // and then the level data. The picture size is set equal to the texture size.
    Bytes bytes;
    bytes.U32(kTex3Magic).U8(0).U8(0).U8(0).U8(0).U8(channel0.bits).U8(channel0.typeAndSign).U16(0).U32(0);
    bytes.U32(0).U16(width).U16(height).U16(layers).U16(mipmaps).U32(width).U32(height);
    bytes.U32(0).U32(0).U32(0); // clip value, no vertices, no indices
    return bytes;
}
} // namespace

TEST(Tex3, RoundTripKeepsEveryFieldTheClipMeshAndTheLevelsInOrder)
{
    std::unique_ptr<TextureDataBuffer> original = MakeUnusualTexture();
    const std::vector<u8> file = WriteToBytes(*original);
    ASSERT_GE(file.size(), 4u);
    EXPECT_EQ(std::vector<u8>(file.begin(), file.begin() + 4), (std::vector<u8>{0x54, 0x45, 0x58, 0x01}));
    // The same three parts as in memory but in other places: the float flag in the top bit, the
    // group size less one from bit 4, the group count less one at the bottom. That makes 0xA5,
    // where memory holds 0x55.
    EXPECT_EQ(file[7], 0x80 | (2 << 4) | 5) << "the stream packing of the number format";

    std::unique_ptr<TextureData> read(ReadTex3(file.data(), u32(file.size())));
    ASSERT_NE(read, nullptr);
    const TextureInfo& info = read->m_info;
    EXPECT_EQ(info.format, original->m_info.format);
    EXPECT_EQ(info.type, TextureInfo::TT_3D);
    EXPECT_EQ(info.imageWidth, 3u);
    EXPECT_EQ(info.imageHeight, 1u);
    EXPECT_EQ(info.contentRect, VellumRectangleT<s32>(0, 0, 0, 0));
    EXPECT_EQ(read->m_clipValue, 0xA5A5u);
    ASSERT_EQ(read->m_clipVertices.size(), 2u);
    EXPECT_EQ(read->m_clipVertices[1].y, -2.0f);
    EXPECT_EQ(read->m_clipIndices, (std::vector<u16>{0, 1, 7}));

    // Sizes are written (0,0) (0,1) (0,2) (1,0) (1,1) (1,2); (1, 2) is the sixth block.
    const u32 sizesAt = 4 + 32 + 4 + 4 + 2 * 8 + 4 + 3 * 2;
    // 4 x 2, 2 x 1 and 1 x 1 texels of 2 bytes each, once for each layer. The table starts at byte
    // 70, and the loop compares the low byte of each 32-bit entry, which comes first in the file.
    const u32 expectedSizes[] = {16, 4, 2, 16, 4, 2};
    for (u32 i = 0; i < 6; ++i)
    {
        EXPECT_EQ(file[sizesAt + 4 * i], expectedSizes[i]) << "size entry " << i;
    }
    u32 size = 0;
    const u8* last = read->GetLayer(1, 2, size);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(size, 2u);
    // The level is the end of the file buffer itself, not a copy, so file has to outlive read. It
    // holds the last two values of the count, 43 and 44.
    EXPECT_EQ(last, file.data() + file.size() - 2);
    u32 originalSize = 0;
    EXPECT_EQ(std::memcmp(last, original->GetLayer(1, 2, originalSize), 2), 0);

    // Starts from the texture that was read, so a field lost in reading shows here even if no line
    // above checks it.
    EXPECT_EQ(WriteToBytes(*read), file) << "writing what was read gives the same bytes";
}

TEST(Tex3, EmptyLevelAndTrailingBytesAreAcceptedShortLevelsAreNot)
{
    // The all-zero format gives a texel no bits, so a level without bytes is long enough for it.
    Bytes empty = Header(1, 1, 1, 1).U32(0);
    ASSERT_EQ(empty.Size(), 36u + 16u); // header, clip value, two zero counts, one size entry
    std::unique_ptr<TextureData> read(ReadTex3(empty.data.data(), empty.Size()));
    ASSERT_NE(read, nullptr);
    // Starts at 99, so the 0 below must have been set by the call.
    u32 size = 99;
    EXPECT_NE(read->GetLayer(0, 0, size), nullptr);
    EXPECT_EQ(size, 0u);

    Bytes trailing = Header(1, 1, 1, 1).U32(2).Fill(2).Fill(5);
    // The unique_ptr frees the accepted texture; where null is expected, the plain pointer is
    // compared.
    EXPECT_NE(std::unique_ptr<TextureData>(ReadTex3(trailing.data.data(), trailing.Size())), nullptr);

    ReportCapture capture;
    // The size entry promises three bytes and two follow.
    Bytes promised = Header(1, 1, 1, 1).U32(3).Fill(2);
    EXPECT_EQ(ReadTex3(promised.data.data(), promised.Size()), nullptr);
    EXPECT_TRUE(capture.HasMessage("Unexpected end of file!"));

    // A raw 2 x 2 image of 8-bit texels needs 4 bytes in level 0.
    const TextureChannel lum8 = TextureChannel::Make(TextureChannelType::Luminance, 8);
    // All three promised bytes are there, so the refusal comes from comparing the level with the
    // description and not from the end of the file.
    Bytes shortRaw = Header(2, 2, 1, 1, lum8).U32(3).Fill(3);
    EXPECT_EQ(ReadTex3(shortRaw.data.data(), shortRaw.Size()), nullptr);
    EXPECT_TRUE(capture.MessageContains("ReadTex3> ERROR: level 0 of layer 0 holds 3 bytes"));
    Bytes fullRaw = Header(2, 2, 1, 1, lum8).U32(4).Fill(4);
    EXPECT_NE(std::unique_ptr<TextureData>(ReadTex3(fullRaw.data.data(), fullRaw.Size())), nullptr);

    // Huge counts are refused before anything is sized from them.
    Bytes hugeLevels = Header(1, 1, 0xFFFF, 0xFFFF);
    EXPECT_EQ(ReadTex3(hugeLevels.data.data(), hugeLevels.Size()), nullptr);
    Bytes hugeClip = Header(1, 1, 1, 1);
    // Bytes 40 and 43 are the lowest and highest byte of the vertex count, which becomes
    // 0x7F0000FF, over two thousand million.
    hugeClip.data[40] = 0xFF;
    hugeClip.data[43] = 0x7F;
    EXPECT_EQ(ReadTex3(hugeClip.data.data(), hugeClip.Size()), nullptr);
    EXPECT_TRUE(capture.HasMessage("DataStreamReader(std::vector): Unexpected end of stream!"));

    Bytes notTex3 = Header(1, 1, 1, 1).U32(0);
    notTex3.data[3] = 2;
    // Clears the reports of the damaged files above, so the check below sees just this read.
    capture.Clear();
    EXPECT_EQ(ReadTex3(notTex3.data.data(), notTex3.Size()), nullptr);
    EXPECT_TRUE(capture.Reports().empty()) << "another format is refused silently";
}

TEST(Tex3, LevelsOutsideTheDescriptionAreReportedAndNull)
{
    // Kept in a named variable because the texture points into these bytes.
    const std::vector<u8> file = WriteToBytes(*MakeUnusualTexture());
    std::unique_ptr<TextureData> read(ReadTex3(file.data(), u32(file.size())));
    ASSERT_NE(read, nullptr);
    ReportCapture capture;
    // An odd starting value shows that a refused request leaves size alone.
    u32 size = 1234;
    // Layers run from 0 to 1 and mips from 0 to 2, so each of the two requests is one past the
    // last.
    EXPECT_EQ(read->GetLayer(2, 0, size), nullptr);
    EXPECT_EQ(read->GetLayer(0, 3, size), nullptr);
    EXPECT_EQ(size, 1234u);
    EXPECT_TRUE(capture.HasMessage("Specified layer doesn't exist!"));
}

TEST(Tex3, EveryTruncationAndRandomDamageIsSurvived)
{
    // The file ends with the last byte of its last level, so cutting even one byte breaks a
    // promised size. With spare bytes at the end, a short cut would still be accepted.
    VellumTest::ExpectTruncationsRefusedAndDamageSurvived(&ReadTex3, WriteToBytes(*MakeUnusualTexture()));
}

TEST(Tex3Writer, RefusesClosedFilesAndSourcesThatCannotBeLocked)
{
    ReportCapture capture;
    // Constructed but not opened; the message below must give the name passed here.
    File closed("never-opened.tex", File::WRITE | File::CREATE | File::TRUNCATE);
    std::unique_ptr<TextureDataBuffer> texture = MakeUnusualTexture();
    EXPECT_FALSE(WriteTex3Data(closed, *texture));
    EXPECT_TRUE(capture.HasMessage("  ERROR: Can't write to the file never-opened.tex!"));

    // A source whose Lock gives null, as the writer would see when a texture cannot be loaded.
    class FailingSource : public TextureSource
    {
    public:
        TextureData* Lock() override { return nullptr; }
        void Unlock(TextureData*) override {}
        u32 GetNameHash() const override { return 0; }
        AsciiString Describe() const override { return AsciiString("failing"); }
    };
    // The file is still closed here, yet the failure of the source has to be reported with its own
    // description.
    EXPECT_FALSE(WriteTex3(closed, MakeSmartPtr<TextureSource>(new FailingSource())));
    EXPECT_TRUE(capture.HasMessage("  ERROR: Couldn't parse the texture source failing!"));
}
