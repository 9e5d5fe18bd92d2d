// The developer menu's behaviour: its rows and scroll range, taps against drags, the fling and the settling
// onto a row, the actions and their switches, the exit and back controls, the two-corner gesture and the
// frame step that holds the game.
#include "tests/game/debug/developermenutesting.h"

#include "engine/sound/soundmanager.h"
#include "game/core/gamehelpers.h"
#include "game/sound/gamesound.h"
#include "game/utils/stringtables.h"

#include <cmath>
#include <string>
#include <vector>

using Pulpstrike::DeveloperMenu;
using Pulpstrike::gameWork;
using Pulpstrike::GetScreenHeight;
using Pulpstrike::GetScreenWidth;

namespace
{
// Drives a real menu either with touches, where each change needs a frame before the menu sees it,
// or by calling OnButtonPressed directly when only the action matters. Results are read from the
// menu, from the switches in gameWork and from the captured log, which also shows the sounds
// played. The fixture owns the menu's sound object and lends it to gameWork for the length of a
// test. Positions are measured from the middle of the screen with y upwards, so the edges lie at
// half the width and half the height.
class DeveloperMenuBehaviour : public PulpstrikeTest::DeveloperMenuTest
{
protected:
    void SetUp() override
    {
        DeveloperMenuTest::SetUp();
        MakeMenu();
        sounds = std::make_unique<Pulpstrike::GameSound>(Vellum::SoundManager::GetInstance());
        // gameWork only borrows the pointer. The fixture keeps ownership, so TearDown has to clear
        // it before the object goes.
        gameWork.gameSound = sounds.get();
    }
    void TearDown() override
    {
        // Cleared first, so gameWork never points at a destroyed sound object, and the base
        // fixture is torn down last, in the reverse order of SetUp.
        gameWork.gameSound = nullptr;
        sounds.reset();
        DeveloperMenuTest::TearDown();
    }
    // Counts over the whole log of the test, not since the last call. Callers therefore expect
    // running totals or compare with a count taken earlier. The message must match in full, so a
    // longer name with the same beginning is not counted.
    int SoundsPlayed(const char* name) const
    {
        int count = 0;
        for (const VellumTest::CapturedReport& report : log.Reports())
        {
            count += report.message == std::string("SFXPlay: ") + name ? 1 : 0;
        }
        return count;
    }
    // A touch on the row's middle, moved up by rise over one frame, then lifted.
    void PressAndMove(const Pulpstrike::DeveloperMenuButton& button, float rise)
    {
        const Vector2 at = RowMiddle(button);
        Touch(at.x, at.y);
        Frames();
        Touch(at.x, at.y + rise);
        Frames();
        Lift();
        Frames();
    }
    // A point inside the back control in the top left corner, 24 units from the left edge and 10
    // below the top. On a 480 by 320 screen that is (-216, 150).
    Vector2 BackControl() const
    {
        return Vector2(24.0f - GetScreenWidth() / 2.0f, GetScreenHeight() / 2.0f - 10.0f);
    }

    std::unique_ptr<Pulpstrike::GameSound> sounds;
};

TEST_F(DeveloperMenuBehaviour, TheMainPageIsTwelveRowsThatScrollFiveRowsWhileTheChallengePageCannotScroll)
{
    EXPECT_FALSE(menu->IsOpen());
    // Action ids in the order the rows are shown, which is not numeric order. A new row has to be
    // added here at its place on the page, and it also moves the scroll limit below.
    const std::vector<int> ids = {14, 0, 9, 3, 10, 1, 2, 8, 4, 5, 6, 7};
    const std::vector<Pulpstrike::DeveloperMenuButton*>& rows = menu->GetButtons(0);
    // Fatal, because the loop uses the row's index to read ids as well.
    ASSERT_EQ(rows.size(), ids.size());
    for (size_t i = 0; i < rows.size(); ++i)
    {
        EXPECT_EQ(rows[i]->GetActionId(), ids[i]) << "row " << i;
        EXPECT_FLOAT_EQ(rows[i]->GetPosition().x, 168.0f - GetScreenWidth() / 2.0f);
        EXPECT_FLOAT_EQ(rows[i]->GetPosition().y, GetScreenHeight() / 2.0f - 56.0f - 36.0f * float(i));
    }
    EXPECT_STREQ(rows[0]->GetLabel(), "FRAME STEP                                                  >");
    EXPECT_STREQ(rows[11]->GetLabel(), "INFINITE PINATA TIME");
    // Five rows of 36 units. Of the 432 units that twelve rows take up, 252, or seven rows, fit on
    // the page at once.
    EXPECT_FLOAT_EQ(menu->GetMaxScroll(), 180.0f);

    // Without a challenge controller the challenge page holds only the override switch.
    menu->Open();
    menu->OnButtonPressed(DeveloperMenu::kChallengeSelect);
    EXPECT_EQ(menu->GetPage(), 1);
    ASSERT_EQ(menu->GetButtons(1).size(), 1u);
    EXPECT_STREQ(menu->GetButtons(1)[0]->GetLabel(), "DISABLE CHALLENGE OVERRIDE");
    EXPECT_FLOAT_EQ(menu->GetMaxScroll(), 0.0f);
    menu->OnButtonPressed(0);
    EXPECT_EQ(SoundsPlayed("Time-tock"), 1) << "choosing it only plays the sound";
    // Any drag there ends back at the top.
    const Vector2 at = RowMiddle(*menu->GetButtons(1)[0]);
    Touch(at.x, at.y);
    Frames();
    Touch(at.x, at.y + 60.0f);
    Frames();
    EXPECT_FLOAT_EQ(menu->GetScroll(), 15.0f) << "past the end a drag moves a quarter as far";
    Lift();
    // Sixty updates leave time for any speed the drag left behind to die out and for the page to
    // travel back to 0.
    Frames(60);
    EXPECT_FLOAT_EQ(menu->GetScroll(), 0.0f);
}

// The limit is tested on both sides and in both directions: 8 units either way is still a tap, 9
// is a drag. Once the limit is passed the whole movement counts, so 9 units scroll the page by 9
// and not by the 1 unit beyond the limit.
TEST_F(DeveloperMenuBehaviour, ATouchThatMovesEightUnitsOrLessFiresItsRowAndALongerOneDragsThePageInstead)
{
    const struct
    {
        float rise;
        bool fires;
        float scrollWhileHeld; // after the move
    } cases[] = {{0.0f, true, 0.0f},
                 {8.0f, true, 0.0f},
                 {-8.0f, true, 0.0f},
                 {9.0f, false, 9.0f},
                 {30.0f, false, 30.0f}};
    for (const auto& c : cases)
    {
        // Each case starts from a switched-off flag and a new menu, so neither the scroll nor the
        // label of the case before can carry over.
        gameWork.drawCollision = false;
        menu.reset();
        MakeMenu();
        menu->Open();
        Pulpstrike::DeveloperMenuButton* collision = Button(0, DeveloperMenu::kCollision);
        const Vector2 at = RowMiddle(*collision);
        Touch(at.x, at.y);
        Frames();
        // The row lights up as soon as it is touched, even in the cases that later become drags.
        // Whether its action runs is only checked after the lift.
        EXPECT_TRUE(collision->IsPressed()) << c.rise;
        Touch(at.x, at.y + c.rise);
        Frames();
        // The page follows the finger: moved up, it scrolls up by as much.
        EXPECT_FLOAT_EQ(menu->GetScroll(), c.scrollWhileHeld) << c.rise;
        EXPECT_EQ(menu->IsDragging(), !c.fires) << c.rise;
        Lift();
        Frames();
        EXPECT_EQ(gameWork.drawCollision, c.fires) << c.rise;
        EXPECT_STREQ(collision->GetLabel(), c.fires ? "HIDE COLLISION" : "DRAW COLLISION") << c.rise;
    }
}

TEST_F(DeveloperMenuBehaviour, AFlingSlowsByAQuarterEachUpdateThenThePageSettlesOntoARow)
{
    menu->Open();
    // A fixed point on the screen, taken once. After the page has scrolled, another row lies under
    // it, but the drags below depend only on the distance moved.
    const Vector2 at = RowMiddle(*menu->GetButtons(0)[3]);
    Touch(at.x, at.y);
    Frames();
    // The first move passes the 8-unit limit and starts the drag. The second covers 30 units in a
    // single frame, and that last frame's movement is what becomes the fling's speed.
    Touch(at.x, at.y + 9.0f);
    Frames();
    Touch(at.x, at.y + 39.0f);
    Frames();
    ASSERT_FLOAT_EQ(menu->GetScroll(), 39.0f);
    ASSERT_FLOAT_EQ(menu->GetVelocity(), 30.0f);
    Lift();

    float velocity = 30.0f;
    float scroll = 39.0f;
    // The loop repeats the menu's own arithmetic: the speed drops first and is then added, so the
    // first update takes 39 to 61.5. It stops before a speed of 2 or less, since the menu cuts
    // such a speed to 0. That gives nine updates, from 22.5 down to about 2.25, and the next would
    // be about 1.69.
    while (velocity * 0.75f > 2.0f)
    {
        Frames();
        velocity *= 0.75f;
        scroll += velocity;
        ASSERT_NEAR(menu->GetVelocity(), velocity, 1e-3f);
        ASSERT_NEAR(menu->GetScroll(), scroll, 1e-3f);
    }
    // About 122 units: 14 past the third row, so it settles back onto 108, 2 units an update.
    for (int i = 0; i < 30; ++i)
    {
        const float before = menu->GetScroll();
        Frames();
        // The small allowance is for float rounding. At 2 units an update the 14 units back take
        // about eight of the thirty updates.
        EXPECT_FLOAT_EQ(menu->GetVelocity(), 0.0f);
        EXPECT_LE(std::fabs(menu->GetScroll() - before), 2.0f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(menu->GetScroll(), 108.0f);

    // Dragged past the top, the page comes back to 0 and stays there.
    Touch(at.x, at.y);
    Frames();
    // A full move would end at 108 - 240 = -132, beyond the top, so the whole of it is quartered
    // and the page stops at 48. The next 360 units count as 90 and do carry it below 0.
    Touch(at.x, at.y - 240.0f);
    Frames();
    EXPECT_FLOAT_EQ(menu->GetScroll(), 108.0f - 240.0f * 0.25f) << "a move past the top counts a quarter";
    Touch(at.x, at.y - 600.0f);
    Frames();
    EXPECT_LT(menu->GetScroll(), 0.0f);
    Lift();
    Frames(80);
    EXPECT_FLOAT_EQ(menu->GetScroll(), 0.0f);
}

// A row with a flag is pressed twice, on and off again, so the switches must start off and are
// left off for the checks that follow. The remaining rows are pressed once.
TEST_F(DeveloperMenuBehaviour, EachActionSetsItsSwitchAndPlaysTockWhereItShould)
{
    menu->Open();
    const struct
    {
        int action;
        const bool* flag; // the switch it toggles, if any
        bool tock;
    } cases[] = {
        {DeveloperMenu::kInfinitePinataTime, &gameWork.infinitePinataTime, true},
        {DeveloperMenu::kCollision, &gameWork.drawCollision, true},
        {DeveloperMenu::kUnlockStash, &gameWork.stashUnlocked, false},
        {DeveloperMenu::kParticleEditor, nullptr, false},
        {DeveloperMenu::kForceResult, nullptr, false},
        {DeveloperMenu::kGiveHeart, nullptr, true},
        {DeveloperMenu::kGiveBean, nullptr, true},
        {DeveloperMenu::kGivePinata, nullptr, true},
    };
    for (const auto& c : cases)
    {
        const int tocks = SoundsPlayed("Time-tock");
        menu->OnButtonPressed(c.action);
        if (c.flag != nullptr)
        {
            EXPECT_TRUE(*c.flag) << c.action;
            menu->OnButtonPressed(c.action);
            EXPECT_FALSE(*c.flag) << c.action;
        }
        // Compares with the count taken before the row, as a greater-than, because rows with a
        // flag may play the sound twice.
        EXPECT_EQ(SoundsPlayed("Time-tock") > tocks, c.tock) << c.action;
    }
    // This action shows itself in the log and not in a switch of gameWork.
    EXPECT_TRUE(log.MessageContains("spawn super_pomegranate"));

    // FORCE_RESULT cycles through pass and fail back to none, its label following at the next update.
    gameWork.developerResult = 0;
    Pulpstrike::DeveloperMenuButton* force = Button(0, DeveloperMenu::kForceResult);
    for (const char* label : {"FORCE PASS", "FORCE FAIL", "NO FORCE RESULT"})
    {
        menu->OnButtonPressed(DeveloperMenu::kForceResult);
        Frames();
        EXPECT_STREQ(force->GetLabel(), label);
    }
    EXPECT_EQ(gameWork.developerResult, 0);
    EXPECT_STREQ(Button(0, DeveloperMenu::kUnlockStash)->GetLabel(), "STASH NORMAL");

    // Closed, a button's action does nothing.
    menu->Close();
    // The table left drawCollision off, so an action that still ran on a closed menu would turn it
    // on.
    menu->OnButtonPressed(DeveloperMenu::kCollision);
    EXPECT_FALSE(gameWork.drawCollision);
}

TEST_F(DeveloperMenuBehaviour, ChangeLanguageCyclesTheSixLanguagesAndReloadsTheStrings)
{
    menu->Open();
    const struct
    {
        int start;
        int afterOne;
        // Counted from start, the first press included. From 11 the first press gives 0 and the
        // other five lead to 5, whereas a start inside the cycle comes back to itself.
        int afterSix;
    } cases[] = {{0, 1, 0}, {4, 5, 4}, {5, 0, 5}, {11, 0, 5}, {255, 0, 5}};
    // Values of 5 and above go to 0, including ones outside the six languages such as 11 and 255,
    // so a language the menu does not offer cannot trap the cycle.
    for (const auto& c : cases)
    {
        gameWork.language = Vellum::u8(c.start);
        menu->OnButtonPressed(DeveloperMenu::kChangeLanguage);
        EXPECT_EQ(gameWork.language, c.afterOne) << c.start;
        for (int i = 1; i < 6; ++i)
        {
            menu->OnButtonPressed(DeveloperMenu::kChangeLanguage);
        }
        EXPECT_EQ(gameWork.language, c.afterSix) << c.start;
    }
    // The game's tables were loaded again for the language chosen.
    EXPECT_TRUE(Pulpstrike::AreStringTablesLoaded());
    // The tables do not belong to the menu and would stay loaded for later tests.
    Pulpstrike::UnloadStringTables();
    EXPECT_EQ(SoundsPlayed("Time-tock"), 0);
}

TEST_F(DeveloperMenuBehaviour, BackReturnsToTheMainPageEvenWhileClosedAndLeavesUiEditModeFirst)
{
    menu->Open();
    // Scrolled to the second row, then to the challenge page and back again.
    const Vector2 at = RowMiddle(*menu->GetButtons(0)[0]);
    Touch(at.x, at.y);
    Frames();
    Touch(at.x, at.y + 36.0f);
    Frames(2); // held still: no fling
    Lift();
    Frames(40);
    // Fatal, because the return from the challenge page is later checked against this same 36.
    ASSERT_FLOAT_EQ(menu->GetScroll(), 36.0f);
    menu->OnButtonPressed(DeveloperMenu::kChallengeSelect);
    // The challenge page opens at its own top, while the main page's scroll is remembered for the
    // way back.
    EXPECT_FLOAT_EQ(menu->GetScroll(), 0.0f);
    EXPECT_EQ(SoundsPlayed("Time-tock"), 0);

    // Closed on purpose: the back control still has to take the touch, change the page and play
    // its sound, all without opening the menu.
    menu->Close();
    Touch(BackControl().x, BackControl().y);
    Frames();
    EXPECT_TRUE(menu->IsBackPressed());
    EXPECT_EQ(menu->GetPage(), 1) << "nothing happens before the touch is lifted";
    Lift();
    Frames();
    EXPECT_EQ(menu->GetPage(), 0);
    EXPECT_FLOAT_EQ(menu->GetScroll(), 36.0f);
    EXPECT_EQ(SoundsPlayed("Time-tick"), 1);
    EXPECT_FALSE(menu->IsOpen());

    // On the main page the back control is only there in UI edit mode, which it ends.
    menu->Open();
    Tap(BackControl());
    // The count stays at the 1 from the page change, so this tap did nothing. The same tap in UI
    // edit mode ends the mode, again without a sound, and leaves the menu open.
    EXPECT_EQ(SoundsPlayed("Time-tick"), 1);
    menu->OnButtonPressed(DeveloperMenu::kUiEditMode);
    EXPECT_TRUE(menu->IsUiEditMode());
    Tap(BackControl());
    EXPECT_FALSE(menu->IsUiEditMode());
    EXPECT_EQ(SoundsPlayed("Time-tick"), 1);
    EXPECT_TRUE(menu->IsOpen());
}

TEST_F(DeveloperMenuBehaviour, TheExitControlClosesTheMenuWhenItsTouchIsLifted)
{
    menu->Open();
    // Two units inside the bottom right corner: (238, -158) on a 480 by 320 screen.
    const Vector2 exit(GetScreenWidth() / 2.0f - 2.0f, 2.0f - GetScreenHeight() / 2.0f);
    Touch(exit.x, exit.y);
    Frames();
    EXPECT_TRUE(menu->IsExitPressed());
    EXPECT_TRUE(menu->IsOpen());
    Lift();
    Frames();
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->IsExitPressed());
    // Just outside its box (52 x 48 in the corner) it is not pressed.
    menu->Open();
    // 53 units from the right edge is one beyond the box's width, and 49 from the bottom in the
    // next touch is one beyond its height. Each touch stays within the limit on the other axis, so
    // each tests one side alone.
    Touch(GetScreenWidth() / 2.0f - 53.0f, exit.y);
    Frames();
    EXPECT_FALSE(menu->IsExitPressed());
    Touch(exit.x, 49.0f - GetScreenHeight() / 2.0f);
    Frames();
    EXPECT_FALSE(menu->IsExitPressed());
}

TEST_F(DeveloperMenuBehaviour, BothTopCornersHeldOpenTheMenuOnlyWhileItIsClosed)
{
    // Both corners are touched 10 units in from the edges.
    const float right = GetScreenWidth() / 2.0f - 10.0f;
    const float top = GetScreenHeight() / 2.0f - 10.0f;
    const struct
    {
        Vector2 a, b;
        bool opens;
    } cases[] = {
        {{right, top}, {-right, top}, true},
        {{right, top}, {right - 5.0f, top}, false},   // both on the right
        {{right, top}, {-right, -top}, false},        // the other at the bottom
        {{right, top - 45.0f}, {-right, top}, false}, // 55 below the top
    };
    for (const auto& c : cases)
    {
        menu->Close();
        // The touch numbers 3 and 7 are neither the first ones nor neighbours, so the gesture may
        // not rely on particular fingers. The last part repeats it with 0 and 1.
        Touch(c.a.x, c.a.y, 3);
        Touch(c.b.x, c.b.y, 7);
        Frames();
        EXPECT_EQ(menu->IsOpen(), c.opens) << c.a.x << "," << c.a.y << " and " << c.b.x << "," << c.b.y;
        // Both fingers go up and a frame passes, so that the next case does not begin with this
        // gesture still held.
        LiftAll();
        Frames();
    }
    // Held on while open, the gesture opens nothing again (which would end UI edit mode).
    menu->Close();
    Touch(right, top, 0);
    Touch(-right, top, 1);
    Frames();
    ASSERT_TRUE(menu->IsOpen());
    menu->OnButtonPressed(DeveloperMenu::kUiEditMode);
    Frames(3);
    EXPECT_TRUE(menu->IsUiEditMode());
}

// TakeFrameStep changes the caller's run in place. Closed, it leaves both true and false as they
// are; open, it sets false unless a frame step has been asked for, and taking that step uses it
// up.
TEST_F(DeveloperMenuBehaviour, WhileOpenTheGameRunsOnlyTheFramesThatFrameStepAsksFor)
{
    bool run = true;
    menu->TakeFrameStep(run);
    EXPECT_TRUE(run) << "closed, the game runs as it would";
    run = false;
    menu->TakeFrameStep(run);
    EXPECT_FALSE(run);

    // ToggleDeveloperMenu finds the menu through gameWork, so the pointer has to be set first. It
    // is cleared again before the last call, which tests the toggle with no menu at all.
    gameWork.developerMenu = menu.get();
    Pulpstrike::ToggleDeveloperMenu();
    EXPECT_TRUE(menu->IsOpen());
    run = true;
    menu->TakeFrameStep(run);
    EXPECT_FALSE(run);
    menu->OnButtonPressed(DeveloperMenu::kFrameStep);
    EXPECT_EQ(SoundsPlayed("Time-tock"), 1);
    menu->TakeFrameStep(run);
    EXPECT_TRUE(run) << "one frame";
    // run comes in as true from the step just taken, so getting false shows that one request gives
    // one frame and not a running game.
    menu->TakeFrameStep(run);
    EXPECT_FALSE(run);
    Pulpstrike::ToggleDeveloperMenu();
    EXPECT_FALSE(menu->IsOpen());
    gameWork.developerMenu = nullptr;
    Pulpstrike::ToggleDeveloperMenu(); // without a menu: nothing
}
} // namespace
