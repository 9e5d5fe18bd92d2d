// A challenge mod as the fruit and bombs keep their state in it: the record of a named mod (the snake's head
// and heading, a stack's size, the mega fruit's size factor), the refusal of a value they cannot use, and the
// mod type numbers they ask about. The challenge mode's mods (game/challengemode/modbase.h) are records.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
// Mod type numbers.
inline constexpr int kModTypeSimple = 0;
inline constexpr int kModTypeSliceLimit = 1;
inline constexpr int kModTypeCollision = 2;
inline constexpr int kModTypeWindows = 3;
inline constexpr int kModTypeCircleVelocity = 4;
inline constexpr int kModTypeBalloons = 5;
inline constexpr int kModTypeFan = 6;
inline constexpr int kModTypeRopes = 7;
// One past the last type: an unknown type's mod, and "any type" when walking the mods.
inline constexpr int kModTypeAny = 8;

// Owned by the challenge's mods. Main thread only.
class ModRecord
{
public:
    virtual ~ModRecord() = default;

    // Whether a value of the mod can be used; an unusable one (usable false) is logged, once per mod and
    // challenge, as what the user does without (what names the value).
    virtual bool CheckUsable(bool usable, const char* what, float value) = 0;

    // ---- the challenge's values, written and read by the code that implements a named mod ----
    // One record: three integers and a point, all -1 after the mod's reset.
    int m_count;
    int m_heading;   // "SnakeFruit": 16-bit angle of the snake's heading
    int m_step;      // "SnakeFruit": the heading's turn per new fruit, 16-bit angle units
    Vector3 m_point; // "SnakeFruit": the snake's head; x is "FruitStack"/"FruitSuperStack"'s stack size and
                     // "MegaFruit"'s size factor
};
} // namespace Pulpstrike
