// The cache of clipped versions of one opaque-region mesh (triangles in texture coordinates): one node per
// set of clipping lines, all sharing one deduplicated vertex list, so a rectangle that a sprite shows every
// frame is clipped once. The UV cache of the texture layer owns one tree per mesh; the 2D renderer asks it
// for the node of a rectangle's lines.
#pragma once

#include "engine/containers/microbuffer.h"
#include "engine/containers/plane2d.h"
#include "engine/containers/vector2.h"
#include "engine/memory/stlpoolallocator.h"
#include "engine/math/triclipper.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/event.h"

#include <map>
#include <vector>

namespace Vellum
{
class TriClipperTree;

// Every container of a tree takes its memory from one pool of this many bytes per group.
constexpr u32 kTriClipperPoolGroupBytes = 4096;
// Vertices within this distance (in both components) are one vertex.
constexpr float kTriClipperVertexTolerance = 1e-5f;
// Indices are 16 bits and the last two values stay free: a tree holds at most this many vertices. A clip
// that would need more is refused.
constexpr u32 kTriClipperMaxVertices = 65533;
// The shortcut table holds the newest node for 0 to this many - 1 planes.
constexpr int kTriClipperPlaneCountSlots = 8;

using TriClipperIndexVector = std::vector<u16, StlPoolAllocator<u16, kTriClipperPoolGroupBytes>>;
using TriClipperVertexVector = std::vector<Vector2, StlPoolAllocator<Vector2, kTriClipperPoolGroupBytes>>;

// A triangle list: every three entries are one triangle of the tree's vertex list.
struct TriClipperIndexList
{
    explicit TriClipperIndexList(StlPoolAllocatorPool* pool);
    TriClipperIndexVector values;
};

// A set of clipping lines, kept sorted by Plane2DLess. Four fit in place (every rectangle clip).
using TriClipperPlaneList = MicroBuffer<Plane2D, 4>;

// One clipped version of the mesh. Owned by its tree.
struct TriClipperNode
{
    explicit TriClipperNode(StlPoolAllocatorPool* pool);

    TriClipperIndexList indices;
    // The leading indices that belong to translucent triangles; the rest are opaque.
    u32 splitIdx = 0;
    u16 minIdx = 0;
    // The root's vertex count; 65535 for clipped nodes (not narrowed by clipping).
    u16 maxIdx = 0;
    // The lines that produced the node (empty for the root).
    TriClipperPlaneList planes;
    TriClipperNode* next = nullptr;

    u32 IndexCount() const { return u32(indices.values.size()); }
};

// Main (render) thread only; not locked. Nodes and vertices live until the next SetVerts or the tree's end;
// vertices are never removed while the tree lives.
class TriClipperTree
{
public:
    TriClipperTree();
    ~TriClipperTree();
    TriClipperTree(const TriClipperTree&) = delete;
    TriClipperTree& operator=(const TriClipperTree&) = delete;

    // Replaces everything by one root node holding a copy of the mesh. A triangle with an index past the
    // vertex list is reported and left out (splitIdx then counts the translucent triangles kept). Raises
    // onVertsChanged once.
    void SetVerts(const std::vector<u16>& indices, const std::vector<Vector2>& vertices, u32 splitIdx);

    // The unclipped mesh; null before SetVerts. outSplitIdx may be null.
    TriClipperNode* GetRoot(u32* outSplitIdx);

    // The node holding the parts of the root's triangles inside every given plane (the order of the planes
    // does not matter), clipping and caching what is missing. Null, after a report, when the tree was never
    // loaded or when the clip would need more than kTriClipperMaxVertices vertices (nothing is cached then).
    // outSplitIdx (may be null) receives the node's splitIdx, or 0 with a null result.
    TriClipperNode* Find(const Plane2D* planes, u32 numPlanes, u32* outSplitIdx);

    // The vertices every node's indices refer to.
    const TriClipperVertexVector& GetVertices() const { return m_vertices; }

    // The index of v: an existing vertex within kTriClipperVertexTolerance, or v appended. When the vertex
    // list is full this is reported, nothing is added, the tree remembers the refusal and 0 is returned.
    u16 AddVertex(const Vector2& v);

    // Bracket changes so that onVertsChanged is raised once, at EndUpdate, when vertices were added.
    void BeginUpdate();
    void EndUpdate();

    // Deletes every node; the tree then has no root until SetVerts.
    void Clear();

    // The node list, most refined first, the root last.
    const TriClipperNode* GetHead() const { return m_head; }
    u32 GetNodeCount() const;

    // Raised with the tree when its vertex list has grown (or was replaced by SetVerts). A listener must not
    // change the vertices again (reported; that change is not announced).
    Event1<TriClipperTree*> onVertsChanged;

private:
    friend class TriClipper;

    TriClipperNode* ClipPrepend(const Plane2D& plane, TriClipperNode* parent);
    TriClipperNode* ClipAppend(const Plane2D& plane, TriClipperNode* parent);
    // Builds the two children of parent cut by plane and links them into the list; null when the vertex
    // list overflowed (the children are discarded).
    TriClipperNode* MakeChildren(const Plane2D& plane, TriClipperNode* parent, bool prepend);
    void ClipNode(TriClipperNode* parent, const Plane2D& plane, TriClipperNode* a, TriClipperNode* b);
    void InsertNode(TriClipperNode* node);
    void AppendTriangle(TriClipperIndexList* list, const Vector2& a, const Vector2& b, const Vector2& c);

    struct VertexLess
    {
        bool operator()(const Vector2& a, const Vector2& b) const
        {
            return Vector2LessTolerant(a, b, kTriClipperVertexTolerance);
        }
    };
    using VertexLookup = std::map<Vector2, u16, VertexLess,
                                  StlPoolAllocator<std::pair<const Vector2, u16>, kTriClipperPoolGroupBytes>>;

    StlPoolAllocatorPool* m_pool; // one reference held by the tree, the others by its containers
    TriClipper m_clipper;
    TriClipperVertexVector m_vertices;
    VertexLookup m_vertexLookup;
    TriClipperNode* m_nodeForPlaneCount[kTriClipperPlaneCountSlots] = {};
    TriClipperNode* m_head = nullptr;
    bool m_inUpdate = false;
    bool m_vertsChanged = false;
    // Set when AddVertex refused a vertex; the clip in progress is then discarded.
    bool m_vertexOverflow = false;
};
} // namespace Vellum
