// The vector image document: ownership of nodes and gradients, the id table and the image's extent.
#include "engine/texture/vectorrenderers/vectorimagedom_document.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/vectorrenderers/vectorimagedom_segmentbounds.h"

#include <algorithm>

namespace Vellum::VectorImageDOM
{
Document::Document() : GeometryGroup(*this, DocumentTag{}) {}

Document::~Document()
{
    for (IRenderable* node : m_renderables)
    {
        delete node;
    }
    m_renderables.clear();
    m_references.clear();
    // The id table holds plain pointers to gradients owned by m_ownedPaints, so it is emptied
    // before the owners are.
    m_paints.clear();
    m_ownedPaints.clear();
}

void Document::RegisterRenderable(IRenderable* node)
{
    m_renderables.push_back(node);
}

void Document::SetViewBox(float minX, float minY, float width, float height)
{
    // Stored as edges, not as a size: 10, 20, 100, 50 becomes left 10, top 20, right 110, bottom
    // 70.
    m_viewBox = VellumRectangleT<float>(minX, minY, minX + width, minY + height);
}

void Document::SetComplexPaintMethod(const AsciiString& id, ComplexPaintMethod* gradient)
{
    if (gradient == nullptr)
    {
        return;
    }
    // One gradient may be set under several ids, but it must be owned once, or it would be deleted
    // twice.
    const bool known = std::any_of(m_ownedPaints.begin(), m_ownedPaints.end(),
                                   [gradient](const auto& owned) { return owned.get() == gradient; });
    if (!known)
    {
        m_ownedPaints.emplace_back(gradient);
    }
    // Setting an id again redirects later lookups. The earlier gradient stays owned until the
    // document goes, so pointers already handed out remain valid.
    m_paints[id] = gradient;
}

ComplexPaintMethod* Document::GetComplexPaintMethod(const AsciiString& id) const
{
    const auto found = m_paints.find(id);
    return found != m_paints.end() ? found->second : nullptr;
}

RenderableReference& Document::GetReference(const AsciiString& id)
{
    // An unknown id gets an entry with no target, so a reference can be requested before its node
    // exists; a known entry is returned unchanged.
    RenderableReference& ref = m_references.try_emplace(id, nullptr, true).first->second;
    DEBUG_ASSERT_MSG(ref.IsAuthorative(), "Something has gone really wrong and this isn't the authorative "
                                          "reference, this could cause major issues");
    return ref;
}

void Document::SetReference(const AsciiString& id, IRenderable* node)
{
    RenderableReference& ref = GetReference(id);
    // The first node registered under an id wins, and later duplicates are ignored.
    if (ref.IsNull())
    {
        ref.SetTarget(node);
    }
}

VellumRectangleT<float> Document::GetBounds(RenderWalk& walk) const
{
    // A view box that is set decides the extent alone, and the children are not visited.
    if (!IsZero(m_viewBox))
    {
        return m_viewBox;
    }
    VellumRectangleT<float> bounds = ChildrenBounds(walk);
    // Without a view box, content left of or above the origin is cut off: children spanning (-5,
    // -3) to (20, 10) give (0, 0) to (20, 10).
    bounds.left = std::max(bounds.left, 0.0f);
    bounds.top = std::max(bounds.top, 0.0f);
    return bounds;
}
} // namespace Vellum::VectorImageDOM
