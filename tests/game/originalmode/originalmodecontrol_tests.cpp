// The classic controller on its compiled in-game screen and a real play field: the screen's parts, the
// intro, play, the third miss and the game-over art, the magic bean either way, the bean schedule, the clock,
// combos, the developer's forced results, "survive_90secs" and save and restore.
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/controls/misscontrol.h"
#include "game/core/screencache.h"
#include "game/entities/fruit.h"
#include "game/gametask/gametask.h"
#include "game/hud/componenttextvalue.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/beanlifeeffect.h"
#include "game/originalmode/originalhudpopups.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/originalmode/originalmodeinfo.h"
#include "game/save/savedata.h"
#include "tests/game/builddatamount.h"
#include "tests/game/entities/fruittesting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Pulpstrike;
using Vellum::AsciiString;

namespace
{
namespace fs = std::filesystem;

// Opened in binary mode so the compiled screen's bytes arrive unchanged. A file that cannot be
// opened gives an empty string.
std::string ReadBuildFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the real controller against the built screen files, with the mode's numbers fixed so that
// bean waves, points and clock speed can be worked out by hand.
class ClassicModeTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    static constexpr int kBean = 5; // the list's spare type, renamed "bean" below

    void SetUp() override
    {
        FruitPlayTest::SetUp();
        ASSERT_TRUE(Load(PlayFruitListWithBean()));
        // The UI manager is reset before it is set up, so no screen or setting of an earlier test
        // remains.
        VellumTest::ResetUIManager();
        Vellum::UIProjectSettings settings;
        settings.workspaceWidth = 480;
        settings.workspaceHeight = 320;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        ui = Vellum::UserInterfaceManager::GetInstance();
        ui->Init(settings, "~base");
        // The screen has the size of the workspace, so positions need no scaling between the two.
        ui->SetScreenSize(480.0f, 320.0f);
        const fs::path build = PulpstrikeTest::BuildDataMount::Folder();
        // The built components are copied into the test's own files under the paths the game uses,
        // which lets a test later damage or remove a single file.
        for (const auto& entry : fs::directory_iterator(build / "ui" / "components"))
        {
            files.Put("ui/components/" + entry.path().filename().string(), ReadBuildFile(entry.path()));
        }
        files.Put("ui/screens/inGameClassic.uiscreen", ReadBuildFile(build / "ui" / "screens" / "inGameClassic.uiscreen"));
        // The game's own component types must be known before a screen is loaded, or parts such as
        // the ComponentTextValue of "@combo.labelTop" could not be built.
        RegisterGameComponentBuilders();
        gameWork.screenCache = &cache;
        OriginalModeInfo::Forget();
        // With a base of 10, a growth of 1 and a first bean at wave 6, the bean schedule has no
        // chance in it.
        OriginalModeInfo::baseInterval = 10.0f;
        OriginalModeInfo::intervalGrowth = 1.0f;
        OriginalModeInfo::initalSpawn = 6.0f;
        OriginalModeInfo::beanScore = 25;
        OriginalModeInfo::dtIncrease = 0.0000055f;
        gameWork.gameMode = 0;
        CreateModeControl();
        // The game state owns the controller. This pointer goes stale with each DeleteModeControl
        // or CreateModeControl and must then be fetched again.
        classic = GetOriginalModeControl();
        ASSERT_NE(classic, nullptr);
        // Reports from the set-up are dropped, so a test starts with an empty log.
        log.Clear();
    }
    void TearDown() override
    {
        // The controller goes first, while the screen cache and the UI it uses still exist.
        DeleteModeControl();
        gameWork.screenCache = nullptr;
        // The forced result is global and would decide the games of later tests.
        gameWork.developerResult = 0;
        OriginalModeInfo::Forget();
        VellumTest::ResetUIManager();
        FruitPlayTest::TearDown();
    }
    // The spare type becomes the bean by its name alone. If the list no longer had a type called
    // "spare", the replace would throw instead of passing unnoticed.
    static std::string PlayFruitListWithBean()
    {
        std::string list = PulpstrikeTest::PlayFruitList();
        const std::string spare = "name=\"spare\"";
        list.replace(list.find(spare), spare.size(), "name=\"bean\"");
        return list;
    }
    // The game's frame as far as the mode sees it: the UI, then the controller.
    void Frames(int count, float dt = 1.0f / 60.0f)
    {
        // The UI advances first, so an animation that ends in this frame is already over when the
        // controller looks at it.
        for (int i = 0; i < count; ++i)
        {
            ui->Update(dt);
            classic->Update(dt);
        }
    }
    // Waits at most 600 frames, 10 seconds at the default step, so an intro that never ends fails
    // the test instead of hanging it. The assertion leaves only this helper, not the test that
    // called it.
    void RunIntro()
    {
        classic->Start();
        for (int i = 0; i < 600 && classic->GetState() == OriginalModeControl::kStateIntro; ++i)
        {
            Frames(1);
        }
        ASSERT_EQ(classic->GetState(), OriginalModeControl::kStatePlaying);
    }
    // Needs a screen: Start must have run and returned a root.
    Vellum::Component* Part(const char* path) { return classic->GetScreen()->GetComponent(AsciiString(path)); }
    // A missing part counts as not playing, so a wrong path fails an expectation instead of
    // crashing the test.
    bool Plays(const char* path, const char* animation)
    {
        Vellum::Component* part = Part(path);
        return part != nullptr && part->IsAnimationPlaying(AsciiString(animation), true);
    }
    // Counts the miss directly with a fruit at rest, so no fall has to be simulated and the moment
    // of the miss is exact.
    Fruit* Dropped(int type)
    {
        Fruit* fruit = Throw(type, Vector3(300.0f, 100.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
        classic->CountMiss(fruit);
        return fruit;
    }

    Vellum::UserInterfaceManager* ui = nullptr;
    ScreenCache cache;
    OriginalModeControl* classic = nullptr;
};
} // namespace

TEST_F(ClassicModeTest, TheCompiledScreenHasEveryPartTheControllerDrives)
{
    Vellum::Component* root = classic->Start();
    ASSERT_NE(root, nullptr) << log.Interleaved();
    EXPECT_EQ(classic->GetScreen(), root);
    EXPECT_STREQ(root->GetId().c_str(), "inGameClassic");
    EXPECT_EQ(root->GetProperty<int>("updateMask").GetValue(), 1) << "still while the game is paused";
    // The parts and animations are looked up by name at run time, so a renamed one would show only
    // as an effect that never plays. The table makes such a change fail here.
    const struct
    {
        const char* path;
        std::vector<const char*> animations;
    } parts[] = {
        {"@popups", {}},
        {"@combo", {"trigger", "trigger0", "trigger1", "trigger2", "trigger3", "trigger4"}},
        {"@combo.labelTop", {}},
        {"@combo.comboValue", {}},
        {"@beanPlus25", {"trigger", "trigger0", "trigger4"}},
        {"@beanExtraLife", {"trigger", "trigger0", "trigger4"}},
        {"@critical", {"trigger", "trigger0", "trigger4"}},
        {"@popups@cross1", {"animate_trigger"}},
        {"@popups@cross2", {"animate_trigger"}},
        {"@popups@cross3", {"animate_trigger"}},
        {"misscounters.cross1", {"in", "out"}},
        {"misscounters.cross2", {"in", "out"}},
        {"misscounters.cross3", {"in", "out"}},
        {"score.text", {}},
        {"score.bestScoreText", {"unbeaten", "beaten"}},
        {"gameStartContainer", {"intro"}},
        {"gameOverContainer", {"game_over", "game_over_real"}},
        {"pause", {"animate_out"}},
        {"@backgroundControl", {}},
    };
    for (const auto& part : parts)
    {
        Vellum::Component* found = Part(part.path);
        ASSERT_NE(found, nullptr) << part.path;
        for (const char* animation : part.animations)
        {
            EXPECT_TRUE(found->HasAnimation(AsciiString(animation))) << part.path << " " << animation;
        }
    }
    for (const char* animation : {"animate_in", "animate_out", "animate_in_pause", "animate_out_pause"})
    {
        EXPECT_TRUE(root->HasAnimation(AsciiString(animation))) << animation;
    }
    // The part must be of the game's text type and not merely exist under that path.
    EXPECT_NE(Part("@combo.labelTop")->Cast<ComponentTextValue>(), nullptr);
    const OriginalHudPopups* popups = classic->GetPopups();
    ASSERT_NE(popups, nullptr);
    EXPECT_EQ(popups->GetPopups().size(), 4u) << "combo, two beans and the critical are arranged";
    EXPECT_FALSE(popups->combo->IsEnabled()) << "hidden until shown";
}

TEST_F(ClassicModeTest, TheThirdMissEndsTheGameOnTheNextPlayingUpdateThroughTheGameOverArt)
{
    classic->Start();
    // Spawning stays blocked until the intro has ended, which the same check after RunIntro shows.
    EXPECT_TRUE(classic->IsSpawnBlocked()) << "no waves during the intro";
    EXPECT_TRUE(Plays("gameStartContainer", "intro"));
    RunIntro();
    EXPECT_FALSE(classic->IsSpawnBlocked());
    EXPECT_FALSE(Part("gameStartContainer")->IsEnabled());

    Dropped(kApple);
    EXPECT_EQ(classic->GetMissCount(), 1);
    EXPECT_TRUE(gameWork.fruitMissed);
    EXPECT_TRUE(Plays("misscounters.cross1", "out"));
    EXPECT_TRUE(Part("@popups@cross1")->IsEnabled()) << "the dropped fruit's cross pops up";
    EXPECT_EQ(Played("gank"), 1u);
    Dropped(kPlum);
    // One second of frames gives the first marker's "out" time to finish; only then is the marker
    // disabled.
    Frames(60);
    EXPECT_FALSE(Part("misscounters.cross1")->IsEnabled()) << "the spent marker goes at the end of its \"out\"";
    EXPECT_EQ(classic->GetState(), OriginalModeControl::kStatePlaying) << "two misses keep playing";

    Dropped(kKiwi);
    EXPECT_EQ(classic->GetState(), OriginalModeControl::kStatePlaying) << "not before the next update";
    // CountMiss only raises the count. The update compares it with the limit, so the state changes
    // one frame later.
    Frames(1);
    EXPECT_EQ(classic->GetState(), OriginalModeControl::kStateGameOver);
    EXPECT_TRUE(Plays("gameOverContainer", "game_over"));
    // The state is no longer playing, so the miss is refused and the count stays at 3.
    Dropped(kApple);
    EXPECT_EQ(classic->GetMissCount(), 3) << "no miss counts once the game is over";

    // Both loops share this counter: the first may use 600 frames and the second whatever is left
    // up to 1200, so a stuck animation cannot hang the test.
    int frames = 0;
    while (classic->GetState() == OriginalModeControl::kStateGameOver && frames++ < 600)
    {
        Frames(1);
    }
    EXPECT_EQ(classic->GetState(), OriginalModeControl::kStateResults);
    EXPECT_TRUE(Plays("gameOverContainer", "game_over_real"));
    while (classic->GetState() == OriginalModeControl::kStateResults && frames++ < 1200)
    {
        Frames(1);
    }
    EXPECT_EQ(classic->GetState(), OriginalModeControl::kStateFinished);
    EXPECT_FALSE(classic->GetScreen()->IsEnabled());
    EXPECT_TRUE(gameWork.roundOver) << "GameOver(-1) ran";
    // The clock returns to normal speed once the round is over.
    EXPECT_EQ(classic->GetDtScale(), 1.0f);
}

TEST_F(ClassicModeTest, AMagicBeanGivesBackALifeOrScoresItsPoints)
{
    RunIntro();
    // Two misses first, so that the bean has something to give back.
    Dropped(kApple);
    Dropped(kPlum);
    Fruit* bean = Throw(kBean, Vector3(-50.0f, 20.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Takes the count from 2 to 1, so the second marker is the one that returns.
    classic->OnFruitSliced(bean, 1);
    EXPECT_EQ(classic->GetMissCount(), 1);
    EXPECT_TRUE(Part("misscounters.cross2")->IsEnabled());
    EXPECT_TRUE(Plays("misscounters.cross2", "in"));
    EXPECT_TRUE(Part("@beanExtraLife")->IsEnabled());
    EXPECT_TRUE(Plays("@beanExtraLife", "trigger"));
    ASSERT_NE(classic->GetBeanEffect(), nullptr);
    // Cross positions count from 0, so index 1 is the marker called "cross2".
    EXPECT_EQ(classic->GetBeanEffect()->GetTarget(), classic->GetCrossPosition(1))
        << "the life flies to the marker it gives back";
    EXPECT_EQ(Played("bean-collect"), 1u);
    EXPECT_EQ(Played("extra-life"), 1u);
    // 40 frames are about 0.67 seconds, longer than the half second the flight takes, after which
    // the controller lets go of the effect.
    Frames(40);
    EXPECT_EQ(classic->GetBeanEffect(), nullptr) << "the pick-up lands in half a second";

    // No miss to take back: the bean's points.
    classic->OnFruitSliced(bean, 1);
    EXPECT_EQ(classic->GetMissCount(), 0);
    // The second slice took the last miss back, so the third finds none and pays beanScore, 25,
    // instead of a life.
    const int before = gameWork.score;
    classic->OnFruitSliced(bean, 1);
    EXPECT_EQ(gameWork.score, before + 25);
    EXPECT_TRUE(Plays("@beanPlus25", "trigger"));
    EXPECT_EQ(save.GetStat("magic_bean_points"), 25);

    // Any other fruit is no bean.
    classic->OnFruitSliced(Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)), 1);
    EXPECT_EQ(gameWork.score, before + 25);
}

TEST_F(ClassicModeTest, TheBeanScheduleTheClockAndCombos)
{
    RunIntro();
    // Without variation the schedule is fixed: the first bean at wave 6, then n + beans x growth + base.
    WaveManager& waves = WaveManager::GetInstance();
    // Waves are fed in by number without playing them. A change in the count of spawned beans
    // marks the waves that brought one.
    std::vector<int> beanWaves;
    for (int wave = 0; wave < 40; ++wave)
    {
        waves.SetWaveCount(wave);
        const Vellum::u32 before = classic->GetBeansSpawned();
        classic->OnNextWave();
        if (classic->GetBeansSpawned() != before)
        {
            beanWaves.push_back(wave);
        }
    }
    // The bean after these would be due at 29 + 3 + 10 = 42, past the 40 waves of the loop, so
    // exactly three are seen.
    EXPECT_EQ(beanWaves, (std::vector<int>{6, 17, 29})) << "6, 6 + 1 + 10, 17 + 2 + 10";

    // A variation below 1 draws nothing; the clock runs at dtStart at 0 and speeds up with T squared.
    OriginalModeInfo::intervalVariation = 0.5f;
    // Wave 1 puts the schedule back to the first bean, so the next is due at 6 again although the
    // loop had moved it on.
    waves.SetWaveCount(1);
    classic->OnNextWave();
    EXPECT_EQ(classic->GetNextBeanWave(), 6u);
    gameWork.gameTime = 0.0f;
    EXPECT_EQ(classic->GetDtScale(), 1.0f);
    gameWork.gameTime = 300.0f;
    // 1 + 0.0000055 x 300 x 300 = 1.495.
    EXPECT_NEAR(classic->GetDtScale(), 1.495f, 1e-3f);

    // Combos: 2 shows nothing, 3 "combo-1" with "trigger0", 8 "combo-5" with "trigger2".
    const struct
    {
        int count;
        const char* sound;
        const char* trigger;
    } combos[] = {{3, "combo-1", "trigger0"}, {4, "combo-2", "trigger1"}, {8, "combo-5", "trigger2"}};
    for (const auto& c : combos)
    {
        EXPECT_STREQ(OriginalModeControl::ComboSoundName(c.count), c.sound);
        // Character 7 is the digit behind the seven letters of "trigger", so "trigger2" gives 2.
        EXPECT_EQ(OriginalModeControl::ComboTriggerIndex(c.count), c.trigger[7] - '0');
    }
    // Longer combos stay at the last step that a combo of 8 reaches.
    EXPECT_EQ(OriginalModeControl::ComboTriggerIndex(15), 2);
}

TEST_F(ClassicModeTest, ForcedResultsAndTheNinetySecondSurvival)
{
    RunIntro();
    // Set before the misses, because the third one would otherwise end the game at the next
    // update.
    gameWork.developerResult = 1;
    Dropped(kApple);
    Dropped(kPlum);
    Dropped(kKiwi);
    Frames(2);
    EXPECT_EQ(classic->GetState(), OriginalModeControl::kStatePlaying) << "forced pass: misses never end it";

    gameWork.gameTime = 90.0f;
    Frames(1);
    EXPECT_EQ(save.GetStat("survive_90secs"), 0) << "only after more than 90 s";
    gameWork.gameTime = 90.5f;
    // Three updates past the limit add only 1, so the controller must remember that it has counted
    // this game.
    Frames(3);
    EXPECT_EQ(save.GetStat("survive_90secs"), 1) << "once a game";

    gameWork.developerResult = 2;
    // No further miss is needed: a single update reads the forced result and ends the game.
    Frames(1);
    EXPECT_EQ(classic->GetState(), OriginalModeControl::kStateGameOver) << "forced fail ends it at once";
}

TEST_F(ClassicModeTest, SaveAndRestoreBringBackTheStateMarkersAndAFlyingLife)
{
    for (int state : {0, 1, 2, 3})
    {
        SCOPED_TRACE(state);
        // Each round starts with a new controller, so misses and flights of the round before
        // cannot leak in.
        DeleteModeControl();
        CreateModeControl();
        classic = GetOriginalModeControl();
        RunIntro();
        Dropped(kApple);
        Dropped(kPlum);
        const bool flying = state == 1;
        // Only the round with state 1 slices a bean. It leaves one miss and a life ten frames into
        // its flight, while the other rounds keep two misses and no flight.
        if (flying)
        {
            classic->OnFruitSliced(Throw(kBean, Vector3(-50.0f, 20.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)), 1);
            Frames(10);
        }
        SaveData copy;
        classic->SaveState(copy);
        // The game is saved while playing and the state is then overwritten, so all four states
        // can be restored without playing up to each of them.
        copy.gameStateData.modeState = state;
        const int misses = classic->GetMissCount();
        // A negative bean time in the save means that no life was flying.
        EXPECT_EQ(copy.wave_info.beanTime >= 0.0f, flying);

        DeleteModeControl();
        // Restoring a flying life also brings back its pop-up, which takes an entry from this
        // pool, so the pool must exist before Restore.
        MissControl::CreatePool(2, nullptr);
        CreateModeControl();
        classic = GetOriginalModeControl();
        // Restore works on a controller that was never started, so it has to bring up the screen
        // itself.
        classic->Restore(copy.gameStateData.modeState, copy.gameStateData.modeTime, &copy);
        EXPECT_EQ(classic->GetState(), state);
        EXPECT_EQ(classic->GetMissCount(), misses);
        for (int cross = 1; cross <= 3; ++cross)
        {
            char path[32];
            std::snprintf(path, sizeof(path), "misscounters.cross%d", cross);
            // The first markers are the spent ones: with 2 misses only the third shows, with 1 the
            // second and third.
            EXPECT_EQ(Part(path)->IsEnabled(), cross > misses) << path;
        }
        EXPECT_EQ(classic->GetBeanEffect() != nullptr, flying);
        if (flying)
        {
            // The flight goes on from where it was saved and does not start again.
            EXPECT_NEAR(classic->GetBeanEffect()->GetElapsed(), copy.wave_info.beanTime, 1e-5f);
            EXPECT_TRUE(MissControl::GetPoolEntry(0)->m_active) << "the bean's pop-up comes back";
        }
        // In the two later states the game-over art has to be showing, although this controller
        // never saw the game end.
        if (state >= 2)
        {
            EXPECT_TRUE(Part("gameOverContainer")->IsEnabled());
        }
        // The pool is created anew in each round, so it is given back at the end of each.
        MissControl::DestroyPool();
    }
}

TEST_F(ClassicModeTest, AMissingOrDamagedScreenIsReportedAndTheGameRunsWithoutIt)
{
    const std::string good = ReadBuildFile(fs::path(PulpstrikeTest::BuildDataMount::Folder()) / "ui" / "screens" /
                                           "inGameClassic.uiscreen");
    std::vector<std::string> versions = VellumTest::DamagedCopies(good, 8, 12);
    // Half a file stands for one cut short, and the empty string for a file that does not exist at
    // all.
    versions.push_back(good.substr(0, good.size() / 2));
    versions.push_back(std::string());
    int index = 0;
    for (const std::string& version : versions)
    {
        SCOPED_TRACE(index++);
        // The controller goes before the UI is reset, since it still refers to parts of the old
        // screen.
        DeleteModeControl();
        VellumTest::ResetUIManager();
        Vellum::UIProjectSettings settings;
        settings.workspaceWidth = 480;
        settings.workspaceHeight = 320;
        settings.skuDefinitions["~base"] = {"~base", "~default", 480, 320};
        settings.primarySku = "~base";
        ui->Init(settings, "~base");
        // The fixture's cache could still hold the result of an earlier load, and the changed file
        // would then never be read.
        ScreenCache fresh; // the screen is looked for again
        gameWork.screenCache = &fresh;
        if (version.empty())
        {
            files.Remove("ui/screens/inGameClassic.uiscreen");
        }
        else
        {
            files.Put("ui/screens/inGameClassic.uiscreen", version);
        }
        CreateModeControl();
        classic = GetOriginalModeControl();
        // Begun just before Start, so only reports about showing the screen are counted.
        VellumTest::ReportCapture reports;
        Vellum::Component* root = classic->Start();
        // Some damaged copies may still load, and nothing more is asked of those. When no screen
        // comes up, there must be a report, and the game has to begin at once because no intro can
        // end.
        if (root == nullptr)
        {
            EXPECT_GT(reports.Panics() + reports.Assertions(), 0u) << "a screen that cannot be shown is reported";
            EXPECT_EQ(classic->GetState(), OriginalModeControl::kStatePlaying) << "no intro to wait for";
        }
        Frames(5);
        // A miss, a combo and a critical hit each drive parts of the screen, so these calls show
        // that the controller copes when the parts are not there.
        Dropped(kApple);
        classic->OnCombo(nullptr);
        classic->OnCriticalHit(nullptr);
        Frames(5);
        DeleteModeControl();
        // The local cache ends with this pass of the loop, so the game state is pointed back at
        // the fixture's cache after the controller is gone.
        gameWork.screenCache = &cache;
    }
}
