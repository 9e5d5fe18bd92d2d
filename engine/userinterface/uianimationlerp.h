// The easing curves of UI animations: their values, their names as animation files, the editor and the
// property texts spell them, stepping through them, and evaluating a curve at a progress fraction.
#pragma once

#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
namespace UIAnimationLerp
{
enum UIAnimationLerp : s32
{
    Invalid = -1,
    Linear = 0,
    Sin,
    SCurve,
    Snap,
    EaseOutEaseIn,
    EaseOutHardIn,
    EaseOutLinearIn,
    HardOutEaseIn,
    LinearOutEaseIn,
    EaseInSine,
    EaseInCubic,
    EaseInQuint,
    EaseInCirc,
    EaseInBack,
    EaseInQuad,
    EaseInQuart,
    EaseInExpo,
    EaseInElastic,
    EaseInBounce,
    EaseOutSine,
    EaseOutCubic,
    EaseOutQuint,
    EaseOutCirc,
    EaseOutBack,
    EaseOutQuad,
    EaseOutQuart,
    EaseOutExpo,
    EaseOutElastic,
    EaseOutBounce,
    EaseInOutSine,
    EaseInOutCubic,
    EaseInOutQuint,
    EaseInOutCirc,
    EaseInOutBack,
    EaseInOutQuad,
    EaseInOutQuart,
    EaseInOutExpo,
    EaseInOutElastic,
    EaseInOutBounce, // 38, the last curve
};

inline constexpr s32 kCount = 39;

// True for the curves 0 to 38.
constexpr bool IsValid(s32 value)
{
    return value >= 0 && value < kCount;
}

// The curve's name; "Invalid" for -1 and every value outside 0 to 38. The string lives until exit.
const AsciiString& GetName(s32 value);
// The curve of exactly this name (case-sensitive); Invalid for any other text, "Invalid" and "" included.
UIAnimationLerp FromName(const AsciiString& name);
UIAnimationLerp FromName(const char* name);

// Steps value to the next curve and returns it: Invalid after the last curve, and Invalid stays Invalid.
UIAnimationLerp Next(UIAnimationLerp& value);
UIAnimationLerp& operator++(UIAnimationLerp& value);
UIAnimationLerp operator++(UIAnimationLerp& value, int);

// The eased fraction of progress t (t is not clamped; the sampled curves clamp it to [0, 1]). A value that
// is not a curve evaluates as Linear after the panic "Sorry, lerpType %s not implemented.", made once per
// value so that an animation stuck on it does not report every frame.
float Evaluate(s32 value, float t);
} // namespace UIAnimationLerp
} // namespace Vellum
