// A linear or radial gradient of a vector image, with its colour stops and its inheritance by id.
#pragma once

#include "engine/containers/matrix32.h"
#include "engine/texture/vectorrenderers/vectorimagedom_paint.h"

#include <vector>

namespace Vellum::VectorImageDOM
{
// Created by the reader and owned by the document once stored there (Document::SetComplexPaintMethod).
class ComplexPaintMethod
{
public:
    struct ColourStop
    {
        float offset;
        Colour colour; // its alpha carries the stop opacity
    };

    u32 gradientType = GT_LINEAR;
    std::vector<ColourStop> stops; // in document order, neither sorted nor clamped
    u32 gradientUnits = GU_UNSET;
    Matrix32 gradientTransform = Matrix32::Identity();
    u32 spreadMethod = SM_UNSET;
    AsciiString href; // id of a gradient to inherit from; cleared once resolved
    // Linear: x1, y1, x2, y2 (the fifth unused). Radial: cx, cy, r, fx, fy.
    float geometry[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};

    // Follows the href chain (iteratively, so a long chain cannot exhaust the stack; a chain that loops
    // back ends because each href is cleared as it is followed). A gradient without stops takes its
    // parent's; unset units and spread are taken from the parent, then default to objectBoundingBox and pad.
    // Geometry and transform are never inherited. A second call finds the work done.
    void ResolveHref(Document& document);
};
} // namespace Vellum::VectorImageDOM
