// The game task's services: the save of the game state (the written copy's resume fields, the mode's end, the
// audio options as per-game statistics, the live record left alone, a failed write), the network's
// achievement pop-up, the preferred network, the background names and the scattering of the menu fruit.

#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/core/achievementinfo.h"
#include "game/core/gamehelpers.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/game.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask_internal.h"
#include "game/gametask/gametaskservices.h"
#include "game/hud/hud.h"
#include "game/hud/notificationcontrol.h"
#include "game/modes/basemodecontrol.h"
#include "game/save/highscoremanager.h"
#include "game/screens/mainscreen.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/entities/fruittesting.h"
#include "tests/game/modes/stubmodecontrol.h"
#include "tests/game/onlinetesting.h"
#include "tests/game/sizedtexture.h"

#include <tinyxml.h>

#include <string>

using namespace Pulpstrike;
using PulpstrikeTest::SaveFolderTest;

namespace
{
// A mode controller that leaves a chosen modeState in the copy it saves.
class EndingMode : public PulpstrikeTest::StubModeControl
{
public:
    // The two values are fixed for the controller's life, so a test that needs another end of the
    // mode builds a new one.
    EndingMode(int mode, Vellum::s32 modeState) : m_mode(mode), m_modeState(modeState) {}
    int GetGameMode() const override { return m_mode; }
    // Touches nothing but the copy it is handed; the live record keeps its own modeState, which a
    // later test checks.
    void SaveState(SaveData& copy) const override { copy.gameStateData.modeState = m_modeState; }

private:
    int m_mode;
    Vellum::s32 m_modeState;
};

// Saves through the real SaveGame and reads the result back from the written text. The flags in
// gameWork are global and outlive a test, so they are reset on both sides of it.
class GameSaveTest : public SaveFolderTest
{
protected:
    void SetUp() override
    {
        SaveFolderTest::SetUp();
        ResetGameFlags();
    }
    void TearDown() override
    {
        ResetGameFlags();
        SaveFolderTest::TearDown();
    }
    static void ResetGameFlags()
    {
        // The neutral state: nothing to resume, no restart, no bomb sequence and the audio options
        // on. A non-zero gameOverTime alone is enough to get a "state" element written, so it has
        // to be cleared together with resumeGame.
        gameWork.restartPending = false;
        gameWork.resumeGame = false;
        gameWork.gameOverTime = 0.0f;
        Pulpstrike::SetChallengeBombHit(false);
        gameWork.soundOn = true;
        gameWork.musicOn = true;
        gameWork.voOn = true;
    }

    // The written file's root, parsed again.
    const TiXmlElement* Written()
    {
        // Parse appends to what the document already holds, so without a fresh one
        // FirstChildElement would keep returning the root of the first save. The returned pointer
        // lives inside this member: the next call to Written or WrittenGameStat invalidates it.
        document = TiXmlDocument();
        document.Parse(SaveText().c_str());
        return document.FirstChildElement("save_file");
    }
    // The per-game statistic of the written file, or -1 when it has none.
    int WrittenGameStat(const char* name)
    {
        // Null when the text has no save_file root; the loop then does not start and the result is
        // -1.
        const TiXmlElement* root = Written();
        for (const TiXmlElement* total = root != nullptr ? root->FirstChildElement("total") : nullptr;
             total != nullptr; total = total->NextSiblingElement("total"))
        {
            // Entries that carry a "u" attribute are passed over, so a total of the same type that
            // has one is not mistaken for the per-game value.
            if (total->Attribute("u") == nullptr && std::string(total->Attribute("type")) == name)
            {
                // Stays 0 if the entry has no readable score, which keeps "present without a
                // number" (0) apart from "not written" (-1).
                int score = 0;
                total->QueryIntAttribute("score", &score);
                return score;
            }
        }
        return -1;
    }

    // Owns the nodes that Written hands out.
    TiXmlDocument document;
};
} // namespace

// Two results are checked apart because they can differ. With a restart pending, gameState is
// still 1 but no "state" element is written; an ended mode gives 2 and no element. The end depends
// on the mode: modeState 2 ends mode 0 yet lets mode 1 go on, while 4 ends both.
TEST_F(GameSaveTest, TheWrittenCopyHoldsTheGameStateOnlyWhenItCanBeResumed)
{
    const struct
    {
        const char* name;
        bool saveState;
        bool resumeGame;
        bool restartPending;
        int mode;             // -1: no controller
        Vellum::s32 modeState; // what the controller leaves
        int gameState;        // written gameStateData.gameState
        bool hasState;        // a "state" element was written
    } cases[] = {
        {"a game to resume", true, true, false, -1, 0, 1, true},
        {"nothing waits to be resumed", true, false, false, -1, 0, 0, false},
        {"the state is not wanted", false, true, false, -1, 0, 0, false},
        {"a restart counts down", true, true, true, -1, 0, 1, false},
        {"the classic game ended (4)", true, true, false, 0, 4, 2, false},
        {"the classic game ended (2)", true, true, false, 0, 2, 2, false},
        {"the classic mode still runs (3)", true, true, false, 0, 3, 1, true},
        {"the challenge ended (4)", true, true, false, 1, 4, 2, false},
        {"a challenge's state 2 goes on", true, true, false, 1, 2, 1, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        gameWork.resumeGame = c.resumeGame;
        gameWork.restartPending = c.restartPending;
        // Drops the controller of the previous row, so that a row with mode -1 really runs with
        // none and its result comes from the flags alone.
        DeleteModeControl();
        if (c.mode >= 0)
        {
            gameWork.modeControl = new EndingMode(c.mode, c.modeState);
        }
        ASSERT_TRUE(SaveGame(c.saveState)) << capture.Interleaved();
        EXPECT_FALSE(IsSaveInProgress());
        const TiXmlElement* root = Written();
        ASSERT_NE(root, nullptr);
        // Query leaves the variable alone when the attribute is missing, so -1, which no row
        // expects, makes the comparison fail.
        int gameState = -1;
        root->FirstChildElement("gameStateData")->QueryIntAttribute("gameState", &gameState);
        EXPECT_EQ(gameState, c.gameState);
        EXPECT_EQ(root->FirstChildElement("state") != nullptr, c.hasState);
    }
    // The last row leaves a controller behind in the global gameWork.
    DeleteModeControl();
}

// resumeGame stays false throughout, so the bomb time is the one reason for a "state" element. In
// the second half the time is still 1.25 and just the challenge flag changes, which shows that the
// flag suppresses it.
TEST_F(GameSaveTest, ABombInPlayKeepsItsRemainingSequenceTimeAChallengeBombNone)
{
    gameWork.gameOverTime = 1.25f;
    ASSERT_TRUE(SaveGame(true));
    ASSERT_NE(Written()->FirstChildElement("state"), nullptr) << "a bomb's sequence is stored without a game";
    double time = 0.0;
    Written()->FirstChildElement("state")->QueryDoubleAttribute("go_bombHitTime", &time);
    EXPECT_NEAR(time, 1.25, 1e-6);

    Pulpstrike::SetChallengeBombHit(true);
    ASSERT_TRUE(SaveGame(true));
    EXPECT_EQ(Written()->FirstChildElement("state"), nullptr) << SaveText();
}

// The live voOff starts at 2. With voice off the save adds one in the copy, so the file says 3;
// soundOff has no earlier value and becomes 1. Music stays on and gets no entry. The scores 11 and
// 480 differ so that the file's value shows where it came from.
TEST_F(GameSaveTest, OptionsThatAreOffBecomePerGameStatisticsOfTheFileAndTheLiveRecordStaysAsItWas)
{
    save.AddStat("voOff", Vellum::HashStringNoCase("voOff"), 2, false, false);
    save.score = 11;
    gameWork.score = 480;
    // Needed for the "state" element, from which the score is read further down.
    gameWork.resumeGame = true;

    ASSERT_TRUE(SaveGame(true));
    EXPECT_EQ(WrittenGameStat("soundOff"), -1) << "every option on: none is written";
    EXPECT_EQ(WrittenGameStat("voOff"), 2) << "what the record held is written as it is";

    gameWork.soundOn = false;
    gameWork.voOn = false;
    ASSERT_TRUE(SaveGame(true));
    EXPECT_EQ(WrittenGameStat("soundOff"), 1);
    EXPECT_EQ(WrittenGameStat("musicOff"), -1);
    EXPECT_EQ(WrittenGameStat("voOff"), 3);
    int score = 0;
    Written()->FirstChildElement("state")->QueryIntAttribute("score", &score);
    EXPECT_EQ(score, 480) << "the copy takes the game's score";

    // The live record: no option statistic added, its own resume fields untouched.
    EXPECT_EQ(save.GetStat("soundOff"), 0);
    // Two saves have run by now, the second with voice off; had it counted in the live record,
    // this would read 3 and grow with each further save.
    EXPECT_EQ(save.GetStat("voOff"), 2);
    EXPECT_EQ(save.score, 11);
    EXPECT_FALSE(save.hasGameState);
    EXPECT_EQ(save.gameStateData.modeState, 0);
}

TEST_F(GameSaveTest, AFailedWriteIsLoggedReportedAndEndsTheSave)
{
    // The working mount goes first, otherwise the save could still land in the usable folder.
    Vellum::FileSystemManager::GetInstance()->Unmount(mount);
    // The save folder is a plain file: nothing can be written under it.
    folder.Put("blocker", "not a folder");
    mount = Vellum::CreateHostFileSystem((folder.Path() + "/blocker").c_str(), false);
    // Mounted under the same name as before, so SaveGame takes its normal path and fails at the
    // write itself.
    Vellum::FileSystemManager::GetInstance()->Mount(mount, Vellum::HashStringNoCase("save"), 1000);
    EXPECT_FALSE(SaveGame(true));
    EXPECT_FALSE(IsSaveInProgress());
    EXPECT_TRUE(capture.MessageContains("could not be written")) << capture.Interleaved();

    // The second way to fail: there is no record to copy. It too must return false and leave the
    // in-progress flag down.
    gameWork.saveData = nullptr;
    EXPECT_FALSE(SaveGame(false));
    EXPECT_FALSE(IsSaveInProgress());
}

TEST_F(GameSaveTest, TheSaveOnSuspendSavesTheHudFirstAndNeedsAHud)
{
    SaveOnSuspend();
    EXPECT_TRUE(SaveText().empty()) << "no HUD, no save";
    HUD hud;
    gameWork.hud = &hud;
    // Read after the first call and compared as a difference, since the item manager is a
    // singleton whose count need not start at zero.
    const int itemSaves = ItemManager::GetInstance().GetSaveCount();
    SaveOnSuspend();
    // The HUD is a local of this test; the global pointer must not outlive it.
    gameWork.hud = nullptr;
    EXPECT_FALSE(SaveText().empty());
    EXPECT_EQ(ItemManager::GetInstance().GetSaveCount(), itemSaves + 1) << "the items are saved with it";
}

namespace
{
// Clears what these tests leave in global state, even when an ASSERT ends one early.
class NetworkServicesTest : public PulpstrikeTest::OnlineTest
{
protected:
    void TearDown() override
    {
        // A pop-up still waiting belongs to the task state and has to be freed here; with none
        // waiting, delete gets null and does nothing. Resetting the pointer keeps the next test
        // from finding a freed control.
        delete TaskState().pendingNotification;
        TaskState().pendingNotification = nullptr;
        // The menu and the HUD are locals of the test bodies, already destroyed when this runs.
        gameWork.mainScreen = nullptr;
        gameWork.hud = nullptr;
        OnlineTest::TearDown();
    }
};
} // namespace

// There is one waiting slot. When a second pop-up arrives, the first is moved into the HUD and the
// second takes the slot.
TEST_F(NetworkServicesTest, AnAchievementPopUpWaitsForTheNextUpdateAndASecondOneDoesNotLoseTheFirst)
{
    AchievementInfo first;
    first.SetId("01");
    first.SetDisplayName("Fresh Start");
    first.score = 10;
    AchievementInfo second;
    second.SetId("02");

    OnAchievementPopup(&first, 1);
    OnAchievementPopup(nullptr, 2);
    EXPECT_EQ(GetPendingNotification(), nullptr) << "only state 2 with an achievement makes a pop-up";

    // Through the network manager, as the achievement manager registers it.
    Vellum::NetworkManager::GetInstance().SetNotificationCallback(
        Vellum::NetworkManager::NotificationCallback(&OnAchievementPopup));
    Vellum::NetworkManager::GetInstance().Notify(&first, 2);
    auto* popup = dynamic_cast<NotificationControl*>(GetPendingNotification());
    ASSERT_NE(popup, nullptr);
    // The control refers to the caller's achievement itself, not to a copy.
    EXPECT_EQ(popup->GetAchievement(), &first);
    EXPECT_EQ(popup->GetName(), "Fresh Start");
    EXPECT_EQ(popup->GetPositionIndex(), -1);

    HUD hud;
    gameWork.hud = &hud;
    OnAchievementPopup(&second, 2);
    ASSERT_EQ(hud.GetControls().size(), 1u);
    EXPECT_EQ(hud.GetControls()[0], popup);
    // The second achievement has no display name, so its id serves as the name.
    EXPECT_EQ(static_cast<NotificationControl*>(GetPendingNotification())->GetName(), "02");
    // The manager is a singleton and would keep the callback beyond this test.
    Vellum::NetworkManager::GetInstance().SetNotificationCallback({});
}

TEST_F(NetworkServicesTest, TheFirstChoiceOfNetworkIsKeptAndToldALaterOnlyIfUnsetChangesNothing)
{
    MainScreen menu;
    gameWork.mainScreen = &menu;
    EXPECT_EQ(GetPreferredNetworkIndex(), 2);
    SetPreferredNetwork(1, true);
    EXPECT_EQ(save.GetStat("preferredNetwork"), 1);
    EXPECT_TRUE(capture.MessageContains("ArcadeMode_38")) << "the notice names the first network's title";
    EXPECT_EQ(menu.GetNetworkRefreshCount(), 1) << "network 1 differs from the preferred 2";
    EXPECT_EQ(HighscoreManager::GetInstance().GetReloadCount(), 1);

    // Without this the notice of the first choice would still be in the log and the check below
    // would fail.
    capture.Clear();
    SetPreferredNetwork(1, true);
    EXPECT_EQ(save.GetStat("preferredNetwork"), 1);
    // The shorter prefix also matches the title seen above, along with any other that begins the
    // same way.
    EXPECT_FALSE(capture.MessageContains("ArcadeMode_3")) << "no second notice";

    // A choice of the preferred network itself refreshes nothing.
    const int refreshes = menu.GetNetworkRefreshCount();
    const int reloads = HighscoreManager::GetInstance().GetReloadCount();
    ChooseNetwork2();
    EXPECT_EQ(menu.GetNetworkRefreshCount(), refreshes);
    EXPECT_EQ(HighscoreManager::GetInstance().GetReloadCount(), reloads);
}

TEST_F(NetworkServicesTest, TheChoicePromptOnlyLogsItsTextWhenNoDialogCanBeShown)
{
    AskPreferredNetwork();
    EXPECT_TRUE(capture.MessageContains("AskPreferredNetwork> ")) << capture.Interleaved();
    // 0 is also what GetStat returns for a statistic that was never set.
    EXPECT_EQ(save.GetStat("preferredNetwork"), 0) << "nothing answered it";
}

// The limit is the name, the suffix and the closing zero together. For a size of 64, 59 letters +
// 4 + 1 fill it exactly, while 60 letters need 65 and are refused before the current background is
// touched.
TEST(GameBackgrounds, ANameThatDoesNotFitWithItsSuffixIsRefusedAndTheBackgroundKept)
{
    VellumTest::ReportCapture capture;
    Vellum::SmartPtr<Vellum::Texture> kept = PulpstrikeTest::MakeSizedTexture(1, 1);
    SetBackgroundTexture(kept);
    // Without a game object the device counts as slow: "_sml" (4 bytes) follows the name.
    const std::string fits(kGameBackgroundNameSize - 1 - 4, 'a');
    const std::string tooLong(kGameBackgroundNameSize - 4, 'a');
    EXPECT_FALSE(LoadGameBackground(tooLong.c_str()));
    EXPECT_EQ(GetGameBackground(), kept);
    EXPECT_GE(capture.Warnings(), 1u);
    // True means that the name was accepted, not that a texture was found: the old background is
    // gone and nothing replaces it.
    EXPECT_TRUE(LoadGameBackground(fits.c_str()));
    EXPECT_EQ(GetGameBackground(), nullptr) << "no such texture: the pair is empty";
    ReleaseGameBackgrounds();
}

TEST(GameBackgrounds, AFastDeviceLoadsTheDefaultPairAndTheExitDropsIt)
{
    VellumTest::ReportCapture quiet;
    // Comes before the loading, since creating textures needs a current graphics context.
    ASSERT_NE(VellumTest::StartPbufferDisplay(), nullptr);
    Game game;
    char name[] = "pulpstrike";
    char* argv[] = {name, nullptr};
    game.SelectLanguage(1, argv);
    ASSERT_TRUE(IsFastDevice());
    // A null name selects the default pair.
    ASSERT_TRUE(LoadGameBackground(nullptr));
    EXPECT_NE(GetGameBackground(), nullptr) << "textures/gb_game.tex";
    EXPECT_NE(GetGameBackground2(), nullptr) << "textures/gb_game1.tex";
    EXPECT_NE(GetGameBackground(), GetGameBackground2());
    LoadEquippedBackground();
    EXPECT_NE(GetGameBackground(), nullptr) << "no background item is equipped: the default pair";
    ReleaseGameBackgrounds();
    EXPECT_EQ(GetGameBackground(), nullptr);
    EXPECT_EQ(GetGameBackground2(), nullptr);
}

namespace
{
using ScatterTest = PulpstrikeTest::FruitPlayTest;
} // namespace

// The fruit start at rest, so any speed comes from the scatter. The sideways direction follows the
// side of the centre: the one at x = -80 gets a speed from -5 to 0, the one at 60 from 0 to 5. The
// speed upwards is 0 to 5 for both.
TEST_F(ScatterTest, MenuFruitNotYetCutFlyAwayFromTheCentreAsWholePieces)
{
    Fruit* left = Throw(kApple, Vector3(-80.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Fruit* right = Throw(kPlum, Vector3(60.0f, 10.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Fruit* cut = Throw(kKiwi, Vector3(20.0f, 0.0f, 0.0f), Vector3(1.0f, 2.0f, 0.0f));
    // A running slice timer is what marks this fruit as cut.
    cut->m_sliceTimer = 0.2f;
    // The speeds are checked as ranges; repeating the scatter makes it unlikely that a wrong range
    // passes by luck.
    for (int round = 0; round < 20; ++round)
    {
        // Taken back each round, so the checks below see what this round's scatter set and not a
        // leftover.
        left->m_isPiece = right->m_isPiece = false;
        ScatterMenuFruit();
        for (Fruit* fruit : {left, right})
        {
            EXPECT_TRUE(fruit->m_isPiece);
            EXPECT_TRUE(fruit->m_drawWhole);
            EXPECT_GE(fruit->m_velocity.y, 0.0f);
            EXPECT_LE(fruit->m_velocity.y, 5.0f);
            EXPECT_LE(std::fabs(fruit->m_velocity.x), 5.0f);
            // Both halves get the same velocity, so the fruit that is drawn whole also stays
            // together in flight.
            EXPECT_EQ(fruit->m_pieceVelocity.x, fruit->m_velocity.x);
            EXPECT_EQ(fruit->m_pieceVelocity.y, fruit->m_velocity.y);
            EXPECT_EQ(fruit->m_savedVelocity, fruit->m_velocity) << "a scattered fruit does not count as cut";
        }
        EXPECT_LE(left->m_velocity.x, 0.0f);
        EXPECT_GE(right->m_velocity.x, 0.0f);
    }
    EXPECT_FALSE(cut->m_isPiece) << "a cut fruit keeps its flight";
    EXPECT_EQ(cut->m_velocity.x, 1.0f);
}

TEST_F(ScatterTest, MenuBombsAreKnockedOffOnceAndEveryBombFlies)
{
    auto makeBomb = [this](Vector3 position) {
        // EXPECT is used below because a fatal ASSERT needs a function returning void, and this
        // one returns the bomb.
        auto* bomb = static_cast<Bomb*>(actors->CreateEntity(kEntityTypeBomb));
        EXPECT_NE(bomb, nullptr);
        bomb->Init(0, 0, 0);
        bomb->m_position = position;
        bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->SetMoving(false);
        return bomb;
    };
    Bomb* fresh = makeBomb(Vector3(-60.0f, 0.0f, 0.0f));
    Bomb* knocked = makeBomb(Vector3(60.0f, 0.0f, 0.0f));
    // Puts the bomb in the already knocked state, so the scatter should set it moving but leave
    // the velocity given next.
    knocked->MakeUncuttable();
    knocked->m_velocity = Vector3(7.0f, -3.0f, 0.0f);
    bool sawRightward = false;
    for (int round = 0; round < 20; ++round)
    {
        // Makes the bomb knockable again; otherwise later rounds would treat it like the other one
        // and give it no new velocity.
        fresh->m_knocked = false;
        fresh->SetMoving(false);
        knocked->SetMoving(false);
        ScatterMenuFruit();
        EXPECT_FALSE(fresh->CanBeKnocked()) << "the scatter knocks it: a cut no longer reaches it";
        EXPECT_GE(fresh->m_velocity.x, -5.0f);
        EXPECT_LE(fresh->m_velocity.x, 5.0f);
        EXPECT_GE(fresh->m_velocity.y, 0.0f);
        EXPECT_LE(fresh->m_velocity.y, 5.0f);
        // No side rule for bombs: one on the left may fly right.
        sawRightward = sawRightward || fresh->m_velocity.x > 0.0f;
        EXPECT_TRUE(fresh->m_moving);
        EXPECT_TRUE(knocked->m_moving) << "an already knocked bomb flies on too";
        EXPECT_EQ(knocked->m_velocity.x, 7.0f) << "and keeps its own flight";
        EXPECT_EQ(knocked->m_velocity.y, -3.0f);
    }
    // Checked over the whole run, as a single round may well go left. If both directions are
    // equally likely, twenty rounds without one to the right have a chance of about one in a
    // million.
    EXPECT_TRUE(sawRightward);
}
