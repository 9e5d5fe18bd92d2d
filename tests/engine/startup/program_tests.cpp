// The program as the engine's example ("-example") on a private X display, in a sandbox of its own: it opens
// its 480 x 320 window at the remembered place, clears it every frame with the example's colour, and asks
// before quitting; started away from its data it reads the data beside its executable; without a display it
// stops with a clear message instead of running without a graphics context.
#include "engine/startup/exampleapplication.h"
#include "engine/startup/vellummain.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
using VellumTest::TempFolder;
using VellumTest::WaitUntil;
using VellumTest::WindowSandbox;
using VellumTest::XSession;

namespace
{
// The program started in a sandbox of its own (with or without a private display), the build's shaders
// linked into its working folder.
class ProgramRun : public testing::Test
{
protected:
    void SetUp() override
    {
        m_program = VellumTest::BuildFolder() + "/pulpstrike";
        ASSERT_TRUE(std::filesystem::exists(m_program)) << m_program;
    }

    // withData: the build's shaders linked into the working folder, the folder the program reads its data
    // from.
    void Prepare(WindowSandbox::Display display, bool withData = true)
    {
        m_sandbox.emplace(display);
        if (withData)
        {
            std::filesystem::create_directory_symlink(VellumTest::BuildFolder() + "/shaders",
                                                      Folder().Path("shaders"));
        }
    }

    // Starts the program in the sandbox's folder, or in folder when one is given.
    bool Start(ChildProcess& program, const std::vector<std::string>& options = {},
               const std::string& folder = std::string()) const
    {
        std::vector<std::string> arguments = {m_program, "-example", "-verbose"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        return program.Start(arguments, folder.empty() ? Folder().Path() : folder,
                             m_sandbox->ChildEnvironment(), Folder().Path("output.txt"));
    }

    const TempFolder& Folder() const { return m_sandbox->Folder(); }
    std::string Output() const { return VellumTest::ReadFile(Folder().Path("output.txt")); }

    std::optional<WindowSandbox> m_sandbox;
    std::string m_program;
};

std::string WindowGeometry(const XSession& x, unsigned long window)
{
    return x.Run("xdotool getwindowgeometry --shell " + std::to_string(window));
}

// True once the window shows the example's clear colour at its centre (the first frames are presented).
bool ShowsTheClearColour(const XSession& x, unsigned long window, const std::string& dump)
{
    const Colour clear = Vellum::ExampleApplication::kClearColour;
    const std::array<int, 3> expected{clear.r, clear.g, clear.b};
    return WaitUntil(
        [&]
        {
            x.Run("xwd -silent -id " + std::to_string(window) + " -out " + dump);
            return VellumTest::XwdPixel(VellumTest::ReadFile(dump), 240, 160) == expected;
        },
        kConditionTimeout, 50ms);
}

// When the file was last written; nothing when there is none.
std::optional<std::filesystem::file_time_type> LastWrite(const std::filesystem::path& file)
{
    std::error_code error;
    const auto time = std::filesystem::last_write_time(file, error);
    return error ? std::nullopt : std::optional<std::filesystem::file_time_type>(time);
}

// Presses key in the question window until it goes away (a press sent before the box reads its input is
// sent again); false when it never went.
bool Answer(const XSession& x, unsigned long question, const char* key)
{
    const std::string id = std::to_string(question);
    return WaitUntil(
        [&]
        {
            x.Run("timeout 5 xdotool key --window " + id + " " + key);
            return WaitUntil([&] { return !x.IsViewable(question); }, 1000ms);
        },
        kConditionTimeout, 0ms);
}
} // namespace

TEST_F(ProgramRun, OpensItsWindowClearsItAndAsksBeforeQuitting)
{
    Prepare(WindowSandbox::Display::Private);
    if (!m_sandbox->HasDisplay() || !VellumTest::OnPath("xdotool") || !VellumTest::OnPath("xwd"))
    {
        GTEST_SKIP() << "needs Xvfb, xdotool and xwd: run scripts/setup";
    }
    const XSession& x = m_sandbox->X();
    m_sandbox->PlaceWindow(30, 40);
    ChildProcess program;
    ASSERT_TRUE(Start(program));

    const unsigned long window = x.FindWindow("Pulpstrike", kConditionTimeout);
    ASSERT_NE(window, 0u) << Output();

    std::string geometry;
    WaitUntil(
        [&]
        {
            geometry = WindowGeometry(x, window);
            return geometry.find("X=30\nY=40\nWIDTH=480\nHEIGHT=320\n") != std::string::npos;
        });
    EXPECT_NE(geometry.find("X=30\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Y=40\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("WIDTH=480\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("HEIGHT=320\n"), std::string::npos) << geometry;

    // The whole client area shows the clear colour once the first frames are presented.
    const std::string dump = Folder().Path("window.xwd");
    const Colour clear = Vellum::ExampleApplication::kClearColour;
    const std::array<int, 3> expected{clear.r, clear.g, clear.b};
    const std::pair<unsigned, unsigned> places[] = {{240u, 160u}, {0u, 0u}, {479u, 319u}};
    std::string pixels;
    WaitUntil(
        [&]
        {
            x.Run("xwd -silent -id " + std::to_string(window) + " -out " + dump);
            pixels = VellumTest::ReadFile(dump);
            for (const auto& [px, py] : places)
            {
                if (VellumTest::XwdPixel(pixels, px, py) != expected)
                {
                    return false;
                }
            }
            return true;
        },
        kConditionTimeout, 50ms);
    for (const auto& [px, py] : places)
    {
        const auto pixel = VellumTest::XwdPixel(pixels, px, py);
        ASSERT_TRUE(pixel.has_value()) << "no readable window dump";
        EXPECT_EQ(*pixel, expected) << px << "," << py;
    }

    // Closing asks; No keeps the program running.
    ASSERT_TRUE(x.RequestClose(window));
    unsigned long question = x.FindWindow("Quit?", kConditionTimeout);
    ASSERT_NE(question, 0u) << Output();
    ASSERT_TRUE(Answer(x, question, "Escape")) << "the question did not go away";
    EXPECT_TRUE(program.Running()) << "the program ended although the answer was No";

    // Yes ends the main loop: the program shuts down and exits normally. That it asks again also shows the
    // main loop went on after No.
    ASSERT_TRUE(x.RequestClose(window));
    question = x.FindWindow("Quit?", kConditionTimeout);
    ASSERT_NE(question, 0u) << Output();
    ASSERT_TRUE(Answer(x, question, "Return")) << "the question did not go away";
    const std::optional<int> status = program.Wait(kConditionTimeout);
    ASSERT_TRUE(status.has_value()) << "the program did not end after Yes";
    EXPECT_EQ(*status, 0) << Output();
    // Whatever the GL driver keeps until exit is its own: a clean run reports no leaks of the program.
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);

    // The remembered place is unchanged; the window never moved.
    EXPECT_EQ(VellumTest::ReadFile(m_sandbox->SettingsFolder() + "/windowPos.dat"), "30 40");
}

// Started from "/" or from a folder without the data, the program reads the data beside its executable and
// says so first; the window position goes to the configuration folder, never to the working folder.
TEST_F(ProgramRun, StartedAwayFromItsDataItReadsTheDataBesideItsExecutable)
{
    if (!VellumTest::OnPath("Xvfb") || !VellumTest::OnPath("xdotool") || !VellumTest::OnPath("xwd"))
    {
        GTEST_SKIP() << "needs Xvfb, xdotool and xwd: run scripts/setup";
    }
    const std::string build = std::filesystem::canonical(VellumTest::BuildFolder()).string();
    for (const bool fromRoot : {true, false})
    {
        SCOPED_TRACE(fromRoot ? "from /" : "from a folder without the data");
        Prepare(WindowSandbox::Display::Private, false);
        ASSERT_TRUE(m_sandbox->HasDisplay());
        const std::string folder = fromRoot ? "/" : Folder().Path();
        const auto before = LastWrite(std::filesystem::path(folder) / "windowPos.dat");
        ChildProcess program;
        ASSERT_TRUE(Start(program, {"/UT-Disable"}, folder));
        const unsigned long window = m_sandbox->X().FindWindow("Pulpstrike", kConditionTimeout);
        ASSERT_NE(window, 0u) << Output();
        EXPECT_TRUE(ShowsTheClearColour(m_sandbox->X(), window, Folder().Path("window.xwd"))) << Output();
        const std::string position = m_sandbox->SettingsFolder() + "/windowPos.dat";
        EXPECT_TRUE(WaitUntil([&] { return std::filesystem::exists(position); })) << Output();
        program.Kill();
        // The working folder is not the program's to write ("/" may hold a file of another program's).
        EXPECT_EQ(LastWrite(std::filesystem::path(folder) / "windowPos.dat"), before);
        EXPECT_EQ(std::filesystem::status(m_sandbox->SettingsFolder()).permissions(),
                  std::filesystem::perms::owner_all);

        const std::string output = Output();
        const std::string logged = "VellumMain> data folder: " + build +
                                   " (beside the program; the working folder " + folder + " has no shaders/)";
        // Without the self-tests the first line says where the data comes from.
        EXPECT_EQ(output.rfind(logged + "\n", 0), 0u) << output.substr(0, 2000);
        EXPECT_NE(output.find("Compiling shaders/gles2/"), std::string::npos) << output.substr(0, 4000);
        EXPECT_EQ(output.find("Panic"), std::string::npos) << output.substr(0, 4000);
    }
}

TEST_F(ProgramRun, WithoutADisplayStartUpFailsWithAMessage)
{
    Prepare(WindowSandbox::Display::None);
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    const std::optional<int> status = program.Wait(60s);
    ASSERT_TRUE(status.has_value()) << "the program kept running without a display";
    EXPECT_EQ(*status, Vellum::kExitStartupFailed);
    const std::string output = Output();
    EXPECT_NE(output.find("no display to open a window on"), std::string::npos) << output;
    EXPECT_NE(output.find("start-up failed"), std::string::npos) << output;
}

TEST_F(ProgramRun, AWindowDestroyedFromOutsideEndsTheProgramThroughItsShutdown)
{
    if (!VellumTest::OnPath("Xvfb") || !VellumTest::OnPath("xdotool") || !VellumTest::OnPath("xwd") ||
        !VellumTest::OnPath("xkill"))
    {
        GTEST_SKIP() << "needs Xvfb, xdotool, xwd and xkill: run scripts/setup";
    }
    struct Case
    {
        const char* command; // the window id follows
        const char* logged;  // what the program says it saw
    };
    // Destroying the window leaves the connection; xkill cuts the program's connection to the server.
    const Case cases[] = {
        {"xdotool windowclose ", "the window was destroyed from outside"},
        {"xkill -id ", "the window system is gone"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.command);
        Prepare(WindowSandbox::Display::Private);
        ASSERT_TRUE(m_sandbox->HasDisplay());
        const XSession& x = m_sandbox->X();
        ChildProcess program;
        ASSERT_TRUE(Start(program));
        const unsigned long window = x.FindWindow("Pulpstrike", kConditionTimeout);
        ASSERT_NE(window, 0u) << Output();
        // Frames are being presented before the window goes.
        ASSERT_TRUE(ShowsTheClearColour(x, window, Folder().Path("window.xwd"))) << Output();

        x.Run(c.command + std::to_string(window));
        const std::optional<int> status = program.Wait(kConditionTimeout);
        ASSERT_TRUE(status.has_value()) << "the program kept running without its window";
        const std::string output = Output();
        // Xlib's own handlers would have ended the process with 1 in the middle of a frame.
        EXPECT_EQ(*status, 0) << output.substr(0, 4000);
        EXPECT_NE(output.find(c.logged), std::string::npos) << output.substr(0, 4000);
        EXPECT_NE(output.find("Shader manager clearing programs"), std::string::npos) << "no shutdown";
        EXPECT_EQ(output.find("X Error of failed request"), std::string::npos);
        EXPECT_EQ(output.find("Leaks detected"), std::string::npos) << output.substr(0, 4000);
    }
}
