// One named animation of an animation list: its length and the track groups it drives.
#pragma once

#include "engine/mesh/animtrackgroup.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
struct Animation
{
    float Length = 0.0f;                // seconds: where a looping animation wraps and a non-looping one ends
    float UnusedValue = 0.0f;           // stored in the file beside the length; nothing reads it
    std::vector<AnimTrackGroup> Groups; // file order
};
} // namespace Vellum
