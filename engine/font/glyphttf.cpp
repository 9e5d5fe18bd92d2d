// Stepping from one glyph to the next.
#include "engine/font/glyphttf.h"

#include "engine/font/fontcacheobjectttf.h"
#include "engine/font/glyphmetricscache.h"

namespace Vellum
{
float GlyphTTF::AdvanceTo(const GlyphTTF* next) const
{
    return AdvanceTo(next, GlyphMetricsCache::ForThisThread());
}

float GlyphTTF::AdvanceTo(const GlyphTTF* next, GlyphMetricsCache& metrics) const
{
    float step = m_advance.x;
    if (next != nullptr && next->m_size == m_size && next->m_font == m_font && m_font != nullptr)
    {
        // The kerning the font gives, remembered on this thread: laying out a line takes no lock per glyph.
        metrics.Select(m_font, m_size);
        step += metrics.Kerning(m_codePoint, next->m_codePoint);
    }
    return step;
}
} // namespace Vellum
