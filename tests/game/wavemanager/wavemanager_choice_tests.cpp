// Choosing waves and running their spawners: eligibility, chance regrowth, saved game counts, spawner
// counts, launch spacing, ignored waves, spawner take-over, and where launches start and how they are thrown.
#include "tests/game/wavemanager/wavemanagertesting.h"

#include "engine/display/displaymanager.h"
#include "engine/types/stringhash.h"

#include <algorithm>
#include <cstring>

#include <cmath>
#include <set>

using Pulpstrike::gameWork;
using Pulpstrike::WAVE_INFO;
using Pulpstrike::WaveManager;

namespace
{
using PulpstrikeTest::WaveManagerTest;

// A list whose one wave waits long before it spawns: launches the test makes itself are alone.
std::string kPlumOnly()
{
    return "<WaveInfo><NextWaveDelay delay=\"100\"/><Spawn type=\"plum\" min=\"1\" max=\"1\"/></WaveInfo>";
}

// Walks the actor manager's fruit list and leaves out entries flagged dead, so a fruit that was
// killed but is still listed does not count. The pointers are borrowed from the manager, and they
// come in the manager's order, which need not be launch order.
std::vector<Pulpstrike::Fruit*> AllFruit(Pulpstrike::ActorManager* actors)
{
    std::vector<Pulpstrike::Fruit*> out;
    Pulpstrike::ActorManager::Iterator it;
    for (Pulpstrike::Entity* e = actors->GetFirst(Pulpstrike::kEntityTypeFruit, it); e != nullptr;
         e = actors->GetNext(Pulpstrike::kEntityTypeFruit, it))
    {
        if ((e->m_flags & Pulpstrike::Entity::FLAG_DEAD) == 0)
        {
            out.push_back(static_cast<Pulpstrike::Fruit*>(e));
        }
    }
    return out;
}

// The first three waves end at wave 0 and "later" starts at 1, so every choice in the loop has one
// candidate. None of the three is drawn and zeroed again, which leaves their regrowth alone in
// view.
TEST_F(WaveManagerTest, AChosenWavesChanceRegrowsStepByStep)
{
    StartWith("<WaveInfo waveNo=\"0\" until=\"0\" chance=\"10\" chanceRegrowth=\"0.25\"><Spawn/></WaveInfo>"
              "<WaveInfo waveNo=\"0\" until=\"0\" chance=\"3\" chanceRegrowth=\"0.1\" debugName=\"slow\"><Spawn/></WaveInfo>"
              "<WaveInfo waveNo=\"0\" until=\"0\" chance=\"5\" chanceRegrowth=\"0\" debugName=\"never\"><Spawn/></WaveInfo>"
              "<WaveInfo waveNo=\"1\" until=\"forever\" debugName=\"later\"><Spawn/></WaveInfo>");
    std::vector<WAVE_INFO*>& list = waves.GetCurrentList();
    // Wave 0 chose one of the three; set all three as just chosen and watch them come back.
    for (int i = 0; i < 3; ++i)
    {
        list[size_t(i)]->currentChance = 0;
    }
    // The step is chance times regrowth cut to a whole number, but at least 1 when regrowth is
    // above 0, and the sum stops at the full chance. 10 * 0.25 = 2.5 gives steps of 2 up to 10; 3
    // * 0.1 = 0.3 gives steps of 1 up to 3.
    const int expectedFirst[] = {2, 4, 6, 8, 10, 10};
    const int expectedSlow[] = {1, 2, 3, 3, 3, 3};
    for (int choice = 0; choice < 6; ++choice)
    {
        waves.ChooseNextWave(0);
        EXPECT_STREQ(waves.GetCurrentWave(0)->name, "later");
        EXPECT_EQ(list[0]->currentChance, expectedFirst[choice]) << choice;
        EXPECT_EQ(list[1]->currentChance, expectedSlow[choice]) << choice;
        EXPECT_EQ(list[2]->currentChance, 0) << "no regrowth: away until the next game";
    }
}

// Chances act as weights. The first wave is eligible at wave 0 alone, so from then on the draw is
// between weights 0 and 5, and "zero" must not come up while "five" has weight left.
TEST_F(WaveManagerTest, TheDrawFollowsTheCurrentChances)
{
    StartWith("<WaveInfo waveNo=\"0\" until=\"0\"><Spawn/></WaveInfo>"
              "<WaveInfo waveNo=\"1\" chance=\"0\" chanceRegrowth=\"0\" debugName=\"zero\"><Spawn/></WaveInfo>"
              "<WaveInfo waveNo=\"1\" chance=\"5\" chanceRegrowth=\"1\" debugName=\"five\"><Spawn/></WaveInfo>");
    for (int i = 0; i < 20; ++i)
    {
        waves.ChooseNextWave(0);
        // Each choice zeroes "five"; regrowth 1 gives its whole chance back at the next.
        EXPECT_STREQ(waves.GetCurrentWave(0)->name, "five") << i;
        // Catches the opening wave coming back: its range starts at 0 and ended with the first
        // choice.
        EXPECT_GE(waves.GetCurrentWave(0)->from, 1);
    }
    // With no weight in the whole list there is nothing to draw from, yet a wave must still be
    // current. List order decides then, so "a" wins over "b".
    StartWith("<WaveInfo chance=\"0\" chanceRegrowth=\"0\" debugName=\"a\"><Spawn/></WaveInfo>"
              "<WaveInfo chance=\"0\" chanceRegrowth=\"0\" debugName=\"b\"><Spawn/></WaveInfo>");
    EXPECT_STREQ(waves.GetCurrentWave(0)->name, "a") << "all at 0: the first eligible wave";
}

// Follows the stored count through two games: drawn at the start, stepped down at the results
// screen, and drawn again when the wave is chosen. While the wave sits out, its weight of 50
// against 10 must not matter.
TEST_F(WaveManagerTest, AWaveWithAGamesRangeSitsOutWholeGames)
{
    const std::string list = "<WaveInfo games=\"1\" chance=\"50\" debugName=\"rare\"><Spawn/></WaveInfo>"
                             "<WaveInfo chance=\"10\" chanceRegrowth=\"1\" debugName=\"plain\"><Spawn/></WaveInfo>";
    StartWith(list);
    // Has to come before the next check: indexing the map with a missing key would insert a 0, and
    // the comparison with 0 would then pass without anything having been stored.
    ASSERT_EQ(save.waveCounts[0].count(0), 1u) << "a count stored for the rare wave";
    EXPECT_EQ(save.waveCounts[0][0], 0) << "games 1 to 1: a bound-0 draw gives 0, not 32 random bits";
    for (int i = 0; i < 30; ++i)
    {
        waves.ChooseNextWave(0);
        EXPECT_STREQ(waves.GetCurrentWave(0)->name, "plain") << "sits out the first game";
    }
    // The order matters: the count has to drop before the reset, because the reset already chooses
    // the first wave of the new game.
    save.DecrementWaveCounts(); // the results screen, after the game
    waves.Reset(true);
    bool rareCame = std::strcmp(waves.GetCurrentWave(0)->name, "rare") == 0;
    // At weights 50 and 10 the rare wave wins about five draws in six, so missing it in 31 draws
    // is as good as impossible. The loop stops at the first hit, so the count checked below is the
    // one stored by that choice.
    for (int i = 0; i < 30 && !rareCame; ++i)
    {
        waves.ChooseNextWave(0);
        rareCame = std::strcmp(waves.GetCurrentWave(0)->name, "rare") == 0;
    }
    EXPECT_TRUE(rareCame) << "plays in the next game";
    EXPECT_EQ(save.waveCounts[0][0], 1) << "and stores its game count when chosen";
}

// Both ends grow by their increment times the level, are held at 0 or more, and the upper end is
// left out unless the two are equal.
TEST_F(WaveManagerTest, SpawnerCountsStayInTheirRange)
{
    StartWith(kPlumOnly());
    struct Case
    {
        float min, max, minInc, maxInc, level;
        std::set<int> counts;
    };
    // 2 to 5 gives 2, 3 or 4. With increments of 1 at level 2, the range 1 to 2 becomes 1 + 2 = 3
    // to 2 + 2 = 4, which leaves 3. A range wholly below zero gives 0 launches, not a negative
    // count.
    const Case cases[] = {
        {2, 2, 0, 0, 1, {2}},
        {2, 5, 0, 0, 1, {2, 3, 4}},
        {1, 2, 1, 1, 2, {3}},
        {-3, -1, 0, 0, 1, {0}},
    };
    for (const Case& c : cases)
    {
        Pulpstrike::SPAWNER_INFO spawner;
        spawner.min = c.min;
        spawner.max = c.max;
        spawner.minInc = c.minInc;
        spawner.maxInc = c.maxInc;
        std::set<int> seen;
        // The set must match exactly, so the draws have to reach every allowed count as well as
        // avoid the others. With three values, 200 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 200; ++i)
        {
            waves.ResetSpawner(&spawner, c.level);
            seen.insert(spawner.remaining);
        }
        EXPECT_EQ(seen, c.counts) << c.min << " to " << c.max;
    }
}

// A single update creates all three fruit at once; the spacing lives in each fruit's own launch
// delay, not in later updates.
TEST_F(WaveManagerTest, OneStepLaunchesAWholeSpawnerSpacedByItsDelay)
{
    StartWith("<WaveInfo><NextWaveDelay delay=\"0\"/><Spawn type=\"plum\" min=\"3\" max=\"3\" delay=\"0.5\"/></WaveInfo>");
    waves.Update(0.02f);
    std::vector<Pulpstrike::Fruit*> fruit = AllFruit(actors);
    ASSERT_EQ(fruit.size(), 3u);
    // Sorted by launch delay, because the differences below need neighbours in time and the actor
    // list promises no such order.
    std::sort(fruit.begin(), fruit.end(), [](const Pulpstrike::Fruit* a, const Pulpstrike::Fruit* b)
              { return a->m_launchDelay < b->m_launchDelay; });
    // The timer starts at the delay (times the repeat level 1), loses the step, and gains the delay per launch.
    EXPECT_NEAR(fruit[0]->m_launchDelay, 0.5f - WaveManager::kStepTime + 0.21f, 1e-5f);
    EXPECT_NEAR(fruit[1]->m_launchDelay - fruit[0]->m_launchDelay, 0.5f, 1e-5f);
    EXPECT_NEAR(fruit[2]->m_launchDelay - fruit[1]->m_launchDelay, 0.5f, 1e-5f);
    for (Pulpstrike::Fruit* f : fruit)
    {
        EXPECT_EQ(f->GetFruitType(), kPlum);
    }
    EXPECT_TRUE(waves.IsPending());
}

// The only wave is chosen again after each ignored turn, and its count of completed turns carries
// on. With ignoreTimes 2, turns one and two end without a launch and turn three spawns.
TEST_F(WaveManagerTest, AnIgnoredWaveLaunchesNothingUntilItsTurn)
{
    StartWith("<WaveInfo ignoreTimes=\"2\"><NextWaveDelay delay=\"0\"/><Spawn type=\"plum\" min=\"1\" max=\"1\"/></WaveInfo>");
    for (int i = 0; i < 3; ++i)
    {
        waves.Update(0.02f);
    }
    EXPECT_TRUE(log.MessageContains("Wave ignored 0 times"));
    EXPECT_TRUE(log.MessageContains("Wave ignored 1 times"));
    // Ignored turns still count as ended waves for the game control.
    EXPECT_EQ(control->wavesEnded, 2);
    EXPECT_EQ(AllFruit(actors).size(), 1u) << "the third time it spawns";
}

// The plum spawner refuses to be replaced, so the apple spawner at index 1 is the one candidate
// and the outcome does not depend on chance. The taker gets the place of the spawner it replaces
// but keeps its own type and count.
TEST_F(WaveManagerTest, AnOverrideAnySpawnerTakesAnotherSpawnersPlace)
{
    StartWith("<WaveInfo><NextWaveDelay delay=\"0\"/>"
              "<Spawn type=\"plum\" min=\"1\" max=\"1\" posX=\"-100\" override=\"DONT_OVERRIDE\"/>"
              "<Spawn type=\"apple\" min=\"1\" max=\"1\" posX=\"100\" placement=\"TOP\"/>"
              "<Spawn type=\"kiwifruit\" min=\"2\" max=\"2\" posX=\"0\" override=\"OVERRIDE_ANY\"/></WaveInfo>");
    const WAVE_INFO* wave = waves.GetCurrentWave(0);
    EXPECT_EQ(wave->spawners[0].replacedBy, -1) << "never taken over";
    EXPECT_EQ(wave->spawners[1].replacedBy, 2);
    EXPECT_EQ(wave->spawners[2].posX, 100);
    EXPECT_EQ(wave->spawners[2].placement, Pulpstrike::SPAWNER_TOP);
    waves.Update(0.02f);
    int kiwi = 0, apple = 0;
    for (Pulpstrike::Fruit* f : AllFruit(actors))
    {
        kiwi += f->GetFruitType() == kKiwi ? 1 : 0;
        apple += f->GetFruitType() == kApple ? 1 : 0;
        if (f->GetFruitType() == kKiwi)
        {
            EXPECT_FLOAT_EQ(f->m_position.x, -100.0f) << "the mirrored top place";
        }
    }
    // Two and not four: the taker launches through the place it took and does not launch a second
    // time as a spawner of its own.
    EXPECT_EQ(kiwi, 2);
    EXPECT_EQ(apple, 0) << "the replaced spawner launches its taker's fruit";
}

// Fixes the viewport at 480 by 320 so that the start positions are plain numbers: half the size
// plus 55, which is 160 + 55 = 215 above or below and 240 + 55 = 295 to the sides.
TEST_F(WaveManagerTest, LaunchesStartPastTheirEdgeAndLeanTowardsTheMiddle)
{
    StartWith(kPlumOnly());
    Vellum::DisplayManager* display = Vellum::DisplayManager::GetInstance();
    const VellumRectangleT<Vellum::s32> saved = display->GetViewport();
    {
        VellumTest::ReportCapture quiet;
        display->SetViewport(0, 320, 0, 480);
    }
    // The display manager is shared by the whole test program. A destructor puts the viewport back
    // even when a failed ASSERT leaves the test early.
    struct RestoreViewport
    {
        Vellum::DisplayManager* display;
        VellumRectangleT<Vellum::s32> saved;
        ~RestoreViewport() { display->SetViewport(saved.top, saved.bottom, saved.left, saved.right); }
    } restore{display, saved};
    for (int i = 0; i < 100; ++i)
    {
        // Without a spawner the launch comes from the bottom edge at a random x, at most 150 from
        // the centre, and waits the fixed 0.21 with no spawner delay on top.
        Pulpstrike::Fruit* f = waves.SpawnFruit(1, kPlum, nullptr, 0);
        ASSERT_NE(f, nullptr);
        EXPECT_LE(std::fabs(f->m_position.x), 150.0f);
        EXPECT_FLOAT_EQ(f->m_position.y, -215.0f) << "160 below the centre and 55 further";
        EXPECT_FLOAT_EQ(f->m_launchDelay, 0.21f);
        f->Kill(false);
    }
    Run(0.0f);
    struct Case
    {
        const char* name;
        int placement, posX;
        float x, y;
        float minDegrees, maxDegrees; // of the throw from straight up (bottom) or its mirror
    };
    // At either end of the bottom edge the throw may lean up to 20 degrees inwards but not
    // outwards: from x 150 to the left (negative), from -150 to the right. A top spawner mirrors
    // its posX, so 30 starts at -30.
    const Case cases[] = {
        {"bottom at 150", Pulpstrike::SPAWNER_BOTTOM, 150, 150.0f, -215.0f, -20.0f, 0.0f},
        {"bottom at -150", Pulpstrike::SPAWNER_BOTTOM, -150, -150.0f, -215.0f, 0.0f, 20.0f},
        {"top", Pulpstrike::SPAWNER_TOP, 30, -30.0f, 215.0f, -20.0f, 20.0f},
        {"left", Pulpstrike::SPAWNER_LEFT, 0, -295.0f, 0.0f, -90.0f, 90.0f},
        {"right", Pulpstrike::SPAWNER_RIGHT, 0, 295.0f, 0.0f, -90.0f, 90.0f},
    };
    for (const Case& c : cases)
    {
        Pulpstrike::SPAWNER_INFO spawner;
        spawner.placement = c.placement;
        spawner.posX = c.posX;
        for (int i = 0; i < 50; ++i)
        {
            Pulpstrike::Fruit* f = waves.SpawnFruit(1, kPlum, &spawner, 0);
            ASSERT_NE(f, nullptr);
            EXPECT_FLOAT_EQ(f->m_position.x, c.x) << c.name;
            EXPECT_FLOAT_EQ(f->m_position.y, c.y) << c.name;
            if (c.placement == Pulpstrike::SPAWNER_BOTTOM)
            {
                // x goes first into atan2, so 0 is straight up and positive leans right. Dividing
                // y by 1.075 takes that vertical factor out before the angle is compared with the
                // range; the half degree below allows for rounding.
                const float degrees = std::atan2(f->m_velocity.x, f->m_velocity.y / 1.075f) * 180.0f / 3.14159265f;
                EXPECT_GE(degrees, c.minDegrees - 0.5f) << c.name;
                EXPECT_LE(degrees, c.maxDegrees + 0.5f) << c.name;
            }
            if (c.placement == Pulpstrike::SPAWNER_TOP)
            {
                EXPECT_LT(f->m_velocity.y, 0.0f) << "thrown downwards";
            }
            if (c.placement == Pulpstrike::SPAWNER_LEFT)
            {
                EXPECT_GT(f->m_velocity.x, 0.0f) << "thrown inwards";
            }
            if (c.placement == Pulpstrike::SPAWNER_RIGHT)
            {
                EXPECT_LT(f->m_velocity.x, 0.0f) << "thrown inwards";
            }
            f->Kill(false);
        }
        Run(0.0f);
    }
    // Asking for no fruit gives null, so a caller has to check the result before using it.
    EXPECT_EQ(waves.SpawnFruit(0, kPlum, nullptr, 0), nullptr);
}

// Names are matched by a hash that ignores case, so "LATE" finds "late". An unknown name returns
// false; a match moves the wave count to the wave's first number, 7 here.
TEST_F(WaveManagerTest, ForcingAWaveByName)
{
    StartWith("<WaveInfo waveNo=\"0\"><Spawn/></WaveInfo><WaveInfo waveNo=\"7\" debugName=\"late\"><Spawn/></WaveInfo>");
    EXPECT_FALSE(waves.SetWaveByName(Vellum::HashStringNoCase("nowhere"), false));
    ASSERT_TRUE(waves.SetWaveByName(Vellum::HashStringNoCase("LATE"), false));
    EXPECT_EQ(waves.GetWaveCount(0), 7);
    EXPECT_STREQ(waves.GetCurrentWave(0)->name, "late");
    waves.SetWaveIndex(5, 0.25f, 0);
    EXPECT_EQ(waves.GetWaveCount(0), 5);
    // The 0.25 passed in is added to the wave's own delay, which is 2 here, where the list gives
    // no NextWaveDelay.
    EXPECT_FLOAT_EQ(waves.GetWaveDelay(), 2.25f);
    // With true as the second argument, the wave is also kept as the forced wave.
    ASSERT_TRUE(waves.SetWaveByName(Vellum::HashStringNoCase("late"), true));
    EXPECT_EQ(waves.GetForcedWave(), waves.GetCurrentList()[1]);
}
} // namespace
