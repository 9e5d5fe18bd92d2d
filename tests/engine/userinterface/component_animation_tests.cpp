/*
 * Exercises a component tree's named animations: playing, stopping, seeking, chaining, speed,
 * cloning and the text dump. The fixture hangs one root component under the scene root, and tests
 * build linear fades on it and its children, so elapsed time can be read straight off the "alpha"
 * property. Time moves either through the manager's Update, which walks the tree and then fires
 * queued events, or through one component's UpdateAnimations, which leaves those events queued.
 * Event order is checked through a shared trace string that the "Mark" callback and the finished
 * handler both append to.
 */
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/uianimation.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/engine/userinterface/uitestcallbacks.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
class ComponentAnimationTest : public VellumTest::UIComponentTest
{
protected:
    ComponentAnimationTest()
    {
        ui->SetDefaultScreenDrawLayer(0);
        root = Add(ui->GetRoot(), "root");
        marks.Add("Mark", trace);
    }
    // Runs before the members are destroyed, so trace and marks still exist while the root goes.
    // Tests delete for themselves what they create outside the root, such as a second screen or a
    // clone.
    ~ComponentAnimationTest() override { Delete(root); }

    // A float "alpha" on c animated from 0 to 100 over ms.
    UIAnimation* Fade(Component* c, const char* name, u32 ms, s32 loops = 0, const char* next = "")
    {
        // Puts alpha back to 0 on every call. The value at time t is 100 * t / ms, so a 2000 ms
        // fade stands at 12.5 after 0.25 s.
        c->SetOrAddProperty<float>("alpha", 0.0f);
        UIAnimation* animation = c->AddAnimation(name, loops, next);
        animation->AddKeyframe<float>("alpha", 0, 0.0f, UIAnimationLerp::Linear);
        animation->AddKeyframe<float>("alpha", ms, 100.0f, UIAnimationLerp::Linear);
        return animation;
    }
    float Alpha(Component* c) { return c->GetProperty<float>("alpha").GetValue(); }
    // Makes "OnAnimationFinishedEvent" of c trace "Mark(<the finished name>)".
    void MarkFinished(Component* c)
    {
        // Commands are cleared first so that Mark is the event's only command. One finish then
        // traces the command followed by the handler, as in " Mark(root)[fade=fade]".
        UIEventBase* event = c->GetEvent("OnAnimationFinishedEvent");
        event->ClearCommands();
        event->AddCommand(UIEventCommand("Mark", {c->GetId().c_str()}));
        c->m_onAnimationFinishedEvent.Add(this, &ComponentAnimationTest::OnFinished);
    }
    // Records the name twice, from the component and from the argument, to show that they agree
    // while the event fires. Outside the event the component's finished name is empty.
    void OnFinished(Component* c, const AsciiString& name, bool&)
    {
        trace += std::string("[") + c->GetFinishedAnimationName().c_str() + "=" + name.c_str() + "]";
    }

    // Members are destroyed in reverse order, so trace must stay declared above marks, which is
    // registered with it.
    Component* root = nullptr;
    std::string trace;
    UITest::CallbackRegistration marks;
};

TEST_F(ComponentAnimationTest, PlayReturnsTheLongestDelayPlusLengthOverTheSubtree)
{
    Component* a = Add(root, "a");
    Component* b = Add(root, "b");
    Component* grand = Add(b, "grand");
    Fade(root, "show", 2000);
    // The delay goes in as milliseconds and the result comes back in seconds: 500 + 2000 ms gives
    // 2.5.
    EXPECT_FLOAT_EQ(root->PlayAnimation("show", 500, false), 2.5f);
    EXPECT_TRUE(root->IsAnimationPlaying("SHOW", false)); // names ignore case

    // The root lacks "pop"; its children have 1 s and 3 s.
    Fade(a, "pop", 1000);
    Fade(grand, "pop", 3000);
    EXPECT_FLOAT_EQ(root->PlayAnimation("pop", 0, false), 0.0f);
    EXPECT_FALSE(root->IsAnimationPlaying("pop", true));
    // The search passes through b, which has no "pop" itself, down to grand; the longer of 1 s and
    // 3 s is returned.
    EXPECT_FLOAT_EQ(root->PlayAnimation("pop", true), 3.0f);
    EXPECT_TRUE(a->IsAnimationPlaying("pop", false));
    EXPECT_TRUE(grand->IsAnimationPlaying("pop", false));
    EXPECT_FLOAT_EQ(root->GetAnimationLength("pop", true), 3.0f);
    // A missing animation has length -1, whereas playing a missing one returns 0.
    EXPECT_FLOAT_EQ(root->GetAnimationLength("pop", false), -1.0f);
    EXPECT_FLOAT_EQ(root->GetAnimationLength("none", true), -1.0f);

    // Any animation: the grandchild's only shows with the flag.
    root->StopAllAnimations(false);
    // With root and a stopped, only grand still plays. An empty name asks about any animation.
    a->StopAnimation("pop", false);
    EXPECT_FALSE(b->IsAnimationPlaying("", false));
    EXPECT_TRUE(b->IsAnimationPlaying("", true));

    // A disabled component starts nothing below it and answers false for its subtree.
    b->SetEnabled(false);
    EXPECT_FALSE(root->IsAnimationPlaying("pop", true));
    root->StopAllAnimations(true);
    // Only a's 1 s counts now, since grand's 3 s lies below the disabled b.
    EXPECT_FLOAT_EQ(root->PlayAnimation("pop", true), 1.0f);
    b->SetEnabled(true);
    // Asked after b is enabled again, because the disabled b would have hidden a running
    // animation. It also shows that the recursive stop reached grand while b was disabled.
    EXPECT_FALSE(grand->IsAnimationPlaying("pop", false));

    // Every screen (child of the scene root) with its subtree.
    Component* other = Add(ui->GetRoot(), "other");
    Fade(other, "pop", 4000);
    EXPECT_FLOAT_EQ(ui->PlayAnimationOnAllScreens("pop"), 4.0f);
    EXPECT_TRUE(grand->IsAnimationPlaying("pop", false));
    EXPECT_FLOAT_EQ(ui->PlayAnimationOnAllScreens("none"), 0.0f);
    Delete(other);
}

TEST_F(ComponentAnimationTest, StopSeekAndJumpWorkByNameAndWriteValues)
{
    Component* child = Add(root, "child");
    Fade(root, "fade", 1000);
    Fade(child, "fade", 2000);
    root->PlayAnimation("fade", true);
    ui->Update(0.25f); // the manager's walk advances each component's own animations
    EXPECT_FLOAT_EQ(Alpha(root), 25.0f);
    EXPECT_FLOAT_EQ(Alpha(child), 12.5f);
    // The longest remainder wins: the child has 2 - 0.25 = 1.75 s left, the root only 0.75 s.
    EXPECT_FLOAT_EQ(root->GetAnimationTimeRemaining("fade", true), 1.75f);

    root->StopAnimation("fade", true);
    EXPECT_FALSE(root->IsAnimationPlaying("fade", true));
    EXPECT_FLOAT_EQ(root->GetAnimationTimeRemaining("fade", true), -1.0f);

    // Time setting works on stopped animations too.
    root->SetAnimationTime("fade", 0.5f, true);
    EXPECT_FLOAT_EQ(Alpha(root), 50.0f);
    EXPECT_FLOAT_EQ(Alpha(child), 25.0f);
    // Each component jumps to its own end, 1 s for the root and 2 s for the child.
    root->JumpToAnimationEnd("fade", true);
    EXPECT_FLOAT_EQ(Alpha(root), 100.0f);
    EXPECT_FLOAT_EQ(Alpha(child), 100.0f);
    root->SetAnimationTime("missing", 0.5f, true); // nothing to do, nothing breaks

    // Seek mode moves a playing animation's clock absolutely and leaves it stopped.
    root->PlayAnimation("fade", false);
    // Takes milliseconds, unlike SetAnimationTime, which takes seconds: 300 of 1000 ms gives 30.
    root->SeekAnimations(300);
    EXPECT_FLOAT_EQ(Alpha(root), 30.0f);
    EXPECT_FALSE(root->IsAnimationPlaying("fade", false));
}

TEST_F(ComponentAnimationTest, TheFinishedEventIsQueuedOnceAndFiredAfterTheWalk)
{
    Fade(root, "fade", 100);
    MarkFinished(root);
    EXPECT_STREQ(root->GetFinishedAnimationName().c_str(), "");
    root->PlayAnimation("fade", false);
    ui->Update(0.05f);
    EXPECT_EQ(trace, "");
    ui->Update(0.05f); // reaches the end in the walk; fired after it
    EXPECT_EQ(trace, " Mark(root)[fade=fade]");
    EXPECT_STREQ(root->GetFinishedAnimationName().c_str(), "");
    // Further updates past the end must not raise the event again.
    ui->Update(0.05f);
    ui->Update(0.05f);
    EXPECT_EQ(trace, " Mark(root)[fade=fade]");

    // Stopping raises nothing.
    trace.clear();
    root->PlayAnimation("fade", false);
    ui->Update(0.05f);
    // Stopped at 50 of 100 ms; the update that follows would otherwise have reached the end and
    // queued the event.
    root->StopAnimation("fade", false);
    ui->Update(0.05f);
    EXPECT_EQ(trace, "");
}

TEST_F(ComponentAnimationTest, TheNextAnimationStartsInTheSubtreeInTheSameUpdate)
{
    Component* child = Add(root, "child");
    Component* bare = Add(root, "bare");
    Fade(root, "intro", 100, 0, "idle");
    Fade(root, "idle", 1000, -1);
    Fade(child, "idle", 1000, -1);
    MarkFinished(root);
    root->PlayAnimation("intro", false);
    root->UpdateAnimations(0.1f);
    EXPECT_TRUE(root->IsAnimationPlaying("idle", false));
    EXPECT_TRUE(child->IsAnimationPlaying("idle", false));
    EXPECT_FALSE(bare->IsAnimationPlaying("", false));
    EXPECT_EQ(trace, ""); // queued until the manager fires its queue
    // A zero step fires the queue without advancing any animation.
    ui->Update(0.0f);
    EXPECT_EQ(trace, " Mark(root)[intro=intro]");
}

TEST_F(ComponentAnimationTest, SpeedMultipliesDownTheTreeAndRefusesNegatives)
{
    Component* child = Add(root, "child");
    Fade(child, "fade", 1000);
    child->PlayAnimation("fade", false);
    child->UpdateAnimations(0.125f);
    EXPECT_FLOAT_EQ(Alpha(child), 12.5f); // speed 1 everywhere: exactly the frame time

    root->SetAnimationSpeed(2.0f);
    child->SetAnimationSpeed(0.5f);
    EXPECT_FLOAT_EQ(child->GetEffectiveAnimationSpeed(), 1.0f);
    root->SetAnimationSpeed(4.0f);
    // The effective speed is now 4 * 0.5 = 2, so 0.125 s counts as 0.25 s and adds 25 to the
    // earlier 12.5.
    child->UpdateAnimations(0.125f);
    EXPECT_FLOAT_EQ(Alpha(child), 37.5f);
    {
        ReportCapture capture;
        child->SetAnimationSpeed(-1.0f);
        // NaN compares false with everything, so a plain "less than zero" test would let it
        // through.
        child->SetAnimationSpeed(std::numeric_limits<float>::quiet_NaN());
    }
    EXPECT_FLOAT_EQ(child->GetAnimationSpeed(), 0.5f);
    // Zero is accepted, unlike negatives, and freezes the animation where it stands.
    child->SetAnimationSpeed(0.0f);
    child->UpdateAnimations(0.125f);
    EXPECT_FLOAT_EQ(Alpha(child), 37.5f);
}

TEST_F(ComponentAnimationTest, ReplacingAnAnimationDropsTheEventsItQueued)
{
    MarkFinished(root);
    // Neither name exists yet, so these calls create the animations too. Their only event sits at
    // time 0, and any step finishes them.
    root->AddAnimationEvent("a", 0.0f, {UIEventCommand("Mark", {"key"})});
    root->AddAnimationKeyframeEvent("b", 0.0f, {UIEventCommand("Mark", {"other"})});
    root->PlayAnimation("a", false);
    root->PlayAnimation("b", false);
    root->UpdateAnimations(0.01f); // both queue their keyframe event and finish
    // Names ignore case, so "A" replaces "a" and drops both its keyframe event and its finished
    // event. Only b's pair is left to fire, and the count stays at 2.
    root->AddAnimation("A", 0, "");
    ui->Update(0.0f);
    EXPECT_EQ(trace, " Mark(other) Mark(root)[b=b]");
    EXPECT_EQ(root->GetAnimationCount(), 2u);
    // The replacement has no keyframes: its length is 0, not the -1 of a missing animation.
    EXPECT_FLOAT_EQ(root->GetAnimationLength("a", false), 0.0f);

    // A component deleted with its events queued takes them along.
    trace.clear();
    Component* doomed = Add(root, "doomed");
    doomed->AddAnimationEvent("a", 0.0f, {UIEventCommand("Mark", {"doomed"})});
    doomed->PlayAnimation("a", false);
    doomed->UpdateAnimations(0.01f);
    Delete(doomed);
    ui->Update(0.0f);
    EXPECT_EQ(trace, "");
}

TEST_F(ComponentAnimationTest, AClonePlaysItsOwnCopiesAndAResetStopsThem)
{
    Fade(root, "fade", 1000);
    root->PlayAnimation("fade", false);
    root->UpdateAnimations(0.5f);
    Component* copy = root->Clone();
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsAnimationPlaying("fade", false)); // in its current state
    // The clone carries on from the 0.5 s it was copied at, so 0.25 s more brings it to 75.
    copy->UpdateAnimations(0.25f);
    EXPECT_FLOAT_EQ(Alpha(copy), 75.0f);
    EXPECT_FLOAT_EQ(Alpha(root), 50.0f); // the copy writes its own properties
    Delete(copy);

    root->Reset();
    EXPECT_FALSE(root->IsAnimationPlaying("", false));
}

TEST_F(ComponentAnimationTest, ADefinitionBuildsANamedAnimationAndTheDumpListsThem)
{
    ComponentInstantiationAnimation definition;
    definition.SetName("wobble");
    definition.SetLoopCount(2);
    definition.SetNextAnimation("rest");
    definition.AddKeyframe<float>("alpha", 400, 40.0f, UIAnimationLerp::Linear);
    root->SetOrAddProperty<float>("alpha", 0.0f);
    definition.ApplyTo(*root);
    const UIAnimation* built = root->FindAnimation("Wobble");
    ASSERT_NE(built, nullptr);
    EXPECT_EQ(built->GetLoopCount(), 2);
    EXPECT_STREQ(built->GetNextAnimation().c_str(), "rest");
    EXPECT_FLOAT_EQ(built->GetLength(), 0.4f);
    EXPECT_EQ(built->GetOwner(), root);

    root->PlayAnimation("wobble", false);
    // The running marker and the blanks of a stopped entry are both twelve characters wide, which
    // keeps the names in one column.
    EXPECT_STREQ(root->DumpAnimations("").c_str(), "Animation List\n  <running> wobble\n");
    root->StopAllAnimations(false);
    EXPECT_STREQ(root->DumpAnimations("").c_str(), "Animation List\n            wobble\n");
    EXPECT_STREQ(root->DumpAnimations("gone").c_str(), "Animation \"gone\"\nNot found.");
    const std::string named = root->DumpAnimations("wobble").c_str();
    EXPECT_EQ(named, std::string("Animation \"wobble\"\n") + built->Dump().c_str());
}
} // namespace
