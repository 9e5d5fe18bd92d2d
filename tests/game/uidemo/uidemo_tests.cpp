// The UI demo: names that could leave the screens folder are refused before anything starts, and the
// program under a private Xvfb shows a compiled screen whose blocking panel keeps real clicks from the
// example's actions while a click beside it reaches them, and the example main menu, whose buttons run their
// commands.
#include "engine/startup/vellummain.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/uidemo/uidemo.h"
#include "tests/game/uidemo/uidemowindow.h"
#include "tests/support/screenpicture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
using VellumTest::Rgb;
using VellumTest::UIDemoWindow;
using VellumTest::WaitUntil;
using VellumTest::WindowSandbox;

namespace
{
namespace fs = std::filesystem;

// The left half of the 480 x 320 window is a panel that keeps pointer input from the game; the right half
// shows the example's clear colour.
const char* const kBlockerScreen = R"(<screen version="1.0.1" Id="blocker">
  <property name="inputEnabled" value="True"/>
  <component type="ComponentQuad" Id="wall">
    <property name="inputEnabled" value="True"/>
    <property name="blocksinputfromgame" value="True"/>
    <property name="layer" value="1"/>
    <property name="colour" value="200,40,160,255"/>
    <property name="position" value="0,0,0"/>
    <property name="width" value="240"/><property name="height" value="320"/>
  </component>
</screen>)";
const Rgb kWallColour = {200, 40, 160};
} // namespace

TEST(UIDemo, RefusesNamesThatCouldLeaveTheScreensFolderBeforeStartingAnything)
{
    for (const char* name : {"", "../mainmenu", "screens/mainmenu", "..\\x", "c:mainmenu", ".."})
    {
        SCOPED_TRACE(name);
        Pulpstrike::UIDemo demo;
        VellumTest::ReportCapture reports;
        EXPECT_FALSE(demo.Start(name));
        EXPECT_FALSE(demo.IsRunning());
        EXPECT_NE(reports.Interleaved().find("is not a screen name"), std::string::npos)
            << reports.Interleaved();
        EXPECT_FALSE(Vellum::UserInterfaceManager::GetInstance()->IsInitialised());
    }
}

TEST_F(UIDemoWindow, AClickOnTheBlockingPanelNeverReachesTheGameAndOneBesideItDoes)
{
    ASSERT_NO_FATAL_FAILURE(CompileScreen("blocker", kBlockerScreen));
    ChildProcess program;
    ASSERT_NO_FATAL_FAILURE(Show(program, "blocker"));

    // The panel and the clear colour beside it, once frames are presented at the remembered place.
    std::string image;
    WaitForPixels({{120, 160, kWallColour}, {360, 160, ClearColour()}}, image);
    ExpectPixels(image, {{120, 160, kWallColour}, {360, 160, ClearColour()}});

    Click(120, 160);
    Click(360, 160);
    ASSERT_TRUE(WaitForLog("UIDemo> Click at")) << Output();
    // The press beside the panel came second; by the time it is logged the first has been routed.
    const std::string output = Output();
    EXPECT_EQ(VellumTest::Count(output, "UIDemo> Click at"), 1u) << output;
    EXPECT_NE(output.find("UIDemo> Click at (360, 160)"), std::string::npos) << output;

    // Closing and answering Yes shuts the UI down before the display: a normal exit, nothing leaked.
    CloseAndExpectCleanExit(program);
}

// The main menu as the build compiles it: its string tables load (no panic), its two buttons show their
// nine-patch windows where their centres put them, and a click on each runs its script, whose command the
// demo logs.
TEST_F(UIDemoWindow, TheMainMenuShowsItsButtonsAndAClickOnEachRunsItsCommand)
{
    ASSERT_NO_FATAL_FAILURE(UseBuiltScreen("mainmenu"));
    ChildProcess program;
    ASSERT_NO_FATAL_FAILURE(Show(program, "mainmenu"));

    // Each 160 x 48 window about its centre: the grey top edge, the white middle left of the label; the clear
    // colour between the title and the first button.
    const Rgb edge = {160, 160, 160};
    const Rgb middle = {255, 255, 255};
    const std::initializer_list<VellumTest::WindowPixelCheck> buttons = {{200, 140, edge},
                                                                         {180, 160, middle},
                                                                         {200, 210, edge},
                                                                         {180, 230, middle},
                                                                         {240, 100, ClearColour()}};
    std::string image;
    WaitForPixels(buttons, image);
    ExpectPixels(image, buttons);

    Click(240, 160);
    EXPECT_TRUE(WaitForLog(
        "UIDemo> Command 'ShowScreen' from 'play': would show the screen 'game' (transition 'fade')"))
        << Output();
    Click(240, 230);
    EXPECT_TRUE(WaitForLog("UIDemo> Command 'Quit' from 'quit': would end the game")) << Output();
    EXPECT_EQ(Output().find("Panic"), std::string::npos) << Output();
    EXPECT_EQ(Output().find("unknown UI callback"), std::string::npos) << Output();

    CloseAndExpectCleanExit(program);
}

// At scale 2, and then resized to 1000 x 700, the window shows the scale-1 main menu enlarged: its text baked
// at the finer size (whose letters' edges fall a little differently: a few per cent of the pixels, around
// the letters), its windows drawn with four times the pixels, the picture letterboxed in the clear colour; a
// click where a button shows runs its command.
TEST_F(UIDemoWindow, AtScale2AndResizedTheMainMenuIsTheScale1PictureEnlargedAndItsButtonsAnswerWhereTheyShow)
{
    ASSERT_NO_FATAL_FAILURE(UseBuiltScreen("mainmenu"));
    const Rgb edge = {160, 160, 160};
    const auto dump = [this]
    {
        const std::string file = m_sandbox->Folder().Path("screen.xwd");
        m_sandbox->X().Run("xwd -silent -root -out '" + file + "'");
        return VellumTest::ReadFile(file);
    };
    // The menu is up once its first button's top edge shows (at s times its scale-1 place).
    const auto grabMenu = [&](int s, int top, int width, int height)
    {
        VellumTest::Picture picture;
        EXPECT_TRUE(WaitUntil(
            [&]
            {
                picture = VellumTest::GrabXwd(dump(), kWindowX, kWindowY + top, width, height);
                return picture.At(200 * width / 480, 140 * height / 320) == edge;
            },
            kConditionTimeout, 50ms))
            << "at scale " << s << "\n" << Output();
        return picture;
    };
    VellumTest::Picture reference;
    {
        ChildProcess program;
        ASSERT_NO_FATAL_FAILURE(Show(program, "mainmenu"));
        reference = grabMenu(1, 0, 480, 320);
        CloseAndExpectCleanExit(program);
    }

    m_options = {"-scale", "2"};
    ChildProcess program;
    ASSERT_NO_FATAL_FAILURE(Show(program, "mainmenu"));
    const VellumTest::Difference scaled =
        VellumTest::Compare(VellumTest::Shrink(grabMenu(2, 0, 960, 640), 480, 320), reference, 48);
    EXPECT_LT(scaled.mean, 4.0);
    EXPECT_LT(scaled.beyondTolerance, 0.04);
    Click(480, 320);
    EXPECT_TRUE(WaitForLog("UIDemo> Command 'ShowScreen' from 'play'")) << Output();

    // 1000 x 667 of picture from row 16, the clear colour above and below it.
    m_sandbox->X().Run("xdotool windowsize " + std::to_string(m_window) + " 1000 700");
    const VellumTest::Picture resized = grabMenu(2, 16, 1000, 667);
    const VellumTest::Difference letterboxed =
        VellumTest::Compare(VellumTest::Shrink(resized, 480, 320), reference, 48);
    EXPECT_LT(letterboxed.mean, 4.0);
    EXPECT_LT(letterboxed.beyondTolerance, 0.04);
    std::printf("against scale 1: at scale 2 mean %.2f, %.2f%% beyond; at 1000 x 700 mean %.2f, %.2f%% beyond\n",
                scaled.mean, 100.0 * scaled.beyondTolerance, letterboxed.mean, 100.0 * letterboxed.beyondTolerance);
    const VellumTest::Picture window = VellumTest::GrabXwd(dump(), kWindowX, kWindowY, 1000, 700);
    for (const int y : {0, 15, 683, 699})
    {
        for (const int x : {0, 500, 990}) // the screen ends at x 994 of the window
        {
            EXPECT_EQ(window.At(x, y), ClearColour()) << "at (" << x << ", " << y << ")";
        }
    }
    Click(500, 16 + 230 * 667 / 320);
    EXPECT_TRUE(WaitForLog("UIDemo> Command 'Quit' from 'quit': would end the game")) << Output();

    CloseAndExpectCleanExit(program);
}

TEST_F(UIDemoWindow, WithTheDebuggerACommandTypedIntoTheConsolePrintsItsAnswer)
{
    ASSERT_NO_FATAL_FAILURE(CompileScreen("blocker", kBlockerScreen));
    const VellumTest::XSession& x = m_sandbox->X();
    ChildProcess program;
    ASSERT_TRUE(Start(program, "blocker", "-uidebugger"));
    const unsigned long window = x.FindWindow("Pulpstrike", kConditionTimeout);
    ASSERT_NE(window, 0u) << Output();
    ASSERT_TRUE(WaitUntil([&] { return Output().find("UIDemo> the UI debugger is shown") != std::string::npos; }))
        << Output();

    // The console's input holds the focus from the start: typed keys go to it, Enter runs the line. Keys are
    // polled once a frame, so each stays down a while; the line is typed again until its answer shows.
    const std::string id = std::to_string(window);
    const auto answered = [&](const std::string& line, const std::string& answer)
    {
        return WaitUntil(
            [&]
            {
                // "type" takes the rest of its command line as text: each step is its own call. The first
                // Enter submits whatever a slow earlier try left in the input.
                x.Run("xdotool windowfocus --sync " + id);
                x.Run("xdotool key --delay 120 Return");
                x.Run("xdotool type --delay 120 '" + line + "'");
                x.Run("xdotool key --delay 120 Return sleep 0.3");
                return Output().find(answer) != std::string::npos;
            },
            kConditionTimeout, 0ms);
    };
    EXPECT_TRUE(answered("cd blocker", "cdir to .blocker")) << Output();
    EXPECT_TRUE(answered("ls", "<ComponentQuad >  wall")) << Output();
    EXPECT_NE(Output().find("Current path: .blocker, child node count: 1"), std::string::npos) << Output();
}

TEST_F(UIDemoWindow, AnUnsafeOrMissingScreenEndsTheProgramWithItsReason)
{
    const struct
    {
        const char* name;
        const char* reason;
    } cases[] = {
        {"../ui/screens/blocker", "is not a screen name"},
        {"nosuchscreen", "the screen 'nosuchscreen' could not be shown"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ChildProcess program;
        ASSERT_TRUE(Start(program, c.name));
        const std::optional<int> status = program.Wait(kConditionTimeout);
        ASSERT_TRUE(status.has_value()) << "still running: " << Output();
        EXPECT_NE(Output().find(c.reason), std::string::npos) << Output();
    }
}

TEST(UIDemoProgram, WithoutADisplayStartUpFailsBeforeTheDemoStarts)
{
    const std::string program = VellumTest::BuildFolder() + "/pulpstrike";
    ASSERT_TRUE(fs::exists(program)) << program;
    WindowSandbox sandbox(WindowSandbox::Display::None);
    ChildProcess run;
    ASSERT_TRUE(run.Start({program, "/UT-Disable", "-uidemo", "mainmenu"}, sandbox.Folder().Path(),
                          sandbox.ChildEnvironment(), sandbox.Folder().Path("output.txt")));
    const std::optional<int> status = run.Wait(60s);
    ASSERT_TRUE(status.has_value()) << "the program kept running without a display";
    EXPECT_EQ(*status, Vellum::kExitStartupFailed);
    const std::string output = sandbox.Folder().Get("output.txt");
    EXPECT_NE(output.find("start-up failed"), std::string::npos) << output;
    EXPECT_EQ(output.find("UIDemo>"), std::string::npos) << output;
    EXPECT_EQ(output.find("Assertion"), std::string::npos) << output;
}
