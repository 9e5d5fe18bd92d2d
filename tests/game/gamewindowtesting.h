// Test helper: the program as "bash scripts/run" starts it, under a private Xvfb in a sandbox holding the
// build's data, with what the window tests read back: screen pixels, the log, the save's statistics and the
// disk audio driver's samples.
#pragma once

#include "engine/unicode/arabicstringshaper.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace PulpstrikeTest
{
namespace fs = std::filesystem;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
using VellumTest::WaitUntil;
using VellumTest::WindowSandbox;
using Rgb = std::array<int, 3>;

// Where the window opens (windowPos.dat) on the server without a window manager.
inline constexpr int kWindowX = 30;
inline constexpr int kWindowY = 40;
// Window rows that cross the title's letters, and the logo's yellow lower half below them.
inline constexpr int kTitleRow = 110;
inline constexpr int kLogoRow = 190;

// The logo's orange (the tangerine's upper half) and the title's letters, by their hue whatever the fade.
inline bool IsOrange(const Rgb& c)
{
    return c[0] > 60 && c[0] > c[2] * 2 && c[1] < c[0];
}
inline bool IsSlate(const Rgb& c)
{
    return c[2] > c[0] && c[2] > 40;
}

// One frame of the file the program writes with "-observe FILE".
struct ObservedFrame
{
    unsigned number = 0;
    double time = 0.0;
    std::vector<std::string> screens;
    std::vector<std::string> appeared;
    std::vector<std::string> controls;
    struct Thing
    {
        std::string what; // "fruit" or "bomb"
        std::string kind;
        float x = 0.0f;
        float y = 0.0f;
        float vx = 0.0f;
        float vy = 0.0f;
        std::string state; // "whole", "cut" or "held"
    };
    std::map<unsigned, Thing> things; // by id
    std::map<std::string, std::string> texts; // the appearing screens' texts, by component path
};

// The frames of an observer's file. With strict, a record that does not read fails the test; without, it is
// skipped (the file of a running program may end in a half-written line).
inline std::vector<ObservedFrame> ReadObservedFrames(const std::string& text, bool strict = true)
{
    std::vector<ObservedFrame> frames;
    std::istringstream lines(text);
    const auto fail = [&](const std::string& why, const std::string& line)
    {
        if (strict)
        {
            ADD_FAILURE() << why << line;
        }
    };
    for (std::string line; std::getline(lines, line);)
    {
        std::istringstream words(line);
        std::string tag;
        words >> tag;
        if (tag == "frame")
        {
            frames.emplace_back();
            words >> frames.back().number >> frames.back().time;
            continue;
        }
        if (frames.empty())
        {
            fail("a record before the first frame: ", line);
            continue;
        }
        ObservedFrame& frame = frames.back();
        std::string rest;
        std::getline(words, rest);
        rest = rest.empty() ? rest : rest.substr(1);
        if (tag == "screen")
            frame.screens.push_back(rest);
        else if (tag == "appear")
            frame.appeared.push_back(rest);
        else if (tag == "control")
            frame.controls.push_back(rest);
        else if (tag == "fruit" || tag == "bomb")
        {
            ObservedFrame::Thing thing;
            thing.what = tag;
            unsigned id = 0;
            char kind[64] = {};
            char state[16] = {};
            if (std::sscanf(rest.c_str(), "id=%u kind=%63s x=%f y=%f vx=%f vy=%f state=%15s", &id, kind, &thing.x,
                            &thing.y, &thing.vx, &thing.vy, state) != 7)
            {
                fail("a record that does not read: ", line);
                continue;
            }
            thing.kind = kind;
            thing.state = state;
            frame.things[id] = thing;
        }
        else if (tag == "text")
        {
            const size_t blank = rest.find(' ');
            frame.texts[rest.substr(0, blank)] = blank == std::string::npos ? "" : rest.substr(blank + 1);
        }
        else if (tag != "rect")
            fail("an unknown record: ", line);
    }
    return frames;
}

// The last frames of an observer's file that a running program is writing, read from its end only (the
// whole file grows by a few kilobytes a frame); the last of them may be incomplete.
inline std::vector<ObservedFrame> ReadRecentObservedFrames(const std::string& path, size_t tailBytes = 65536)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return {};
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    const long from = size > long(tailBytes) ? size - long(tailBytes) : 0;
    std::fseek(file, from, SEEK_SET);
    std::string text(size_t(size - from), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    if (from > 0)
    {
        const size_t first = text.find("\nframe ");
        text = first == std::string::npos ? std::string() : text.substr(first + 1);
    }
    return ReadObservedFrames(text, false);
}

// The text of the last whole frame in an observer's file, for a failure message.
inline std::string LastObservedFrame(const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr)
    {
        return "(no observer file)";
    }
    std::fseek(file, 0, SEEK_END);
    const long size = std::ftell(file);
    const long from = size > 16384 ? size - 16384 : 0;
    std::fseek(file, from, SEEK_SET);
    std::string text(size_t(size - from), '\0');
    text.resize(std::fread(text.data(), 1, text.size(), file));
    std::fclose(file);
    const size_t last = text.rfind("\nframe ");
    const size_t before = last == std::string::npos || last == 0 ? std::string::npos : text.rfind("\nframe ", last - 1);
    return before == std::string::npos ? text : text.substr(before + 1, last - before);
}

class GameWindow : public testing::Test
{
protected:
    void SetUp() override
    {
        m_program = VellumTest::BuildFolder() + "/pulpstrike";
        ASSERT_TRUE(fs::exists(m_program)) << m_program;
        if (!VellumTest::OnPath("Xvfb") || !VellumTest::OnPath("xdotool") || !VellumTest::OnPath("xwd"))
        {
            GTEST_SKIP() << "needs Xvfb, xdotool and xwd: run scripts/setup";
        }
        m_sandbox.emplace(WindowSandbox::Display::Private);
        ASSERT_TRUE(m_sandbox->HasDisplay());
    }

    // The classic waves of the window tests, in place of the shipped list (which keeps its bombs for wave 4
    // on, so a bomb could take a minute of play to come on a loaded machine): a first wave of two fruit, then
    // for ever a bomb each wave. Two fruit missed are two misses: the classic game cannot end by its third
    // before the bomb comes.
    static constexpr const char* kTestWavesFile = "xml/originalwavelist.xml";
    void LinkDataWithTestWaves()
    {
        LinkData({kTestWavesFile});
        m_sandbox->Folder().Put(kTestWavesFile,
                                "<waveManagerFile>"
                                "<defaults waveChance=\"10\" beforeDelay=\"0.6\" nextDelay=\"0\"/>"
                                "<WaveInfo waveNo=\"0\" until=\"0\" debugName=\"test fruit\">"
                                "<Spawn type=\"1fruit\" min=\"2\" max=\"2\" delay=\"0.4\"/></WaveInfo>"
                                "<WaveInfo waveNo=\"1\" until=\"forever\" debugName=\"test bomb\">"
                                "<Spawn type=\"bomb\" min=\"1\" max=\"1\" delay=\"0.6\"/></WaveInfo>"
                                "</waveManagerFile>");
    }

    // Waves of single fruit, three at a time, for ever: no bomb, and the classic game ends by its misses.
    void LinkDataWithFruitOnly()
    {
        LinkData({kTestWavesFile});
        m_sandbox->Folder().Put(kTestWavesFile,
                                "<waveManagerFile>"
                                "<defaults waveChance=\"10\" beforeDelay=\"0.6\" nextDelay=\"0\"/>"
                                "<WaveInfo waveNo=\"0\" until=\"forever\" debugName=\"test fruit\">"
                                "<Spawn type=\"1fruit\" min=\"3\" max=\"3\" delay=\"0.3\"/></WaveInfo>"
                                "</waveManagerFile>");
    }

    // Links every file of the build's data folders into the sandbox, but those named in left.
    void LinkData(const std::set<std::string>& left = {})
    {
        const fs::path build = VellumTest::BuildFolder();
        const fs::path folder = m_sandbox->Folder().Path();
        for (const char* top : {"shaders", "xml", "textures", "ui", "stringtables", "fontstruetype", "fonts",
                                "sound", "sfx", "Music", "particles", "Input", "models"})
        {
            for (const fs::directory_entry& entry : fs::recursive_directory_iterator(build / top))
            {
                const fs::path relative = entry.path().lexically_relative(build);
                if (entry.is_directory() || left.count(relative.generic_string()) != 0)
                {
                    continue;
                }
                fs::create_directories(folder / relative.parent_path());
                fs::create_symlink(entry.path(), folder / relative);
            }
        }
        m_sandbox->PlaceWindow(kWindowX, kWindowY);
    }

    // The tests read the program's log from its output, which carries only the quiet console's lines unless
    // the command line asks for all of them; a test of that console clears m_fullLog.
    bool m_fullLog = true;
    void AskForTheFullLog(std::vector<std::string>& command) const
    {
        if (m_fullLog && std::find(command.begin(), command.end(), "-verbose") == command.end())
        {
            command.push_back("-verbose");
        }
    }

    // args follow the program's name on its command line. onTerminal: its output goes to a terminal (see
    // ChildProcess::Start), as when a player starts it in one.
    bool Start(ChildProcess& program, std::vector<std::string> environment = {}, std::vector<std::string> args = {},
               bool onTerminal = false) const
    {
        // The test's entries replace the sandbox's of the same name.
        std::vector<std::string> env = environment;
        for (const std::string& entry : m_sandbox->ChildEnvironment())
        {
            const std::string name = entry.substr(0, entry.find('=') + 1);
            bool replaced = false;
            for (const std::string& own : environment)
            {
                replaced = replaced || own.compare(0, name.size(), name) == 0;
            }
            if (!replaced)
            {
                env.push_back(entry);
            }
        }
        std::vector<std::string> command = {m_program};
        command.insert(command.end(), args.begin(), args.end());
        AskForTheFullLog(command);
        return program.Start(command, m_sandbox->Folder().Path(), env, m_sandbox->Folder().Path("output.txt"),
                             onTerminal);
    }
    // Start with the program's own arguments after its name.
    bool StartWith(ChildProcess& program, const std::vector<std::string>& arguments) const
    {
        std::vector<std::string> argv{m_program};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        AskForTheFullLog(argv);
        return program.Start(argv, m_sandbox->Folder().Path(), m_sandbox->ChildEnvironment(),
                             m_sandbox->Folder().Path("output.txt"));
    }
    std::string Output() const { return m_sandbox->Folder().Get("output.txt"); }
    bool WaitForLog(const std::string& text) const
    {
        return WaitUntil([&] { return Output().find(text) != std::string::npos; });
    }

    // A dump of the whole screen and one window pixel of it.
    std::string Screen() const
    {
        const std::string dump = m_sandbox->Folder().Path("screen.xwd");
        m_sandbox->X().Run("xwd -silent -root -out '" + dump + "'");
        return VellumTest::ReadFile(dump);
    }
    static Rgb At(const std::string& screen, int x, int y)
    {
        return VellumTest::XwdPixel(screen, unsigned(kWindowX + x), unsigned(kWindowY + y)).value_or(Rgb{-1, -1, -1});
    }
    // Orange pixels along a row of the window: the title's at y 110, the logo's lower half at y 190.
    static int OrangeInRow(const std::string& screen, int y)
    {
        int count = 0;
        for (int x = 0; x < 480; x += 2)
        {
            count += IsOrange(At(screen, x, y)) ? 1 : 0;
        }
        return count;
    }

    // How many times the log holds text.
    size_t LogCount(const std::string& text) const
    {
        const std::string out = Output();
        size_t n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        {
            ++n;
        }
        return n;
    }
    // A click at window pixel (wx, wy). The pointer rests on the spot a moment before the press, as a player's
    // does: a press in the frame of the move would start its stroke where the pointer was, across whatever
    // lies between.
    void Click(int wx, int wy) const
    {
        m_sandbox->X().Run("xdotool mousemove " + std::to_string(m_originX + wx) + " " + std::to_string(m_originY + wy) +
                           " sleep 0.15 mousedown 1 sleep 0.1 mouseup 1");
    }
    // The pause key over the game's window, then the pause menu up: whether it came.
    bool Pause() const
    {
        const size_t pauses = LogCount("PauseScreen::Init> the game is paused");
        const size_t shown = LogCount("pause TransitionIn complete.");
        m_sandbox->X().Run("sleep 0.6"); // the pause is blocked for a moment after a start
        const std::string window = std::to_string(m_sandbox->X().FindWindowNow("Pulp Strike"));
        m_sandbox->X().Run("xdotool key --window " + window + " p");
        return WaitUntil([&] { return LogCount("PauseScreen::Init> the game is paused") > pauses; }) &&
               WaitUntil([&] { return LogCount("pause TransitionIn complete.") > shown; });
    }

    // Sweeps the held mouse across the upper half of the window, back and forth through the band where the
    // thrown fruit turn, until done(the log so far) holds or the time is up; whether it held.
    bool SweepUntil(const std::function<bool(const std::string&)>& done, std::chrono::seconds limit) const
    {
        const VellumTest::XSession& x = m_sandbox->X();
        const auto at = [](int wx, int wy)
        { return "mousemove " + std::to_string(kWindowX + wx) + " " + std::to_string(kWindowY + wy); };
        // The pointer rests before the press: a press in the frame of the move would start where the pointer
        // was, which may be the in-game pause button.
        x.Run("xdotool " + at(20, 60) + " sleep 0.1 mousedown 1");
        const auto start = std::chrono::steady_clock::now();
        bool found = false;
        for (int sweep = 0; !found && std::chrono::steady_clock::now() - start < limit; ++sweep)
        {
            const int y = 60 + (sweep % 5) * 20;
            std::string moves;
            for (int step = 0; step <= 22; ++step)
            {
                const int wx = sweep % 2 == 0 ? 20 + step * 20 : 460 - step * 20;
                moves += " " + at(wx, y) + " sleep 0.01";
            }
            x.Run("xdotool" + moves);
            found = done(Output());
        }
        x.Run("xdotool mouseup 1 " + at(476, 160)); // out of the way: on the right edge, clear of every button
        return found;
    }
    bool SweepUntil(const std::string& text, std::chrono::seconds limit) const
    {
        return SweepUntil([&](const std::string& output) { return output.find(text) != std::string::npos; }, limit);
    }

    // Aims strokes as a player would: the program runs with "-observe observed" and each stroke crosses the
    // path of a whole thrown bomb (or, without bombs, fruit, keeping clear of every bomb) in the window,
    // where the thing will be by the time the stroke gets there, until done(the log so far) holds or the time
    // is up; whether it held.
    bool StrikeUntil(const std::string& observed, bool bombs, const std::function<bool(const std::string&)>& done,
                     std::chrono::seconds limit) const
    {
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < limit)
        {
            if (done(Output()))
            {
                return true;
            }
            const std::vector<ObservedFrame> frames = ReadRecentObservedFrames(observed);
            // The last frame may still be being written.
            const ObservedFrame* frame = frames.size() >= 2 ? &frames[frames.size() - 2] : nullptr;
            // The rest before the press, xdotool and the frames in between take about a fifth of a second;
            // the stroke crosses the path at right angles, 120 pixels of the 480 x 320 picture long.
            constexpr float kLead = 0.2f;
            const float reach = 60.0f * m_scale;
            struct Stroke
            {
                float x0, y0, x1, y1;
            };
            const auto strokeThrough = [&](const ObservedFrame::Thing& thing)
            {
                const float cx = thing.x + thing.vx * kLead;
                const float cy = thing.y + thing.vy * kLead;
                const float speed = std::hypot(thing.vx, thing.vy);
                const float ux = speed > 1.0f ? -thing.vy / speed : 1.0f;
                const float uy = speed > 1.0f ? thing.vx / speed : 0.0f;
                return Stroke{cx - ux * reach, cy - uy * reach, cx + ux * reach, cy + uy * reach};
            };
            // Aimed at fruit, a stroke keeps bombClearance pixels from every whole bomb's path over the
            // stroke's time (where it is now and where it will be by the end).
            const float bombClearance = 60.0f * m_scale;
            const auto clearOfBombs = [&](const Stroke& stroke)
            {
                if (bombs)
                {
                    return true;
                }
                for (const auto& [id, thing] : frame->things)
                {
                    if (thing.what != "bomb" || thing.state != "whole")
                    {
                        continue;
                    }
                    for (const float lead : {0.0f, kLead, 2.0f * kLead, 3.0f * kLead})
                    {
                        const float bx = thing.x + thing.vx * lead;
                        const float by = thing.y + thing.vy * lead;
                        const float dx = stroke.x1 - stroke.x0;
                        const float dy = stroke.y1 - stroke.y0;
                        const float along = std::clamp(((bx - stroke.x0) * dx + (by - stroke.y0) * dy) /
                                                           std::max(dx * dx + dy * dy, 1.0f),
                                                       0.0f, 1.0f);
                        if (std::hypot(stroke.x0 + dx * along - bx, stroke.y0 + dy * along - by) < bombClearance)
                        {
                            return false;
                        }
                    }
                }
                return true;
            };
            // Both arms lvalues, so the loop walks the frame's own map: a copy would be gone, with the target
            // pointing into it, once the loop ends.
            static const std::map<unsigned, ObservedFrame::Thing> s_nothing;
            const ObservedFrame::Thing* target = nullptr;
            for (const auto& [id, thing] : frame != nullptr ? frame->things : s_nothing)
            {
                const float s = m_scale;
                const bool inside =
                    thing.x > 20.0f * s && thing.x < 460.0f * s && thing.y > 20.0f * s && thing.y < 280.0f * s;
                // The slowest one is the easiest to meet: one near the top of its throw.
                if (thing.what == (bombs ? "bomb" : "fruit") && thing.state == "whole" && inside &&
                    (target == nullptr || std::fabs(thing.vy) < std::fabs(target->vy)) &&
                    clearOfBombs(strokeThrough(thing)))
                {
                    target = &thing;
                }
            }
            if (target == nullptr)
            {
                m_sandbox->X().Run("sleep 0.05");
                continue;
            }
            const Stroke stroke = strokeThrough(*target);
            Drag(int(stroke.x0), int(stroke.y0), int(stroke.x1), int(stroke.y1), Pace::Quick);
        }
        return done(Output());
    }
    bool StrikeUntil(const std::string& observed, bool bombs, const std::string& text,
                     std::chrono::seconds limit) const
    {
        return StrikeUntil(observed, bombs, [&](const std::string& output)
                           { return output.find(text) != std::string::npos; }, limit);
    }

    // A held drag in window pixels from (x0, y0) to (x1, y1) in small steps, as a player's slice; a quick one
    // takes six steps in a tenth of a second, a player's twelve in a quarter. The pointer rests at the start
    // first: a loaded machine could otherwise see the press before the move, and the stroke would begin where
    // the last one ended.
    enum class Pace
    {
        Player,
        Quick
    };
    void Drag(int x0, int y0, int x1, int y1, Pace pace = Pace::Player) const
    {
        const auto at = [this](int wx, int wy)
        { return "mousemove " + std::to_string(m_originX + wx) + " " + std::to_string(m_originY + wy); };
        const bool quick = pace == Pace::Quick;
        std::string moves = "xdotool " + at(x0, y0) + (quick ? " sleep 0.08" : " sleep 0.05") + " mousedown 1";
        const int steps = quick ? 6 : 12;
        for (int step = 1; step <= steps; ++step)
        {
            moves += " " + at(x0 + (x1 - x0) * step / steps, y0 + (y1 - y0) * step / steps) +
                     (quick ? " sleep 0.015" : " sleep 0.02");
        }
        m_sandbox->X().Run(moves + " mouseup 1");
    }
    // Slices across the menu fruit whose slot (pixels of the 480 x 320 picture) is size wide at (x, y), left to
    // right through the fruit's middle, in a window of m_scale times that.
    void SliceMenuFruit(int x, int y, int size) const
    {
        const auto at = [this](float v) { return int(std::lround(v * m_scale)); };
        Drag(at(x - 10), at(y + size / 2), at(x + size + 10), at(y + size / 2 + 4));
    }
    // A classic game through the menus as a player starts one: the main menu's new-game fruit, then, once the
    // mode choice is up, its classic fruit. A slice that a slow frame missed is tried again (three times at
    // most). Whether the game started.
    bool StartClassicFromMenus() const
    {
        const auto sliceUntil = [&](int x, int y, int size, const std::string& text)
        {
            for (int attempt = 0; attempt < 3; ++attempt)
            {
                SliceMenuFruit(x, y, size);
                if (WaitUntil([&] { return Output().find(text) != std::string::npos; }, std::chrono::seconds(5)))
                {
                    return true;
                }
            }
            return false;
        };
        return sliceUntil(70, 196, 70, "gamemode TransitionIn complete.") &&
               sliceUntil(90, 120, 100, "StartGame> mode 0 started");
    }

    // The start of a game under test: the test waves, the program started with its observer writing to
    // observed (set here) and the arguments args, the menus up, then a classic game started from them as a
    // player starts one.
    testing::AssertionResult StartObservedClassicGame(ChildProcess& program, std::string& observed,
                                                      std::vector<std::string> args = {})
    {
        LinkDataWithTestWaves();
        observed = m_sandbox->Folder().Path("observed.txt");
        args.insert(args.end(), {"-observe", observed});
        if (!Start(program, {}, args))
        {
            return testing::AssertionFailure() << "the program did not start";
        }
        if (!WaitForLog("mainscreen TransitionIn complete.") || !StartClassicFromMenus())
        {
            return testing::AssertionFailure() << Output().substr(0, 4000);
        }
        return testing::AssertionSuccess();
    }

    // The window as a picture, name-PID.png under the build's Testing/folder.
    void KeepWindow(const std::string& folder, const std::string& name) const
    {
        const std::string path = VellumTest::BuildFolder() + "/Testing/" + folder;
        fs::create_directories(path);
        Screen();
        m_sandbox->X().Run("convert xwd:'" + m_sandbox->Folder().Path("screen.xwd") + "' -crop 480x320+" +
                           std::to_string(kWindowX) + "+" + std::to_string(kWindowY) + " '" + path + "/" +
                           name + "-" + std::to_string(getpid()) + ".png'");
    }

    // Starts the program in a language with the glyph audit on and the observer writing to observed: picked
    // by the desktop's locale (LANG) when one is given, else by "-lang code".
    bool StartInLanguage(ChildProcess& program, const char* code, const char* locale,
                         const std::string& observed)
    {
        std::vector<std::string> args = {"-glyphaudit", "-observe", observed};
        std::vector<std::string> environment;
        if (locale != nullptr)
        {
            environment = {std::string("LANG=") + locale, "LC_ALL=", "LC_MESSAGES="};
        }
        else
        {
            args.insert(args.begin(), {"-lang", code});
        }
        return Start(program, environment, args);
    }
    // SIGTERM is the window system's quit: the program shuts down as after "Quit?".
    std::optional<int> Terminate(ChildProcess& program) const
    {
        kill(program.Pid(), SIGTERM);
        return program.Wait(kConditionTimeout);
    }

    std::optional<WindowSandbox> m_sandbox;
    std::string m_program;
    // The window's scale (its pixels per pixel of the 480 x 320 picture) and where the picture's top-left
    // corner lies on the screen, for the helpers that aim the mouse (Click, Drag, StrikeUntil, the menu slices).
    float m_scale = 1.0f;
    int m_originX = kWindowX;
    int m_originY = kWindowY;
};

// Whether one of the frames shows a text component showing text.
inline bool ShowsText(const std::vector<ObservedFrame>& frames, const std::string& text)
{
    for (const ObservedFrame& frame : frames)
    {
        for (const auto& [path, shown] : frame.texts)
        {
            if (shown == text)
            {
                return true;
            }
        }
    }
    return false;
}

// A text of the string table as the program draws it: shaped into visual order for Arabic ("ar").
inline std::string DrawnText(const std::string& code, const char* text)
{
    if (code != "ar")
    {
        return text;
    }
    char* shaped = nullptr;
    const bool done = Vellum::ArabicStringShaper::GetInstance().Shape(text, &shaped);
    const std::string drawn = done ? shaped : "(not shaped)";
    delete[] shaped;
    return drawn;
}

// The lifetime statistic's value in a save file's text, or -1.
inline int LifetimeStat(const std::string& save, const std::string& name)
{
    const std::regex pattern("<total u=\"true\" type=\"" + name + "\" score=\"(-?[0-9]+)\"");
    std::smatch match;
    return std::regex_search(save, match, pattern) ? std::stoi(match[1].str()) : -1;
}

// Whether a stretch of 16-bit samples, past its first second, holds anything louder than a faint hiss.
inline bool HasSound(const std::string& samples, size_t from)
{
    for (size_t i = from; i + 1 < samples.size(); i += 2)
    {
        const int sample = int(int16_t(uint16_t(uint8_t(samples[i])) | uint16_t(uint8_t(samples[i + 1]) << 8)));
        if (sample > 64 || sample < -64)
        {
            return true;
        }
    }
    return false;
}

inline mode_t ModeOf(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}
} // namespace PulpstrikeTest
