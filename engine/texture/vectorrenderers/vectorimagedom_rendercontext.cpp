// Refining the inherited drawing state by a node's style.
#include "engine/texture/vectorrenderers/vectorimagedom_rendercontext.h"

namespace Vellum::VectorImageDOM
{
// Overlays a node's style on the state copied from its parent; fields the style leaves unset keep
// their inherited value.
void RenderContext::ApplyStyle(const Style& style)
{
    if (style.transform.IsSet())
    {
        Matrix32 combined;
        // Multiply reads the inherited transform while writing its result, so the result goes to a
        // separate matrix first.
        style.transform.value.Multiply(transform, combined);
        transform = combined;
    }
    if (style.strokeWidth.IsSet())
        strokeWidth = style.strokeWidth.value;
    if (style.stroke.IsSet())
        stroke = style.stroke.value;
    if (style.fillOpacity.IsSet())
        fillOpacity = style.fillOpacity.value;
    if (style.fill.IsSet())
        fill = style.fill.value;
    if (style.fillRule.IsSet())
        fillRule = style.fillRule.value;
}
} // namespace Vellum::VectorImageDOM
