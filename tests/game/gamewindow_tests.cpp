// The program as "bash scripts/run" starts it (no options), under a private Xvfb in a sandbox holding the
// build's data: it shows the start-up logo, then the backdrop and the title, keeps its saves in a folder of
// its own under the data home, and closes cleanly; the real mouse cuts the fruit thrown over the menu.
// Missing data gives its report and no crash.
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/game/gamewindowtesting.h"
#include "tests/support/waituntil.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using namespace std::chrono_literals;
using VellumTest::ChildProcess;
using VellumTest::kConditionTimeout;
using VellumTest::WaitUntil;
using VellumTest::WindowSandbox;

using namespace PulpstrikeTest;

TEST_F(GameWindow, ShowsTheLogoThenTheBackdropAndTitleKeepsItsSavesApartAndClosesCleanly)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));

    // The logo is on for about 0.75 s from the first frames: screens are taken as fast as they come.
    std::string screen;
    const bool logo = WaitUntil(
        [&]
        {
            screen = Screen();
            return OrangeInRow(screen, kLogoRow) > 20;
        },
        kConditionTimeout, 0ms);
    EXPECT_TRUE(logo) << Output().substr(0, 4000);

    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    // The game's texts and achievements came up with it, every key of the list in the table.
    EXPECT_NE(Output().find("entries of xml/achievementList.xml are loaded"), std::string::npos);
    // The social providers came up (there are none to sign in to) and the network waits for a sign-in.
    EXPECT_NE(Output().find("About to initialize multiplayer manager."), std::string::npos);
    EXPECT_EQ(Output().find("Couldn't find the string entry"), std::string::npos) << Output().substr(0, 4000);
    const bool title = WaitUntil(
        [&]
        {
            screen = Screen();
            return IsSlate(At(screen, 20, 300)) && IsSlate(At(screen, 460, 20)) &&
                   OrangeInRow(screen, kTitleRow) > 40 && OrangeInRow(screen, kLogoRow) == 0;
        },
        kConditionTimeout, 50ms);
    // The logo gone, the backdrop shows below the title.
    EXPECT_TRUE(title) << "backdrop " << At(screen, 20, 300)[2] << ", title pixels " << OrangeInRow(screen, kTitleRow)
                       << ", logo pixels " << OrangeInRow(screen, kLogoRow);
    EXPECT_EQ(m_sandbox->X().FindWindowNow("Pulp Strike") != 0, true);

    const std::string saves = m_sandbox->DataHome() + "/Larkspire/Pulpstrike";
    EXPECT_EQ(ModeOf(m_sandbox->DataHome() + "/Larkspire"), 0700u);
    EXPECT_EQ(ModeOf(saves), 0700u);
    EXPECT_NE(Output().find("VellumMain> the save folder is '" + saves + "/'"), std::string::npos)
        << Output().substr(0, 4000);

    // Closing asks in the game's window; Yes (Return) ends the program normally with nothing leaked.
    const VellumTest::XSession& x = m_sandbox->X();
    const unsigned long window = x.FindWindowNow("Pulp Strike");
    ASSERT_TRUE(x.RequestClose(window));
    ASSERT_TRUE(WaitForLog("GameDialog> asks \"Quit?\"")) << Output().substr(0, 4000);
    std::optional<int> status;
    WaitUntil(
        [&]
        {
            x.Run("timeout 5 xdotool key --window " + std::to_string(window) + " Return");
            status = program.Wait(1000ms);
            return status.has_value();
        },
        kConditionTimeout, 0ms);
    ASSERT_TRUE(status.has_value()) << "the program did not end after Yes";
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    EXPECT_NE(Output().find("UserInterfaceManager::Destroy()"), std::string::npos);
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);
}

TEST_F(GameWindow, ADataHomeWhereNoFolderCanBeMadeSavesInAPrivateFolderAndNeverInTheWorkingFolder)
{
    LinkData();
    // A file where the data home should be: nothing can be made under it. The run's private runtime folder is
    // the sandbox's own, made for the user alone.
    m_sandbox->Folder().Put("datahome", "not a folder");
    const std::string runtime = m_sandbox->Folder().Path("runtime");
    ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
    ChildProcess program;
    ASSERT_TRUE(Start(program, {"XDG_DATA_HOME=" + m_sandbox->Folder().Path("datahome"), "XDG_RUNTIME_DIR=" + runtime}));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    const std::regex privateFolder("the save folder 'Larkspire/Pulpstrike' could not be made in the user's data "
                                   "folder; this run saves in the private folder '([^']+)'");
    std::smatch found;
    const std::string said = Output();
    ASSERT_TRUE(std::regex_search(said, found, privateFolder)) << said.substr(0, 4000);
    const std::string saves = found[1].str();
    EXPECT_EQ(saves.rfind(runtime, 0), 0u) << saves;
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    struct stat folder {};
    ASSERT_EQ(stat(saves.c_str(), &folder), 0) << saves;
    EXPECT_EQ(folder.st_mode & 0777, 0700u) << saves;
    EXPECT_TRUE(fs::exists(fs::path(saves) / "FruityMoxySave.xml")) << Output().substr(0, 4000);
    EXPECT_FALSE(m_sandbox->Folder().Exists("FruityMoxySave.xml")) << "nothing is saved in the working folder";
}

// The console's lines, without the terminal's carriage returns.
std::vector<std::string> TerminalLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r')
        {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

TEST_F(GameWindow, TheConsoleIsQuietUnlessAskedOnATerminalOrRedirectedAndTheLogFileKeepsEveryLine)
{
    LinkData();
    m_fullLog = false; // the console itself is under test
    const std::string saves = m_sandbox->DataHome() + "/Larkspire/Pulpstrike/";
    const std::string logFile = saves + "pulpstrike.log";
    // Routine lines of every start: a shader compiled, a template cached, a screen shown, and the self-tests'
    // lines, printed before the log file is known.
    const char* const routine[] = {"Compiling shaders/", "Creating cached template", "mainscreen TransitionIn complete.",
                                   "+ UnitTest - RegisteredVarHandle"};
    const struct
    {
        const char* what;
        bool onTerminal; // else standard output is a file
        bool verbose;
    } cases[] = {
        {"a terminal", true, false},
        {"a terminal with -verbose", true, true},
        {"a file", false, false},
        {"a file with -verbose", false, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        fs::remove(logFile); // the run before's
        // A machine with sound, as a player's: the sandbox has no sound card, whose warning the console would
        // rightly show.
        ChildProcess program;
        ASSERT_TRUE(Start(program, {"SDL_AUDIODRIVER=dummy"},
                          c.verbose ? std::vector<std::string>{"-verbose"} : std::vector<std::string>{},
                          c.onTerminal));
        ASSERT_TRUE(WaitUntil([&] { return VellumTest::ReadFile(logFile).find(routine[2]) != std::string::npos; }))
            << Output().substr(0, 4000);
        const std::optional<int> status = Terminate(program);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0);
        program.Kill(); // the terminal's last text is copied
        const std::vector<std::string> console = TerminalLines(Output());
        const std::string log = VellumTest::ReadFile(logFile);
        const std::string output = Output();
        for (const std::string& where : {std::string("VellumMain> data folder: ") + m_sandbox->Folder().Path(),
                                         "VellumMain> the save folder is '" + saves + "'.",
                                         "VellumMain> the log of this run is '" + logFile + "'"})
        {
            EXPECT_NE(output.find(where), std::string::npos) << where << "\n" << output;
            EXPECT_NE(log.find(where), std::string::npos) << where;
        }
        for (const char* line : routine)
        {
            EXPECT_NE(log.find(line), std::string::npos) << line;
            EXPECT_EQ(output.find(line) != std::string::npos, c.verbose) << line << "\n" << output;
        }
        // The log says how the GL driver's threading was decided; the driver's own notice of the setting
        // (of the "mesa_glthread" the test process may pass on) never reaches the console.
        EXPECT_NE(log.find("MesaThreadedDispatch> the GL driver's threaded dispatch: "), std::string::npos);
        EXPECT_EQ(output.find("ATTENTION"), std::string::npos) << output;
        // What the console shows is in the log file too, line for line.
        for (const std::string& line : console)
        {
            EXPECT_NE(log.find(line), std::string::npos) << line;
        }
        if (!c.verbose)
        {
            EXPECT_LT(console.size(), 20u) << output;
        }
    }
}

TEST_F(GameWindow, MissingDataIsReportedAndTheProgramRunsOnAndEndsNormally)
{
    const struct
    {
        const char* left; // a file the sandbox lacks
        const char* report;
    } cases[] = {
        {"xml/PulpstrikeMoxy_skuLayout.xml", "UserInterfaceManager failed to init. Cannot proceed."},
        {"ui/screens/Background.uiscreen", "UIManager::DisplayScreen. File not found."},
        {"textures/title_screen/LS_logo.tex", "MISSING TEXTURE textures/title_screen/LS_logo.tex"},
        {"textures/effects/flash.tex", "MISSING TEXTURE textures/effects/flash.tex"},
        {"fontstruetype/bronic.ttf", "gameWork.bronic->m_loaded"},
        {"xml/achievementList.xml", "xml/achievementList.xml cannot be read or parsed; there are no achievements"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.left);
        m_sandbox.emplace(WindowSandbox::Display::Private);
        ASSERT_TRUE(m_sandbox->HasDisplay());
        LinkData({c.left});
        ChildProcess program;
        ASSERT_TRUE(Start(program));
        EXPECT_TRUE(WaitForLog(c.report)) << Output().substr(0, 6000);
        // Frames go on after the report.
        EXPECT_TRUE(WaitForLog("VellumMain> frames are paced"));
        EXPECT_TRUE(program.Running()) << Output().substr(0, 6000);
        const std::optional<int> status = Terminate(program);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << Output().substr(0, 6000);
        EXPECT_NE(Output().find("Shader manager clearing programs"), std::string::npos) << "no shut-down";
    }
}

TEST_F(GameWindow, AFirstStartLeavesASaveAtExitAndTheNextStartCountsOneMoreSession)
{
    LinkData();
    const std::string save = m_sandbox->DataHome() + "/Larkspire/Pulpstrike/FruityMoxySave.xml";
    for (int run = 1; run <= 2; ++run)
    {
        SCOPED_TRACE(run);
        ChildProcess program;
        ASSERT_TRUE(Start(program));
        ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
        const std::optional<int> status = Terminate(program);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
        ASSERT_TRUE(fs::exists(save)) << Output().substr(0, 4000);
        const std::string text = VellumTest::ReadFile(save);
        EXPECT_EQ(LifetimeStat(text, "sessions"), run) << text.substr(0, 2000);
        // The start-up and the menus found every texture they asked for.
        EXPECT_EQ(Output().find("MISSING TEXTURE"), std::string::npos) << Output().substr(0, 4000);
        // Sound, music and voice-over on in the first game's options: none of the "Off" keys is kept set.
        EXPECT_EQ(text.find("type=\"soundOff\" score=\"1\""), std::string::npos);
        EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);
    }
    // The second start kept the first one's log: a crash's log survives the player starting again.
    const std::string log = m_sandbox->DataHome() + "/Larkspire/Pulpstrike/pulpstrike.log";
    EXPECT_NE(VellumTest::ReadFile(log + ".1").find("Shader manager clearing programs"), std::string::npos);
    EXPECT_NE(VellumTest::ReadFile(log).find("mainscreen TransitionIn complete."), std::string::npos);
}

TEST_F(GameWindow, TheMenusPlayTheMenuMusicAndAGameWithMusicOffIsSilent)
{
    LinkData();
    const struct
    {
        bool musicOff;
        bool sound;
    } cases[] = {{false, true}, {true, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.musicOff ? "music off" : "music on");
        if (c.musicOff)
        {
            // The option lives in the per-game statistics of the save.
            m_sandbox->Folder().Put("datahome/Larkspire/Pulpstrike/FruityMoxySave.xml",
                                    "<save_file><total type=\"musicOff\" score=\"1\"/></save_file>");
        }
        const std::string samples = m_sandbox->Folder().Path("audio.raw");
        fs::remove(samples);
        ChildProcess program;
        ASSERT_TRUE(Start(program, {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + samples,
                                    "XDG_DATA_HOME=" + m_sandbox->Folder().Path("datahome")}));
        ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
        // Two seconds of output past the first (44,100 stereo frames of 4 bytes each).
        constexpr size_t kSecond = 44100 * 4;
        const bool enough = WaitUntil([&] { return fs::exists(samples) && fs::file_size(samples) > 3 * kSecond; });
        const std::optional<int> status = Terminate(program);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
        ASSERT_TRUE(enough) << Output().substr(0, 4000);
        EXPECT_EQ(HasSound(VellumTest::ReadFile(samples), kSecond), c.sound);
        // The save at exit keeps the option for the next start.
        const std::string saved =
            VellumTest::ReadFile(m_sandbox->Folder().Path("datahome/Larkspire/Pulpstrike/FruityMoxySave.xml"));
        EXPECT_EQ(saved.find("type=\"musicOff\" score=\"1\"") != std::string::npos, c.musicOff)
            << saved.substr(0, 2000);
    }
}

TEST_F(GameWindow, F12OpensTheDeveloperMenuWhichTheMouseDrivesAndItsQuitControlCloses)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    // Lit text pixels (the menu's white letters) in a band of the window.
    const auto LitPixels = [](const std::string& dump, int x0, int x1, int y0, int y1)
    {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                const Rgb c = At(dump, x, y);
                count += c[0] > 160 && c[1] > 160 && c[2] > 160 ? 1 : 0;
            }
        }
        return count;
    };
    const VellumTest::XSession& x = m_sandbox->X();
    const std::string window = std::to_string(x.FindWindowNow("Pulp Strike"));
    const auto mouse = [&](const std::string& what) { x.Run("xdotool " + what); };
    const auto at = [&](int wx, int wy)
    { return "mousemove " + std::to_string(kWindowX + wx) + " " + std::to_string(kWindowY + wy); };

    // The menu's black backdrop over the slate one, its first row lit.
    std::string screen;
    x.Run("xdotool key --window " + window + " F12");
    const bool open = WaitUntil(
        [&]
        {
            screen = Screen();
            return !IsSlate(At(screen, 20, 300)) && LitPixels(screen, 20, 140, 35, 50) > 20;
        },
        kConditionTimeout, 100ms);
    ASSERT_TRUE(open) << Output().substr(0, 4000);

    // A tap on the collision row ("DRAW COLLISION", the eighth) changes its label.
    const int before = LitPixels(screen, 20, 200, 286, 302);
    mouse(at(90, 294) + " mousedown 1 sleep 0.2 mouseup 1 sleep 0.5");
    screen = Screen();
    EXPECT_NE(LitPixels(screen, 20, 200, 286, 302), before) << "the collision row kept its label";

    // A drag upwards scrolls the list: another row takes the first one's place.
    const int firstRow = LitPixels(screen, 20, 200, 35, 50);
    mouse(at(90, 260) + " mousedown 1");
    for (int y = 250; y >= 110; y -= 10)
    {
        mouse(at(90, y) + " sleep 0.02");
    }
    mouse("sleep 0.5 mouseup 1 sleep 0.5");
    screen = Screen();
    EXPECT_NE(LitPixels(screen, 20, 200, 35, 50), firstRow) << "the list did not scroll";

    // Quit, in the bottom-right corner, closes the menu: the backdrop is back.
    mouse(at(447, 303) + " mousedown 1 sleep 0.2 mouseup 1");
    EXPECT_TRUE(WaitUntil([&] { return IsSlate(At(Screen(), 20, 300)); })) << Output().substr(0, 4000);
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(GameWindow, SlicesThroughTheMenuFruitStartAClassicGameWhichTheKeyPPausesAndResumes)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    const VellumTest::XSession& x = m_sandbox->X();
    const std::string window = std::to_string(x.FindWindowNow("Pulp Strike"));
    const auto count = [&](const std::string& text)
    {
        const std::string out = Output();
        size_t n = 0;
        for (size_t at = out.find(text); at != std::string::npos; at = out.find(text, at + 1))
        {
            ++n;
        }
        return n;
    };

    // A click below the title starts nothing; slices through the menu fruit start a classic game.
    x.Run("xdotool mousemove " + std::to_string(kWindowX + 240) + " " + std::to_string(kWindowY + 170) +
          " mousedown 1 sleep 0.2 mouseup 1 sleep 0.5");
    EXPECT_EQ(count("StartGame> mode 0 started"), 0u) << Output().substr(0, 4000);
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    // The mode choice holds the pause off while the menus leave.
    x.Run("sleep 1");

    // P pauses, P again resumes, and a third P pauses the running game again.
    x.Run("xdotool key --window " + window + " p");
    ASSERT_TRUE(WaitForLog("PauseScreen::Init> the game is paused")) << Output().substr(0, 4000);
    x.Run("xdotool key --window " + window + " p");
    ASSERT_TRUE(WaitForLog("RequestResume> the game resumes")) << Output().substr(0, 4000);
    x.Run("sleep 0.3");
    x.Run("xdotool key --window " + window + " p");
    EXPECT_TRUE(WaitUntil([&] { return count("PauseScreen::Init> the game is paused") == 2; }))
        << Output().substr(0, 4000);

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);
}

TEST_F(GameWindow, PlayClassicWithAFixedSeedAndNoInputEndsByMissesPuttingOutTheMarkersThenShowingGameOver)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program, {}, {"-play", "classic", "-seed", "7"}));
    ASSERT_TRUE(WaitForLog("StartGame> mode 0 started")) << Output().substr(0, 4000);
    // The three markers sit at the window's top right, each blue at its centre while unspent.
    const auto blueMarkers = [this]
    {
        const std::string screen = Screen();
        int blue = 0;
        for (int i = 0; i < 3; ++i)
        {
            const Rgb c = At(screen, 370 + 40 * i, 26);
            blue += c[2] > 150 && c[0] < 140 ? 1 : 0;
        }
        return blue;
    };
    EXPECT_TRUE(WaitUntil([&] { return blueMarkers() == 3; })) << "the markers come in";
    EXPECT_TRUE(WaitUntil([&] { return blueMarkers() < 3; })) << "a dropped fruit puts one out";
    // The game-over art: its words in sun yellow across the middle.
    const auto yellowInMiddle = [this]
    {
        const std::string screen = Screen();
        int yellow = 0;
        for (int x = 100; x < 380; x += 2)
        {
            const Rgb c = At(screen, x, 160);
            yellow += c[0] > 200 && c[1] > 150 && c[2] < 120 ? 1 : 0;
        }
        return yellow > 5;
    };
    EXPECT_TRUE(WaitUntil(yellowInMiddle)) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("ResultsScreen::Init> the game is over")) << Output().substr(0, 4000);
    EXPECT_EQ(Output().find("SlashEntity> cut"), std::string::npos) << "nothing was cut";

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);
}

namespace
{
// Little-endian 16-bit samples of a raw file, as floats.
std::vector<float> RawSamples(const std::string& bytes)
{
    std::vector<float> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = float(int16_t(uint16_t(uint8_t(bytes[2 * i])) | uint16_t(uint8_t(bytes[2 * i + 1]) << 8)));
    }
    return samples;
}

// Normalised correlation of the pattern against the signal at every start from 0 to the last where it fits
// whole: 1 where the signal holds the pattern at any gain, near 0 where it holds something else. Starts whose
// stretch is silent score 0.
std::vector<float> NormalisedCorrelation(const std::vector<float>& signal, const std::vector<float>& pattern)
{
    std::vector<float> scores;
    if (pattern.empty() || signal.size() < pattern.size())
    {
        return scores;
    }
    const size_t n = pattern.size();
    double patternEnergy = 0.0;
    for (float p : pattern)
    {
        patternEnergy += double(p) * p;
    }
    double energy = 0.0;
    for (size_t j = 0; j < n; ++j)
    {
        energy += double(signal[j]) * signal[j];
    }
    scores.resize(signal.size() - n + 1);
    for (size_t k = 0; k < scores.size(); ++k)
    {
        if (k > 0)
        {
            energy += double(signal[k + n - 1]) * signal[k + n - 1] - double(signal[k - 1]) * signal[k - 1];
        }
        float dot = 0.0f;
        const float* s = signal.data() + k;
        for (size_t j = 0; j < n; ++j)
        {
            dot += s[j] * pattern[j];
        }
        // A stretch quieter than one step of the sample's scale per sample is silence.
        scores[k] = energy > double(n) ? float(dot / std::sqrt(std::max(energy, 1.0) * patternEnergy)) : 0.0f;
    }
    return scores;
}

// Where an effect of the build's sound folder lies in the disk audio driver's output: the output's first
// frames up to end, its two channels summed (the pan splits the mono effect between them at one gain each),
// and the effect's first 8192 samples sought in it.
struct EffectInOutput
{
    float best = 0.0f;        // the best match
    size_t bestAt = 0;        // the frame it starts at
    float bestBefore = 0.0f;  // the best match wholly before the frame given
};
EffectInOutput FindEffect(const std::string& folder, const std::string& name, const std::string& output,
                          size_t endBytes, size_t beforeFrame)
{
    EffectInOutput found;
    // Effects are looked up whatever the case of their names.
    std::string file = name + ".ogg";
    const auto lower = [](std::string text)
    {
        std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    for (const fs::directory_entry& entry : fs::directory_iterator(VellumTest::BuildFolder() + "/sound"))
    {
        if (lower(entry.path().filename().string()) == lower(file))
        {
            file = entry.path().filename().string();
        }
    }
    const std::string raw = folder + "/" + name + ".raw";
    if (std::system(("oggdec -Q -R -b 16 -e 0 -s 1 -o '" + raw + "' '" + VellumTest::BuildFolder() + "/sound/" +
                     file + "' >/dev/null 2>&1")
                        .c_str()) != 0)
    {
        ADD_FAILURE() << "needs oggdec and the build's sound/" << name << ".ogg";
        return found;
    }
    const std::vector<float> effect = RawSamples(VellumTest::ReadFile(raw));
    const std::vector<float> stereo = RawSamples(VellumTest::ReadFile(output).substr(0, endBytes));
    std::vector<float> mixed(stereo.size() / 2);
    for (size_t i = 0; i < mixed.size(); ++i)
    {
        mixed[i] = stereo[2 * i] + stereo[2 * i + 1];
    }
    const std::vector<float> pattern(effect.begin(), effect.begin() + std::min<size_t>(effect.size(), 8192));
    const std::vector<float> scores = NormalisedCorrelation(mixed, pattern);
    if (pattern.size() < 4096 || scores.empty())
    {
        ADD_FAILURE() << name << " holds " << effect.size() << " samples, the output " << mixed.size();
        return found;
    }
    const auto best = std::max_element(scores.begin(), scores.end());
    found.best = *best;
    found.bestAt = size_t(best - scores.begin());
    for (size_t k = 0; k + pattern.size() <= beforeFrame && k < scores.size(); ++k)
    {
        found.bestBefore = std::max(found.bestBefore, scores[k]);
    }
    std::printf("%s at %.3f s, asked for after %.3f s, match %.3f, best before %.3f\n", name.c_str(),
                double(found.bestAt) / 44100.0, double(beforeFrame) / 44100.0, double(found.best),
                double(found.bestBefore));
    return found;
}

// 44,100 stereo frames of 4 bytes each a second.
constexpr size_t kOutputSecond = 44100 * 4;
} // namespace

// The effects reach the disk audio output after the frame that asked for them. The output's size is read
// before each look at the log: the last size read while the log lacked the effect's line was reached before
// the effect was asked for (the line is written, flushed, before it plays), so none of the effect can lie in
// the bytes before it, however late the test looks.
class GameWindowAudio : public GameWindow
{
protected:
    void StartClassic(ChildProcess& program, const std::vector<std::string>& args = {"-play", "classic", "-seed", "7"})
    {
        // Music off (through the save), so only the effects reach the output.
        m_sandbox->Folder().Put("datahome/Larkspire/Pulpstrike/FruityMoxySave.xml",
                                "<save_file><total type=\"musicOff\" score=\"1\"/></save_file>");
        m_samples = m_sandbox->Folder().Path("audio.raw");
        ASSERT_TRUE(Start(program,
                          {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + m_samples,
                           "XDG_DATA_HOME=" + m_sandbox->Folder().Path("datahome")},
                          args));
    }
    size_t OutputSize() const { return fs::exists(m_samples) ? size_t(fs::file_size(m_samples)) : size_t(0); }
    // Called in a wait: true once the log holds the line; till then keeps the size read before the look.
    bool LogHas(const std::string& line)
    {
        const size_t size = OutputSize();
        if (Output().find(line) != std::string::npos)
        {
            return true;
        }
        m_beforeLine = size;
        return false;
    }
    // Waits for a second and a half of output past now (the whole effect), ends the program and finds the
    // effect in the output.
    void ExpectEffectAfterTheLine(ChildProcess& program, const std::string& name, float least)
    {
        const size_t now = OutputSize();
        const size_t end = now + 3 * kOutputSecond / 2;
        ASSERT_TRUE(WaitUntil([&] { return OutputSize() > end; }, 60s)) << Output().substr(0, 4000);
        const std::optional<int> status = Terminate(program);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
        const size_t boundary = m_beforeLine / 4; // the first frame that may hold the effect
        const EffectInOutput found = FindEffect(m_sandbox->Folder().Path(), name, m_samples, end, boundary);
        if (HasFailure())
        {
            return;
        }
        EXPECT_GT(found.best, least) << name << " is not in the output";
        EXPECT_GE(found.bestAt, boundary) << name << " starts " << double(boundary - found.bestAt) / 44100.0
                                          << " s before it was asked for";
        EXPECT_LT(found.bestBefore, 0.5f) << "the best match for " << name << " before it was asked for";
    }

    std::string m_samples;
    size_t m_beforeLine = 0;
};

TEST_F(GameWindowAudio, AClassicGamesFirstMissPlaysItsGankIntoTheOutputAfterTheMissAndNotBefore)
{
    LinkData();
    ChildProcess program;
    StartClassic(program);
    ASSERT_TRUE(WaitUntil([&] { return LogHas("SFXPlay: gank"); }, 60s, 20ms)) << Output().substr(0, 4000);
    ExpectEffectAfterTheLine(program, "gank", 0.9f);
}

TEST_F(GameWindow, TheRealMouseSweepingTheMiddleCutsAThrownFruitAndLeavesJuiceWhereItWas)
{
    LinkData();
    ChildProcess program;
    ASSERT_TRUE(Start(program, {}, {"-play", "classic", "-seed", "7"}));
    ASSERT_TRUE(WaitForLog("StartGame> mode 0 started")) << Output().substr(0, 4000);
    const VellumTest::XSession& x = m_sandbox->X();

    // The classic game's first waves throw fruit up to about three quarters of the window's height; the held
    // button sweeps the band where they turn, back and forth, until one is cut.
    const std::regex cut(R"(SlashEntity> cut (\w+) at \((-?[0-9.]+), (-?[0-9.]+)\))");
    std::smatch match;
    std::string output;
    const std::string before = Screen();
    const bool found = SweepUntil([&](const std::string& log)
                                  {
                                      output = log;
                                      return std::regex_search(output, match, cut);
                                  },
                                  30s);
    ASSERT_TRUE(found) << "no cut in 30 s\n" << Output().substr(0, 4000);

    // The juice: pixels changed from before the sweep towards a warm colour, around where the fruit was cut
    // (the play field is 480 x 320 units with its origin at the window's centre, y up). The slate backdrop,
    // the trail's white and its fading copies are all bluer than they are red or green; a pale fruit's juice
    // over the slate is not.
    const auto juice = [](const Rgb& c, const Rgb& was)
    {
        const int change = std::abs(c[0] - was[0]) + std::abs(c[1] - was[1]) + std::abs(c[2] - was[2]);
        return change > 60 && (c[0] > c[2] + 5 || c[1] > c[2] + 5);
    };
    const int cx = 240 + int(std::stof(match[2].str()));
    const int cy = 160 - int(std::stof(match[3].str()));
    x.Run("sleep 0.4");
    const std::string screen = Screen();
    int juicy = 0;
    for (int wy = std::max(cy - 40, 0); wy <= std::min(cy + 40, 319); wy += 2)
    {
        for (int wx = std::max(cx - 40, 0); wx <= std::min(cx + 40, 479); wx += 2)
        {
            juicy += juice(At(screen, wx, wy), At(before, wx, wy)) ? 1 : 0;
        }
    }
    EXPECT_GT(juicy, 10) << match[1].str() << " cut at " << cx << ", " << cy;
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}

TEST_F(GameWindow, AThrownBombCutByTheRealMouseEndsTheGameWithItsFlashAndEscapeOnTheResultsReturnsToTheMenus)
{
    std::string observed;
    ChildProcess program;
    ASSERT_TRUE(StartObservedClassicGame(program, observed));
    const VellumTest::XSession& x = m_sandbox->X();
    const size_t started = Output().size();

    // After the first wave every wave throws a bomb: strokes aimed by the observer's record cross the bombs'
    // paths until one is cut.
    const bool exploded = StrikeUntil(observed, true, "Bomb-explode", 40s);
    ASSERT_TRUE(exploded) << "no bomb cut in 40 s\n" << Output().substr(started, 8000);

    // The flash: most of the window near white for a while after the cut, whatever the load.
    const auto whiteShare = [&]
    {
        const std::string screen = Screen();
        int white = 0;
        int all = 0;
        for (int wy = 10; wy < 320; wy += 20)
        {
            for (int wx = 10; wx < 480; wx += 20)
            {
                const Rgb c = At(screen, wx, wy);
                white += c[0] > 220 && c[1] > 220 && c[2] > 220 ? 1 : 0;
                ++all;
            }
        }
        return float(white) / float(all);
    };
    EXPECT_TRUE(WaitUntil([&] { return whiteShare() > 0.6f; })) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitForLog("ResultsScreen::Init> the game is over")) << Output().substr(0, 4000);

    // Escape is the back request: it slices the results' back bomb, and once "animate_out" has played the
    // menus return.
    x.Run("sleep 0.5");
    x.Run("xdotool key Escape");
    ASSERT_TRUE(WaitForLog("ResultsScreen> back to the menus")) << Output().substr(0, 4000);

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    EXPECT_EQ(Output().find("Leaks detected"), std::string::npos) << Output().substr(0, 4000);
}
