// The UI demo's window tests: the program in a sandbox with its own Xvfb, driven by the real mouse through
// xdotool, watched through screenshots (ImageMagick's import) and its log. Tests skip when Xvfb, xdotool or
// import is missing.
#pragma once

#include "engine/startup/exampleapplication.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/engine/file/toolrunner.h"
#include "tests/engine/font/dejavufiles.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace VellumTest
{
using Rgb = std::array<int, 3>;

// The colour of the gallery's tap quad (data/ui/screens/gallery.xml), which the edit tests drag about.
inline constexpr Rgb kTapQuadColour = {200, 40, 160};

// One pixel of a binary PPM (P6, 8 or 16 bits a channel) as ImageMagick's import writes it, 8 bits a channel;
// nothing when unreadable.
inline std::optional<Rgb> PpmPixel(const std::string& image, int x, int y)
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
    return Rgb{channel(0), channel(1), channel(2)};
}

// How many times what occurs in text (overlaps counted).
inline size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    {
        ++n;
    }
    return n;
}

// A place in the program's window (window pixels) and the colour expected there.
struct WindowPixelCheck
{
    int x, y;
    Rgb colour;
};

// The program in a sandbox whose working folder holds the build's shaders, project, templates, textures,
// models and the DejaVu fonts, and the screens the test compiles into ui/screens/. The window is
// placed at (kWindowX, kWindowY) on the display, so window pixel (x, y) is display pixel (kWindowX + x,
// kWindowY + y); the example project's 480 x 320 workspace fills it one unit a pixel.
class UIDemoWindow : public testing::Test
{
protected:
    static constexpr int kWindowX = 30;
    static constexpr int kWindowY = 40;

    void SetUp() override
    {
        namespace fs = std::filesystem;
        m_program = BuildFolder() + "/pulpstrike";
        ASSERT_TRUE(fs::exists(m_program)) << m_program;
        if (!OnPath("Xvfb") || !OnPath("xdotool") || !OnPath("import"))
        {
            GTEST_SKIP() << "needs Xvfb, xdotool and ImageMagick's import: run scripts/setup";
        }
        m_sandbox.emplace(WindowSandbox::Display::Private);
        ASSERT_TRUE(m_sandbox->HasDisplay());
        const fs::path build = BuildFolder();
        const fs::path folder = m_sandbox->Folder().Path();
        for (const char* linked : {"shaders", "xml", "textures", "models", "stringtables"})
        {
            fs::create_directory_symlink(build / linked, folder / linked);
        }
        fs::create_directories(folder / "ui" / "screens");
        fs::create_directory_symlink(build / "ui" / "components", folder / "ui" / "components");
        // The project's fonts are the host's DejaVu files, which the data never carries.
        fs::create_directories(folder / "fontstruetype");
        for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
        {
            const std::string host = DejaVuFile(font);
            if (!host.empty())
            {
                fs::create_symlink(host, folder / "fontstruetype" / font);
            }
        }
    }

    // Compiles a screen written by the test into the sandbox's ui/screens/.
    void CompileScreen(const std::string& name, const std::string& xml)
    {
        ToolRunner compiler("uiscreenc");
        ASSERT_TRUE(compiler.Found());
        compiler.WriteFile(name + ".xml", xml);
        const std::filesystem::path output =
            std::filesystem::path(m_sandbox->Folder().Path()) / "ui" / "screens" / (name + ".uiscreen");
        const ToolResult result = compiler.Run("--project xml/uidemo_skuLayout.xml --data '" + BuildFolder() +
                                               "' " + name + ".xml -o '" + output.string() + "'");
        ASSERT_EQ(result.status, 0) << result.out << result.err;
    }

    // Puts the screen the build compiled (from data/ui/screens/) into the sandbox's ui/screens/.
    void UseBuiltScreen(const std::string& name)
    {
        namespace fs = std::filesystem;
        const fs::path built = fs::path(BuildFolder()) / "ui" / "screens" / (name + ".uiscreen");
        ASSERT_TRUE(fs::exists(built)) << built << " (the build compiles data/ui/screens/)";
        fs::copy_file(built, fs::path(m_sandbox->Folder().Path()) / "ui" / "screens" / (name + ".uiscreen"));
    }

    bool Start(ChildProcess& program, const std::string& screen, const char* extraOption = nullptr) const
    {
        std::vector<std::string> arguments = {m_program, "/UT-Disable", "-uidemo", screen};
        if (extraOption != nullptr)
        {
            arguments.push_back(extraOption);
        }
        arguments.insert(arguments.end(), m_options.begin(), m_options.end());
        arguments.push_back("-verbose"); // the tests read the whole log from the output
        return program.Start(arguments, m_sandbox->Folder().Path(), m_sandbox->ChildEnvironment(),
                             m_sandbox->Folder().Path("output.txt"));
    }
    std::string Output() const { return m_sandbox->Folder().Get("output.txt"); }

    // Starts the program on the screen at the window's place and waits for its window and for the demo to
    // show the screen; m_window is the window then. Fails the test when either does not come.
    void Show(ChildProcess& program, const std::string& screen)
    {
        m_sandbox->PlaceWindow(kWindowX, kWindowY);
        ASSERT_TRUE(Start(program, screen));
        m_window = m_sandbox->X().FindWindow("Pulpstrike", kConditionTimeout);
        ASSERT_NE(m_window, 0u) << Output();
        ASSERT_TRUE(WaitForLog("UIDemo> showing the screen '" + screen + "'")) << Output();
    }

    // A screenshot of the whole display, read back as PPM.
    std::string Screenshot() const
    {
        const std::string file = m_sandbox->Folder().Path("screen.ppm");
        m_sandbox->X().Run("import -window root -depth 8 ppm:'" + file + "'");
        return m_sandbox->Folder().Get("screen.ppm");
    }
    // A pixel of the window in a screenshot.
    static std::optional<Rgb> WindowPixel(const std::string& image, int x, int y)
    {
        return PpmPixel(image, kWindowX + x, kWindowY + y);
    }
    // Takes screenshots until every check holds (true) or the time is up (false); image is the last one.
    bool WaitForPixels(std::initializer_list<WindowPixelCheck> checks, std::string& image) const
    {
        return WaitUntil(
            [&]
            {
                image = Screenshot();
                for (const WindowPixelCheck& check : checks)
                {
                    if (WindowPixel(image, check.x, check.y) != check.colour)
                    {
                        return false;
                    }
                }
                return true;
            },
            kConditionTimeout, std::chrono::milliseconds(50));
    }
    // Every check against image, each failure naming its place.
    static void ExpectPixels(const std::string& image, std::initializer_list<WindowPixelCheck> checks)
    {
        for (const WindowPixelCheck& check : checks)
        {
            EXPECT_EQ(WindowPixel(image, check.x, check.y), check.colour)
                << "at (" << check.x << ", " << check.y << ") of the window";
        }
    }

    bool WaitForLog(const std::string& text) const
    {
        return WaitUntil([&] { return Output().find(text) != std::string::npos; });
    }

    // The real mouse and keyboard on the window (window pixels): xdotool's actions. The program polls them
    // once a frame, so each change is held long enough to be seen.
    void MouseRun(const std::string& actions) const { m_sandbox->X().Run("xdotool " + actions); }
    std::string MoveTo(int x, int y) const
    {
        return "mousemove --window " + std::to_string(m_window) + " " + std::to_string(x) + " " +
               std::to_string(y) + " ";
    }
    void Click(int x, int y) const
    {
        MouseRun(MoveTo(x, y) + "sleep 0.2 mousedown 1 sleep 0.2 mouseup 1 sleep 0.1");
    }
    // Presses at from, moves to to in steps of 1/20 s, holds still there until the drag has caught up, and
    // releases: the content ends where the pointer left it, without a throw.
    void Drag(int fromX, int fromY, int toX, int toY, int steps = 10) const
    {
        std::string actions = MoveTo(fromX, fromY) + "sleep 0.2 mousedown 1 sleep 0.2 ";
        for (int i = 1; i <= steps; ++i)
        {
            actions +=
                MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps) + "sleep 0.05 ";
        }
        MouseRun(actions + "sleep 0.5 mouseup 1 sleep 0.1");
    }

    // Presses at from, moves to to in steps of about one frame and lets go at once: the content is thrown.
    void Flick(int fromX, int fromY, int toX, int toY, int steps = 4) const
    {
        std::string actions = MoveTo(fromX, fromY) + "sleep 0.2 mousedown 1 sleep 0.1 ";
        for (int i = 1; i <= steps; ++i)
        {
            actions +=
                MoveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps) + "sleep 0.02 ";
        }
        MouseRun(actions + "mouseup 1 sleep 0.1");
    }
    // Presses and releases each key (X key names: "a", "space", "BackSpace", "Return"...) on the real
    // keyboard, each held long enough for the once-a-frame poll to see it.
    void PressKeys(std::initializer_list<const char*> keys) const
    {
        std::string actions;
        for (const char* key : keys)
        {
            actions += std::string("keydown ") + key + " sleep 0.1 keyup " + key + " sleep 0.1 ";
        }
        MouseRun(actions);
    }

    // Closes the window and answers Yes to the question: the program must end normally with nothing leaked.
    void CloseAndExpectCleanExit(ChildProcess& program) const
    {
        using namespace std::chrono_literals;
        const XSession& x = m_sandbox->X();
        ASSERT_TRUE(x.RequestClose(m_window));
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

    // The example's clear colour, shown where the screen draws nothing.
    static Rgb ClearColour()
    {
        const Colour clear = Vellum::ExampleApplication::kClearColour;
        return {clear.r, clear.g, clear.b};
    }

    std::optional<WindowSandbox> m_sandbox;
    std::string m_program;
    unsigned long m_window = 0;
    // Further options of every start ("-scale 2").
    std::vector<std::string> m_options;
};
} // namespace VellumTest
