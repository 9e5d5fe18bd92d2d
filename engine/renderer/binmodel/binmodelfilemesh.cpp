// Triangle centres and the eight direction-sorted triangle lists of a bin model mesh.
#include "engine/renderer/binmodel/binmodelfilemesh.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace Vellum
{
namespace
{
// A key whose unsigned order is the order of the projections, largest first: the float's bits made
// monotonic, then inverted. A NaN projection (damaged positions) sorts last.
u32 DepthKey(const Vector3T<float>& centre, const Vector3T<float>& direction)
{
    const float depth = centre.Dot(direction);
    u32 bits = 0;
    if (depth == depth)
    {
        std::memcpy(&bits, &depth, sizeof(bits));
        bits = (bits & 0x80000000u) != 0 ? ~bits : bits | 0x80000000u;
    }
    return ~bits;
}

// The triangles' order along a direction, largest projection first, as records (key << 32 | triangle): a
// stable least-significant-digit radix sort in three passes of 11 bits (the three histograms counted in
// one sweep, a pass skipped when every key shares its digit), linear in the triangle count; triangles at
// equal depth keep their order. Returns records or scratch, whichever holds the result; both hold n, and
// keys is room for n keys.
u64* SortAlong(const Vector3T<float>* centres, u32 n, const Vector3T<float>& direction, u32* keys, u64* records,
               u64* scratch)
{
    constexpr u32 kBits = 11;
    constexpr u32 kBuckets = 1u << kBits;
    constexpr u32 kPasses = 3;
    // The keys in a loop of their own: with the counting in the same loop, each triangle waits for the
    // counters of the one before.
    for (u32 t = 0; t < n; ++t)
    {
        keys[t] = DepthKey(centres[t], direction);
    }
    u32 count[kPasses][kBuckets] = {};
    for (u32 t = 0; t < n; ++t)
    {
        const u32 key = keys[t];
        records[t] = (u64(key) << 32) | t;
        ++count[0][key & (kBuckets - 1)];
        ++count[1][(key >> kBits) & (kBuckets - 1)];
        ++count[2][key >> (2 * kBits)];
    }
    for (u32 pass = 0; pass < kPasses && n > 0; ++pass)
    {
        u32* bucket = count[pass];
        const u32 shift = 32 + pass * kBits;
        if (bucket[(records[0] >> shift) & (kBuckets - 1)] == n)
        {
            continue;
        }
        u32 start = 0;
        for (u32 b = 0; b < kBuckets; ++b)
        {
            const u32 size = bucket[b];
            bucket[b] = start;
            start += size;
        }
        for (u32 i = 0; i < n; ++i)
        {
            const u64 record = records[i];
            scratch[bucket[(record >> shift) & (kBuckets - 1)]++] = record;
        }
        std::swap(records, scratch);
    }
    return records;
}

// Working room for sorting a mesh's triangles: n keys and twice n records.
struct SortRoom
{
    explicit SortRoom(size_t n) : keys(new u32[n + 1]), records(new u64[2 * n + 1]) {}

    // Uninitialised: each entry is written before it is read.
    std::unique_ptr<u32[]> keys;
    std::unique_ptr<u64[]> records;
};

// List k of a mesh: its triangles in the sorted order, corners 3t, 3t + 1, 3t + 2 of triangle t. room holds
// the triangle count.
void FillSortedList(const std::vector<Vector3T<float>>& centres, const Vector3T<float>& direction,
                    SortRoom& room, std::vector<BinModelTriangle>& list)
{
    const u32 triangles = u32(centres.size());
    const u64* order = SortAlong(centres.data(), triangles, direction, room.keys.get(), room.records.get(),
                                 room.records.get() + triangles);
    list.resize(triangles);
    for (u32 i = 0; i < triangles; ++i)
    {
        const u32 first = 3 * u32(order[i]);
        list[i] = BinModelTriangle{{u16(first), u16(first + 1), u16(first + 2)}};
    }
}

// The list along -direction from the list along direction. Negating a float is exact, so every projection
// on -direction is the negation of the one on direction and the order is the reverse, but for the triangles
// whose projection is NaN (NaN on both, as negation keeps it): they close the list along direction and
// close the opposite one too, in the same order.
void FillOppositeList(const std::vector<Vector3T<float>>& centres, const Vector3T<float>& direction,
                      const std::vector<BinModelTriangle>& list, std::vector<BinModelTriangle>& opposite)
{
    size_t ordered = list.size();
    while (ordered > 0)
    {
        const float depth = centres[list[ordered - 1].index[0] / 3].Dot(direction);
        if (depth == depth)
        {
            break;
        }
        --ordered;
    }
    opposite.assign(list.rend() - ptrdiff_t(ordered), list.rend());
    opposite.insert(opposite.end(), list.begin() + ptrdiff_t(ordered), list.end());
}
} // namespace

Vector3T<float> BinModelFileMesh::GetSortDirection(u32 k)
{
    return Vector3T<float>((k & 4) != 0 ? -1.0f : 1.0f, (k & 2) != 0 ? -1.0f : 1.0f,
                           (k & 1) != 0 ? -1.0f : 1.0f);
}

bool BinModelFileMesh::Finalise()
{
    const u32 triangles = GetTriangleCount();
    m_centres.resize(triangles);
    for (u32 t = 0; t < triangles; ++t)
    {
        Vector3T<float> sum(0.0f, 0.0f, 0.0f);
        sum += m_vertices[3 * t].position;
        sum += m_vertices[3 * t + 1].position;
        sum += m_vertices[3 * t + 2].position;
        m_centres[t] = sum / 3.0f;
    }
    if (m_vertices.size() > kMaxVertices)
    {
        DEBUG_LOG(
            "BinModelFileMesh::Finalise> Mesh '%s' has %u vertices; 16-bit triangle lists hold at most %u",
            m_name.c_str(), u32(m_vertices.size()), kMaxVertices);
        for (std::vector<BinModelTriangle>& list : m_sortedTriangles)
        {
            list.clear();
        }
        return false;
    }
    // Direction 7 - k is direction k negated (every bit of k flipped). One working area for every direction.
    SortRoom room(triangles);
    for (u32 k = 0; k < kSortDirections / 2; ++k)
    {
        FillSortedList(m_centres, GetSortDirection(k), room, m_sortedTriangles[k]);
        FillOppositeList(m_centres, GetSortDirection(k), m_sortedTriangles[k],
                         m_sortedTriangles[kSortDirections - 1 - k]);
    }
    return true;
}

void BinModelFileMesh::BuildSortedTriangles(u32 k)
{
    SortRoom room(m_centres.size());
    FillSortedList(m_centres, GetSortDirection(k), room, m_sortedTriangles[k]);
}
} // namespace Vellum
