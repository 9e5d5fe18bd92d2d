// The particle system's own arithmetic: float interpolation, the 12-bit fixed-point interpolation of sizes,
// and float-to-integer truncation that stays defined for any float the definition file can produce.
// Private to the particle files.
#pragma once

#include "engine/containers/colour.h"
#include "engine/math/enginemath_common.h"
#include "engine/math/random.h"
#include "engine/types/basictypes.h"
#include "game/utils/particle.h"

#include <cmath>

namespace Pulpstrike::ParticleMath
{
inline float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

// a to b by t in 0..4095, in 12-bit fixed point with rounding.
inline Vellum::s32 FixedLerp(Vellum::s32 a, Vellum::s32 b, Vellum::s32 t)
{
    const Vellum::s64 a12 = Vellum::s64(a) * 4096;
    const Vellum::s64 b12 = Vellum::s64(b) * 4096;
    return Vellum::s32((a12 + (((b12 - a12) * t + 2048) >> 12)) >> 12);
}

// Truncation toward zero, saturated to the s32 range; NaN gives 0.
inline Vellum::s32 Trunc(float value)
{
    if (!(value == value))
    {
        return 0;
    }
    if (value >= 2147483520.0f)
    {
        return 2147483647;
    }
    if (value <= -2147483648.0f)
    {
        return -2147483647 - 1;
    }
    return Vellum::s32(value);
}

// The low 16 bits of the truncated value: a 16-bit angle or phase.
inline Vellum::u16 TruncAngle(float value)
{
    return Vellum::u16(Vellum::u32(Trunc(value)));
}

// A uniform random number in [0, 1] from the shared effects generator.
inline float Random01()
{
    return Vellum::Math::GetGlobalRandom().GetRandomFloat(1.0f);
}
// Channel c of a colour in its byte order: 0 blue, 1 green, 2 red, 3 alpha.
inline Vellum::u8 Channel(const Colour& colour, int c)
{
    switch (c)
    {
    case 0:
        return colour.b;
    case 1:
        return colour.g;
    case 2:
        return colour.r;
    default:
        return colour.a;
    }
}

// The quad's axes for a 16-bit angle: u across, v along the angle (0 along +y); angle 0 is the identity.
inline void SetAxes(Particle& particle, Vellum::u16 angle)
{
    if (angle == 0)
    {
        particle.axisU = Vector2(1.0f, 0.0f);
        particle.axisV = Vector2(0.0f, 1.0f);
        return;
    }
    const Vellum::u16 across = Vellum::u16(angle + 0x4000);
    particle.axisU = Vector2(Vellum::SinIdx(across), Vellum::CosIdx(across));
    particle.axisV = Vector2(Vellum::SinIdx(angle), Vellum::CosIdx(angle));
}
} // namespace Pulpstrike::ParticleMath
