// How a splitting fruit throws its juice: the fruit describes each splat and the juice-splat pool, installed
// while the pool exists, starts one from it (GetFreeSplat, then SplatEntity::Start with the position, the
// velocity, not a drip, silent and the fruit type) and applies the three factors. Until a thrower is
// installed the juice is simply not thrown. Main thread only.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
struct FruitSplatRequest
{
    Vector3 position{0.0f, 0.0f, 0.0f};
    Vector3 velocity{0.0f, 0.0f, 0.0f}; // per second on the screen plane; z 0
    bool silent = false;                // the type scores nothing: landing makes no sound
    int fruitType = 0;                  // plus MAX_FRUIT_TYPES for a critical's juice
    float velocityZScale = 1.0f;        // multiplies the started splat's velocity z (towards the viewer)
    float spreadScale = 1.0f;           // multiplies its velocity x and y
    float sizeScale = 1.0f;             // multiplies its size
};

using FruitSplatThrower = void (*)(const FruitSplatRequest& request);

// The splat pool installs its thrower when it is created and null when it is freed.
void SetFruitSplatThrower(FruitSplatThrower thrower);
FruitSplatThrower GetFruitSplatThrower();
// Hands the request to the installed thrower; nothing without one.
void ThrowFruitSplat(const FruitSplatRequest& request);
} // namespace Pulpstrike
