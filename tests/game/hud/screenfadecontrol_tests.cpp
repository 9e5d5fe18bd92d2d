// The screen fade: the alpha stepped update by update, the end of each kind of fade with its one callback,
// a fade of no length, Close, and where the cover is drawn.
#include "tests/game/hud/widgettesting.h"
#include "tests/support/reportcapture.h"

#include "game/hud/screenfadecontrol.h"

#include <gtest/gtest.h>

#include <vector>

using Pulpstrike::ScreenFadeControl;

namespace
{
// Counts how often a fade calls back. The capture is declared before the fade because members are
// built in order, and it must already be listening when the fade's constructor runs.
struct FadeFixture : ::testing::Test
{
    void OnFinished() { ++finished; }
    Vellum::Delegate0<void> Callback() { return Vellum::MakeCallee(this, &FadeFixture::OnFinished); }

    VellumTest::ReportCapture quiet; // "loading.tex" may be missing from the tests' folder
    ScreenFadeControl fade;
    int finished = 0;
};
} // namespace

TEST_F(FadeFixture, AFadeToOpaqueStepsItsAlphaEndsAfterItsTimeAndStaysShown)
{
    EXPECT_EQ(fade.GetControlType(), 14);
    EXPECT_EQ(fade.GetLayerMask(), 2048u);
    // The colour's own alpha of 99 plays no part: a fade to opaque starts at 0 and ends at 255.
    fade.Fade(true, 1.0f, Colour(10, 20, 30, 99), Callback());
    EXPECT_EQ(fade.GetFadeColour().a, 0);
    std::vector<int> alphas;
    for (int i = 0; i < 4; ++i)
    {
        fade.Update(0.25f);
        alphas.push_back(fade.GetFadeColour().a);
    }
    // The alpha is cut down to a whole number, not rounded: 255 x 0.25 = 63.75 gives 63, and 127.5
    // gives 127. Steps of 0.25 are exact in a float, so the fourth lands on exactly 1.0.
    EXPECT_EQ(alphas, (std::vector<int>{63, 127, 191, 255}));
    EXPECT_TRUE(fade.IsFading()) << "1.0 is not past a duration of 1.0";
    EXPECT_EQ(finished, 0);
    fade.Update(0.25f);
    EXPECT_FALSE(fade.IsFading());
    EXPECT_TRUE(fade.IsVisible());
    EXPECT_EQ(finished, 1);
    fade.Update(0.25f);
    EXPECT_EQ(finished, 1) << "a finished fade calls back once";
    EXPECT_EQ(fade.GetFadeColour().r, 10);
}

TEST_F(FadeFixture, AFadeToTransparentEndsHiddenAtAlphaZero)
{
    fade.Fade(false, 0.5f, Colour(0, 0, 0, 255), Callback());
    EXPECT_EQ(fade.GetFadeColour().a, 255);
    fade.Update(0.25f);
    EXPECT_EQ(fade.GetFadeColour().a, 127);
    // The time is now 0.55, past the 0.5 duration. The alpha must stop at 0, where the plain
    // formula would go below it.
    fade.Update(0.3f);
    EXPECT_EQ(fade.GetFadeColour().a, 0);
    EXPECT_FALSE(fade.IsVisible());
    EXPECT_EQ(finished, 1);
}

TEST_F(FadeFixture, AFadeOfNoLengthWaitsForTimeToPassThenEnds)
{
    fade.Fade(true, 0.0f, Colour(0, 0, 0, 255), Callback());
    // A fade ends only once its time is greater than its duration. 0 is not greater than 0, so
    // this update changes nothing, while the 0.01 that follows ends it.
    fade.Update(0.0f);
    EXPECT_TRUE(fade.IsFading());
    EXPECT_EQ(fade.GetFadeColour().a, 0) << "no division by the zero duration";
    fade.Update(0.01f);
    EXPECT_FALSE(fade.IsFading());
    EXPECT_EQ(fade.GetFadeColour().a, 255);
    EXPECT_EQ(finished, 1);
}

TEST_F(FadeFixture, CloseResetsAndKeepsTheControlAndHideNeverCallsBack)
{
    fade.Fade(true, 1.0f, Colour(0, 0, 0, 255), Callback());
    // The false result tells the caller that the control stays in use, and the same object does
    // start another fade below.
    EXPECT_FALSE(fade.Close());
    EXPECT_FALSE(fade.IsVisible());
    EXPECT_FALSE(fade.IsFading());
    fade.Fade(true, 1.0f, Colour(0, 0, 0, 255), Callback());
    fade.Hide();
    // Two seconds would have finished the one-second fade. The count of 0 covers both the closed
    // fade and the hidden one.
    fade.Update(2.0f);
    EXPECT_EQ(finished, 0);
}

TEST_F(FadeFixture, TheCoverIsDrawnAtItsPlaceAndSizeInTheFadesColour)
{
    PulpstrikeTest::QuadRecorder recorder;
    // The size and place are set before the fade starts, and starting it must leave them alone.
    fade.m_scale = Vector3(480.0f, 320.0f, 1.0f);
    fade.SetPosition(5.0f, 6.0f);
    fade.Draw(nullptr);
    EXPECT_TRUE(recorder.quads.empty()) << "hidden";
    fade.Fade(true, 1.0f, Colour(1, 2, 3, 255), Callback());
    fade.Update(0.5f);
    fade.Draw(nullptr);
    ASSERT_EQ(recorder.quads.size(), 1u);
    const PulpstrikeTest::RecordedQuad& quad = recorder.quads[0];
    EXPECT_FLOAT_EQ(quad.centre.x, 5.0f);
    EXPECT_FLOAT_EQ(quad.centre.y, 6.0f);
    EXPECT_FLOAT_EQ(quad.centre.z, 1.0f);
    EXPECT_FLOAT_EQ(quad.size.x, 480.0f);
    EXPECT_FLOAT_EQ(quad.size.y, 320.0f);
    // Half of the duration gives 127.5, cut down to 127, while the other colour channels stay as
    // they were passed.
    EXPECT_EQ(quad.colour.a, 127);
    EXPECT_EQ(quad.colour.b, 3);
}
