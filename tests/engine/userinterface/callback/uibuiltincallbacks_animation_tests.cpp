// The animation callbacks run from event scripts: playing on a target or on every screen ("root"),
// recursion and its flag, disabled targets, stopping, the finished-animation test and delayed play as the
// UI manager's updates advance.
#include "engine/userinterface/uianimation.h"
#include "tests/engine/userinterface/callback/uicallbacktesting.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::UICallbackTest;

namespace
{
// The tests rely on the fixture's tree: menu holds panel and panel holds button. A recursive call
// on panel therefore reaches button, and a call on button leaves panel alone.
class AnimationCallbackTest : public UICallbackTest
{
protected:
    // A float "alpha" on c animated from 0 to 100 over ms.
    static void Fade(Component* c, const char* name, u32 ms)
    {
        // One component may get several fades, as panel does with "show" and "hide", so the
        // property may already be there. It goes back to 0 in either case.
        c->SetOrAddProperty<float>("alpha", 0.0f);
        UIAnimation* animation = c->AddAnimation(name, 0, "");
        // Two linear keyframes make alpha a clock: after t ms it is 100 * t / ms. With a length of
        // 1000, half a second reads 50.
        animation->AddKeyframe<float>("alpha", 0, 0.0f, UIAnimationLerp::Linear);
        animation->AddKeyframe<float>("alpha", ms, 100.0f, UIAnimationLerp::Linear);
    }
    static float Alpha(Component* c) { return c->GetProperty<float>("alpha").GetValue(); }
    // Quarter-second UI updates.
    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // 0.25 is exact in binary floating point, so repeated steps add up without rounding:
            // five steps are exactly 1.25 s.
            ui->Update(0.25f);
        }
    }
    // "p" and "b" for panel and button playing "show", "-" for neither.
    std::string Playing() const
    {
        // Passing false limits the question to the component itself. With descendants included,
        // panel would also answer for button and the result "b" could not occur.
        std::string playing = std::string(panel->IsAnimationPlaying("show", false) ? "p" : "") +
                              (button->IsAnimationPlaying("show", false) ? "b" : "");
        return playing.empty() ? "-" : playing;
    }
};

TEST_F(AnimationCallbackTest, PlayAnimationPlaysOnTheTargetAndItsDescendantsUnlessToldNot)
{
    Fade(panel, "show", 1000);
    Fade(button, "show", 1000);
    // Leaving out the flag means the same as "True", and "False" is accepted in either case. An
    // unknown target and an unknown animation name both end with nothing playing.
    const struct
    {
        std::vector<const char*> command;
        const char* playing;
    } cases[] = {
        {{"PlayAnimation", "this", "show"}, "pb"},
        {{"PlayAnimation", "this", "show", "True"}, "pb"},
        {{"PlayAnimation", "this", "show", "False"}, "p"},
        {{"PlayAnimation", "this.button", "show"}, "b"},
        {{"PlayAnimation", "parentscreen.panel", "show", "false"}, "p"},
        {{"PlayAnimation", "this.nobody", "show"}, "-"},
        {{"PlayAnimation", "this", "hide"}, "-"},
    };
    for (const auto& c : cases)
    {
        // Stops panel and button, so that a row does not inherit what the row before it started.
        panel->StopAllAnimations(true);
        ReportCapture reports;
        // Run returns true when the script gets to its end, so the Mark after the callback was
        // reached, also in the rows where nothing plays.
        EXPECT_TRUE(Run(panel, {c.command, {"Mark"}}));
        EXPECT_EQ(Playing(), c.playing) << c.command[1] << " " << c.command.size();
        EXPECT_EQ(reports.Assertions() + reports.Panics(), 0u) << reports.Interleaved();
    }
}

TEST_F(AnimationCallbackTest, ADisabledTargetPlaysNothingAndTheScriptGoesOn)
{
    Fade(panel, "show", 1000);
    Fade(button, "show", 1000);
    // Only panel is disabled here. Button would be reached through the recursion from panel, and
    // it must stay still as well.
    panel->SetEnabled(false);
    EXPECT_TRUE(Run(loose, {{"PlayAnimation", "menu.panel", "show"}, {"Mark"}}));
    EXPECT_EQ(Playing(), "-");
    EXPECT_EQ(trace, " Mark");
}

TEST_F(AnimationCallbackTest, RootInLowerCasePlaysOnEveryScreenAndOtherwiseIsAPath)
{
    Fade(menu, "show", 1000);
    Fade(button, "show", 1000);
    Fade(loose, "show", 1000);
    ReportCapture quiet;
    // The id of this screen differs from the keyword "root" only in case, which is what lets the
    // two calls below tell keyword and path apart.
    Component* other = Add(ui->GetRoot(), "Root", "ComponentScreen");
    Fade(other, "show", 1000);

    EXPECT_EQ(Call(button, "PlayAnimation", {"root", "show", "False"}), 0);
    EXPECT_TRUE(menu->IsAnimationPlaying("show", false));
    EXPECT_TRUE(button->IsAnimationPlaying("show", false)) << "the flag is not read: always recursive";
    EXPECT_TRUE(loose->IsAnimationPlaying("show", false));
    EXPECT_TRUE(other->IsAnimationPlaying("show", false));

    // Clears what the first call started on all four components; otherwise the checks that menu
    // and loose are still would fail.
    ui->GetRoot()->StopAllAnimations(true);
    EXPECT_EQ(Call(button, "PlayAnimation", {"Root", "show"}), 0);
    EXPECT_TRUE(other->IsAnimationPlaying("show", false)) << "\"Root\" is the path to the screen of that id";
    EXPECT_FALSE(menu->IsAnimationPlaying("show", false));
    EXPECT_FALSE(loose->IsAnimationPlaying("show", false));
}

TEST_F(AnimationCallbackTest, PlayAnimationParameterCountsAreReported)
{
    Fade(panel, "show", 1000);
    Fade(button, "show", 1000);
    {
        ReportCapture reports;
        // The count covers the parameters after the callback name, so {"this"} is 1. Too few
        // parameters end the callback before anything plays.
        EXPECT_EQ(Call(panel, "PlayAnimation", {"this"}), 0);
        EXPECT_TRUE(reports.HasCondition("NPF_MIN_TWO <= (s32)param.size()"));
        EXPECT_TRUE(reports.HasMessage("UICallback : Number of parameters passed for event PlayAnimation is "
                                       "incorrect. 1 passed, minimum 2 needed."));
        EXPECT_EQ(Playing(), "-");
    }
    {
        ReportCapture reports;
        EXPECT_EQ(Call(panel, "PlayAnimation", {"this", "show", "False", "extra"}), 0);
        // The condition is compared as source text, so renaming these constants or rewriting the
        // expression in the callback breaks the test. The maximum is kept in the bits above
        // NPF_MAX_SHIFT and has to be shifted down before the comparison.
        EXPECT_TRUE(reports.HasCondition("(NPF_MAX_THREE >> NPF_MAX_SHIFT) >= (s32)param.size()"));
        EXPECT_TRUE(reports.HasMessage("UICallback : Number of parameters passed for event PlayAnimation is "
                                       "incorrect. 4 passed, maximum 3 needed."));
        // The third parameter, "False", still counts, which is why button does not play.
        EXPECT_EQ(Playing(), "p") << "goes on with the first three";
    }
    {
        ReportCapture reports;
        EXPECT_EQ(Call(panel, "StopAnimation", {}), 0);
        EXPECT_TRUE(reports.HasMessage("UICallback : Number of parameters passed for event StopAnimation is "
                                       "incorrect. 0 passed, minimum 2 needed."));
    }
}

TEST_F(AnimationCallbackTest, StopAnimationStopsTheTargetAndItsDescendantsUnlessToldNot)
{
    Fade(panel, "show", 1000);
    Fade(button, "show", 1000);
    const struct
    {
        std::vector<const char*> command;
        const char* playing;
    } cases[] = {
        {{"StopAnimation", "this", "show"}, "-"},
        {{"StopAnimation", "this", "show", "False"}, "b"},
        {{"StopAnimation", "this.button", "show"}, "p"},
        {{"StopAnimation", "root", "show"}, "pb"}, // no keyword here: a path that finds nothing
        {{"StopAnimation", "this", "hide"}, "pb"},
    };
    for (const auto& c : cases)
    {
        panel->PlayAnimation("show", true);
        // Both must be playing before each row. Without this check, the row that expects "-" could
        // pass although the callback stopped nothing.
        ASSERT_EQ(Playing(), "pb");
        EXPECT_TRUE(Run(panel, {c.command}));
        EXPECT_EQ(Playing(), c.playing) << c.command[1] << " " << c.command.size();
    }
}

TEST_F(AnimationCallbackTest, IsAnimFinishedLetsTheScriptOnOnlyForTheAnimationJustFinished)
{
    // Both animations raise the same finished event on panel, so only the name given to
    // IsAnimFinished can tell them apart.
    Fade(panel, "show", 100);
    Fade(panel, "hide", 100);
    UIEventBase* finished = panel->GetEvent("OnAnimationFinishedEvent");
    ASSERT_NE(finished, nullptr);
    // The first Mark runs whichever animation ended, and the last only if IsAnimFinished lets the
    // script on. A trace of " Mark(any)" alone means that the event fired and the name did not
    // match.
    finished->AddCommand(UIEventCommand("Mark", {"any"}));
    finished->AddCommand(UIEventCommand("IsAnimFinished", {"this", "show"}));
    finished->AddCommand(UIEventCommand("Mark", {"show"}));

    panel->PlayAnimation("show", false);
    // A step of 250 ms takes the 100 ms fade past its end at once. The update after it adds a
    // frame but no time.
    ui->Update(0.25f);
    ui->Update(0.0f);
    EXPECT_EQ(trace, " Mark(any) Mark(show)");
    trace.clear();
    panel->PlayAnimation("hide", false);
    ui->Update(0.25f);
    ui->Update(0.0f);
    EXPECT_EQ(trace, " Mark(any)");
    trace.clear();
    // Animation names match without regard to case: "SHOW" plays "show", and the test for "show"
    // then succeeds.
    panel->PlayAnimation("SHOW", false);
    ui->Update(0.25f);
    ui->Update(0.0f);
    EXPECT_EQ(trace, " Mark(any) Mark(show)");

    // Outside the finished event, and for a target that resolves to nothing, the script stops.
    EXPECT_FALSE(Run(panel, {{"IsAnimFinished", "this", "show"}, {"Mark", "never"}}));
    EXPECT_FALSE(Run(panel, {{"IsAnimFinished", "this.nobody", "show"}, {"Mark", "never"}}));
    // The trace still holds the marks of the last event, so the text is searched for instead of
    // compared as a whole.
    EXPECT_EQ(trace.find("never"), std::string::npos);
    ReportCapture reports;
    // This callback takes exactly two parameters, so its message says "2 needed" and not "minimum
    // 2".
    EXPECT_EQ(Call(panel, "IsAnimFinished", {"this"}), 0);
    EXPECT_TRUE(reports.HasMessage("UICallback : Number of parameters passed for event IsAnimFinished is "
                                   "incorrect. 1 passed, 2 needed."));
}

TEST_F(AnimationCallbackTest, PlayAnimationDelayedStartsAfterTheDelayAsTheManagerAdvances)
{
    Fade(panel, "show", 1000);
    Fade(button, "show", 1000);
    ui->Update(0.0f); // the tree's first update
    // The delay is given as text in milliseconds: "1500" is six updates of 0.25 s.
    EXPECT_TRUE(Run(panel, {{"PlayAnimationDelayed", "this", "show", "1500"}, {"Mark"}}));
    Steps(5); // 1.25 s
    // At 1.25 s the delay has not run out, so neither fade has touched alpha.
    EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
    EXPECT_FLOAT_EQ(Alpha(button), 0.0f);
    EXPECT_TRUE(panel->FindAnimation("show")->IsDelayed());
    // At 2 s the second-long fade has run about half a second (the clock starts within a frame of the delay
    // running out): neither still waiting nor started at once.
    Steps(3);
    // One frame of 250 ms is worth 25 points of alpha. The tolerance allows that frame plus half a
    // point, so 24.5 to 75.5 pass. A fade still waiting would read 0, and one started at once
    // would have reached 100.
    EXPECT_NEAR(Alpha(panel), 50.0f, 25.5f);
    EXPECT_NEAR(Alpha(button), 50.0f, 25.5f);

    panel->StopAllAnimations(true);
    // Alpha goes back to 0 after the stop, because an animation still playing could write over it
    // at the next update.
    panel->SetProperty<float>("alpha", 0.0f);
    button->SetProperty<float>("alpha", 0.0f);
    EXPECT_TRUE(Run(panel, {{"PlayAnimationDelayed", "this", "show", "500", "False"}}));
    Steps(1);
    EXPECT_FLOAT_EQ(Alpha(panel), 0.0f);
    Steps(2);
    // Three steps are 0.75 s, and 50 means that 0.5 s of the fade has run. Its clock therefore
    // started at 0.25 s, one frame ahead of the 0.5 s delay.
    EXPECT_NEAR(Alpha(panel), 50.0f, 0.5f);
    // The fourth parameter, "False", keeps the delayed play to panel alone.
    EXPECT_FLOAT_EQ(Alpha(button), 0.0f);
    EXPECT_EQ(trace, " Mark");
}

TEST_F(AnimationCallbackTest, PlayAnimationDelayedReportsCountsAndLogsMissingTargets)
{
    Fade(panel, "show", 1000);
    {
        ReportCapture reports;
        EXPECT_TRUE(Run(panel, {{"PlayAnimationDelayed", "this", "show"}, {"Mark", "a"}}));
        EXPECT_TRUE(
            reports.HasMessage("UICallback : Number of parameters passed for event PlayAnimationDelayed "
                               "is incorrect. 2 passed, minimum 3."));
    }
    {
        ReportCapture reports;
        // Four parameters are the most this callback takes: target, name, delay and flag. At the
        // end nothing is playing, although the delay given here is "0".
        EXPECT_TRUE(Run(panel, {{"PlayAnimationDelayed", "this", "show", "0", "True", "x"}, {"Mark", "b"}}));
        EXPECT_TRUE(
            reports.HasMessage("UICallback : Number of parameters passed for event PlayAnimationDelayed "
                               "is incorrect. 5 passed, maximum 4."));
    }
    {
        ReportCapture reports;
        // The message quotes the path as the script wrote it, since there is no component whose id
        // could be named.
        EXPECT_TRUE(Run(panel, {{"PlayAnimationDelayed", "this.nobody", "show", "0"}, {"Mark", "c"}}));
        EXPECT_TRUE(
            reports.HasMessage("UICallback_PlayAnimationDelayed> Component not found. \"this.nobody\""));
    }
    EXPECT_EQ(Playing(), "-");
    EXPECT_EQ(trace, " Mark(a) Mark(b) Mark(c)");
}
} // namespace
