// The pinata in the real program under Xvfb: the developer menu's "GIVE PINATA" hangs a super pomegranate in
// a classic game, strokes of the real mouse aimed by the observer's record each count one slice in the log,
// and the cycle's 30th hit brings the burst, whose shock-wave ring the screen shows.
#include "tests/game/gamewindowtesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>

using namespace PulpstrikeTest;
using namespace std::chrono_literals;

namespace
{
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
    {
        ++n;
    }
    return n;
}

// The shock wave's ring over the night-blue background: a warm red, like the pomegranate's pieces, so only
// pixels far from the burst count.
bool IsRingRed(const Rgb& c)
{
    return c[0] > 120 && c[0] > c[1] + 50 && c[0] > c[2] + 60;
}
} // namespace

TEST_F(GameWindow, TheDeveloperMenusPinataHangsAPomegranateThatRealDragsHitUntilItBursts)
{
    std::string observed;
    ChildProcess program;
    ASSERT_TRUE(StartObservedClassicGame(program, observed));
    const VellumTest::XSession& x = m_sandbox->X();
    const std::string window = std::to_string(x.FindWindowNow("Pulp Strike"));
    x.Run("sleep 1");

    // F12 opens the menu; a long drag upwards scrolls its list to the end (five rows of 36 below the seven
    // shown), where "GIVE PINATA", the eleventh row, stands at 42 + 10 x 36 - 180 = 222.
    const auto at = [](int wx, int wy)
    { return "mousemove " + std::to_string(kWindowX + wx) + " " + std::to_string(kWindowY + wy); };
    x.Run("xdotool key --window " + window + " F12 sleep 1");
    std::string drag = "xdotool " + at(90, 280) + " mousedown 1";
    for (int y = 270; y >= 20; y -= 10)
    {
        drag += " " + at(90, y) + " sleep 0.02";
    }
    x.Run(drag + " mouseup 1 sleep 2");
    const size_t beforeTap = Output().size();
    x.Run("xdotool " + at(90, 222) + " mousedown 1 sleep 0.2 mouseup 1 sleep 0.5");
    ASSERT_TRUE(WaitForLog("DeveloperMenu> spawn super_pomegranate: thrown")) << Output().substr(beforeTap, 4000);
    // Quit, in the bottom-right corner, closes the menu and play goes on.
    x.Run("xdotool " + at(447, 303) + " mousedown 1 sleep 0.2 mouseup 1 sleep 0.5");
    const size_t thrown = Output().size();

    // Strokes at right angles across where the observer last saw the pomegranate, each its own stroke, until
    // the burst.
    const auto start = std::chrono::steady_clock::now();
    int strokes = 0;
    float lastX = 240.0f;
    float lastY = 160.0f;
    while (Output().find("SuperFruitPinata> burst of cycle 0", thrown) == std::string::npos &&
           std::chrono::steady_clock::now() - start < 60s)
    {
        const std::vector<ObservedFrame> frames = ReadObservedFrames(VellumTest::ReadFile(observed), false);
        const ObservedFrame* frame = frames.size() >= 2 ? &frames[frames.size() - 2] : nullptr;
        const ObservedFrame::Thing* pomegranate = nullptr;
        // A reference to the frame's own things: the pointer kept below must outlive the loop.
        static const std::map<unsigned, ObservedFrame::Thing> s_nothing;
        for (const auto& [id, thing] : frame != nullptr ? frame->things : s_nothing)
        {
            if (thing.kind == "super_pomegranate" && thing.x > 10.0f && thing.x < 470.0f && thing.y > 10.0f &&
                thing.y < 310.0f)
            {
                pomegranate = &thing;
            }
        }
        if (pomegranate == nullptr)
        {
            x.Run("sleep 0.05");
            continue;
        }
        lastX = pomegranate->x;
        lastY = pomegranate->y;
        const int cx = int(pomegranate->x + pomegranate->vx * 0.2f);
        const int cy = int(pomegranate->y + pomegranate->vy * 0.2f);
        if (strokes % 2 == 0)
        {
            Drag(cx - 70, cy - 10, cx + 70, cy + 10, Pace::Quick);
        }
        else
        {
            Drag(cx + 70, cy + 10, cx - 70, cy - 10, Pace::Quick);
        }
        ++strokes;
        x.Run("sleep 0.1");
    }

    // The rings and pieces show in the second after the burst; the most ring seen in any dump counts.
    int mostRing = 0;
    std::string ringiest;
    const auto burstSeen = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - burstSeen < 1500ms)
    {
        const std::string screen = Screen();
        int ring = 0;
        for (int wy = 0; wy < 320; wy += 4)
        {
            for (int wx = 0; wx < 480; wx += 4)
            {
                const bool far = std::hypot(float(wx) - lastX, float(wy) - lastY) > 160.0f;
                ring += far && IsRingRed(At(screen, wx, wy)) ? 1 : 0;
            }
        }
        if (ring > mostRing)
        {
            mostRing = ring;
            ringiest = screen;
        }
    }
    // For a look by eye: PULPSTRIKE_BURST_DUMP names a file for the dump with the most ring in it.
    if (const char* keep = std::getenv("PULPSTRIKE_BURST_DUMP"))
    {
        std::ofstream(keep, std::ios::binary) << ringiest;
    }
    const std::string log = Output().substr(thrown);
    ASSERT_NE(log.find("SuperFruitPinata> burst of cycle 0"), std::string::npos)
        << strokes << " strokes\n" << log.substr(0, 8000);

    // Each cut is one line of the log. A stroke's first cut counts two hits (one when the heat of the cut
    // before still caps it); a second contact of the same stroke comes while the fruit is still hot and
    // counts none. The cycle ends at the 30th hit.
    const std::regex slice("super_pomegranate sliced: (\\d+) hits, (\\d) more");
    int counted = 0;
    int lastHits = 0;
    for (std::sregex_iterator it(log.begin(), log.end(), slice), end; it != end; ++it)
    {
        const int more = std::stoi((*it)[2].str());
        const int hits = std::stoi((*it)[1].str());
        EXPECT_LE(more, 2) << (*it)[0].str();
        EXPECT_EQ(hits, lastHits + more + (lastHits == 0 ? 1 : 0)) << "the count goes up by what the line says";
        counted += more > 0 ? 1 : 0;
        lastHits = hits;
    }
    EXPECT_GE(counted, 14);
    EXPECT_LE(counted, strokes) << "no stroke counts twice";
    EXPECT_GE(lastHits, 30);
    EXPECT_EQ(Count(log, "SuperFruitPinata> burst of cycle"), 1u);
    EXPECT_GT(mostRing, 40) << "no shock-wave ring on the screen after the burst";

    const std::optional<int> status = Terminate(program);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << Output().substr(0, 4000);
}
