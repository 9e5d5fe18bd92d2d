// The vector image quad: rotation wrapping, the texture size from the projected quad, sharp edges where a
// scaled bitmap blurs, the sub-pixel position kept, stretching without rasterising again, and empty quads.
#include "engine/display/matrixstack.h"
#include "engine/texture/opengles2/texture2d_gles2.h"
#include "engine/texture/vectorrenderers/aggimagesource.h"
#include "engine/texture/vectorrenderers/svgparser.h"
#include "engine/userinterface/components/vectorimagequad.h"
#include "tests/engine/texture/texturedraw.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::Rgba;

namespace
{
SmartPtr<VectorImageRenderer> Renderer(const std::string& text)
{
    SmartPtr<AggImageSource> source = MakeSmartPtr(new AggImageSource());
    source->SetDocument(SVGParser::ParseSVGText(text.c_str(), u32(text.size()), "quad.svg").release(), true);
    return SmartPtr<VectorImageRenderer>(source.Get());
}

// Left half black, right half white, 8 x 4 units.
const char* const kHalves = "<svg viewBox=\"0 0 8 4\"><rect width=\"4\" height=\"4\" fill=\"#000\"/>"
                            "<rect x=\"4\" width=\"4\" height=\"4\" fill=\"#fff\"/></svg>";
const char* const kBlackSquare = "<svg viewBox=\"0 0 10 10\"><rect width=\"10\" height=\"10\"/></svg>";

// One world unit on one pixel of the pbuffer's viewport, y up, seen through the identity view.
class VectorImageQuadTest : public VellumTest::TextureGLTest
{
protected:
    void SetUp() override
    {
        TextureGLTest::SetUp();
        const float w = float(VellumTest::kPbufferWidth);
        const float h = float(VellumTest::kPbufferHeight);
        camera.projection = Matrix44(2.0f / w, 0, 0, 0, 0, 2.0f / h, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1);
        MatrixStack& stacks = MatrixStack::GetInstance();
        stacks.SetTopMatrix(camera.projection, MatrixStack::STACK_PROJECTION);
        stacks.Apply(false);
    }

    // Clears the pbuffer to mid grey, draws the quad, and reads row y (from the top) of the viewport.
    std::vector<Rgba> DrawAndReadRow(VectorImageQuad& quad, int y)
    {
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        display->SetDepthTest(false);
        EXPECT_TRUE(quad.Draw());
        std::vector<Rgba> row;
        for (int x = 0; x < VellumTest::kPbufferWidth; ++x)
            row.push_back(VellumTest::ReadPixel(x, VellumTest::kPbufferHeight - 1 - y));
        return row;
    }

    QuadCameraMatrices camera;
};

// Pixels of a row that are neither the two colours of the picture nor the background: the edge's blur.
int BlurredPixels(const std::vector<Rgba>& row, int from, int to)
{
    int count = 0;
    for (int x = from; x < to; ++x)
    {
        const int red = row[size_t(x)][0];
        count += (red > 8 && red < 120) || (red > 136 && red < 247) ? 1 : 0;
    }
    return count;
}
} // namespace

TEST(VectorImageQuadAngles, RotationIsWrappedIntoAboutMinusPiToPi)
{
    struct Case
    {
        float in;
        float out;
    };
    const Case cases[] = {{7.0f, 0.71682f}, {-4.0f, 2.28318f}, {0.5f, 0.5f}, {3.14159f, 3.14159f},
                          {std::nanf(""), 0.0f}, {HUGE_VALF, 0.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(c.out, VectorImageQuad::WrapAngle(c.in), 1e-4f) << c.in;
    EXPECT_LE(std::fabs(VectorImageQuad::WrapAngle(1e30f)), 3.1416f) << "a huge angle ends";
}

TEST_F(VectorImageQuadTest, TheTextureIsMadeAtTheQuadsProjectedSize)
{
    struct Case
    {
        Vector2 scale;
        float rotation;
        u32 width;
        u32 height;
    };
    const Case cases[] = {
        {Vector2(100.0f, 50.0f), 0.0f, 100, 50},
        {Vector2(100.0f, 50.0f), 1.5707964f, 50, 100},
        {Vector2(20.0f, 20.0f), 0.7853982f, 30, 30}, // 17.86 to 46.14 in whole pixels
    };
    for (const Case& c : cases)
    {
        VectorImageQuad quad;
        quad.Init(Renderer(kBlackSquare), Vector3(32.0f, 16.0f, 0.0f), c.scale, c.rotation, &camera);
        ASSERT_NE(quad.GetView(), nullptr);
        EXPECT_EQ(c.width, quad.GetView()->GetRenderParams().width) << c.rotation;
        EXPECT_EQ(c.height, quad.GetView()->GetRenderParams().height) << c.rotation;
    }
}

// The same 8 x 4 picture three times enlarged: as a vector quad the black-white edge is one clean step; as a
// bitmap made at its own size and scaled up, it is smeared over several pixels.
TEST_F(VectorImageQuadTest, AtThreeTimesTheSizeTheEdgeStaysSharpWhereABitmapBlurs)
{
    VectorImageQuad quad;
    quad.Init(Renderer(kHalves), Vector3(32.0f, 16.0f, 0.0f), Vector2(24.0f, 12.0f), 0.0f, &camera);
    const std::vector<Rgba> row = DrawAndReadRow(quad, 16);
    EXPECT_EQ(0, row[20][0]);
    EXPECT_EQ(0, row[31][0]);
    EXPECT_EQ(255, row[32][0]);
    EXPECT_EQ(255, row[43][0]);
    EXPECT_EQ(128, row[19][0]) << "the quad covers columns 20 to 43";
    EXPECT_EQ(128, row[44][0]);
    EXPECT_EQ(0, BlurredPixels(row, 20, 44));

    SmartPtr<VectorImageView> bitmapSource = MakeSmartPtr(new VectorImageView(Renderer(kHalves), RenderParams{8, 4, Matrix32::Identity()}));
    SmartPtr<Texture2D> bitmap = Texture2D_GLES2::Create(SmartPtr<TextureSource>(bitmapSource.Get()), 0, 0);
    ASSERT_NE(bitmap, nullptr);
    const std::vector<Rgba> scaled = VellumTest::DrawTexture(*bitmap, 8, 4, 24, 12);
    ASSERT_EQ(size_t(24 * 12), scaled.size());
    const std::vector<Rgba> scaledRow(scaled.begin() + 6 * 24, scaled.begin() + 7 * 24);
    EXPECT_GE(BlurredPixels(scaledRow, 0, 24), 2) << "the scaled bitmap was expected to blur its edge";
}

// Half a pixel to the right: the edge columns are half covered, and the texture holds that offset.
TEST_F(VectorImageQuadTest, TheSubPixelPositionIsKept)
{
    VectorImageQuad quad;
    quad.Init(Renderer(kBlackSquare), Vector3(20.5f, 16.0f, 0.0f), Vector2(10.0f, 10.0f), 0.0f, &camera);
    EXPECT_EQ(11u, quad.GetView()->GetRenderParams().width);
    EXPECT_EQ(10u, quad.GetView()->GetRenderParams().height);
    const std::vector<Rgba> row = DrawAndReadRow(quad, 16);
    EXPECT_EQ(128, row[14][0]);
    EXPECT_NEAR(64, row[15][0], 3);
    EXPECT_EQ(0, row[16][0]);
    EXPECT_EQ(0, row[24][0]);
    EXPECT_NEAR(64, row[25][0], 3);
    EXPECT_EQ(128, row[26][0]);
}

TEST_F(VectorImageQuadTest, LaterChangesStretchTheTextureWithoutRasterisingAgain)
{
    VectorImageQuad quad;
    quad.Init(Renderer(kBlackSquare), Vector3(32.0f, 16.0f, 0.0f), Vector2(10.0f, 10.0f), 0.0f, &camera);
    quad.SetScale(Vector2(20.0f, 10.0f));
    quad.SetPosition(Vector3(30.0f, 16.0f, 0.0f));
    const std::vector<Rgba> row = DrawAndReadRow(quad, 16);
    EXPECT_EQ(10u, quad.GetView()->GetRenderParams().width) << "no new rasterisation";
    // Columns 20 to 39; the outermost ones are filtered against the texture's border.
    EXPECT_EQ(128, row[19][0]);
    EXPECT_LT(row[20][0], 64);
    EXPECT_EQ(0, row[21][0]);
    EXPECT_EQ(0, row[38][0]);
    EXPECT_LT(row[39][0], 64);
    EXPECT_EQ(128, row[40][0]);
}

TEST_F(VectorImageQuadTest, QuadsWithoutPixelsDrawNothing)
{
    ReportCapture capture;
    {
        VectorImageQuad quad;
        EXPECT_FALSE(quad.Draw());
        EXPECT_TRUE(capture.HasMessage("TextureQuad hasn't been successfully initialized!"));
    }
    struct Case
    {
        Vector3 position;
        Vector2 scale;
    };
    const float nan = std::nanf("");
    const Case cases[] = {
        {Vector3(32.0f, 16.0f, 0.0f), Vector2(0.0f, 10.0f)},
        {Vector3(nan, 16.0f, 0.0f), Vector2(10.0f, 10.0f)},
        {Vector3(32.0f, 16.0f, 0.0f), Vector2(HUGE_VALF, 10.0f)},
    };
    for (const Case& c : cases)
    {
        VectorImageQuad quad;
        quad.Init(Renderer(kBlackSquare), c.position, c.scale, 0.0f, &camera);
        EXPECT_FALSE(quad.Draw());
        EXPECT_EQ(nullptr, quad.GetTexture());
    }
    // A huge but finite quad is clamped to the largest image and still draws.
    VectorImageQuad huge;
    huge.Init(Renderer(kBlackSquare), Vector3(32.0f, 16.0f, 0.0f), Vector2(1e6f, 20.0f), 0.0f, &camera);
    EXPECT_EQ(VectorImageRenderer::kMaxImageSize, huge.GetView()->GetRenderParams().width);
    EXPECT_TRUE(capture.MessageContains("clamped"));
    EXPECT_TRUE(huge.Draw());
}
