// The program's window on the desktop, under a private Xvfb in a sandbox holding the build's data: it opens
// at a whole multiple of the 480 x 320 picture that suits the desktop (or the one "-scale N" asks for, kept
// for later starts with the window's place), shows the scale-1 picture enlarged rather than stretched, keeps
// the picture's shape when resized (bars of the clear colour beside it), goes full screen with F11, and a real
// mouse slices at every size.
#include "tests/game/gamewindowtesting.h"
#include "tests/support/screenpicture.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{
using namespace std::chrono_literals;
using namespace PulpstrikeTest;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
using VellumTest::WaitUntil;
using VellumTest::Picture;
using VellumTest::Difference;

// The game's clear colour, which the bars beside a letterboxed picture show.
const Rgb kClearColour{0, 0, 0};
// How far the enlarged picture, brought back to 480 x 320, may lie from the scale-1 one. Texts baked at the
// finer size and the windows' edges placed to its finer pixels give a mean of about 3.3 and 3% of the pixels
// beyond the tolerance; the scale-1 picture moved by two pixels gives 6 and 6%, a picture misplaced by the
// letterbox's bar 12 and 11%.
constexpr double kMostMeanDifference = 4.5;
constexpr double kMostShareBeyond = 0.045;



// Where the window is and how large, from xdotool.
struct Geometry
{
    int x = -1;
    int y = -1;
    int width = 0;
    int height = 0;
    bool operator==(const Geometry& o) const { return x == o.x && y == o.y && width == o.width && height == o.height; }
};

class GameWindowScale : public GameWindow
{
protected:
    Geometry WindowGeometry() const
    {
        Geometry g;
        const std::string window = std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike"));
        const std::string text = m_sandbox->X().Run("xdotool getwindowgeometry --shell " + window);
        std::sscanf(text.c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d", &g.x, &g.y, &g.width, &g.height);
        return g;
    }
    // Waits until the window has the geometry; whether it came (the last one seen in seen).
    bool WaitForGeometry(const Geometry& expected, Geometry& seen) const
    {
        return WaitUntil(
            [&]
            {
                seen = WindowGeometry();
                return seen == expected;
            },
            kConditionTimeout, 100ms);
    }
    void Key(const std::string& key) const
    {
        const std::string window = std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike"));
        m_sandbox->X().Run("xdotool key --window " + window + " " + key);
    }
    // A classic game that throws nothing for a minute (its first wave waits that long), paused: the
    // backdrop, the HUD's bitmap-font score and markers and the pause menu over them, none of which moves,
    // so two programs show the same picture.
    void LinkDataWithAnEmptyField()
    {
        LinkData({kTestWavesFile});
        m_sandbox->Folder().Put(kTestWavesFile, "<waveManagerFile>"
                                                "<defaults waveChance=\"10\" beforeDelay=\"60\" nextDelay=\"0\"/>"
                                                "<WaveInfo waveNo=\"0\" until=\"forever\" debugName=\"later\">"
                                                "<Spawn type=\"1fruit\" min=\"1\" max=\"1\" delay=\"60\"/></WaveInfo>"
                                                "</waveManagerFile>");
    }
    // The program started with args on the empty field and paused; the picture (left, top, width, height on
    // the screen) once it has settled.
    Picture PausedEmptyField(ChildProcess& program, std::vector<std::string> args, int left, int top, int width,
                             int height)
    {
        // The game an earlier start left paused would be resumed: a fresh one is started.
        fs::remove(m_sandbox->DataHome() + "/Larkspire/Pulpstrike/FruityMoxySave.xml");
        args.insert(args.end(), {"-play", "classic"});
        EXPECT_TRUE(Start(program, {}, args));
        EXPECT_TRUE(WaitForLog("StartGame> mode 0 started")) << Output().substr(0, 4000);
        EXPECT_TRUE(Pause()) << Output().substr(0, 4000);
        m_sandbox->X().Run("sleep 0.5");
        return VellumTest::GrabXwd(Screen(), left, top, width, height);
    }
    // The backdrop, darkened under the pause menu as it may be, and not the clear colour of the bars.
    static bool ShowsThePicture(const Rgb& c) { return c[2] > c[0] && c[2] > 12; }
    // Every pixel of the rows from y0 to y1 (window pixels) that lies on the screen is the clear colour.
    static bool RowsShowTheClearColour(const Picture& window, int y0, int y1)
    {
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = 0; x < window.width; ++x)
            {
                const Rgb& c = window.At(x, y);
                if (c != kClearColour && c != Rgb{-1, -1, -1})
                {
                    return false;
                }
            }
        }
        return true;
    }
};
} // namespace

TEST_F(GameWindowScale, AtScale2AndResizedTheWindowShowsTheScale1PictureEnlarged)
{
    LinkDataWithAnEmptyField();
    Picture reference;
    {
        ChildProcess program;
        reference = PausedEmptyField(program, {}, kWindowX, kWindowY, 480, 320);
        ASSERT_EQ(Terminate(program), std::optional<int>(0)) << Output().substr(0, 4000);
    }

    // The same picture drawn with four times the pixels: brought back to 480 x 320 by a box filter it differs
    // only where text, baked at its finer size, lays its letters' edges a little differently.
    ChildProcess program;
    const Picture scaled = PausedEmptyField(program, {"-scale", "2"}, kWindowX, kWindowY, 960, 640);
    Geometry seen;
    EXPECT_TRUE(WaitForGeometry({kWindowX, kWindowY, 960, 640}, seen)) << seen.width << " x " << seen.height;
    const Difference atScale2 = VellumTest::Compare(VellumTest::Shrink(scaled, 480, 320), reference, 48);
    EXPECT_LT(atScale2.mean, kMostMeanDifference);
    EXPECT_LT(atScale2.beyondTolerance, kMostShareBeyond);

    // Resized to 1000 x 700, the picture keeps its shape: 1000 x 667 from row 16, bars of the clear colour
    // above and below, the backdrop up to the picture's edges.
    m_sandbox->X().Run("xdotool windowsize " + std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike")) +
                       " 1000 700");
    ASSERT_TRUE(WaitForGeometry({kWindowX, kWindowY, 1000, 700}, seen)) << seen.width << " x " << seen.height;
    Picture window;
    const bool letterboxed = WaitUntil(
        [&]
        {
            window = VellumTest::GrabXwd(Screen(), kWindowX, kWindowY, 1000, 700);
            return RowsShowTheClearColour(window, 0, 15) && RowsShowTheClearColour(window, 683, 699) &&
                   ShowsThePicture(window.At(40, 16)) && ShowsThePicture(window.At(40, 682)) &&
                   ShowsThePicture(window.At(960, 682));
        },
        kConditionTimeout, 100ms);
    EXPECT_TRUE(letterboxed) << "row 15 " << window.At(40, 15)[2] << ", row 16 " << window.At(40, 16)[2]
                             << ", row 682 " << window.At(40, 682)[2] << ", row 683 " << window.At(40, 683)[2];
    m_sandbox->X().Run("sleep 0.5");
    const Picture resized = VellumTest::GrabXwd(Screen(), kWindowX, kWindowY + 16, 1000, 667);
    const Difference atResized = VellumTest::Compare(VellumTest::Shrink(resized, 480, 320), reference, 48);
    EXPECT_LT(atResized.mean, kMostMeanDifference);
    EXPECT_LT(atResized.beyondTolerance, kMostShareBeyond);
    std::printf("against scale 1: at scale 2 mean %.2f, %.2f%% beyond; at 1000 x 700 mean %.2f, %.2f%% beyond\n",
                atScale2.mean, 100.0 * atScale2.beyondTolerance, atResized.mean, 100.0 * atResized.beyondTolerance);

    EXPECT_EQ(Terminate(program), std::optional<int>(0)) << Output().substr(0, 4000);
}

TEST_F(GameWindowScale, ARealDragAcrossAFlyingFruitAtScale2CutsIt)
{
    m_scale = 2.0f;
    std::string observed;
    ChildProcess program;
    ASSERT_TRUE(StartObservedClassicGame(program, observed, {"-scale", "2"}));
    // The observer speaks in the window's pixels: the strokes go where it says the fruit is.
    EXPECT_TRUE(StrikeUntil(observed, false, "SlashEntity> cut", 40s)) << Output().substr(0, 8000);
    EXPECT_EQ(Terminate(program), std::optional<int>(0)) << Output().substr(0, 4000);
}

TEST_F(GameWindowScale, AtScale2AStrokeAcrossOnlyTheResultsBackBombGoesBackToTheMenusAndStartsNoGame)
{
    // Fruit only: the three of the first wave fall, the classic game ends by its misses and the results come.
    LinkDataWithFruitOnly();
    constexpr int kTries = 3;
    for (int attempt = 0; attempt < kTries; ++attempt)
    {
        fs::remove(m_sandbox->DataHome() + "/Larkspire/Pulpstrike/FruityMoxySave.xml");
        ChildProcess program;
        ASSERT_TRUE(Start(program, {}, {"-scale", "2", "-play", "classic"}));
        ASSERT_TRUE(WaitForLog("ResultsScreen::Init> the game is over")) << Output().substr(0, 4000);
        ASSERT_TRUE(WaitForLog("results TransitionIn complete.")) << Output().substr(0, 4000);
        // Once the score has counted up, as a player sees the results, and during it on the next tries.
        m_sandbox->X().Run(attempt == 0 ? "sleep 2" : attempt == 1 ? "sleep 0.6" : "sleep 0.2");
        const size_t before = Output().size();
        // The stroke of a player's slice across the back bomb, in the window's pixels; the retry watermelon
        // lies clear of it to the right.
        Drag(40, 400, 200, 400);
        ASSERT_TRUE(WaitForLog("ResultsScreen> back to the menus")) << Output().substr(before, 4000);
        EXPECT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(before, 4000);
        m_sandbox->X().Run("sleep 0.5");
        const std::string after = Output().substr(before);
        EXPECT_EQ(after.find("ResultsScreen> a new game of mode"), std::string::npos)
            << "try " << attempt << "\n"
            << after.substr(0, 4000);
        EXPECT_EQ(after.find("StartGame> mode 0 started"), std::string::npos) << "try " << attempt;
        EXPECT_EQ(after.find("SlashEntity> cut watermelon"), std::string::npos)
            << "try " << attempt << ": the stroke cut the retry fruit too\n"
            << after.substr(0, 4000);
        ASSERT_EQ(Terminate(program), std::optional<int>(0)) << Output().substr(0, 4000);
    }
}

TEST_F(GameWindowScale, F11GivesAFullScreenWindowOfTheDisplaysSizeWithThePictureCentredWhichTheMouseDrives)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);

    Key("F11");
    Geometry seen;
    const int width = VellumTest::XSession::kScreenWidth;
    const int height = VellumTest::XSession::kScreenHeight;
    ASSERT_TRUE(WaitForGeometry({0, 0, width, height}, seen))
        << seen.x << ", " << seen.y << ": " << seen.width << " x " << seen.height;
    // 1024 x 683 of picture from row 42, bars of the clear colour above and below.
    Picture screen;
    const bool centred = WaitUntil(
        [&]
        {
            screen = VellumTest::GrabXwd(Screen(), 0, 0, width, height);
            return RowsShowTheClearColour(screen, 0, 41) && RowsShowTheClearColour(screen, 725, 767) &&
                   IsSlate(screen.At(40, 43)) && IsSlate(screen.At(40, 723)) && IsSlate(screen.At(980, 723));
        },
        kConditionTimeout, 100ms);
    EXPECT_TRUE(centred) << "row 41 " << screen.At(40, 41)[2] << ", row 43 " << screen.At(40, 43)[2];

    // The mouse maps back through the bars: the main menu's new-game fruit, sliced where it shows, opens the
    // mode choice.
    m_scale = float(width) / 480.0f;
    m_originX = 0;
    m_originY = 42;
    bool chosen = false;
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt)
    {
        SliceMenuFruit(70, 196, 70);
        chosen = WaitUntil([&] { return Output().find("gamemode TransitionIn complete.") != std::string::npos; },
                           std::chrono::seconds(5));
    }
    EXPECT_TRUE(chosen) << Output().substr(0, 4000);

    // F11 again: the window as it was.
    Key("F11");
    EXPECT_TRUE(WaitForGeometry({kWindowX, kWindowY, 480, 320}, seen))
        << seen.x << ", " << seen.y << ": " << seen.width << " x " << seen.height;
    EXPECT_EQ(Terminate(program), std::optional<int>(0)) << Output().substr(0, 4000);
}

TEST_F(GameWindowScale, TheWindowSuitsTheDesktopAndTheScaleAskedForAndItsPlaceComeBackOnTheNextStart)
{
    m_sandbox.emplace(WindowSandbox::Display::Private, 1280, 800);
    ASSERT_TRUE(m_sandbox->HasDisplay());
    LinkData();
    // No settings yet: the first start makes the folder.
    fs::remove_all(m_sandbox->ConfigHome() + "/Larkspire");
    const std::string settings = m_sandbox->SettingsFolder();
    // A start with args whose window gets the size (and, unless placed is false, the place) of expected;
    // then() runs while it is up.
    const auto run = [&](const std::vector<std::string>& args, const Geometry& expected, bool placed,
                         const std::function<void()>& then)
    {
        ChildProcess program;
        ASSERT_TRUE(Start(program, {}, args));
        ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
        Geometry seen;
        const bool sized = WaitUntil(
            [&]
            {
                seen = WindowGeometry();
                return seen.width == expected.width && seen.height == expected.height &&
                       (!placed || (seen.x == expected.x && seen.y == expected.y));
            },
            kConditionTimeout, 100ms);
        EXPECT_TRUE(sized) << seen.x << ", " << seen.y << ": " << seen.width << " x " << seen.height;
        then();
        EXPECT_EQ(Terminate(program), std::optional<int>(0)) << Output().substr(0, 4000);
    };

    // A 1280 x 800 desktop: 960 x 640 takes less than two thirds of it. The first frame writes where the
    // window system put it.
    run({}, {0, 0, 960, 640}, false,
        [&] { EXPECT_TRUE(WaitUntil([&] { return fs::exists(settings + "/windowPos.dat"); })) << Output(); });
    EXPECT_FALSE(fs::exists(settings + "/windowScale.dat")) << "a chosen scale is chosen again at each start";
    EXPECT_EQ(ModeOf(m_sandbox->ConfigHome() + "/Larkspire"), 0700u);
    EXPECT_EQ(ModeOf(settings), 0700u);

    // Asked for scale 1 and moved, the window comes back at scale 1 where it was left.
    run({"-scale", "1"}, {0, 0, 480, 320}, false,
        [&]
        {
            m_sandbox->X().Run("xdotool windowmove " + std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike")) +
                               " 300 200");
            EXPECT_TRUE(WaitUntil([&] { return VellumTest::ReadFile(settings + "/windowPos.dat") == "300 200"; }))
                << VellumTest::ReadFile(settings + "/windowPos.dat");
        });
    EXPECT_EQ(VellumTest::ReadFile(settings + "/windowScale.dat"), "1");
    run({}, {300, 200, 480, 320}, true, [] {});

    // Neither file ever reaches the working folder.
    EXPECT_FALSE(m_sandbox->Folder().Exists("windowScale.dat"));
    EXPECT_FALSE(m_sandbox->Folder().Exists("windowPos.dat"));
}
