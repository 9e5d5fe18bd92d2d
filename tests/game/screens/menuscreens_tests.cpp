// The menu screens on their compiled screens: the main menu's intro, quit and screen openings, the mode
// choice's ease into play, the pause menu's quit and toggles, and the extras and about pages.
#include "tests/game/screens/menuscreentesting.h"

#include "engine/debug/lookuprecorder.h"
#include "engine/startup/linux/systemlinux.h"
#include "engine/userinterface/components/componentbuttontoggle.h"
#include "engine/userinterface/components/componentcredits.h"
#include "engine/userinterface/componenttext.h"
#include "game/gametask/gameflow.h"
#include "game/screens/aboutscreen.h"
#include "game/screens/componentfruit.h"
#include "game/screens/extrasscreen.h"
#include "game/screens/gamemodescreen.h"
#include "game/screens/mainscreen.h"
#include "game/screens/menuwiring.h"
#include "game/screens/pausescreen.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

#include <vector>

namespace
{
using namespace Pulpstrike;
using Vellum::AsciiString;

// The mode choice with play's start counted instead of run.
class CountingModeScreen : public GameModeScreen
{
public:
    CountingModeScreen() : GameModeScreen(0) {}
    void BeginPlay() override { ++starts; }
    int starts = 0;
};

class MenuScreens : public PulpstrikeTest::MenuScreenTest
{
protected:
    // The base runs first, so the UI manager, the screen files, the cache and gameWork.hud are in
    // place before the menu goes into the HUD.
    void SetUp() override
    {
        MenuScreenTest::SetUp();
        menu = new MainScreen();
        // The fixture keeps the menu for the whole test: TearDown takes it out of the HUD and
        // deletes it, so a test must not delete it.
        menu->SetPersistent(true);
        gameWork.mainScreen = menu;
        hud.AddControl(menu, false);
    }
    void TearDown() override
    {
        // The menu leaves the HUD before it is deleted, because the base's TearDown clears the HUD
        // and must not meet a freed control there. The base also sets gameWork.mainScreen back to
        // null.
        hud.RemoveControl(menu);
        delete menu;
        menu = nullptr;
        // gameWork outlives the test, and the intro and quit tests leave a flash time of 1.4 and
        // 0.9 behind, which would hold or change the menu of a later test.
        gameWork.gameOverTime = 0.0f;
        MenuScreenTest::TearDown();
    }
    // Cuts a fruit by raising its slice event directly, without a blade or a hit test. The full
    // path alone picks the fruit; the screen argument only shows at the call which page is meant.
    // Whether the cut was taken is dropped here, so tests that need the answer use a lambda of
    // their own.
    void Slice(HUDControlScreen& screen, const char* path)
    {
        (void)screen;
        bool handled = false;
        auto* fruit = Find(path);
        // The assertion leaves only this helper: the calling test is marked as failed but runs on
        // after the call.
        ASSERT_NE(fruit, nullptr) << path;
        static_cast<ComponentFruit*>(fruit)->GetSliceEvent().Invoke(fruit, fruit->GetId(), handled);
    }
    MainScreen* menu = nullptr;
};

TEST_F(MenuScreens, TheIntroHoldsTheBlendAtZeroForItsTimeThenTheMenuIsIdle)
{
    menu->SetState(MainScreen::kStateReturning);
    menu->SetIntroTimer(0.5f);
    gameWork.menuTransition = 0.0f;
    // Four updates of 0.125 use up the 0.5 exactly, as both are exact binary fractions, so no
    // rounding can move the change to another update. The fourth still counts as intro; the fifth
    // is the first to find no time left and sets the blend to -1.
    for (int i = 0; i < 4; ++i)
    {
        menu->Update(0.125f);
        EXPECT_EQ(gameWork.menuTransition, 0.0f) << "update " << i;
        EXPECT_EQ(menu->GetState(), MainScreen::kStateReturning);
    }
    menu->Update(0.125f);
    EXPECT_EQ(gameWork.menuTransition, -1.0f);
    EXPECT_EQ(menu->GetState(), MainScreen::kStateMenu);

    // A bomb flash above 1.45 holds the intro with no time left.
    menu->SetState(MainScreen::kStateReturning);
    // With the timer at 0 only the flash can hold the intro: 1.5 is above the limit of 1.45 and
    // holds it, 1.4 is below and lets the next update go to the idle menu.
    menu->SetIntroTimer(0.0f);
    gameWork.menuTransition = 0.0f;
    gameWork.gameOverTime = 1.5f;
    menu->Update(0.125f);
    EXPECT_EQ(menu->GetState(), MainScreen::kStateReturning);
    gameWork.gameOverTime = 1.4f;
    menu->Update(0.125f);
    EXPECT_EQ(menu->GetState(), MainScreen::kStateMenu);
}

TEST_F(MenuScreens, QuitIsTakenOnceAndStopsTheLoopOnlyWhenTheFlashHasFaded)
{
    Vellum::SystemLinux& system = Vellum::SystemLinux::GetInstance();
    ASSERT_TRUE(system.IsRunning());
    Vellum::Component* quit = Find("mainscreen.backgroundControl.quit");
    ASSERT_NE(quit, nullptr);
    bool handled = false;
    menu->OnQuit(quit, handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(menu->GetState(), MainScreen::kStateQuitRequested);
    // handled is still true from the first press, so the check below holds only if OnQuit itself
    // writes false for a press it does not take.
    menu->OnQuit(quit, handled);
    EXPECT_FALSE(handled) << "a second press while the quit is asked is not handled";

    // The quit takes two steps. The first update only moves the request on to quitting; each later
    // one looks at the flash, where 1.2 keeps the loop running and 0.9 lets it stop.
    gameWork.gameOverTime = 1.2f;
    menu->Update(1.0f / 60.0f);
    EXPECT_EQ(menu->GetState(), MainScreen::kStateQuitting);
    menu->Update(1.0f / 60.0f);
    EXPECT_TRUE(system.IsRunning()) << "the bomb flash is still bright";
    gameWork.gameOverTime = 0.9f;
    menu->Update(1.0f / 60.0f);
    EXPECT_FALSE(system.IsRunning());
    system.Init(); // running again for the other tests
    system.Shutdown();
}

TEST_F(MenuScreens, TheNewGameFruitOpensTheModeChoiceOnTheNextUpdateWhileTheMenuAnimatesOut)
{
    // Gives the new menu time to reach its idle state, from which the fruit is cut.
    Frames(2);
    ASSERT_EQ(menu->GetState(), MainScreen::kStateMenu);
    Slice(*menu, "mainscreen.backgroundControl.newgame.fruit");
    EXPECT_EQ(menu->GetState(), MainScreen::kStateModeOpening);
    // The cut only changes the menu's state. The mode choice is added by the following update, so
    // the count is still 0 here and 1 a frame later.
    EXPECT_EQ(CountControls<GameModeScreen>(), 0u);
    Frames(1);
    EXPECT_EQ(CountControls<GameModeScreen>(), 1u);
    EXPECT_TRUE(Find("mainscreen")->IsAnimationPlaying(AsciiString("animate_out"), true));
}

TEST_F(MenuScreens, AModeChoiceEasesTheBlendToPlayByThe25thUpdateAndStartsPlayOnce)
{
    struct Case
    {
        float blendAtChoice;
        int updatesToZero; // 0: already at play
    } cases[] = {{-1.0f, 25}, {0.0f, 0}};
    // Each case runs on the same menu and the same gameWork, so the end of the loop body must put
    // back what the choice changed.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.blendAtChoice);
        // The screen lives on the stack and is never given to the HUD, so nothing but the loop
        // below updates it and nobody else deletes it.
        CountingModeScreen screen;
        gameWork.menuTransition = c.blendAtChoice;
        bool handled = false;
        screen.OnClassic(nullptr, AsciiString("fruit"), handled);
        EXPECT_EQ(gameWork.gameMode, 0);
        ASSERT_NE(GetModeControl(), nullptr) << "the classic controller exists before the animation ends";
        // The second choice would set another game mode if it were taken, so a mode still at 0
        // shows that it was ignored.
        screen.OnChallenge(nullptr, AsciiString("fruit"), handled);
        EXPECT_EQ(gameWork.gameMode, 0) << "only the first choice of a visit counts";
        gameWork.roundOver = true; // as the start of the new game leaves it
        Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
        // From a blend of -1, updates 1 to 24 must still be fading and 25 to 30 settled. With
        // updatesToZero at 0 the fading branch is never entered, so update 1 must already be in
        // play. The updates after the change show that a settled screen does not start play a
        // second time.
        for (int update = 1; update <= 30; ++update)
        {
            // Set before each update, so that the 3 still found while fading and the 1 found
            // afterwards are both the work of this very update and not left over from an earlier
            // one.
            waves.SetGlobalWaveDt(3.0f);
            screen.Update(1.0f / 60.0f);
            if (update < c.updatesToZero)
            {
                EXPECT_NE(gameWork.menuTransition, 0.0f) << update;
                EXPECT_TRUE(gameWork.roundOver) << "not in play while the blend fades, update " << update;
                EXPECT_EQ(waves.GetGlobalWaveDt(), 3.0f) << update;
            }
            else
            {
                EXPECT_EQ(gameWork.menuTransition, 0.0f) << update;
                EXPECT_FALSE(gameWork.roundOver) << "in play once it has settled, update " << update;
                EXPECT_EQ(waves.GetGlobalWaveDt(), 1.0f) << "the wave clock starts afresh, update " << update;
            }
        }
        EXPECT_EQ(screen.starts, 1) << "play starts once whatever the blend at the choice";
        EXPECT_EQ(menu->GetState(), MainScreen::kStateHidden);
        // The choice made a mode controller and hid the menu; both are undone so that the second
        // case starts as the first did.
        DeleteModeControl();
        menu->SetState(MainScreen::kStateMenu);
    }
}

TEST_F(MenuScreens, TheModeChoicesBackRebuildsTheMenuOnTheNextUpdate)
{
    GameModeScreen* screen = new GameModeScreen(0);
    hud.AddControl(screen, false);
    // Puts the menu where a real opening would have left it, as this test adds the mode choice to
    // the HUD by hand.
    menu->SetState(MainScreen::kStateModeOpening);
    Slice(*screen, "gamemode.backgroundControl.back.fruit");
    // The way back takes two frames: in the first the mode choice asks the menu to rebuild, and in
    // the second the menu does so and goes to its intro. One frame for both would skip the state
    // checked between them.
    Frames(1);
    EXPECT_EQ(menu->GetState(), MainScreen::kStateRebuild);
    Frames(1);
    EXPECT_EQ(menu->GetState(), MainScreen::kStateReturning) << "rebuilt and back to the intro";
    EXPECT_NE(menu->GetScreen(), nullptr);
    EXPECT_FALSE(screen->IsFinished()) << "still animating out";
}

TEST_F(MenuScreens, TheModeChoicesBackWhileTheMenuStillAnimatesOutLeavesTheMenuShownAndTakesEachFruit)
{
    Frames(2);
    ASSERT_EQ(menu->GetState(), MainScreen::kStateMenu);
    // Unlike Slice, this returns whether the cut was taken. A fruit that is not found gives false
    // too, so an expected true covers both the path and the answer.
    const auto slice = [&](const char* path)
    {
        auto* fruit = static_cast<ComponentFruit*>(Find(path));
        bool handled = false;
        if (fruit != nullptr)
        {
            fruit->GetSliceEvent().Invoke(fruit, fruit->GetId(), handled);
        }
        return handled;
    };
    EXPECT_TRUE(slice("mainscreen.backgroundControl.newgame.fruit"));
    Frames(1);
    ASSERT_EQ(CountControls<GameModeScreen>(), 1u);
    // Back on the mode choice at once, a player's fast stroke: the main menu's own closing animation is
    // still running when the choice's back has ended and the menu is built again.
    ASSERT_TRUE(Find("mainscreen")->IsAnimationPlaying(AsciiString("animate_out"), true));
    EXPECT_TRUE(slice("gamemode.backgroundControl.back.fruit")) << "the back fruit is taken";
    // Waits up to 300 frames, five seconds, for the menu to be idle and stops as soon as it is.
    // Running out of frames is not reported here but by the state check further down.
    for (int frame = 0; frame < 5 * 60 && menu->GetState() != MainScreen::kStateMenu; ++frame)
    {
        Frames(1);
    }
    // Another three seconds let the end of the first closing animation arrive. If that late end
    // were taken for the rebuilt menu's own, it would hide the menu, which the checks below would
    // show.
    Frames(3 * 60); // whatever of the old animations could still end
    EXPECT_EQ(menu->GetState(), MainScreen::kStateMenu);
    ASSERT_NE(menu->GetScreen(), nullptr) << "the menu keeps its screen";
    const Vellum::Component* shown = Find("mainscreen");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsEnabled()) << "the menu is shown, not just the backdrop";
    EXPECT_TRUE(shown->IsInputEnabled()) << "and answers";

    // The choices are taken too, the first of a visit only.
    GameModeScreen* choice = new GameModeScreen(0);
    hud.AddControl(choice, false);
    Frames(1);
    EXPECT_TRUE(slice("gamemode.backgroundControl.desperado.fruit"));
    DeleteModeControl();
}

TEST_F(MenuScreens, APageLeftAndOpenedAgainBeforeItsClosingAnimationEndedStaysShown)
{
    ExtrasScreen* extras = new ExtrasScreen();
    hud.AddControl(extras, false);
    Frames(30);
    Slice(*extras, "extras.backgroundControl.about.fruit");
    Frames(1);
    AboutScreen* about = nullptr;
    for (HUDControl* control : hud.GetControls())
    {
        // Keeps the first about page met in the list; the cast gives null for controls of other
        // types, which leaves the search open.
        about = about != nullptr ? about : dynamic_cast<AboutScreen*>(control);
    }
    ASSERT_NE(about, nullptr);
    // Back at once, while the extras page still animates out: a new extras page shows the same screen.
    ASSERT_TRUE(Find("extras")->IsAnimationPlaying(AsciiString("animate_out"), true));
    Slice(*about, "about.backgroundControl.back.fruit");
    // Five seconds are enough for the first extras page to finish, so the single page counted
    // below is the new one. The extras pointer is not used from here on, as the HUD deletes
    // finished screens.
    Frames(5 * 60);
    ASSERT_EQ(CountControls<ExtrasScreen>(), 1u);
    const Vellum::Component* shown = Find("extras");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->IsEnabled()) << "the new extras page is shown, not just the backdrop";
    EXPECT_TRUE(shown->IsInputEnabled());
}

TEST_F(MenuScreens, ExtrasAndAboutTakeOneWayOutEachAFurtherCutDuringTheirExitChangesNothing)
{
    // Returns whether the page took the cut, with false also for a missing fruit. The cuts
    // expected to be refused name fruits of the page that has just taken another cut or the same
    // one.
    const auto cut = [&](const char* path)
    {
        auto* fruit = static_cast<ComponentFruit*>(Find(path));
        bool handled = false;
        if (fruit != nullptr)
        {
            fruit->GetSliceEvent().Invoke(fruit, fruit->GetId(), handled);
        }
        return handled;
    };
    ExtrasScreen* extras = new ExtrasScreen();
    hud.AddControl(extras, false);
    Frames(30);
    EXPECT_TRUE(cut("extras.backgroundControl.about.fruit"));
    // The back bomb, carried under the blade by the exit: the page still goes to about.
    EXPECT_FALSE(cut("extras.backgroundControl.back.fruit"));
    // The refused cut must also leave the destination alone: a page that answered false but still
    // changed its next screen would open the wrong one in the following frame.
    EXPECT_EQ(extras->GetNextScreen(), ExtrasScreen::kNextAbout);
    Frames(1);
    ASSERT_EQ(CountControls<AboutScreen>(), 1u);
    Frames(30);
    EXPECT_TRUE(cut("about.backgroundControl.back.fruit"));
    EXPECT_FALSE(cut("about.backgroundControl.back.fruit")) << "one back per visit";
}

TEST_F(MenuScreens, PauseQuitWithoutTheWhiteFlashStillReturnsToTheMenu)
{
    // A pause screen whose data lacks "whiteflash": the quit goes on at once instead of hanging.
    PutScreen("pause", "gamemode");
    // Sets up a paused game: a mode controller exists, the round is not over and the pause flag is
    // set. The controller is what the quit has to end, as checked below.
    gameWork.gameMode = 0;
    CreateModeControl();
    gameWork.paused = true;
    gameWork.roundOver = false;
    PauseScreen* pause = new PauseScreen();
    pause->Init();
    hud.AddControl(pause, false);
    bool handled = false;
    pause->OnQuit(nullptr, handled);
    EXPECT_TRUE(handled);
    EXPECT_TRUE(log.MessageContains("quitting without the flash")) << log.Interleaved();
    // The HUD deletes the finished pause screen: only its list is looked at from here.
    for (int i = 0; i < 120 && CountControls<PauseScreen>() != 0; ++i)
    {
        Frames(1);
    }
    EXPECT_EQ(CountControls<PauseScreen>(), 0u);
    EXPECT_EQ(GetModeControl(), nullptr) << "the game ended";
    EXPECT_EQ(menu->GetState(), MainScreen::kStateReturning) << "the main menu is back";
    EXPECT_NE(menu->GetScreen(), nullptr);
    EXPECT_FALSE(gameWork.resumeGame);
}

TEST_F(MenuScreens, PauseQuitWaitsForTheFlashThenSavesAndReturnsToTheMenu)
{
    gameWork.gameMode = 0;
    CreateModeControl();
    gameWork.paused = true;
    gameWork.roundOver = false;
    // Set to true first, so that the false found after the quit shows that the quit cleared it.
    gameWork.resumeGame = true;
    PauseScreen* pause = new PauseScreen();
    pause->Init();
    hud.AddControl(pause, false);
    // Half a second for the pause page to open before the quit is pressed.
    Frames(30);
    bool handled = false;
    pause->OnQuit(nullptr, handled);
    EXPECT_EQ(pause->GetState(), PauseScreen::kStateQuitting);
    // Two frames are too few for the flash to end, so the game must still exist here. This is what
    // sets this test apart from the one without a flash, where the quit need not wait.
    Frames(2);
    EXPECT_NE(GetModeControl(), nullptr) << "the flash is still playing";
    // The HUD deletes the finished pause screen: only its list is looked at from here.
    for (int i = 0; i < 120 && CountControls<PauseScreen>() != 0; ++i)
    {
        Frames(1);
    }
    EXPECT_EQ(CountControls<PauseScreen>(), 0u);
    EXPECT_EQ(GetModeControl(), nullptr);
    EXPECT_FALSE(gameWork.resumeGame) << "saved without resume state";
    EXPECT_EQ(menu->GetState(), MainScreen::kStateReturning);
}

TEST_F(MenuScreens, TheAudioTogglesSetTheOptionsOnThePauseAndExtrasPages)
{
    gameWork.soundOn = gameWork.musicOn = gameWork.voOn = true;
    for (const char* screenName : {"pause", "extras"})
    {
        SCOPED_TRACE(screenName);
        // The cast gives the first arm the common base type; without it the two pointer types of
        // the conditional would not match and the line would not compile.
        HUDControlScreen* screen = std::string(screenName) == "pause" ? static_cast<HUDControlScreen*>(new PauseScreen())
                                                                      : new ExtrasScreen();
        hud.AddControl(screen, false);
        const std::string base = std::string(screenName) == "pause" ? "pause.animation_wrapper.audio."
                                                                     : "extras.backgroundControl.animation_wrapper.audio.";
        // Each row pairs a toggle's name with the address of its option, so the checks read the
        // live value in gameWork and not a copy.
        const struct
        {
            const char* toggle;
            bool* option;
        } toggles[] = {{"sound_toggle", &gameWork.soundOn}, {"music_toggle", &gameWork.musicOn},
                       {"vo_toggle", &gameWork.voOn}};
        for (const auto& t : toggles)
        {
            auto* toggle = static_cast<Vellum::ComponentButtonToggle*>(Find((base + t.toggle).c_str()));
            ASSERT_NE(toggle, nullptr) << t.toggle;
            EXPECT_EQ(toggle->IsChecked(), *t.option) << "shows the option";
            bool value = !*t.option;
            // Raises the toggle's event as a change by the player would. This shows that the page
            // bound the toggle to the right option: a swapped binding would leave the checked
            // option unchanged.
            toggle->m_onCheckChanged.Invoke(value);
            EXPECT_EQ(*t.option, value) << t.toggle;
        }
        EXPECT_TRUE(ui->IsSoundOff()) << "the UI's own sounds follow the sound option";
        // All options go back to on so that the extras page starts from the same values, and the
        // page is removed and deleted by hand because its life ends with this pass of the loop.
        gameWork.soundOn = gameWork.musicOn = gameWork.voOn = true;
        hud.RemoveControl(screen);
        delete screen;
    }
}

TEST_F(MenuScreens, ExtrasAndAboutLeadToEachOtherOnTheNextUpdate)
{
    ExtrasScreen* extras = new ExtrasScreen();
    hud.AddControl(extras, false);
    // No frames pass before this cut, so it also shows that the page takes a cut as soon as it has
    // been added.
    Slice(*extras, "extras.backgroundControl.about.fruit");
    Frames(1);
    ASSERT_EQ(CountControls<AboutScreen>(), 1u);

    AboutScreen* about = nullptr;
    for (HUDControl* control : hud.GetControls())
    {
        about = about != nullptr ? about : dynamic_cast<AboutScreen*>(control);
    }
    Frames(30);
    Slice(*about, "about.backgroundControl.back.fruit");
    Frames(1);
    EXPECT_EQ(CountControls<ExtrasScreen>(), 1u) << "a new extras page while the about page animates out";
    EXPECT_FALSE(about->IsFinished());
}

TEST_F(MenuScreens, TheAboutPageFillsItsCreditsAndShowsTheBuildsVersion)
{
    // Declared first, so the build's data is mounted before the string tables are loaded and stays
    // until after they are unloaded at the end of the test.
    PulpstrikeTest::BuildDataMount data("menuscreens");
    LoadStringTables();
    AboutScreen* about = new AboutScreen();
    hud.AddControl(about, false);
    auto* credits = static_cast<Vellum::ComponentCredits*>(Find("about")->GetComponent(AsciiString("@creditsObject")));
    ASSERT_NE(credits, nullptr);
    // The expected count comes from the same string table the page reads, so adding credits needs
    // no change here. It must be above 1, or a page that ignored the count could pass.
    const int count = AboutScreen::ParseCreditCount(MenuString("CREDITS_NUM"));
    ASSERT_GT(count, 1);
    EXPECT_EQ(credits->GetPageCount(), count);
    // The first entry is a heading: shown without its "<1>".
    auto* heading = static_cast<Vellum::ComponentText*>(credits->GetPage(0)->GetComponent(AsciiString("heading")));
    ASSERT_NE(heading, nullptr);
    EXPECT_TRUE(heading->IsEnabled());
    EXPECT_EQ(std::string(heading->GetText().c_str()), std::string(MenuString("CREDIT_000") + 3));
    auto* version = static_cast<Vellum::ComponentText*>(Find("about.backgroundControl.versionNumber"));
    ASSERT_NE(version, nullptr);
    EXPECT_TRUE(version->IsEnabled());
    // The expected text is fixed here while the page shows the build's own number, so a change of
    // that number needs this line changed too.
    EXPECT_EQ(std::string(version->GetText().c_str()), "version: 1.6.3");
    UnloadStringTables();
}

TEST_F(MenuScreens, TheCreditsRollUpAndAnEntryCrossingTheViewsEdgeIsNeverSeen)
{
    PulpstrikeTest::BuildDataMount data("menuscreens");
    LoadStringTables();
    AboutScreen* about = new AboutScreen();
    hud.AddControl(about, false);
    auto* credits =
        static_cast<Vellum::ComponentCredits*>(Find("about")->GetComponent(AsciiString("@creditsObject")));
    ASSERT_NE(credits, nullptr);
    ASSERT_GT(credits->GetPageCount(), 1);
    Frames(30);
    const float firstTop = credits->GetPage(0)->GetScreenRect().top;
    // Two whole passes of the roll, a frame at a time: an entry across the view's top or bottom edge is
    // transparent (within what one frame's movement of the roll makes of the fade), one well inside is
    // opaque.
    int crossings = 0;
    // Both counters guard against an empty pass: without them the test would succeed if no entry
    // ever reached an edge or none were ever fully shown.
    int opaque = 0;
    // 3600 frames at 60 a second make one minute of rolling.
    for (int frame = 0; frame < 60 * 60; ++frame)
    {
        Frames(1);
        const VellumRectangleT<float> view = credits->GetScreenRect();
        // The comparisons are strict, so an entry that only touches an edge does not count as
        // crossing. With a view from 100 to 200, an entry from 90 to 110 crosses the top, while
        // one from 100 to 120 does not.
        for (int i = 0; i < credits->GetPageCount(); ++i)
        {
            Vellum::Component* page = credits->GetPage(i);
            const VellumRectangleT<float> rect = page->GetScreenRect();
            const bool crossing = (rect.top < view.top && rect.bottom > view.top) ||
                                  (rect.top < view.bottom && rect.bottom > view.bottom);
            const int alpha = page->GetWorldColour().a;
            if (crossing)
            {
                ++crossings;
                ASSERT_LE(alpha, 8) << "entry " << i << " from " << rect.top << " to " << rect.bottom
                                    << " is seen across the edge of the view from " << view.top << " to "
                                    << view.bottom << " (frame " << frame << ")";
            }
            // Twenty of the roll's units in, whatever the world's units (the display's size) are.
            const float margin = 20.0f * view.Height() / credits->GetHeight();
            opaque +=
                rect.top > view.top + margin && rect.bottom < view.bottom - margin && alpha == 255 ? 1 : 0;
        }
        // Compared on the first frame only, because an entry that has rolled out comes round again
        // and its top is then no longer above where it began.
        if (frame == 0)
        {
            EXPECT_LT(credits->GetPage(0)->GetScreenRect().top, firstTop) << "the roll moves up";
        }
    }
    EXPECT_GT(crossings, 100);
    EXPECT_GT(opaque, 1000);
    UnloadStringTables();
}

TEST_F(MenuScreens, TheAboutPagesFactsPlayInTurnAndStartAgainWithoutALookupMiss)
{
    AboutScreen* about = new AboutScreen();
    hud.AddControl(about, false);
    // Turned on after the page has opened, and the log is emptied next, so only lookups made while
    // the facts play are recorded.
    Vellum::SetLookupRecorderOn(true);
    log.Clear();
    std::vector<int> shown; // the fact index after each change
    // Runs for at most 900 frames, fifteen seconds, and stops at the fifth change. If the facts
    // stall, the list stays short and the comparison below fails.
    for (int frame = 0; frame < 60 * 15 && shown.size() < 5; ++frame)
    {
        Frames(1);
        // The first frame's index is taken whatever it is; after that only a change is added, so a
        // fact shown for many frames gives one entry. The index is already 1 when the first fact
        // shows, which is why 0 never appears.
        if (shown.empty() || shown.back() != about->GetFactIndex())
        {
            shown.push_back(about->GetFactIndex());
        }
    }
    Vellum::SetLookupRecorderOn(false);
    // Facts 0, 1 and 2 in turn, then the first again (the index names the next one to show).
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 1, 2}));
    // The page finds the end of the facts by asking for one that does not exist, and that question
    // must not be recorded as a miss.
    EXPECT_FALSE(log.MessageContains("LookupMiss> component fact_")) << "the end of the facts is no missing part\n"
                                                                        << log.Interleaved();
}

TEST(AboutScreen, CreditCountsAndKeys)
{
    // This test has no fixture, so it captures the reports itself to see the message about the
    // range.
    VellumTest::ReportCapture log;
    // Text that is no number and negative numbers give 0, and large ones are held at 999, the most
    // that three digits can name. The last row is too big for the integer types, so it shows that
    // overflow ends at the same limit.
    const struct
    {
        const char* text;
        int count;
    } counts[] = {{"3", 3}, {"0", 0}, {"abc", 0}, {"-4", 0}, {"1000", 999}, {"99999999999999999999", 999}};
    for (const auto& c : counts)
    {
        EXPECT_EQ(AboutScreen::ParseCreditCount(c.text), c.count) << c.text;
    }
    EXPECT_TRUE(log.MessageContains("outside 0..999"));
    // The number is padded with zeros to three digits: 7 gives 007, 42 gives 042, and 120 already
    // fills them.
    EXPECT_EQ(std::string(AboutScreen::CreditKey(7).c_str()), "CREDIT_007");
    EXPECT_EQ(std::string(AboutScreen::CreditKey(42).c_str()), "CREDIT_042");
    EXPECT_EQ(std::string(AboutScreen::CreditKey(120).c_str()), "CREDIT_120");
}

TEST_F(MenuScreens, AMissingOrDamagedBuildNumberLeavesTheVersionOut)
{
    // The first two rows cannot be read at all, one for want of a file and one because the text
    // breaks off inside an attribute. The last two are well formed but lack the element or its
    // version. All four must give an empty text.
    const struct
    {
        const char* content; // null: no file
        const char* log;
    } cases[] = {{nullptr, "could not be read"},
                 {"<VersionNumber version=\"1.", "could not be read"},
                 {"<Other version=\"2\"/>", "has no <VersionNumber"},
                 {"<VersionNumber/>", "has no <VersionNumber"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.content != nullptr ? c.content : "(none)");
        // Clears away the previous row's file, so that a row without content really has none.
        files.Remove("menutest/buildNumber.xml");
        if (c.content != nullptr)
        {
            files.Put("menutest/buildNumber.xml", c.content);
        }
        // Two rows share each message, so without this the second of a pair would pass on the
        // first one's report.
        log.Clear();
        EXPECT_TRUE(AboutScreen::ReadVersionText("menutest/buildNumber.xml").IsEmpty());
        EXPECT_TRUE(log.MessageContains(c.log)) << log.Interleaved();
    }
    // A well-formed but overlong version: 400 digits are cut to a text of 255 characters and not
    // refused as the rows above are.
    files.Put("menutest/buildNumber.xml", "<VersionNumber version=\"" + std::string(400, '9') + "\"/>");
    EXPECT_EQ(AboutScreen::ReadVersionText("menutest/buildNumber.xml").Length(), 255u) << "cut at 255";
}

TEST_F(MenuScreens, ScreensWithoutTheirChildrenStillWork)
{
    // Every menu over a screen with none of its children: nothing is bound, nothing crashes.
    for (const char* name : kScreens)
    {
        // The files are swapped before the pages are made, since each page takes its components
        // from the file stored under its name.
        PutScreen(name, "newsscreen");
    }
    hud.AddControl(new GameModeScreen(0), false);
    hud.AddControl(new ExtrasScreen(), false);
    hud.AddControl(new AboutScreen(), false);
    hud.AddControl(new PauseScreen(), false);
    // The menu was added in SetUp over its real screen, so it is built again to pick up the
    // replaced file.
    menu->Build();
    Frames(10);
    EXPECT_TRUE(log.MessageContains("has no fruit at \"backgroundControl.desperado.fruit\"")) << log.Interleaved();
    EXPECT_TRUE(log.MessageContains("has no toggle at \"animation_wrapper.audio.sound_toggle\""));
}
} // namespace
