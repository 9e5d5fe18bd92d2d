// The shadow batch: quads appended into its strip and drawn in one call per full buffer.
#include "game/entities/shadowbatch.h"

#include "engine/display/matrixstack.h"
#include "engine/mesh/gles2/immediateprimitives.h"

#include <algorithm>
#include <utility>

namespace Pulpstrike
{
ShadowBatch::ShadowBatch(Vellum::SmartPtr<Vellum::Texture> texture) : m_texture(std::move(texture)) {}

void ShadowBatch::Add(float x, float y, float halfSize, int alpha)
{
    if (!m_texture)
    {
        return;
    }
    // Drawing first sets m_quads back to 0, so the write below stays inside the 85-quad array.
    if (m_quads == kQuads)
    {
        Flush();
    }
    // Clamped before narrowing: an alpha of 300 would otherwise wrap to 44.
    const Vellum::u8 a = Vellum::u8(std::clamp(alpha, 0, 255));
    AppendQuadVertices(&m_vertices[m_quads * kQuadVertexCount], x, y, halfSize, halfSize, Colour(255, 255, 255, a));
    ++m_quads;
}

void ShadowBatch::Flush()
{
    // The last quad's final vertex is left out of the strip. An empty batch gives -1, which the
    // test below rejects before the cast to unsigned.
    const int count = m_quads * kQuadVertexCount - 1;
    if (m_texture && count > 0)
    {
        m_texture->Set();
        Vellum::MatrixStack::GetInstance().Apply(true);
        Vellum::DrawImmediateTriangleStrip(m_vertices, Vellum::u32(count), true, nullptr,
                                           Vellum::SmartPtr<Vellum::Texture>());
        m_texture->Unset(1);
    }
    // Emptied even when nothing was drawn.
    m_quads = 0;
}
} // namespace Pulpstrike
