// The state of a super fruit in flight that a saved game keeps ("superFruitState"): shared by the save's
// entity records and the in-play super-fruit control, which is made from it when a game is resumed.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Plain data.
struct SuperFruitSavedState
{
    float time = 0.0f;
    Vellum::s32 hits = 0;
    float sliceTime = 0.0f;
    float rot = 0.0f;
};
} // namespace Pulpstrike
