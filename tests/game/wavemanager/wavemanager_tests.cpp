// The wave manager's frame: fixed steps and their carry, the halt flag, the time scale, the speed meter and
// gauge, the menus that throw nothing without a controller, and what a new game puts back (camera, slice
// streak, achievements).
#include "tests/game/wavemanager/wavemanagertesting.h"

#include "engine/types/stringhash.h"
#include "game/core/fruitcamera.h"
#include "game/save/achievementmanager.h"

#include <memory>

using Pulpstrike::gameWork;
using Pulpstrike::WaveManager;

namespace
{
using PulpstrikeTest::WaveManagerTest;

// A wave that only waits: its 100 s before delay shows how much wave time the steps ran.
const char* const kWaitingWave = "<WaveInfo><NextWaveDelay delay=\"100\"/><Spawn type=\"apple\" min=\"1\" max=\"1\"/></WaveInfo>";

// Counts steps by how far the wave's delay has dropped from its 100 s. That holds only while the
// delay still runs, and lround absorbs the float error of many small subtractions.
int StepsRun(const WaveManager& waves)
{
    return int(std::lround((100.0f - waves.GetWaveDelay()) / WaveManager::kStepTime));
}

// A step runs only while more than one step of time is held, so exactly one step's worth stays in
// the accumulator. 0.05 s at 60 steps a second therefore gives two steps and a carry of about
// 0.0167 s, not three steps and nothing.
TEST_F(WaveManagerTest, FramesRunWholeStepsAndCarryTheRest)
{
    struct Case
    {
        float frame;
        int steps;
        float carry;
    };
    // A carry of -1 means it is not compared: after 0.1 s the rest hangs on float rounding, so
    // that case checks the step count and the upper bound only.
    const Case cases[] = {{0.05f, 2, 0.016666664f}, {0.1f, 6, -1.0f}, {0.01f, 0, 0.01f}};
    for (const Case& c : cases)
    {
        // The manager is a singleton, so each case starts a new game to put the delay back to 100
        // s.
        StartWith(kWaitingWave);
        ASSERT_FLOAT_EQ(waves.GetWaveDelay(), 100.0f);
        waves.Update(c.frame);
        EXPECT_EQ(StepsRun(waves), c.steps) << c.frame;
        if (c.carry >= 0.0f)
        {
            EXPECT_NEAR(waves.GetStepAccumulator(), c.carry, 1e-7f) << c.frame;
        }
        EXPECT_LE(waves.GetStepAccumulator(), WaveManager::kStepTime);
    }
    // A steady 60 Hz: no step in the first frame (a whole step carried, not more), one in every later one.
    StartWith(kWaitingWave);
    waves.Update(WaveManager::kStepTime);
    EXPECT_EQ(StepsRun(waves), 0);
    EXPECT_FLOAT_EQ(waves.GetStepAccumulator(), WaveManager::kStepTime);
    for (int frame = 1; frame <= 30; ++frame)
    {
        // Each frame adds one step to the one already held, so exactly one runs and one is held
        // again.
        waves.Update(WaveManager::kStepTime);
        ASSERT_EQ(StepsRun(waves), frame);
    }
}

// The global wave dt grows with frame time and not with steps: 1 + 0.1 s * 0.5 = 1.05 while the
// waves are halted.
TEST_F(WaveManagerTest, HaltedOrBlockedWavesStandStill)
{
    StartWith(kWaitingWave, "<defaults globalDtStart=\"1\" globalDtInc=\"0.5\" globalDtMax=\"2\"/>");
    waves.SetHalted(true);
    waves.Update(0.1f);
    EXPECT_FLOAT_EQ(waves.GetWaveDelay(), 100.0f);
    EXPECT_FLOAT_EQ(waves.GetGlobalWaveDt(), 1.05f) << "the global wave dt still runs";
    waves.SetHalted(false);
    control->blocked = true;
    // A full second with a blocking controller would be some sixty steps, so an unchanged delay
    // shows that none of them reached the wave.
    waves.Update(1.0f);
    EXPECT_FLOAT_EQ(waves.GetWaveDelay(), 100.0f);
    control->blocked = false;
    // Three more seconds at 0.5 per second would take the value from 1.05 to at least 2.55, well
    // past the limit of 2.
    for (int i = 0; i < 30; ++i)
    {
        waves.Update(0.1f);
    }
    EXPECT_FLOAT_EQ(waves.GetGlobalWaveDt(), 2.0f) << "limited to globalDtMax";
}

// A wave with no delay and nothing to throw ends in the step that starts it, so the six steps of a
// 0.1 s frame end six waves. The controller's count and the manager's own must agree.
TEST_F(WaveManagerTest, WavesEndOneAfterAnotherUntilTheGameIsOver)
{
    StartWith("<WaveInfo><NextWaveDelay delay=\"0\"/><Spawn type=\"plum\" min=\"0\" max=\"0\"/></WaveInfo>");
    waves.Update(0.1f);
    EXPECT_EQ(control->wavesEnded, 6) << "an empty wave ends in its first step";
    EXPECT_EQ(waves.GetWaveCount(0), 6);
    gameWork.roundOver = true;
    waves.Update(0.1f);
    EXPECT_EQ(control->wavesEnded, 6) << "after game over only a running freeze ends waves";
    gameWork.roundOver = false;
}

// The scale is a product: the controller's factor, or 1 when there is none, and in challenge mode
// also the dt of the current wave.
TEST_F(WaveManagerTest, TheTimeScaleComesFromTheModeAndTheChallengeWave)
{
    StartWith(kWaitingWave);
    control->dtScale = 0.5f;
    EXPECT_FLOAT_EQ(waves.GetDtScale(0), 0.5f) << "classic: the controller's own";
    // gameWork owns the fake controller, so control must not be used in this test from here on.
    Pulpstrike::DeleteModeControl();
    EXPECT_FLOAT_EQ(waves.GetDtScale(0), 1.0f) << "no controller";
    // The mode is set before the controller is created, and the list is stored before Init reads
    // it. Reset then starts the game on that wave.
    gameWork.gameMode = 1;
    Pulpstrike::CreateModeControl();
    files.Put("xml/ch1challengeWaveList.xml",
              "<waveManagerFile><WaveInfo><Wave_dt dt=\"0.25\"/><Spawn type=\"apple\"/></WaveInfo></waveManagerFile>");
    waves.Init();
    waves.Reset(true);
    EXPECT_FLOAT_EQ(waves.GetDtScale(0), 0.25f) << "challenge: the controller's times the wave's dt";
    gameWork.gameMode = 0;
}

TEST_F(WaveManagerTest, SpeedLossTimeAndTheSpeedGauge)
{
    StartWith(kWaitingWave);
    waves.AddSpeedLossTime(0.05f, 0);
    EXPECT_FLOAT_EQ(waves.GetSpeedLossTime(), 0.0f) << "a meter at 0 stays there";
    // Starting at 0.98, another 0.05 would make 1.03, so the meter must stop at its upper end of
    // 1.
    waves.SetSpeedLossTime(0.98f);
    waves.AddSpeedLossTime(0.05f, 0);
    EXPECT_FLOAT_EQ(waves.GetSpeedLossTime(), 1.0f);
    struct Case
    {
        int level;
        float bonus;
        float gauge;
    };
    // These cases fit (level + 1 - bonus / 2.5) / 6, limited to 1. Level 2 with bonus 1.25 gives
    // (3 - 0.5) / 6 = 2.5 / 6, and level 6 with no bonus would give 7 / 6 but stays at 1.
    const Case cases[] = {{6, 0.0f, 1.0f}, {6, 2.5f, 1.0f}, {0, 2.5f, 0.0f}, {0, 0.0f, 1.0f / 6.0f}, {2, 1.25f, 2.5f / 6.0f}};
    for (const Case& c : cases)
    {
        waves.SetBlitzLevel(c.level);
        waves.SetNextComboBonus(c.bonus);
        EXPECT_FLOAT_EQ(waves.GetSpeedGauge(0), c.gauge) << c.level << " " << c.bonus;
    }
    // The manager outlives the test, so the level and bonus are put back for the next one.
    waves.SetBlitzLevel(0);
    waves.SetNextComboBonus(0.0f);
}

// speedLoss is the time in seconds a full meter takes to empty: after 0.5 s of 2 s, 0.75 is left.
TEST_F(WaveManagerTest, TheSpeedMeterDrainsOverTheWavesSpeedLossAndEndsTheBlitz)
{
    StartWith("<WaveInfo><NextWaveDelay delay=\"100\" speedLoss=\"2\"/><Spawn type=\"apple\"/></WaveInfo>");
    // The statistic starts at 3 so that its return to 0 at the end can be seen.
    save.SetStat("blitz_bonus", 3, false, false);
    waves.SetSpeedLossTime(1.0f);
    waves.SetBlitzLevel(3);
    waves.SetDesiredSpeed(4.0f);
    waves.Update(0.5f);
    // The tolerance leaves room for one step held in the accumulator, which is worth 1/60 / 2 =
    // 0.0083 of the meter.
    EXPECT_NEAR(waves.GetSpeedLossTime(), 0.75f, 0.01f);
    EXPECT_GT(waves.GetSpeed(), 2.0f) << "moves towards the desired speed at 5 per second";
    // Two more seconds make 2.5 s in all, past the 2 s the meter lasts. Emptying it must clear
    // both the blitz level and the statistic.
    for (int i = 0; i < 20; ++i)
    {
        waves.Update(0.1f);
    }
    EXPECT_FLOAT_EQ(waves.GetSpeedLossTime(), 0.0f);
    EXPECT_EQ(waves.GetBlitzLevel(0), 0);
    EXPECT_EQ(save.GetStat("blitz_bonus"), 0);
}

TEST_F(WaveManagerTest, WithoutAControllerTheWavesThrowNothingAndTheirTimeStandsStill)
{
    StartWith("<WaveInfo><NextWaveDelay delay=\"0.5\"/>"
              "<Spawn type=\"apple\" min=\"1\" max=\"1\"/></WaveInfo>");
    // Only the pointer is cleared. The fake lives on through control and must go back into
    // gameWork, its owner, before the test ends.
    gameWork.modeControl = nullptr;
    const float gameTime = gameWork.gameTime;
    // Six seconds pass in all, many times the 0.5 s delay, so a wave whose time ran on would have
    // thrown its fruit.
    for (int i = 0; i < 5; ++i)
    {
        waves.Update(1.2f);
        Run(0.0f);
    }
    EXPECT_EQ(Live(Pulpstrike::kEntityTypeFruit), 0) << "the menus throw nothing";
    EXPECT_FLOAT_EQ(waves.GetWaveDelay(), 0.5f);
    EXPECT_FLOAT_EQ(gameWork.gameTime, gameTime);
    // With the controller back the wave runs on and throws its fruit.
    gameWork.modeControl = control;
    waves.Update(1.0f);
    Run(0.0f);
    EXPECT_EQ(Live(Pulpstrike::kEntityTypeFruit), 1);
}

// Every new game opens the retry window; five seconds of play close it, paused frames (no time) do not.
TEST_F(WaveManagerTest, ANewGameOpensTheRetryWindowAndFiveSecondsOfPlayCloseIt)
{
    StartWith(kWaitingWave);
    // The second round runs on the game that Reset(false) starts at the end of the first, so a
    // retry must open the window and zero the clock just as a first game does.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round == 0 ? "the first game" : "a retry");
        EXPECT_TRUE(gameWork.retryWindow);
        EXPECT_EQ(gameWork.gameTime, 0.0f);
        // 295 frames are about 4.92 s, just short of the limit even with one step held back.
        for (int frame = 0; frame < 295; ++frame)
        {
            waves.Update(1.0f / 60.0f);
        }
        EXPECT_TRUE(gameWork.retryWindow) << "open after " << gameWork.gameTime << " s";
        for (int frame = 0; frame < 10; ++frame)
        {
            waves.Update(0.0f);
        }
        EXPECT_TRUE(gameWork.retryWindow) << "frames without time keep it open";
        // Stops at the first frame that takes the clock past the limit, so the window is checked
        // right as it closes. The count of six only keeps a stuck clock from looping forever.
        for (int frame = 0; frame < 6 && gameWork.gameTime <= WaveManager::kRetryWindow; ++frame)
        {
            waves.Update(1.0f / 60.0f);
        }
        ASSERT_GT(gameWork.gameTime, WaveManager::kRetryWindow);
        EXPECT_FALSE(gameWork.retryWindow) << "closed at " << gameWork.gameTime << " s";
        // One more frame shows that the window stays closed once it has closed.
        waves.Update(1.0f / 60.0f);
        EXPECT_FALSE(gameWork.retryWindow);
        waves.Reset(false);
    }
}

TEST_F(WaveManagerTest, TheDebugOverlayNamesTheTimeScaleAndTheWave)
{
    StartWith("<WaveInfo debugName=\"opener\"><Spawn type=\"apple\"/></WaveInfo>");
    // The flag is raised only around Draw, since gameWork is shared with the other tests. The text
    // holds the time scale to three decimals, then the wave's index and its debugName.
    gameWork.showDebugText = true;
    waves.Draw(0);
    gameWork.showDebugText = false;
    EXPECT_STREQ(waves.GetDebugText(), "1.000 :DT\n0, opener :Wave");
}

TEST_F(WaveManagerTest, ANewGamePutsTheCameraOnTheViewAxisAndForgetsTheLastGamesStreak)
{
    auto camera = std::make_unique<Pulpstrike::FruitCamera>();
    camera->SetProjection(1.0f, 10000.0f, 16.95f, 11.3f, 0);
    camera->SetPosition(Vector3(0.0f, 360.0f, 10.0f)); // where the menus look from
    camera->SetUp(Vector3(0.0f, 0.0f, 1.0f));
    camera->SetTarget(Vector3(5.0f, 5.0f, 0.0f));
    // The camera must be in place before StartWith, whose Reset(true) moves it.
    gameWork.camera = camera.get();
    // Leftovers of a last game: a streak of four plums and a missed fruit, which the new game has
    // to forget.
    Pulpstrike::SetSameTypeStreak(kPlum, 4);
    gameWork.fruitMissed = true;
    StartWith(kWaitingWave);
    // The local unique_ptr owns the camera, so gameWork must let go of it before the test ends.
    gameWork.camera = nullptr;
    // 11.3 degrees is 2056 angle units: 160 / tan(2056 units) = 801, within the angle table's steps.
    EXPECT_EQ(camera->GetTarget(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(camera->GetUp(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(camera->GetPosition().x, 0.0f);
    EXPECT_EQ(camera->GetPosition().y, 0.0f);
    EXPECT_NEAR(camera->GetPosition().z, 801.0f, 5.0f);
    EXPECT_EQ(Pulpstrike::GetLastSlicedFruitType(), -1);
    EXPECT_EQ(Pulpstrike::GetSameTypeStreak(), 0);
    EXPECT_FALSE(gameWork.fruitMissed);

    waves.Reset(true); // and without a camera nothing is touched
}

TEST_F(WaveManagerTest, EveryWaveHandsTheStatisticsAndTheScoreToTheAchievements)
{
    const auto entry = [](const char* id, const char* type, const char* extra) {
        return std::string("<achievement id=\"") + id + "\" social_id=\"s." + id +
               "\" name=\"ACHIEVEMENT_01\" score=\"10\" texture=\"achievements/none\" type=\"" + type + "\" " +
               extra + "/>";
    };
    // The list has to be stored before Load reads it. Each total lies at or below what is counted
    // later: 30 games for 25, 3 slices for 3, a score of 120 for 100.
    files.Put(Pulpstrike::AchievementManager::kListFile,
              std::string("<?xml version=\"1.0\"?><achievementManagerFile>") +
                  entry("1_games", "SPECIFIC", "total=\"25\" specific_type=\"games\" mode=\"CLASSIC\"") +
                  entry("2_slices", "SPECIFIC", "total=\"3\" specific_type=\"slices\" mode=\"CLASSIC\"") +
                  entry("3_score", "SCORE", "total=\"100\" mode=\"CLASSIC\"") + "</achievementManagerFile>");
    Pulpstrike::AchievementManager& achievements = Pulpstrike::AchievementManager::GetInstance();
    achievements.Load();
    StartWith(kWaitingWave);
    // Counted without the checks hearing of it: only the wave's report can unlock.
    save.AddStat("games", Vellum::HashStringNoCase("games"), 30, true, false);
    save.AddStat("slices", Vellum::HashStringNoCase("slices"), 3, false, false);
    const auto queued = [&](const char* id) { return save.GetUnlockStatus(Vellum::HashStringNoCase(id)) == 2; };
    // 30 games already pass the total of 25, so this shows that counting alone queued nothing.
    ASSERT_FALSE(queued("1_games"));
    gameWork.score = 120;
    // Called directly, so the report is made without running a frame.
    waves.ChooseNextWave(0);
    EXPECT_TRUE(queued("1_games")) << "a lifetime statistic";
    EXPECT_TRUE(queued("2_slices")) << "a statistic of this game";
    EXPECT_TRUE(queued("3_score"));
    // The achievement manager is a singleton too, so this test's list is released from it.
    achievements.Release();
}
} // namespace
