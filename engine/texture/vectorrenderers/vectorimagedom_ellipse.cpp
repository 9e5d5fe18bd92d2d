// Ellipse bounds and rendering.
#include "engine/texture/vectorrenderers/vectorimagedom_ellipse.h"

namespace Vellum::VectorImageDOM
{
// Bounds are the centre plus and minus the radii; drawing sends one DrawEllipse, then RenderShape,
// with no path commands between.
VellumRectangleT<float> Ellipse::GetOwnBounds() const
{
    return VellumRectangleT<float>(centre.x - radii.x, centre.y - radii.y, centre.x + radii.x, centre.y + radii.y);
}

void Ellipse::RenderShape(const RenderContext& context, IRenderSink& sink) const
{
    // Negated so that a NaN radius returns here too.
    if (!(radii.x > 0.0f && radii.y > 0.0f))
    {
        return;
    }
    sink.DrawEllipse(context, centre.x, centre.y, radii.x, radii.y);
    sink.RenderShape();
}
} // namespace Vellum::VectorImageDOM
