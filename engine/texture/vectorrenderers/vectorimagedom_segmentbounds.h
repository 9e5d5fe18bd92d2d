// Exact bounds of path segments (lines, quadratic and cubic Bézier curves, SVG elliptical arcs) without
// flattening them, and the bounds helpers of the vector image model.
#pragma once

#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"

namespace Vellum::VectorImageDOM
{
// A rectangle whose four edges are exactly 0 means "no bounds".
inline bool IsZero(const VellumRectangleT<float>& r)
{
    return r.left == 0.0f && r.top == 0.0f && r.right == 0.0f && r.bottom == 0.0f;
}
// Grows into by r: a zero into becomes r, otherwise the union of both.
void UniteBounds(VellumRectangleT<float>& into, const VellumRectangleT<float>& r);

// Exact bounds of segments, in the segment's coordinates.
VellumRectangleT<float> LineSegmentBounds(Vector2 p0, Vector2 p1);
VellumRectangleT<float> QuadraticBezierBounds(Vector2 p0, Vector2 control, Vector2 p1);
VellumRectangleT<float> CubicBezierBounds(Vector2 p0, Vector2 control1, Vector2 control2, Vector2 p1);
// An arc whose end equals its start is empty (SVG omits it): its bounds are that single point.
VellumRectangleT<float> EllipticalArcBounds(Vector2 p0, Vector2 radii, float rotation, bool largeArc, bool sweep,
                                            Vector2 p1);

// One coordinate of a Bézier curve, its extrema strictly inside (0, 1), and the direction of a vector.
bool QuadraticExtremum(float a, float b, float c, float& value);
// low <= high; both the same value when only one extremum lies inside.
bool CubicExtrema(float a, float b, float c, float d, float& low, float& high);
float QuadraticBezierValue(float a, float b, float c, float t);
float CubicBezierValue(float a, float b, float c, float d, float t);
// The angle of (x, y) in [0, 2*pi): 0 along +x, pi/2 along +y.
float VectorAngle(float x, float y);
} // namespace Vellum::VectorImageDOM
