// OpenGL ES 2 textures in a real window on a private X display (Xvfb): every kind of upload (raw, padded,
// converted, compressed) draws the same pixels after the display manager rebuilds its window and context.
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/texture/memoryblocktexturesource.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/texture/compressedimages.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
// One window for the whole program, in a sandbox of its own; the X server lives until process exit, as the
// display manager keeps its connection until then.
class TextureWindow : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (s_sandbox)
        {
            s_sandbox->Enter();
            return;
        }
        s_sandbox = std::make_unique<VellumTest::WindowSandbox>();
        if (!s_sandbox->HasDisplay())
        {
            return;
        }
        VellumTest::MountBuildFolder();
        s_sandbox->Enter();
        DisplayManagerPC_GLES2* display = GetPCDisplayManager();
        display->SetViewport(0, 240, 0, 320);
        ReportCapture quiet;
        s_started = display->Init(nullptr, "Texture window test", false);
    }
    static void TearDownTestSuite() { s_sandbox->Leave(); }

    void SetUp() override
    {
        if (!s_sandbox->HasDisplay())
        {
            GTEST_SKIP() << "no Xvfb: run scripts/setup";
        }
        ASSERT_TRUE(s_started) << "the window or its context did not start";
        MatrixStack::GetInstance().ResetAll();
    }

    static inline std::unique_ptr<VellumTest::WindowSandbox> s_sandbox;
    static inline bool s_started = false;
};
} // namespace

TEST_F(TextureWindow, EveryKindOfUploadDrawsTheSamePixelsAfterTheWindowIsRebuilt)
{
    DisplayManagerPC_GLES2* display = GetPCDisplayManager();
    ReportCapture quiet;
    std::vector<SmartPtr<Texture2D>> textures;

    // Raw, at an odd size, padded to a power of two.
    std::vector<u8> rgba;
    for (int i = 0; i < 5 * 3; ++i)
    {
        rgba.insert(rgba.end(), {u8(i * 17), u8(255 - i * 9), u8(i * 5), u8(128 + i)});
    }
    textures.push_back(Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(
            TextureInfo(TextureInfo::TT_2D, TextureInfo::kFormatRGBA8888, 5, 3, 1, 1), rgba.data(),
            u32(rgba.size()), "raw")),
        0, 0));
    // Luminance, converted to the luminance-alpha row.
    const u8 grey[4] = {10, 80, 150, 220};
    const TexturePixelFormat l8{0, 0, TextureNumberFormat::MakeInteger(1, 1),
                                {TextureChannel::Make(TextureChannelType::Luminance, 8)}};
    textures.push_back(Texture2D_GLES2::Create(
        SmartPtr<TextureSource>(new MemoryBlockTextureSource(TextureInfo(TextureInfo::TT_2D, l8, 4, 1, 1, 1),
                                                             grey, 4, "luminance")),
        0, 1));
    // Compressed, as the device takes them (Mesa lists S3TC and ETC1).
    textures.push_back(Texture2D_GLES2::Create(
        VellumTest::SourceOf(VellumTest::MakeCompressedImage(VellumTest::Dxt(5), 16, 8, 8, 3), "dxt5"), 0, 1));
    textures.push_back(Texture2D_GLES2::Create(
        VellumTest::SourceOf(VellumTest::MakeCompressedImage(VellumTest::Etc1(), 8, 8, 8, 4), "etc1"), 0, 1));
    const int sizes[][2] = {{5, 3}, {4, 1}, {8, 8}, {8, 8}};

    std::vector<std::vector<Rgba>> before;
    for (size_t i = 0; i < textures.size(); ++i)
    {
        ASSERT_NE(textures[i]->GetGLName(), 0u) << textures[i]->Describe().c_str();
        before.push_back(VellumTest::DrawTexture(*textures[i], sizes[i][0], sizes[i][1]));
        ASSERT_EQ(before.back().size(), size_t(sizes[i][0] * sizes[i][1]));
    }

    display->RebuildWindow();
    ASSERT_TRUE(display->IsContextReady());
    EXPECT_NE(display->GetWindowHandle(), nullptr);

    for (size_t i = 0; i < textures.size(); ++i)
    {
        SCOPED_TRACE(textures[i]->Describe().c_str());
        EXPECT_NE(textures[i]->GetGLName(), 0u);
        EXPECT_TRUE(glIsTexture(textures[i]->GetGLName()));
        EXPECT_EQ(VellumTest::DrawTexture(*textures[i], sizes[i][0], sizes[i][1]), before[i]);
    }
    // The raw texture still shows its own texels, not merely the same wrong ones.
    EXPECT_EQ(before[0][0], (Rgba{0, 255, 0, 128}));
    EXPECT_EQ(before[1][3], (Rgba{220, 220, 220, 255}));
}
