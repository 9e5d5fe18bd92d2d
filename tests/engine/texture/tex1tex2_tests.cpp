// Tex1 and Tex2 files: the length rules that recognise them, their descriptions, and refusal of damaged
// files.
#include "engine/texture/fileformats/tex1reader.h"
#include "engine/texture/fileformats/tex2reader.h"
#include "tests/engine/texture/texturefilefixtures.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vellum;
using VellumTest::Bytes;
using VellumTest::ReportCapture;

namespace
{
// Twelve bytes of header, then the data. dataBytes is independent of the size in the header, so a
// test can build files that are a byte short or over. The texture size goes in as two logarithms
// and the picture size in texels: 2, 1, 3, 2 is a 3 x 2 picture in a 4 x 2 texture.
Bytes Tex1(u32 log2Width, u32 log2Height, u32 id, u32 imageWidth, u32 imageHeight, u32 dataBytes)
{
    Bytes bytes;
    bytes.U8(log2Width).U8(log2Height).U8(id).U8(0).U16(imageWidth).U16(imageHeight).U32(0).Fill(dataBytes);
    return bytes;
}

// Sixteen bytes of header, then the data. The compression code sits above the low byte that holds
// the colour code, so compression 1 with colour 5 is 0x105. The picture size is fixed at 5 x 3
// whatever the texture size.
Bytes Tex2(u32 compression, u32 colour, u32 log2Width, u32 log2Height, u32 mips, u32 dataBytes)
{
    Bytes bytes;
    bytes.U16(0).U16(4).U32((compression << 8) | colour).U8(log2Width).U8(log2Height).U8(0).U8(mips);
    bytes.U16(5).U16(3).Fill(dataBytes);
    return bytes;
}

// Takes the reader as a function pointer, so both formats share it, and frees the texture of an
// accepted file. Those textures point into the file's bytes, so the bytes must outlive them, as
// they do here.
bool Accepted(TextureData* (*reader)(const u8*, u32), const Bytes& bytes)
{
    std::unique_ptr<TextureData> texture(reader(bytes.data.data(), bytes.Size()));
    return texture != nullptr;
}

} // namespace

TEST(Tex1, LengthMustMatchTheHeaderExactly)
{
    struct Case
    {
        Bytes file;
        bool accepted;
        const char* why;
    };
    // The first file has 12 bytes of header and 4 * 2 * 3 = 24 of texels. With 4-bit indices a row
    // of two texels fits one byte, so 2 x 2 needs 2. The file with log2 width 16 has id 12, which
    // takes any length above the header, so its refusal has to come from the size check and not
    // from the length.
    const Case cases[] = {
        {Tex1(2, 1, 0, 3, 2, 24), true, "4 x 2 of 24 bits: 36 bytes"},
        {Tex1(2, 1, 0, 3, 2, 23), false, "one byte short"},
        {Tex1(2, 1, 0, 3, 2, 25), false, "one byte over"},
        {Tex1(1, 1, 6, 2, 2, 2), true, "4-bit indices: rows of one byte"},
        {Tex1(5, 5, 12, 32, 32, 1), true, "PVRTC: any length above the header"},
        {Tex1(5, 5, 12, 32, 32, 0), false, "nothing after the header"},
        {Tex1(0, 0, 18, 1, 1, 3), false, "format id 18"},
        {Tex1(16, 0, 12, 1, 1, 8), false, "log2 width above 15"},
        {Tex1(0, 255, 13, 1, 1, 8), false, "log2 height 255"},
    };
    ReportCapture quiet;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Accepted(&ReadTex1, c.file), c.accepted);
    }
}

TEST(Tex1, DescribesTheHeadersImageWithTheFormatOfItsId)
{
    const Bytes file = Tex1(2, 1, 17, 3, 2, 16);
    std::unique_ptr<TextureData> texture(ReadTex1(file.data.data(), file.Size()));
    ASSERT_NE(texture, nullptr);
    const TextureInfo& info = texture->m_info;
    EXPECT_EQ(info.width, 4);
    EXPECT_EQ(info.height, 2);
    EXPECT_EQ(info.imageWidth, 3u);
    EXPECT_EQ(info.imageHeight, 2u);
    EXPECT_EQ(VellumTest::ChannelsText(info.format), "R5 G6 B5 X0");
    EXPECT_EQ(info.format.numberFormat, TextureNumberFormat::MakeInteger(1, 2));
    u32 size = 0;
    // The layer is the file's own memory just behind the 12-byte header, not a copy, so file must
    // live as long as texture.
    EXPECT_EQ(texture->GetLayer(0, 0, size), file.data.data() + 12);
    EXPECT_EQ(size, 16u);

    // Starts after the first file was read and lasts to the end of the test, so the warning count
    // at the bottom covers all that follows.
    ReportCapture capture;
    // Asking for mip 1 still gives the address of level 0, together with a report.
    EXPECT_EQ(texture->GetLayer(0, 1, size), file.data.data() + 12);
    EXPECT_TRUE(capture.HasMessage("The vellum Tex1 format doesn't seem to support mipmaps at the moment"));

    const Bytes palette = Tex1(1, 1, 6, 2, 2, 2);
    std::unique_ptr<TextureData> indexed(ReadTex1(palette.data.data(), palette.Size()));
    ASSERT_NE(indexed, nullptr);
    EXPECT_EQ(indexed->m_info.format.compression, u8(TextureCompression::Palette));
    // For a palette this field holds the bits of an index.
    EXPECT_EQ(indexed->m_info.format.compressionSettings, 4);
    EXPECT_EQ(indexed->m_info.format.numberFormat, (TextureNumberFormat{0, 0}));

    const Bytes doubtful = Tex1(0, 0, 2, 1, 1, 4);
    std::unique_ptr<TextureData> warned(ReadTex1(doubtful.data.data(), doubtful.Size()));
    // Exactly one warning, from the file with id 2: neither the mip request nor the palette file
    // above may add to the count.
    EXPECT_EQ(capture.Warnings(), 1u);
}

TEST(Tex2, LengthCountsEveryStoredLevel)
{
    struct Case
    {
        Bytes file;
        bool accepted;
        const char* why;
    };
    // Each level halves both sides down to 1 and all of them count. 8 x 8 at 2 bytes a texel gives
    // 128, 32 and 8 bytes. 8 x 4 goes 8 x 4, 4 x 2, 2 x 1, 1 x 1, so four levels are the most it
    // can have and five are refused. At 4 bytes a texel those four take 128 + 32 + 8 + 4. PVRTC at
    // 4 bits needs 8 bytes for 4 x 4.
    const Case cases[] = {
        {Tex2(1, 5, 3, 3, 3, 168), true, "8 x 8 of 16 bits, three levels: 128 + 32 + 8"},
        {Tex2(1, 5, 3, 3, 3, 167), false, "one byte short"},
        {Tex2(1, 5, 3, 2, 5, 64 + 16 + 4 + 1 + 0), false, "5 levels on 8 x 4"},
        {Tex2(1, 2, 3, 2, 4, 128 + 32 + 8 + 4), true, "4 levels on 8 x 4, the last 1 x 1"},
        {Tex2(1, 8, 1, 1, 1, 16), true, "colour code 8: 32 bits per texel"},
        {Tex2(1, 10, 1, 1, 1, 8), true, "colour code 10: 16 bits per texel"},
        {Tex2(3, 2, 2, 2, 1, 8), true, "PVRTC 4 bits"},
        {Tex2(6, 2, 1, 1, 1, 4), false, "8-bit palette"},
        {Tex2(1, 0, 1, 1, 1, 1), false, "colour code 0"},
        {Tex2(1, 12, 1, 1, 1, 1), false, "colour code 12"},
        {Tex2(9, 2, 1, 1, 1, 16), false, "compression code 9"},
        {Tex2(1, 5, 3, 3, 0, 0), false, "no stored level"},
        {Tex2(2, 2, 16, 0, 1, 8192), false, "log2 width above 15"},
    };
    ReportCapture quiet;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(Accepted(&ReadTex2, c.file), c.accepted);
    }
    // Identical to the accepted first case but for byte 2, the low byte of the field that Tex2()
    // sets to 4, so this byte alone causes the refusal.
    Bytes version3 = Tex2(1, 5, 3, 3, 3, 168);
    version3.data[2] = 3;
    EXPECT_FALSE(Accepted(&ReadTex2, version3));
}

TEST(Tex2, DescribesLevelZeroAndAnswersWithEveryStoredByte)
{
    const Bytes file = Tex2(1, 9, 3, 3, 3, 4 * (64 + 16 + 4));
    std::unique_ptr<TextureData> texture(ReadTex2(file.data.data(), file.Size()));
    ASSERT_NE(texture, nullptr);
    const TextureInfo& info = texture->m_info;
    EXPECT_EQ(info.width, 8);
    // One level is described although three are stored. GetLayer(0, 0) then answers with the bytes
    // of all three, 4 * 84 = 336, so the size is larger than level 0 alone would need.
    EXPECT_EQ(info.mipmaps, 1);
    EXPECT_EQ(info.imageWidth, 5u);
    EXPECT_EQ(info.imageHeight, 3u);
    EXPECT_EQ(VellumTest::ChannelsText(info.format), "X8 R8 G8 B8");
    EXPECT_EQ(info.format.numberFormat, TextureNumberFormat::MakeInteger(1, 4));
    u32 size = 0;
    EXPECT_EQ(texture->GetLayer(0, 0, size), file.data.data() + 16);
    EXPECT_EQ(size, 4u * (64 + 16 + 4));
}

TEST(Tex1, EveryTruncationAndRandomDamageIsSurvived)
{
    // Needs a file that is accepted whole and refused at each shorter length. A PVRTC file would
    // not do, since any length above its header is accepted.
    VellumTest::ExpectTruncationsRefusedAndDamageSurvived(&ReadTex1, Tex1(2, 1, 0, 3, 2, 24).data);
}

TEST(Tex2, EveryTruncationAndRandomDamageIsSurvived)
{
    // Three stored levels, so cuts fall inside each of them as well as inside the header.
    VellumTest::ExpectTruncationsRefusedAndDamageSurvived(&ReadTex2, Tex2(1, 5, 3, 3, 3, 168).data);
}
