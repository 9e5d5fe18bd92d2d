// The identity of one rendered glyph image in the shared glyph atlas: the character, the font that renders
// it, the size, the effect and the glyph scale, each held in full so that no two different images share a
// key.
#pragma once

#include "engine/font/glypheffect.h"

#include <cstddef>

namespace Vellum
{
// A plain value. Floats are held as their bit patterns (a size of 10 and one of 1034 differ, and so do
// effect sizes 2.2 and 2.7, which give the same radius but could key different images at other scales).
struct GlyphKey
{
    u32 code = 0;
    s32 fontId = 0;
    u32 sizeBits = 0;
    s32 effectType = EFFECT_NONE;
    u32 effectSizeBits = 0; // stroke, soft shadow, inner glow and bevel; 0 otherwise
    u32 bevelBits = 0;      // bevel only: quantised depth | azimuth << 6 | zenith << 10
    u32 scaleBits = 0;

    // code, font id, size, effect and the scale the image is rendered at.
    static GlyphKey Make(u32 code, float size, s32 fontId, const GlyphEffect& effect, float scale);

    bool operator==(const GlyphKey& other) const = default;
};

struct GlyphKeyHasher
{
    size_t operator()(const GlyphKey& key) const;
};
} // namespace Vellum
