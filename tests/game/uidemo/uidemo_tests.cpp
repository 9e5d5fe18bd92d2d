// The UI demo: names that could leave the screens folder are refused before anything starts, and the
// program under a private Xvfb shows a compiled screen whose blocking panel keeps real clicks from the
// example's actions while a click beside it reaches them.
#include "engine/startup/exampleapplication.h"
#include "engine/startup/vellummain.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/uidemo/uidemo.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/support/reportcapture.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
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
const std::array<int, 3> kWallColour = {200, 40, 160};

// One pixel of a binary PPM (P6, 8 or 16 bits a channel) as ImageMagick's import writes it, 8 bits a channel;
// nothing when unreadable.
std::optional<std::array<int, 3>> PpmPixel(const std::string& image, int x, int y)
{
    std::istringstream in(image);
    std::string magic;
    int width = 0, height = 0, maxval = 0;
    in >> magic >> width >> height >> maxval;
    if (magic != "P6" || (maxval != 255 && maxval != 65535) || x < 0 || y < 0 || x >= width || y >= height)
    {
        return std::nullopt;
    }
    const size_t channelBytes = maxval == 255 ? 1 : 2;
    const size_t start = size_t(in.tellg()) + 1; // one whitespace byte after maxval
    const size_t at = start + (size_t(y) * size_t(width) + size_t(x)) * 3 * channelBytes;
    if (at + 3 * channelBytes > image.size())
    {
        return std::nullopt;
    }
    // The most significant byte comes first.
    const auto channel = [&](size_t i)
    { return int(static_cast<unsigned char>(image[at + i * channelBytes])); };
    return std::array<int, 3>{channel(0), channel(1), channel(2)};
}

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    {
        ++n;
    }
    return n;
}

// The program in a sandbox whose working folder holds the build's shaders, project, templates and
// placeholder textures, and the screens the test compiles into ui/screens/.
class UIDemoWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        m_program = VellumTest::BuildFolder() + "/pulpstrike";
        ASSERT_TRUE(fs::exists(m_program)) << m_program;
        if (!VellumTest::OnPath("Xvfb") || !VellumTest::OnPath("xdotool") || !VellumTest::OnPath("import"))
        {
            GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import: run scripts/setup";
        }
        m_sandbox.emplace(WindowSandbox::Display::Private);
        ASSERT_TRUE(m_sandbox->HasDisplay());
        const fs::path build = VellumTest::BuildFolder();
        const fs::path folder = m_sandbox->Folder().Path();
        for (const char* linked : {"shaders", "xml", "textures"})
        {
            fs::create_directory_symlink(build / linked, folder / linked);
        }
        fs::create_directories(folder / "ui" / "screens");
        fs::create_directory_symlink(build / "ui" / "components", folder / "ui" / "components");
    }

    void CompileScreen(const std::string& name, const std::string& xml)
    {
        VellumTest::ToolRunner compiler("uiscreenc");
        ASSERT_TRUE(compiler.Found());
        compiler.WriteFile(name + ".xml", xml);
        const fs::path output =
            fs::path(m_sandbox->Folder().Path()) / "ui" / "screens" / (name + ".uiscreen");
        const VellumTest::ToolResult result =
            compiler.Run("--project xml/uidemo_skuLayout.xml --data '" + VellumTest::BuildFolder() + "' " +
                         name + ".xml -o '" + output.string() + "'");
        ASSERT_EQ(result.status, 0) << result.out << result.err;
    }

    bool Start(ChildProcess& program, const std::string& screen, const char* extraOption = nullptr) const
    {
        std::vector<std::string> arguments = {m_program, "/UT-Disable", "-uidemo", screen};
        if (extraOption != nullptr)
        {
            arguments.push_back(extraOption);
        }
        return program.Start(arguments, m_sandbox->Folder().Path(), m_sandbox->ChildEnvironment(),
                             m_sandbox->Folder().Path("output.txt"));
    }
    std::string Output() const { return m_sandbox->Folder().Get("output.txt"); }

    // A screenshot of the whole display, read back as PPM.
    std::string Screenshot() const
    {
        const std::string file = m_sandbox->Folder().Path("screen.ppm");
        m_sandbox->X().Run("import -window root -depth 8 ppm:'" + file + "'");
        return m_sandbox->Folder().Get("screen.ppm");
    }

    std::optional<WindowSandbox> m_sandbox;
    std::string m_program;
};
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
    m_sandbox->Folder().Put("windowPos.dat", "30 40");
    const VellumTest::XSession& x = m_sandbox->X();
    ChildProcess program;
    ASSERT_TRUE(Start(program, "blocker"));
    const unsigned long window = x.FindWindow("Pulpstrike", kConditionTimeout);
    ASSERT_NE(window, 0u) << Output();
    ASSERT_TRUE(
        WaitUntil([&] { return Output().find("UIDemo> showing the screen 'blocker'") != std::string::npos; }))
        << Output();

    // The panel and the clear colour beside it, once frames are presented at the remembered place.
    const Colour clear = Vellum::ExampleApplication::kClearColour;
    const std::array<int, 3> clearColour = {clear.r, clear.g, clear.b};
    std::string image;
    WaitUntil(
        [&]
        {
            image = Screenshot();
            return PpmPixel(image, 30 + 120, 40 + 160) == kWallColour &&
                   PpmPixel(image, 30 + 360, 40 + 160) == clearColour;
        },
        kConditionTimeout, 50ms);
    EXPECT_EQ(PpmPixel(image, 30 + 120, 40 + 160), kWallColour) << "no readable screenshot, or no panel";
    EXPECT_EQ(PpmPixel(image, 30 + 360, 40 + 160), clearColour);

    // The mouse is polled once a frame: each button stays down long enough to be seen.
    const std::string id = std::to_string(window);
    const auto click = [&](int cx, int cy)
    {
        x.Run("xdotool mousemove --window " + id + " " + std::to_string(cx) + " " + std::to_string(cy) +
              " sleep 0.2 mousedown 1 sleep 0.2 mouseup 1 sleep 0.1");
    };
    click(120, 160);
    click(360, 160);
    ASSERT_TRUE(WaitUntil([&] { return Output().find("UIDemo> Click at") != std::string::npos; }))
        << Output();
    // The press beside the panel came second; by the time it is logged the first has been routed.
    const std::string output = Output();
    EXPECT_EQ(Count(output, "UIDemo> Click at"), 1u) << output;
    EXPECT_NE(output.find("UIDemo> Click at (360, 160)"), std::string::npos) << output;

    // Closing and answering Yes shuts the UI down before the display: a normal exit, nothing leaked.
    ASSERT_TRUE(x.RequestClose(window));
    const unsigned long question = x.FindWindow("Quit?", kConditionTimeout);
    ASSERT_NE(question, 0u) << Output();
    std::optional<int> status;
    WaitUntil(
        [&]
        {
            x.Run("timeout 5 xdotool key --window " + std::to_string(question) + " Return");
            status = program.Wait(1000ms);
            return status.has_value();
        },
        kConditionTimeout, 0ms);
    ASSERT_TRUE(status.has_value()) << "the program did not end after Yes";
    EXPECT_EQ(*status, 0) << Output();
    EXPECT_NE(Output().find("UserInterfaceManager::Destroy()"), std::string::npos);
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);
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
