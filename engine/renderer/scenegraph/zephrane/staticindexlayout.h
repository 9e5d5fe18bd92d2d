// The eight direction-sorted triangle lists of a bin model mesh laid end to end as one array of 16-bit
// indices, as a static drawing material uploads them into one index buffer and then draws the list of a
// surface's view octant by its byte offset into that buffer.
#pragma once

#include "engine/renderer/binmodel/binmodelfilemesh.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
class StaticIndexLayout
{
public:
    static constexpr int kOctants = int(BinModelFileMesh::kSortDirections);

    // Copies the mesh's eight lists in octant order, each with its own length: a list need not hold one
    // index per vertex (a vertex count that is not a multiple of 3 leaves the last vertices out, a mesh that
    // could not be finalised has empty lists).
    explicit StaticIndexLayout(const BinModelFileMesh& mesh);

    // All eight lists, 3 indices per triangle.
    const std::vector<u16>& GetIndices() const { return m_indices; }
    u32 GetByteSize() const { return u32(m_indices.size() * sizeof(u16)); }
    // Where the octant's list starts in the index buffer, in bytes, and how many indices it holds. An octant
    // outside 0 to 7 is reported and gives offset 0 and no indices (nothing is drawn).
    u32 GetByteOffset(int octant) const;
    u32 GetIndexCount(int octant) const;

private:
    std::vector<u16> m_indices;
    u32 m_first[kOctants] = {};
    u32 m_count[kOctants] = {};
};
} // namespace Vellum
