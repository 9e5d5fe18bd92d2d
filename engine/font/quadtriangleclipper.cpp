// Cutting one triangle of 2D text vertices by a plane.
#include "engine/font/quadtriangleclipper.h"

namespace Vellum
{
namespace
{
// Packs the four channels into one value so OnEdge can compare two colours in a single test; only
// equality matters, not the channel order.
u32 PackedColour(const QUADCUSTOMVERTEX& v)
{
    return (u32(v.a) << 24) | (u32(v.r) << 16) | (u32(v.g) << 8) | u32(v.b);
}

// The point at t on the way from from to to.
QUADCUSTOMVERTEX OnEdge(const QUADCUSTOMVERTEX& from, const QUADCUSTOMVERTEX& to, float t)
{
    QUADCUSTOMVERTEX v = from;
    v.x = from.x + t * (to.x - from.x);
    v.y = from.y + t * (to.y - from.y);
    v.z = from.z + t * (to.z - from.z);
    v.u = from.u + t * (to.u - from.u);
    v.v = from.v + t * (to.v - from.v);
    v.nx = 0.0f;
    v.ny = 0.0f;
    v.nz = 1.0f;
    // Equal colours keep the copy taken from the start vertex, so a uniformly coloured triangle
    // gets no rounding from the blend.
    if (PackedColour(from) != PackedColour(to))
    {
        v.r = from.r + t * (to.r - from.r);
        v.g = from.g + t * (to.g - from.g);
        v.b = from.b + t * (to.b - from.b);
        v.a = from.a + t * (to.a - from.a);
    }
    return v;
}
} // namespace

void ClipTriangleAgainstPlane(const QUADCUSTOMVERTEX* triangle, std::vector<QUADCUSTOMVERTEX>& out,
                              std::vector<u32>* newIndices, float x, float y, float z, float w, bool clipMode)
{
    float d[3];
    int insideCount = 0;
    for (int i = 0; i < 3; ++i)
    {
        const QUADCUSTOMVERTEX& v = triangle[i];
        d[i] = x * v.x + y * v.y + z * v.z + w;
        // A vertex exactly on the plane has distance 0, which is not above the epsilon, so it
        // counts as outside.
        insideCount += d[i] > kQuadClipInsideEpsilon ? 1 : 0;
    }
    if (insideCount == 0 || insideCount == 3)
    {
        if (!clipMode || insideCount == 3)
        {
            out.insert(out.end(), triangle, triangle + 3);
        }
        return;
    }

    // The lone vertex is the only one on its side.
    int lone = 0;
    for (int i = 0; i < 3; ++i)
    {
        const bool inside = d[i] > kQuadClipInsideEpsilon;
        // With one vertex inside this matches the inside one; with two inside it matches the
        // outside one.
        if (inside == (insideCount == 1))
        {
            lone = i;
            break;
        }
    }
    const int ia = (lone + 1) % 3;
    const int ib = (lone + 2) % 3;
    const QUADCUSTOMVERTEX& S = triangle[lone];
    const QUADCUSTOMVERTEX& A = triangle[ia];
    const QUADCUSTOMVERTEX& B = triangle[ib];
    // The distances lie on different sides of the epsilon, so the divisor is not zero. With A at
    // -1 and S at 3, t is -1 / -4 = 0.25, a quarter of the way from A to S.
    const QUADCUSTOMVERTEX IA = OnEdge(A, S, d[ia] / (d[ia] - d[lone]));
    const QUADCUSTOMVERTEX IB = OnEdge(B, S, d[ib] / (d[ib] - d[lone]));

    const bool loneSide = !clipMode || insideCount == 1;
    const bool otherSide = !clipMode || insideCount == 2;
    const auto emit = [&](const QUADCUSTOMVERTEX& v, bool isNew)
    {
        if (isNew && newIndices != nullptr)
        {
            // Taken before the push, so the size is the index the vertex is about to get, counting
            // whatever out already held.
            newIndices->push_back(u32(out.size()));
        }
        out.push_back(v);
    };
    if (loneSide)
    {
        emit(S, false), emit(IA, true), emit(IB, true);
    }
    if (otherSide)
    {
        // Shared corners are repeated, not indexed: split mode starting from an empty out appends
        // nine vertices and reports 1, 2, 3, 4 and 7 as new.
        emit(IB, true), emit(IA, true), emit(B, false);
        emit(B, false), emit(IA, true), emit(A, false);
    }
}
} // namespace Vellum
