// Laying out a static mesh's sorted triangle lists in one index array.
#include "engine/renderer/scenegraph/zephrane/staticindexlayout.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
// Joins a mesh's eight sorted triangle lists into one index array and notes where each begins and
// how long it is. The getters turn these notes into the byte offset and count that a draw call
// needs. Lists of 2 and 3 triangles at the front give starts 0 and 6 and counts 6 and 9, so the
// second begins at byte 12.
StaticIndexLayout::StaticIndexLayout(const BinModelFileMesh& mesh)
{
    size_t total = 0;
    for (const std::vector<BinModelTriangle>& list : mesh.m_sortedTriangles)
    {
        total += list.size() * 3;
    }
    m_indices.reserve(total);
    for (int octant = 0; octant < kOctants; ++octant)
    {
        // Taken before the list is appended; the count below is the growth since then, so an empty
        // list gets 0.
        m_first[octant] = u32(m_indices.size());
        for (const BinModelTriangle& triangle : mesh.m_sortedTriangles[octant])
        {
            m_indices.insert(m_indices.end(), triangle.index, triangle.index + 3);
        }
        m_count[octant] = u32(m_indices.size()) - m_first[octant];
    }
}

u32 StaticIndexLayout::GetByteOffset(int octant) const
{
    if (octant < 0 || octant >= kOctants)
    {
        DEBUG_ASSERT_MSG(octant >= 0 && octant < kOctants, "StaticIndexLayout::GetByteOffset> Octant %d is not "
                                                           "0 to 7.", octant);
        return 0;
    }
    return m_first[octant] * u32(sizeof(u16));
}

u32 StaticIndexLayout::GetIndexCount(int octant) const
{
    if (octant < 0 || octant >= kOctants)
    {
        DEBUG_ASSERT_MSG(octant >= 0 && octant < kOctants, "StaticIndexLayout::GetIndexCount> Octant %d is not "
                                                           "0 to 7.", octant);
        return 0;
    }
    return m_count[octant];
}
} // namespace Vellum
