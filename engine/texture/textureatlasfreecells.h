// The free leaves of a texture atlas page's packing tree, in the order the tree's search visits them (depth
// first, first child before second), with their sizes side by side: the first of them that takes a cell is
// the cell that searching the tree finds, found by a scan of packed sizes instead of a walk over the nodes.
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class TextureAtlasRec;

// Belongs to one page and is kept up to date by it: after every placement the page replaces the leaf it
// used by what that leaf became. Sides are at most 65535 pixels, as a page's are.
class TextureAtlasFreeCells
{
public:
    // Empty and out of date until the first Rebuild.
    TextureAtlasFreeCells() = default;

    // Collects the free leaves under root (none for null); recordCount is the page's record count at this
    // moment, by which the page tells a tree that changed behind the list.
    void Rebuild(const TextureAtlasRec* root, u32 recordCount);
    // Rebuild, unless the list is known to be up to date with a tree of recordCount records.
    void Refresh(const TextureAtlasRec* root, u32 recordCount)
    {
        if (!m_known || m_recordCount != recordCount)
        {
            Rebuild(root, recordCount);
        }
    }
    // Out of date until the next Rebuild (the tree was replaced).
    void Forget() { m_known = false; }

    // The position of the first free leaf at least width x height pixels (both at least 1), or -1.
    int Find(s32 width, s32 height);
    TextureAtlasRec* GetLeaf(int position) const { return m_leaves[size_t(position)]; }
    // The leaf at position was taken, split or both: it gives way to the free leaves now under it, in
    // order. recordCount as for Rebuild.
    void Replace(int position, const TextureAtlasRec* taken, u32 recordCount);

    u32 GetCount() const { return u32(m_leaves.size()); }

private:
    // Appends the free leaves under node (null: none), in search order, to the two lists.
    void Collect(const TextureAtlasRec* node, std::vector<u32>& sizes,
                        std::vector<TextureAtlasRec*>& leaves);
    // Makes the bounds exact (after a search found nothing).
    void TightenBounds();

    // Width in the low 16 bits, height in the high 16 bits: the two compare as the lanes of one word.
    std::vector<u32> m_sizes;
    std::vector<TextureAtlasRec*> m_leaves;
    // Never below the widest, the highest and the largest free leaf: a cell beyond any of them fits nowhere.
    // Leaves only shrink or go, so bounds once true stay true.
    s32 m_maxWidth = 0;
    s32 m_maxHeight = 0;
    u32 m_maxArea = 0;
    bool m_boundsExact = false; // no leaf has changed since the bounds were last made exact
    u32 m_recordCount = 0;
    bool m_known = false;
    // Room kept between calls, so that a placement allocates nothing once the lists have grown.
    std::vector<const TextureAtlasRec*> m_pending;
    std::vector<u32> m_newSizes;
    std::vector<TextureAtlasRec*> m_newLeaves;
};
} // namespace Vellum
