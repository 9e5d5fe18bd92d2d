// Random integers from the game's shared generator (the engine's global one, which tests may reseed).
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// min when min equals max (nothing drawn); otherwise min + a uniform [0, 1) draw x (max - min), truncated
// toward zero, so max itself never comes up when max > min. Then negated when negateChance > 0 and a
// second draw in [0, 1) is at most negateChance.
int RandomIntInRange(int min, int max, float negateChance);
// count / 2 swaps of two positions drawn uniformly in [0, count) (a position may meet itself).
void ShuffleInts(int* values, Vellum::u32 count);
} // namespace Pulpstrike
