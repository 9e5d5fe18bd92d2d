// The menus in the real program under Xvfb, driven by xdotool: the pause menu's continue, retry and quit, the
// extras and about pages with the audio toggles kept in the save, and the main menu's quit ending the
// program with status 0.
#include "engine/platform/platformutilities.h"
#include "tests/game/gamewindowtesting.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace
{
using namespace std::chrono_literals;
using namespace PulpstrikeTest;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
using VellumTest::WaitUntil;

using MenuWindow = GameWindow;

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

TEST_F(MenuWindow, ExtrasAndAboutLeadToEachOtherTheTogglesAreSavedAndTheMenusQuitEndsTheProgram)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    SliceMenuFruit(340, 196, 70); // extras
    ASSERT_TRUE(WaitForLog("extras TransitionIn complete.")) << Output().substr(0, 4000);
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

    SliceMenuFruit(100, 90, 72); // about
    ASSERT_TRUE(WaitForLog("about TransitionIn complete.")) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.4");
    SliceMenuFruit(16, 236, 60); // back to a new extras page
    EXPECT_TRUE(WaitUntil([&] { return LogCount("extras TransitionIn complete.") >= 2; })) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.4");
    SliceMenuFruit(16, 100, 60); // back to the main menu
    EXPECT_TRUE(WaitUntil([&] { return LogCount("mainscreen TransitionIn complete.") >= 2; })) << Output().substr(0, 4000);
    m_sandbox->X().Run("sleep 0.6");

    Click(392, 303); // quit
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
