// Finding the edge pixels of a glyph image.
#include "engine/font/edgepixellist.h"

namespace Vellum
{
void EdgePixelList::Append(const EdgePixel& edge)
{
    // Grows by a fixed step, as the effects expect of its memory use.
    if (m_pixels.size() == m_pixels.capacity())
    {
        m_pixels.reserve(m_pixels.capacity() + kGrowth);
    }
    m_pixels.push_back(edge);
}

void EdgePixelList::FindEdges(const GlyphPixel* pixels, s32 width, s32 height)
{
    m_pixels.clear();
    for (s32 y = 1; y < height - 1; ++y)
    {
        for (s32 x = 1; x < width - 1; ++x)
        {
            const size_t at = size_t(y) * width + x;
            const u8 coverage = CoverageOf(pixels[at]);
            if (coverage == 0)
            {
                continue;
            }
            const bool edge = coverage != 255 || CoverageOf(pixels[at - 1]) == 0 ||
                              CoverageOf(pixels[at + 1]) == 0 || CoverageOf(pixels[at - width]) == 0 ||
                              CoverageOf(pixels[at + width]) == 0;
            if (edge)
            {
                Append(EdgePixel{u16(x), u16(y), pixels[at]});
            }
        }
    }
}
} // namespace Vellum
