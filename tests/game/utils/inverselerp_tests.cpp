// The fraction of a value between two bounds, clamped and not, with equal bounds.
#include "game/utils/inverselerp.h"

#include <gtest/gtest.h>

TEST(InverseLerpTest, GivesTheFractionClampedOnRequestAndAStepForEqualBounds)
{
    struct Case
    {
        float value, start, end;
        bool clamp;
        float expected;
    };
    // Equal bounds leave no range to divide by, so the result is a step: 3 on bounds 3 and 3 gives
    // 1, 2 gives 0. Reversed bounds still work: (5 - 10) / (0 - 10) = 0.5.
    const Case cases[] = {
        {5.0f, 0.0f, 10.0f, false, 0.5f}, {15.0f, 0.0f, 10.0f, true, 1.0f}, {15.0f, 0.0f, 10.0f, false, 1.5f},
        {3.0f, 3.0f, 3.0f, false, 1.0f},  {2.0f, 3.0f, 3.0f, true, 0.0f},   {-5.0f, 0.0f, 10.0f, true, 0.0f},
        {5.0f, 10.0f, 0.0f, false, 0.5f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(Pulpstrike::InverseLerp(c.value, c.start, c.end, c.clamp), c.expected)
            << c.value << " from " << c.start << " to " << c.end;
    }
}
