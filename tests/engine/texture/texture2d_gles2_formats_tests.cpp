// OpenGL ES 2 textures of every format on an EGL pbuffer, with the device's extension and compressed-format
// lists replaced: compressed rows upload as they are, the same data without its row is converted to the
// nearest raw row, rows the driver refuses fail once and wait for a change, pictures are fitted to power-of-two
// sizes, raw uploads get mip maps, and every kind survives a context loss told through the listener list.
#include "engine/resources/gles2contextlistener.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengl/apihelper_opengl.h"
#include "engine/texture/opengles2/compressedformatlist.h"
#include "engine/texture/opengles2/gles2textureformatlist.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/textureformattable.h"
#include "tests/engine/texture/compressedimages.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>
#include <squish.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::CompressedImage;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
constexpr u32 kGlEtc1 = 0x8D64;
const char* const kS3tc = "GL_EXT_texture_compression_s3tc";
const char* const kDxt1Only = "GL_EXT_texture_compression_dxt1";

// The driver and the reference decoder may round interpolated colours differently.
constexpr int kDecodeTolerance = 3;

// Puts the device's own format table back afterwards.
class TextureFormatsTest : public VellumTest::TextureGLTest
{
protected:
    void TearDown() override
    {
        TextureGLTest::TearDown();
        GLES2TextureFormatList::GetInstance().RebuildFromDevice();
    }

    // The table of a device with these extensions and compressed formats.
    static void UseDevice(const char* extensions, std::vector<u32> compressed)
    {
        GLES2TextureFormatList::GetInstance().Rebuild(APIHelper_OpenGL(extensions),
                                                      CompressedFormatList(std::move(compressed)));
    }
};

struct FormatCase
{
    const char* name;
    TexturePixelFormat format;
    u32 blockBytes;
    bool hasAlpha;
};

const std::vector<FormatCase>& FormatCases()
{
    static const std::vector<FormatCase> cases = {
        {"DXT1", VellumTest::Dxt(1), 8, false},
        {"DXT3", VellumTest::Dxt(3), 16, true},
        {"DXT5", VellumTest::Dxt(5), 16, true},
        {"ETC1", VellumTest::Etc1(), 8, false},
    };
    return cases;
}

// The colours a driver decodes the image to. The engine's DXT decoder follows its own rules (end points
// widened by shifting, three-colour blocks in DXT3 and DXT5), so DXT data is checked against libsquish, which
// decodes as GL drivers do; ETC1 has one decoding, the engine's.
std::vector<Rgba> DriverColours(const CompressedImage& image)
{
    const TexturePixelFormat& format = image.info.format;
    if (format.compression != u8(TextureCompression::DXT))
    {
        return image.colours;
    }
    const int flags = format.compressionSettings == 1   ? squish::kDxt1
                      : format.compressionSettings == 3 ? squish::kDxt3
                                                        : squish::kDxt5;
    std::vector<u8> rgba(size_t(image.info.width) * image.info.height * 4);
    squish::DecompressImage(rgba.data(), image.info.width, image.info.height, image.blocks.data(), flags);
    std::vector<Rgba> colours;
    for (size_t i = 0; i < rgba.size(); i += 4)
    {
        colours.push_back({rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    }
    return colours;
}

TexturePixelFormat RowFormatAt(u32 index)
{
    return kUncompressedTextureFormats[index].pixelFormat;
}
const TexturePixelFormat kRowR8G8B8 = RowFormatAt(2);
const TexturePixelFormat kRowA8B8G8R8 = RowFormatAt(5);
} // namespace

TEST_F(TextureFormatsTest, TheDriverListsTheCompressedFormatsTheseTestsRelyOn)
{
    // Mesa's llvmpipe decodes S3TC and ETC1; the compressed-path tests below need both.
    EXPECT_TRUE(APIHelper_OpenGL::GetInstance().IsExtensionSupported(kS3tc));
    EXPECT_TRUE(CompressedFormatList::FromDevice().Contains(kGlEtc1));
    const GLES2TextureFormatList& device = GLES2TextureFormatList::GetInstance();
    for (const FormatCase& c : FormatCases())
    {
        EXPECT_TRUE(device.HasRow(c.format)) << c.name;
    }
}

// A texture made before the display has a context (a loader run at start-up, or a test before the first
// display test) finds no driver: the lists read then are not kept, and once the display is up its formats
// are there.
TEST(TextureFormatsBeforeTheDisplay, AFormatTableReadWithoutAContextIsReadAgainOnceOneIsCurrent)
{
    const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child runs this program afresh, with no display
    EXPECT_EXIT(
        {
            VellumTest::ReportCapture quiet;
            const bool before = GLES2TextureFormatList::GetInstance().HasRow(VellumTest::Dxt(1));
            const bool started = VellumTest::StartPbufferDisplay() != nullptr;
            const bool after = GLES2TextureFormatList::GetInstance().HasRow(VellumTest::Dxt(1)) &&
                               APIHelper_OpenGL::GetInstance().IsExtensionSupported(kS3tc);
            std::exit(!before && started && after ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, previousStyle);
}

TEST_F(TextureFormatsTest, EveryFormatDrawsItsDecodedPixelsCompressedOrConverted)
{
    struct DeviceCase
    {
        const char* device;
        const char* extensions;
        std::vector<u32> compressed;
        // Per FormatCases row: the row the data uploads in (its own format when compressed).
        std::vector<TexturePixelFormat> rows;
    };
    const std::vector<DeviceCase> devices = {
        {"every compressed row", kS3tc, {kGlEtc1},
         {VellumTest::Dxt(1), VellumTest::Dxt(3), VellumTest::Dxt(5), VellumTest::Etc1()}},
        {"no compressed row", "", {}, {kRowR8G8B8, kRowA8B8G8R8, kRowA8B8G8R8, kRowR8G8B8}},
        {"DXT1 only", kDxt1Only, {}, {VellumTest::Dxt(1), kRowA8B8G8R8, kRowA8B8G8R8, kRowR8G8B8}},
    };
    for (const DeviceCase& device : devices)
    {
        UseDevice(device.extensions, device.compressed);
        for (size_t i = 0; i < FormatCases().size(); ++i)
        {
            const FormatCase& c = FormatCases()[i];
            SCOPED_TRACE(std::string(device.device) + ", " + c.name);
            const CompressedImage image = VellumTest::MakeCompressedImage(c.format, c.blockBytes, 8, 8, u32(i + 7));
            ReportCapture capture;
            SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(VellumTest::SourceOf(image, c.name), 0, 1);
            ASSERT_NE(texture->GetGLName(), 0u);
            const bool compressed = device.rows[i].IsCompressed();
            EXPECT_EQ(capture.MessageContains("Texture: Converting texture:"), !compressed);
            EXPECT_EQ(capture.Panics(), 0u);
            EXPECT_EQ(Compare(texture->GetInfo().format, device.rows[i]), 0);
            EXPECT_EQ(texture->GetInfo().HasAlpha(), c.hasAlpha);
            EXPECT_EQ(texture->GetInfo().mipmaps, 1);
            const std::vector<Rgba> drawn = VellumTest::DrawTexture(*texture, 8, 8);
            // Converted data is the engine decoder's texels exactly.
            EXPECT_EQ(compressed ? VellumTest::ColourMismatches(drawn, DriverColours(image), kDecodeTolerance,
                                                                c.hasAlpha)
                                 : VellumTest::ColourMismatches(drawn, image.colours, 0, c.hasAlpha),
                      "");
        }
    }
}

TEST_F(TextureFormatsTest, ARowTheDriverRefusesFailsOnceAndWaitsForAChange)
{
    // The device claims PVRTC, which llvmpipe cannot take: the upload's GL error is reported and the name
    // deleted.
    const u32 kPvrtc4Rgba = 0x8C02;
    UseDevice("", {kPvrtc4Rgba});
    using T = TextureChannelType;
    const TexturePixelFormat pvrtc = VellumTest::Compressed(
        TextureCompression::PVR, 4,
        {TextureChannel::Make(T::Red, 8), TextureChannel::Make(T::Green, 8), TextureChannel::Make(T::Blue, 8),
         TextureChannel::Make(T::Alpha, 8)});
    const std::vector<u8> blocks(8 * 8 / 2, 0x55);
    SmartPtr<MemoryBlockTextureSource> source(new MemoryBlockTextureSource(
        TextureInfo(TextureInfo::TT_2D, pvrtc, 8, 8, 1, 1), blocks.data(), u32(blocks.size()), "pvr"));
    GLuint before = 0;
    glGenTextures(1, &before);
    ReportCapture capture;
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(source, 0, 1);
    auto* gles2 = static_cast<Texture2D_GLES2*>(texture.Get());
    EXPECT_EQ(texture->GetGLName(), 0u);
    EXPECT_TRUE(gles2->HasUploadFailed());
    EXPECT_TRUE(capture.MessageContains("while uploading <MemoryBlockTextureSource: pvr> as GL format 0x8C02"))
        << capture.Reports().front().message;
    EXPECT_TRUE(capture.HasMessage("Texture2D_GLES2::Upload> Texture2D(<MemoryBlockTextureSource: pvr>) has no "
                                   "GL object until its source changes or the context is rebuilt."));
    // The GL name it took (GL hands names out in order) was deleted again.
    EXPECT_FALSE(glIsTexture(before + 1));
    glDeleteTextures(1, &before);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "the failed upload's error was left behind";

    // Set neither binds nor tries again.
    const size_t reports = capture.Reports().size();
    glBindTexture(GL_TEXTURE_2D, 0);
    texture->Set();
    texture->Unset();
    GLint bound = -1;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(capture.Reports().size(), reports);

    // A change of the source tries again, as does a rebuilt context; without the row, PVRTC data cannot be
    // converted (there is no PVRTC decoder) and fails the same way.
    source->UpdateData(blocks.data(), u32(blocks.size()), true);
    EXPECT_GT(capture.Reports().size(), reports);
    UseDevice("", {});
    const size_t beforeRestore = capture.Reports().size();
    GLES2ContextListener::NotifyContextRestored(display);
    EXPECT_TRUE(capture.MessageContains("Failed to convert data!"));
    EXPECT_GT(capture.Reports().size(), beforeRestore);
    EXPECT_TRUE(gles2->HasUploadFailed());

    // Data the row takes uploads on the next change.
    const u8 pixel[4] = {1, 2, 3, 4};
    source->Reset(TextureInfo(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 1, 1, 1, 1), pixel, 4, true);
    EXPECT_FALSE(gles2->HasUploadFailed());
    EXPECT_EQ(VellumTest::DrawTexture(*texture, 1, 1), (std::vector<Rgba>{Rgba{1, 2, 3, 4}}));
}

TEST_F(TextureFormatsTest, PicturesAreFittedToPowerOfTwoSides)
{
    // 3 x 5 texels, each a colour of its own; fitMode 0 pads to 4 x 8 with transparent black, 1 scales.
    std::vector<u8> pixels;
    std::vector<Rgba> colours;
    for (int i = 0; i < 15; ++i)
    {
        const Rgba colour{i * 16, 255 - i * 16, (i * 40) & 0xFF, 255};
        colours.push_back(colour);
        pixels.insert(pixels.end(), {u8(colour[0]), u8(colour[1]), u8(colour[2]), u8(colour[3])});
    }
    const TextureInfo info(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 3, 5, 1, 1);
    auto source = [&]()
    { return SmartPtr<TextureSource>(new MemoryBlockTextureSource(info, pixels.data(), 60, "odd")); };

    SmartPtr<Texture2D> padded = Texture2D_GLES2::Create(source(), 0, 0);
    EXPECT_EQ(padded->GetInfo().width, 4);
    EXPECT_EQ(padded->GetInfo().height, 8);
    EXPECT_EQ(padded->GetInfo().GetWidth(), 3u);
    EXPECT_EQ(padded->GetInfo().GetHeight(), 5u);
    const std::vector<Rgba> drawn = VellumTest::DrawTexture(*padded, 4, 8);
    ASSERT_EQ(drawn.size(), 32u);
    for (int y = 0; y < 8; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            const Rgba expected = x < 3 && y < 5 ? colours[size_t(y * 3 + x)] : Rgba{0, 0, 0, 0};
            EXPECT_EQ(drawn[size_t(y * 4 + x)], expected) << "texel " << x << ", " << y;
        }
    }

    SmartPtr<Texture2D> scaled = Texture2D_GLES2::Create(source(), 0, 1);
    EXPECT_EQ(scaled->GetInfo().width, 4);
    EXPECT_EQ(scaled->GetInfo().height, 8);
    const std::vector<Rgba> stretched = VellumTest::DrawTexture(*scaled, 4, 8);
    ASSERT_EQ(stretched.size(), 32u);
    // The picture fills the texture: every texel is opaque, the corners keep the corner colours' order.
    for (const Rgba& texel : stretched)
    {
        EXPECT_EQ(texel[3], 255);
    }
    EXPECT_LT(stretched[0][0], stretched[31][0]);

    // A compressed picture that is not a power of two is decoded to be fitted, then converted to its row.
    const CompressedImage image = VellumTest::MakeCompressedImage(VellumTest::Dxt(5), 16, 12, 4, 99);
    ReportCapture capture;
    SmartPtr<Texture2D> fitted = Texture2D_GLES2::Create(VellumTest::SourceOf(image, "dxt5 12x4"), 0, 0);
    EXPECT_EQ(fitted->GetInfo().width, 16);
    EXPECT_EQ(Compare(fitted->GetInfo().format, kRowA8B8G8R8), 0);
    EXPECT_EQ(VellumTest::ColourMismatches(VellumTest::DrawTexture(*fitted, 12, 4), image.colours, 0, true), "");
}

TEST_F(TextureFormatsTest, RawUploadsGetMipMaps)
{
    // Drawn onto one pixel, a 2 x 2 texture shows its next level: the average of its four texels. Without
    // mip maps the texture would be incomplete under the display's mip-mapped filter and draw black.
    const u8 pixels[16] = {200, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 200, 200, 200, 255};
    SmartPtr<Texture2D> texture = Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(
            TextureInfo(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 2, 2, 1, 1), pixels, 16, "quad")),
        0, 1);
    const std::vector<Rgba> drawn = VellumTest::DrawTexture(*texture, 2, 2, 1, 1);
    ASSERT_EQ(drawn.size(), 1u);
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_NEAR(drawn[0][size_t(c)], 100, 2) << "channel " << c;
    }
}

TEST_F(TextureFormatsTest, EveryKindOfUploadSurvivesAContextLossToldThroughTheListenerList)
{
    UseDevice(kS3tc, {kGlEtc1});
    ReportCapture quiet;
    std::vector<SmartPtr<Texture2D>> textures;
    std::vector<std::vector<Rgba>> before;
    const u8 grey[3] = {10, 20, 30};
    const TexturePixelFormat l8{0, 0, TextureNumberFormat::MakeInteger(1, 1),
                                {TextureChannel::Make(TextureChannelType::Luminance, 8)}};
    textures.push_back(Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(TextureInfo(TextureInfo::TT_2D, l8, 3, 1, 1, 1),
                                                             grey, 3, "converted")),
        0, 0));
    for (size_t i = 0; i < FormatCases().size(); ++i)
    {
        const FormatCase& c = FormatCases()[i];
        textures.push_back(Texture2D_GLES2::Create(
            VellumTest::SourceOf(VellumTest::MakeCompressedImage(c.format, c.blockBytes, 8, 4, u32(i)), c.name), 0,
            1));
    }
    for (const SmartPtr<Texture2D>& texture : textures)
    {
        before.push_back(VellumTest::DrawTexture(*texture, 8, 4));
    }

    GLES2ContextListener::NotifyContextLost(display);
    for (const SmartPtr<Texture2D>& texture : textures)
    {
        EXPECT_EQ(texture->GetGLName(), 0u);
    }
    GLES2ContextListener::NotifyContextRestored(display);
    for (size_t i = 0; i < textures.size(); ++i)
    {
        SCOPED_TRACE(textures[i]->Describe().c_str());
        EXPECT_NE(textures[i]->GetGLName(), 0u);
        EXPECT_EQ(VellumTest::DrawTexture(*textures[i], 8, 4), before[i]);
    }
}
