// Bounds and rendering of the vector image nodes.
#include "engine/texture/vectorrenderers/vectorimagedom_nodes.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/vectorrenderers/vectorimagedom_document.h"

#include <algorithm>

namespace Vellum::VectorImageDOM
{
// Implements the nodes' two jobs, measuring and drawing. The plain calls create a walk and pass it
// to the walk forms; containers enter it around their children, while leaves ignore it and answer
// through GetOwnBounds and RenderShape. Style flows downwards as a copied context refined at each
// node, and transforms are applied to bounds on the way back up. Shapes reach the sink as a begin
// call, path commands and a final RenderShape. Construction hands the node to its document, so
// nodes must be created with new.
BaseRenderable::BaseRenderable(Document& document) : m_document(&document)
{
    document.RegisterRenderable(this);
}

// Skips registration, which would put the document in the list of nodes it owns and deletes.
BaseRenderable::BaseRenderable(Document& document, DocumentTag) : m_document(&document) {}

VellumRectangleT<float> BaseRenderable::GetBounds() const
{
    RenderWalk walk;
    return GetBounds(walk);
}

VellumRectangleT<float> BaseRenderable::GetTransformedBounds() const
{
    RenderWalk walk;
    return GetTransformedBounds(walk);
}

void BaseRenderable::Render(const RenderContext& parent, IRenderSink& sink) const
{
    RenderWalk walk;
    Render(parent, sink, walk);
}

VellumRectangleT<float> BaseRenderable::GetTransformedBounds(RenderWalk& walk) const
{
    // Virtual call with the caller's walk, so a container below still sees which nodes are already
    // entered.
    const VellumRectangleT<float> bounds = GetBounds(walk);
    return m_style.transform.IsSet() ? m_style.transform.Get().TransformBounds(bounds) : bounds;
}

void BaseRenderable::Render(const RenderContext& parent, IRenderSink& sink, RenderWalk&) const
{
    RenderShape(ContextFor(parent), sink);
}

RenderContext BaseRenderable::ContextFor(const RenderContext& parent) const
{
    // Refines a copy, so the parent's context stays intact for the next sibling.
    RenderContext context = parent;
    context.ApplyStyle(m_style);
    return context;
}

void GeometryGroup::AddChild(RenderableReference child)
{
    // May be null: a reference to an id that is not defined yet is accepted and can gain its
    // target later.
    IRenderable* const renderable = child.Get();
    DEBUG_ASSERT(renderable == NULL || &renderable->GetDocument() == &GetDocument());
    m_children.push_back(child);
}

VellumRectangleT<float> GeometryGroup::ChildrenBounds(RenderWalk& walk) const
{
    VellumRectangleT<float> bounds(0.0f, 0.0f, 0.0f, 0.0f);
    // A refused Enter returns without Leave; only a successful one is balanced at the end.
    if (!walk.Enter(this))
    {
        return bounds;
    }
    for (const RenderableReference& child : m_children)
    {
        if (const IRenderable* target = child.Get())
        {
            const VellumRectangleT<float> childBounds = target->GetTransformedBounds(walk);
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

VellumRectangleT<float> Use::GetBounds(RenderWalk& walk) const
{
    const IRenderable* const node = target.Get();
    // Tested before Enter, so this early return has no Leave to make up for.
    if (node == nullptr)
    {
        DEBUG_WARNING("VectorImageDOM::Use doesn't point to a renderable!");
        return VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (!walk.Enter(this))
    {
        return VellumRectangleT<float>(0.0f, 0.0f, 0.0f, 0.0f);
    }
    // Includes the target's own transform but not this node's, which GetTransformedBounds adds for
    // the caller.
    const VellumRectangleT<float> bounds = node->GetTransformedBounds(walk);
    walk.Leave();
    return bounds;
}

void Use::Render(const RenderContext& parent, IRenderSink& sink, RenderWalk& walk) const
{
    const IRenderable* const node = target.Get();
    if (node == nullptr)
    {
        DEBUG_WARNING("VectorImageDOM::Use doesn't point to a renderable!");
        return;
    }
    if (!walk.Enter(this))
    {
        return;
    }
    // This node's style is applied first and the target's on top of it, so the target's own
    // settings win.
    node->Render(ContextFor(parent), sink, walk);
    walk.Leave();
}

VellumRectangleT<float> Line::GetOwnBounds() const
{
    return LineSegmentBounds(start, end);
}

void Line::Render(const RenderContext& parent, IRenderSink& sink, RenderWalk&) const
{
    // A line has no inside: unfilled unless it says otherwise, and stroked with the inherited stroke
    // colour even where no ancestor set a stroke.
    RenderContext context = parent;
    context.fill.type = PT_NONE;
    if (context.stroke.type == PT_NONE)
    {
        context.stroke.type = PT_COLOUR;
    }
    // Comes after the defaults above so that the line's own fill and stroke can override them.
    // ContextFor would not do here, as it applies the style straight to the parent's context.
    context.ApplyStyle(GetStyle());
    RenderShape(context, sink);
}

void Line::RenderShape(const RenderContext& context, IRenderSink& sink) const
{
    sink.BeginShape(context, GetOwnBounds());
    sink.MoveTo(start);
    sink.LineTo(end);
    sink.EndPath();
    sink.RenderShape();
}

void Path::RenderShape(const RenderContext& context, IRenderSink& sink) const
{
    sink.BeginShape(context, GetOwnBounds());
    data.Replay(sink);
    sink.EndPath();
    sink.RenderShape();
}

void Rect::Outline(IPathSink& sink) const
{
    const float l = rect.left;
    const float t = rect.top;
    const float r = rect.right;
    const float b = rect.bottom;
    // One zero radius is enough for square corners, whatever the other one is.
    if (cornerRadii.x == 0.0f || cornerRadii.y == 0.0f)
    {
        sink.MoveTo(Vector2(l, t));
        sink.LineTo(Vector2(r, t));
        sink.LineTo(Vector2(r, b));
        sink.LineTo(Vector2(l, b));
        sink.ClosePath();
        return;
    }
    // Each radius is capped at half its side, so opposite corners meet at most in the middle. A
    // width of 10 with a radius of 8 gives rx = 5, and the top edge then runs from l + 5 to r - 5,
    // a line of no length.
    const float rx = (r - l) / 2.0f > cornerRadii.x ? cornerRadii.x : (r - l) / 2.0f;
    const float ry = (b - t) / 2.0f > cornerRadii.y ? cornerRadii.y : (b - t) / 2.0f;
    const Vector2 radii(rx, ry);
    // Starts on the left edge just below the top-left corner and goes round by way of the top,
    // right and bottom edges. The left edge has no LineTo: the final ClosePath draws it.
    sink.MoveTo(Vector2(l, t + ry));
    sink.ArcTo(radii, 0.0f, false, true, Vector2(l + rx, t));
    sink.LineTo(Vector2(r - rx, t));
    sink.ArcTo(radii, 0.0f, false, true, Vector2(r, t + ry));
    sink.LineTo(Vector2(r, b - ry));
    sink.ArcTo(radii, 0.0f, false, true, Vector2(r - rx, b));
    sink.LineTo(Vector2(l + rx, b));
    sink.ArcTo(radii, 0.0f, false, true, Vector2(l, b - ry));
    sink.ClosePath();
}

void Rect::RenderShape(const RenderContext& context, IRenderSink& sink) const
{
    sink.BeginShape(context, rect);
    // Outline ends with ClosePath in both of its forms, so no EndPath follows.
    Outline(sink);
    sink.RenderShape();
}

VellumRectangleT<float> Ellipse::GetOwnBounds() const
{
    return VellumRectangleT<float>(centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y);
}

void Ellipse::RenderShape(const RenderContext& context, IRenderSink& sink) const
{
    // The negated test also rejects NaN radii.
    if (!(radii.x > 0.0f && radii.y > 0.0f))
    {
        return;
    }
    sink.DrawEllipse(context, centre.x, centre.y, radii.x, radii.y);
    sink.RenderShape();
}

// Bounds are stored, not derived on demand: measuring and drawing both read the stored value, so
// call this after changing points.
void Polyline::UpdateBounds()
{
    if (points.empty())
    {
        return;
    }
    // Seeded from the first point, so neither the old bounds nor the origin leaks in. Points (5,
    // 5) and (8, 2) give left 5, top 2, right 8, bottom 5.
    bounds = VellumRectangleT<float>(points[0].x, points[0].y, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
    {
        const Vector2 p = points[i];
        // The else is enough because left never exceeds right, so a point cannot lie beyond both.
        if (p.x < bounds.left)
            bounds.left = p.x;
        else if (p.x > bounds.right)
            bounds.right = p.x;
        if (p.y < bounds.top)
            bounds.top = p.y;
        else if (p.y > bounds.bottom)
            bounds.bottom = p.y;
    }
}

void Polyline::RenderShape(const RenderContext& context, IRenderSink& sink) const
{
    if (points.size() < 2)
    {
        return;
    }
    sink.BeginShape(context, bounds);
    sink.MoveTo(points[0]);
    for (size_t i = 1; i < points.size(); ++i)
    {
        sink.LineTo(points[i]);
    }
    // The only difference between the two kinds: a polygon overrides IsClosed and gets its last
    // edge from ClosePath, without repeating the first point.
    if (IsClosed())
    {
        sink.ClosePath();
    }
    else
    {
        sink.EndPath();
    }
    sink.RenderShape();
}
} // namespace Vellum::VectorImageDOM
