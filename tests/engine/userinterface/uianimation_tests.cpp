/*
 * Tests keyframe animation of UI component properties, from time rounding and value interpolation
 * up to definitions turned into running animations. Advance moves an animation's clock and queues
 * the events it reaches; those commands fire later, in the UI manager's Update. Property values
 * are written separately by ApplyTracks, and once by Play, so tests that check values call
 * ApplyTracks after moving the clock. One fixture supplies a plain owner component and a string
 * that records fired commands; the other mounts a template folder and initialises the manager, so
 * that a real button can be animated.
 */
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentinstantiationanimation.h"
#include "engine/userinterface/uianimation.h"
#include "engine/userinterface/uitime.h"
#include "tests/engine/userinterface/uicomponenttesting.h"
#include "tests/engine/userinterface/uitestcallbacks.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
TEST(UITimeTest, SecondsGiveTheNearestMillisecondAndNeverGoNegative)
{
    // Milliseconds round to nearest: 1.2345 s is 1234.5 ms and becomes 1235. The seconds are
    // stored unrounded, so 0.0004 reads back as it was set although it counts as 0 ms. Negative
    // and NaN input both become zero.
    const struct
    {
        float seconds;
        u32 ms;
        float stored;
    } cases[] = {
        {0.0f, 0, 0.0f},          {0.0005f, 1, 0.0005f}, {0.0004f, 0, 0.0004f},
        {1.2345f, 1235, 1.2345f}, {-1.0f, 0, 0.0f},      {std::numeric_limits<float>::quiet_NaN(), 0, 0.0f},
    };
    for (const auto& c : cases)
    {
        UITime time;
        time.SetSeconds(c.seconds);
        EXPECT_EQ(time.GetMilliseconds(), c.ms) << c.seconds;
        EXPECT_EQ(time.GetSeconds(), c.stored) << c.seconds;
    }
    UITime countdown;
    countdown.SetMilliseconds(500);
    EXPECT_FLOAT_EQ(countdown.GetSeconds(), 0.5f);
    // The first subtraction leaves 0.125 s. The second would reach -0.25 s and stops at zero
    // instead of wrapping the unsigned milliseconds.
    countdown.Subtract(0.375f);
    EXPECT_EQ(countdown.GetMilliseconds(), 125u);
    countdown.Subtract(0.375f);
    EXPECT_TRUE(countdown.IsZero());
    EXPECT_EQ(countdown.GetMilliseconds(), 0u);
}

TEST(UIAnimationValueTest, EachTypeInterpolatesItsOwnWay)
{
    // The components are blended as plain numbers: halfway from 350 to 10 is 180, the long way
    // round, and not 0.
    EXPECT_EQ(InterpolateAnimationValue(ComponentRotation(350, 0, -90), ComponentRotation(10, 90, 90), 0.5f),
              ComponentRotation(180, 45, 0)); // no wrap-around
    // Booleans and strings have no values in between, so they hold the earlier keyframe's value,
    // even at 0.99 of the way.
    EXPECT_EQ(InterpolateAnimationValue(true, false, 0.99f), true);
    EXPECT_STREQ(InterpolateAnimationValue(AsciiString("a"), AsciiString("b"), 0.99f).c_str(), "a");
    EXPECT_EQ(InterpolateAnimationValue(Vector2(0, 10), Vector2(10, 0), 0.25f), Vector2(2.5f, 7.5f));
    // Integers truncate towards zero: 5.5 gives 5 and -1.5 gives -1. The last row spans the full
    // int range, whose difference does not fit in an int, so the blend needs a wider type and must
    // still land exactly on the end value.
    const struct
    {
        int a, b;
        float f;
        int expected;
    } ints[] = {{0, 10, 0.55f, 5}, {0, -3, 0.5f, -1}, {-2147483647 - 1, 2147483647, 1.0f, 2147483647}};
    for (const auto& c : ints)
    {
        EXPECT_EQ(InterpolateAnimationValue(c.a, c.b, c.f), c.expected) << c.a << " " << c.b << " " << c.f;
    }
    // Each channel truncates B - (B - A)(1 - f).
    const Colour mixed = InterpolateAnimationValue(Colour(0, 255, 100, 255), Colour(255, 0, 101, 0), 0.5f);
    // Worked for red: 255 - 255 * 0.5 = 127.5, cut to 127. Blue gives 101 - 1 * 0.5 = 100.5, cut
    // to 100.
    EXPECT_EQ(mixed.r, 127);
    EXPECT_EQ(mixed.g, 127);
    EXPECT_EQ(mixed.b, 100);
    EXPECT_EQ(mixed.a, 127);
}

// Gives each test an owner with one float, one bool and one int property, plus a "Mark" callback
// that records into trace. A recorded call starts with a space, which Step strips and tests that
// read trace directly have to expect.
class UIAnimationTest : public VellumTest::UIComponentTest
{
protected:
    UIAnimationTest()
    {
        owner = Add(nullptr, "owner");
        owner->AddProperty<float>("alpha", 100.0f);
        owner->AddProperty<bool>("enabled", false);
        owner->AddProperty<int>("count", 0);
        marks.Add("Mark", trace);
    }
    // This body runs before the base fixture is torn down, so the owner is deleted while the
    // manager still exists.
    ~UIAnimationTest() override { Delete(owner); }

    // Events "Mark(<ms>)" at each time; the animation's length is the latest of them unless tracks extend it.
    void AddMarks(UIAnimation& animation, std::vector<u32> times)
    {
        for (u32 ms : times)
        {
            // Events are added in seconds while the tests think in milliseconds; the command's
            // argument keeps the original number, so the trace shows which event fired.
            animation.AddKeyframeEvent(float(ms) * 0.001f,
                                       {UIEventCommand("Mark", {std::to_string(ms).c_str()})});
        }
    }
    // Advances, fires the manager's queue and returns what fired ("-" for nothing).
    std::string Step(UIAnimation& animation, float dt, int mode = UIAnimation::kAdvancePlay)
    {
        // The order matters: the trace is emptied, Advance queues events, and Update runs their
        // commands. Update gets zero time, leaving dt as the one step taken.
        trace.clear();
        animation.Advance(dt, mode);
        ui->Update(0.0f);
        return trace.empty() ? "-" : trace.substr(1);
    }

    Component* owner = nullptr;
    std::string trace;
    UITest::CallbackRegistration marks;
};

TEST_F(UIAnimationTest, ClockLoopsDelayAndEventsFollowTheTimingRules)
{
    struct Case
    {
        const char* name;
        // Passes after the first one: 2 plays three times in all, and -1 repeats without end.
        s32 loops;
        u32 delay;
        std::vector<u32> events;
        std::vector<float> dts;
        std::vector<std::string> fired; // per advance
        // The clock after all advances. It is not clamped on the last pass, so "once" ends at 600
        // although its last event is at 500; "forever" ends at 0 because it has just restarted.
        u32 endMs;
        bool playing;
    };
    // An advance fires the events up to and including the new clock time. With loops left, landing
    // exactly on the end does not restart; the next advance does, setting the clock to zero,
    // dropping the excess and leaving the event at 0 to the advance after it. That is the "-"
    // between passes. When one step crosses the end, as 0.15 s does over a length of 100 ms, the
    // remaining events fire before the restart. A delay of 500 is used up by the fourth 0.125 s
    // step, which then also counts in full, so the clock reads 125.
    const Case cases[] = {
        {"once",
         0,
         0,
         {0, 250, 500},
         {0.2f, 0.2f, 0.2f, 0.2f},
         {"Mark(0)", "Mark(250)", "Mark(500)", "-"},
         600,
         false},
        {"three passes, the end is held once",
         2,
         0,
         {0, 250, 500},
         {0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.3f, 0.25f, 0.25f, 0.25f},
         {"Mark(0) Mark(250)", "Mark(500)", "-", "Mark(0) Mark(250)", "Mark(500)", "-", "Mark(0) Mark(250)",
          "Mark(500)", "-"},
         500,
         false},
        {"forever",
         -1,
         0,
         {0, 100},
         {0.15f, 0.15f, 0.15f},
         {"Mark(0) Mark(100)", "Mark(0) Mark(100)", "Mark(0) Mark(100)"},
         0,
         true},
        {"delay counts down first, then the whole dt",
         0,
         500,
         {0, 125, 250},
         {0.125f, 0.125f, 0.125f, 0.125f, 0.125f},
         {"-", "-", "-", "Mark(0) Mark(125)", "Mark(250)"},
         250,
         false},
        {"length zero once", 0, 0, {0}, {0.01f, 0.01f}, {"Mark(0)", "-"}, 10, false},
        {"length zero loops one per advance",
         2,
         0,
         {0},
         {0.01f, 0.01f, 0.01f, 0.01f},
         {"Mark(0)", "Mark(0)", "Mark(0)", "-"},
         10,
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        UIAnimation animation(owner, "a");
        animation.SetLoopCount(c.loops);
        AddMarks(animation, c.events);
        animation.Play(c.delay);
        // Both lists are indexed together below, so a length mismatch has to end the test first.
        ASSERT_EQ(c.dts.size(), c.fired.size());
        for (size_t i = 0; i < c.dts.size(); ++i)
        {
            EXPECT_EQ(Step(animation, c.dts[i]), c.fired[i]) << "advance " << i;
        }
        EXPECT_EQ(animation.GetTimeMs(), c.endMs);
        EXPECT_EQ(animation.IsPlaying(), c.playing);
    }
}

TEST_F(UIAnimationTest, QueuedEventsOutliveTheirAnimationButNotTheirComponent)
{
    {
        // The queue must hold what it needs by itself: the commands run after the animation that
        // queued them is gone.
        UIAnimation doomed(owner, "a");
        AddMarks(doomed, {0});
        doomed.Play();
        doomed.Advance(0.1f);
    } // the animation goes before the manager fires its queue
    trace.clear();
    ui->Update(0.0f);
    EXPECT_EQ(trace, " Mark(0)");

    Component* other = Add(nullptr, "other");
    UIAnimation animation(other, "b");
    AddMarks(animation, {0});
    animation.Play();
    animation.Advance(0.1f);
    // The component goes while its event is still queued. The manager has to drop the event, as
    // its commands would otherwise run for a deleted owner.
    Delete(other);
    trace.clear();
    ui->Update(0.0f);
    EXPECT_EQ(trace, "");
}

TEST_F(UIAnimationTest, AClockLandingOnTheEndWithLoopsLeftIsFinishedUntilTheNextAdvance)
{
    UIAnimation animation(owner, "a");
    animation.SetLoopCount(1);
    AddMarks(animation, {500});
    animation.Play();
    Step(animation, 0.5f);
    // Finished means that the clock is at the end, not that the animation is done: with a pass
    // still owed it is finished and playing at once. Code that acts on the end of playback has to
    // look at IsPlaying as well.
    EXPECT_TRUE(animation.IsFinished());
    EXPECT_TRUE(animation.IsPlaying());
    EXPECT_EQ(animation.GetTimeMs(), 500u);
    Step(animation, 0.125f); // passes the end: restarts at exactly zero, the overshoot dropped
    EXPECT_EQ(animation.GetTimeMs(), 0u);
    EXPECT_EQ(animation.GetLoopsRemaining(), 0);
    EXPECT_FALSE(animation.IsFinished());
}

TEST_F(UIAnimationTest, SeekSetsTheClockStopsAndFiresNothing)
{
    // The length is 500 ms. Without loops a seek to 2 s stays at 2000, past the end. With loops it
    // restarts at zero and uses up one pass, 2 becoming 1, while -1 stays endless.
    const struct
    {
        s32 loops;
        float to;
        u32 ms;
        s32 loopsLeft;
    } cases[] = {{0, 0.3f, 300, 0}, {0, 2.0f, 2000, 0}, {2, 2.0f, 0, 1}, {-1, 2.0f, 0, -1}};
    for (const auto& c : cases)
    {
        UIAnimation animation(owner, "a");
        animation.SetLoopCount(c.loops);
        AddMarks(animation, {0, 250, 500});
        animation.Play();
        EXPECT_EQ(Step(animation, c.to, UIAnimation::kAdvanceSeek), "-");
        EXPECT_EQ(animation.GetTimeMs(), c.ms) << c.loops << " " << c.to;
        EXPECT_EQ(animation.GetLoopsRemaining(), c.loopsLeft);
        EXPECT_FALSE(animation.IsPlaying());
        EXPECT_EQ(Step(animation, 0.1f), "-"); // stopped: a play advance does nothing
    }
}

TEST_F(UIAnimationTest, StopJumpsToTheEndAndKeepsTheWrittenValues)
{
    UIAnimation animation(owner, "a");
    animation.AddKeyframe<float>("alpha", 0, 0.0f, UIAnimationLerp::Linear);
    animation.AddKeyframe<float>("alpha", 1000, 10.0f, UIAnimationLerp::Linear);
    animation.Play();
    animation.Advance(0.25f);
    animation.ApplyTracks();
    // Stop moves the clock but does not write the tracks. The property keeps the 2.5 written at
    // 250 ms, although the track's value at 1000 ms is 10.
    animation.Stop();
    EXPECT_FALSE(animation.IsPlaying());
    EXPECT_TRUE(animation.IsFinished());
    EXPECT_EQ(animation.GetTimeMs(), 1000u);
    EXPECT_FLOAT_EQ(owner->GetProperty<float>("alpha").GetValue(), 2.5f);
}

TEST_F(UIAnimationTest, PlayWithoutAnOwnerSaysSorryAndChangesNothing)
{
    UIAnimation animation;
    ReportCapture reports;
    // The refusal comes as a report and not as a crash, and playback must not be marked as
    // started.
    animation.Play();
    EXPECT_NE(reports.Interleaved().find("Sorry. Animated component is null.\n"), std::string::npos);
    EXPECT_FALSE(animation.IsPlaying());
}

TEST_F(UIAnimationTest, TracksWriteTheKeyframeValuesAtTheClock)
{
    UIAnimation animation(owner, "a");
    // A keyframe's curve shapes the stretch that follows it: 0 to 1000 ms is linear, and the S
    // curve set at 1000 applies from there to 2000.
    animation.AddKeyframe<float>("alpha", 0, 10.0f, UIAnimationLerp::Linear);
    animation.AddKeyframe<float>("alpha", 1000, 20.0f, UIAnimationLerp::SCurve);
    animation.AddKeyframe<float>("alpha", 2000, 0.0f, UIAnimationLerp::Linear);
    animation.AddKeyframe<int>("count", 0, 0, UIAnimationLerp::Linear);
    animation.AddKeyframe<int>("count", 1000, 0, UIAnimationLerp::Linear);
    // Of two keyframes at the same time the later added one wins, so the count jumps to 7 at 1000
    // ms and stays there.
    animation.AddKeyframe<int>("count", 1000, 7, UIAnimationLerp::Linear); // same time: no division by zero
    const struct
    {
        u32 ms;
        float alpha;
        int count;
    } cases[] = {
        {0, 10.0f, 0},
        {500, 15.0f, 0},
        {1000, 20.0f - 20.0f * 0.0024726f, 7}, // on an eased keyframe: its curve at 0
        {2000, 0.0f, 7},
        {9000, 0.0f, 7},
    };
    for (const auto& c : cases)
    {
        // Play is not called here: setting the clock and applying the tracks is enough to find the
        // properties and write them. Past the last keyframe its value is held, as at 9000 ms.
        animation.SetTimeMs(c.ms);
        animation.ApplyTracks();
        EXPECT_NEAR(owner->GetProperty<float>("alpha").GetValue(), c.alpha, 1e-4f) << c.ms;
        EXPECT_EQ(owner->GetProperty<int>("count").GetValue(), c.count) << c.ms;
    }
}

TEST_F(UIAnimationTest, BeforeTheFirstKeyframeTheGhostFrameEasesFromTheBaseValue)
{
    for (bool ghost : {false, true})
    {
        // Both rounds share the owner, so the base value is put back before the next animation
        // takes it as its start.
        owner->SetProperty<float>("alpha", 100.0f);
        UIAnimation animation(owner, "a");
        animation.SetHasGhostFrame(ghost);
        animation.SetLoopCount(1);
        animation.AddKeyframe<float>("alpha", 1000, 200.0f, UIAnimationLerp::Linear);
        animation.AddKeyframe<float>("alpha", 2000, 300.0f, UIAnimationLerp::Linear);
        animation.Play();
        // Play writes the tracks once by itself. At time 0 the ghost frame still shows the base
        // value of 100; without it the track already holds the first keyframe's 200.
        EXPECT_FLOAT_EQ(owner->GetProperty<float>("alpha").GetValue(), ghost ? 100.0f : 200.0f);
        animation.Advance(0.5f);
        animation.ApplyTracks();
        EXPECT_FLOAT_EQ(owner->GetProperty<float>("alpha").GetValue(), ghost ? 150.0f : 200.0f);
        // The second pass starts from what the last application of the first pass wrote.
        animation.Advance(1.25f);
        animation.ApplyTracks(); // 1750 ms: 275
        // 1750 + 500 ms passes the end at 2000, so the second pass starts at zero. The application
        // there has to take 275 as the new base, before anything else overwrites the property.
        animation.Advance(0.5f); // past the end: back to zero
        animation.ApplyTracks();
        animation.Advance(0.5f);
        animation.ApplyTracks();
        // Halfway to the first keyframe at 1000 ms: (275 + 200) / 2 = 237.5. Without a ghost frame
        // the first keyframe's value is held.
        EXPECT_FLOAT_EQ(owner->GetProperty<float>("alpha").GetValue(), ghost ? 237.5f : 200.0f);
    }
}

TEST_F(UIAnimationTest, AnEnabledTrackWaitsForItsFirstKeyframe)
{
    // The exception goes by the property's name, whatever its case. Other tracks show their first
    // keyframe's value from time 0, which here would enable the component half a second early.
    for (const char* name : {"enabled", "ENABLED"})
    {
        Component* c = Add(nullptr, "c");
        c->SetOrAddProperty<bool>(name, false);
        UIAnimation single(c, "single");
        // Even with a ghost frame the property stays untouched until 500 ms.
        single.SetHasGhostFrame(true);
        single.AddKeyframe<bool>(name, 500, true, UIAnimationLerp::Linear);
        single.Play();
        EXPECT_FALSE(c->GetProperty<bool>(name).GetValue()) << name;
        single.SetTimeMs(500);
        single.ApplyTracks();
        EXPECT_TRUE(c->GetProperty<bool>(name).GetValue()) << name; // a lone keyframe is written once reached

        // The first animation left the property true; it has to be false again for the next check
        // to mean anything.
        c->SetProperty<bool>(name, false);
        UIAnimation pair(c, "pair");
        pair.AddKeyframe<bool>(name, 500, true, UIAnimationLerp::Linear);
        pair.AddKeyframe<bool>(name, 800, false, UIAnimationLerp::Linear);
        pair.Play();
        EXPECT_FALSE(c->GetProperty<bool>(name).GetValue()) << name;
        pair.SetTimeMs(600);
        pair.ApplyTracks();
        EXPECT_TRUE(c->GetProperty<bool>(name).GetValue()) << name;
        // Both animations are still in scope and are destroyed after their owner, so their
        // destructors must not touch it.
        Delete(c);
    }
}

TEST_F(UIAnimationTest, AMissingPropertyIsReportedOnceAndNeverWritten)
{
    UIAnimation animation(owner, "a");
    animation.AddKeyframe<float>("nosuch", 0, 1.0f, UIAnimationLerp::Linear);
    animation.AddKeyframe<Vector2>("alpha", 0, Vector2(1, 1), UIAnimationLerp::Linear); // wrong type
    animation.AddKeyframe<float>("alpha", 0, 5.0f, UIAnimationLerp::Linear);
    animation.AddKeyframe<float>("alpha", 1000, 15.0f, UIAnimationLerp::Linear);
    ReportCapture reports;
    animation.Play();
    for (int i = 0; i < 4; ++i)
    {
        animation.Advance(0.125f);
        animation.ApplyTracks();
    }
    // One panic for the unknown name and one for the Vector2 track on a float property. Play and
    // the four applications after it do not repeat them.
    EXPECT_EQ(reports.Panics(), 2u) << reports.Interleaved();
    // The valid track on the same property still works: four steps of 125 ms reach 500 ms, and 5 +
    // 10 * 0.5 = 10.
    EXPECT_FLOAT_EQ(owner->GetProperty<float>("alpha").GetValue(), 10.0f);
}

TEST_F(UIAnimationTest, BrokenAnimationDataPlaysWithoutHarm)
{
    UIAnimation animation(owner, "a");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    animation.AddKeyframe<float>("alpha", 900, nan, UIAnimationLerp::Linear);
    animation.AddKeyframe<float>("alpha", 100, 1.0f, 12345); // out of order, unknown curve
    animation.AddKeyframe<float>("alpha", 0xFFFFFFFEu, 2.0f, UIAnimationLerp::SCurve);
    // The widest int range over almost the whole unsigned time range: neither the value difference
    // nor the time difference fits in an int.
    animation.AddKeyframe<int>("count", 0, -2147483647 - 1, UIAnimationLerp::Linear);
    animation.AddKeyframe<int>("count", 0xFFFFFFFEu, 2147483647, UIAnimationLerp::Linear);
    animation.AddKeyframeEvent(nan, {});
    animation.AddKeyframeEvent(1e30f, {});
    animation.SetLoopCount(3);
    ReportCapture quiet;
    animation.Play();
    // The steps include one far longer than the animation, a NaN, a negative one and one far
    // beyond the range of the millisecond counter.
    for (float dt : {0.05f, 0.5f, 1e9f, nan, -1.0f, 1e30f, 0.1f})
    {
        animation.Advance(dt);
        animation.ApplyTracks();
        ui->Update(0.0f);
    }
    animation.Advance(5.0f, UIAnimation::kAdvanceSeek);
    animation.ApplyTracks();
    // No value is checked: reaching this point with such data is the whole test.
    SUCCEED();
}

TEST_F(UIAnimationTest, TheDumpListsTracksAndEvents)
{
    UIAnimation empty(owner, "idle");
    EXPECT_STREQ(empty.Dump().c_str(), "UIAnimation(idle)\nTrackCount : 0EventsCount: 0");

    UIAnimation animation(owner, "pulse");
    animation.AddKeyframe<float>("alpha", 0, 0.5f, UIAnimationLerp::Linear);
    // The time is too large for a signed 32-bit number, so the dump has to print it as unsigned.
    animation.AddKeyframe<float>("alpha", 4000000000u, 1.0f, UIAnimationLerp::SCurve);
    animation.AddKeyframe<bool>("enabled", 250, true, UIAnimationLerp::Linear);
    animation.AddKeyframeEvent(0.25f, {});
    animation.AddKeyframeEvent(0.5f, {UIEventCommand("PlaySound", {"pop", "2"}), UIEventCommand("Hide")});
    // Formats a value with the same converter as properties use and pads it to 12 characters, so
    // the expected text does not depend on how floats are spelled.
    const auto Val = [](auto value) {
        return std::string(
            UIPropertyType::ValueToString(value).Justify(12, AsciiString::kJustifyLeft).c_str());
    };
    // The bool track is listed first although the float track was added first, so the order of
    // tracks is not the order of adding. No line break separates the counts from what follows
    // them.
    const std::string expected = "UIAnimation(pulse)\nTrackCount : 2"
                                 "track\n{  Name:enabled\n"
                                 "  k{Time          250ms, val: " +
                                 Val(true) +
                                 ", lerp: Linear}\n"
                                 "track\n{  Name:alpha\n"
                                 "  k{Time            0ms, val: " +
                                 Val(0.5f) +
                                 ", lerp: Linear}\n"
                                 "  k{Time   4000000000ms, val: " +
                                 Val(1.0f) +
                                 ", lerp: SCurve}\n"
                                 "EventsCount: 2"
                                 "EventKeyframe, time: 250 No Commands\n"
                                 "EventKeyframe, time: 500\n{\n    PlaySound(pop, 2)\n    Hide()\n}\n";
    EXPECT_EQ(std::string(animation.Dump().c_str()), expected);
}

class UIAnimationApplyTest : public VellumTest::UIComponentTest
{
protected:
    UIAnimationApplyTest()
    {
        // The example templates in the data folder, read through a host mount made before Init.
        FileSystemManager::GetInstance()->Mount(CreateHostFileSystem(nullptr, true),
                                                HashStringNoCase("uidemo"), 1);
        VellumTest::ResetUIManager();
        UIProjectSettings settings;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        ReportCapture quiet;
        ui->Init(settings, "~base");
    }
    ~UIAnimationApplyTest() override
    {
        // The file system manager is shared by the whole process, so the mount would outlast this
        // test if it were not removed here.
        FileSystemManager::GetInstance()->Unmount(HashStringNoCase("uidemo"));
    }
};

TEST_F(UIAnimationApplyTest, ADefinitionBecomesARunningAnimationOnAButton)
{
    Component* button = ui->CreateComponent("ComponentButton");
    ASSERT_NE(button, nullptr);
    ComponentInstantiationAnimation definition;
    definition.SetName("grow");
    definition.SetLoopCount(2);
    definition.SetNextAnimation("idle");
    definition.SetHasGhostFrame(true);
    // The keyframes are added out of order, and 250 ms alone gets false. The checks below find
    // that one at index 1, so the times must end up sorted.
    for (u32 ms : {500u, 0u, 250u})
    {
        definition.AddKeyframe<bool>("visible", ms, ms != 250, UIAnimationLerp::Linear);
    }
    definition.AddKeyframe<Vector2>("size", 1000, Vector2(200, 50), UIAnimationLerp::Linear);
    definition.GetTracks().Get<Vector2>("size").SetGhostInterpolation(UIAnimationLerp::SCurve);
    // This event has no commands and must still arrive as an event of its own. The commands added
    // below belong to the one at 333 ms.
    definition.GetKeyframeEvents().emplace_back(250);
    definition.GetKeyframeEvents().emplace_back(333);
    definition.GetKeyframeEvents().back().commands.push_back(UIEventCommand("Hide", {"now"}));

    UIAnimation animation(button, "grow");
    // The definition names no component; its commands are bound to the animation's owner here,
    // which the owner check on the second event confirms.
    definition.ApplyTo(animation);
    EXPECT_EQ(animation.GetLoopCount(), 2);
    EXPECT_STREQ(animation.GetNextAnimation().c_str(), "idle");
    EXPECT_TRUE(animation.HasGhostFrame());
    // The range covers all tracks and events: the end comes from the size keyframe, the start from
    // the earliest visibility keyframe.
    EXPECT_EQ(animation.GetEndTimeMs(), 1000u);
    EXPECT_EQ(animation.GetStartTimeMs(), 0u);
    ASSERT_EQ(animation.GetTrackCount(), 2u);
    const UIAnimationTrack<bool>& visible = animation.GetTrack<bool>("visible");
    ASSERT_EQ(visible.m_keyframes.size(), 3u);
    EXPECT_EQ(visible.m_keyframes[1].m_time, 250u);
    EXPECT_FALSE(visible.m_keyframes[1].m_value);
    EXPECT_EQ(animation.GetTrack<Vector2>("size").m_ghostLerp, UIAnimationLerp::SCurve);
    ASSERT_EQ(animation.GetEvents().size(), 2u);
    EXPECT_EQ(animation.GetEvents()[0].m_time, 250u);
    EXPECT_EQ(animation.GetEvents()[1].m_time, 333u);
    EXPECT_EQ(animation.GetEvents()[1].m_event.GetOwner(), button);
    ASSERT_EQ(animation.GetEvents()[1].m_event.GetCommandCount(), 1u);

    // Bound on the first application: the ghost frame eases from the template's size along its curve,
    // which starts a little above zero.
    animation.Play();
    EXPECT_NEAR(button->GetProperty<Vector2>("size").GetValue().x, 100.0f + 100.0f * 0.0024726f, 1e-3f);
    EXPECT_NEAR(button->GetProperty<Vector2>("size").GetValue().y, 100.0f - 50.0f * 0.0024726f, 1e-3f);
    animation.SetTimeMs(500);
    animation.ApplyTracks();
    // At half the time the S curve is also at one half: 100 to 200 gives 150, and 100 to 50 gives
    // 75.
    EXPECT_EQ(button->GetProperty<Vector2>("size").GetValue(), Vector2(150, 75));
    animation.SetTimeMs(1000);
    animation.ApplyTracks();
    EXPECT_EQ(button->GetProperty<Vector2>("size").GetValue(), Vector2(200, 50));
    Delete(button);
}

TEST_F(UIAnimationApplyTest, SharedNamesAcrossTypesGiveOneTrackPerType)
{
    ComponentInstantiationAnimation definition;
    definition.SetName("x");
    ReportCapture quiet;
    definition.AddKeyframe<float>("v", 10, 1.0f, UIAnimationLerp::Linear);
    // A track is identified by name and value type together, so this does not join or replace the
    // float track "v".
    definition.AddKeyframe<int>("v", 20, 1, UIAnimationLerp::Linear);
    // Tracks and time ranges can be built without an owner; it takes Play to need one.
    UIAnimation animation(nullptr, "x");
    definition.ApplyTo(animation);
    EXPECT_EQ(animation.GetTrackCount(), 2u);
    EXPECT_EQ(animation.GetStartTimeMs(), 10u);
    EXPECT_EQ(animation.GetEndTimeMs(), 20u);
    animation.AddKeyframe<float>("v", 5, 0.0f, UIAnimationLerp::Linear);
    animation.AddKeyframeEvent(0.03f, {});
    animation.ExtendTimeRange(900); // forgotten by a recount
    // The recount goes by the tracks and events alone: the new keyframe moves the start from 10 to
    // 5, and the event at 0.03 s moves the end from 20 to 30.
    animation.RecomputeTimeRange();
    EXPECT_EQ(animation.GetStartTimeMs(), 5u);
    EXPECT_EQ(animation.GetEndTimeMs(), 30u);

    ComponentInstantiationAnimation empty;
    UIAnimation nothing(nullptr, "none");
    empty.ApplyTo(nothing);
    EXPECT_EQ(nothing.GetLength(), 0.0f);
    // With no keyframes and no events the start keeps its unset marker, so callers must not take
    // it for a real time. The length is still zero.
    EXPECT_EQ(nothing.GetStartTimeMs(), kUIUnsetTime);
}
} // namespace
