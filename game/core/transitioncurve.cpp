// The curve mapping and the easing functions, all on the engine's 16-bit angle tables.
#include "game/core/transitioncurve.h"

#include "engine/debug/debugreport.h"
#include "engine/math/enginemath_common.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
namespace
{
constexpr float kHalfTurn = 32768.0f;
constexpr float kUnitsPerDegree = 182.0f;
constexpr float kOvershootDegrees = 115.0f;
constexpr float kBounceDip = 0.2f;

// The table sine of an angle in units: truncated toward zero, then taken modulo a full turn.
float SinUnits(float units)
{
    return Vellum::SinIdx(Vellum::u16(Vellum::s32(units)));
}

float CosUnits(float units)
{
    return Vellum::CosIdx(Vellum::u16(Vellum::s32(units)));
}
} // namespace

float TransitionCurve::Evaluate(float x) const
{
    float t = (x - inMin) / (inMax - inMin);
    if (t <= 0.0f)
    {
        t = 0.0f;
    }
    else if (t >= 1.0f)
    {
        t = 1.0f;
    }
    if (fn != nullptr)
    {
        t = fn(t, param);
    }
    return outMin + (outMax - outMin) * t;
}

float TransitionCurve::ConstantOne(float, float)
{
    return 1.0f;
}

float TransitionCurve::CosineEase(float value, float)
{
    DEBUG_ASSERT(value <= 1.0f);
    return (1.0f - CosUnits(value * 65535.0f * 0.5f)) * 0.5f;
}

float TransitionCurve::SineEase(float t, float param)
{
    const Vellum::u16 angle = Vellum::u16(Vellum::s32(param * kUnitsPerDegree));
    const float full = Vellum::SinIdx(angle);
    // An angle under one table step has a table sine of 0: ease linearly, the limit of the ratio.
    if (full == 0.0f)
    {
        return t;
    }
    return SinUnits(float(angle) * t) / full;
}

float TransitionCurve::QuadEaseIn(float t, float)
{
    return t * t;
}

float TransitionCurve::QuadEaseOut(float t, float)
{
    return 1.0f - (1.0f - t) * (1.0f - t);
}

float TransitionCurve::ScaledLinear(float t, float param)
{
    const float v = t * param;
    return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v;
}

float TransitionCurve::SineArc(float t, float param)
{
    return SinUnits(t * kHalfTurn * param);
}

float TransitionCurve::Plateau(float t, float param)
{
    // Without ramps (param 0 or less) the plateau holds 1 throughout.
    if (param <= 0.0f)
    {
        return 1.0f;
    }
    if (param > t)
    {
        return t / param;
    }
    if (t > 1.0f - param)
    {
        return (1.0f - t) / param;
    }
    return 1.0f;
}

float TransitionCurve::PlateauOvershoot(float t, float param)
{
    return SineEase(Plateau(t, param), kOvershootDegrees);
}

float TransitionCurve::BounceBack(float t, float param)
{
    if (param >= t)
    {
        // param >= t > 0 here except at t = 0, where a param of 0 would divide 0 by 0.
        return param > 0.0f ? SinUnits(t / param * kHalfTurn) : 0.0f;
    }
    if (param >= 1.0f)
    {
        return 0.0f;
    }
    return -SinUnits((t - param) / (1.0f - param) * kHalfTurn) * kBounceDip;
}

float TransitionCurve::DampedWobble(float t, float param)
{
    const float grown = (t + 1.0f) * (t + 1.0f) * (t + 1.0f) - 1.0f;
    const float v = float(param * param * 0.5f * grown / 7.0f);
    return SinUnits(v * kHalfTurn) * (1.0f - t);
}
} // namespace Pulpstrike
