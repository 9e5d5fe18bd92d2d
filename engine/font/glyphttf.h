// One placed glyph of a TrueType font: its image in the glyph atlas with texture coordinates, its metrics in
// logical units, and where the layout of its string put it.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/memory/recycled.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class FontCacheObjectTTF;
class GlyphMetricsCache;
class TextureAtlasPage;
class TextureAtlasRec;

// Made by FontCacheObjectTTF::GetGlyph or MeasureGlyph and owned by whoever receives it; the atlas page and
// record belong to the font manager's atlas and are valid until it is recreated (a reload) or shut down.
// Metrics are in logical units (pixels divided by the font's glyph scale). A string baked again and again
// (a clock) reuses the memory of its earlier glyphs. Main thread only, like the strings that hold them.
struct GlyphTTF : public Recycled<GlyphTTF>
{
    GlyphTTF(FontCacheObjectTTF* font, u32 codePoint, float size, const Vector2& advance,
             const Vector2& offset)
        : m_codePoint(codePoint), m_size(size), m_advance(advance), m_offset(offset), m_font(font)
    {
    }

    // advance.x, plus the kerning from this glyph to next when next is given, has exactly the same size and
    // the same font.
    float AdvanceTo(const GlyphTTF* next) const;
    // The same, the kerning taken from metrics (this thread's cache, held by a caller stepping through a
    // whole line).
    float AdvanceTo(const GlyphTTF* next, GlyphMetricsCache& metrics) const;

    u32 m_codePoint;
    float m_size; // the font size asked for
    // x: the step to the next pen position from the image's left edge; y: the image's bottom edge above the
    // baseline (negative for descenders).
    Vector2 m_advance;
    TextureAtlasPage* m_pageTexture = nullptr; // the page holding the image; null for a measured glyph
    TextureAtlasRec* m_imageRecord = nullptr;  // null for a measured glyph
    Vector2 m_uvTopLeft{0.0f, 0.0f};
    Vector2 m_uvBottomRight{0.0f, 0.0f};
    // The margin the image has around the glyph's own pixels for its effect.
    Vector2 m_offset;
    Vector2 m_position{0.0f, 0.0f};  // pen position, set by layout
    Vector2 m_pixelSize{0.0f, 0.0f}; // the whole image, margin included
    float m_rotation = 0.0f;         // radians, counter-clockwise
    s32 m_characterIndex = 0;        // index of the code point in the whole text, set by layout
    FontCacheObjectTTF* m_font;      // the font asked (also when a fallback drew the glyph); not owned
};
} // namespace Vellum
