// OpenGL ES 2 textures on an EGL pbuffer: uploads of every uncompressed row at odd widths checked pixel by
// pixel, survival of a context rebuild, re-upload on source changes, the set/unset globals, and the sources
// that cannot be uploaded.
#include "engine/resources/gles2contextlistener.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/gles2textureformatlist.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/textureformattable.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
using T = TextureChannelType;

// One uncompressed row at an odd size: the bytes of each texel and the colour it must draw as.
struct RowCase
{
    const char* name;
    // glFormat and glType together pick the row in RowFormat. The format alone is not enough,
    // because 0x1907 and 0x1908 each occur with several types.
    u32 glFormat;
    u32 glType;
    u16 width;
    u16 height;
    // Gives the bytes of one texel in memory order. It must depend only on x and y, since Pixels
    // calls it to build the upload and ExpectDrawnAs calls it again to work out the expected
    // colour.
    std::function<std::vector<u8>(int x, int y)> texel;
    std::function<Rgba(const std::vector<u8>& bytes)> colour;
};

// A repeatable pattern in 0 to 255 whose steps differ for column, row and channel, so a shifted
// row or swapped channel shows up as wrong values. Value(2, 1, 3) is 74 + 91 + 159 + 11 = 335,
// which wraps to 79.
int Value(int x, int y, int channel)
{
    return (x * 37 + y * 91 + channel * 53 + 11) & 0xFF;
}

// Widens a channel of the given bit count to 0..255 by scaling and rounding, so that zero stays 0
// and the largest value becomes 255. With 5 bits, 16 becomes 16 * 255 / 31 = 131.6, hence 132.
int Expand(int value, int bits)
{
    const int maximum = (1 << bits) - 1;
    return int(std::lround(value * 255.0 / maximum));
}

u16 Read16(const std::vector<u8>& bytes)
{
    return u16(bytes[0] | (bytes[1] << 8)); // little-endian host
}

// The inverse of Read16, low byte first: 0xF81F becomes {0x1F, 0xF8}. GL reads packed 16-bit
// texels as host-order shorts, so both helpers have to follow the host's byte order.
std::vector<u8> Bytes16(u16 value)
{
    return {u8(value & 0xFF), u8(value >> 8)};
}

// The order matters: TheDescriptionIsTheRowsFormatWithTheSourcesAlpha takes R5G6B5 by index 3, and
// the rebuild test pairs its textures with these cases by index. The list is static, so references
// into it stay valid between calls.
const std::vector<RowCase>& RowCases()
{
    static const std::vector<RowCase> cases = {
        {"A8", 0x1906, 0x1401, 3, 5, [](int x, int y) { return std::vector<u8>{u8(Value(x, y, 3))}; },
         [](const std::vector<u8>& b) {
             // GL samples an alpha-only texture with red, green and blue as 0, so only the last
             // channel carries data.
             return Rgba{0, 0, 0, b[0]};
         }},
        {"A8L8", 0x190A, 0x1401, 5, 3,
         [](int x, int y) {
             return std::vector<u8>{u8(Value(x, y, 0)), u8(Value(x, y, 3))};
         },
         [](const std::vector<u8>& b) {
             // GL copies luminance into red, green and blue; the second byte is alpha.
             return Rgba{b[0], b[0], b[0], b[1]};
         }},
        {"R8G8B8", 0x1907, 0x1401, 5, 3,
         [](int x, int y) {
             return std::vector<u8>{u8(Value(x, y, 0)), u8(Value(x, y, 1)), u8(Value(x, y, 2))};
         },
         [](const std::vector<u8>& b) {
             return Rgba{b[0], b[1], b[2], 255};
         }},
        {"R5G6B5", 0x1907, 0x8363, 7, 2,
         [](int x, int y) {
             // Each channel keeps its top bits: red in 15..11, green in 10..5, blue in 4..0.
             // Values 200, 100 and 50 become 25, 25 and 6, packed as 0xCB26.
             return Bytes16(
                 u16((Value(x, y, 0) >> 3) << 11 | (Value(x, y, 1) >> 2) << 5 | Value(x, y, 2) >> 3));
         },
         [](const std::vector<u8>& b)
         {
             const u16 v = Read16(b);
             // Undoes the packing and widens each field: 0xCB26 gives 25, 25 and 6, which draw as
             // 206, 101 and 49. The format stores no alpha, so it draws opaque.
             return Rgba{Expand(v >> 11, 5), Expand((v >> 5) & 63, 6), Expand(v & 31, 5), 255};
         }},
        {"A8B8G8R8", 0x1908, 0x1401, 9, 3,
         [](int x, int y) {
             return std::vector<u8>{u8(Value(x, y, 0)), u8(Value(x, y, 1)), u8(Value(x, y, 2)),
                                    u8(Value(x, y, 3))};
         },
         [](const std::vector<u8>& b) {
             return Rgba{b[0], b[1], b[2], b[3]};
         }},
        {"R4G4B4A4", 0x1908, 0x8033, 3, 3,
         [](int x, int y)
         {
             return Bytes16(u16((Value(x, y, 0) >> 4) << 12 | (Value(x, y, 1) >> 4) << 8 |
                                (Value(x, y, 2) >> 4) << 4 | Value(x, y, 3) >> 4));
         },
         [](const std::vector<u8>& b)
         {
             const u16 v = Read16(b);
             // Multiplying by 17 widens 4 bits exactly, since 15 * 17 = 255; a stored 12 draws as
             // 204.
             return Rgba{(v >> 12) * 17, ((v >> 8) & 15) * 17, ((v >> 4) & 15) * 17, (v & 15) * 17};
         }},
        {"R5G5B5A1", 0x1908, 0x8034, 5, 5,
         [](int x, int y)
         {
             // Alpha has a single bit, so it follows a checkerboard instead of Value: texels with
             // an odd x + y are opaque and the others are fully transparent.
             return Bytes16(u16((Value(x, y, 0) >> 3) << 11 | (Value(x, y, 1) >> 3) << 6 |
                                (Value(x, y, 2) >> 3) << 1 | ((x + y) & 1)));
         },
         [](const std::vector<u8>& b)
         {
             const u16 v = Read16(b);
             return Rgba{Expand(v >> 11, 5), Expand((v >> 6) & 31, 5), Expand((v >> 1) & 31, 5),
                         (v & 1) * 255};
         }},
    };
    return cases;
}

// Looks the row up by its GL format and type rather than by index, so a case does not depend on
// the table's order.
const TexturePixelFormat& RowFormat(const RowCase& c)
{
    for (const UncompressedTextureFormat& row : kUncompressedTextureFormats)
    {
        if (row.glFormat == c.glFormat && row.glType == c.glType)
        {
            return row.pixelFormat;
        }
    }
    // ADD_FAILURE marks the test as failed but does not return, and a reference must still be
    // returned, so row 0 stands in.
    ADD_FAILURE() << "no row for " << c.name;
    return kUncompressedTextureFormats[0].pixelFormat;
}

// Rows are packed tightly, top to bottom in y, with no padding after them. The 5 x 3 R8G8B8 case
// gives 15 bytes a row and 45 in all.
std::vector<u8> Pixels(const RowCase& c)
{
    std::vector<u8> pixels;
    for (int y = 0; y < c.height; ++y)
    {
        for (int x = 0; x < c.width; ++x)
        {
            const std::vector<u8> texel = c.texel(x, y);
            pixels.insert(pixels.end(), texel.begin(), texel.end());
        }
    }
    return pixels;
}

SmartPtr<MemoryBlockTextureSource> SourceFor(const RowCase& c)
{
    const std::vector<u8> pixels = Pixels(c);
    const TextureInfo info(TextureInfo::TT_2D, RowFormat(c), c.width, c.height, 1, 1);
    return SmartPtr<MemoryBlockTextureSource>(
        new MemoryBlockTextureSource(info, pixels.data(), u32(pixels.size()), c.name));
}

// Compares in the order Pixels wrote the texels, row by row. The expected colours are worked out
// afresh from the case, so nothing has to be kept from the upload.
void ExpectDrawnAs(const RowCase& c, const std::vector<Rgba>& drawn)
{
    // The size check guards the indexing below. A failed ASSERT leaves only this helper; the
    // calling test carries on.
    ASSERT_EQ(drawn.size(), size_t(c.width) * c.height) << c.name;
    int mismatches = 0;
    for (int y = 0; y < c.height; ++y)
    {
        for (int x = 0; x < c.width; ++x)
        {
            const Rgba expected = c.colour(c.texel(x, y));
            const Rgba& actual = drawn[size_t(y) * c.width + x];
            for (int i = 0; i < 4; ++i)
            {
                // A difference of 1 is allowed for rounding when a channel is widened. The count
                // goes up only for larger differences, and only the first four are printed, so a
                // wholly wrong image does not flood the log; the total is still checked at the
                // end.
                if (std::abs(actual[i] - expected[i]) > 1 && ++mismatches <= 4)
                {
                    ADD_FAILURE() << c.name << " texel (" << x << ", " << y << ") channel " << i << ": drawn "
                                  << actual[i] << ", expected " << expected[i];
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << c.name;
}

TextureInfo Rgba8888(u16 width, u16 height)
{
    // Row 5 is the four-byte row that the A8B8G8R8 case also uses, with bytes in red, green, blue,
    // alpha order.
    return TextureInfo(TextureInfo::TT_2D, kUncompressedTextureFormats[5].pixelFormat, width, height, 1, 1);
}

GLint GetInteger(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

using Texture2DTest = VellumTest::TextureGLTest;

// Notes the GL names of textures while the context is lost and once it is restored. Made before the
// textures, so it hears of both events after them (listeners are told newest first).
class NameProbe : public GLES2ContextListener
{
public:
    void OnContextLost(DisplayManager*) override
    {
        // The pointer is followed without a null check, so textures has to be set before any
        // context event arrives.
        for (const SmartPtr<Texture2D>& texture : *textures)
        {
            namesWhenLost.push_back(texture->GetGLName());
        }
    }
    void OnContextRestored(DisplayManager*) override
    {
        for (const SmartPtr<Texture2D>& texture : *textures)
        {
            namesWhenRestored.push_back(texture->GetGLName());
        }
    }

    // Not owned. It points at the test's own vector and is read when the event arrives, so
    // textures added after the probe was made are included.
    const std::vector<SmartPtr<Texture2D>>* textures = nullptr;
    std::vector<u32> namesWhenLost;
    std::vector<u32> namesWhenRestored;
};
} // namespace

TEST_F(Texture2DTest, EveryUncompressedRowUploadsOddWidthsTexelForTexel)
{
    // With an alignment of 4, GL would expect the 15-byte rows of the 5-wide R8G8B8 case to start
    // every 16 bytes and would skew the image. The upload therefore has to cope with tight rows,
    // and the value is checked again after each draw.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    for (const RowCase& c : RowCases())
    {
        SCOPED_TRACE(c.name);
        ReportCapture capture;
        // Fit mode 0 pads to power-of-two sides without resampling, so a 3 x 5 picture keeps its
        // texels in place inside a 4 x 8 texture and can be compared one by one.
        SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(SourceFor(c), 0, 0);
        ASSERT_TRUE(texture);
        EXPECT_NE(texture->GetGLName(), 0u);
        EXPECT_EQ(capture.Reports().size(), 0u) << "an exact row uploads without conversion or complaint";
        ExpectDrawnAs(c, VellumTest::DrawTexture(*texture, c.width, c.height));
        // The caller's row alignment is left as it was.
        EXPECT_EQ(GetInteger(GL_UNPACK_ALIGNMENT), 4);
    }
}

TEST_F(Texture2DTest, ByteOrderedRgbaUploadsThroughTheRowWithTheSameBytes)
{
    // Every byte is different, so any swap of channels or texels changes the drawn result.
    const u8 pixels[3 * 4] = {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 3, 1, 1, 1);
    ReportCapture capture;
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(info, pixels, sizeof(pixels), "rgba")), 0, 0);
    EXPECT_EQ(capture.Reports().size(), 0u);
    // The source was described with kFormatRGBA8888, yet the texture reports the format of the row
    // it was uploaded through.
    EXPECT_EQ(texture->GetInfo().format, kUncompressedTextureFormats[5].pixelFormat);
    EXPECT_EQ(VellumTest::DrawTexture(*texture, 3, 1),
              (std::vector<Rgba>{Rgba{10, 20, 30, 40}, Rgba{50, 60, 70, 80}, Rgba{90, 100, 110, 120}}));
}

TEST_F(Texture2DTest, TheDescriptionIsTheRowsFormatWithTheSourcesAlpha)
{
    const RowCase& rgb565 = RowCases()[3];
    SmartPtr<Texture2D> opaque = Texture2D_GLES2::Create(SourceFor(rgb565), 0, 1);
    EXPECT_FALSE(opaque->GetInfo().HasAlpha());
    EXPECT_EQ(opaque->GetInfo().format, RowFormat(rgb565));
    // GetWidth and GetHeight give the picture's size, 7 x 2, even though fit mode 1 scales the
    // picture up to power-of-two sides.
    EXPECT_EQ(opaque->GetInfo().GetWidth(), 7u);
    EXPECT_EQ(opaque->GetInfo().GetHeight(), 2u);
    EXPECT_EQ(opaque->GetInfo().type, TextureInfo::TT_2D);

    // A source with three mip levels still gives one; the picture size comes from the source.
    std::vector<u8> pixels(4 * 4 * 4 + 2 * 2 * 4 + 4, 200);
    // The buffer holds 64 + 16 + 4 = 84 bytes, enough for levels of 4 x 4, 2 x 2 and 1 x 1. The
    // picture size of 3 x 2 is set apart from the 4 x 4 texel size so that the two cannot be
    // confused.
    TextureInfo info = Rgba8888(4, 4);
    info.mipmaps = 3;
    info.imageWidth = 3;
    info.imageHeight = 2;
    SmartPtr<Texture2D> translucent =
        Texture2D_GLES2::Create(SmartPtr<TextureSource>(new MemoryBlockTextureSource(
                                    info, pixels.data(), u32(pixels.size()), "mips")),
                                0, 1);
    EXPECT_TRUE(translucent->GetInfo().HasAlpha());
    EXPECT_EQ(translucent->GetInfo().mipmaps, 1);
    EXPECT_EQ(translucent->GetInfo().width, 4);
    EXPECT_EQ(translucent->GetInfo().GetWidth(), 3u);
    EXPECT_EQ(translucent->GetInfo().GetHeight(), 2u);

    // Before any upload: a 1 x 1 picture with alpha.
    SmartPtr<Texture2D> fresh = Texture2D_GLES2::CreateFromGLName(0, false);
    EXPECT_TRUE(fresh->GetInfo().HasAlpha());
    EXPECT_EQ(fresh->GetInfo().GetWidth(), 1u);
    EXPECT_EQ(fresh->GetInfo().GetHeight(), 1u);
}

TEST_F(Texture2DTest, AContextRebuildGivesTheSamePixels)
{
    // Declared before the probe, so it is destroyed after it and the probe's pointer stays valid
    // for the probe's whole life.
    std::vector<SmartPtr<Texture2D>> textures;
    NameProbe probe;
    probe.textures = &textures;
    std::vector<std::vector<Rgba>> before;
    for (const RowCase& c : RowCases())
    {
        textures.push_back(Texture2D_GLES2::Create(SourceFor(c), 0, 0));
        before.push_back(VellumTest::DrawTexture(*textures.back(), c.width, c.height));
    }
    {
        // Takes in whatever the rebuild reports. The block ends the capture before the checks
        // start.
        ReportCapture quiet;
        display->RebuildWindow();
    }
    ASSERT_TRUE(display->IsContextReady());

    // The probe hears of the loss after the textures do, so each must already have dropped its
    // name to 0 by then.
    EXPECT_EQ(probe.namesWhenLost, std::vector<u32>(textures.size(), 0u));
    ASSERT_EQ(probe.namesWhenRestored.size(), textures.size());
    for (size_t i = 0; i < textures.size(); ++i)
    {
        const RowCase& c = RowCases()[i];
        SCOPED_TRACE(c.name);
        // A name at this point shows that the upload happened during the restore event itself, not
        // later when the texture is first drawn.
        EXPECT_NE(probe.namesWhenRestored[i], 0u);
        EXPECT_TRUE(glIsTexture(textures[i]->GetGLName()));
        const std::vector<Rgba> after = VellumTest::DrawTexture(*textures[i], c.width, c.height);
        EXPECT_EQ(after, before[i]);
        // Matching the earlier drawing is not enough, as both could be wrong in the same way, so
        // the result is also checked against the case's own colours.
        ExpectDrawnAs(c, after);
    }
}

TEST_F(Texture2DTest, SourceChangesUploadTheNewPixels)
{
    const u8 red[4] = {255, 0, 0, 255};
    const u8 blue[4] = {0, 0, 255, 255};
    SmartPtr<MemoryBlockTextureSource> source(new MemoryBlockTextureSource(Rgba8888(1, 1), red, 4, "swatch"));
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(source, 0, 1);
    EXPECT_EQ(VellumTest::DrawTexture(*texture, 1, 1), (std::vector<Rgba>{Rgba{255, 0, 0, 255}}));

    source->UpdateData(blue, 4, true);
    EXPECT_EQ(VellumTest::DrawTexture(*texture, 1, 1), (std::vector<Rgba>{Rgba{0, 0, 255, 255}}));

    const u8 wide[12] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    source->Reset(Rgba8888(3, 1), wide, 12, true);
    // Read before anything is drawn, so the new size must come from the change notice and not from
    // a later Set. All three texels are the same green, so scaling the picture from 3 to 4 texels
    // wide cannot alter the colours.
    EXPECT_EQ(texture->GetInfo().GetWidth(), 3u);
    EXPECT_EQ(VellumTest::DrawTexture(*texture, 3, 1), std::vector<Rgba>(3, Rgba{0, 255, 0, 255}));
}

TEST_F(Texture2DTest, ASourceThatOutlivesItsTextureNoLongerCallsIt)
{
    const u8 pixel[4] = {1, 2, 3, 4};
    SmartPtr<MemoryBlockTextureSource> source(
        new MemoryBlockTextureSource(Rgba8888(1, 1), pixel, 4, "shared"));
    {
        SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(source, 0, 0);
        // The texture holds one entry in each of the source's two change lists; both must be gone
        // once the inner scope destroys it.
        EXPECT_EQ(source->m_onChanged.GetEntryCount(), 1u);
        EXPECT_EQ(source->m_onRegionChanged.GetEntryCount(), 1u);
    }
    EXPECT_EQ(source->m_onChanged.GetEntryCount(), 0u);
    EXPECT_EQ(source->m_onRegionChanged.GetEntryCount(), 0u);
    // An entry left behind would make these two calls reach a destroyed texture.
    source->UpdateData(pixel, 4, true);
    source->NotifyChanged();
}

TEST_F(Texture2DTest, SetRecordsTheTextureAndUnsetLeavesTheBinding)
{
    const u8 pixel[4] = {1, 2, 3, 4};
    SmartPtr<Texture2D> first = Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(Rgba8888(1, 1), pixel, 4, "first")), 0, 1);
    SmartPtr<Texture2D> second = Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(Rgba8888(1, 1), pixel, 4, "second")), 0, 1);

    first->Set();
    EXPECT_EQ(GetCurrentlySetTexture(), first.Get());
    EXPECT_EQ(GetActiveTexture(), first.Get());
    EXPECT_EQ(u32(GetInteger(GL_TEXTURE_BINDING_2D)), first->GetGLTextureName());

    ReportCapture capture;
    // Setting a second texture without unsetting the first is reported, but the second still takes
    // over both globals.
    second->Set();
    EXPECT_TRUE(capture.HasCondition("g_CurrentlySetTexture == NULL"));
    EXPECT_TRUE(capture.HasMessage("Texture <MemoryBlockTextureSource: first> is still set"));
    EXPECT_EQ(GetCurrentlySetTexture(), second.Get());
    EXPECT_EQ(GetActiveTexture(), second.Get());

    second->Unset(0);
    EXPECT_EQ(GetCurrentlySetTexture(), nullptr);
    EXPECT_EQ(GetActiveTexture(), nullptr);
    // Unset clears the globals only; GL keeps the texture bound.
    EXPECT_EQ(u32(GetInteger(GL_TEXTURE_BINDING_2D)), second->GetGLName());

    // A texture destroyed while set does not stay behind in the globals.
    first->Set();
    // Drops the test's only reference while the texture is set, which destroys it.
    first = nullptr;
    EXPECT_EQ(GetCurrentlySetTexture(), nullptr);
    EXPECT_EQ(GetActiveTexture(), nullptr);
}

TEST_F(Texture2DTest, SetUploadsATextureThatLostItsGLObject)
{
    const u8 pixel[4] = {9, 8, 7, 255};
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(Rgba8888(1, 1), pixel, 4, "lazy")), 0, 1);
    texture->ReleaseGL();
    EXPECT_EQ(texture->GetGLName(), 0u);
    // ReleaseGL left the name at 0, so Set has to upload from the source again before it can bind.
    texture->Set();
    EXPECT_NE(texture->GetGLName(), 0u);
    EXPECT_EQ(u32(GetInteger(GL_TEXTURE_BINDING_2D)), texture->GetGLName());
    texture->Unset();
}

TEST_F(Texture2DTest, ReleasingABorrowedNameForgetsItWithoutDeletingIt)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    // glGenTextures only reserves a name; it becomes a texture object at its first bind. Without
    // this bind glIsTexture would be false from the start and the checks below would prove
    // nothing.
    glBindTexture(GL_TEXTURE_2D, name);
    SmartPtr<Texture2D> borrowed = Texture2D_GLES2::CreateFromGLName(name, false);
    EXPECT_EQ(borrowed->GetGLName(), name);
    // A texture wrapped around a bare GL name has no source to take a hash from, so the hash is 0.
    EXPECT_EQ(borrowed->GetNameHash(), 0u);
    borrowed->ReleaseGL();
    EXPECT_EQ(borrowed->GetGLName(), 0u);
    EXPECT_TRUE(glIsTexture(name));

    // The same name is wrapped again, this time as owned, so releasing it deletes the GL object.
    // The borrowed wrapper has already forgotten the name by now.
    SmartPtr<Texture2D> owned = Texture2D_GLES2::CreateFromGLName(name, true);
    owned->ReleaseGL();
    EXPECT_FALSE(glIsTexture(name));
}

TEST_F(Texture2DTest, LuminanceIsConvertedToTheLuminanceAlphaRowWithOpaqueAlpha)
{
    const u8 luminance[3] = {10, 20, 30};
    const TextureInfo l8(
        TextureInfo::TT_2D,
        TexturePixelFormat{
            0, 0, TextureNumberFormat::MakeInteger(1, 1), {TextureChannel::Make(T::Luminance, 8)}},
        3, 1, 1, 1);
    SmartPtr<MemoryBlockTextureSource> source(new MemoryBlockTextureSource(l8, luminance, 3, "grey"));
    ReportCapture capture;
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(source, 0, 0);
    EXPECT_NE(texture->GetGLName(), 0u);
    EXPECT_TRUE(capture.HasMessage("Texture: Converting texture: <MemoryBlockTextureSource: grey>"));
    EXPECT_EQ(texture->GetInfo().format, kUncompressedTextureFormats[1].pixelFormat);
    // The row has an alpha channel but the source has none, so the texture still counts as opaque;
    // the conversion fills the added alpha with 255.
    EXPECT_FALSE(texture->GetInfo().HasAlpha());
    EXPECT_EQ(VellumTest::DrawTexture(*texture, 3, 1),
              (std::vector<Rgba>{Rgba{10, 10, 10, 255}, Rgba{20, 20, 20, 255}, Rgba{30, 30, 30, 255}}));
}

TEST_F(Texture2DTest, DataShorterThanItsDescriptionIsNotUploaded)
{
    // A 2 x 2 image at 4 bytes a texel needs 16 bytes, so this block is two short. Uploading it
    // would make GL read past its end.
    const u8 pixels[14] = {};
    ReportCapture capture;
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(Rgba8888(2, 2), pixels, 14, "short")), 0, 1);
    EXPECT_EQ(texture->GetGLName(), 0u);
    EXPECT_TRUE(capture.MessageContains("hold 14 bytes, fewer than the 2 x 2 image needs (16)"));
}

TEST_F(Texture2DTest, ASourceThatCannotBeLockedIsReported)
{
    class Unlockable : public TextureSource
    {
    public:
        // Returning null stands for a source whose data cannot be had. Create must still return a
        // texture object, one without a GL name.
        TextureData* Lock() override { return nullptr; }
        void Unlock(TextureData*) override {}
        u32 GetNameHash() const override { return 0xABCD; }
        AsciiString Describe() const override { return AsciiString("<locked out>"); }
    };
    ReportCapture capture;
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(SmartPtr<TextureSource>(new Unlockable()), 0, 0);
    EXPECT_TRUE(capture.HasMessage("Couldn't lock texture source: <locked out>"));
    EXPECT_EQ(texture->GetGLName(), 0u);
    // The hash and the description come from the source, so they work even though nothing was
    // uploaded.
    EXPECT_EQ(texture->GetNameHash(), 0xABCDu);
    EXPECT_EQ(texture->Describe(), "Texture2D(<locked out>)");
    EXPECT_EQ(static_cast<Texture2D_GLES2*>(texture.Get())->GetFitMode(), 0u);
    // With no source at all, Create returns a null pointer rather than an empty texture.
    EXPECT_FALSE(Texture2D_GLES2::Create(SmartPtr<TextureSource>(), 0, 1));
}
