// The swipe hint: its timeline over a target (wait, fade in, lowering, swipe, fade out, wait again), the
// mirrored swipe of a target in the right half, the shortened wait, when it may show, and the targets it
// drops: a disabled one, one its owner lets go of, one whose screen goes.
#include "tests/engine/userinterface/componentvisualtesting.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/game/hud/hudrecorder.h"
#include "tests/support/reportcapture.h"

#include "engine/userinterface/componentscreen.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/core/gamework.h"
#include "game/hud/hud.h"
#include "game/hud/tutorialcontrol.h"

#include <gtest/gtest.h>

using Pulpstrike::gameWork;
using Pulpstrike::TutorialControl;

namespace
{
class TutorialControlTest : public VellumTest::UIVisualTest
{
protected:
    TutorialControlTest()
    {
        PulpstrikeTest::ResetTestedGameWork();
        gameWork.menuTransition = -1.0f; // the front end shows
        ui->GetRoot()->SetInputEnabled(true);
        screen->SetInputEnabled(true);
        VellumTest::ReportCapture quiet;  // the pictures are not in this test's files
        hint = std::make_unique<TutorialControl>();
        hint->Init();
    }
    ~TutorialControlTest() override
    {
        hint.reset();
        gameWork.menuTransition = 0.0f;
        PulpstrikeTest::ResetTestedGameWork();
    }
    // A 40 x 40 target whose world position is (x, y) display pixels.
    Vellum::ComponentVisual* Target(float x, float y)
    {
        Vellum::ComponentVisual* target = Visual(screen, "fruit");
        target->SetProperty<float>("width", 40.0f);
        target->SetProperty<float>("height", 40.0f);
        target->SetPosition(Vector3(x, y, 0.0f));
        target->SetInputEnabled(true);
        Frame();
        return target;
    }

    std::unique_ptr<TutorialControl> hint;
};

TEST_F(TutorialControlTest, ShowsTenSecondsAfterARestartThroughItsPhasesAndThenWaitsAgain)
{
    hint->RestartWait(Target(100.0f, 160.0f));
    ASSERT_FLOAT_EQ(hint->GetTargetSize(), 40.0f);
    // The display is 320 high: one pixel is one HUD unit; the target sits 140 left of the centre.
    struct Phase
    {
        float dt;
        float clock;
        int alpha;
        int pressed;
        float x, y;
    };
    const Phase phases[] = {
        {9.9f, -0.1f, 0, 1, -160.0f, 3.0f},    // still waiting: nothing shows
        {0.275f, 0.175f, 127, 0, -160.0f, 23.0f}, // fading in, lifted 20 above the target's left edge
        {0.3f, 0.475f, 255, 0, -160.0f, 13.0f},   // lowering: half way down
        {0.775f, 1.25f, 255, 1, -140.0f, 0.0f},   // pressed, half way through the swipe
        {1.25f, 2.5f, 128, 0, -120.0f, 17.0f},    // fading out at the right edge, lifted again
    };
    for (const Phase& p : phases)
    {
        hint->Update(p.dt);
        EXPECT_NEAR(hint->GetClock(), p.clock, 1e-4f);
        EXPECT_NEAR(hint->GetHandColour().a, p.alpha, 1) << p.clock;
        EXPECT_EQ(hint->GetPressed(), p.pressed) << p.clock;
        EXPECT_NEAR(hint->GetHandPosition().x, p.x, 1e-3f) << p.clock;
        EXPECT_NEAR(hint->GetHandPosition().y, p.y, 1e-3f) << p.clock;
    }
    hint->Update(0.3f);
    EXPECT_FLOAT_EQ(hint->GetClock(), -10.0f);
    hint->Update(0.5f);
    EXPECT_FLOAT_EQ(hint->GetClock(), -9.5f) << "the next wait runs";
    EXPECT_EQ(hint->GetHandColour().a, 0);
}

TEST_F(TutorialControlTest, TargetsRightOfHalfTheScreenWidthSwipeRightToLeft)
{
    struct Case
    {
        float x;
        bool right;
        float startX, endX;
    };
    const Case cases[] = {{300.0f, true, 80.0f, 40.0f}, {240.0f, false, -20.0f, 20.0f}};
    for (const Case& c : cases)
    {
        hint->RestartWait(Target(c.x, 160.0f));
        EXPECT_EQ(hint->IsOnRight(), c.right) << c.x;
        hint->Update(10.0f);
        hint->Update(0.8f); // pressed, before the swipe
        EXPECT_NEAR(hint->GetHandPosition().x, c.startX, 1e-3f) << c.x;
        hint->Update(0.8f); // after it
        EXPECT_NEAR(hint->GetHandPosition().x, c.endX, 1e-3f) << c.x;
        Vellum::Component* target = hint->GetTarget();
        hint->ForgetTarget(target);
        Delete(target);
    }
}

TEST_F(TutorialControlTest, ShortenWaitBringsTheShowingWithinHalfASecondOnlyWhileWaiting)
{
    hint->RestartWait(Target(100.0f, 160.0f));
    struct Case
    {
        float waited;
        float after;
    };
    const Case cases[] = {{0.4f, -0.1f}, {5.0f, 0.0f}};
    for (const Case& c : cases)
    {
        hint->RestartWait(nullptr);
        hint->Update(c.waited);
        hint->ShortenWait(nullptr);
        EXPECT_NEAR(hint->GetClock(), c.after, 1e-4f) << c.waited;
    }
    hint->Update(1.0f);
    const float showing = hint->GetClock();
    hint->ShortenWait(nullptr);
    EXPECT_FLOAT_EQ(hint->GetClock(), showing);
}

TEST_F(TutorialControlTest, StaysHiddenInPlayUnlessAPopUpShows)
{
    hint->RestartWait(Target(100.0f, 160.0f));
    gameWork.menuTransition = 0.0f;
    hint->Update(11.0f);
    EXPECT_FLOAT_EQ(hint->GetClock(), -10.0f);
    EXPECT_FALSE(hint->IsHintAllowed());
    Pulpstrike::HUD hud;
    gameWork.hud = &hud;
    hud.m_popupAlpha = 0.5f;
    EXPECT_TRUE(hint->IsHintAllowed());
    gameWork.hud = nullptr;
}

TEST_F(TutorialControlTest, DropsADisabledTargetOneLetGoOfAndOneWhoseScreenGoes)
{
    Vellum::ComponentVisual* target = Target(100.0f, 160.0f);
    hint->RestartWait(target);
    target->SetInputEnabled(false);
    hint->Update(0.1f);
    EXPECT_EQ(hint->GetTarget(), nullptr);
    hint->Update(0.1f);
    EXPECT_FLOAT_EQ(hint->GetClock(), -10.0f);

    target->SetInputEnabled(true);
    hint->RestartWait(target);
    hint->ForgetTarget(nullptr);
    EXPECT_EQ(hint->GetTarget(), target) << "only its own target is forgotten";
    hint->ForgetTarget(target);
    EXPECT_EQ(hint->GetTarget(), nullptr);

    // The target's screen is removed and deleted: the hint never looks at it again.
    hint->RestartWait(target);
    ui->m_onScreenRemoved.Invoke(static_cast<Vellum::ComponentScreen*>(screen->Cast<Vellum::ComponentScreen>()));
    EXPECT_EQ(hint->GetTarget(), nullptr);
    Delete(target);
    hint->Update(20.0f);
    EXPECT_FLOAT_EQ(hint->GetClock(), -10.0f);
}

TEST_F(TutorialControlTest, WithoutItsPicturesItDrawsNothingAndRefusesToClose)
{
    PulpstrikeTest::HUDRecorder recorder;
    hint->RestartWait(Target(100.0f, 160.0f));
    hint->Update(10.0f);
    hint->Update(1.25f);
    ASSERT_GT(hint->GetClock(), 0.6f);
    hint->m_texture = nullptr;
    hint->m_rippleTexture = nullptr;
    hint->Draw(nullptr);
    EXPECT_TRUE(recorder.quads.empty());
    EXPECT_FALSE(hint->Close());
}
} // namespace
