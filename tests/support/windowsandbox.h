// The place a test that opens a window runs in, so that it neither reads nor changes the user's state: a
// private Xvfb with a known screen, a scratch working folder (where the program writes its reports) and a
// scratch home, data home and configuration home (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME; the display manager
// keeps "windowPos.dat" and "windowScale.dat" in the configuration home's Larkspire/Pulpstrike). Everything
// is removed again at the end; the build folder is never written.
#pragma once

#include "tests/engine/file/tempfolder.h"
#include "tests/support/xsession.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

namespace VellumTest
{
class WindowSandbox
{
public:
    enum class Display
    {
        Private, // starts its own Xvfb
        None,    // no display at all (DISPLAY and WAYLAND_DISPLAY unset), for start-up without one
    };

    // A private display's screen is screenWidth x screenHeight.
    explicit WindowSandbox(Display display = Display::Private, int screenWidth = XSession::kScreenWidth,
                           int screenHeight = XSession::kScreenHeight)
    {
        if (display == Display::Private)
        {
            m_x.emplace(screenWidth, screenHeight);
        }
        std::filesystem::create_directories(Home());
        std::filesystem::create_directories(DataHome());
        std::filesystem::create_directories(ConfigHome());
    }

    ~WindowSandbox() { Leave(); }
    WindowSandbox(const WindowSandbox&) = delete;
    WindowSandbox& operator=(const WindowSandbox&) = delete;

    // False when a private display was asked for and Xvfb could not be started.
    bool HasDisplay() const { return m_x && !m_x->Display().empty(); }
    // The private display; only with Display::Private.
    const XSession& X() const { return *m_x; }
    // The scratch working folder; the home and data home are folders inside it.
    const TempFolder& Folder() const { return m_folder; }
    std::string Home() const { return m_folder.Path("home"); }
    std::string DataHome() const { return m_folder.Path("home/.local/share"); }
    std::string ConfigHome() const { return m_folder.Path("home/.config"); }
    // Where the program keeps the window's place and scale, and the same relative to Folder().
    std::string SettingsFolder() const { return m_folder.Path(kSettingsFolder); }
    static constexpr const char* kSettingsFolder = "home/.config/Larkspire/Pulpstrike";
    // The program's window opens with its top-left corner at display pixel (x, y).
    void PlaceWindow(int x, int y) const
    {
        m_folder.Put(std::string(kSettingsFolder) + "/windowPos.dat", std::to_string(x) + " " + std::to_string(y));
    }

    // The environment entries for a child process ("NAME=" removes a variable), to be started in Folder().
    std::vector<std::string> ChildEnvironment() const
    {
        return {"DISPLAY=" + (m_x ? m_x->Display() : std::string()), "WAYLAND_DISPLAY=", "HOME=" + Home(),
                "XDG_DATA_HOME=" + DataHome(), "XDG_CONFIG_HOME=" + ConfigHome()};
    }

    // Moves this process into the sandbox: the working folder and the environment above. Call before SDL
    // starts its video; undone by Leave (at the latest by the destructor).
    void Enter()
    {
        if (m_entered)
        {
            return;
        }
        m_entered = true;
        m_previousFolder = std::filesystem::current_path().string();
        for (const std::string& entry : ChildEnvironment())
        {
            const std::string name = entry.substr(0, entry.find('='));
            const std::string value = entry.substr(entry.find('=') + 1);
            const char* previous = std::getenv(name.c_str());
            m_previousEnvironment.emplace_back(
                name, previous != nullptr ? std::optional<std::string>(previous) : std::nullopt);
            if (value.empty())
            {
                unsetenv(name.c_str());
            }
            else
            {
                setenv(name.c_str(), value.c_str(), 1);
            }
        }
        EXPECT_EQ(chdir(m_folder.Path().c_str()), 0) << m_folder.Path();
    }

    void Leave()
    {
        if (!m_entered)
        {
            return;
        }
        m_entered = false;
        // Also runs at process exit, after the test framework has gone: nothing to report to.
        if (chdir(m_previousFolder.c_str()) != 0)
        {
            m_previousFolder.clear();
        }
        for (const auto& [name, value] : m_previousEnvironment)
        {
            if (value)
            {
                setenv(name.c_str(), value->c_str(), 1);
            }
            else
            {
                unsetenv(name.c_str());
            }
        }
        m_previousEnvironment.clear();
    }

private:
    std::optional<XSession> m_x;
    TempFolder m_folder;
    bool m_entered = false;
    std::string m_previousFolder;
    std::vector<std::pair<std::string, std::optional<std::string>>> m_previousEnvironment;
};
} // namespace VellumTest
