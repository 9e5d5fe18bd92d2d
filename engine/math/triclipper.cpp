// Splitting one triangle by one 2D line, and the half-plane helpers of the clipping tree.
#include "engine/math/triclipper.h"

#include "engine/debug/debugreport.h"
#include "engine/math/triclippertree.h"

#include <cmath>
#include <utility>

namespace Vellum
{
// Cuts a triangle along a line and hands the pieces to the tree's index lists. ClipTriangle
// measures each vertex's signed distance, passes uncut triangles on whole, and otherwise sorts the
// vertices by distance to find the one alone on its side. New points are interpolated on the two
// edges leaving that vertex. The plane helpers build, flip, compare and order the lines, and the
// tree uses them to sort and match its cache keys.
Plane2D Plane2DFromPoints(const Vector2& a, const Vector2& b)
{
    const Vector2 edge = b - a;
    // From (2, 0) to (2, 5) the edge is (0, 5) and the normal (5, 0), which becomes (1, 0) with
    // distance 2: points with x above 2 are inside.
    Vector2 normal(edge.y, -edge.x);
    normal.Normalise();
    return Plane2D(normal, normal.Dot(a));
}

Plane2D Plane2DFlipped(const Plane2D& plane)
{
    return Plane2D(-plane.normal, -plane.distance);
}

bool Plane2DIsNear(const Plane2D& p, const Plane2D& q, float tolerance)
{
    return std::fabs(p.distance - q.distance) <= tolerance && p.normal.Equals(q.normal, tolerance);
}

bool Vector2LessTolerant(const Vector2& a, const Vector2& b, float tolerance)
{
    if (std::fabs(a.x - b.x) > tolerance)
    {
        return a.x < b.x;
    }
    if (std::fabs(a.y - b.y) > tolerance)
    {
        return a.y < b.y;
    }
    return false;
}

bool Plane2DLess(const Plane2D& a, const Plane2D& b)
{
    if (std::fabs(a.distance - b.distance) > kPlaneOrderDistanceTolerance)
    {
        return a.distance < b.distance;
    }
    return Vector2LessTolerant(a.normal, b.normal, kPlaneNormalTolerance);
}

namespace
{
struct SidedPoint
{
    float d;
    Vector2 p;
};

// The point on the edge from p to l at fraction t.
Vector2 OnEdge(const Vector2& p, const Vector2& l, float t)
{
    return p * (1.0f - t) + l * t;
}
} // namespace

void TriClipper::ClipTriangle(Vector2 a, Vector2 b, Vector2 c, TriClipperSink& sink, Plane2D plane) const
{
    TriClipperTree& tree = *sink.tree;
    SidedPoint s[3] = {{Plane2DSignedDistance(plane, a), a},
                       {Plane2DSignedDistance(plane, b), b},
                       {Plane2DSignedDistance(plane, c), c}};

    int insideCount = 0;
    int outsideCount = 0;
    for (const SidedPoint& point : s)
    {
        // A point within the epsilon adds to both counts, so a triangle that only touches the line
        // stays whole: distances 0, 0 and -3 count as three outside.
        insideCount += point.d > -kPlaneSideEpsilon ? 1 : 0;
        outsideCount += point.d < kPlaneSideEpsilon ? 1 : 0;
    }
    if (insideCount == 3 || outsideCount == 3)
    {
        tree.AppendTriangle(insideCount == 3 ? sink.inside : sink.outside, a, b, c);
        return;
    }

    // Ascending by distance.
    if (s[1].d < s[0].d)
    {
        std::swap(s[0], s[1]);
    }
    if (s[2].d < s[1].d)
    {
        std::swap(s[1], s[2]);
        if (s[1].d < s[0].d)
        {
            std::swap(s[0], s[1]);
        }
    }

    // L is alone on its side; A is the vertex farthest from it, B the middle one.
    const bool middleInside = s[1].d >= 0.0f;
    const SidedPoint& lone = middleInside ? s[0] : s[2];
    const SidedPoint& far = middleInside ? s[2] : s[0];
    const Vector2 L = lone.p;
    const Vector2 A = far.p;
    const Vector2 B = s[1].p;
    TriClipperIndexList* loneSide = lone.d >= 0.0f ? sink.inside : sink.outside;
    TriClipperIndexList* otherSide = lone.d >= 0.0f ? sink.outside : sink.inside;

    // Fractions run from A or B towards L. A at distance 3 and L at -1 give 3 / 4 = 0.75. L lies
    // across the line from A, so the divisor is not zero.
    const float EdgeAFrac = (plane.distance - plane.normal.Dot(A)) / plane.normal.Dot(L - A);
    const float EdgeBFrac = (plane.distance - plane.normal.Dot(B)) / plane.normal.Dot(L - B);

    // When the line passes through A or B, that vertex serves as the cut point, which saves a new
    // point and a sliver triangle.
    if (std::fabs(EdgeAFrac) < kEdgeFractionEpsilon)
    {
        const Vector2 X = OnEdge(B, L, EdgeBFrac);
        tree.AppendTriangle(loneSide, L, A, X);
        tree.AppendTriangle(otherSide, X, A, B);
    }
    else if (std::fabs(EdgeBFrac) < kEdgeFractionEpsilon)
    {
        const Vector2 X = OnEdge(A, L, EdgeAFrac);
        tree.AppendTriangle(loneSide, L, X, B);
        tree.AppendTriangle(otherSide, B, X, A);
    }
    else
    {
        DEBUG_ASSERT(EdgeAFrac >= 0 && EdgeAFrac <= 1);
        DEBUG_ASSERT(EdgeBFrac >= 0 && EdgeBFrac <= 1);
        const Vector2 XA = OnEdge(A, L, EdgeAFrac);
        const Vector2 XB = OnEdge(B, L, EdgeBFrac);
        tree.AppendTriangle(loneSide, L, XA, XB);
        tree.AppendTriangle(otherSide, XB, XA, B);
        tree.AppendTriangle(otherSide, B, XA, A);
    }
}
} // namespace Vellum
