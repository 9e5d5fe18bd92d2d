// Random integers and shuffles from the shared generator, and the regrowing picker's clock seed.
#include "engine/math/random.h"
#include "game/core/gamework.h"
#include "game/utils/randomint.h"
#include "game/utils/randomselectorregrowth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

using namespace Pulpstrike;

namespace
{
// Tests the integer draws and shuffles that use the global generator, and the seed a selector
// takes from the game clock. The fixture reseeds the generator before each of its tests, so their
// results repeat, and comparing State before and after a call shows whether it drew. The last test
// stands outside the fixture, because the selectors carry seeds of their own and it changes
// gameWork.clockMs instead.
class SharedRandomTest : public ::testing::Test
{
protected:
    void SetUp() override { Vellum::Math::GetGlobalRandom().SetSeed(1234); }
    static Vellum::u64 State() { return Vellum::Math::GetGlobalRandom().GetState(); }
};
} // namespace

TEST_F(SharedRandomTest, AnEmptyRangeGivesItsValueWithoutADraw)
{
    const Vellum::u64 before = State();
    // A negate chance of 0 skips the sign draw as well, so the generator state must not move at
    // all.
    EXPECT_EQ(RandomIntInRange(5, 5, 0.0f), 5);
    EXPECT_EQ(State(), before);
    EXPECT_EQ(RandomIntInRange(5, 5, 1.0f), -5); // only the sign is drawn
    EXPECT_NE(State(), before);
}

TEST_F(SharedRandomTest, ValuesCoverTheRangeButNeverItsTop)
{
    struct Case
    {
        int min;
        int max;
        float negateChance;
        std::set<int> allowed;
    };
    // The top is excluded before the sign is applied, so 1..4 always negated gives -1 to -3. From
    // -2..1 a raw -1.5 becomes -1, and anything between -1 and 1 becomes 0.
    const Case cases[] = {
        {0, 3, 0.0f, {0, 1, 2}},
        {1, 4, 1.0f, {-1, -2, -3}},
        {-2, 1, 0.0f, {-1, 0}}, // truncation toward zero: -2 only on a draw of exactly 0
        {2, 4, 0.5f, {2, 3, -2, -3}},
    };
    for (const Case& c : cases)
    {
        std::set<int> seen;
        // With at most four allowed values, 2000 draws make it very unlikely that one is missed,
        // and the fixed seed makes the outcome the same on each run.
        for (int i = 0; i < 2000; ++i)
        {
            seen.insert(RandomIntInRange(c.min, c.max, c.negateChance));
        }
        EXPECT_EQ(seen, c.allowed) << c.min << ".." << c.max << " negate " << c.negateChance;
    }
}

TEST_F(SharedRandomTest, EqualSeedsGiveEqualValues)
{
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
    {
        first.push_back(RandomIntInRange(-50, 50, 0.3f));
    }
    Vellum::Math::GetGlobalRandom().SetSeed(1234);
    for (int i = 0; i < 20; ++i)
    {
        EXPECT_EQ(RandomIntInRange(-50, 50, 0.3f), first[size_t(i)]) << i;
    }
}

TEST_F(SharedRandomTest, ShuffleKeepsTheValuesAndSwapsHalfTheCountOfPairs)
{
    std::vector<int> values = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    bool moved = false;
    // The order carries over from round to round. Values out of order after a single round are
    // enough, since one shuffle may happen to leave them sorted.
    for (int round = 0; round < 5; ++round)
    {
        ShuffleInts(values.data(), Vellum::u32(values.size()));
        std::vector<int> sorted = values;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
        moved = moved || !std::is_sorted(values.begin(), values.end());
    }
    EXPECT_TRUE(moved);

    // Five swaps are ten draws.
    Vellum::Math::Random reference(99);
    // Ten values give 10 / 2 swaps with two index draws each. Only the final state is compared,
    // which pins the number of draws and not which values change places.
    for (int i = 0; i < 10; ++i)
    {
        reference.GetRandom(10);
    }
    Vellum::Math::GetGlobalRandom().SetSeed(99);
    ShuffleInts(values.data(), 10);
    EXPECT_EQ(State(), reference.GetState());

    // One value has nothing to swap with: no draw.
    const Vellum::u64 before = State();
    int one = 7;
    ShuffleInts(&one, 1);
    ShuffleInts(nullptr, 0);
    EXPECT_EQ(one, 7);
    EXPECT_EQ(State(), before);
}

TEST(RandomSelectorRegrowth, SelectorsBuiltOnOneClockTickDrawAlike)
{
    const Vellum::u64 savedClock = gameWork.clockMs;
    // The clock value needs more than 32 bits. Its low word is 0x42, the explicit seed below, so
    // equal picks show that the high part does not count.
    gameWork.clockMs = 0x500000042ull;
    RandomSelectorRegrowth fromClock(0);
    RandomSelectorRegrowth seeded(0, 0x42);
    RandomSelectorRegrowth defaulted;
    // The selectors took their seed while being constructed, so the global can go back before the
    // first pick.
    gameWork.clockMs = savedClock;
    defaulted.SetCoolDown(0);
    for (RandomSelectorRegrowth* selector : {&fromClock, &seeded, &defaulted})
    {
        for (int value = 0; value < 8; ++value)
        {
            selector->AddChance({10, 10, 1.0f, value, 0});
        }
    }
    for (int i = 0; i < 30; ++i)
    {
        // All three must pick and regrow in step, because each pick changes the weights that the
        // next one is drawn from.
        const int picked = seeded.Select();
        EXPECT_EQ(fromClock.Select(), picked) << i;
        EXPECT_EQ(defaulted.Select(), picked) << i;
        seeded.Regrow();
        fromClock.Regrow();
        defaulted.Regrow();
    }
}
