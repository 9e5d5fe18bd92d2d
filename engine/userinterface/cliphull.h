// Clipping hulls: convex polygons in world (display) coordinates that visual components clip themselves
// and their children with, and that hit tests ask whether a point lies inside.
#pragma once

#include "engine/basicgraphics/quadcustomvertex.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"

#include <vector>

namespace Vellum
{
class UIComponentTransform;

// The vertices run clockwise on a y-down screen (top-left, top-right, bottom-right, bottom-left), so every
// edge's normal points inward. Only x and y take part in the geometry; the other fields ride along.
// Fewer than three vertices make a hull nothing can be clipped against; an empty hull means nothing shows.
class ClipHull
{
public:
    // The shared empty hull the root of the component tree clips with.
    static const ClipHull& Empty();

    u32 Size() const { return u32(m_vertices.size()); }
    bool IsEmpty() const { return m_vertices.empty(); }
    void Clear() { m_vertices.clear(); }
    void Reserve(u32 count) { m_vertices.reserve(count); }
    // Vertices the hull holds without allocating.
    u32 Capacity() const { return u32(m_vertices.capacity()); }
    void Add(const QUADCUSTOMVERTEX& vertex) { m_vertices.push_back(vertex); }
    void Resize(u32 count) { m_vertices.resize(count, kDefaultQuadCustomVertex); }
    QUADCUSTOMVERTEX& operator[](u32 index) { return m_vertices[index]; }
    const QUADCUSTOMVERTEX& operator[](u32 index) const { return m_vertices[index]; }
    const QUADCUSTOMVERTEX* Data() const { return m_vertices.data(); }

    // Twice the area the vertices enclose, positive for the clockwise (y-down) order hulls use.
    float SignedArea() const;
    void ReverseWinding();

    // Inside or on the boundary. False for a hull with fewer than three vertices.
    bool Contains(const Vector2T<float>& p) const;

private:
    std::vector<QUADCUSTOMVERTEX> m_vertices;
};

// The line through one edge of a hull: the distance n.x * x + n.y * y - d is positive inside.
struct ClipHullEdgeLine
{
    Vector2T<float> normal;
    float d;

    float Distance(float x, float y) const { return normal.x * x + normal.y * y - d; }
};

// Walks the edges of a hull in order (vertex 0 to 1, ..., last to 0). An empty hull has no edge; a
// one-vertex hull has one degenerate edge with a zero normal.
class ClipHullEdgeIterator
{
public:
    explicit ClipHullEdgeIterator(const ClipHull& hull);

    bool IsValid() const { return m_valid; }
    void Next();
    s32 GetIndex() const { return m_index; }
    const ClipHullEdgeLine& GetLine() const { return m_line; }
    const QUADCUSTOMVERTEX& GetStart() const { return *m_start; }
    const QUADCUSTOMVERTEX& GetEnd() const { return *m_end; }

private:
    void Advance();

    const QUADCUSTOMVERTEX* m_position;
    const QUADCUSTOMVERTEX* m_endOfHull;
    const QUADCUSTOMVERTEX* m_start = nullptr;
    const QUADCUSTOMVERTEX* m_end = nullptr;
    QUADCUSTOMVERTEX m_first;
    ClipHullEdgeLine m_line{Vector2T<float>(0.0f, 0.0f), 0.0f};
    s32 m_index = -1;
    bool m_more = false;
    bool m_valid = false;
};

bool IsValidHull(const ClipHull& hull);

// Four default vertices at the rectangle's corners, clockwise from the top left.
void MakeRectHull(const VellumRectangleT<float>& rect, ClipHull& out);

// Every vertex's x, y, z through m, translation included; in and out may be the same hull. A transform
// that mirrors the hull (negative area afterwards) has its winding reversed, so a mirrored component
// still clips and takes hits.
void TransformHull(const ClipHull& in, const UIComponentTransform& m, ClipHull& out);

enum HullClassification : s32
{
    HullCrossing = 0,
    HullInside = 1,
    HullOutside = 2,
};

// Where the rectangle lies against the hull. A corner exactly on an edge counts as outside that edge.
HullClassification ClassifyRectAgainstHull(const ClipHull& hull, const VellumRectangleT<float>& rect);

// out = subject clipped by clip. scratch is working memory and must be none of the other three (a panic,
// and out comes back empty); out may be clip or subject.
void IntersectHulls(const ClipHull& clip, const ClipHull& subject, ClipHull& out, ClipHull& scratch);
} // namespace Vellum
