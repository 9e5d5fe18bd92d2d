// The time modifier's ramp of the time factor, its clock stop, clock speed and added time, and the time
// sink's bank of points turned into seconds.
#include "tests/game/powerups/poweruptesting.h"

#include "game/controls/timecontrol.h"
#include "game/modes/gamescore.h"
#include "game/powerups/timemodifier.h"
#include "game/powerups/timesinkmodifier.h"

#include <memory>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ParseElement;

class TimeModifierTest : public PulpstrikeTest::PowerUpTest
{
protected:
    // A loaded and started modifier of the element.
    template <typename T> std::unique_ptr<T> Make(const std::string& xml)
    {
        // As the document is local, the started modifier has to hold all its settings itself.
        TiXmlDocument document;
        auto modifier = std::make_unique<T>();
        modifier->Load(ParseElement(document, xml));
        modifier->Start(false, nullptr);
        return modifier;
    }
    // One frame as the manager runs it: the accumulators reset, then the modifier's update.
    static bool Frame(GameModifier& modifier, float dt)
    {
        // The modifiers combine their values into the manager's. Without this reset a factor of
        // 0.5 would be multiplied in again on the next frame, and the scale would no longer equal
        // the modifier's own factor.
        manager().ResetFrame();
        return modifier.Update(dt);
    }
};

TEST_F(TimeModifierTest, TheFactorRampsToItsTargetHoldsAndReturnsOverTheLastTransition)
{
    auto slow = Make<TimeModifier>(
        PulpstrikeTest::TimeModXml(5.0f, "", "<dt_speed dt=\"0.5\" transitionTime=\"0.25\"/>"));
    const float dt = 1.0f / 64.0f; // exact in binary: the times below land on whole frames
    // Eight frames of 1/64 s make 0.125 s. That is half the transition time of 0.25, and it is
    // enough for the drop of 0.5.
    for (int frame = 1; frame <= 8; ++frame)
    {
        ASSERT_FALSE(Frame(*slow, dt));
        EXPECT_EQ(manager().GetTimeScale(), slow->GetTimeFactor()) << "the factor reaches the manager";
    }
    EXPECT_EQ(slow->GetTimeFactor(), 0.5f) << "1 to 0.5 in the first 0.125 s";
    // The margin of half a frame makes the loop end on the frame that leaves 0.25 s, without
    // resting on an exact comparison. The factor must still be 0.5 on that frame, just before the
    // return begins.
    while (slow->GetTimeRemaining() > 0.25f + dt / 2.0f)
    {
        ASSERT_FALSE(Frame(*slow, dt));
        ASSERT_EQ(slow->GetTimeFactor(), 0.5f);
    }
    // Eight more frames take the remaining time from 0.25 to 0.125, so half of the way from 0.5 to
    // 1 is covered: 0.5 + 0.25 = 0.75.
    for (int frame = 0; frame < 8; ++frame)
    {
        ASSERT_FALSE(Frame(*slow, dt));
    }
    EXPECT_EQ(slow->GetTimeRemaining(), 0.125f);
    EXPECT_FLOAT_EQ(slow->GetTimeFactor(), 0.75f) << "half way back with half the transition left";
    while (!Frame(*slow, dt))
    {
    }
    // With one frame left the factor is 1 - 0.5 * (1/64) / 0.25 = 0.96875, so the bound lies just
    // under the last step before the end.
    EXPECT_GT(slow->GetTimeFactor(), 0.96f);

    auto plain = Make<TimeModifier>(PulpstrikeTest::TimeModXml(5.0f));
    ASSERT_FALSE(Frame(*plain, dt));
    EXPECT_EQ(manager().GetTimeScale(), 1.0f) << "without dt_speed the scale stays 1";
    EXPECT_EQ(manager().GetClockSpeed(), 1.0f);
    EXPECT_EQ(manager().GetClockStopTime(), 0.0f);
}

TEST_F(TimeModifierTest, ClockStoppersAddTheirTimesAndSlowersMultiplyTheClockSpeed)
{
    auto three = Make<TimeModifier>(PulpstrikeTest::TimeModXml(3.0f, "stopClock=\"true\""));
    auto two = Make<TimeModifier>(PulpstrikeTest::TimeModXml(2.0f, "stopClock=\"true\" slowClock=\"0.5\""));
    auto notStopping = Make<TimeModifier>(PulpstrikeTest::TimeModXml(2.0f, "stopClock=\"TRUE\""));
    // One reset serves all three modifiers, because Frame would wipe the sums between them. Ticks
    // of 0 leave the lengths whole, so the stop times add to 3 + 2 = 5, and the single slowClock
    // gives 1 * 0.5.
    manager().ResetFrame();
    EXPECT_FALSE(three->Tick(0.0f));
    EXPECT_FALSE(two->Tick(0.0f));
    EXPECT_FALSE(notStopping->Tick(0.0f));
    EXPECT_EQ(manager().GetClockStopTime(), 5.0f) << "only the exact text true stops the clock";
    EXPECT_EQ(manager().GetClockSpeed(), 0.5f);
}

TEST_F(TimeModifierTest, AddedClockTimeComesOnceAndEndsTheModifier)
{
    TimeControl clock;
    clock.SetRemaining(10.0f);
    // The game only gets a pointer to this local clock, so it is cleared again before the clock
    // goes out of scope at the end of the test.
    gameWork.timeControl = &clock;
    auto added = Make<TimeModifier>(PulpstrikeTest::TimeModXml(
        4.0f, "addClock=\"5\" stopClock=\"true\"", "<dt_speed dt=\"0.5\"/>"));
    // The first tick reports the end although the length is 4 s: 10 + 5 = 15 goes on the clock,
    // and neither the clock stop nor the dt_speed takes effect.
    EXPECT_TRUE(Frame(*added, 0.1f));
    EXPECT_EQ(clock.GetRemaining(), 15.0f);
    EXPECT_EQ(manager().GetClockStopTime(), 0.0f) << "nothing else of that tick runs";
    EXPECT_EQ(manager().GetTimeScale(), 1.0f);
    gameWork.timeControl = nullptr;
}

TEST_F(TimeModifierTest, ADeferringSinkBanksScoredPointsAsSecondsUntilItStops)
{
    TimeControl clock;
    clock.SetRemaining(10.0f);
    gameWork.timeControl = &clock;
    auto sink = Make<TimeSinkModifier>(
        "<time_sink_mod length=\"5\"><time timePerFruit=\"0.5\" defer=\"true\"/></time_sink_mod>");
    EXPECT_TRUE(sink->IsListening());
    // Three points at 0.5 s each bank 1.5 s. Points taken away count as well, so the -2 that
    // follows brings the bank down to 0.5.
    AddScore(3, 0, false);
    EXPECT_EQ(sink->GetBankedTime(), 1.5f);
    AddScore(-2, 0, false);
    EXPECT_EQ(sink->GetBankedTime(), 0.5f);
    // The bank of 0.5 survives this start. Two more points add 1.0 for 1.5 in all, where a double
    // subscription would give 2.5 and a cleared bank 1.0.
    sink->Start(false, nullptr);
    AddScore(2, 0, false);
    EXPECT_EQ(sink->GetBankedTime(), 1.5f) << "a second start does not subscribe twice";
    sink->Stop();
    // After the stop, scored points no longer reach the sink, but the bank it had stays readable.
    // The clock has not moved either.
    AddScore(4, 0, false);
    EXPECT_EQ(sink->GetBankedTime(), 1.5f);
    EXPECT_EQ(clock.GetRemaining(), 10.0f);

    auto direct = Make<TimeSinkModifier>(
        "<time_sink_mod length=\"5\"><time timePerFruit=\"0.5\"/></time_sink_mod>");
    EXPECT_FALSE(direct->IsListening()) << "a sink that does not defer listens to nothing";
    AddScore(4, 0, false);
    EXPECT_EQ(clock.GetRemaining(), 10.0f);
    // A bank of -1 is the untouched default, which tells a sink that never banked from one whose
    // bank is at 0.
    EXPECT_EQ(direct->GetBankedTime(), -1.0f);
    gameWork.timeControl = nullptr;
}

TEST_F(TimeModifierTest, ASinkWithoutTimeIsReportedAndKeepsTheDefaults)
{
    // Here defer stands on the outer element and there is no time child, so it has no effect and
    // the sink does not listen.
    auto sink = Make<TimeSinkModifier>("<time_sink_mod length=\"5\" defer=\"true\"/>");
    EXPECT_TRUE(log.HasCondition("timeEl"));
    EXPECT_TRUE(log.MessageContains("Tried to make a time sink mod with out the time info"));
    EXPECT_EQ(sink->GetBankedTime(), -1.0f);
    EXPECT_EQ(sink->GetTimePerFruit(), 0.0f);
    EXPECT_FALSE(sink->IsListening());
}
} // namespace
