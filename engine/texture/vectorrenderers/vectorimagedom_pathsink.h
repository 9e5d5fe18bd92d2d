// The interface through which vector image geometry is described as path commands.
#pragma once

#include "engine/containers/vector2.h"

namespace Vellum::VectorImageDOM
{
// Receives path geometry in user-space coordinates (y down), all arguments by value. After ClosePath the
// current point is the start of the subpath that was closed, as SVG defines.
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
} // namespace Vellum::VectorImageDOM
