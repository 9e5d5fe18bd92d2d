// The whole game as a player meets it, in the real program under a private Xvfb with SDL's disk audio, the
// web-address switch on and a scratch data home, driven by xdotool alone: the menus to a classic game whose
// fruit and bomb are cut by strokes aimed from the observer's record, the results, a retry and a second game,
// back to the menus, a challenge round from the map to its score screen, a second round paused and quit,
// and the main menu's quit. Each step's screen is kept under the build's Testing folder and checked at
// known places of its art and for the UI's placeholder picture; the lookup recorder is on throughout, and the
// saves it leaves are read back by a second start in French, whose menus show the French texts.
#include "engine/platform/platformutilities.h"
#include "tests/game/datacheckallowlist.h"
#include "tests/game/gamewindowtesting.h"

#include <gtest/gtest.h>

#include <tinyxml.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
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

class WholeGame : public GameWindow
{
protected:
    void SetUp() override
    {
        GameWindow::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        m_observed = m_sandbox->Folder().Path("observed.txt");
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        m_shots = VellumTest::BuildFolder() + "/Testing/playthrough/" + test->name() + "-" +
                  std::to_string(getpid());
        fs::remove_all(m_shots);
        fs::create_directories(m_shots);
    }

    std::string SaveFolder() const { return m_sandbox->DataHome() + "/Larkspire/Pulpstrike"; }

    // The program with the observer and the lookup recorder on, the disk audio driver and the web-address
    // switch; before them, args ("-lang CODE" must come first).
    bool StartObserved(ChildProcess& program, std::vector<std::string> args = {}) const
    {
        args.insert(args.end(), {"-observe", m_observed, "-datacheck"});
        return Start(program,
                     {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + m_sandbox->Folder().Path("audio.raw"),
                      std::string(Vellum::kOpenURLLogOnlyVariable) + "=1"},
                     args);
    }

    // Waits until text has been logged more than before times.
    bool WaitForCount(const std::string& text, size_t before,
                      std::chrono::milliseconds limit = kConditionTimeout) const
    {
        return WaitUntil([&] { return LogCount(text) > before; }, limit);
    }

    // The screens of the observer's last whole frame.
    std::vector<std::string> ScreensShown() const
    {
        const std::vector<ObservedFrame> frames = ReadRecentObservedFrames(m_observed);
        return frames.size() >= 2 ? frames[frames.size() - 2].screens : std::vector<std::string>{};
    }
    bool Shows(const std::string& screen) const
    {
        for (const std::string& shown : ScreensShown())
        {
            if (shown == screen)
            {
                return true;
            }
        }
        return false;
    }

    // Whether the observer's record has a text component under screen showing text.
    bool ShowsText(const std::string& screen, const std::string& text) const
    {
        for (const ObservedFrame& frame : ReadObservedFrames(VellumTest::ReadFile(m_observed), false))
        {
            for (const auto& [path, shown] : frame.texts)
            {
                if (path.rfind("." + screen + ".", 0) == 0 && shown == text)
                {
                    return true;
                }
            }
        }
        return false;
    }

    // Clicks (or slices, for a menu fruit) until the log has text once more than before; at most four tries.
    bool ActUntil(const std::function<void()>& act, const std::string& text) const
    {
        const size_t before = LogCount(text);
        for (int attempt = 0; attempt < 4; ++attempt)
        {
            act();
            if (WaitForCount(text, before, 4s))
            {
                return true;
            }
        }
        return false;
    }

    // Classic games ended, by a bomb or by misses.
    size_t GamesEnded() const { return LogCount("ResultsScreen::Init> the game is over"); }

    // Whole fruit cut by aimed strokes, clear of bombs, until count more fruit cuts are logged.
    bool CutFruit(size_t count, std::chrono::seconds limit) const
    {
        const size_t before = LogCount("SlashEntity> cut");
        return StrikeUntil(
            m_observed, false,
            [&](const std::string&) { return LogCount("SlashEntity> cut") >= before + count; }, limit);
    }

    // The screen once art(screen) holds (its art is in place, whatever the fade), kept as step's picture,
    // with the check every step's screen passes: no placeholder picture anywhere in the window.
    std::string Shot(const std::string& step, const std::function<bool(const std::string&)>& art = nullptr,
                     std::chrono::milliseconds limit = kConditionTimeout)
    {
        std::string screen;
        const bool shown = WaitUntil(
            [&]
            {
                screen = Screen();
                return art == nullptr || art(screen);
            },
            limit);
        const std::string picture = m_shots + "/" + std::to_string(++m_shotCount) + "-" + step + ".png";
        m_sandbox->X().Run("convert xwd:'" + m_sandbox->Folder().Path("screen.xwd") + "' -crop 480x320+" +
                           std::to_string(kWindowX) + "+" + std::to_string(kWindowY) + " '" + picture + "'");
        EXPECT_TRUE(shown) << step << ": its art is not where it belongs; see " << picture;
        EXPECT_EQ(PlaceholderPixels(screen), 0)
            << step << ": the UI's placeholder picture shows; see " << picture;
        return screen;
    }
    // Pixels of the UI's placeholder picture (a checker of white and 208 grey squares) in the window: a grey
    // pixel with white four pixels beside it.
    static int PlaceholderPixels(const std::string& screen)
    {
        const auto is = [&](int x, int y, int v)
        {
            const Rgb c = At(screen, x, y);
            return c[0] == v && c[1] == v && c[2] == v;
        };
        int count = 0;
        for (int y = 4; y < 316; y += 2)
        {
            for (int x = 4; x < 476; x += 2)
            {
                count += is(x, y, 208) && (is(x + 4, y, 255) || is(x, y + 4, 255)) ? 1 : 0;
            }
        }
        return count;
    }
    // Pixels of a colour test's along a window row from x0 to x1.
    static int InRow(const std::string& screen, int y, int x0, int x1,
                     const std::function<bool(const Rgb&)>& test)
    {
        int count = 0;
        for (int x = x0; x < x1; x += 2)
        {
            count += test(At(screen, x, y)) ? 1 : 0;
        }
        return count;
    }

    // Every lookup miss outside the allow-list and every failure line of the log.
    void ExpectNothingMissing(const std::string& log) const
    {
        size_t allowed = 0;
        for (const std::string& miss : MissesOutsideTheAllowList(log, allowed))
        {
            ADD_FAILURE() << "a miss outside the allow-list: " << miss;
        }
        EXPECT_GT(allowed, 0u) << "the lookup recorder was off";
        for (const char* failure : kFailureLines)
        {
            const size_t at = log.find(failure);
            EXPECT_EQ(at, std::string::npos)
                << failure << "\n"
                << log.substr(at == std::string::npos ? 0 : (at > 2000 ? at - 2000 : 0), 4000);
        }
    }

    std::string m_observed;
    std::string m_shots;
    int m_shotCount = 0;
};

// Colours of the art the steps check: the titles' orange, the score's and the act's yellow, the miss
// crosses' blue, the instructions' white.
bool IsYellow(const Rgb& c)
{
    return c[0] > 150 && c[1] > 130 && c[2] < 110;
}
bool IsBlue(const Rgb& c)
{
    return c[2] > 150 && c[2] > c[0] + 60;
}
bool IsWhite(const Rgb& c)
{
    return c[0] > 200 && c[1] > 200 && c[2] > 200;
}
// A bright, saturated colour of the map's nodes: orange, blue or yellow, not the slate backdrop.
bool IsVivid(const Rgb& c)
{
    return std::max({c[0], c[1], c[2]}) > 180 &&
           std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]}) > 90;
}

TEST_F(WholeGame, MenusTwoClassicGamesAChallengeRoundAPausedRoundQuitAndTheSavesReadBackInFrench)
{
    LinkDataWithTestWaves();
    ChildProcess program;
    ASSERT_TRUE(StartObserved(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    Shot("main-menu", [](const std::string& s) { return OrangeInRow(s, kTitleRow) > 20; });

    // New game, the mode choice, classic.
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(70, 196, 70); }, "gamemode TransitionIn complete."))
        << Output();
    Shot("mode-choice", [](const std::string& s) { return InRow(s, 30, 60, 420, IsOrange) > 20; });
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(90, 120, 100); }, "StartGame> mode 0 started")) << Output();
    ASSERT_TRUE(WaitForLog("inGameClassic TransitionIn complete.")) << Output();

    // Fruit cut by aimed strokes clear of the bomb, then the bomb (after the first wave every wave throws
    // one); the results.
    const size_t started = Output().size();
    ASSERT_TRUE(CutFruit(1, 30s)) << Output().substr(started);
    EXPECT_EQ(Output().find("OnBombHit>", started), std::string::npos)
        << "a stroke aimed at fruit cut a bomb";
    Shot("classic-play", [](const std::string& s)
         { return InRow(s, 25, 350, 475, IsBlue) > 6 && InRow(s, 25, 4, 40, IsYellow) > 2; });
    // On a loaded machine the strokes may miss the bomb while fruit fall: the game then ends by its third
    // miss, which is a game's end too.
    ASSERT_TRUE(StrikeUntil(
        m_observed, true, [&](const std::string&) { return GamesEnded() >= 1; }, 40s))
        << Output().substr(started);
    ASSERT_TRUE(WaitForLog("results TransitionIn complete.")) << Output().substr(started);
    Shot("results", [](const std::string& s) { return InRow(s, 40, 60, 180, IsOrange) > 10; });

    // Retry: a second game, to its bomb and results; back to the main menu.
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(125, 165, 70); }, "StartGame> mode 0 started"))
        << Output().substr(started);
    ASSERT_TRUE(WaitForCount("inGameClassic TransitionIn complete.", 1)) << Output().substr(started);
    ASSERT_TRUE(StrikeUntil(
        m_observed, true, [&](const std::string&) { return GamesEnded() >= 2; }, 40s))
        << Output().substr(started);
    ASSERT_TRUE(WaitForCount("results TransitionIn complete.", 1)) << Output().substr(started);
    Shot("second-results", [](const std::string& s) { return InRow(s, 40, 60, 180, IsOrange) > 10; });
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(25, 165, 70); }, "ResultsScreen> back to the menus"))
        << Output().substr(started);
    ASSERT_TRUE(WaitForCount("mainscreen TransitionIn complete.", 1)) << Output().substr(started);
    m_sandbox->X().Run("sleep 0.4");

    // The challenge: the mode choice again, the chapter's map, its first node, the instructions, the round
    // played to its score screen (its goal met or missed, its clock out, a fruit dropped where that fails it, or
    // its waves done), the map again.
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(70, 196, 70); }, "gamemode TransitionIn complete."))
        << Output();
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(290, 120, 100); }, "StartGame> mode 1 started")) << Output();
    ASSERT_TRUE(WaitForLog("inGameChallengeMapScreen TransitionIn complete.")) << Output().substr(started);
    m_sandbox->X().Run("sleep 0.6");
    // The act's title, and the round's three nodes settled in their colours (whatever their types).
    Shot("challenge-map", [](const std::string& s)
         { return InRow(s, 22, 180, 300, IsYellow) > 10 && InRow(s, 200, 45, 330, IsVivid) > 30; });
    ASSERT_TRUE(ActUntil([&] { Click(80, 220); }, "inGameChallengeInstructionsScreen TransitionIn complete."))
        << Output().substr(started);
    // The instructions' text, on one line or two under the round's icon and total. They leave by themselves
    // after a few seconds, and on a busy machine they may be gone before the first picture: then the round's
    // goal line shows at the top instead.
    const auto instructed = [](const std::string& s)
    {
        int white = 0;
        int goal = 0;
        for (const int y : {175, 185, 195})
        {
            white += InRow(s, y, 60, 420, IsWhite);
        }
        for (const int y : {28, 31, 34})
        {
            goal += InRow(s, y, 40, 330, IsWhite);
        }
        return white > 10 || goal > 10;
    };
    Shot("challenge-instructions", instructed, 5s);
    const size_t round = Output().size();
    Click(240, 160); // past the instructions
    const auto scored = [&](const std::string&)
    { return LogCount("inGameChallengeScoreScreen TransitionIn complete.") > 0; };
    // Every round has a clock; the first act's longest runs 75 s.
    StrikeUntil(m_observed, false, scored, 90s);
    ASSERT_TRUE(WaitUntil([&] { return scored(""); }))
        << Output().substr(round) << "\nthe last observed frame:\n" << LastObservedFrame(m_observed);
    EXPECT_NE(Output().find("SlashEntity> cut", round), std::string::npos) << "no fruit cut in the round";
    Shot("challenge-score", [](const std::string& s) { return InRow(s, 25, 350, 475, IsBlue) > 6; });
    ASSERT_TRUE(WaitForCount("inGameChallengeMapScreen TransitionIn complete.", 1)) << Output().substr(round);
    m_sandbox->X().Run("sleep 0.6");

    // The second node, its round paused and quit: the main menu.
    ASSERT_TRUE(
        ActUntil([&] { Click(188, 220); }, "inGameChallengeInstructionsScreen TransitionIn complete."))
        << Output().substr(round);
    Click(240, 160);
    ASSERT_TRUE(WaitUntil([&] { return !Shows("inGameChallengeInstructionsScreen"); }))
        << Output().substr(round);
    ASSERT_TRUE(Pause()) << Output().substr(round);
    Shot("pause", [](const std::string& s) { return InRow(s, 30, 150, 330, IsOrange) > 10; });
    ASSERT_TRUE(ActUntil([&] { Click(240, 200); }, "MainScreen::ReturnToMenus> idle"))
        << Output().substr(round);
    ASSERT_TRUE(WaitForCount("mainscreen TransitionIn complete.", 2)) << Output().substr(round);
    m_sandbox->X().Run("sleep 0.6");
    Shot("main-menu-again", [](const std::string& s) { return OrangeInRow(s, kTitleRow) > 20; });

    // The menu's quit: status 0, nothing missing on the way.
    Click(392, 303);
    std::optional<int> status = program.Wait(kConditionTimeout);
    ASSERT_TRUE(status.has_value()) << "the menu's quit ends the program\n" << Output().substr(round);
    EXPECT_EQ(*status, 0) << Output().substr(round);
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(round);
    ExpectNothingMissing(Output());

    // The saves: both in the data home, each a whole document; one session, the equipped blade.
    const std::string save = VellumTest::ReadFile(SaveFolder() + "/FruityMoxySave.xml");
    const std::string items = VellumTest::ReadFile(SaveFolder() + "/ItemSave.xml");
    for (const std::string* text : {&save, &items})
    {
        TiXmlDocument document;
        document.Parse(text->c_str());
        EXPECT_FALSE(document.Error()) << *text;
    }
    EXPECT_EQ(LifetimeStat(save, "sessions"), 1) << save;
    EXPECT_NE(items.find("<item name=\"blade_classic\""), std::string::npos) << items;

    // The next start, in French, reads them back: one session more, the same items; its menus speak French
    // (the observer's record of the texts each screen shows) and miss nothing.
    ChildProcess french;
    ASSERT_TRUE(StartObserved(french, {"-lang", "fr"}));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    EXPECT_EQ(Output().find("LookupMiss> exists stringtables/PulpstrikeMoxyInGales_french.str"),
              std::string::npos);
    Shot("french-main-menu", [](const std::string& s) { return OrangeInRow(s, kTitleRow) > 20; });
    EXPECT_TRUE(ShowsText("mainscreen", "Jouer")) << LastObservedFrame(m_observed);
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(70, 196, 70); }, "gamemode TransitionIn complete."))
        << Output();
    Shot("french-mode-choice", [](const std::string& s) { return InRow(s, 30, 60, 420, IsOrange) > 20; });
    EXPECT_TRUE(ShowsText("gamemode", "Classique"));
    m_sandbox->X().Run("sleep 0.4");
    ASSERT_TRUE(ActUntil([&] { SliceMenuFruit(16, 236, 60); }, "mainscreen TransitionIn complete."))
        << Output();
    status = Terminate(french);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    ExpectNothingMissing(Output());
    EXPECT_EQ(Output().find(".corrupt"), std::string::npos) << Output().substr(0, 4000);
    EXPECT_EQ(LifetimeStat(VellumTest::ReadFile(SaveFolder() + "/FruityMoxySave.xml"), "sessions"), 2);
    EXPECT_EQ(VellumTest::ReadFile(SaveFolder() + "/ItemSave.xml"), items);
}
} // namespace
