// The program itself on a real X display: it opens its 480 x 320 window at the remembered place, clears it
// every frame with the example's colour, and asks before quitting; without a display it stops with a
// clear message instead of running without a graphics context.
#include "engine/startup/exampleapplication.h"
#include "engine/startup/vellummain.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/startup/xsession.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace std::chrono_literals;
using VellumTest::ChildProcess;
using VellumTest::TempFolder;
using VellumTest::XSession;

namespace
{
// A scratch working folder for the program: the build's shaders linked in, a remembered window position.
class ProgramRun : public testing::Test
{
protected:
    void SetUp() override
    {
        m_program = VellumTest::BuildFolder() + "/pulpstrike";
        ASSERT_TRUE(std::filesystem::exists(m_program)) << m_program;
        std::filesystem::create_directory_symlink(VellumTest::BuildFolder() + "/shaders",
                                                  m_folder.Path("shaders"));
    }

    std::string Output() const { return VellumTest::ReadFile(m_folder.Path("output.txt")); }

    // Starts the program on the session's display, with a home of its own so that the run leaves nothing in
    // the user's data folder; the program's window, or 0 when none appeared in time.
    unsigned long StartInWindow(ChildProcess& program, const XSession& x)
    {
        if (!program.Start({m_program}, m_folder.Path(),
                           {"DISPLAY=" + x.Display(), "HOME=" + m_folder.Path(), "XDG_DATA_HOME="},
                           m_folder.Path("output.txt")))
        {
            return 0;
        }
        return x.FindWindow("Pulpstrike", 20s);
    }

    TempFolder m_folder;
    std::string m_program;
};

std::string WindowGeometry(const XSession& x, unsigned long window)
{
    return x.Run("xdotool getwindowgeometry --shell " + std::to_string(window));
}

// Polls the window's centre until it shows the example's clear colour (the program has started up and
// presented frames) or the time is up.
bool WaitForClearColour(const XSession& x, unsigned long window, const std::string& dump,
                        std::chrono::milliseconds timeout)
{
    const Colour clear = Vellum::ExampleApplication::kClearColour;
    const auto end = std::chrono::steady_clock::now() + timeout;
    do
    {
        x.Run("xwd -silent -id " + std::to_string(window) + " -out " + dump);
        const auto pixel = VellumTest::XwdPixel(VellumTest::ReadFile(dump), 240, 160);
        if (pixel && *pixel == (std::array<int, 3>{clear.r, clear.g, clear.b}))
        {
            return true;
        }
        std::this_thread::sleep_for(50ms);
    } while (std::chrono::steady_clock::now() < end);
    return false;
}
} // namespace

TEST_F(ProgramRun, OpensItsWindowClearsItAndAsksBeforeQuitting)
{
    XSession x;
    if (x.Display().empty() || !VellumTest::OnPath("xdotool") || !VellumTest::OnPath("xwd"))
    {
        GTEST_SKIP() << "needs Xvfb (or a display), xdotool and xwd: run scripts/setup";
    }
    m_folder.Put("windowPos.dat", "30 40");
    ChildProcess program;
    const unsigned long window = StartInWindow(program, x);
    ASSERT_NE(window, 0u) << Output();
    std::this_thread::sleep_for(500ms);

    const std::string geometry = WindowGeometry(x, window);
    EXPECT_NE(geometry.find("X=30\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("Y=40\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("WIDTH=480\n"), std::string::npos) << geometry;
    EXPECT_NE(geometry.find("HEIGHT=320\n"), std::string::npos) << geometry;

    // The whole client area shows the clear colour.
    const std::string dump = m_folder.Path("window.xwd");
    x.Run("xwd -silent -id " + std::to_string(window) + " -out " + dump);
    const std::string pixels = VellumTest::ReadFile(dump);
    const Colour clear = Vellum::ExampleApplication::kClearColour;
    for (const auto& [px, py] : {std::pair{240u, 160u}, std::pair{0u, 0u}, std::pair{479u, 319u}})
    {
        const auto pixel = VellumTest::XwdPixel(pixels, px, py);
        ASSERT_TRUE(pixel.has_value()) << "no readable window dump";
        EXPECT_EQ(*pixel, (std::array<int, 3>{clear.r, clear.g, clear.b})) << px << "," << py;
    }

    // Closing asks; No keeps the program running.
    ASSERT_TRUE(x.RequestClose(window));
    unsigned long question = x.FindWindow("Quit?", 10s);
    ASSERT_NE(question, 0u) << Output();
    std::this_thread::sleep_for(200ms);
    x.Run("xdotool key --window " + std::to_string(question) + " Escape");
    EXPECT_FALSE(program.Wait(1500ms).has_value()) << "the program ended although the answer was No";
    EXPECT_EQ(x.FindWindow("Quit?", 0ms), 0u);

    // Yes ends the main loop: the program shuts down and exits normally.
    ASSERT_TRUE(x.RequestClose(window));
    question = x.FindWindow("Quit?", 10s);
    ASSERT_NE(question, 0u) << Output();
    std::this_thread::sleep_for(200ms);
    x.Run("xdotool key --window " + std::to_string(question) + " Return");
    const std::optional<int> status = program.Wait(20s);
    ASSERT_TRUE(status.has_value()) << "the program did not end after Yes";
    EXPECT_EQ(*status, 0) << Output();
    // Whatever the GL driver keeps until exit is its own: a clean run reports no leaks of the program.
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);

    // The remembered place is unchanged; the window never moved.
    EXPECT_EQ(m_folder.Get("windowPos.dat"), "30 40");
}

TEST_F(ProgramRun, WithoutADisplayStartUpFailsWithAMessage)
{
    ChildProcess program;
    ASSERT_TRUE(program.Start({m_program}, m_folder.Path(),
                              {"DISPLAY=", "WAYLAND_DISPLAY=", "HOME=" + m_folder.Path(), "XDG_DATA_HOME="},
                              m_folder.Path("output.txt")));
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
        XSession x;
        ASSERT_FALSE(x.Display().empty());
        ChildProcess program;
        const unsigned long window = StartInWindow(program, x);
        ASSERT_NE(window, 0u) << Output();
        ASSERT_TRUE(WaitForClearColour(x, window, m_folder.Path("window.xwd"), 20s)) << Output();

        x.Run(c.command + std::to_string(window));
        const std::optional<int> status = program.Wait(20s);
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
