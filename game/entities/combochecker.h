// The combo checker: the kind of a fruit combo from its fruit types in the order they were cut (the slash
// compares best combos of equal length by it), with each kind's name and star pictures for the results.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/smartptr.h"

namespace Pulpstrike
{
// No combo kind.
inline constexpr int kComboTypeNone = -1;
// How many combo kinds there are: valid kinds run from 0 to kComboTypeMax - 1.
inline constexpr int kComboTypeMax = 25;
// The most fruit a combo is classified by; the slash holds no more either.
inline constexpr int kComboMaxFruit = 11;

// The combo kind of count fruit types (kComboTypeNone for fewer than three fruit of mixed kinds). The most
// frequent type, the first to reach the highest count, goes to mostFrequent when it is not null (0 for an
// empty list). More than kComboMaxFruit types are warned of and only the first kComboMaxFruit count; a null
// list is asserted and gives kComboTypeNone. Main thread only: it counts in static storage.
int CheckCombo(const int* fruits, int count, int* mostFrequent);

// The kind's name ("3_FRUIT" ... "PATTERN"); a kind out of range is asserted and gives null.
const char* GetComboTypeName(int comboType);

// One of the kind's star pictures (textures/results_screen/star_*.tex), picked with the shared random
// generator; an empty pointer for a kind out of range or a missing picture.
Vellum::SmartPtr<Vellum::Texture> GetComboStarTexture(int comboType);
} // namespace Pulpstrike
