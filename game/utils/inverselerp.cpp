// The fraction of a value between two bounds.
#include "game/utils/inverselerp.h"

#include <algorithm>

namespace Pulpstrike
{
float InverseLerp(float value, float start, float end, bool clamp)
{
    if (start == end)
    {
        return value >= start ? 1.0f : 0.0f;
    }
    const float t = (value - start) / (end - start);
    return clamp ? std::clamp(t, 0.0f, 1.0f) : t;
}
} // namespace Pulpstrike
