// One atlas page's share of a baked string: writing its glyph quads, its bounds and its draw call.
#include "engine/font/bakedstringttf_surface.h"

#include "engine/font/glyphttf.h"
#include "engine/mesh/gles2/immediateprimitives.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
constexpr s32 kNoBoundLow = 999999;
constexpr s32 kNoBoundHigh = -999999;
constexpr u32 kLineFeed = 0x0Au;

bool IsVisible(const GlyphTTF& glyph)
{
    return glyph.m_pixelSize.x >= 1.0f && glyph.m_pixelSize.y >= 1.0f && glyph.m_codePoint != kLineFeed;
}

QUADCUSTOMVERTEX MakeVertex(const Vector2& position, float u, float v, u32 colour)
{
    QUADCUSTOMVERTEX vertex{position.x, position.y, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, u, v};
    vertex.SetColour(colour);
    return vertex;
}
} // namespace

BakedStringTTF_Surface::BakedStringTTF_Surface(TextureAtlasPage* page, const ITextureAtlasRecord* pageRecord)
    : m_page(page), m_pageRecord(pageRecord)
{
}

void BakedStringTTF_Surface::BuildQuads(s32 quadWinding)
{
    m_vertices.reset();
    m_vertexCount = 0;
    const s32 visible =
        s32(std::count_if(m_glyphs.begin(), m_glyphs.end(), [](const GlyphTTF* g) { return IsVisible(*g); }));
    if (visible > 0)
    {
        m_vertices = std::make_unique<QUADCUSTOMVERTEX[]>(size_t(visible) * 6);
    }
    for (const GlyphTTF* glyph : m_glyphs)
    {
        if (!IsVisible(*glyph))
        {
            continue;
        }
        const float w = glyph->m_pixelSize.x;
        const float h = glyph->m_pixelSize.y;
        const float c = std::cos(glyph->m_rotation);
        const float s = std::sin(glyph->m_rotation);
        // Corner minus the image's margin, turned by the glyph's rotation, placed at its pen position.
        const auto place = [&](float x, float y)
        {
            const float lx = x - glyph->m_offset.x;
            const float ly = y - glyph->m_offset.y;
            return Vector2(glyph->m_position.x + lx * c - ly * s, glyph->m_position.y + lx * s + ly * c);
        };
        const float ul = glyph->m_uvTopLeft.x;
        const float vt = glyph->m_uvTopLeft.y;
        const float ur = glyph->m_uvBottomRight.x;
        const float vb = glyph->m_uvBottomRight.y;
        // The image's top row lies at local y = h.
        const QUADCUSTOMVERTEX a = MakeVertex(place(w, 0.0f), ur, vb, m_baseColour);
        const QUADCUSTOMVERTEX b = MakeVertex(place(0.0f, h), ul, vt, m_baseColour);
        const QUADCUSTOMVERTEX cc = MakeVertex(place(0.0f, 0.0f), ul, vb, m_baseColour);
        const QUADCUSTOMVERTEX d = MakeVertex(place(w, h), ur, vt, m_baseColour);
        QUADCUSTOMVERTEX* out = m_vertices.get() + m_vertexCount;
        if (quadWinding == 1)
        {
            out[0] = a, out[1] = b, out[2] = cc, out[3] = d, out[4] = b, out[5] = a;
        }
        else
        {
            out[0] = a, out[1] = cc, out[2] = b, out[3] = d, out[4] = a, out[5] = b;
        }
        m_vertexCount += 6;
    }
    m_glyphs.clear();
    ComputeBounds();
}

void BakedStringTTF_Surface::ComputeBounds()
{
    m_bounds = VellumRectangleT<s32>(kNoBoundLow, kNoBoundHigh, kNoBoundHigh, kNoBoundLow);
    for (s32 i = 0; i < m_vertexCount; ++i)
    {
        const QUADCUSTOMVERTEX& v = m_vertices[size_t(i)];
        m_bounds.left = std::min(m_bounds.left, s32(std::floor(v.x)));
        m_bounds.right = std::max(m_bounds.right, s32(std::ceil(v.x)));
        m_bounds.bottom = std::min(m_bounds.bottom, s32(std::floor(v.y)));
        m_bounds.top = std::max(m_bounds.top, s32(std::ceil(v.y)));
    }
}

void BakedStringTTF_Surface::Rotate(float radians)
{
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    for (s32 i = 0; i < m_vertexCount; ++i)
    {
        QUADCUSTOMVERTEX& v = m_vertices[size_t(i)];
        const float x = v.x;
        const float y = v.y;
        v.x = x * c - y * s;
        v.y = x * s + y * c;
    }
    ComputeBounds();
}

void BakedStringTTF_Surface::Draw() const
{
    // The 2D vertex and the immediate vertex are the same 48 bytes (checked where the immediate vertex is
    // declared).
    if (m_clipIndex == 0 || m_clipIndex == 1)
    {
        const std::vector<QUADCUSTOMVERTEX>& clipped = m_clipBuffers[m_clipIndex];
        if (!clipped.empty())
        {
            DrawImmediateAtlasTriangles(reinterpret_cast<const ImmediateVertex*>(clipped.data()),
                                        u32(clipped.size()), m_pageRecord, false, nullptr);
        }
        return;
    }
    if (m_vertexCount > 0)
    {
        DrawImmediateAtlasTriangles(reinterpret_cast<const ImmediateVertex*>(m_vertices.get()),
                                    u32(m_vertexCount), m_pageRecord, true, nullptr);
    }
}
} // namespace Vellum
