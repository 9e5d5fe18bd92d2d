// The names of the UI animation easing curves, as animation files and the editor spell them, and the
// process-wide table that turns curves into names and back (UIAnimationLerp::GetName and FromName).
#pragma once

#include "engine/userinterface/enumnamemap.h"
#include "engine/userinterface/uianimationlerp.h"

#include <array>

namespace Vellum
{
inline constexpr const char* kUIAnimationLerpInvalidName = "Invalid";

// Indexed by curve value 0 to 38.
inline constexpr std::array<const char*, UIAnimationLerp::kCount> kUIAnimationLerpNames = {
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

// The table: (Invalid, "Invalid") and then the 39 curves in value order. Built on first use, read-only
// afterwards, freed at exit.
const EnumNameMap<UIAnimationLerp::UIAnimationLerp>& GetUIAnimationLerpNameMap();
} // namespace Vellum
