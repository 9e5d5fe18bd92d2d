// The real program with "-observe FILE" in a window on a private X server: each frame's record names the
// screens shown, the mode controller once a game runs, and every thrown fruit where it is on the window and how
// fast it moves there, so that a driver can aim the mouse by it.
#include "tests/game/gamewindowtesting.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace
{
using namespace PulpstrikeTest;

TEST_F(GameWindow, TheObserverWritesEachFramesScreensControllerAndThrownFruitInWindowPixels)
{
    LinkData();
    const std::string file = m_sandbox->Folder().Path("observed.txt");
    ChildProcess program;
    ASSERT_TRUE(StartWith(program, {"-observe", file}));
    ASSERT_TRUE(WaitForLog("mainscreen TransitionIn complete.")) << Output().substr(0, 4000);
    // The menu fruit start a classic game, whose waves throw fruit once its intro is over: the record is read
    // once a good number of frames have shown a whole thrown fruit.
    m_sandbox->X().Run("sleep 1");
    ASSERT_TRUE(StartClassicFromMenus()) << Output().substr(0, 4000);
    const auto wholeFrames = [&]
    {
        size_t count = 0;
        for (const ObservedFrame& frame : ReadObservedFrames(VellumTest::ReadFile(file), false))
        {
            count += std::any_of(frame.things.begin(), frame.things.end(),
                                 [](const auto& entry) { return entry.second.state == "whole"; })
                         ? 1
                         : 0;
        }
        return count;
    };
    ASSERT_TRUE(WaitUntil([&] { return wholeFrames() > 30; }, std::chrono::seconds(30)))
        << Output().substr(0, 4000);
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
    // Off by default: the recorder logs nothing of its own.
    EXPECT_EQ(Output().find("LookupMiss>"), std::string::npos);

    const std::vector<ObservedFrame> frames = ReadObservedFrames(VellumTest::ReadFile(file));
    ASSERT_GT(frames.size(), 60u);
    size_t mainScreenAppeared = 0;
    size_t fruitSeen = 0;
    size_t controlled = 0;
    size_t motionsChecked = 0;
    std::map<std::string, size_t> states;
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const ObservedFrame& frame = frames[i];
        EXPECT_EQ(frame.number, i);
        if (i > 0)
        {
            EXPECT_GE(frame.time, frames[i - 1].time);
        }
        mainScreenAppeared += size_t(std::count(frame.appeared.begin(), frame.appeared.end(), "mainscreen"));
        controlled += frame.controls.empty() ? 0 : 1;
        for (const auto& [id, thing] : frame.things)
        {
            ++fruitSeen;
            ++states[thing.state];
            SCOPED_TRACE("frame " + std::to_string(i) + " " + thing.what + " " + std::to_string(id));
            // Thrown from below the window, they rise through it and fall back out.
            EXPECT_GT(thing.x, -200.0f);
            EXPECT_LT(thing.x, 680.0f);
            EXPECT_LT(thing.y, 700.0f);
            // Only a whole one moves by its velocity alone: the menu's animations carry a held one, and a cut
            // fruit's halves drift with the background too.
            if (thing.state != "whole" || i + 1 >= frames.size() || frames[i + 1].things.count(id) == 0)
            {
                continue;
            }
            // The next frame finds it where its velocity says (gravity bends the path a little).
            const ObservedFrame::Thing& next = frames[i + 1].things.at(id);
            const float dt = float(frames[i + 1].time - frame.time);
            if (dt <= 0.0f || dt > 0.1f)
            {
                continue;
            }
            EXPECT_NEAR(next.x - thing.x, thing.vx * dt, 2.0f + std::fabs(thing.vx * dt) * 0.5f);
            EXPECT_NEAR(next.y - thing.y, thing.vy * dt, 2.0f + std::fabs(thing.vy * dt) * 0.5f);
            ++motionsChecked;
        }
    }
    EXPECT_EQ(mainScreenAppeared, 1u);
    EXPECT_NE(std::find(frames.back().screens.begin(), frames.back().screens.end(), "Background"),
              frames.back().screens.end());
    EXPECT_GT(fruitSeen, 0u);
    EXPECT_GT(motionsChecked, 10u);
    // The menu's watermelon rests in its place until the stroke that starts the game cuts it.
    EXPECT_GT(states["held"], 0u);
    EXPECT_GT(states["cut"], 0u);
    EXPECT_EQ(states.size(), size_t(states["held"] > 0) + size_t(states["cut"] > 0) + size_t(states["whole"] > 0))
        << "a state other than whole, cut or held";
    ASSERT_GT(controlled, 0u);
    EXPECT_EQ(frames.back().controls.back().rfind("mode=0 paused=0", 0), 0u) << frames.back().controls.back();
}
} // namespace

namespace
{
TEST_F(GameWindow, TheObserverGivesTheWindowRectanglesOfANewScreensFruitAndButtonsAndItsTexts)
{
    LinkData();
    const std::string file = m_sandbox->Folder().Path("observed.txt");
    ChildProcess program;
    ASSERT_TRUE(StartWith(program, {"-hudgallery", "-observe", file}));
    ASSERT_TRUE(WaitForLog("HudGallery> showing hudgallery")) << Output().substr(0, 4000);
    ASSERT_TRUE(WaitUntil([&] { return VellumTest::ReadFile(file).find("appear hudgallery") != std::string::npos; }));
    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    // The gallery's menu fruit and its leaderboard's button, where data/ui/screens/hudgallery.xml puts them in
    // the 480 x 320 window (its units are the window's pixels, from the top-left corner): a menu fruit turns
    // centred on its position, a button hangs below and right of its own.
    const std::string text = VellumTest::ReadFile(file);
    for (const char* rect : {"rect .hudgallery.fruits.apple fruit 0.0 40.0 80.0 80.0",
                             "rect .hudgallery.fruits.banana fruit 70.0 40.0 80.0 80.0",
                             "rect .hudgallery.fruits.back fruit 35.0 100.0 80.0 80.0",
                             "rect .hudgallery.leaderboard.addFriends.button button 280.0 290.0 32.0 32.0"})
    {
        EXPECT_NE(text.find(std::string(rect) + "\n"), std::string::npos) << rect << "\n" << text.substr(0, 2000);
    }
    // Its texts as drawn, each under its component's path.
    const std::vector<ObservedFrame> frames = ReadObservedFrames(text);
    const auto appeared = std::find_if(frames.begin(), frames.end(), [](const ObservedFrame& frame)
                                       { return !frame.texts.empty(); });
    ASSERT_NE(appeared, frames.end()) << text.substr(0, 2000);
    const auto shown = [&](const std::string& path)
    {
        const auto found = appeared->texts.find(path);
        return found != appeared->texts.end() ? found->second : "(no text record)";
    };
    EXPECT_EQ(shown(".hudgallery.title"), "HUD gallery");
    EXPECT_EQ(shown(".hudgallery.scoreLabel"), "Score");
    // Written once, when the screen appears.
    EXPECT_EQ(text.find("appear hudgallery"), text.rfind("appear hudgallery"));
}
} // namespace
