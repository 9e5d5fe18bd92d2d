// Cutting fruit: the hit window and cool-down, when a cut can be a critical and how often, the parting
// speed, the halves' directions by hit influence, scoring and statistics, the juice splats and flashes,
// and the ultra-rare cut's pop-up.
#include "tests/game/entities/fruittesting.h"

#include "engine/math/enginemath.h"
#include "game/entities/fruitlist.h"
#include "game/modes/gamescore.h"
#include "game/save/achievementmanager.h"

#include <cmath>
#include <vector>

namespace
{
using namespace Pulpstrike;

// Every test starts with a slicer in hand, ten points and a critical rate of zero, so a cut is an
// ordinary one until a test raises the rate. Ten points matter because criticals need at least
// two, and a test that leaves the score alone must not fail on that condition.
class FruitSliceTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    void SetUp() override
    {
        FruitPlayTest::SetUp();
        // The slicer sits 300 units above the origin, clear of the spot where Cut places its
        // fruit. Its last argument is the wait before launch, as in the quick-shot test below, so
        // it stays unlaunched through these short runs.
        blade = Throw(kPlum, Vector3(0.0f, 300.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 5.0f); // any entity slices
        gameWork.score = 10;
        // The rate sits on a singleton, so a value raised by one test would carry into the next
        // without this line.
        WaveManager::GetInstance().SetCriticalRate(0.0f); // no criticals unless a test asks
    }
    // A still fruit at the origin, cut by a stroke.
    Fruit* Cut(int type, Vector3 stroke, Vector3 velocity = Vector3(0.0f, 0.0f, 0.0f))
    {
        // The returned fruit is cut but still whole. Tests that look at the halves either call
        // Split themselves or let the hit window run out.
        Fruit* fruit = Throw(type, Vector3(0.0f, 0.0f, 0.0f), velocity);
        fruit->Slice(blade, 0, 0, &stroke);
        return fruit;
    }
    // Fraction of n fresh cuts that are criticals, with the countdown set to countdown before each.
    float CriticalShare(int countdown, int n)
    {
        int criticals = 0;
        for (int i = 0; i < n; ++i)
        {
            // Set again before each cut because the cut itself changes it: an ordinary cut lowers
            // it by one and a critical restarts it at 35. Otherwise the share would mix the odds
            // of many countdown values.
            gameWork.criticalChance = countdown;
            Fruit* fruit = Cut(kApple, Vector3(50.0f, 0.0f, 0.0f));
            criticals += fruit->IsCritical() ? 1 : 0;
            fruit->Kill(false);
            // A zero-second update lets the killed fruit be recycled without moving the clock, so
            // thousands of cuts do not pile up live actors.
            actors->Update(0.0f); // recycled
        }
        // n must be above zero; with none the division is 0/0 and the result is not a number.
        return float(criticals) / float(n);
    }

    Fruit* blade = nullptr;
};

TEST_F(FruitSliceTest, ASecondHitInTheHitWindowChangesNothingAndReportsTrue)
{
    const Vector3 stroke(50.0f, 0.0f, 0.0f);
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Slice returns true when the fruit had already been cut before the call, so the first cut
    // reports false.
    EXPECT_FALSE(fruit->Slice(blade, 0, 0, &stroke));
    EXPECT_TRUE(fruit->IsSliced());
    EXPECT_FALSE(fruit->IsPiece()) << "it flies on whole for 0.03 s";
    const int score = gameWork.score;
    EXPECT_TRUE(fruit->Slice(blade, 0, 0, &stroke));
    EXPECT_EQ(gameWork.score, score);
    EXPECT_EQ(save.GetStat("totalfruit"), 1);
    // Two runs of 0.02 s fall on either side of the 0.03 s window: at 0.02 s the fruit is whole,
    // at 0.04 s it has parted.
    Run(0.02f);
    EXPECT_FALSE(fruit->IsPiece());
    Run(0.02f);
    EXPECT_TRUE(fruit->IsPiece());
    // A hit on a fruit that has already parted gives the same answer as one inside the window.
    EXPECT_TRUE(fruit->Slice(blade, 0, 0, &stroke));

    Fruit* cooling = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Set by hand to isolate the cool-down. Slice then returns false, just as a fresh cut does, so
    // the return value alone cannot tell a cut from an ignored hit; IsSliced can.
    cooling->m_hitCooldown = 0.25f;
    EXPECT_FALSE(cooling->Slice(blade, 0, 0, &stroke));
    EXPECT_FALSE(cooling->IsSliced()) << "ignored during the cool-down";
}

// Each case breaks one condition while the rest allow a critical, and the cut at the end meets
// them all. Without that last cut the test would also pass if criticals never happened.
TEST_F(FruitSliceTest, NoCutIsACriticalOutsideClassicPlayFromTwoPoints)
{
    struct Case
    {
        const char* what;
        int mode;
        int score;
        bool roundOver;
        float gameOverTime;
        int type;
    };
    const Case cases[] = {
        {"score 0", 0, 0, false, 0.0f, kApple},     {"score 1", 0, 1, false, 0.0f, kApple},
        {"challenge mode", 1, 50, false, 0.0f, kApple}, {"between rounds", 0, 50, true, 0.0f, kApple},
        {"game over", 0, 50, false, 1.0f, kApple},  {"a type that cannot", 0, 50, false, 0.0f, kScoreFive},
    };
    WaveManager::GetInstance().SetCriticalRate(100.0f); // every eligible cut would be one
    for (const Case& c : cases)
    {
        gameWork.gameMode = c.mode;
        gameWork.roundOver = c.roundOver;
        gameWork.gameOverTime = c.gameOverTime;
        gameWork.criticalChance = 20;
        for (int i = 0; i < 20; ++i)
        {
            // Reset inside the loop because a scoring cut adds a point. Starting from 1, a single
            // apple would bring the score to 2, and the next cut would be eligible.
            gameWork.score = c.score;
            EXPECT_FALSE(Cut(c.type, Vector3(50.0f, 0.0f, 0.0f))->IsCritical()) << c.what;
        }
        // Ineligible cuts must not use up the countdown, or play in another mode would bring the
        // next critical closer.
        EXPECT_EQ(gameWork.criticalChance, 20) << c.what << ": the countdown stays";
    }
    gameWork.gameMode = 0;
    gameWork.roundOver = false;
    gameWork.gameOverTime = 0.0f;
    // Exactly two points, the lowest score that allows a critical, so the limit is tested from
    // both sides together with the score 1 case.
    gameWork.score = 2;
    EXPECT_TRUE(Cut(kApple, Vector3(50.0f, 0.0f, 0.0f))->IsCritical());
    EXPECT_EQ(gameWork.criticalChance, 35) << "a critical restarts the countdown at 5 + 30";
}

TEST_F(FruitSliceTest, TheCountdownMakesCriticalsOneInFiveThenOneInTwo)
{
    gameWork.criticalChance = 35;
    // Each eligible ordinary cut takes one off the countdown, so 33 cuts bring 35 down to 2. One
    // further cut shows the floor.
    for (int i = 0; i < 33; ++i)
    {
        Cut(kApple, Vector3(50.0f, 0.0f, 0.0f))->Kill(false);
        actors->Update(0.0f);
    }
    EXPECT_EQ(gameWork.criticalChance, 2);
    Cut(kApple, Vector3(50.0f, 0.0f, 0.0f))->Kill(false);
    EXPECT_EQ(gameWork.criticalChance, 2) << "never below 2";

    WaveManager::GetInstance().SetCriticalRate(1.0f);
    // A countdown of 35 still gives one in five, not one in 35. With 2000 cuts the standard
    // deviation is about 0.009 at a share of 0.2 and 0.011 at 0.5, so both tolerances are roughly
    // four and a half deviations wide and chance failures are rare.
    EXPECT_NEAR(CriticalShare(35, 2000), 0.2f, 0.04f);
    EXPECT_NEAR(CriticalShare(3, 2000), 0.5f, 0.05f);
    // At one in five, fifty cuts without a critical have a probability of 0.8 to the 50th, about
    // 0.00001.
    EXPECT_EQ(CriticalShare(35, 50) > 0.0f, true);
    gameWork.score = 10;
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 stroke(50.0f, 0.0f, 0.0f);
    gameWork.criticalChance = 2;
    fruit->Slice(nullptr, 0, 0, &stroke);
    EXPECT_FALSE(fruit->IsCritical()) << "without a slicer there is no draw";
}

TEST_F(FruitSliceTest, TheStrokesLengthSetsThePartingSpeed)
{
    struct Case
    {
        float stroke;
        bool critical;
        float speed;
    };
    // The speed is a tenth of the stroke's length, held between 4 and 8 for an ordinary cut and
    // between 6 and 8 for a critical. A stroke of 30 gives 3, raised to 4 or 6; 60 gives 6 as it
    // is; 100 gives 10, lowered to 8.
    const Case cases[] = {{30.0f, false, 4.0f}, {60.0f, false, 6.0f}, {100.0f, false, 8.0f},
                          {30.0f, true, 6.0f},  {70.0f, true, 7.0f},  {200.0f, true, 8.0f}};
    for (const Case& c : cases)
    {
        // Rates of 0 and 100 force the outcome, and the assertion further down confirms it before
        // the speed is compared with that outcome's range.
        WaveManager::GetInstance().SetCriticalRate(c.critical ? 100.0f : 0.0f);
        gameWork.score = 10;
        Fruit* fruit = Cut(kApple, Vector3(0.0f, c.stroke, 0.0f));
        // No time passes here, so the slice timer checked below still holds its full value.
        actors->Update(0.0f);
        ASSERT_EQ(fruit->IsCritical(), c.critical);
        EXPECT_FLOAT_EQ(fruit->m_separationSpeed, c.speed) << c.stroke;
        EXPECT_FLOAT_EQ(fruit->m_sliceTimer, c.critical ? 0.075f : 0.03f);
    }
    WaveManager::GetInstance().SetCriticalRate(0.0f);
    // The stroke of 30 gives 3, which the ordinary range would raise only to 4; the 6 shows that
    // the critical range applies.
    EXPECT_FLOAT_EQ(Cut(kStarfruit, Vector3(0.0f, 30.0f, 0.0f))->m_separationSpeed, 6.0f)
        << "a zero-score type parts as fast as a critical";
}

// A half's velocity is the flight times one minus the influence, plus its own direction times the
// parting speed and the influence. Influence 1 leaves only the stroke's share, influence 0 only
// the flight, and 0.75 a mix that the last part of the test takes apart.
TEST_F(FruitSliceTest, HitInfluenceSharesTheHalvesVelocityBetweenStrokeAndFlight)
{
    const Vector3 flight(0.0f, 4.0f, 0.0f);
    const Vector3 stroke(50.0f, 0.0f, 0.0f); // along +x, parting speed 5
    for (int seed = 0; seed < 20; ++seed)
    {
        // Seeds 1 to 20 fix the random directions, so a failure comes back with the same seed.
        Vellum::Math::GetGlobalRandom().SetSeed(Vellum::u32(seed + 1));
        Fruit* plum = Cut(kPlum, stroke, flight); // influence 1
        // Splitting by hand lets no time pass between cut and split, so nothing but the split
        // changes the velocities.
        plum->Split();
        EXPECT_NEAR(plum->m_velocity.x, 5.0f, 0.01f);
        EXPECT_NEAR(plum->m_pieceVelocity.x, 5.0f, 0.01f);
        EXPECT_NEAR(plum->m_velocity.y, 0.0f, 0.01f);
        Fruit* kiwi = Cut(kKiwi, stroke, flight); // influence 0
        kiwi->Split();
        EXPECT_EQ(kiwi->m_velocity, flight);
        EXPECT_EQ(kiwi->m_pieceVelocity, flight);

        Fruit* apple = Cut(kApple, stroke, flight); // influence 0.75
        apple->Split();
        float sides[2];
        const Vector3* halves[2] = {&apple->m_velocity, &apple->m_pieceVelocity};
        for (int i = 0; i < 2; ++i)
        {
            // This undoes the mix. A quarter of the flight, 1 along y, is taken off, and the rest
            // is divided by 5 x 0.75 = 3.75, which leaves the half's own direction with length 1.
            const Vector3 own = (*halves[i] - flight * 0.25f) * (1.0f / (5.0f * 0.75f));
            EXPECT_NEAR(own.Length(), 1.0f, 0.01f) << "three quarters of the parting speed";
            // Rounding can push the component just past 1, where acos gives no number, hence the
            // clamp. The result is the angle from the stroke, which runs along +x.
            const float degrees = std::acos(std::clamp(own.x, -1.0f, 1.0f)) * 180.0f / 3.14159265f;
            EXPECT_GE(degrees, 59.0f) << seed;
            EXPECT_LE(degrees, 121.0f) << seed;
            sides[i] = own.y;
        }
        // Opposite signs of y make the product negative; two halves on the same side would make it
        // positive.
        EXPECT_LT(sides[0] * sides[1], 0.0f) << "one half each side of the stroke";
    }
}

TEST_F(FruitSliceTest, ACutScoresCountsAndTellsItsListeners)
{
    // The same small listener serves twice, once on the event shared by all fruit and once on a
    // single apple, and keeps the points of the latest call only.
    struct Heard
    {
        int calls = 0;
        int points = -1;
        void OnSliced(Fruit*, int p, Entity*)
        {
            ++calls;
            points = p;
        }
    } heard, global;
    Fruit::FruitSlicedEvent().Add(&global, &Heard::OnSliced);
    Fruit* apple = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    apple->OnSliced().Add(&heard, &Heard::OnSliced);
    const Vector3 stroke(50.0f, 0.0f, 0.0f);
    apple->Slice(blade, 0, 0, &stroke);
    EXPECT_EQ(gameWork.score, 11);
    EXPECT_EQ(heard.calls, 1);
    EXPECT_EQ(heard.points, 1);
    EXPECT_EQ(save.GetStat("apple"), 1);
    EXPECT_EQ(save.GetStat("apple_total"), 1);
    EXPECT_EQ(save.GetStat("totalfruit"), 1);
    // The first and last fruit are stored as the type plus one. The first stays at the apple
    // through the later cuts, while the last follows them.
    EXPECT_EQ(save.GetStat("first_fruit"), kApple + 1);
    EXPECT_EQ(Played("Impact-Apple"), 1u);
    EXPECT_EQ(Played("Squish"), 1u) << "every impact sound of the type, without a blade";
    Cut(kApple, stroke);
    // The streak counts the latest cut as well: two apples in a row give 2, and the plum starts
    // again at 1.
    EXPECT_EQ(GetSameTypeStreak(), 2);
    Cut(kPlum, stroke);
    EXPECT_EQ(GetSameTypeStreak(), 1);
    EXPECT_EQ(save.GetStat("last_fruit"), kPlum + 1);
    EXPECT_EQ(save.GetStat("first_fruit"), kApple + 1);

    Fruit* star = Cut(kStarfruit, stroke);
    // 11 after the first apple, 12 after the second and 13 after the plum. The starfruit still
    // counts in the statistics and reaches the listeners, with 0 points.
    EXPECT_EQ(gameWork.score, 13) << "a starfruit adds no score";
    EXPECT_EQ(save.GetStat("starfruit_total"), 1);
    EXPECT_EQ(global.calls, 4);
    EXPECT_EQ(global.points, 0);
    EXPECT_TRUE(star->IsSliced());

    gameWork.roundOver = true; // the menus: a cut scores nothing
    Cut(kApple, stroke);
    EXPECT_EQ(gameWork.score, 13);
    EXPECT_EQ(save.GetStat("totalfruit"), 4);
    // The event belongs to the class and holds the address of a local object, so it must let go
    // before the test returns, or a later cut would call into a dead object. The checks above are
    // all EXPECT, so a failure still reaches this line.
    Fruit::FruitSlicedEvent().Remove(&global, &Heard::OnSliced);
}

TEST_F(FruitSliceTest, ACutSoonAfterItsLaunchEarnsTheQuickShotsItIsQuickEnoughFor)
{
    files.Put("textures/hud/hud_unlocked_dialog.tex", "");
    files.Put("textures/hud/pointscircle.tex", "");
    // Builds one quick-shot entry; totalF is the longest time in seconds from launch to cut that
    // still earns it.
    const auto entry = [](const char* id, const char* seconds)
    {
        return std::string("<achievement id=\"") + id + "\" social_id=\"s." + id +
               "\" name=\"ACHIEVEMENT_01\" texture=\"none\" type=\"QUICKSHOT\" totalF=\"" + seconds + "\"/>";
    };
    files.Put(AchievementManager::kListFile,
              "<achievementManagerFile>" + entry("1_half", "0.5") + entry("2_quarter", "0.25") + "</achievementManagerFile>");
    AchievementManager& manager = AchievementManager::GetInstance();
    manager.Load();
    ASSERT_TRUE(manager.Contains(Vellum::HashStringNoCase("1_half"))) << log.Output();
    // An unlock status of 2 is what this test takes as queued.
    const auto queued = [&](const char* id) { return save.GetUnlockStatus(Vellum::HashStringNoCase(id)) == 2; };
    const Vector3 stroke(50.0f, 0.0f, 0.0f);

    // Thrown at 10 s: a cut 0.4 s later is quick enough for the half second, not the quarter.
    gameWork.gameTime = 10.0f;
    Fruit* apple = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.01f);
    // The run outlasts the fruit's 0.01 s wait, so it launches while the game time stands at 10.
    // The game time must be set before this run, since the delay is measured from the launch.
    Run(0.02f); // its launch
    gameWork.gameTime = 10.4f;
    apple->Slice(blade, 0, 0, &stroke);
    EXPECT_TRUE(queued("1_half"));
    EXPECT_FALSE(queued("2_quarter"));
    Fruit* plum = Throw(kPlum, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.01f);
    Run(0.02f);
    // The plum launched with the game time at 10.4, so a cut at 10.6 comes 0.2 s later, inside the
    // quarter second.
    gameWork.gameTime = 10.6f;
    plum->Slice(blade, 0, 0, &stroke);
    EXPECT_TRUE(queued("2_quarter")) << "0.2 s after its launch";
    // The manager is a singleton; releasing it keeps these two entries out of later tests.
    manager.Release();
}

TEST_F(FruitSliceTest, TheSplitThrowsJuiceAndACriticalThrowsMoreWithTwoFlashes)
{
    Fruit* apple = Cut(kApple, Vector3(50.0f, 0.0f, 0.0f));
    EXPECT_EQ(GetActiveSliceFlashCount(), 1) << "the cut's flash";
    RunUntilSplit(apple);
    // Asserted, not just expected, because the next lines index the list. An ordinary split throws
    // two or three splats.
    ASSERT_GE(s_splats.size(), 2u);
    ASSERT_LE(s_splats.size(), 3u);
    EXPECT_EQ(s_splats[0].fruitType, kApple);
    EXPECT_FALSE(s_splats[0].silent);
    // One of the three sounds is chosen, so only the sum is certain.
    EXPECT_EQ(Played("Clean-Slice-1") + Played("Clean-Slice-2") + Played("Clean-Slice-3"), 1u);

    s_splats.clear();
    WaveManager::GetInstance().SetCriticalRate(100.0f);
    Fruit* critical = Cut(kApple, Vector3(50.0f, 0.0f, 0.0f));
    ASSERT_TRUE(critical->IsCritical());
    EXPECT_EQ(gameWork.critHitTime, 0.5f) << "the critical-hit flash";
    // Counted after the cut, so the cut's own flash is already included and the difference below
    // belongs to the split alone.
    const int flashes = GetActiveSliceFlashCount();
    critical->Split();
    EXPECT_EQ(GetActiveSliceFlashCount(), flashes + 2);
    ASSERT_EQ(s_splats.size(), 10u) << "the list's critical splats";
    // A critical's colour index is the fruit type plus the number of types, which keeps it apart
    // from the ordinary indices.
    EXPECT_EQ(s_splats[0].fruitType, kApple + MAX_FRUIT_TYPES) << "the critical's juice colour";
    EXPECT_EQ(s_splats[2].spreadScale, 1.0f);
    EXPECT_FLOAT_EQ(s_splats[3].spreadScale, 1.2f);
    EXPECT_FLOAT_EQ(s_splats[3].sizeScale, 1.5f);
    EXPECT_FLOAT_EQ(s_splats[9].velocityZScale, 0.3f);
    // Straight across the stroke at 1.75 x the parting speed (6 x 1.5), cut to whole units before the factor.
    EXPECT_GE(std::fabs(critical->m_velocity.y), 8.0f * 1.75f - 0.01f);
    // The speed before the factor is 8 or 9 after the cut to whole units, since 9 may come out a
    // hair low, so the final speed lies between 14 and 15.75.
    EXPECT_LE(std::fabs(critical->m_velocity.y), 9.0f * 1.75f + 0.01f);
    // The stroke runs along x, so a critical's halves part purely along y, in opposite directions.
    EXPECT_EQ(critical->m_velocity.x, 0.0f);
    EXPECT_NEAR(critical->m_velocity.y, -critical->m_pieceVelocity.y, 0.01f);

    s_splats.clear();
    RunUntilSplit(Cut(kStarfruit, Vector3(50.0f, 0.0f, 0.0f)));
    ASSERT_EQ(s_splats.size(), 10u);
    EXPECT_TRUE(s_splats[0].silent) << "a zero-score fruit's juice lands silently";
}
} // namespace

namespace
{
// At file level because the pop-up hook is a plain function, which cannot carry a reference to a
// test's own vector.
std::vector<Vector3> s_ultraRarePopups;
void RecordUltraRarePopup(const Vector3& point)
{
    s_ultraRarePopups.push_back(point);
}
} // namespace

// An ultra-rare type (score 50) flashes the screen white at half alpha and shows the HUD's next free miss
// pop-up where it was cut; an ordinary fruit, or one cut after the round is over, shows none.
TEST_F(FruitSliceTest, AnUltraRareCutShowsItsPopUpWhereItWasCut)
{
    using PulpstrikeTest::FruitXml;
    // Replaces the fixture's list. A type's number is its place in the file, so the goldfruit is
    // type 1 and the apple in the later Cut is type 0.
    ASSERT_TRUE(Load("<critical score=\"5\" chance=\"5\"/>" + FruitXml("apple", "chance=\"10\"") +
                     FruitXml("goldfruit", "chance=\"0\" score=\"50\"") + FruitXml("spare", "chance=\"0\"")));
    constexpr int kGold = 1;
    s_ultraRarePopups.clear();
    SetUltraRarePopup(&RecordUltraRarePopup);
    const Vector3 stroke(50.0f, 0.0f, 0.0f);
    // Placed off the origin so that a pop-up at a default zero position could not pass for the
    // right one.
    Fruit* gold = Throw(kGold, Vector3(30.0f, -20.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    gold->Slice(blade, 0, 0, &stroke);
    ASSERT_EQ(s_ultraRarePopups.size(), 1u);
    EXPECT_FLOAT_EQ(s_ultraRarePopups[0].x, 30.0f);
    EXPECT_FLOAT_EQ(s_ultraRarePopups[0].y, -20.0f);
    EXPECT_EQ(GetCritHitColour(), Colour(255, 255, 255, 128));
    Cut(0, stroke);
    gameWork.roundOver = true;
    Cut(kGold, stroke);
    EXPECT_EQ(s_ultraRarePopups.size(), 1u) << "neither an apple nor a cut after the round";
    // The hook outlives the test; left in place, it would go on recording in later ones.
    SetUltraRarePopup(nullptr);
}
