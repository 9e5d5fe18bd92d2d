// Rectangle outlines, square or rounded.
#include "engine/texture/vectorrenderers/vectorimagedom_rect.h"

namespace Vellum::VectorImageDOM
{
// Sends a rectangle's outline to any path sink, clockwise on screen with y down, and RenderShape
// frames that outline as a shape. The bounds passed on are the rectangle itself, since rounding
// corners never extends it.
void Rect::Outline(IPathSink& sink) const
{
    const float l = rect.left;
    const float t = rect.top;
    const float r = rect.right;
    const float b = rect.bottom;
    if (cornerRadii.x == 0.0f || cornerRadii.y == 0.0f)
    {
        sink.MoveTo(Vector2(l, t));
        sink.LineTo(Vector2(r, t));
        sink.LineTo(Vector2(r, b));
        sink.LineTo(Vector2(l, b));
        sink.ClosePath();
        return;
    }
    // Limited to half the side so that opposite corners cannot overlap: a width of 10 with radius
    // 8 gives rx 5, and the top line then has no length.
    const float rx = (r - l) / 2.0f > cornerRadii.x ? cornerRadii.x : (r - l) / 2.0f;
    const float ry = (b - t) / 2.0f > cornerRadii.y ? cornerRadii.y : (b - t) / 2.0f;
    const Vector2 radii(rx, ry);
    // Starts below the top left corner; the final ClosePath draws the left edge.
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
    Outline(sink);
    sink.RenderShape();
}
} // namespace Vellum::VectorImageDOM
