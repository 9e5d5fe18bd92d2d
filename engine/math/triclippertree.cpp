// The cache of clipped versions of one opaque-region mesh.
#include "engine/math/triclippertree.h"

#include "engine/debug/debugreport.h"

#include <limits>
#include <utility>

namespace Vellum
{
namespace
{
// Caches clipped copies of a mesh as a linked list of nodes, ordered from most planes to fewest,
// over one shared vertex list. SetVerts must come first: it creates the root from which all
// clipping starts. Find sorts the requested planes, picks the first node that already covers a run
// of them and adds the missing planes one level at a time through MakeChildren. Each level sends
// the parent's triangles through the clipper, which calls back into AppendTriangle and AddVertex.
// An update bracket merges the resulting vertex changes into one event.
StlPoolAllocatorPool* NewPool()
{
    StlPoolAllocatorPool* pool = new StlPoolAllocatorPool(kTriClipperPoolGroupBytes, true);
    // This is the tree's own reference, given back by Release in the destructor.
    pool->AddRef();
    return pool;
}

void AppendPlane(TriClipperPlaneList& list, const Plane2D& plane)
{
    const u32 count = list.Count();
    list.Resize(count + 1, 4);
    list[count] = plane;
}
} // namespace

TriClipperIndexList::TriClipperIndexList(StlPoolAllocatorPool* pool)
    : values(StlPoolAllocator<u16, kTriClipperPoolGroupBytes>(pool))
{
}

TriClipperNode::TriClipperNode(StlPoolAllocatorPool* pool) : indices(pool) {}

// Members are initialised in declaration order, so m_pool must stay declared before the two
// containers whose allocators receive it.
TriClipperTree::TriClipperTree()
    : m_pool(NewPool()), m_vertices(StlPoolAllocator<Vector2, kTriClipperPoolGroupBytes>(m_pool)),
      m_vertexLookup(VertexLess(),
                     StlPoolAllocator<std::pair<const Vector2, u16>, kTriClipperPoolGroupBytes>(m_pool))
{
}

TriClipperTree::~TriClipperTree()
{
    Clear();
    // The containers hold their own references; the pool goes with the last of them.
    m_pool->Release();
}

void TriClipperTree::SetVerts(const std::vector<u16>& indices, const std::vector<Vector2>& vertices,
                              u32 splitIdx)
{
    BeginUpdate();
    // Set by hand so that EndUpdate raises the event even when the new vertex list is empty.
    m_vertsChanged = true;
    Clear();

    m_vertices.assign(vertices.begin(), vertices.end());
    m_vertexLookup.clear();
    for (size_t i = 0; i < vertices.size(); ++i)
    {
        // Duplicate positions all stay in m_vertices, since the mesh's indices refer to them. The
        // lookup keeps one entry for them, carrying the last index.
        m_vertexLookup.insert_or_assign(vertices[i], u16(i));
    }

    m_head = new TriClipperNode(m_pool);
    m_head->minIdx = 0;
    m_head->maxIdx = u16(m_vertices.size());
    DEBUG_ASSERT(m_head->maxIdx == m_vertices.size());

    bool indicesValid = true;
    for (const u16 index : indices)
    {
        indicesValid = indicesValid && index < vertices.size();
    }
    if (indicesValid)
    {
        m_head->indices.values.assign(indices.begin(), indices.end());
        m_head->splitIdx = splitIdx;
    }
    else
    {
        // Triangles that name a missing vertex are left out, so clipping and drawing never read past the
        // vertex list.
        DEBUG_ASSERT_MSG(indicesValid,
                         "An opaque-region mesh names a vertex it does not have; those triangles "
                         "are left out.");
        TriClipperIndexVector& kept = m_head->indices.values;
        u32 keptSplit = 0;
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
        {
            if (indices[i] < vertices.size() && indices[i + 1] < vertices.size() &&
                indices[i + 2] < vertices.size())
            {
                kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
                // A triangle counts as translucent only if its last index lies before the split.
                // With splitIdx 6 and the first triangle dropped, the second (i = 3, 5 < 6) is
                // counted and the kept split is 3.
                if (i + 2 < splitIdx)
                {
                    keptSplit += 3;
                }
            }
        }
        m_head->splitIdx = keptSplit;
    }

    // Slots without a node of their own plane count point to the root. Its count of 0 makes
    // InsertNode ignore it as a starting point.
    for (TriClipperNode*& slot : m_nodeForPlaneCount)
    {
        slot = m_head;
    }
    EndUpdate();
}

TriClipperNode* TriClipperTree::GetRoot(u32* outSplitIdx)
{
    // Clipped nodes have at least one plane, so slot 0 keeps the root.
    TriClipperNode* root = m_nodeForPlaneCount[0];
    if (outSplitIdx != nullptr)
    {
        *outSplitIdx = root != nullptr ? root->splitIdx : 0;
    }
    return root;
}

TriClipperNode* TriClipperTree::Find(const Plane2D* planes, u32 numPlanes, u32* outSplitIdx)
{
    if (outSplitIdx != nullptr)
    {
        *outSplitIdx = 0;
    }

    // The key: the planes as a set, sorted.
    TriClipperPlaneList key;
    // An insertion sort is enough for a handful of planes. The order makes the key independent of
    // how the caller listed them.
    key.Resize(numPlanes, 0);
    for (u32 i = 0; i < numPlanes; ++i)
    {
        Plane2D plane = planes[i];
        u32 j = i;
        for (; j > 0 && Plane2DLess(plane, key[j - 1]); --j)
        {
            key[j] = key[j - 1];
        }
        key[j] = plane;
    }

    // The first node (the most refined come first) whose planes occur in the key as a contiguous run.
    TriClipperNode* match = nullptr;
    u32 matchOffset = 0;
    // The root has no planes and so matches any key at offset 0, which leaves no match only when
    // the list is empty. Because larger counts come first, the first hit needs the fewest further
    // cuts.
    for (TriClipperNode* node = m_head; node != nullptr && match == nullptr; node = node->next)
    {
        const u32 count = node->planes.Count();
        if (count > numPlanes)
        {
            continue;
        }
        for (u32 offset = 0; offset + count <= numPlanes; ++offset)
        {
            bool same = true;
            for (u32 j = 0; j < count && same; ++j)
            {
                same = Plane2DIsNear(node->planes[j], key[offset + j], kPlaneNormalTolerance);
            }
            if (same)
            {
                match = node;
                matchOffset = offset;
                break;
            }
        }
    }
    if (match == nullptr)
    {
        DEBUG_ASSERT(match != NULL);
        return nullptr;
    }

    if (match->planes.Count() != numPlanes)
    {
        const u32 matchedCount = match->planes.Count();
        BeginUpdate();
        // Planes before the run are prepended from the nearest outwards, then those after it are
        // appended, so the result follows the key's order. If a node holds the middle two of four
        // planes, one prepend and one append complete it. Starting from the root, four appends add
        // eight nodes.
        for (u32 i = matchOffset; i >= 1 && match != nullptr; --i)
        {
            match = ClipPrepend(key[i - 1], match);
        }
        for (u32 i = matchOffset + matchedCount; i < numPlanes && match != nullptr; ++i)
        {
            match = ClipAppend(key[i], match);
        }
        // The bracket closes before the null check because vertices added before a refusal remain
        // in the list and still have to be announced.
        EndUpdate();
        if (match == nullptr)
        {
            // The vertex list is full; the levels built before the refusal stay cached.
            return nullptr;
        }
    }

    DEBUG_ASSERT(match->planes.Count() == numPlanes);
    if (outSplitIdx != nullptr)
    {
        *outSplitIdx = match->splitIdx;
    }
    return match;
}

TriClipperNode* TriClipperTree::ClipPrepend(const Plane2D& plane, TriClipperNode* parent)
{
    return MakeChildren(plane, parent, true);
}

TriClipperNode* TriClipperTree::ClipAppend(const Plane2D& plane, TriClipperNode* parent)
{
    return MakeChildren(plane, parent, false);
}

// Both halves of the cut are kept: a holds what is inside the plane, b what is outside it,
// recorded under the flipped plane. Only a is returned, and the next cut continues from it.
TriClipperNode* TriClipperTree::MakeChildren(const Plane2D& plane, TriClipperNode* parent, bool prepend)
{
    TriClipperNode* a = new TriClipperNode(m_pool);
    TriClipperNode* b = new TriClipperNode(m_pool);
    a->maxIdx = std::numeric_limits<u16>::max();
    b->maxIdx = std::numeric_limits<u16>::max();
    if (prepend)
    {
        AppendPlane(a->planes, plane);
        AppendPlane(b->planes, Plane2DFlipped(plane));
    }
    for (u32 i = 0; i < parent->planes.Count(); ++i)
    {
        AppendPlane(a->planes, parent->planes[i]);
        AppendPlane(b->planes, parent->planes[i]);
    }
    if (!prepend)
    {
        AppendPlane(a->planes, plane);
        AppendPlane(b->planes, Plane2DFlipped(plane));
    }

    // A refusal left over from an earlier AddVertex would otherwise stop ClipNode before its first
    // triangle.
    m_vertexOverflow = false;
    ClipNode(parent, plane, a, b);
    if (m_vertexOverflow)
    {
        // Neither child is linked yet, so deleting them is enough. Vertices they added stay in the
        // shared list.
        delete a;
        delete b;
        return nullptr;
    }

    // b has as many planes as a, so placing it directly behind a keeps the list ordered by count.
    InsertNode(a);
    b->next = a->next;
    a->next = b;
    return a;
}

void TriClipperTree::ClipNode(TriClipperNode* parent, const Plane2D& plane, TriClipperNode* a,
                              TriClipperNode* b)
{
    // Clip by a plane of non-negative distance, so a line and its flipped twin cut alike.
    Plane2D used = plane;
    TriClipperSink sink{&a->indices, &b->indices, this};
    if (plane.distance < 0.0f)
    {
        used = Plane2DFlipped(plane);
        // The inside of the flipped plane is the outside of the requested one, so the targets are
        // exchanged to keep a on the requested side.
        std::swap(sink.inside, sink.outside);
    }

    const u32 count = parent->IndexCount();
    const u32 split = parent->splitIdx < count ? parent->splitIdx : count;
    // Clipping appends to a and b and never to the parent, so this reference stays valid even when
    // m_vertices grows and moves.
    const TriClipperIndexVector& idx = parent->indices.values;
    u32 i = 0;
    // Translucent triangles go first and the split is recorded between the two loops, so they stay
    // in front in both children. One translucent triangle cut into one piece for a and two for b
    // gives splits 3 and 6.
    for (; i + 2 < split && !m_vertexOverflow; i += 3)
    {
        m_clipper.ClipTriangle(m_vertices[idx[i]], m_vertices[idx[i + 1]], m_vertices[idx[i + 2]], sink,
                               used);
    }
    a->splitIdx = a->IndexCount();
    b->splitIdx = b->IndexCount();
    for (; i + 2 < count && !m_vertexOverflow; i += 3)
    {
        m_clipper.ClipTriangle(m_vertices[idx[i]], m_vertices[idx[i + 1]], m_vertices[idx[i + 2]], sink,
                               used);
    }
}

void TriClipperTree::AppendTriangle(TriClipperIndexList* list, const Vector2& a, const Vector2& b,
                                    const Vector2& c)
{
    const u16 ia = AddVertex(a);
    const u16 ib = AddVertex(b);
    const u16 ic = AddVertex(c);
    // The index 0 returned on refusal is also a real index, so the flag is the only sign that a
    // corner is missing.
    if (!m_vertexOverflow)
    {
        list->values.insert(list->values.end(), {ia, ib, ic});
    }
}

u16 TriClipperTree::AddVertex(const Vector2& v)
{
    // Under the tolerant order this yields either an equivalent vertex or the next greater one,
    // and Equals tells them apart. An x of 0.500001 finds a stored 0.5 when y agrees.
    const auto found = m_vertexLookup.lower_bound(v);
    if (found != m_vertexLookup.end() && found->first.Equals(v, kTriClipperVertexTolerance))
    {
        return found->second;
    }

    const size_t idx = m_vertices.size();
    // The highest index handed out is 65532, so the casts to u16 below lose nothing.
    if (!(idx < kTriClipperMaxVertices))
    {
        using IdxType = u16;
        // clang-format off
        DEBUG_ASSERT_MSG(idx < std::numeric_limits<IdxType>::max()-2, "Far too many indices allocated for this index type");
        // clang-format on
        m_vertexOverflow = true;
        return 0;
    }
    m_vertices.push_back(v);
    const auto insertResult = m_vertexLookup.emplace(v, u16(idx));
    DEBUG_ASSERT_MSG(insertResult.second,
                     "Added a redundant item, for some reason our search above didn't find this value");

    // Outside a bracket each new vertex is announced at once; inside one it is only noted for
    // EndUpdate.
    if (!m_inUpdate)
    {
        DEBUG_ASSERT(m_vertsChanged == false);
        onVertsChanged(this);
    }
    else
    {
        m_vertsChanged = true;
    }
    return u16(idx);
}

void TriClipperTree::BeginUpdate()
{
    // Brackets do not nest: the state is a flag and not a depth count.
    DEBUG_ASSERT(m_inUpdate == false);
    m_inUpdate = true;
}

void TriClipperTree::EndUpdate()
{
    DEBUG_ASSERT(m_inUpdate == true);
    if (m_vertsChanged)
    {
        // Cleared before the event so that a change made by a listener shows up afterwards.
        // m_inUpdate is still set during the call, so such a change sets the flag and does not
        // raise the event recursively.
        m_vertsChanged = false;
        onVertsChanged(this);
        DEBUG_ASSERT_MSG(m_vertsChanged == false,
                         "Verts were change in a callback informing of a previous change, "
                         "this is disregarded as it could cause infinite loops!");
        m_vertsChanged = false;
    }
    m_inUpdate = false;
}

void TriClipperTree::Clear()
{
    TriClipperNode* node = m_head;
    while (node != nullptr)
    {
        TriClipperNode* next = node->next;
        delete node;
        node = next;
    }
    m_head = nullptr;
    // The slots would otherwise point to deleted nodes, which GetRoot and InsertNode read.
    for (TriClipperNode*& slot : m_nodeForPlaneCount)
    {
        slot = nullptr;
    }
}

void TriClipperTree::InsertNode(TriClipperNode* node)
{
    const u32 n = node->planes.Count();
    // The slot for n + 1 planes gives a start close to the insertion point, and its node is used
    // only if it really has more than n planes. Otherwise the walk begins at the head.
    const u32 startSlot =
        n + 1 < u32(kTriClipperPlaneCountSlots) ? n + 1 : u32(kTriClipperPlaneCountSlots - 1);
    TriClipperNode* start = m_nodeForPlaneCount[startSlot];
    TriClipperNode** link = (start != nullptr && start->planes.Count() > n) ? &start->next : &m_head;
    while (*link != nullptr && (*link)->planes.Count() > n)
    {
        link = &(*link)->next;
    }
    // The new node goes in front of the others with n planes, so the slot for n names the first
    // node of its group. Nodes with 8 or more planes have no slot.
    node->next = *link;
    *link = node;
    if (n < u32(kTriClipperPlaneCountSlots))
    {
        m_nodeForPlaneCount[n] = node;
    }
}

u32 TriClipperTree::GetNodeCount() const
{
    u32 count = 0;
    for (const TriClipperNode* node = m_head; node != nullptr; node = node->next)
    {
        ++count;
    }
    return count;
}
} // namespace Vellum
