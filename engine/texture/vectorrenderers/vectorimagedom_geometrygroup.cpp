// Group bounds and rendering: every child that has a target, in order, within one guarded walk.
#include "engine/texture/vectorrenderers/vectorimagedom_geometrygroup.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/vectorrenderers/vectorimagedom_segmentbounds.h"

namespace Vellum::VectorImageDOM
{
// Forwards bounds and drawing to the children in stored order, passing one walk down the tree so
// that a group reached again through a reference is cut off. Children are looked up through their
// references on each pass, so one appended without a target is skipped until it is bound.
void GeometryGroup::AddChild(RenderableReference child)
{
    IRenderable* const renderable = child.Get();
    DEBUG_ASSERT(renderable == NULL || &renderable->GetDocument() == &GetDocument());
    m_children.push_back(child);
}

VellumRectangleT<float> GeometryGroup::ChildrenBounds(RenderWalk& walk) const
{
    VellumRectangleT<float> bounds(0.0f, 0.0f, 0.0f, 0.0f);
    if (!walk.Enter(this))
    {
        return bounds;
    }
    for (const RenderableReference& child : m_children)
    {
        if (const IRenderable* target = child.Get())
        {
            const VellumRectangleT<float> childBounds = target->GetTransformedBounds(walk);
            // A zero rectangle means no bounds, so it is left out rather than counted as a point
            // at the origin.
            if (!IsZero(childBounds))
            {
                UniteBounds(bounds, childBounds);
            }
        }
    }
    walk.Leave();
    return bounds;
}

VellumRectangleT<float> GeometryGroup::GetBounds(RenderWalk& walk) const
{
    return ChildrenBounds(walk);
}

void GeometryGroup::Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const
{
    if (!walk.Enter(this))
    {
        return;
    }
    // Built once: each child starts from this same context, unaffected by its siblings' styles.
    const RenderContext context = ContextFor(parent);
    for (const RenderableReference& child : m_children)
    {
        if (const IRenderable* target = child.Get())
        {
            target->Render(context, sink, walk);
        }
    }
    walk.Leave();
}
} // namespace Vellum::VectorImageDOM
