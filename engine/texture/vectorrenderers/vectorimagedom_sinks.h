// The two output interfaces through which vector image shapes describe themselves: path commands, and
// path commands framed as shapes drawn with a render context.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/texture/vectorrenderers/vectorimagedom_style.h"

namespace Vellum::VectorImageDOM
{
// Receives path geometry in user-space coordinates (y down). After ClosePath the current point is the start
// of the subpath that was closed, as SVG defines.
class IPathSink
{
public:
    virtual ~IPathSink() = default;
    virtual void MoveTo(Vector2 point) = 0;
    virtual void LineTo(Vector2 point) = 0;
    virtual void CubicTo(Vector2 control1, Vector2 control2, Vector2 end) = 0;
    virtual void QuadTo(Vector2 control, Vector2 end) = 0;
    // The SVG elliptical arc from the current point; rotation of the x axis in radians.
    virtual void ArcTo(Vector2 radii, float rotation, bool largeArc, bool sweep, Vector2 end) = 0;
    virtual void ClosePath() = 0;
    // Ends the current subpath without closing it.
    virtual void EndPath() = 0;
};

// What nodes render into (the rasteriser implements it).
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
