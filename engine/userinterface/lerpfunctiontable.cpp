// The 39 easing curves: the formula curves written out in single precision, and the sampled curves reached
// through their objects.
#include "engine/userinterface/lerpfunctiontable.h"

#include "engine/userinterface/sampledlerpcurves.h"
#include "engine/userinterface/uianimationlerp.h"

#include <array>
#include <cmath>

namespace Vellum
{
namespace
{
// Every constant is single precision, as the curves' stored results were made with.
constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = kPi / 2.0f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kE = 2.7182817f;
constexpr float kBack = 1.70158f;
// About 2.595: the in-out curve halves its output, so it takes a larger constant than the
// one-sided back curves to keep a visible overshoot.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElasticPeriod = 0.3f;
constexpr float kElasticInOutPeriod = 0.3f * 1.5f; // 0.45000002

float Linear(float t)
{
    return t;
}

float Sin(float t)
{
    // Half a sine wave from trough to crest: t = 0 gives sin(1.5 pi) = -1, so 0; t = 0.5 gives
    // 0.5; t = 1 gives 1.
    return (std::sin((t + 1.5f) * kPi) + 1.0f) / 2.0f;
}

float SCurve(float t)
{
    // A logistic curve centred on t = 0.5. It does not touch its ends: t = 0 gives about 0.0025
    // and t = 1 about 0.9975.
    return 1.0f / (std::pow(kE, 6.0f * (1.0f - 2.0f * t)) + 1.0f);
}

float Snap(float)
{
    // Zero for any t, 1 included, so this curve by itself never leaves the start.
    return 0.0f;
}

// A sampled curve: its object is built on the curve's first evaluation.
template <typename Curve> float EvaluateSampled(float t)
{
    // Each instantiation has its own static, so one curve's first use does not build the others;
    // C++ runs the initialisation once even when threads race to it.
    static const Curve s_curve;
    return s_curve.Evaluate(t);
}

float EaseInSine(float t)
{
    return 1.0f - std::cos(t * kHalfPi);
}
float EaseInCubic(float t)
{
    return t * t * t;
}
float EaseInQuint(float t)
{
    return t * t * t * t * t;
}
float EaseInCirc(float t)
{
    // t must stay within -1 to 1; beyond that the square root's argument is negative and the
    // result is NaN.
    return 1.0f - std::sqrt(1.0f - t * t);
}
float EaseInBack(float t)
{
    // Dips below zero before rising, to about -0.1 near t = 0.42, so callers must accept results
    // outside 0 to 1.
    return t * t * ((kBack + 1.0f) * t - kBack);
}
float EaseInQuad(float t)
{
    return t * t;
}
float EaseInQuart(float t)
{
    return t * t * t * t;
}
float EaseInExpo(float t)
{
    // The power alone would give 2^-10, about 0.001, at t = 0; the test makes the start exactly 0.
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}
float EaseInElastic(float t)
{
    if (t == 0.0f)
    {
        return 0.0f;
    }
    if (t == 1.0f)
    {
        return 1.0f;
    }
    // A quarter period of phase shift puts the sine at -1 when t = 1, so the negated product ends
    // at 1.
    const float q = kElasticPeriod / 4.0f;
    const float u = t - 1.0f;
    return -(std::pow(2.0f, 10.0f * u) * std::sin((u - q) * kTwoPi / kElasticPeriod));
}

// The bounce of EaseOutBounce; the third breakpoint is compared in double precision.
float Bounce(float t)
{
    // Four parabolas of one steepness. 7.5625 is 2.75 squared, so the first reaches 1 exactly
    // where the second takes over, at t = 1 / 2.75. The later ones dip to 0.75, 0.9375 and
    // 0.984375, each centred on its own interval. For t = 0.5 the second applies: u is about
    // -0.045 and the result about 0.7656.
    if (t < 1.0f / 2.75f)
    {
        return 7.5625f * t * t;
    }
    if (t < 2.0f / 2.75f)
    {
        const float u = t - 1.5f / 2.75f;
        return 7.5625f * u * u + 0.75f;
    }
    if (double(t) < 2.5 / 2.75)
    {
        const float u = t - 2.25f / 2.75f;
        return 7.5625f * u * u + 0.9375f;
    }
    const float u = t - 2.625f / 2.75f;
    return 7.5625f * u * u + 0.984375f;
}

float EaseInBounce(float t)
{
    // The out curve with both time and value mirrored, so the small bounces come first.
    return 1.0f - Bounce(1.0f - t);
}
float EaseOutSine(float t)
{
    return std::sin(t * kHalfPi);
}
float EaseOutCubic(float t)
{
    const float u = t - 1.0f;
    return u * u * u + 1.0f;
}
float EaseOutQuint(float t)
{
    const float u = t - 1.0f;
    return u * u * u * u * u + 1.0f;
}
float EaseOutCirc(float t)
{
    const float u = t - 1.0f;
    return std::sqrt(1.0f - u * u);
}
float EaseOutBack(float t)
{
    const float u = t - 1.0f;
    return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
}
float EaseOutQuad(float t)
{
    // The same as 1 - (1 - t)^2: t = 0.5 gives 0.75.
    return -t * (t - 2.0f);
}
float EaseOutQuart(float t)
{
    const float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}
float EaseOutExpo(float t)
{
    // Without the test t = 1 would give 1 - 2^-10, about 0.999, and the curve would stop just
    // short of its end.
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}
float EaseOutElastic(float t)
{
    if (t == 0.0f)
    {
        return 0.0f;
    }
    // The formula would leave about 1.0005 here, as the wave has not quite died out.
    if (t == 1.0f)
    {
        return 1.0f;
    }
    const float q = kElasticPeriod / 4.0f;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - q) * kTwoPi / kElasticPeriod) + 1.0f;
}
float EaseOutBounce(float t)
{
    return Bounce(t);
}
float EaseInOutSine(float t)
{
    return -(std::cos(kPi * t) - 1.0f) / 2.0f;
}
float EaseInOutCubic(float t)
{
    // The in-out power curves share this scheme: the first half of t runs the ease-in at half
    // height, the second the ease-out from 0.5 up. For t = 0.75, u is 1.5, v is -0.5 and the
    // result (-0.125 + 2) / 2 = 0.9375.
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return u * u * u / 2.0f;
    }
    const float v = u - 2.0f;
    return (v * v * v + 2.0f) / 2.0f;
}
float EaseInOutQuint(float t)
{
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return u * u * u * u * u / 2.0f;
    }
    const float v = u - 2.0f;
    return (v * v * v * v * v + 2.0f) / 2.0f;
}
float EaseInOutCirc(float t)
{
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return -(std::sqrt(1.0f - u * u) - 1.0f) / 2.0f;
    }
    const float v = u - 2.0f;
    return (std::sqrt(1.0f - v * v) + 1.0f) / 2.0f;
}
float EaseInOutBack(float t)
{
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return u * u * ((kBackInOut + 1.0f) * u - kBackInOut) / 2.0f;
    }
    const float v = u - 2.0f;
    return (v * v * ((kBackInOut + 1.0f) * v + kBackInOut) + 2.0f) / 2.0f;
}
float EaseInOutQuad(float t)
{
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return u * u / 2.0f;
    }
    // Shifted by 1, not 2 as in the neighbouring curves: v runs from 0 to 1 and the formula from
    // 0.5 to 1.
    const float v = u - 1.0f;
    return -(v * (v - 2.0f) - 1.0f) / 2.0f;
}
float EaseInOutQuart(float t)
{
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return u * u * u * u / 2.0f;
    }
    const float v = u - 2.0f;
    return -(v * v * v * v - 2.0f) / 2.0f;
}
float EaseInOutExpo(float t)
{
    if (t == 0.0f)
    {
        return 0.0f;
    }
    if (t == 1.0f)
    {
        return 1.0f;
    }
    const float u = 2.0f * t;
    if (u < 1.0f)
    {
        return std::pow(2.0f, 10.0f * (u - 1.0f)) / 2.0f;
    }
    return (2.0f - std::pow(2.0f, -10.0f * (u - 1.0f))) / 2.0f;
}
float EaseInOutElastic(float t)
{
    if (t == 0.0f)
    {
        return 0.0f;
    }
    const float u = 2.0f * t;
    // True for t = 1, since doubling a float of this size is exact.
    if (u == 2.0f)
    {
        return 1.0f;
    }
    const float q = kElasticInOutPeriod / 4.0f;
    const float v = u - 1.0f;
    // Shared by both halves. At u = 1 the wave is -1, so the first formula approaches 0.5 and the
    // second gives 0.5: the halves meet without a jump.
    const float wave = std::sin((v - q) * kTwoPi / kElasticInOutPeriod);
    if (u < 1.0f)
    {
        return -(std::pow(2.0f, 10.0f * v) * wave) / 2.0f;
    }
    return std::pow(2.0f, -10.0f * v) * wave / 2.0f + 1.0f;
}
float EaseInOutBounce(float t)
{
    if (t < 0.5f)
    {
        return EaseInBounce(t * 2.0f) * 0.5f;
    }
    return EaseOutBounce(t * 2.0f - 1.0f) * 0.5f + 0.5f;
}

// In UIAnimationLerp value order.
constexpr std::array<LerpFunction, UIAnimationLerp::kCount> kFunctions = {
    Linear,
    Sin,
    SCurve,
    Snap,
    EvaluateSampled<EaseOutEaseInLerpCurve>,
    EvaluateSampled<EaseOutHardInLerpCurve>,
    EvaluateSampled<EaseOutLinearInLerpCurve>,
    EvaluateSampled<HardOutEaseInLerpCurve>,
    EvaluateSampled<LinearOutEaseInLerpCurve>,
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
    EaseInOutBounce};
} // namespace

LerpFunction LerpFunctionTable::Get(s32 value)
{
    // The check comes before the cast, which would turn a negative value into a huge index.
    return UIAnimationLerp::IsValid(value) ? kFunctions[size_t(value)] : nullptr;
}
} // namespace Vellum
