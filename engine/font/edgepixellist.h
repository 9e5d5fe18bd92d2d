// The edge pixels of a glyph image: where the stroke stamps its discs and the bevel measures its slope from.
#pragma once

#include "engine/font/glyphimage.h"

#include <vector>

namespace Vellum
{
struct EdgePixel
{
    u16 x;
    u16 y;
    GlyphPixel pixel;
};

// Each font owns one and reuses it glyph after glyph (it keeps its capacity); guarded by the font's effect
// lock.
class EdgePixelList
{
public:
    static constexpr u32 kInitialCapacity = 1024;
    static constexpr u32 kGrowth = 512;

    EdgePixelList() { m_pixels.reserve(kInitialCapacity); }

    // Empties the list, then appends, row by row (rows 1 to H - 2, columns 1 to W - 2), every pixel with a
    // coverage that is neither 0 nor 255, and every fully covered pixel one of whose four neighbours has
    // coverage 0. Border rows and columns are never listed.
    void FindEdges(const GlyphPixel* pixels, s32 width, s32 height);

    u32 GetCount() const { return u32(m_pixels.size()); }
    u32 GetCapacity() const { return u32(m_pixels.capacity()); }
    const EdgePixel& operator[](u32 index) const { return m_pixels[index]; }
    const EdgePixel* begin() const { return m_pixels.data(); }
    const EdgePixel* end() const { return m_pixels.data() + m_pixels.size(); }

private:
    void Append(const EdgePixel& edge);

    std::vector<EdgePixel> m_pixels;
};
} // namespace Vellum
