// The order of the start-up, with the game-wide objects' steps inside it, and of the release at shut-down:
// traced by a child program under a private Xvfb (start-up opens the window, the release shuts the display
// and the platform down) in a scratch folder with the build's data, and compared with the list of steps.
// Without a display the start-up stops at the window and the release still runs whole.
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/support/windowsandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Steps = std::vector<std::string>;

namespace
{
const Steps kStartupToWindow = {"platform",        "mount",     "viewport",     "strings", "socialSettings",
                                "signInListeners", "providers", "newsListener", "window"};
const Steps kStartupAfterWindow = {
    "displayDefaults", "resourceLimits", "input", "particles", "highScores", "gameObjects",
    // The game-wide objects and options, inside the step before.
    "objects.mode", "objects.players", "objects.saveData", "objects.reset", "objects.options",
    "objects.lists", "objects.fontManager",
    // And on.
    "items", "statusTexts", "postListeners", "networkStart", "online", "camera", "backIcon", "loaders",
    "fruitList", "splatTextures", "slashTextures", "bombModels", "superFruit", "sounds", "fontsAndStroke",
    "achievementTexts"};
const Steps kUnload = {"highScores", "network",       "screenResources", "achievements",   "items",
                       "objects",    "screenCache",   "backIcon",        "mounts",         "particles",
                       "strings",    "bombResources", "fruitResources",  "splatResources", "slashResources",
                       "input",      "caches",        "social",          "fonts",          "fontManager",
                       "display"};

struct ProbeRun
{
    std::optional<int> status;
    std::string output;
    Steps startup;
    Steps unload;
    bool display = false;
};

// The probe run in the sandbox's folder, with links to the build's data there.
ProbeRun RunProbe(VellumTest::WindowSandbox& sandbox)
{
    const fs::path build = VellumTest::BuildFolder();
    const fs::path folder = sandbox.Folder().Path();
    for (const char* top : {"shaders", "xml", "textures", "ui", "stringtables", "fontstruetype", "sound",
                            "Music", "particles", "Input", "models"})
    {
        if (fs::exists(build / top))
        {
            fs::create_directory_symlink(build / top, folder / top);
        }
    }
    std::vector<std::string> env = sandbox.ChildEnvironment();
    env.push_back("SDL_AUDIODRIVER=dummy");
    VellumTest::ChildProcess probe;
    const std::string outputPath = sandbox.Folder().Path("probe.txt");
    ProbeRun run;
    if (!probe.Start({(build / "gamestartuporder_probe").string()}, folder.string(), env, outputPath))
    {
        return run;
    }
    run.status = probe.Wait(120000ms);
    run.output = VellumTest::ReadFile(outputPath);
    std::istringstream lines(run.output);
    Steps* into = nullptr;
    for (std::string line; std::getline(lines, line);)
    {
        if (line == "entry Initialise")
        {
            into = &run.startup;
        }
        else if (line == "entry UnloadGame")
        {
            into = &run.unload;
        }
        else if (line.rfind("step ", 0) == 0 && into != nullptr)
        {
            into->push_back(line.substr(5));
        }
        else if (line.rfind("display ", 0) == 0)
        {
            run.display = line == "display 1";
        }
    }
    return run;
}

Steps Concat(const Steps& a, const Steps& b)
{
    Steps all = a;
    all.insert(all.end(), b.begin(), b.end());
    return all;
}
} // namespace

TEST(StartupOrder, TheStartUpAndTheReleaseRunEveryStepInOrder)
{
    VellumTest::WindowSandbox sandbox;
    if (!sandbox.HasDisplay())
    {
        GTEST_SKIP() << "Xvfb is not available";
    }
    const ProbeRun run = RunProbe(sandbox);
    ASSERT_EQ(run.status, std::optional<int>(0)) << run.output.substr(0, 4000);
    EXPECT_TRUE(run.display) << run.output.substr(0, 4000);
    EXPECT_EQ(run.startup, Concat(kStartupToWindow, kStartupAfterWindow));
    EXPECT_EQ(run.unload, kUnload);
    // The release deletes every GL object in its context (the fonts' atlases among them), and nothing at
    // the process's end calls GL after the context has gone.
    EXPECT_EQ(run.output.find("with no current context"), std::string::npos) << run.output.substr(0, 4000);
}

TEST(StartupOrder, WithoutADisplayStartUpStopsAtTheWindowAndTheReleaseStillRunsWhole)
{
    VellumTest::WindowSandbox sandbox(VellumTest::WindowSandbox::Display::None);
    const ProbeRun run = RunProbe(sandbox);
    ASSERT_EQ(run.status, std::optional<int>(0)) << run.output.substr(0, 4000);
    EXPECT_FALSE(run.display);
    EXPECT_EQ(run.startup, kStartupToWindow);
    EXPECT_EQ(run.unload, kUnload);
}
