// Splitting one triangle by one 2D line: the step that the clipping tree repeats to cut an opaque-region mesh
// down to the rectangle of a texture that a sprite shows. Also the half-plane helpers and the plane order
// that make a list of clipping lines a set.
#pragma once

#include "engine/containers/plane2d.h"
#include "engine/containers/vector2.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class TriClipperTree;
struct TriClipperIndexList;

// A point is inside (on the positive side of) a plane when normal . p - distance > -kPlaneSideEpsilon and
// outside when it is < kPlaneSideEpsilon: points within the epsilon of the line count for both sides.
constexpr float kPlaneSideEpsilon = 1e-7f;
// Planes whose distances differ by at most this are ordered by their normals.
constexpr float kPlaneOrderDistanceTolerance = 1e-6f;
// The tolerance of the normal comparison in the plane order and of plane equality in plane lists.
constexpr float kPlaneNormalTolerance = 1e-5f;
// An edge fraction closer to 0 than this means the line passes through the edge's start.
constexpr float kEdgeFractionEpsilon = 1e-6f;

// The line through a and b. Walking from a to b with x to the right and y up, the inside is on the right:
// for the corners (xMin, yMin), (xMin, yMax), (xMax, yMax), (xMax, yMin) taken in that order the inside of
// all four lines is the rectangle. a and b must differ (the normal of a zero edge is zero).
Plane2D Plane2DFromPoints(const Vector2& a, const Vector2& b);
// The same line with the sides swapped.
Plane2D Plane2DFlipped(const Plane2D& plane);
// Distances within tolerance and both normal components within tolerance (inclusive).
bool Plane2DIsNear(const Plane2D& p, const Plane2D& q, float tolerance);
// normal . p - distance: positive inside.
inline float Plane2DSignedDistance(const Plane2D& plane, const Vector2& p)
{
    return plane.normal.Dot(p) - plane.distance;
}
// The order of planes in a plane list: by distance when the distances differ by more than
// kPlaneOrderDistanceTolerance, else by normal (x first, then y, each with kPlaneNormalTolerance).
bool Plane2DLess(const Plane2D& a, const Plane2D& b);
// Vector order with tolerance: x decides when the x values differ by more than tolerance, else y when the y
// values do; vectors within tolerance in both components are equivalent.
bool Vector2LessTolerant(const Vector2& a, const Vector2& b, float tolerance);

// Where the pieces of a clip go: the index lists of the inside and the outside child and the tree whose
// shared vertex list the new points join.
struct TriClipperSink
{
    TriClipperIndexList* inside;
    TriClipperIndexList* outside;
    TriClipperTree* tree;
};

// Stateless.
class TriClipper
{
public:
    // Appends the pieces of triangle (a, b, c) to the sink: the whole triangle when all three points lie on
    // one side (a triangle on the line goes inside), otherwise one piece on the side of the lone vertex and
    // one or two on the other side, with at most two new points. The winding of the pieces is not kept.
    // The points are taken by value because adding points may move the tree's vertex list.
    void ClipTriangle(Vector2 a, Vector2 b, Vector2 c, TriClipperSink& sink, Plane2D plane) const;
};
} // namespace Vellum
