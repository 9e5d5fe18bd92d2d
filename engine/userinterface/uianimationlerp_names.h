// The names of the UI animation easing curves and the two-way look-up between a curve type and its name,
// as animation files and the editor spell them.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <array>

namespace Vellum
{
inline constexpr s32 kUIAnimationLerpInvalid = -1;
inline constexpr u32 kUIAnimationLerpTypeCount = 39; // types 0 to 38

inline constexpr const char* kUIAnimationLerpInvalidName = "Invalid";

// Indexed by curve type.
inline constexpr std::array<const char*, kUIAnimationLerpTypeCount> kUIAnimationLerpNames = {
    "Linear",          "Sin",
    "SCurve",          "Snap",
    "EaseOutEaseIn",   "EaseOutHardIn",
    "EaseOutLinearIn", "HardOutEaseIn",
    "LinearOutEaseIn", "EaseInSine",
    "EaseInCubic",     "EaseInQuint",
    "EaseInCirc",      "EaseInBack",
    "EaseInQuad",      "EaseInQuart",
    "EaseInExpo",      "EaseInElastic",
    "EaseInBounce",    "EaseOutSine",
    "EaseOutCubic",    "EaseOutQuint",
    "EaseOutCirc",     "EaseOutBack",
    "EaseOutQuad",     "EaseOutQuart",
    "EaseOutExpo",     "EaseOutElastic",
    "EaseOutBounce",   "EaseInOutSine",
    "EaseInOutCubic",  "EaseInOutQuint",
    "EaseInOutCirc",   "EaseInOutBack",
    "EaseInOutQuad",   "EaseInOutQuart",
    "EaseInOutExpo",   "EaseInOutElastic",
    "EaseInOutBounce"};

// The name of a curve type; "Invalid" for -1 and for any type outside 0 to 38. The text is static.
const char* GetUIAnimationLerpName(s32 type);

// The curve type of an exact (case-sensitive) name; -1 for "Invalid" and for any name not in the table.
s32 GetUIAnimationLerpType(const AsciiString& name);
} // namespace Vellum
