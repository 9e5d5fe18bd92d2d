// The bomb and fruit draw-depth counters and the halves' depth.
#include "game/core/drawdepth.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using namespace Pulpstrike;

TEST(DrawDepth, TheCountersStepDownAndStartAgainPastTheirEnds)
{
    // The counters are shared state, so they are reset to make the first depths independent of
    // earlier tests.
    ResetDrawDepths();
    std::vector<float> fruit;
    for (int i = 0; i < 21; ++i)
    {
        fruit.push_back(NextFruitDepth());
    }
    EXPECT_EQ(fruit[0], -600.0f);
    EXPECT_EQ(fruit[18], -2400.0f);
    EXPECT_EQ(fruit[19], -500.0f) << "-2500 is below -2499";
    EXPECT_EQ(fruit[20], -600.0f);
    std::vector<float> bombs;
    for (int i = 0; i < 9; ++i)
    {
        // Bombs step by 50 from -10, so the seventh is -10 - 7 * 50 = -360.
        bombs.push_back(NextBombDepth());
    }
    EXPECT_EQ(bombs[0], -60.0f);
    EXPECT_EQ(bombs[6], -360.0f);
    EXPECT_EQ(bombs[7], -10.0f) << "-410 is below -400";
    EXPECT_EQ(bombs[8], -60.0f);
    float depth = -700.0f;
    // The depth is changed in place, moved by -2000.
    HalfDepth(depth);
    EXPECT_EQ(depth, -2700.0f);
}
} // namespace
