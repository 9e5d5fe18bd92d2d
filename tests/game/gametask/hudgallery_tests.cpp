// "pulpstrike -hudgallery" under a private Xvfb, driven by the real mouse and keyboard through xdotool: the
// menu fruit and the back button's bomb, the plain menu button, the scrolling menu, the leaderboard list and
// the list box's scroller, each effect read back from the gallery's log lines.
#include "tests/game/gamewindowtesting.h"
#include "tests/game/uidemo/uidemowindow.h"

#include <chrono>
#include <optional>
#include <string>

using namespace PulpstrikeTest;
using VellumTest::Count;

namespace
{
// Window pixels of the gallery's widgets (HUD point (x, y) is window pixel (240 + x, 160 - y)).
// The "Play" button: a 130 x 32 plate at (0, -5), hit 5 further on every side.
constexpr int kPlayX = 240, kPlayY = 165;
// The scrolling menu's view: 90 wide round x 175, y 115 down to -5.
constexpr int kMenuX = 415;
// The leaderboard list's view: 180 wide round x 0, y 115 down to 15; rows of 25.
constexpr int kBoardX = 240;
// The list box: rows 70 wide round x 180, 16 high from y -30 down; its scroller 21 wide to their right,
// 80 high, each arrow the top or bottom 32 of it.
constexpr int kRowsX = 420, kFirstRowY = 198;
constexpr int kScrollerX = 465, kUpperArrowY = 198, kLowerArrowY = 262;
// The menu fruit's entities turn at their components' positions in data/ui/screens/hudgallery.xml (window
// pixels): the apple at (40, 80), the banana at (110, 80) and the back button's bomb at (75, 140).
constexpr int kAppleX = 40, kAppleY = 80;

class HudGalleryWindow : public GameWindow
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GameWindow::SetUp());
        if (IsSkipped())
        {
            return;
        }
        LinkData();
        ASSERT_TRUE(m_run.Start({m_program, "-hudgallery", "-verbose"}, m_sandbox->Folder().Path(),
                                m_sandbox->ChildEnvironment(), m_sandbox->Folder().Path("output.txt")));
        // Both lists have come to rest once: the gallery is shown and updating.
        ASSERT_TRUE(WaitForLog("HudGallery> menu shows One first")) << Output().substr(0, 6000);
        ASSERT_TRUE(WaitForLog("HudGallery> leaderboard shows row 1 first")) << Output().substr(0, 6000);
    }
    void TearDown() override
    {
        if (m_run.Pid() > 0)
        {
            const std::optional<int> status = Terminate(m_run);
            EXPECT_TRUE(status.has_value());
            EXPECT_EQ(status.value_or(-1), 0) << Output().substr(0, 6000);
        }
    }

    // The gallery's own lines of the log, for the failure messages.
    std::string GalleryLines() const
    {
        const std::string output = Output();
        std::string lines;
        for (size_t at = output.find("HudGallery>"); at != std::string::npos;
             at = output.find("HudGallery>", at + 1))
        {
            lines += output.substr(at, output.find('\n', at) - at + 1);
        }
        return lines;
    }
    void Mouse(const std::string& commands) const { m_sandbox->X().Run("xdotool " + commands); }
    static std::string Place(int wx, int wy)
    {
        return "mousemove " + std::to_string(kWindowX + wx) + " " + std::to_string(kWindowY + wy);
    }
    // The pointer rests where it goes before each press: a loaded machine could otherwise see the press before
    // the motion, and the stroke would start from where the pointer last was.
    void Tap(int wx, int wy) const
    {
        Mouse(Place(wx, wy) + " sleep 0.15 mousedown 1 sleep 0.2 mouseup 1 sleep 0.1");
    }
    // A press moved from (x0, y0) to (x1, y1) in the given number of even steps, pause seconds apart, and
    // held still there for hold seconds before the release.
    void Drag(int x0, int y0, int x1, int y1, int steps, const char* pause, const char* hold) const
    {
        std::string moves = Place(x0, y0) + " sleep 0.15 mousedown 1";
        for (int i = 1; i <= steps; ++i)
        {
            moves += " " + Place(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps) + " sleep " + pause;
        }
        Mouse(moves + " sleep " + hold + " mouseup 1");
    }

    // Drags across the apple (clear of the banana to its right and the bomb below) until its cut is logged;
    // a loaded machine may drop a drag's motion between two frames.
    bool SliceApple() const
    {
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            Drag(kAppleX - 35, kAppleY, kAppleX + 32, kAppleY, 12, "0.03", "0.1");
            if (WaitUntil([&] { return Output().find("HudGallery> fruit action apple") != std::string::npos; },
                          std::chrono::milliseconds(3000)))
            {
                return true;
            }
        }
        return false;
    }
    void PressEscape() const
    {
        // The pointer in the window gives it the keyboard (no window manager runs).
        Mouse(Place(240, 300) + " sleep 0.1 keydown Escape sleep 0.1 keyup Escape");
    }

    ChildProcess m_run;
};
} // namespace

TEST_F(HudGalleryWindow, APlainButtonActsOnceForATapOnItsPlateAndNotForOneBesideIt)
{
    Tap(kPlayX + 60, kPlayY);
    ASSERT_TRUE(WaitForLog("HudGallery> button Play tapped")) << GalleryLines();
    // Right of the plate's hit rectangle (x 170 to 310), then a press dragged off the plate before its release.
    Tap(330, kPlayY);
    Drag(kPlayX, kPlayY, 330, kPlayY, 5, "0.05", "0.2");
    Tap(kPlayX - 60, kPlayY);
    ASSERT_TRUE(WaitUntil([&] { return Count(Output(), "HudGallery> button Play tapped") == 2; }))
        << GalleryLines();
    EXPECT_EQ(Count(Output(), "HudGallery> button Play tapped"), 2u) << GalleryLines();
}

TEST_F(HudGalleryWindow, AFlungMenuRestsOnALaterItemAndADraggedLeaderboardOnTheRowUnderThePointer)
{
    // Thrown upwards: the menu comes to rest further down its items, with an item's top on its zero line.
    // Slow enough that a loaded machine's frames still see it move before the release.
    Drag(kMenuX, 160, kMenuX, 60, 10, "0.03", "0");
    ASSERT_TRUE(WaitUntil(
        [&]
        {
            const std::string output = Output();
            return output.find("HudGallery> menu shows ", output.find("menu shows One first") + 1) !=
                   std::string::npos;
        }))
        << GalleryLines();
    // The menu's own press left the leaderboard beside it alone.
    EXPECT_EQ(Count(Output(), "HudGallery> leaderboard shows"), 1u) << GalleryLines();

    // Dragged up 80 pixels and held before the release: 3.2 rows, so it settles three rows on.
    Drag(kBoardX, 140, kBoardX, 60, 20, "0.03", "0.5");
    ASSERT_TRUE(WaitForLog("HudGallery> leaderboard shows row 4 first")) << GalleryLines();
    // Dragged back down three rows, it shows its first row first again.
    Drag(kBoardX, 60, kBoardX, 135, 15, "0.03", "0.5");
    ASSERT_TRUE(WaitUntil([&] { return Count(Output(), "HudGallery> leaderboard shows row 1 first") == 2; }))
        << GalleryLines();
}

TEST_F(HudGalleryWindow, TheScrollerArrowsStepTheListBoxsRowsWithinItsStringsAndARowTapSelects)
{
    // Eight strings in five rows: the first row shown goes from 1 to at most 4; the lower arrow steps down.
    Tap(kScrollerX, kLowerArrowY);
    ASSERT_TRUE(WaitForLog("HudGallery> list box shows row 2 first")) << GalleryLines();
    for (int i = 0; i < 4; ++i)
    {
        Tap(kScrollerX, kLowerArrowY);
    }
    ASSERT_TRUE(WaitForLog("HudGallery> list box shows row 4 first")) << GalleryLines();
    Tap(kScrollerX, kUpperArrowY);
    ASSERT_TRUE(WaitUntil([&] { return Count(Output(), "HudGallery> list box shows row 3 first") == 2; }))
        << GalleryLines();
    const std::string output = Output();
    EXPECT_EQ(output.find("list box shows row 5"), std::string::npos) << GalleryLines();
    // The presses on the scroller under the menu never moved the menu.
    EXPECT_EQ(Count(output, "HudGallery> menu shows"), 1u) << GalleryLines();

    // Rows 3 to 7 are shown: a tap on the second shown row selects "grape".
    Tap(kRowsX, kFirstRowY + 16);
    EXPECT_TRUE(WaitForLog("HudGallery> list box grape")) << GalleryLines();
}

TEST_F(HudGalleryWindow, ADragThroughAMenuFruitCutsItOnceAndItsButtonGoes)
{
    ASSERT_TRUE(SliceApple()) << GalleryLines();
    ASSERT_TRUE(WaitForLog("HudGallery> fruit apple gone")) << GalleryLines();
    // A second drag through the empty place, then a plain button tap to know the drag has been seen.
    Drag(kAppleX - 35, kAppleY, kAppleX + 32, kAppleY, 12, "0.03", "0.1");
    Tap(kPlayX, kPlayY);
    ASSERT_TRUE(WaitForLog("HudGallery> button Play tapped")) << GalleryLines();
    const std::string output = Output();
    EXPECT_EQ(Count(output, "HudGallery> fruit action apple"), 1u) << GalleryLines();
    EXPECT_EQ(Count(output, "HudGallery> fruit apple gone"), 1u) << GalleryLines();
    // Its neighbours were left whole.
    EXPECT_EQ(output.find("HudGallery> fruit action banana"), std::string::npos) << GalleryLines();
    EXPECT_EQ(output.find("HudGallery> fruit action back"), std::string::npos) << GalleryLines();
}

TEST_F(HudGalleryWindow, EscapeCutsTheBackButtonsBombOnceAndNoOtherFruit)
{
    PressEscape();
    ASSERT_TRUE(WaitForLog("HudGallery> fruit action back")) << GalleryLines();
    ASSERT_TRUE(WaitForLog("HudGallery> fruit back gone")) << GalleryLines();
    // Pressed again with the bomb gone, then a tap to know the key has been seen: nothing more is cut.
    PressEscape();
    Tap(kPlayX, kPlayY);
    ASSERT_TRUE(WaitForLog("HudGallery> button Play tapped")) << GalleryLines();
    const std::string output = Output();
    EXPECT_EQ(Count(output, "HudGallery> fruit action back"), 1u) << GalleryLines();
    EXPECT_EQ(output.find("HudGallery> fruit action apple"), std::string::npos) << GalleryLines();
    EXPECT_EQ(output.find("HudGallery> fruit action banana"), std::string::npos) << GalleryLines();
    // The key cut the bomb alone: the apple beside it is still there to cut.
    EXPECT_TRUE(SliceApple()) << GalleryLines();
}
