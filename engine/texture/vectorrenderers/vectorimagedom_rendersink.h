// The interface vector image nodes render into: path commands framed as shapes drawn with a render context.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/texture/vectorrenderers/vectorimagedom_pathsink.h"
#include "engine/texture/vectorrenderers/vectorimagedom_rendercontext.h"

namespace Vellum::VectorImageDOM
{
// Implemented by rasterisers. A shape is BeginShape, path commands, RenderShape; an ellipse is DrawEllipse,
// RenderShape.
class IRenderSink : public IPathSink
{
public:
    // Starts a shape drawn with context; bounds are the shape's own bounds before the context's transform
    // (a zero rectangle for a shape without extent, such as a path of moves only).
    virtual void BeginShape(const RenderContext& context, VellumRectangleT<float> bounds) = 0;
    // Draws the path collected since BeginShape (or DrawEllipse): fill, then stroke, as the context says.
    virtual void RenderShape() = 0;
    // A whole ellipse with that context; followed by RenderShape and not preceded by BeginShape.
    virtual void DrawEllipse(const RenderContext& context, float cx, float cy, float rx, float ry) = 0;
};
} // namespace Vellum::VectorImageDOM
