// The bomb and fruit draw-depth counters.
#include "game/core/drawdepth.h"

namespace Pulpstrike
{
namespace
{
constexpr float kBombDepthStart = -10.0f;
constexpr float kFruitDepthStart = -500.0f;

float s_bombDepth = kBombDepthStart;
float s_fruitDepth = kFruitDepthStart;
} // namespace

float NextBombDepth()
{
    s_bombDepth -= 50.0f;
    // From the start the results run -60 to -360; the next step, -410, wraps, so -10 comes out
    // eighth.
    if (s_bombDepth < -400.0f)
    {
        s_bombDepth = kBombDepthStart;
    }
    return s_bombDepth;
}

float NextFruitDepth()
{
    s_fruitDepth -= 100.0f;
    // The deepest result is -2400, since -2500 wraps.
    if (s_fruitDepth < -2499.0f)
    {
        s_fruitDepth = kFruitDepthStart;
    }
    return s_fruitDepth;
}

void HalfDepth(float& depth)
{
    // Counter depths -500 to -2400 map to -2600 to -3550, keeping their order at half the spacing.
    depth = (depth + 500.0f) / 2.0f - 2600.0f;
}

void ResetDrawDepths()
{
    s_bombDepth = kBombDepthStart;
    s_fruitDepth = kFruitDepthStart;
}
} // namespace Pulpstrike
