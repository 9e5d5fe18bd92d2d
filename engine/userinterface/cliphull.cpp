// Clipping hulls: edge lines, point and rectangle tests, transforms and the edge-by-edge clipping of one
// convex hull by another.
#include "engine/userinterface/cliphull.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/uicomponenttransform.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// Clips convex hulls by walking the edges of one hull and cutting the other against each edge line
// in turn. The edge iterator supplies lines whose normals point inward, which holds only while the
// hull's signed area is positive; MakeRectHull produces that order and TransformHull restores it
// after mirroring. Clipped vertices keep the subject's colours and texture coordinates, while the
// clip hull contributes nothing but its lines.
constexpr float kClipTolerance = 0.00001f;

// The normal is the edge turned by 90 degrees and the second value is its offset along that
// normal. The edge from (0,2) to (10,2) gives normal (0,1) and offset 2, so larger y is inside.
ClipHullEdgeLine EdgeLine(const QUADCUSTOMVERTEX& a, const QUADCUSTOMVERTEX& b)
{
    Vector2T<float> n(a.y - b.y, b.x - a.x);
    n.Normalise(); // a zero-length edge keeps a zero normal
    return ClipHullEdgeLine{n, n.x * a.x + n.y * a.y};
}

enum class Side
{
    Inside,
    On,
    Outside,
};

// Distances within the tolerance of the line count as On, so rounding does not create tiny slivers
// beside an edge.
Side Classify(float distance)
{
    if (distance >= kClipTolerance)
    {
        return Side::Inside;
    }
    return distance > -kClipTolerance ? Side::On : Side::Outside;
}

// The distances a and b weight the two ends. With a = 3 and b = -1, t is 0.75, so x running from 0
// to 8 is cut at 6. Fields not assigned below keep the values of prev.
QUADCUSTOMVERTEX Intersection(const QUADCUSTOMVERTEX& prev, float a, const QUADCUSTOMVERTEX& cur, float b)
{
    if (a - b == 0.0f)
    {
        return prev;
    }
    const float t = a / (a - b);
    const float s = 1.0f - t;
    QUADCUSTOMVERTEX v = prev;
    v.x = s * prev.x + t * cur.x;
    v.y = s * prev.y + t * cur.y;
    v.z = s * prev.z + t * cur.z;
    v.nx = 0.0f;
    v.ny = 0.0f;
    v.nz = 1.0f;
    v.r = s * prev.r + t * cur.r;
    v.g = s * prev.g + t * cur.g;
    v.b = s * prev.b + t * cur.b;
    v.a = s * prev.a + t * cur.a;
    v.u = s * prev.u + t * cur.u;
    v.v = s * prev.v + t * cur.v;
    return v;
}

// Sutherland-Hodgman against one edge line: q = the part of p on the inner side.
void ClipByLine(const ClipHull& p, const ClipHullEdgeLine& line, ClipHull& q)
{
    // q is emptied before p is read, so the two must be different hulls.
    q.Clear();
    q.Reserve(p.Size());
    if (p.IsEmpty())
    {
        return;
    }
    // Starting from the last vertex makes the first pass handle the closing edge.
    const QUADCUSTOMVERTEX* prev = &p[p.Size() - 1];
    float prevDistance = line.Distance(prev->x, prev->y);
    Side prevSide = Classify(prevDistance);
    for (u32 i = 0; i < p.Size(); ++i)
    {
        const QUADCUSTOMVERTEX& cur = p[i];
        const float curDistance = line.Distance(cur.x, cur.y);
        const Side curSide = Classify(curDistance);
        // A cut is computed only between a vertex strictly inside and one strictly outside. A
        // vertex On the line is itself the cut and is added below, so computing one here would
        // duplicate it.
        if (prevSide != Side::On && curSide != Side::On &&
            (prevSide == Side::Inside) != (curSide == Side::Inside))
        {
            q.Add(Intersection(*prev, prevDistance, cur, curDistance));
        }
        if (curSide != Side::Outside)
        {
            q.Add(cur);
        }
        prev = &cur;
        prevDistance = curDistance;
        prevSide = curSide;
    }
}
} // namespace

const ClipHull& ClipHull::Empty()
{
    static const ClipHull s_empty;
    return s_empty;
}

// The sum is not halved, so this is twice the area: a 10 by 4 rectangle in MakeRectHull's order
// gives 80. Callers here need just the sign.
float ClipHull::SignedArea() const
{
    float area = 0.0f;
    const u32 n = Size();
    for (u32 i = 0; i < n; ++i)
    {
        const QUADCUSTOMVERTEX& a = m_vertices[i];
        const QUADCUSTOMVERTEX& b = m_vertices[i + 1 < n ? i + 1 : 0];
        area += a.x * b.y - b.x * a.y;
    }
    return area;
}

void ClipHull::ReverseWinding()
{
    std::reverse(m_vertices.begin(), m_vertices.end());
}

bool ClipHull::Contains(const Vector2T<float>& p) const
{
    if (!IsValidHull(*this))
    {
        return false;
    }
    for (ClipHullEdgeIterator edge(*this); edge.IsValid(); edge.Next())
    {
        // Compared with 0 and not with the tolerance, so a point exactly on an edge is contained.
        if (edge.GetLine().Distance(p.x, p.y) < 0.0f)
        {
            return false;
        }
    }
    return true;
}

// Keeps pointers into the hull's vertices, so the hull must not be resized or rewritten during the
// walk.
ClipHullEdgeIterator::ClipHullEdgeIterator(const ClipHull& hull)
    : m_position(hull.Data()), m_endOfHull(hull.Data() + hull.Size()), m_first(kDefaultQuadCustomVertex)
{
    if (hull.IsEmpty())
    {
        return;
    }
    m_first = hull[0];
    m_more = true;
    Advance();
}

void ClipHullEdgeIterator::Next()
{
    if (m_valid)
    {
        Advance();
    }
}

// Yields as many edges as there are vertices. The closing edge clears m_more, and the call after
// it ends the walk.
void ClipHullEdgeIterator::Advance()
{
    if (!m_more)
    {
        m_valid = false;
        return;
    }
    m_start = m_position;
    ++m_position;
    if (m_position == m_endOfHull)
    {
        m_end = &m_first; // the closing edge, last vertex to the first
        m_more = false;
    }
    else
    {
        m_end = m_position;
    }
    m_line = EdgeLine(*m_start, *m_end);
    ++m_index;
    m_valid = true;
}

bool IsValidHull(const ClipHull& hull)
{
    return hull.Size() > 2;
}

void MakeRectHull(const VellumRectangleT<float>& rect, ClipHull& out)
{
    // Written in place: a hull that held four vertices before is not emptied and grown again.
    out.Resize(4);
    const float corners[4][2] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
    for (u32 i = 0; i < 4; ++i)
    {
        QUADCUSTOMVERTEX& v = out[i];
        v = kDefaultQuadCustomVertex;
        v.x = corners[i][0];
        v.y = corners[i][1];
    }
}

void TransformHull(const ClipHull& in, const UIComponentTransform& m, ClipHull& out)
{
    if (&in != &out)
    {
        out.Resize(in.Size()); // every vertex is written below
    }
    const u32 n = in.Size();
    for (u32 i = 0; i < n; ++i)
    {
        const QUADCUSTOMVERTEX& v = in[i];
        // The point is computed before anything is written, which lets in and out be the same
        // hull. For separate hulls the whole vertex is copied first to carry over colour and
        // texture coordinates.
        const Vector3T<float> p = UIComponentTransform::TransformPoint3(m, Vector3T<float>(v.x, v.y, v.z));
        QUADCUSTOMVERTEX& o = out[i];
        if (&in != &out)
        {
            o = v;
        }
        o.x = p.x;
        o.y = p.y;
        o.z = p.z;
    }
    // A mirroring transform turns the winding over, which would point every edge normal outward and make
    // the hull clip everything away.
    if (out.SignedArea() < 0.0f)
    {
        out.ReverseWinding();
    }
}

HullClassification ClassifyRectAgainstHull(const ClipHull& hull, const VellumRectangleT<float>& rect)
{
    HullClassification answer = HullInside;
    const float corners[4][2] = {
        {rect.left, rect.top}, {rect.right, rect.top}, {rect.left, rect.bottom}, {rect.right, rect.bottom}};
    for (ClipHullEdgeIterator edge(hull); edge.IsValid(); edge.Next())
    {
        u32 inside = 0;
        for (const auto& corner : corners)
        {
            // Corners on the line are not counted, so a rectangle equal to a rectangular hull has
            // 2 corners inside per edge and is HullCrossing, not HullInside.
            if (edge.GetLine().Distance(corner[0], corner[1]) >= kClipTolerance)
            {
                ++inside;
            }
        }
        if (inside == 0)
        {
            return HullOutside;
        }
        if (inside < 4)
        {
            // No early return, since a later edge may still have every corner outside.
            answer = HullCrossing;
        }
    }
    return answer;
}

void IntersectHulls(const ClipHull& clip, const ClipHull& subject, ClipHull& out, ClipHull& scratch)
{
    if (&scratch == &out || &scratch == &clip || &scratch == &subject)
    {
        DEBUG_PANIC(
            "The temporary hull is used as scratch pad memory for the purpose of calculations. It must "
            "not occupy the same memory as any of the other hulls.");
        out.Clear();
        return;
    }
    if (&clip == &subject)
    {
        if (&out != &clip)
        {
            out = clip;
        }
        return;
    }
    ClipHull temporary;
    // The iterator reads clip's vertices throughout, so a result that aliases an input is built
    // aside and copied at the end.
    ClipHull& result = (&out == &clip || &out == &subject) ? temporary : out;
    if (clip.IsEmpty() || subject.IsEmpty())
    {
        result.Clear();
    }
    else
    {
        ClipHullEdgeIterator edge(clip);
        // The first cut goes to scratch, then the passes alternate between result and scratch, so
        // no pass reads the hull it writes.
        ClipByLine(subject, edge.GetLine(), scratch);
        ClipHull* current = &scratch;
        ClipHull* other = &result;
        for (edge.Next(); edge.IsValid() && !current->IsEmpty(); edge.Next())
        {
            ClipByLine(*current, edge.GetLine(), *other);
            std::swap(current, other);
        }
        // After each swap current is the hull last written. Four clip edges end in result and need
        // no copy; three end in scratch.
        if (current == &scratch)
        {
            result = scratch;
        }
    }
    if (&result != &out)
    {
        out = result;
    }
}
} // namespace Vellum
