// Animation curves of the HUD, the pop-ups and the camera: an input range mapped through an easing function
// onto an output range, and the family of easing functions the game's data and code pick from.
#pragma once

namespace Pulpstrike
{
// An easing: t normally in [0, 1], param the curve's own tuning value. Returns the eased value.
using EaseFunction = float (*)(float t, float param);

// Plain data: copy freely. Angles are 16-bit units (65536 a turn) through the engine's sine table.
struct TransitionCurve
{
    TransitionCurve() = default;
    TransitionCurve(EaseFunction function, float parameter) : fn(function), param(parameter) {}

    // x mapped onto [0, 1] by the input range and clamped, eased by fn when set, then mapped onto the output
    // range. The input range must not be empty (inMax != inMin).
    float Evaluate(float x) const;

    // 1 for every input.
    static float ConstantOne(float t, float param);
    // (1 - cos(half a turn x t)) / 2; param ignored. t above 1 is reported and still computed.
    static float CosineEase(float t, float param);
    // sin(A t) / sin(A) with A = param degrees (x 182, truncated to 16 bits): 1 at t = 1, overshooting for
    // angles beyond a quarter turn.
    static float SineEase(float t, float param);
    // t x t; param ignored.
    static float QuadEaseIn(float t, float param);
    // 1 - (1 - t)^2; param ignored.
    static float QuadEaseOut(float t, float param);
    // t x param clamped to [0, 1].
    static float ScaledLinear(float t, float param);
    // sin(t x param half turns).
    static float SineArc(float t, float param);
    // Rises over the first param of t, holds 1, falls over the last param.
    static float Plateau(float t, float param);
    // Plateau through SineEase at 115 degrees: rises to about 1.10, settles on 1, overshoots on the way down.
    static float PlateauOvershoot(float t, float param);
    // Half a sine arc up to t = param, then a small dip (a fifth of the height) to the end.
    static float BounceBack(float t, float param);
    // A sine that speeds up with t while dying away linearly to 0 at t = 1; param scales the speed.
    static float DampedWobble(float t, float param);

    EaseFunction fn = nullptr; // null: linear
    float param = 0.0f;
    float inMin = 0.0f;
    float inMax = 1.0f;
    float outMin = 0.0f;
    float outMax = 1.0f;
};
} // namespace Pulpstrike
