// Glyph effect descriptors and the quantisation of the bevel parameters.
#include "engine/font/glypheffect.h"

#include "engine/debug/debugreport.h"

#include <cmath>

namespace Vellum
{
namespace
{
constexpr float kTurn = 6.28318f;
constexpr float kMaxDepth = 10.0f;
constexpr float kMaxZenith = 1.570795f;
constexpr u32 kDepthBits = 6;
constexpr u32 kAzimuthBits = 4;
constexpr u32 kZenithBits = 2;

// The report names the condition in these words.

GlyphEffect MakeSized(s32 type, float size)
{
    GlyphEffect effect;
    effect.type = type;
    effect.size = size;
    return effect;
}
} // namespace

GlyphEffect MakeNoEffect()
{
    return GlyphEffect();
}

GlyphEffect MakeStrokeEffect(float size)
{
    return MakeSized(EFFECT_STROKE, size);
}

GlyphEffect MakeSoftShadowEffect(float size)
{
    return MakeSized(EFFECT_SOFT_SHADOW, size);
}

GlyphEffect MakeInnerGlowEffect(float size)
{
    return MakeSized(EFFECT_INNER_GLOW, size);
}

GlyphEffect MakeBevelEffect(float size, float depth, float azimuth, float zenith)
{
    GlyphEffect s = MakeSized(EFFECT_BEVEL, size);
    s.bevel.depth = depth;
    s.bevel.azimuth = WrapAngle(azimuth);
    s.bevel.zenith = WrapAngle(zenith);
    DEBUG_ASSERT_MSG(BETWEEN(s.bevel.zenith, 0 - 0.001f, 3.14159f / 2 + 0.001f),
                     "Zenith should be between 0 and 2/PI");
    return s;
}

float WrapAngle(float radians)
{
    // A value that is not finite is left as it is rather than looped on.
    if (!std::isfinite(radians))
    {
        return radians;
    }
    // Far outside, whole turns are taken off at once: one at a time would never finish, since adding a turn
    // no longer changes so large a float.
    if (radians > 64.0f * kTurn || radians < -64.0f * kTurn)
    {
        radians = std::fmod(radians, kTurn);
    }
    while (radians > kTurn)
    {
        radians -= kTurn;
    }
    while (radians < 0.0f)
    {
        radians += kTurn;
    }
    return radians;
}

u32 QuantiseUnit(float v, float lo, float hi, u32 bits)
{
    float unit = (v - lo) / (hi - lo);
    // Written so that NaN lands on 0.
    unit = unit > 0.0f ? (unit < 1.0f ? unit : 1.0f) : 0.0f;
    return u32(float((1u << bits) - 1) * unit + 0.5f);
}

float DequantiseUnit(u32 q, float lo, float hi, u32 bits)
{
    return lo + (hi - lo) * (float(q) / float((1u << bits) - 1));
}

u32 GlyphEffect::QuantisedDepth() const
{
    return QuantiseUnit(bevel.depth, 0.0f, kMaxDepth, kDepthBits);
}

u32 GlyphEffect::QuantisedAzimuth() const
{
    return QuantiseUnit(bevel.azimuth, 0.0f, kTurn, kAzimuthBits);
}

u32 GlyphEffect::QuantisedZenith() const
{
    return QuantiseUnit(bevel.zenith, 0.0f, kMaxZenith, kZenithBits);
}

float GlyphEffect::BevelDepth() const
{
    return DequantiseUnit(QuantisedDepth(), 0.0f, kMaxDepth, kDepthBits);
}

float GlyphEffect::BevelAzimuth() const
{
    return DequantiseUnit(QuantisedAzimuth(), 0.0f, kTurn, kAzimuthBits);
}

float GlyphEffect::BevelZenith() const
{
    return DequantiseUnit(QuantisedZenith(), 0.0f, kMaxZenith, kZenithBits);
}
} // namespace Vellum
