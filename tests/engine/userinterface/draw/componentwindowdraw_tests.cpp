// Nine-patch windows drawn on the EGL pbuffer from a 32 x 32 frame image made here, each patch of the default
// cut in its own colour: windows at several sizes and scales, a main body image in the centre (a second
// batch), plain stretched drawing, and nothing once the image is released.
#include "engine/userinterface/components/componentwindow.h"
#include "tests/engine/basicgraphics/simple2dtestsupport.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/engine/userinterface/draw/uipbuffertest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
using VellumTest::kBlack;
using VellumTest::kRed;
using VellumTest::Near;
using VellumTest::Pixel;
const Pixel kYellow = {255, 255, 0, 255};  // t
using VellumTest::kGreen;
const Pixel kCyan = {0, 255, 255, 255};    // l
const Pixel kMagenta = {255, 0, 255, 255}; // m
const Pixel kOrange = {255, 128, 0, 255};  // r
using VellumTest::kBlue;
const Pixel kBottomEdgeGrey = {128, 128, 128, 255}; // b
using VellumTest::kWhite;
const Pixel kBody = {0, 128, 128, 255};    // the main body image

// How far each of red, green and blue may lie from the colour expected.
constexpr int kWindowTolerance = 24;

u32 Packed(const Pixel& p)
{
    return u32(p[0]) << 24 | u32(p[1]) << 16 | u32(p[2]) << 8 | 0xFFu;
}

// The default cut's patches, each filled with its colour: 15 texels, the one-texel middle, 16 texels.
SmartPtr<Texture2D> FrameImage()
{
    const Pixel colours[3][3] = {
        {kRed, kYellow, kGreen}, {kCyan, kMagenta, kOrange}, {kBlue, kBottomEdgeGrey, kWhite}};
    const auto band = [](int i) { return i < 15 ? 0 : i == 15 ? 1 : 2; };
    std::vector<u32> texels;
    for (int y = 0; y < 32; ++y)
    {
        for (int x = 0; x < 32; ++x)
        {
            texels.push_back(Packed(colours[band(y)][band(x)]));
        }
    }
    return VellumTest::MakeTexture(32, 32, texels, false);
}

// A 4 x 4 uncompressed DDS image in the main body colour, made by ImageMagick.
std::string BodyDds()
{
    VellumTest::TempFolder scratch;
    const std::string path = scratch.Path("body.dds");
    const std::string command = "convert -size 4x4 xc:'#008080' -define dds:compression=none "
                                "-define dds:mipmaps=0 '" +
                                path + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << "ImageMagick's convert failed: " << command;
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class UIWindowDrawTest : public VellumTest::UIPbufferTest<VellumTest::UIVisualTest>
{
protected:
    void SetUp() override
    {
        UIPbufferTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        m_display->SetAlphaBlend(false);
        // Without mip maps: a border drawn at half size would otherwise sample a level where the patches'
        // colours run into each other.
        const s32 minFilter = m_display->m_textureMinFilter;
        m_display->m_textureMinFilter = 1;
        ui->SetPlaceholderTexture(1, FrameImage());
        m_display->m_textureMinFilter = minFilter;
    }
    void TearDown() override
    {
        ui->SetPlaceholderTexture(1, SmartPtr<Texture2D>());
        UIPbufferTest::TearDown();
    }

    ComponentWindow* Window()
    {
        ComponentWindow* window = Add(screen, "window", "ComponentWindow")->Cast<ComponentWindow>();
        window->SetLayer(1);
        window->FinishLoading();
        window->SetTextOrTexture(AsciiString("placeholder"));
        return window;
    }
    void Place(ComponentWindow* window, float x, float y, float width, float height)
    {
        window->SetPosition(Vector3(x, y, 0.0f));
        window->SetProperty<float>("width", width);
        window->SetProperty<float>("height", height);
    }

    // Updated, cleared to black and layer 1 drawn.
    void Draw()
    {
        Frame();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        ui->DrawLayer(1, &kFullDepthRange, true, false);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    struct Expected
    {
        int x, y;
        Pixel colour;
    };
    void ExpectPixels(const std::vector<Expected>& points, const std::string& what)
    {
        for (const Expected& p : points)
        {
            const Pixel seen = At(p.x, p.y);
            EXPECT_TRUE(Near(seen, p.colour, kWindowTolerance))
                << what << " at " << p.x << "," << p.y << ": " << seen[0] << " " << seen[1] << " " << seen[2];
        }
    }
};
} // namespace

TEST_F(UIWindowDrawTest, WindowsAtSeveralSizesKeepTheirCornersAndStretchTheRest)
{
    ComponentWindow* window = Window();
    const struct
    {
        const char* what;
        float x, y, width, height, scale;
        bool shrink;
        std::vector<Expected> points;
    } cases[] = {
        // clang-format off
        // Half-size borders: corners 7.5 and 8 pixels, the edges and centre stretched between them.
        {"60 x 28 at scale 0.5", 2, 2, 60, 28, 0.5f, false,
         {{5, 5, kRed}, {30, 5, kYellow}, {58, 5, kGreen},
          {5, 15, kCyan}, {30, 15, kMagenta}, {58, 15, kOrange},
          {5, 26, kBlue}, {30, 26, kBottomEdgeGrey}, {58, 26, kWhite},
          {1, 15, kBlack}, {63, 15, kBlack}}},
        // Full-size borders on a window taller than the image: the middle row stretches.
        {"40 x 30 at scale 1", 12, 1, 40, 30, 1.0f, false,
         {{18, 7, kRed}, {45, 7, kGreen}, {18, 24, kBlue}, {45, 24, kWhite}, {10, 15, kBlack}, {54, 15, kBlack}}},
        // Smaller than the image, shrunk: sx = 24 / 32, sy = 16 / 32.
        {"24 x 16 shrunk", 20, 8, 24, 16, 1.0f, true,
         {{24, 11, kRed}, {40, 11, kGreen}, {24, 20, kBlue}, {40, 20, kWhite},
          {16, 11, kBlack}, {48, 20, kBlack}, {30, 27, kBlack}}},
        // clang-format on
    };
    for (const auto& k : cases)
    {
        Place(window, k.x, k.y, k.width, k.height);
        window->SetProperty<float>("componentscale", k.scale);
        window->SetProperty<bool>("scaleIfTooSmall", k.shrink);
        Draw();
        ASSERT_EQ(window->GetBatches().size(), 1u) << k.what;
        ExpectPixels(k.points, k.what);
    }
}

TEST_F(UIWindowDrawTest, AMainBodyImageFillsTheCentreInABatchOfItsOwn)
{
    files.Put("ui/body.tex", BodyDds());
    ComponentWindow* window = Window();
    Place(window, 2, 2, 60, 28);
    window->SetProperty<float>("componentscale", 0.5f);
    window->SetProperty<AsciiString>("mainbody", AsciiString("ui/body.tex"));
    ASSERT_TRUE(window->GetMainBodyTexture());
    Draw();
    ASSERT_EQ(window->GetBatches().size(), 2u);
    EXPECT_EQ(window->GetBatches()[0].texture, window->GetMainBodyTexture());
    EXPECT_EQ(window->GetBatches()[0].vertexCount, 6u);
    EXPECT_EQ(window->GetBatches()[1].vertexCount, 48u);
    ExpectPixels({{30, 15, kBody}, {20, 12, kBody}, {5, 5, kRed}, {30, 5, kYellow}, {58, 26, kWhite}},
                 "body");

    // Back to the window image in the centre.
    window->SetProperty<AsciiString>("mainbody", AsciiString(""));
    Draw();
    EXPECT_EQ(window->GetBatches().size(), 1u);
    ExpectPixels({{30, 15, kMagenta}}, "no body");
}

TEST_F(UIWindowDrawTest, WithoutNinePatchTheImageIsStretchedAndWithoutAnImageNothingIsDrawn)
{
    ComponentWindow* window = Window();
    Place(window, 2, 2, 60, 28);
    window->SetProperty<bool>("drawninepatch", false);
    Draw();
    // 18 pixels in, nine-patch would show the top edge, and 26 from the right the bottom edge; stretched,
    // those are still the image's red and white corners.
    ExpectPixels({{20, 5, kRed}, {58, 5, kGreen}, {5, 26, kBlue}, {58, 26, kWhite}, {36, 22, kWhite}},
                 "stretched");

    window->SetProperty<bool>("drawninepatch", true);
    Draw();
    ExpectPixels({{32, 5, kYellow}}, "nine-patch");
    window->SetTextOrTexture(AsciiString(""));
    Draw();
    EXPECT_TRUE(window->GetBatches().empty());
    ExpectPixels({{5, 5, kBlack}, {20, 5, kBlack}, {30, 15, kBlack}, {58, 26, kBlack}}, "released");
}
