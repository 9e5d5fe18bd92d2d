// The countdown clock: its step in a timed game (the end in red, the flash and its ticks), the save's
// "timer", the power-ups' clock stop and clock speed, a super fruit's show, the slide with the HUD, and what it does outside a
// timed game.
#include "engine/sound/soundmanager.h"
#include "game/controls/superfruitcontrol.h"
#include "game/controls/timecontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/superfruitregistry.h"
#include "game/hud/hud.h"
#include "game/modes/freeplaymodecontrol.h"
#include "game/powerups/powerupmanager.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "tests/game/core/gameworktesting.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Pulpstrike;

// Free play that reports itself as timed, so that the clock counts down. The untimed test puts a
// plain FreePlayModeControl in its place.
class TimedModeControl : public FreePlayModeControl
{
public:
    bool IsTimed() const override { return true; }
};

class TimeControlTest : public PulpstrikeTest::GameWorkTest
{
protected:
    void SetUp() override
    {
        GameWorkTest::SetUp();
        gameWork.modeControl = new TimedModeControl();
        gameWork.hud = &hud;
        sounds = std::make_unique<GameSound>(Vellum::SoundManager::GetInstance());
        gameWork.gameSound = sounds.get();
        gameWork.roundOver = false;
        gameWork.hudSlideOffset = 0.0f;
        PowerUpManager::GetInstance().ResetFrame();
        clock.SetStartTime(90.9f);
        clock.Init();
    }
    void TearDown() override
    {
        PowerUpManager::GetInstance().ResetFrame();
        // gameWork holds a bare pointer to the sounds, so it is cleared before the object is
        // destroyed.
        gameWork.gameSound = nullptr;
        sounds.reset();
        GameWorkTest::TearDown();
    }
    bool IsRed() const { return clock.m_colour == TimeControl::kWarningColour; }
    // The tick names played since the capture began, in order.
    std::vector<std::string> Ticks() const
    {
        // The list is built anew from the captured reports, so the sizes from two calls show
        // whether anything ticked between them. Reports of other sounds are passed over.
        std::vector<std::string> ticks;
        for (const auto& report : log.Reports())
        {
            for (const char* name : {"Time-tick", "Time-tock"})
            {
                if (report.message == std::string("SFXPlay: ") + name)
                {
                    ticks.push_back(name);
                }
            }
        }
        return ticks;
    }

    HUD hud;
    std::unique_ptr<GameSound> sounds;
    // Declared after the HUD and so destroyed before it: a test that adds the clock to the HUD has
    // to remove it again before it ends.
    TimeControl clock;
    VellumTest::ReportCapture log;
};

TEST_F(TimeControlTest, CountsDownToZeroInRedAndFlashesBelowThreeSeconds)
{
    struct Case
    {
        // Below 3 s the colour follows the remaining time in eighths of a second, rounded down:
        // 2.98 * 8 = 23.84 gives 23, odd and red; 2.6 * 8 = 20.8 gives 20, even and white.
        float remaining, dt, expected;
        bool red;
    } cases[] = {
        {0.6f, 0.2f, 0.0f, true},     // below 0.5 s the clock ends at 0
        {2.99f, 0.01f, 2.98f, true},  // 23 eighths of a second: odd, red
        {2.8f, 0.1f, 2.7f, true},     // 21.6 → 21, odd
        {2.7f, 0.1f, 2.6f, false},    // 20.8 → 20, even
        {5.0f, 1.0f, 4.0f, false},    // above 3 s the colour is left as it was
        {0.0f, 0.5f, 0.0f, true},     // never below 0
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.remaining);
        // Above 3 s the clock leaves the colour alone, so the 5.0 row needs a known colour to
        // start from.
        clock.m_colour = Colour::White;
        clock.SetRemaining(c.remaining);
        clock.Update(c.dt);
        EXPECT_NEAR(clock.GetRemaining(), c.expected, 1e-5f);
        EXPECT_EQ(IsRed(), c.red);
        EXPECT_EQ(save.timer, clock.GetRemaining()) << "the save's timer follows the clock";
    }
}

TEST_F(TimeControlTest, EveryFlashBelowElevenSecondsTicksAlternatingTockAndTick)
{
    clock.SetRemaining(3.2f);
    int changes = 0;
    bool wasRed = IsRed();
    // 40 steps of 0.1 s cover 4 s, so the clock runs from 3.2 down to 0 and stands there for the
    // rest. A step is 0.8 of an eighth: it crosses at most one boundary, and no colour change is
    // skipped.
    for (int i = 0; i < 40; ++i)
    {
        clock.Update(0.1f);
        changes += IsRed() != wasRed ? 1 : 0;
        wasRed = IsRed();
    }
    const std::vector<std::string> ticks = Ticks();
    // From 3.1 s down to 0.5 s the colour changes on each odd/even eighth; the last change (to red at the end)
    // comes at 0, where nothing ticks.
    EXPECT_EQ(static_cast<int>(ticks.size()), changes - 1);
    // Keeps the loop below from passing on an empty list. About 20 eighths lie between 3 s and 0.5
    // s, well over the 10 asked for.
    ASSERT_GT(ticks.size(), 10u);
    for (size_t i = 1; i < ticks.size(); ++i)
    {
        EXPECT_NE(ticks[i], ticks[i - 1]) << "tick " << i;
    }

    // No tick above 11 s, where the colour never changes either.
    const size_t before = Ticks().size();
    clock.SetRemaining(20.0f);
    clock.m_colour = TimeControl::kWarningColour;
    clock.Update(0.1f);
    EXPECT_EQ(Ticks().size(), before);
}

TEST_F(TimeControlTest, StandsStillWhilePausedOverOrUnderAClockStopAndRunsAtTheClockSpeed)
{
    struct Case
    {
        const char* what;
        bool paused, over;
        // One second passes in each row, from 50: at half speed 50 - 1 * 0.5 = 49.5, while a
        // clock-stop time above 0 holds the clock at 50 whatever the speed.
        float stop, speed, expected;
    } cases[] = {
        {"running", false, false, 0.0f, 1.0f, 49.0f},
        {"paused", true, false, 0.0f, 1.0f, 50.0f},
        {"game over", false, true, 0.0f, 1.0f, 50.0f},
        {"clock stop", false, false, 2.0f, 1.0f, 50.0f},
        {"half speed", false, false, 0.0f, 0.5f, 49.5f},
        {"stop beats speed", false, false, 2.0f, 0.5f, 50.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PowerUpManager& powers = PowerUpManager::GetInstance();
        // Clears the stop and speed of the row before; the 2 s stop of the fourth row would
        // otherwise still hold the clock in the fifth.
        powers.ResetFrame();
        powers.AddClockStopTime(c.stop);
        powers.MultiplyClockSpeed(c.speed);
        gameWork.paused = c.paused;
        gameWork.roundOver = c.over;
        // A value the clock doesn't reach here, so a match below proves that this Update wrote the
        // save, even where the time stood still.
        save.timer = -1.0f;
        clock.SetRemaining(50.0f);
        clock.Update(1.0f);
        EXPECT_FLOAT_EQ(clock.GetRemaining(), c.expected);
        EXPECT_FLOAT_EQ(save.timer, c.expected) << "written also while the clock stands";
    }
}

TEST_F(TimeControlTest, StandsStillWhileASuperFruitsShowRunsAndNoTickPlays)
{
    // An entry of the registry is all the clock asks about; it never touches the entry.
    int key = 0;
    const auto* fruit = reinterpret_cast<const Fruit*>(&key);
    clock.SetRemaining(2.9f);
    // A step of 0 s sets the colour without moving the clock: 2.9 * 8 = 23.2 gives 23, odd and
    // red.
    clock.Update(0.0f); // flashing red from here
    const size_t ticks = Ticks().size();
    SuperFruitRegistry::Add(fruit, reinterpret_cast<SuperFruitControl*>(&key));
    ASSERT_TRUE(SuperFruitControl::IsAnyActive());
    for (int i = 0; i < 10; ++i)
    {
        clock.Update(0.1f);
    }
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 2.9f);
    EXPECT_FLOAT_EQ(save.timer, 2.9f) << "the save follows the standing clock";
    EXPECT_EQ(Ticks().size(), ticks);
    // The registry outlives the test and key is a local, so the same pair is taken out again; left
    // in, it would keep the clocks of later tests standing.
    SuperFruitRegistry::Remove(fruit, reinterpret_cast<SuperFruitControl*>(&key));
    clock.Update(0.1f);
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 2.8f) << "and runs again once the show is over";
}

TEST_F(TimeControlTest, TheSaveTimerComesBackOnResumeAndCloseOnlyResetsTheClock)
{
    clock.SetRemaining(42.0f);
    clock.Update(2.0f);
    EXPECT_FLOAT_EQ(save.timer, 40.0f);
    // No Update follows, so the clock says 5 while the save still says 40. The pause change has to
    // read the save to bring 40 back.
    clock.SetRemaining(5.0f);
    hud.AddControl(&clock, false);
    hud.OnPauseChanged();
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 40.0f);

    clock.m_colour = TimeControl::kWarningColour;
    hud.CloseAll();
    EXPECT_TRUE(hud.Contains(&clock)) << "the clock is never closed";
    EXPECT_FALSE(clock.IsFinished());
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 90.9f);
    EXPECT_EQ(clock.m_colour, Colour::White);
    hud.RemoveControl(&clock);
}

TEST_F(TimeControlTest, SlidesOutWithTheHudShowFactorAndTheSlideOffset)
{
    struct Case
    {
        // The full travel is 36 units, from 137 shown to 173 hidden. Half shown gives 137 + 0.5 *
        // 36 = 155, and a slide offset of -0.5 moves a fully shown clock by the same 18.
        float show, slide, y;
    } cases[] = {{1.0f, 0.0f, 137.0f}, {0.0f, 0.0f, 173.0f}, {0.5f, 0.0f, 155.0f}, {1.0f, -0.5f, 155.0f}};
    for (const Case& c : cases)
    {
        hud.m_showFactor = c.show;
        gameWork.hudSlideOffset = c.slide;
        clock.Update(0.0f);
        EXPECT_FLOAT_EQ(clock.m_position.y, c.y) << c.show << " " << c.slide;
    }
    EXPECT_FLOAT_EQ(clock.m_position.x, 50.0f - GetScreenWidth() / 2.0f) << "50 units in from the left edge";
}

TEST_F(TimeControlTest, OutsideATimedGameTheClockKeepsItsStartTimeAndLeavesTheSave)
{
    for (bool hasMode : {false, true})
    {
        DeleteModeControl();
        if (hasMode)
        {
            gameWork.modeControl = new FreePlayModeControl();
        }
        clock.Reset();
        // 7 differs from the 90.9 on the clock, so a write to the save would show. The position is
        // compared too, since in a timed game Update also places the clock.
        save.timer = 7.0f;
        const Vector3 start = clock.m_position;
        clock.Update(1.0f);
        EXPECT_FLOAT_EQ(clock.GetRemaining(), 90.9f);
        EXPECT_EQ(save.timer, 7.0f);
        EXPECT_EQ(clock.m_position, start);
    }
}

TEST(TimeControl, ANewClockStartsAtZeroUntilItsStartTimeIsSetAndReset)
{
    TimeControl clock;
    EXPECT_EQ(clock.GetStartTime(), -1.0f);
    EXPECT_EQ(clock.GetRemaining(), 0.0f);
    EXPECT_EQ(clock.GetControlType(), 4);
    EXPECT_FALSE(clock.m_notOwned);
    clock.SetStartTime(90.9f);
    clock.Reset();
    EXPECT_FLOAT_EQ(clock.GetRemaining(), 90.9f);
    // 90.9 - 100 = -9.1: the stop at 0 is made by Update, not here.
    clock.AddTime(-100.0f);
    EXPECT_FLOAT_EQ(clock.GetRemaining(), -9.1f) << "added time is not clamped";
}
} // namespace
