// The effective drawing state of a vector image node, inherited from its ancestors and refined by its style.
#pragma once

#include "engine/texture/vectorrenderers/vectorimagedom_style.h"

namespace Vellum::VectorImageDOM
{
// Plain values, copied from parent to child. The renderer creates the first one with its transform set to
// the image-to-pixel mapping.
struct RenderContext
{
    float strokeWidth = 0.0f;
    PaintMethod stroke;
    PaintMethod fill;
    float fillOpacity = 1.0f;
    u32 fillRule = FR_NONZERO;
    Matrix32 transform = Matrix32::Identity(); // node coordinates to output coordinates

    // Replaces each field the style sets; a set transform acts before the inherited one. Paints are copied
    // as they are (not resolved here).
    void ApplyStyle(const Style& style);
};
} // namespace Vellum::VectorImageDOM
