// Polyline bounds and rendering (closed for polygons).
#include "engine/texture/vectorrenderers/vectorimagedom_polyline.h"

namespace Vellum::VectorImageDOM
{
// Measures a list of points and draws it as one shape of straight lines, with IsClosed choosing
// the ending. Rendering passes on the stored bounds without measuring again, so UpdateBounds has
// to run after points change.
void Polyline::UpdateBounds()
{
    if (points.empty())
    {
        return;
    }
    // Starting from the first point keeps (0, 0) out of the box. It also keeps left <= right, so
    // one point can never move both edges.
    bounds = VellumRectangleT<float>(points[0].x, points[0].y, points[0].x, points[0].y);
    for (size_t i = 1; i < points.size(); ++i)
    {
        const Vector2 p = points[i];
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
