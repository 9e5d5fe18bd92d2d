// The game flow over real fruit, the HUD and the classic stand-in: a bomb cut's sequence and its clearing of
// the field, the situations every flow function moves between, the day-streak statistics, the restart's
// pull-in and the results stand-in's way back to the menus.
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask.h"
#include "game/gametask/gametask_internal.h"
#include "game/hud/hud.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/screens/mainscreen.h"
#include "game/screens/pausescreen.h"
#include "game/screens/resultsscreen.h"
#include "tests/game/entities/fruittesting.h"

#include <cmath>
#include <functional>

using Pulpstrike::gameWork;

namespace
{
// Counts the controls whose dynamic type is T or derives from it, by a cast that gives null for
// the others. The tests use it to tell one screen from a doubled one, and to see when a screen has
// left the HUD.
template <typename T> int CountControls(const Pulpstrike::HUD& hud)
{
    int n = 0;
    for (Pulpstrike::HUDControl* control : hud.GetControls())
    {
        n += dynamic_cast<T*>(control) != nullptr ? 1 : 0;
    }
    return n;
}

// Stands in for a bomb blast: an entity that does nothing.
class TestBlast : public Pulpstrike::Entity
{
public:
    // The three overrides are empty, so a change seen in the entity's flags comes from the step
    // under test and not from the blast itself.
    void Update(float dt) override { (void)dt; }
    void Draw() override {}
    void UpdateAnimation(float dt) override { (void)dt; }
};

// Fruit in play with the HUD, the camera, a hidden main screen and the classic stand-in.
class GameFlowTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    // Much of what is set here is game-wide and outlives a test, so the flags, the pause lock and
    // the bomb point are put back to known values before each one. The HUD and main screen
    // pointers in gameWork must be set before the flow functions run, since those show screens and
    // read the main screen's state.
    void SetUp() override
    {
        FruitPlayTest::SetUp();
        gameWork.hud = &hud;
        gameWork.camera = &camera;
        gameWork.mainScreen = &mainScreen;
        mainScreen.SetPersistent(true);
        // The HUD is given the address of a member of the fixture, not of a heap object, so
        // teardown has to take it off again by hand.
        hud.AddControl(&mainScreen, false);
        gameWork.gameMode = 0;
        Pulpstrike::CreateModeControl();
        gameWork.paused = false;
        gameWork.resumeGame = false;
        Pulpstrike::SetChallengeBombHit(false);
        // TaskState hands out a reference to the shared state, so these writes change what the
        // flow functions themselves see.
        Pulpstrike::GameTaskState& state = Pulpstrike::TaskState();
        state.pauseLock = false;
        state.pauseToggleRequested = false;
        state.bombPoint = Vector3(0.0f, 0.0f, 0.0f);
    }
    void TearDown() override
    {
        // The other controls go first, then the main screen by name. The fixture destroys
        // mainScreen before hud, as members die in reverse order of declaration, so a main screen
        // left in the HUD would leave it with a dangling pointer.
        hud.Clear();
        hud.RemoveControl(&mainScreen);
        gameWork.mainScreen = nullptr;
        gameWork.restartPending = false;
        gameWork.restartCountdown = 0.0f;
        gameWork.menuTransition = 0.0f;
        // The wave manager is a singleton: a time factor such as the 0.5 of the restart test would
        // otherwise carry over into the next test.
        Pulpstrike::WaveManager::GetInstance().SetTimeFactor(1.0f);
        FruitPlayTest::TearDown();
    }

    Pulpstrike::HUD hud;
    Pulpstrike::FruitCamera camera;
    Pulpstrike::MainScreen mainScreen; // no UI screen: hidden until shown
};
} // namespace

// Follows one classic cut from the hit to the results. The fruit rests at a known place, so its
// later position and velocity can come only from the clearing.
TEST_F(GameFlowTest, AClassicBombCutRunsTheSequenceClearsTheFieldAtOneAndAHalfSecondsAndEndsTheGameOnce)
{
    Pulpstrike::Fruit* fruit = Throw(kApple, Vector3(50.0f, 20.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::OnBombHit(Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(gameWork.gameOverTime, 3.2f);
    EXPECT_EQ(save.GetStat("bomb"), 1);
    EXPECT_TRUE(log.MessageContains("Bomb-explode"));
    EXPECT_FLOAT_EQ(camera.GetShakeTime(), 1.6f);
    EXPECT_FALSE(Pulpstrike::IsChallengeBombHit());

    // The game task's countdown: nothing happens to the field until the timer crosses 1.5 s.
    for (float previous = 3.2f; previous > 1.6f; previous -= 0.1f)
    {
        // GameOverStep takes the time before the frame as its argument and finds the time after it
        // in gameOverTime, so the field is lowered first. The first round goes from 3.2 to 3.1.
        gameWork.gameOverTime = previous - 0.1f;
        Pulpstrike::GameOverStep(previous);
    }
    EXPECT_FALSE(fruit->IsSliced());
    // This pair, 1.6 before and 1.5 after, reaches the threshold, and the field is cleared within
    // this one call.
    gameWork.gameOverTime = 1.5f;
    Pulpstrike::GameOverStep(1.6f);
    EXPECT_TRUE(fruit->IsSliced()) << "cut outward from the bomb";
    // -1.5 * 320 is -480, the same height below the screen that the clearing tests further down
    // expect.
    EXPECT_FLOAT_EQ(fruit->m_position.y, -1.5f * 320.0f);
    EXPECT_FLOAT_EQ(fruit->m_velocity.y, -1.5f);

    // The classic mode's end of game: the results once, whatever a second call's reason.
    Pulpstrike::GameOver(-1);
    EXPECT_TRUE(gameWork.roundOver);
    EXPECT_EQ(CountControls<Pulpstrike::ResultsScreen>(hud), 1);
    EXPECT_EQ(save.go_fact, -1);
    // The save starts without a streak, so the first finished game makes it 1. The value is kept
    // to show that the two later calls do not count the game again.
    const int streak = save.GetStat("CLASSIC_days");
    EXPECT_EQ(streak, 1);
    Pulpstrike::GameOver(3);
    Pulpstrike::GameOver(-1);
    EXPECT_EQ(CountControls<Pulpstrike::ResultsScreen>(hud), 1);
    EXPECT_EQ(save.GetStat("CLASSIC_days"), streak);

    // A bomb cut after the end starts nothing.
    gameWork.gameOverTime = 0.0f;
    // GameOver does not stop a running sequence, so the timer still stood at 1.5 and was set to 0
    // by hand above. Staying at 0 now shows that the cut was refused because the round is over.
    Pulpstrike::OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(gameWork.gameOverTime, 0.0f);
    EXPECT_EQ(save.GetStat("bomb"), 1);
}

TEST_F(GameFlowTest, AChallengeBombCutRunsAShortSequenceUnlessTheMenuShowsAndRemovesTheBlastsBelowItsStepTime)
{
    // With the menu showing, the cut must leave no trace: neither a timer nor the sound. The same
    // call is then made with the main screen hidden, so the screen's state alone makes the
    // difference.
    mainScreen.SetState(Pulpstrike::MainScreen::kStateMenu);
    Pulpstrike::OnChallengeBombHit(Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_FLOAT_EQ(gameWork.gameOverTime, 0.0f);
    EXPECT_FALSE(log.MessageContains("menu-bomb"));

    mainScreen.SetState(Pulpstrike::MainScreen::kStateHidden);
    Pulpstrike::OnChallengeBombHit(Vector3(5.0f, 5.0f, 0.0f));
    EXPECT_FLOAT_EQ(gameWork.gameOverTime, 2.0f);
    EXPECT_TRUE(log.MessageContains("menu-bomb"));
    EXPECT_TRUE(Pulpstrike::IsChallengeBombHit());
    EXPECT_FALSE(Pulpstrike::IsGameOverFlashDone());
    EXPECT_EQ(save.GetStat("bomb"), 0) << "only a classic cut counts";

    // The blast is added after the cut and is marked rather than deleted by the step, which is why
    // its flags can still be read below.
    Pulpstrike::Entity* blast = actors->AddEntity(new TestBlast(), Pulpstrike::kEntityTypeBombBlast);
    gameWork.gameOverTime = 1.6f;
    Pulpstrike::GameOverStep(1.7f);
    EXPECT_EQ(blast->m_flags & Pulpstrike::Entity::FLAG_DEAD, 0u) << "above 1.55 s the blasts stay";
    gameWork.gameOverTime = 1.5f;
    // The step from 1.6 to 1.5 passes 1.55, where the step from 1.7 to 1.6 did not. The blast must
    // end up with both flags, dead and asleep, hence the comparison with the whole mask.
    Pulpstrike::GameOverStep(1.6f);
    EXPECT_EQ(blast->m_flags & (Pulpstrike::Entity::FLAG_DEAD | Pulpstrike::Entity::FLAG_ASLEEP),
              Pulpstrike::Entity::FLAG_DEAD | Pulpstrike::Entity::FLAG_ASLEEP);
    // The flash still counted as running at 2.0 s; at 0.99 s it is done, although the timer is
    // above 0 and the sequence goes on.
    gameWork.gameOverTime = 0.99f;
    EXPECT_TRUE(Pulpstrike::IsGameOverFlashDone());

    // A classic cut clears the challenge flag.
    Pulpstrike::OnBombHit(Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_FALSE(Pulpstrike::IsChallengeBombHit());
}

// Each row puts the game into one situation, calls one flow function and compares the flags
// afterwards. A new flow function, or a changed rule for an old one, belongs in this table.
TEST_F(GameFlowTest, EveryFlowFunctionMovesBetweenTheSituationsOfTheStateTable)
{
    // These four gameWork fields tell the situations apart. The time in an expected situation is
    // not compared, because sequences differ in length: a classic cut sets 3.2 s and a challenge
    // cut 2.0 s.
    struct Situation
    {
        bool roundOver, paused;
        float gameOverTime;
        bool restartPending;
    };
    const Situation menus{true, false, 0.0f, false}, play{false, false, 0.0f, false};
    const Situation paused{false, true, 0.0f, false}, sequence{false, false, 2.0f, false};
    // In these fields the results look the same as the menus; the two names just make the rows
    // readable. The screens themselves are checked by other tests.
    const Situation results{true, false, 0.0f, false}, restarting{true, false, 0.0f, true};
    const auto resume = []
    {
        // The request alone does not end the pause. The flag changes in the next render of the
        // game task, so both calls are needed, in this order.
        Pulpstrike::RequestResume();
        Pulpstrike::GameTaskRender(0.0f, false); // the render's toggle
    };
    const auto pauseButton = []
    {
        // The button event must come back as handled even when the pause is locked, since
        // lockedPauseButton goes through this check too.
        bool handled = false;
        Pulpstrike::OnPauseButton(nullptr, handled);
        EXPECT_TRUE(handled);
    };
    const auto lockedPauseButton = [&]
    {
        Pulpstrike::BlockPauseFor(0.5f);
        pauseButton();
    };
    const auto startGameAndPlay = []
    {
        // StartGame leaves roundOver set, and a wave update does not clear it. Code that takes the
        // start of a game for the start of play would therefore act too early.
        Pulpstrike::StartGame();
        EXPECT_TRUE(gameWork.roundOver) << "starting";
        Pulpstrike::WaveManager::GetInstance().Update(0.0f);
        EXPECT_TRUE(gameWork.roundOver) << "the waves alone do not begin play";
        gameWork.roundOver = false; // as the screen that started the game does once it is ready
    };
    const auto resumeSaved = []
    {
        // The flag says that there is a saved game to resume. The loop clears it before each row,
        // so the row with no saved game makes the same call and stays in the menus.
        gameWork.resumeGame = true;
        Pulpstrike::ResumeSavedGame(true);
    };
    const struct
    {
        const char* name;
        Situation from;
        std::function<void()> flow;
        Situation to;
        // Kept apart from the target situation because ending a game does not stop the sequence:
        // GameOver during the sequence leads to the results with the timer still running.
        bool sequenceRuns; // gameOverTime above 0 afterwards
    } cases[] = {
        {"PauseGame in play", play, &Pulpstrike::PauseGame, paused, false},
        {"PauseGame in the menus", menus, &Pulpstrike::PauseGame, menus, false},
        {"PauseGame during the sequence", sequence, &Pulpstrike::PauseGame, sequence, true},
        {"PauseGame while paused", paused, &Pulpstrike::PauseGame, paused, false},
        {"the pause button in play", play, pauseButton, paused, false},
        {"the pause button while locked", play, lockedPauseButton, play, false},
        {"RequestResume and the render", paused, resume, play, false},
        {"Unpause", paused, &Pulpstrike::Unpause, play, false},
        {"OnBombHit in play", play, [] { Pulpstrike::OnBombHit(Vector3(0.0f, 0.0f, 0.0f)); }, sequence, true},
        {"OnBombHit after the end", results, [] { Pulpstrike::OnBombHit(Vector3(0.0f, 0.0f, 0.0f)); }, results,
         false},
        {"OnChallengeBombHit in play", play, [] { Pulpstrike::OnChallengeBombHit(Vector3(0.0f, 0.0f, 0.0f)); },
         sequence, true},
        {"GameOver in play", play, [] { Pulpstrike::GameOver(-1); }, results, false},
        {"GameOver during the sequence", sequence, [] { Pulpstrike::GameOver(-1); }, results, true},
        {"RequestRestart", play, &Pulpstrike::RequestRestart, restarting, false},
        {"StartNewGame", restarting, &Pulpstrike::StartNewGame, play, false},
        {"QuitToMenu from the results", results, [] { Pulpstrike::QuitToMenu(true); }, menus, false},
        {"StartGame, then play begins", menus, startGameAndPlay, play, false},
        {"QuitGame in play", play, &Pulpstrike::QuitGame, menus, false},
        {"ResumeSavedGame", menus, resumeSaved, paused, false},
        {"ResumeSavedGame with no saved game", menus, [] { Pulpstrike::ResumeSavedGame(true); }, menus, false},
        {"RestoreGameState of a game in play", menus, [] { Pulpstrike::RestoreGameState(-1, -1.0f, 0.0f, 0.0f); },
         play, false},
        {"RestoreGameState of an ended game", menus, [] { Pulpstrike::RestoreGameState(2, 1.0f, 1.0f, 0.5f); },
         results, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Drops the screens that the row before has opened, such as a pause or results screen.
        hud.Clear();
        gameWork.roundOver = c.from.roundOver;
        gameWork.paused = c.from.paused;
        gameWork.gameOverTime = c.from.gameOverTime;
        gameWork.restartPending = c.from.restartPending;
        gameWork.resumeGame = false;
        Pulpstrike::TaskState().pauseLock = false;
        // A row that returns to the menus may leave no mode control behind, so a new one is made
        // for each row before its flow runs.
        Pulpstrike::CreateModeControl();
        c.flow();
        EXPECT_EQ(gameWork.roundOver, c.to.roundOver);
        EXPECT_EQ(gameWork.paused, c.to.paused);
        EXPECT_EQ(gameWork.gameOverTime > 0.0f, c.sequenceRuns);
        EXPECT_EQ(gameWork.restartPending, c.to.restartPending);
    }
}

// The pause screen watches the pause flag: a HUD update during the pause keeps it, and the first
// update after the render has lifted the pause removes it.
TEST_F(GameFlowTest, PausingShowsThePauseScreenUntilThePauseEnds)
{
    Pulpstrike::PauseGame();
    ASSERT_EQ(CountControls<Pulpstrike::PauseScreen>(hud), 1);
    EXPECT_TRUE(log.HasMessage("PauseScreen::Init> the game is paused"));
    hud.Update(0.1f);
    EXPECT_EQ(CountControls<Pulpstrike::PauseScreen>(hud), 1);
    Pulpstrike::RequestResume();
    Pulpstrike::GameTaskRender(0.0f, false);
    hud.Update(0.1f);
    EXPECT_EQ(CountControls<Pulpstrike::PauseScreen>(hud), 0);
}

TEST_F(GameFlowTest, ClearingTheFieldCutsWholeFruitOutwardLeavesMenuFruitAndOnlyDropsDuringARestart)
{
    // With the bomb at the origin, the outward direction of a fruit is simply its position, which
    // gives the slice directions expected below.
    Pulpstrike::TaskState().bombPoint = Vector3(0.0f, 0.0f, 0.0f);
    Pulpstrike::Fruit* near = Throw(kApple, Vector3(30.0f, 40.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::Fruit* far = Throw(kPlum, Vector3(600.0f, 800.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // This fruit lies exactly on the bomb, so its outward direction has length 0. It must still be
    // cut, and the finite checks below would catch a division by that length.
    Pulpstrike::Fruit* onBomb = Throw(kKiwi, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::Fruit* menu = Throw(kApple, Vector3(10.0f, 10.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    menu->m_isMenuFruit = true;
    Pulpstrike::ClearPlayfield(false, false);

    EXPECT_TRUE(near->IsSliced());
    // At (30, 40) the distance is 50, so the offset is kept as the stroke. At (600, 800) it is
    // 1000, so the stroke is shortened to length 20.
    EXPECT_FLOAT_EQ(near->m_sliceDirection.x, 30.0f);
    EXPECT_FLOAT_EQ(near->m_sliceDirection.y, 40.0f);
    EXPECT_NEAR(far->m_sliceDirection.Length(), 20.0f, 1e-4f) << "over 400 units: a stroke of length 20";
    EXPECT_TRUE(onBomb->IsSliced());
    for (const Pulpstrike::Fruit* f : {near, far, onBomb})
    {
        // Both halves are moved, the fruit's own position and that of its second piece; otherwise
        // one half would stay on the screen.
        EXPECT_FLOAT_EQ(f->m_position.y, -480.0f);
        EXPECT_FLOAT_EQ(f->m_piecePosition.y, -480.0f);
        EXPECT_TRUE(std::isfinite(f->m_velocity.x) && std::isfinite(f->m_pieceVelocity.x));
    }
    EXPECT_FALSE(menu->IsSliced());
    EXPECT_FLOAT_EQ(menu->m_position.y, 10.0f);

    // During a restart the fruit only fall.
    Pulpstrike::Fruit* dropped = Throw(kApple, Vector3(30.0f, 40.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // The flag is what ClearPlayfield goes by: the same call as before now moves the fruit down
    // without cutting it.
    gameWork.restartPending = true;
    Pulpstrike::ClearPlayfield(false, false);
    EXPECT_FLOAT_EQ(dropped->m_sliceTimer, -1.0f) << "not cut";
    EXPECT_FLOAT_EQ(dropped->m_position.y, -480.0f);
    EXPECT_EQ(save.GetStat("all"), 0) << "nothing scored";
}

TEST_F(GameFlowTest, TheOffscreenClearingDropsOnlyWhatLiesBeyondTheScreensEdges)
{
    // Positions count from the middle of the screen, so its side edge is at half the width. The
    // limit lies a little beyond: with a width of 480, for example, 259.2 stays and 268.8 is
    // dropped. Upwards, 80 stays and 180 is dropped.
    const float width = Pulpstrike::GetScreenWidth();
    Pulpstrike::Fruit* inside = Throw(kApple, Vector3(0.54f * width, 80.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::Fruit* wide = Throw(kApple, Vector3(0.56f * width, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::Fruit* high = Throw(kApple, Vector3(0.0f, 180.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::ClearOffscreenPlayfield();
    EXPECT_FALSE(inside->IsSliced());
    EXPECT_FLOAT_EQ(inside->m_position.y, 80.0f);
    for (const Pulpstrike::Fruit* f : {wide, high})
    {
        EXPECT_TRUE(f->IsSliced());
        EXPECT_FLOAT_EQ(f->m_position.y, -480.0f);
    }
}

TEST_F(GameFlowTest, PausingCountsEveryLiveBeanOnce)
{
    ASSERT_TRUE(Load(PulpstrikeTest::PlayFruitList() + PulpstrikeTest::FruitXml("bean", "chance=\"0\"")));
    const int bean = Pulpstrike::FruitTypeFromName(Id("bean"), false);
    // A name that is not found must stop the test here, before the index is used to throw fruit.
    ASSERT_GE(bean, 0);
    Throw(bean, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Throw(bean, Vector3(10.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::Fruit* gone = Throw(bean, Vector3(20.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    gone->Kill(false);
    Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::PauseGame();
    // Three beans were thrown and one of them killed, which leaves 2. The apple does not count.
    EXPECT_EQ(save.GetStat("pause_with_bean"), 2);
    EXPECT_EQ(save.lifetimeStats.count(Id("pause_with_bean")), 0u) << "a per-game statistic";
}

TEST_F(GameFlowTest, KillPlayfieldKillsAllButTheMenuFruit)
{
    // The two fruit differ in nothing but the menu flag set below, so that flag alone decides
    // which one survives.
    Pulpstrike::Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Pulpstrike::Fruit* menu = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    menu->m_isMenuFruit = true;
    Pulpstrike::KillPlayfield();
    EXPECT_FALSE(Alive(fruit));
    EXPECT_TRUE(Alive(menu));
    EXPECT_EQ(Pulpstrike::GetMissCount(), 0) << "not counted as dropped";
}

TEST_F(GameFlowTest, TheDayStreakGrowsOnConsecutiveDaysStaysOnTheSameDayAndRestartsAfterAGap)
{
    // The day is a running number, and the gap to the last day played decides the streak: from 100
    // to 101 turns 3 into 4, 100 again keeps 3, and 105 starts over at 1. A streak of 0 becomes 1
    // even on the same day, as in the first row.
    const struct
    {
        int last, before, day, hour;
        int after;
        int graveyard;
    } cases[] = {
        {100, 0, 100, 12, 1, 0},  // the first game
        {100, 3, 101, 12, 4, 0},  // the next day
        {100, 3, 100, 12, 3, 0},  // again on the same day
        {100, 3, 105, 12, 1, 0},  // after a gap
        {100, 3, 101, 2, 4, 1},   // 2:00 counts as the graveyard hour
        {100, 3, 101, 4, 4, 1},   // 4:59 too
        {100, 3, 101, 5, 4, 0},   // 5:00 no longer
        {100, 3, 101, 1, 4, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "last " << c.last << " day " << c.day << " hour " << c.hour);
        // New save data for each row, so the graveyard count is 0 or 1 and no streak carries over.
        Pulpstrike::SaveData fresh;
        fresh.dolg[0] = c.last;
        // A row with 0 leaves the statistic unset, as in a save that has never finished a classic
        // game.
        if (c.before != 0)
        {
            fresh.SetStat("CLASSIC_days", c.before, true, false);
        }
        // The hour and the day are passed in rather than read from the clock, so the result does
        // not depend on when the test runs. The call also stores the day as the new last day,
        // which the next game will be compared with.
        Pulpstrike::CountGameEnd(fresh, c.hour, c.day);
        EXPECT_EQ(fresh.GetStat("CLASSIC_days"), c.after);
        EXPECT_EQ(fresh.GetStat("games_at_grave_yard_time"), c.graveyard);
        EXPECT_EQ(fresh.dolg[0], c.day);
    }
}

TEST_F(GameFlowTest, ARestartShortensTheSplatsAndPullsTheFieldInBeforeTheNewGame)
{
    // The pool is game-wide and is not released by the fixture's own teardown, so the test unloads
    // it at its end. Two of the four splats are used: one above the limit of 0.15 s and one below
    // it.
    Pulpstrike::CreateSplatPool(4);
    Pulpstrike::GetSplat(0)->m_life = 5.0f;
    Pulpstrike::GetSplat(1)->m_life = 0.1f;
    Pulpstrike::WaveManager::GetInstance().SetTimeFactor(0.5f);
    Pulpstrike::Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(3.0f, 4.0f, 0.0f));
    const Vector3 base = fruit->m_baseScale;

    Pulpstrike::RequestRestart();
    // The countdown starts at 0.1 s, and the splats are cut to 0.15 s at most: 5.0 becomes 0.15,
    // while 0.1 is left alone and not lengthened.
    EXPECT_FLOAT_EQ(gameWork.restartCountdown, 0.1f);
    EXPECT_FLOAT_EQ(Pulpstrike::WaveManager::GetInstance().GetDtScale(0), 1.0f);
    EXPECT_FLOAT_EQ(Pulpstrike::GetSplat(0)->m_life, 0.15f);
    EXPECT_FLOAT_EQ(Pulpstrike::GetSplat(1)->m_life, 0.1f);
    EXPECT_FLOAT_EQ(Pulpstrike::GetSplat(0)->m_fadeRate, 0.25f);

    gameWork.restartCountdown = 0.05f; // half way: (0.5)^2 of the size is gone
    Pulpstrike::RestartPullIn();
    // 0.05 of 0.1 is half, and its square 0.25 is taken off, leaving 0.75 of the base size. The
    // velocity, of length 5 before, is set to 0 so that the fruit does not drift while it shrinks.
    EXPECT_NEAR(fruit->m_scale.x, base.x * 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(fruit->m_velocity.Length(), 0.0f);

    gameWork.score = 40;
    gameWork.coins = 7;
    Pulpstrike::StartNewGame();
    EXPECT_EQ(gameWork.score, 0);
    // Coins outlast the restart while the score does not: the 7 coins held now become the new
    // game's starting count.
    EXPECT_EQ(gameWork.levelStartCoins, 7);
    EXPECT_FALSE(gameWork.roundOver);
    EXPECT_EQ(mainScreen.GetState(), Pulpstrike::MainScreen::kStateHidden);
    Pulpstrike::UnloadSplats();
}

TEST_F(GameFlowTest, WithoutItsScreenTheResultsBackReturnsToTheMenusAtTheNextUpdateAndLeavesTheHud)
{
    Pulpstrike::GameOver(-1);
    ASSERT_EQ(CountControls<Pulpstrike::ResultsScreen>(hud), 1);
    EXPECT_TRUE(log.MessageContains("ResultsScreen::Init> the game is over"));
    EXPECT_TRUE(log.MessageContains("ResultsScreen::Build> no screen cache"));
    Pulpstrike::ResultsScreen* results = Pulpstrike::ResultsScreen::GetLive();
    // The pointer is used below, so a missing screen must end the test here.
    ASSERT_NE(results, nullptr);
    gameWork.pointerPressed = true;
    hud.Update(0.1f);
    gameWork.pointerPressed = false;
    EXPECT_NE(gameWork.modeControl, nullptr) << "a press alone does nothing";

    bool handled = false;
    // No screen could be built without the cache, so there is no button to press and the handler
    // is called directly. It takes the event but leaves the return to the menus to the next HUD
    // update.
    results->OnBack(nullptr, Vellum::AsciiString("fruit"), handled);
    EXPECT_TRUE(handled);
    hud.Update(0.1f);
    EXPECT_EQ(gameWork.modeControl, nullptr);
    EXPECT_TRUE(gameWork.roundOver);
    EXPECT_FALSE(gameWork.resumeGame);
    // The main screen takes the menus back from its intro, which eases the blend to the menus.
    EXPECT_EQ(mainScreen.GetState(), Pulpstrike::MainScreen::kStateReturning);
    // One more update lets the finished screen leave the HUD. The results pointer must not be used
    // after this.
    hud.Update(0.1f);
    EXPECT_EQ(CountControls<Pulpstrike::ResultsScreen>(hud), 0);
    EXPECT_EQ(Pulpstrike::ResultsScreen::GetLive(), nullptr);
}
