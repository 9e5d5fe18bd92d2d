// The menus in the real program under Xvfb, driven by xdotool: the in-game pause button, the pause menu's
// continue, retry and quit, a challenge started from the mode choice, the news page served by the
// "-localnews" switch, the extras and about pages with the
// audio toggles kept in the save, and the main menu's quit ending the program with status 0.
#include "engine/platform/platformutilities.h"
#include "tests/game/gamewindowtesting.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace
{
using namespace std::chrono_literals;
using namespace PulpstrikeTest;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
using VellumTest::WaitUntil;

class MenuWindow : public GameWindow
{
protected:
    // Repeats the action (a slice or click a slow frame may miss) until the log holds text once more than
    // before it, three times at most; whether it came.
    bool RepeatUntil(const std::function<void()>& action, const std::string& text,
                     std::chrono::seconds limit = 5s) const
    {
        const size_t before = LogCount(text);
        for (int attempt = 0; attempt < 3; ++attempt)
        {
            action();
            if (WaitUntil([&] { return LogCount(text) > before; }, limit))
            {
                return true;
            }
        }
        return false;
    }
    bool SliceUntil(int x, int y, int size, const std::string& text) const
    {
        return RepeatUntil([&] { SliceMenuFruit(x, y, size); }, text);
    }
};

TEST_F(MenuWindow, ThePauseMenuContinuesRetriesAndQuitsToTheMainMenu)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program, {std::string(Vellum::kOpenURLLogOnlyVariable) + "=1"}));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);

    ASSERT_TRUE(Pause()) << Output().substr(0, 4000);
    Click(240, 108); // continue
    ASSERT_TRUE(WaitForLog("RequestResume> the game resumes")) << Output().substr(0, 4000);

    ASSERT_TRUE(Pause()) << Output().substr(0, 4000);
    Click(240, 154); // retry
    EXPECT_TRUE(WaitUntil([&] { return LogCount("StartGame> mode 0 started") == 2; })) << Output().substr(0, 4000);

    ASSERT_TRUE(Pause()) << Output().substr(0, 4000);
    Click(240, 200); // quit: the white flash, then the main menu
    ASSERT_TRUE(WaitForLog("MainScreen::ReturnToMenus> idle")) << Output().substr(0, 4000);
    EXPECT_TRUE(WaitUntil([&] { return LogCount("mainscreen TransitionIn complete.") >= 2; })) << Output().substr(0, 4000);

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    // Saved without the game in progress: the next start offers no game to resume.
    const std::string save = VellumTest::ReadFile(m_sandbox->DataHome() + "/Larkspire/Pulpstrike/FruityMoxySave.xml");
    EXPECT_EQ(save.find("<state "), std::string::npos) << save.substr(0, 2000);
}

TEST_F(MenuWindow, QuittingFromASecondPauseAfterEitherResumeLeavesAMainMenuThatStartsTheNextGame)
{
    LinkDataWithTestWaves();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    const std::string window = std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike"));
    // The first game resumes by the pause key, the second by the menu's continue.
    const std::function<void()> resumes[] = {
        [&] { m_sandbox->X().Run("xdotool key --window " + window + " p"); },
        [&] { Click(240, 108); },
    };
    for (size_t game = 0; game < std::size(resumes); ++game)
    {
        SCOPED_TRACE(testing::Message() << "game " << game + 1);
        const size_t resumed = LogCount("RequestResume> the game resumes");
        ASSERT_TRUE(Pause()) << Output().substr(0, 4000);
        resumes[game]();
        ASSERT_TRUE(WaitUntil([&] { return LogCount("RequestResume> the game resumes") > resumed; }))
            << Output().substr(0, 4000);
        m_sandbox->X().Run("sleep 0.5"); // the menu leaves
        ASSERT_TRUE(Pause()) << Output().substr(0, 4000);
        const size_t menus = LogCount("mainscreen TransitionIn complete.");
        Click(240, 200); // quit
        ASSERT_TRUE(WaitUntil([&] { return LogCount("mainscreen TransitionIn complete.") > menus; }))
            << Output().substr(0, 4000);
        // The main menu's fruit are back and lead on: the new game's opens the mode choice, whose classic
        // fruit starts the next game.
        m_sandbox->X().Run("sleep 0.5");
        const size_t started = LogCount("StartGame> mode 0 started");
        ASSERT_TRUE(SliceUntil(70, 196, 70, "gamemode TransitionIn complete.")) << Output().substr(0, 6000);
        ASSERT_TRUE(SliceUntil(90, 120, 100, "StartGame> mode 0 started")) << Output().substr(0, 6000);
        EXPECT_EQ(LogCount("StartGame> mode 0 started"), started + 1);
    }

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(MenuWindow, EscapeInPlayPausesEveryTimeEscapeOnThePauseMenuContinuesAndInTheMenusItGoesBack)
{
    LinkDataWithTestWaves();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    const std::string window = std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike"));
    const auto escape = [&] { m_sandbox->X().Run("xdotool key --window " + window + " Escape"); };
    const auto pauses = [&] { return LogCount("PauseScreen::Init> the game is paused"); };
    const auto resumes = [&] { return LogCount("RequestResume> the game resumes"); };

    // Three times over, the third after a retry: Escape pauses, Escape again continues.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(testing::Message() << "round " << round + 1);
        const size_t paused = pauses();
        const size_t resumed = resumes();
        m_sandbox->X().Run("sleep 0.7"); // the pause is blocked for a moment after a start or a back press
        escape();
        ASSERT_TRUE(WaitUntil([&] { return pauses() > paused; })) << Output().substr(0, 6000);
        ASSERT_TRUE(WaitForLog("pause TransitionIn complete.")) << Output().substr(0, 4000);
        m_sandbox->X().Run("sleep 0.3");
        escape();
        ASSERT_TRUE(WaitUntil([&] { return resumes() > resumed; })) << Output().substr(0, 6000);
        if (round == 1)
        {
            m_sandbox->X().Run("sleep 0.7");
            ASSERT_TRUE(Pause()) << Output().substr(0, 4000);
            const size_t started = LogCount("StartGame> mode 0 started");
            Click(240, 154); // retry
            ASSERT_TRUE(WaitUntil([&] { return LogCount("StartGame> mode 0 started") > started; }))
                << Output().substr(0, 4000);
        }
    }
    EXPECT_EQ(LogCount("ResultsScreen::Init> the game is over"), 0u) << Output().substr(0, 6000);

    // Quit to the menus; there Escape goes back one screen: from the mode choice to the main menu.
    m_sandbox->X().Run("sleep 0.7");
    ASSERT_TRUE(Pause()) << Output().substr(0, 4000);
    Click(240, 200);
    ASSERT_TRUE(WaitUntil([&] { return LogCount("mainscreen TransitionIn complete.") >= 2; }))
        << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.5");
    ASSERT_TRUE(SliceUntil(70, 196, 70, "gamemode TransitionIn complete.")) << Output().substr(0, 6000);
    m_sandbox->X().Run("sleep 0.7");
    ASSERT_TRUE(RepeatUntil(escape, "mainscreen TransitionIn complete.")) << Output().substr(0, 6000);
    // Three by Escape, and the two by the pause key before the retry and the quit: Escape in the menus paused
    // nothing.
    EXPECT_EQ(pauses(), 5u);

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(MenuWindow, TheInGamePauseButtonPausesAPlayingGame)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.6"); // the pause is blocked for a moment after a start

    // The button's square is the bottom-right 32 pixels of the in-game screen; a click in the middle of
    // it pauses, the way the P key does. A click that came while the start still blocked it is tried again.
    ASSERT_TRUE(RepeatUntil([&] { Click(456, 298); }, "PauseScreen::Init> the game is paused", 3s))
        << Output().substr(0, 4000);
    EXPECT_TRUE(WaitForLog("pause TransitionIn complete.")) << Output().substr(0, 4000);
    Click(240, 108); // continue
    EXPECT_TRUE(WaitForLog("RequestResume> the game resumes")) << Output().substr(0, 4000);

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

// The pause key pressed over and over from the cut of the classic fruit on: while the mode choice's blend
// still fades the game is not in play and the key pauses nothing; the first pause comes once the fade has
// settled and play has begun.
TEST_F(MenuWindow, ThePauseKeyDuringTheModeChoicesFadePausesNothingUntilPlayBegins)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(SliceUntil(70, 196, 70, "gamemode TransitionIn complete.")) << Output().substr(0, 6000);
    const std::string window = std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike"));
    const std::string log = m_sandbox->Folder().Path("output.txt");
    const std::string paused = "PauseScreen::Init> the game is paused";
    const std::string began = "GameModeScreen> the fade has settled: play begins";
    const auto pressesFromNowOn = [&]
    {
        // In the background, from a moment after the slice begins, until the log shows the pause.
        m_sandbox->X().Run("sh -c '(sleep 0.1; for i in $(seq 100); do grep -q \"" + paused + "\" " + log +
                           " && break; xdotool key --window " + window + " p; sleep 0.03; done) >/dev/null 2>&1 &'");
    };
    for (int attempt = 0; attempt < 3 && LogCount("StartGame> mode 0 started") == 0; ++attempt)
    {
        pressesFromNowOn();
        SliceMenuFruit(90, 120, 100);
        WaitUntil([&] { return LogCount("StartGame> mode 0 started") > 0; }, 3s);
    }
    ASSERT_EQ(LogCount("StartGame> mode 0 started"), 1u) << Output().substr(0, 6000);
    ASSERT_TRUE(WaitUntil([&] { return LogCount(paused) > 0; })) << Output().substr(0, 8000);
    m_sandbox->X().Run("sleep 0.2"); // the presses stop
    const std::string output = Output();
    const size_t start = output.find("StartGame> mode 0 started");
    const size_t play = output.find(began);
    const size_t pause = output.find(paused);
    ASSERT_NE(play, std::string::npos) << output.substr(0, 8000);
    EXPECT_LT(start, play);
    EXPECT_LT(play, pause) << "a pause came while the mode choice still faded:\n"
                           << output.substr(start, 6000);
    EXPECT_EQ(LogCount(began), 1u);

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(MenuWindow, TheModeChoicesChallengeFruitStartsAChallengeOnItsMap)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(SliceUntil(70, 196, 70, "gamemode TransitionIn complete.")) << Output().substr(0, 4000);
    // The challenge fruit.
    ASSERT_TRUE(SliceUntil(290, 120, 100, "StartGame> mode 1 started")) << Output().substr(0, 4000);
    EXPECT_EQ(LogCount("StartGame> mode 0 started"), 0u);
    ASSERT_TRUE(WaitForLog("inGameChallengeMapScreen TransitionIn complete.")) << Output().substr(0, 6000);

    // Paused on the map, the pause menu's shade covers the map's round icons too (their parts are on the
    // upper UI layers): each icon's place is darker than before.
    m_sandbox->X().Run("sleep 1.5"); // the spin settles and the icons are revealed
    const auto brightness = [](const std::string& screen, int cx, int cy)
    {
        long sum = 0;
        for (int y = cy - 20; y <= cy + 20; y += 4)
        {
            for (int x = cx - 20; x <= cx + 20; x += 4)
            {
                const Rgb c = At(screen, x, y);
                sum += c[0] + c[1] + c[2];
            }
        }
        return sum;
    };
    const int nodes[][2] = {{80, 220}, {188, 220}, {295, 220}};
    const std::string before = Screen();
    ASSERT_TRUE(RepeatUntil([&] { Click(445, 298); }, "PauseScreen::Init> the game is paused", 3s))
        << Output().substr(0, 6000);
    ASSERT_TRUE(WaitForLog("pause TransitionIn complete.")) << Output().substr(0, 6000);
    m_sandbox->X().Run("sleep 0.3");
    const std::string paused = Screen();
    for (const auto& node : nodes)
    {
        EXPECT_LT(brightness(paused, node[0], node[1]) * 10, brightness(before, node[0], node[1]) * 8)
            << "the icon at " << node[0] << ", " << node[1] << " is drawn over the pause menu";
    }

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(MenuWindow, TheStashShowsItsBadgesWholeScrollsToItsLastRowAndAClickSelectsTheRowUnderThePointer)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(SliceUntil(205, 196, 70, "shopScreen TransitionIn complete.")) << Output().substr(0, 4000);
    // The row the list rests on, its centre on the window's middle line (y 160), as the shop logs it.
    const auto selection = [&]
    {
        const std::string out = Output();
        const std::string tag = "ShopScreen::SelectItem> ";
        const size_t at = out.rfind(tag);
        return at == std::string::npos ? std::string() : out.substr(at + tag.size(), out.find('\n', at) - at - tag.size());
    };
    const auto settlesOn = [&](const std::string& name)
    {
        return WaitUntil([&] { return selection() == name; }, 4s) && (m_sandbox->X().Run("sleep 0.5"), selection() == name);
    };
    ASSERT_TRUE(settlesOn("blade_classic")) << Output().substr(0, 4000);

    // A new save has the first blade and background equipped: the first two rows, the first on the middle
    // line, carry the equipped badge (green) left of their captions, whole on the screen.
    m_sandbox->X().Run("sleep 0.5");
    const std::string screen = Screen();
    for (const int y : {173, 253})
    {
        int first = -1;
        int last = -1;
        for (int x = 0; x < 290; ++x)
        {
            const Rgb c = At(screen, x, y);
            if (c[1] > 150 && c[1] > c[0] + 50 && c[1] > c[2] + 80)
            {
                first = first < 0 ? x : first;
                last = x;
            }
        }
        EXPECT_GE(first, 2) << "the badge at y " << y << " is cut by the window's left edge";
        EXPECT_GE(last - first, 45) << "the badge at y " << y << " shows " << last - first + 1 << " pixels of its width";
    }

    // Dragged up, the list goes on to its last row, which comes to rest on the middle line (the list must not
    // spring back short of it).
    for (int drag = 0; drag < 5 && selection() != "gb_tide"; ++drag)
    {
        Drag(150, 300, 150, 20);
        m_sandbox->X().Run("sleep 1.2");
    }
    EXPECT_TRUE(settlesOn("gb_tide")) << selection() << "\n" << Output().substr(Output().find("shopScreen"), 4000);
    // A click on the row above the middle line brings that row there, and one on the row below it again.
    Click(150, 80);
    EXPECT_TRUE(settlesOn("gb_grove")) << selection();
    Click(150, 240);
    EXPECT_TRUE(settlesOn("gb_tide")) << selection();

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(MenuWindow, LocalNewsShowsTheBadgeAndItsTextOpensItsLinkAndBackReturnsToTheMenu)
{
    LinkData();
    m_sandbox->Folder().Put("news.txt", "Shop update[URL=https://example.com/news]See more[/URL]!\n");
    ChildProcess program;
    ASSERT_TRUE(Start(program, {std::string(Vellum::kOpenURLLogOnlyVariable) + "=1"},
                      {"-localnews", m_sandbox->Folder().Path("news.txt")}));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("url link: https://example.com/news")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.6"); // the news button's own fade in

    // The unread badge: the yellow "!" at the news button's top right.
    const auto badgePixels = [&]
    {
        const std::string screen = Screen();
        int yellow = 0;
        for (int y = 2; y < 16; ++y)
        {
            for (int x = 88; x < 112; ++x)
            {
                const Rgb c = At(screen, x, y);
                yellow += c[0] > 200 && c[1] > 160 && c[2] < 120 ? 1 : 0;
            }
        }
        return yellow;
    };
    EXPECT_TRUE(WaitUntil([&] { return badgePixels() > 4; })) << "the unread badge";

    // The news button.
    ASSERT_TRUE(RepeatUntil([&] { Click(54, 23); }, "newsscreen TransitionIn complete.", 3s))
        << Output().substr(0, 4000);
    // The website button, then back.
    EXPECT_TRUE(RepeatUntil([&] { Click(240, 245); }, "OpenURL> https://example.com/news", 3s))
        << Output().substr(0, 6000);
    ASSERT_TRUE(RepeatUntil([&] { Click(240, 301); }, "NewsScreen::Update> closed", 3s)) << Output().substr(0, 6000);
    EXPECT_TRUE(WaitUntil([&] { return badgePixels() == 0; })) << "read: no badge";
    // The menu has its input again: its new-game fruit leads on.
    EXPECT_TRUE(SliceUntil(70, 196, 70, "gamemode TransitionIn complete.")) << Output().substr(0, 6000);

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(MenuWindow, ExtrasAndAboutLeadToEachOtherTheTogglesAreSavedAndTheMenusQuitEndsTheProgram)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    // Each slice that leads on is repeated until its page has come in (a loaded frame may miss a stroke).
    ASSERT_TRUE(SliceUntil(340, 196, 70, "extras TransitionIn complete.")) << Output().substr(0, 4000); // extras
    // Each toggle is clicked until its option reports the change (the page may still be coming in).
    const struct
    {
        int y;
        const char* log;
        const char* back; // the log of a click that turned it on again
    } toggles[] = {{211, "SetSoundOption> sound off", "SetSoundOption> sound on"},
                   {247, "SetMusicOption> music off", "SetMusicOption> music on"},
                   {283, "SetVoiceOption> voice off", "SetVoiceOption> voice on"}};
    for (const auto& toggle : toggles)
    {
        bool changed = false;
        for (int attempt = 0; attempt < 5 && !changed; ++attempt)
        {
            Click(35, toggle.y);
            changed = WaitUntil([&] { return LogCount(toggle.log) > LogCount(toggle.back); }, 2s);
        }
        EXPECT_TRUE(changed) << toggle.log << "\n" << Output().substr(0, 4000);
    }

    ASSERT_TRUE(SliceUntil(100, 90, 72, "about TransitionIn complete.")) << Output().substr(0, 4000); // about
    m_sandbox->X().Run("sleep 0.4");
    // Back to a new extras page.
    ASSERT_TRUE(SliceUntil(16, 236, 60, "extras TransitionIn complete.")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.4");
    // Back to the main menu.
    ASSERT_TRUE(SliceUntil(16, 100, 60, "mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.6");

    EXPECT_TRUE(RepeatUntil([&] { Click(392, 303); }, "MainScreen::Update> quitting", 3s)) << Output().substr(0, 4000);
    const std::optional<int> status = program.Wait(kConditionTimeout);
    ASSERT_TRUE(status.has_value()) << "the menu's quit ends the program\n" << Output().substr(0, 4000);
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    EXPECT_NE(Output().find("MainScreen::Update> quitting"), std::string::npos);
    const std::string save = VellumTest::ReadFile(m_sandbox->DataHome() + "/Larkspire/Pulpstrike/FruityMoxySave.xml");
    for (const char* option : {"soundOff", "musicOff", "voOff"})
    {
        EXPECT_NE(save.find(std::string("type=\"") + option + "\" score=\"1\""), std::string::npos)
            << option << "\n" << Output().substr(Output().find("extras TransitionIn"), 3000);
    }
}
} // namespace
