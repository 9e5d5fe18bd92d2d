// The start-up logo drawn over the first frames on an EGL pbuffer: bright, then darkened and grown, then a
// black cover fading out, and nothing once the clock has run out.
#include "engine/texture/texture.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamework.h"
#include "game/game.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

using Pulpstrike::gameWork;

namespace
{
using Pixel = std::array<int, 4>;

// The colour the test clears to, under the overlay.
constexpr float kClear[3] = {0.2f, 0.6f, 0.4f};

class GameSplash : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        VellumTest::MountBuildFolder(); // the shaders and the logo
        camera.SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
        gameWork.camera = &camera;
    }

    // The overlay at the splash clock's present value, over the clear colour; the centre pixel.
    Pixel DrawnCentre()
    {
        glClearColor(kClear[0], kClear[1], kClear[2], 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        game.DrawSplash();
        return VellumTest::ReadPixel(VellumTest::kPbufferWidth / 2, VellumTest::kPbufferHeight / 2);
    }

    // tolerance: the grown logo is filtered at another scale, so its centre blends slightly other texels.
    static void ExpectNear(const Pixel& got, const std::array<float, 3>& want, const char* what,
                           float tolerance = 3.0f)
    {
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(got[size_t(c)], want[size_t(c)], tolerance) << what << ", channel " << c;
        }
    }

    VellumTest::ReportCapture quiet;
    Pulpstrike::FruitCamera camera;
    Pulpstrike::Game game;
};
// Runs the game's frames for seconds of frame time in steps the splash clock counts whole (a tenth of a second
// at most; sixteenths keep the clock's values exact).
void Advance(Pulpstrike::Game& game, float seconds)
{
    while (seconds > 1e-6f)
    {
        const float step = std::min(seconds, 0.0625f);
        game.Update(step);
        seconds -= step;
    }
}
} // namespace

TEST_F(GameSplash, TheLogoShowsBrightThenDarkensThenItsBlackCoverFadesOut)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    // No logo from the engine: the game loads the file.
    game.TakeSplashTexture(true);
    ASSERT_NE(game.GetSplashLogo(), nullptr) << "textures/title_screen/LS_logo.tex is made by the build";

    // 1.5 s: full brightness at zoom 1.01; the centre is the logo's own centre.
    const Pixel bright = DrawnCentre();
    const Pixel clear = {int(kClear[0] * 255.0f + 0.5f), int(kClear[1] * 255.0f + 0.5f),
                         int(kClear[2] * 255.0f + 0.5f), 255};
    EXPECT_NE(bright, clear) << "the logo covers the centre";

    // 0.75 s: brightness 0.5, the quad still opaque; the zoom keeps the logo's centre in the middle.
    Advance(game, 0.375f);
    ASSERT_FLOAT_EQ(game.GetSplashTime(), 0.75f);
    const float half = 127.0f / 255.0f;
    ExpectNear(DrawnCentre(), {bright[0] * half, bright[1] * half, bright[2] * half}, "darkened logo", 12.0f);

    // 0.25 s: the logo is black and the cover is half transparent over what lies below.
    Advance(game, 0.25f);
    ASSERT_FLOAT_EQ(game.GetSplashTime(), 0.25f);
    const float cover = 1.0f - 127.0f / 255.0f;
    ExpectNear(DrawnCentre(), {clear[0] * cover, clear[1] * cover, clear[2] * cover}, "fading cover");

    // Run out: the logo is released and nothing more is drawn.
    Advance(game, 0.2f);
    EXPECT_EQ(game.GetSplashTime(), 0.0f);
    EXPECT_EQ(game.GetSplashLogo(), nullptr);
    ExpectNear(DrawnCentre(), {float(clear[0]), float(clear[1]), float(clear[2])}, "after the splash");
}

TEST_F(GameSplash, TheLogoAndItsCoverLieOverWhatTheFrameDrewWithDepthLikeTheMenusFruit)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    game.TakeSplashTexture(true);
    ASSERT_NE(game.GetSplashLogo(), nullptr);
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    ASSERT_GT(depthBits, 0) << "the pbuffer has a depth buffer";
    // The frame's passes end with the depth test on, and the menu's 3D fruit have written their depth
    // nearer than anything the splash draws: a depth buffer cleared to the nearest value stands for them.
    const auto drawnOverDepth = [&]
    {
        display->SetDepthWrite(true);
        display->SetDepthTest(true);
        glClearDepthf(0.0f);
        glClear(GL_DEPTH_BUFFER_BIT);
        glClearDepthf(1.0f);
        return DrawnCentre();
    };
    const Pixel clear = {int(kClear[0] * 255.0f + 0.5f), int(kClear[1] * 255.0f + 0.5f),
                         int(kClear[2] * 255.0f + 0.5f), 255};
    EXPECT_NE(drawnOverDepth(), clear) << "the bright logo hides the fruit";
    // The black cover, still opaque, then half faded: the fruit are darkened with the rest of the menu.
    Advance(game, 0.5f);
    ExpectNear(drawnOverDepth(), {0.0f, 0.0f, 0.0f}, "the opaque cover");
    Advance(game, 0.125f);
    const float cover = 1.0f - 127.0f / 255.0f;
    ExpectNear(drawnOverDepth(), {clear[0] * cover, clear[1] * cover, clear[2] * cover}, "the fading cover");
    display->SetDepthTest(false);
}

TEST_F(GameSplash, WithoutTheLogoFileTheClockStillRunsAndNothingIsDrawn)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    game.TakeSplashTexture(false);
    ASSERT_EQ(game.GetSplashLogo(), nullptr);
    const Pixel centre = DrawnCentre();
    EXPECT_NEAR(centre[1], kClear[1] * 255.0f, 1.0f);
    Advance(game, 0.5f);
    EXPECT_FLOAT_EQ(game.GetSplashTime(), 0.5f);
}
