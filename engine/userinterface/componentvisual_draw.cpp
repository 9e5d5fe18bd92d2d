// The visual component's editor drawing: the clipped outline and the origin cross, drawn immediately in
// world (display) coordinates with whatever projection the caller has set.
#include "engine/userinterface/componentvisual.h"

#include "engine/mesh/gles2/immediateprimitives.h"
#include "engine/texture/texture.h"

namespace Vellum
{
namespace
{
// Turns the clipped hull, its outline and the world transform, as the last update left them, into
// coloured vertices. The hull and outline are already in world space, so no transform is applied
// here. BuildDrawList only fills the caller's list, while the two Draw methods submit their
// vertices at once.
constexpr float kMarkerHalfLength = 5.0f; // pixels

void SetVertexColour(QUADCUSTOMVERTEX& vertex, const Colour& colour)
{
    vertex.r = float(colour.r);
    vertex.g = float(colour.g);
    vertex.b = float(colour.b);
    vertex.a = float(colour.a);
}

// The UI vertex and the immediate vertex share their layout (checked where ImmediateVertex is declared).
const ImmediateVertex* AsImmediate(const QUADCUSTOMVERTEX* vertices)
{
    // No copy is made: the result points into the caller's vertices and lasts only as long as they
    // do.
    return reinterpret_cast<const ImmediateVertex*>(vertices);
}
} // namespace

void ComponentVisual::BuildDrawList(std::vector<QUADCUSTOMVERTEX>& drawList) const
{
    const u32 count = m_clippedHull.Size();
    // One or two vertices enclose no area, so the list is emptied rather than left with its old
    // content.
    if (count <= 2)
    {
        drawList.clear();
        return;
    }
    const Colour& colour = m_worldColour;
    drawList.resize(count);
    for (u32 i = 0; i < count; ++i)
    {
        // Reverses the winding: for four vertices the order read is 3, 2, 1, 0. The copy keeps the
        // stored hull's own colours untouched.
        QUADCUSTOMVERTEX vertex = m_clippedHull[count - 1 - i];
        vertex.r = float(colour.r);
        vertex.g = float(colour.g);
        vertex.b = float(colour.b);
        vertex.a = float(colour.a);
        drawList[i] = vertex;
    }
}

void ComponentVisual::DrawOutline(const Colour& colour)
{
    if (m_outlineVertices.empty())
    {
        return;
    }
    // Recolours the stored outline in place, so the colour stays until the next call or rebuild.
    for (QUADCUSTOMVERTEX& vertex : m_outlineVertices)
    {
        SetVertexColour(vertex, colour);
    }
    DrawImmediatePrimitives(AsImmediate(m_outlineVertices.data()), u32(m_outlineVertices.size()),
                            IMMEDIATE_LINE_STRIP, colour.a < 255, nullptr, SmartPtr<Texture>());
}

void ComponentVisual::DrawOriginMarker(const Colour& colour)
{
    const Vector3 p = m_worldTransform.GetTranslation();
    // Consecutive pairs form one line each. At (200, 100) they run from (195, 100) to (205, 100)
    // and from (200, 95) to (200, 105). The loop below indexes these rows by m_markerVertexCount,
    // so the two sizes must change together.
    const float ends[4][2] = {{p.x - kMarkerHalfLength, p.y},
                              {p.x + kMarkerHalfLength, p.y},
                              {p.x, p.y - kMarkerHalfLength},
                              {p.x, p.y + kMarkerHalfLength}};
    for (u32 i = 0; i < m_markerVertexCount; ++i)
    {
        m_markerVertices[i].x = ends[i][0];
        m_markerVertices[i].y = ends[i][1];
        SetVertexColour(m_markerVertices[i], colour);
    }
    DrawImmediatePrimitives(AsImmediate(m_markerVertices), m_markerVertexCount, IMMEDIATE_LINES, false,
                            nullptr, SmartPtr<Texture>());
}
} // namespace Vellum
