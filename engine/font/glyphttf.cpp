// Stepping from one glyph to the next.
#include "engine/font/glyphttf.h"

#include "engine/font/fontcacheobjectttf.h"

namespace Vellum
{
float GlyphTTF::AdvanceTo(const GlyphTTF* next) const
{
    float step = m_advance.x;
    if (next != nullptr && next->m_size == m_size && next->m_font == m_font && m_font != nullptr)
    {
        step += m_font->GetKerning(m_codePoint, next->m_codePoint, m_size);
    }
    return step;
}
} // namespace Vellum
