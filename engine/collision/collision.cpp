// The collision pair tests and the shapes' common base.
#include "engine/collision/collision.h"

#include "engine/collision/colaabb.h"
#include "engine/collision/colline.h"
#include "engine/collision/colsphere.h"
#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"

#include <algorithm>
#include <cmath>

namespace Vellum
{
namespace
{
// Tests pairs of shapes for overlap and can give a vector for the depth, for the shapes' Collide
// methods to use. Its direction depends on the pair: sphere-sphere, box-box and sphere-line run
// from the first shape to the second, box-sphere and box-line from the second to the first, and
// line-line along the first segment. On a miss the sphere-sphere and box-sphere tests zero out,
// while the others leave it untouched. Touching counts as a hit only for box-line among the tests
// with a box or sphere.
float Sign(float v)
{
    return v < 0.0f ? -1.0f : 1.0f;
}

// Returns a reference so that the box tests can write one axis of out by index.
float& Component(Vector3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

float Component(const Vector3& v, int axis)
{
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}

// The axis of least overlap: z when its depth is at most the others', else y when at most x's, else x.
int SmallestDepthAxis(float depthX, float depthY, float depthZ)
{
    if (depthZ <= std::min(depthX, depthY))
    {
        return 2;
    }
    return depthY <= depthX ? 1 : 0;
}
} // namespace

bool ColShape::Intersect(const Vector3&, const Vector3&) const
{
    DEBUG_PANIC("Feature Not Implemented");
    return false;
}

bool CollideSphereSphere(const ColSphere& a, const ColSphere& b, Vector3* out)
{
    Vector3 d = a.m_position - b.m_position;
    if (out != nullptr)
    {
        *out = Vector3::Zero;
    }
    const float reach = a.m_radius + b.m_radius;
    if (d.LengthSquared() >= reach * reach)
    {
        return false;
    }
    if (out != nullptr)
    {
        const float length = d.Length();
        // Negative here, which turns d round to point from a to b. Radii of 2 with centres at x =
        // 0 and x = 3 give 3 - 4 = -1 times (-1, 0, 0), so out is (1, 0, 0). With equal centres d
        // stays zero, and so does out.
        const float penetration = length - reach;
        if (length > 0.0f)
        {
            d = d / length;
        }
        *out = d * penetration;
    }
    return true;
}

bool CollideSphereLine(const ColSphere& s, const ColLine& l, Vector3* out)
{
    Vector3 closest = Vector3::Zero;
    ClosestPointOnLine(l.m_position, l.m_end, s.m_position, closest);
    Vector3 q = closest - s.m_position;
    if (q.LengthSquared() >= s.m_radius * s.m_radius)
    {
        return false;
    }
    const float length = q.Length();
    q.Normalise();
    q *= std::fabs(s.m_radius - length);
    if (out != nullptr)
    {
        *out = q;
    }
    return true;
}

bool CollideLineLine(const ColLine& a, const ColLine& b, Vector3* out)
{
    const Vector3 u = a.m_end - a.m_position;
    const Vector3 v = b.m_end - b.m_position;
    const Vector3 w = a.m_position - b.m_position;
    const float A = u.Dot(u);
    const float B = u.Dot(v);
    const float C = v.Dot(v);
    const float D = u.Dot(w);
    const float E = v.Dot(w);
    const float denominator = A * C - B * B;
    float sc;
    float tc;
    if (denominator < 0.000001f)
    {
        // Nearly parallel.
        sc = 0.0f;
        // With sc fixed at 0, a's start is the point tested against b. The larger of B and C is
        // the divisor. If b has no length the division gives NaN, which the negated test below
        // turns into a miss.
        tc = C < B ? D / B : E / C;
    }
    else
    {
        sc = (B * E - C * D) / denominator;
        tc = (A * E - B * D) / denominator;
    }
    const Vector3 gap = w + u * sc - v * tc;
    if (!(gap.LengthSquared() < 0.00001f && sc >= 0.0f && sc <= 1.0f && tc >= 0.0f && tc <= 1.0f))
    {
        return false;
    }
    if (out != nullptr)
    {
        *out = sc >= 0.5f ? -u * (1.0f - sc) : u * sc;
    }
    return true;
}

bool CollideAABBAABB(const ColAABB& a, const ColAABB& b, Vector3* out)
{
    const Vector3 d = a.m_position - b.m_position;
    float r[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        // Negative means overlap. Half extents of 2 with centres 3 apart on x give 3 - 4 = -1.
        r[axis] = std::fabs(Component(d, axis)) -
                  (Component(a.m_halfExtents, axis) + Component(b.m_halfExtents, axis));
        if (r[axis] >= 0.0f)
        {
            return false;
        }
    }
    if (out != nullptr)
    {
        *out = Vector3::Zero;
        const int axis = SmallestDepthAxis(std::fabs(r[0]), std::fabs(r[1]), std::fabs(r[2]));
        // Sign answers 1 for zero, so boxes with equal centres still get a direction.
        Component(*out, axis) = -Sign(Component(d, axis)) * std::fabs(r[axis]);
    }
    return true;
}

bool CollideAABBSphere(const ColAABB& box, const ColSphere& s, Vector3* out)
{
    const Vector3 d = box.m_position - s.m_position;
    if (out != nullptr)
    {
        *out = Vector3::Zero;
    }
    float r[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        // Treats the sphere as a box, which lets some misses near corners through. For a box with
        // half extents 1 at the origin and a sphere of radius 1 at (1.9, 1.9, 0), x and y both
        // give -0.1, yet the nearest point (1, 1, 0) is about 1.27 away and the later test rejects
        // it.
        r[axis] = std::fabs(Component(d, axis)) - (Component(box.m_halfExtents, axis) + s.m_radius);
        if (r[axis] >= 0.0f)
        {
            return false;
        }
    }

    const Vector3 low = box.m_position - box.m_halfExtents;
    const Vector3 high = box.m_position + box.m_halfExtents;
    // std::clamp needs low <= high, so half extents must not be negative.
    const Vector3 nearest(std::clamp(s.m_position.x, low.x, high.x),
                          std::clamp(s.m_position.y, low.y, high.y),
                          std::clamp(s.m_position.z, low.z, high.z));
    if (nearest == s.m_position)
    {
        // The centre is inside the box: push along the axis of least coarse overlap.
        if (out != nullptr)
        {
            // Ties go to y over x, and to either of them over z, unlike SmallestDepthAxis, which
            // prefers z.
            const int candidate = std::fabs(r[1]) > std::fabs(r[0]) ? 0 : 1;
            const int axis = std::fabs(r[candidate]) > std::fabs(r[2]) ? 2 : candidate;
            Component(*out, axis) = Sign(Component(d, axis)) * std::fabs(r[axis]);
        }
        return true;
    }

    Vector3 q = nearest - s.m_position;
    if (q.LengthSquared() >= s.m_radius * s.m_radius)
    {
        return false;
    }
    const float length = q.Length();
    q.Normalise();
    q *= std::fabs(length - s.m_radius);
    if (out != nullptr)
    {
        *out = q;
    }
    return true;
}

bool CollideAABBLine(const ColAABB& box, const ColLine& l, Vector3* out)
{
    if (box.m_halfExtents == Vector3::Zero)
    {
        return false;
    }

    // The three box axes against the segment's own box.
    const Vector3 half = (l.m_end - l.m_position) / 2.0f;
    const Vector3 middle = l.m_position + half;
    const Vector3 extent(std::fabs(half.x), std::fabs(half.y), std::fabs(half.z));
    const Vector3 c = box.m_position - middle;
    float s[3];
    for (int axis = 0; axis < 3; ++axis)
    {
        s[axis] =
            std::fabs(Component(c, axis)) - (Component(box.m_halfExtents, axis) + Component(extent, axis));
        // Zero passes, so a segment and a box that are both flat at the same z can still meet.
        if (s[axis] > 0.0f)
        {
            return false;
        }
    }

    // The segment's normal in the x-y plane, turned away from the box centre: the box is separated when
    // all of it lies behind the segment's line. With the three axes above this decides every segment in
    // the x-y plane exactly; a segment along z has no such normal and is decided by the axes above.
    const Vector3 direction = l.m_end - l.m_position;
    Vector3 normal(-direction.y, direction.x, 0.0f);
    float boxSide = 0.0f;
    if (PointOnPlaneSide(box.m_position, l.m_position, normal, boxSide))
    {
        normal = -normal;
    }
    normal.Normalise();

    float boxMax = -INFINITY;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3 offset((corner & 1) != 0 ? box.m_halfExtents.x : -box.m_halfExtents.x,
                             (corner & 2) != 0 ? box.m_halfExtents.y : -box.m_halfExtents.y,
                             (corner & 4) != 0 ? box.m_halfExtents.z : -box.m_halfExtents.z);
        boxMax = std::max(boxMax, normal.Dot(box.m_position + offset));
    }
    const float segmentMin = std::min(normal.Dot(l.m_position), normal.Dot(l.m_end));
    // A box with half extents 1 at the origin and the segment (3, 0, 0) to (0, 3, 0) pass the axis
    // tests, but boxMax is about 1.41 and segmentMin about 2.12, so the gap of 0.71 separates
    // them.
    const float gap = segmentMin - boxMax;
    if (gap > 0.0f)
    {
        return false;
    }

    if (out != nullptr)
    {
        *out = Vector3::Zero;
        // The smallest of the x, y and normal depths gives the vector; z takes no part. As gap is
        // not positive here, normal * gap points towards the box: the segment (1.5, 0, 0) to (0,
        // 1.5, 0) against that same box gives about (-0.25, -0.25, 0).
        const float ax = std::fabs(s[0]);
        const float ay = std::fabs(s[1]);
        const float g = std::fabs(gap);
        if (ay > ax)
        {
            if (g < ax)
            {
                *out = normal * gap;
            }
            else
            {
                out->x = Sign(c.x) * ax;
            }
        }
        else
        {
            if (g < ay)
            {
                *out = normal * gap;
            }
            else
            {
                out->y = Sign(c.y) * ay;
            }
        }
    }
    return true;
}
} // namespace Vellum
