// The effect a glyph image is rendered with (none, stroke, soft shadow, inner glow or bevel) and the
// quantisation that maps the bevel's light parameters onto a few bits, so that every image matches its key.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
enum GlyphEffectType : s32
{
    EFFECT_NONE = 0,
    EFFECT_STROKE = 1,
    EFFECT_SOFT_SHADOW = 2,
    EFFECT_INNER_GLOW = 3,
    EFFECT_BEVEL = 4,
};

// The bevel's light and slope.
struct GlyphBevel
{
    float depth = 0.0f;   // height of the slope, keyed over 0 to 10
    float azimuth = 0.0f; // light direction in the image plane, radians 0 to 6.28318
    float zenith = 0.0f;  // light elevation, radians 0 to pi/2
};

// A plain value. All sizes are in pixels of the rendered glyph.
struct GlyphEffect
{
    s32 type = EFFECT_NONE;
    float size = 0.0f; // stroke width, shadow or glow radius, or bevel width
    GlyphBevel bevel;  // bevel only

    // The bevel fields as the glyph key holds them: depth 6 bits, azimuth 4 bits, zenith 2 bits.
    u32 QuantisedDepth() const;
    u32 QuantisedAzimuth() const;
    u32 QuantisedZenith() const;
    // The values the bevel image is made with: the quantised fields mapped back to their ranges.
    float BevelDepth() const;
    float BevelAzimuth() const;
    float BevelZenith() const;
};

GlyphEffect MakeNoEffect();
GlyphEffect MakeStrokeEffect(float size);
GlyphEffect MakeSoftShadowEffect(float size);
GlyphEffect MakeInnerGlowEffect(float size);
// Azimuth and zenith are wrapped into 0 to 6.28318; a wrapped zenith outside 0 to pi/2 (with a 0.001
// tolerance) is reported with an assertion and kept.
GlyphEffect MakeBevelEffect(float size, float depth, float azimuth, float zenith);

// radians brought into 0 to 6.28318 by whole turns.
float WrapAngle(float radians);
// trunc((2^bits - 1) x clamp((v - lo) / (hi - lo), 0, 1) + 0.5).
u32 QuantiseUnit(float v, float lo, float hi, u32 bits);
// lo + (hi - lo) x q / (2^bits - 1).
float DequantiseUnit(u32 q, float lo, float hi, u32 bits);
} // namespace Vellum
