// The regrowing picker: weighted picks, the cool-down of a picked entry, regrowth and its cap, and the empty
// and exhausted cases.
#include "game/utils/randomselectorregrowth.h"

#include <gtest/gtest.h>

using Pulpstrike::ChanceItem;
using Pulpstrike::RandomSelectorRegrowth;

// Follows entries of the regrowing selector through pick, rest and regrowth. A pick returns the
// entry's value, drops its chance to 0 and starts its cool-down; Regrow uses up the cool-down
// first and only then restores the weight, so a caller has to run it between picks to get entries
// back. SelectIndex takes an entry by position in place of a draw. The fixed seeds make the draws
// repeat.
TEST(RandomSelectorRegrowth, APickedEntryRestsForItsCoolDownThenRegrows)
{
    RandomSelectorRegrowth selector(3, 42);
    selector.AddChance({10, 10, 1.0f, 0, 0});
    selector.AddChance({10, 10, 1.0f, 1, 0});
    // Each value equals the entry's index here, so the picked value also serves GetItem below.
    const int picked = selector.Select();
    EXPECT_EQ(selector.GetTotalChance(), 10u);
    for (int round = 0; round < 3; ++round)
    {
        selector.Regrow();
        EXPECT_EQ(selector.GetItem(picked).chance, 0u) << round;
        EXPECT_EQ(selector.GetTotalChance(), 10u) << round;
    }
    selector.Regrow();
    EXPECT_EQ(selector.GetItem(picked).chance, 10u);
    EXPECT_EQ(selector.GetTotalChance(), 20u);
}

TEST(RandomSelectorRegrowth, RegrowthIsTruncatedAndCapped)
{
    RandomSelectorRegrowth selector(0, 1);
    selector.AddChance({1, 1, 0.5f, 0, 0});   // regains 0.5 a round: never again
    selector.AddChance({10, 10, 0.3f, 1, 0}); // 3, 6, 9, then capped at 10
    selector.SelectIndex(0);
    selector.SelectIndex(1);
    // Regrowth is the rate times the full weight: 10 * 0.3 gives 3 a round, and 9 + 3 stops at 10.
    // For the first entry 1 * 0.5 truncates to 0, and the lost half is not carried over.
    const unsigned expected[] = {3, 6, 9, 10, 10};
    for (unsigned chance : expected)
    {
        selector.Regrow();
        EXPECT_EQ(selector.GetItem(0).chance, 0u);
        EXPECT_EQ(selector.GetItem(1).chance, chance);
        EXPECT_EQ(selector.GetTotalChance(), chance);
    }
}

TEST(RandomSelectorRegrowth, PicksFollowTheWeights)
{
    RandomSelectorRegrowth selector(0, 7);
    selector.AddChance({1, 1, 1.0f, 7, 0});
    selector.AddChance({3, 3, 1.0f, 9, 0});
    selector.AddChance({0, 0, 1.0f, 11, 0});
    int sevens = 0;
    const int rounds = 4000;
    for (int i = 0; i < rounds; ++i)
    {
        const int value = selector.Select();
        ASSERT_TRUE(value == 7 || value == 9) << value;
        sevens += value == 7 ? 1 : 0;
        // Without a cool-down the pick is back to full weight at once: every pick sees the weights 1 and 3.
        selector.Regrow();
    }
    // Weight 1 of 4 should give about 1000 sevens, and 200 either way leaves ample room for
    // chance.
    EXPECT_NEAR(sevens, rounds / 4, rounds / 20);
}

TEST(RandomSelectorRegrowth, AnEmptyOrExhaustedSelectorAnswersZeroAndChangesNothing)
{
    RandomSelectorRegrowth empty;
    EXPECT_EQ(empty.Select(), 0);
    empty.SelectIndex(0);
    EXPECT_EQ(empty.GetTotalChance(), 0u);

    RandomSelectorRegrowth selector(2, 3);
    selector.AddChance({5, 5, 1.0f, 4, 0});
    EXPECT_EQ(selector.Select(), 4);
    // The only entry is resting, so the total is 0 and nothing can be drawn. An answer of 0 looks
    // the same as an entry whose value is 0.
    EXPECT_EQ(selector.Select(), 0);
    EXPECT_EQ(selector.GetItem(0).coolDown, 2);
    // One past the end and a negative index are both ignored.
    selector.SelectIndex(1);
    selector.SelectIndex(-1);
    EXPECT_EQ(selector.GetItem(0).coolDown, 2);
}
