// Line bounds and rendering.
#include "engine/texture/vectorrenderers/vectorimagedom_line.h"

#include "engine/texture/vectorrenderers/vectorimagedom_segmentbounds.h"

namespace Vellum::VectorImageDOM
{
VellumRectangleT<float> Line::GetOwnBounds() const
{
    return LineSegmentBounds(start, end);
}

void Line::Render(const RenderContext& parent, IRenderSink& sink, RenderWalk&) const
{
    // Set before the line's own style is applied, so its own fill and stroke still win.
    RenderContext context = parent;
    context.fill.type = PT_NONE;
    if (context.stroke.type == PT_NONE)
    {
        context.stroke.type = PT_COLOUR;
    }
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
} // namespace Vellum::VectorImageDOM
