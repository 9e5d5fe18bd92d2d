// Juice splats drawn on an EGL pbuffer through the game camera's plain pass: landed splats in one draw call
// at their pixels in their juice colour, whatever culling the frame left on; nothing without the texture.
#include "tests/game/entities/splattesting.h"
#include "tests/game/gametexturefiles.h"

#include "engine/display/displaymanager.h"
#include "game/core/fruitcamera.h"
#include "tests/support/reportcapture.h"

namespace
{
using Pulpstrike::SplatEntity;
using namespace PulpstrikeTest;

class SplatDrawTest : public GameTextureTest, public SplatPoolFixture
{
protected:
    void SetUp() override
    {
        GameTextureTest::SetUp();
        SetUpSplats(files, 8);
        PutTexture("textures/effects/white_splash.tex", "#FFFFFF");
    }
    void TearDown() override
    {
        TearDownSplats();
        GameTextureTest::TearDown();
    }

    // The frame as the game task draws the splats: the plain camera pass, then depth on, over black.
    void DrawFrame(Vellum::s32 cullMode)
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera.Apply(Pulpstrike::FruitCamera::kApplyPlain, true);
        display->SetCullMode(cullMode);
        display->SetDepthTest(true);
        display->SetDepthWrite(true);
        drawCalls = Vellum::DisplayManager::GetFrameDrawCalls();
        Pulpstrike::DrawSplats();
        drawCalls = Vellum::DisplayManager::GetFrameDrawCalls() - drawCalls;
        display->SetDepthTest(false);
        display->SetDepthWrite(false);
    }
    // The pixel showing a play-field point: the 64 x 32 pbuffer shows 640 x 320 units, ten to a pixel.
    static VellumTest::Rgba At(float x, float y)
    {
        return VellumTest::ReadPixel(int((x + 320.0f) / 10.0f), int((y + 160.0f) / 10.0f));
    }
    static void ExpectColour(const VellumTest::Rgba& pixel, Colour colour, const char* what)
    {
        EXPECT_NEAR(pixel[0], colour.r, 3) << what;
        EXPECT_NEAR(pixel[1], colour.g, 3) << what;
        EXPECT_NEAR(pixel[2], colour.b, 3) << what;
    }
    // A splat of the type started (for its colour) and put down landed at (x, y), 100 units across.
    static SplatEntity* Landed(int type, float x, float y)
    {
        SplatEntity* splat = StartSplat(type);
        if (splat != nullptr)
        {
            PlaceLanded(*splat, Vector3(x, y, 0.0f), 100.0f, splat->m_colour);
            splat->m_fruitType = type;
        }
        return splat;
    }

    Pulpstrike::FruitCamera camera;
    Vellum::u32 drawCalls = 0;
    VellumTest::ReportCapture log;
};

TEST_F(SplatDrawTest, LandedSplatsDrawInOneCallAtTheirPixelsInTheirJuiceColour)
{
    Pulpstrike::LoadSplatTextures();
    ASSERT_NE(Landed(kApple, -150.0f, 0.0f), nullptr);
    ASSERT_NE(Landed(kKiwifruit, 150.0f, 40.0f), nullptr);
    ASSERT_NE(StartSplat(kApple), nullptr) << "a flying one, at the centre";

    // The play field's pass of the frame before leaves counter-clockwise culling on.
    for (const Vellum::s32 cull : {Vellum::CULL_NONE, Vellum::CULL_CCW, Vellum::CULL_CW})
    {
        SCOPED_TRACE(cull);
        DrawFrame(cull);
        EXPECT_EQ(drawCalls, 1u) << cull;
        EXPECT_EQ(display->GetCullMode(), cull) << "the culling is left as it was";
        EXPECT_EQ(Pulpstrike::GetDrawnSplatCount(), 2) << cull;
        ExpectColour(At(-150.0f, 0.0f), kAppleJuice, "the apple splat");
        ExpectColour(At(-110.0f, -40.0f), kAppleJuice, "inside the apple splat's corner");
        ExpectColour(At(150.0f, 40.0f), kKiwiJuice, "the kiwi splat");
        ExpectColour(At(-150.0f, 70.0f), Colour::Black, "above the apple splat");
        ExpectColour(At(-90.0f, 0.0f), Colour::Black, "right of the apple splat");
        ExpectColour(At(0.0f, 0.0f), Colour::Black, "the flying splat");
    }
}

TEST_F(SplatDrawTest, AFadingSplatBlendsItsJuiceOverThePicture)
{
    Pulpstrike::LoadSplatTextures();
    SplatEntity* splat = Landed(kApple, 0.0f, 0.0f);
    ASSERT_NE(splat, nullptr);
    splat->m_colour.a = 128;
    DrawFrame(Vellum::CULL_NONE);
    ExpectColour(At(0.0f, 0.0f), Colour(100, 10, 10, 255), "half the juice over black");
}

TEST_F(SplatDrawTest, WithoutAUsableTextureNothingIsDrawn)
{
    // An empty file in front of the build's own.
    files.Put("textures/effects/white_splash.tex", "");
    Pulpstrike::LoadSplatTextures();
    EXPECT_TRUE(log.HasMessage("LoadSplatTextures> \"effects/white_splash.tex\" did not load; splats are not drawn"));
    ASSERT_NE(Landed(kApple, 0.0f, 0.0f), nullptr);
    DrawFrame(Vellum::CULL_NONE);
    EXPECT_EQ(drawCalls, 0u);
    EXPECT_EQ(Pulpstrike::GetDrawnSplatCount(), 0);
    ExpectColour(At(0.0f, 0.0f), Colour::Black, "no splat");
}
} // namespace
namespace
{
TEST_F(SplatDrawTest, TheShippedTextureHoldsEveryShapeInTheCellItsTableReads)
{
    files.Remove("textures/effects/white_splash.tex"); // the build's own
    Pulpstrike::LoadSplatTextures();
    ASSERT_EQ(log.Warnings(), 0u) << log.Output();
    // A white splat 300 units (30 pixels) across at the centre; drips are half as high.
    auto draw = [&](int shape, bool seeded, int& lit, int& red)
    {
        Pulpstrike::ClearAllSplats();
        SplatEntity* splat = Landed(kApple, 0.0f, 0.0f);
        ASSERT_NE(splat, nullptr);
        splat->m_size = Vector3(300.0f, -300.0f, 300.0f);
        splat->m_shape = shape;
        splat->m_seeded = seeded;
        splat->m_colour = Colour::White;
        const bool drip = shape >= Pulpstrike::kSplatFirstDripShape;
        if (drip)
        {
            splat->m_axisV = Vector3(0.0f, 0.25f, 0.0f);
        }
        DrawFrame(Vellum::CULL_NONE);
        const int halfHeight = drip ? 7 : 15;
        lit = 0;
        red = 0;
        for (int y = 16 - halfHeight; y < 16 + halfHeight; ++y)
        {
            for (int x = 17; x < 47; ++x)
            {
                const int r = VellumTest::ReadPixel(x, y)[0];
                lit += r > 60 ? 1 : 0;
                red += r;
            }
        }
        if (!drip)
        {
            EXPECT_GT(At(0.0f, 0.0f)[0], 60) << "a blot fills its middle: shape " << shape;
            for (const float corner : {-140.0f, 140.0f})
            {
                EXPECT_LT(At(corner, corner)[0], 30) << "and leaves its corners: shape " << shape;
                EXPECT_LT(At(corner, -corner)[0], 30) << "and leaves its corners: shape " << shape;
            }
        }
        const int area = 30 * 2 * halfHeight;
        EXPECT_GT(lit, area / 10) << "shape " << shape << (seeded ? " seeded" : "");
        EXPECT_LT(lit, area * 9 / 10) << "shape " << shape << (seeded ? " seeded" : "");
    };
    for (int shape = 0; shape < Pulpstrike::kSplatShapeCount; ++shape)
    {
        int plainLit = 0, plainRed = 0, seededLit = 0, seededRed = 0;
        draw(shape, false, plainLit, plainRed);
        draw(shape, true, seededLit, seededRed);
        EXPECT_LT(seededRed, plainRed) << "the seeded half shows seeds: shape " << shape;
        EXPECT_GT(seededLit, plainLit / 2) << "the same shape: " << shape;
    }
}
} // namespace
