// A group of vector image nodes drawn in order with a shared style.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_baserenderable.h"

#include <vector>

namespace Vellum::VectorImageDOM
{
// A child reference either holds a node created for this group or follows the document's reference for an
// id ("use"), so a group's graph may be cyclic: its walks stop at a cycle (RenderWalk).
class GeometryGroup : public BaseRenderable
{
public:
    explicit GeometryGroup(Document& document) : BaseRenderable(document) {}

    bool IsType(RenderableType type) const override
    {
        return type == RT_GEOMETRY_GROUP || BaseRenderable::IsType(type);
    }
    // Appends a copy of child (drawing order); a node of another document is reported and appended all the
    // same.
    void AddChild(RenderableReference child);
    const std::vector<RenderableReference>& GetChildren() const { return m_children; }
    void ClearChildren() { m_children.clear(); }

    using BaseRenderable::GetBounds;
    using BaseRenderable::Render;
    // The union of the children's transformed bounds (children with zero bounds skipped).
    VellumRectangleT<float> GetBounds(RenderWalk& walk) const override;
    void Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const override;

protected:
    GeometryGroup(Document& document, DocumentTag tag) : BaseRenderable(document, tag) {}
    VellumRectangleT<float> ChildrenBounds(RenderWalk& walk) const;

private:
    std::vector<RenderableReference> m_children;
};
} // namespace Vellum::VectorImageDOM
