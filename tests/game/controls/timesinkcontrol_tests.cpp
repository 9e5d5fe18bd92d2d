// The time-sink figure: the bonus it adds to the clock once (twice over after the score multiplier ran, 
// nothing when cut short), the timing of its ending, the clock it keeps above a second, and its text.
#include "game/controls/timecontrol.h"
#include "game/controls/timesinkcontrol.h"
#include "game/hud/hud.h"
#include "game/modes/gamescore.h"
#include "tests/game/powerups/poweruptesting.h"

#include <string>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::PowerXml;

class TimeSinkControlTest : public PulpstrikeTest::PowerUpTest
{
protected:
    void SetUp() override
    {
        PowerUpTest::SetUp();
        gameWork.hud = &hud;
        // The sink reaches the clock through gameWork. The clock itself is not on the HUD, so
        // hud.Update doesn't count it down and a change in its time comes from the sink.
        gameWork.timeControl = &clock;
        PutPowers();
    }
    void PutPowers()
    {
        PutList(PowerXml("time_sink", "single=\"true\"",
                         "<time_sink_mod length=\"2\"><time timePerFruit=\"0.5\" defer=\"true\"/></time_sink_mod>"
                         "<effect><image defer=\"time\"/></effect>") +
                PowerXml("score_mult", "single=\"true\"", "<score_mod length=\"1\"/>"));
    }
    void TearDown() override
    {
        hud.Clear();
        PowerUpTest::TearDown();
    }
    std::string Figure(const TimeSinkControl& sink) const
    {
        char text[32];
        sink.FormatFigure(text, sizeof(text));
        return text;
    }

    HUD hud;
    TimeControl clock;
};

TEST_F(TimeSinkControlTest, TheBonusReachesTheClockOnceDoubledOnceAfterTheMultiplierAndNotWhenCutShort)
{
    struct Case
    {
        const char* what;
        bool multiplier, cutShort;
        float added;
    } cases[] = {{"plain", false, false, 3.0f}, {"after the multiplier", true, false, 6.0f},
                 {"cut short", false, true, 0.0f}, {"cut short after the multiplier", true, true, 0.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The case before ended in Release, so the powers are put in afresh.
        PutPowers();
        clock.SetRemaining(10.0f);
        ASSERT_NE(Activate("time_sink"), nullptr);
        // The loop at the end of a case runs until the sink has left the HUD, so the next case
        // starts with an empty one and its sink is the first control.
        auto* sink = dynamic_cast<TimeSinkControl*>(hud.GetControls().at(0));
        ASSERT_NE(sink, nullptr);
        // The multiplier runs apart from the sink's timed row and ends long before it: it only has to have
        // been seen once.
        const float multiplierLength = 0.5f;
        if (c.multiplier)
        {
            ASSERT_NE(Activate("score_mult", &multiplierLength), nullptr);
        }
        // 6 at 0.5 s each make a bonus of 3 s. The target stays 3 in the multiplier rows too; the
        // doubling shows on the clock, as 10 + 6 = 16.
        AddScore(6, 0, false);
        // A HUD update while the multiplier is still active lets the sink notice it; after the
        // loop below it would be too late.
        hud.Update(0.0f);
        // 4 * 0.25 = 1 s: past the multiplier's 0.5 s but short of the sink's 2 s.
        for (int i = 0; i < 4; ++i)
        {
            manager().Update(0.25f);
        }
        EXPECT_EQ(manager().IsPowerActive(Id("score_mult")), nullptr);
        hud.Update(0.0f);
        EXPECT_EQ(sink->GetTargetBonus(), 3.0f);
        for (int i = 0; i < 8 && sink->GetPower() != nullptr; ++i)
        {
            if (c.cutShort)
            {
                manager().ClearTimedPowers();
            }
            manager().Update(0.25f);
        }
        ASSERT_EQ(sink->GetPower(), nullptr);
        float elapsed = 0.0f;
        // 18 steps of 0.06 s end at 1.08 and the 19th, at 1.14, is the first past it. Once the
        // sink has left the HUD its pointer is no longer read through.
        while (hud.Contains(sink))
        {
            EXPECT_EQ(clock.GetRemaining(), 10.0f) << "nothing is added before 1.08 s, at " << elapsed;
            hud.Update(0.06f);
            elapsed += 0.06f;
        }
        EXPECT_NEAR(elapsed, 1.14f, 1e-4f) << "added in the first update past 1.08 s, and gone in it";
        EXPECT_FLOAT_EQ(clock.GetRemaining(), 10.0f + c.added);
        manager().Release();
    }
}

TEST_F(TimeSinkControlTest, TheFigurePopsShrinksAndFliesIntoTheClock)
{
    // With no power behind it, this sink starts its ending with the first update.
    TimeSinkControl sink;
    sink.SetTargetBonus(2.0f);
    clock.SetRemaining(30.0f);
    clock.m_position = Vector3(-190.0f, 137.0f, 0.0f);
    struct Step
    {
        float at, size;
    } steps[] = {{0.03f, 50.0f}, {0.33f, 80.0f}, {0.63f, 80.0f}, {1.075f, 32.0f}};
    float elapsed = 0.0f;
    for (const Step& step : steps)
    {
        // Update takes a time step, so the table's absolute times are turned into differences,
        // such as 0.33 - 0.03 = 0.3.
        sink.Update(step.at - elapsed);
        elapsed = step.at;
        EXPECT_NEAR(sink.GetTextSize(), step.size, 0.01f) << step.at;
    }
    EXPECT_NEAR(sink.m_anchor.y, 0.0f, 1e-4f);
    EXPECT_NEAR(sink.m_position.y, 137.0f, 0.02f) << "landed on the clock's line";
    EXPECT_LE(sink.m_position.x, -189.9f) << "at the clock, less half its own width (no font here)";
    EXPECT_FALSE(sink.IsFinished());
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 30.0f);
    sink.Update(0.01f);
    EXPECT_TRUE(sink.IsFinished());
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 32.0f);
}

TEST_F(TimeSinkControlTest, WhileTheFigureLivesTheClockNeverRunsOut)
{
    ASSERT_NE(Activate("time_sink"), nullptr);
    auto* sink = dynamic_cast<TimeSinkControl*>(hud.GetControls().at(0));
    ASSERT_NE(sink, nullptr);
    clock.SetRemaining(0.5f);
    // Nothing counts the clock down here, so the step shows as a gain: 0.5 + 0.1 = 0.6.
    hud.Update(0.1f);
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 0.6f) << "each update below 1 s adds its time step back";
    clock.SetRemaining(1.5f);
    hud.Update(0.1f);
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 1.5f);
}

TEST_F(TimeSinkControlTest, ASettledWholeSecondBonusReadsInFull)
{
    TimeSinkControl sink;
    EXPECT_EQ(Figure(sink), "+0:00");
    sink.SetTargetBonus(5.0f);
    for (int i = 0; i < 300; ++i)
    {
        sink.Update(1.0f / 60.0f);
    }
    EXPECT_EQ(Figure(sink), "+5:00");
    // The shown value settles 0.005 above the bonus, which leaves room for rounding error below
    // the whole second when the figure is cut to hundredths.
    EXPECT_NEAR(sink.GetDisplayed(), 5.005f, 1e-4f);
}
} // namespace
