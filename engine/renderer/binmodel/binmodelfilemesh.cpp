// Triangle centres and the eight direction-sorted triangle lists of a bin model mesh.
#include "engine/renderer/binmodel/binmodelfilemesh.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <limits>
#include <numeric>

namespace Vellum
{
namespace
{
// Puts triangle a before b when a's centre lies further along the direction. The projections are taken
// once per triangle, so the order is a strict weak one even for centres that differ by a rounding error;
// a NaN projection (damaged positions) sorts last instead of breaking the sort.
struct TriangleSorter
{
    const std::vector<float>* depth;

    bool operator()(u32 a, u32 b) const { return (*depth)[a] > (*depth)[b]; }
};

float Projection(const Vector3T<float>& centre, const Vector3T<float>& direction)
{
    const float depth = centre.Dot(direction);
    return depth == depth ? depth : -std::numeric_limits<float>::infinity();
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
    for (u32 k = 0; k < kSortDirections; ++k)
    {
        BuildSortedTriangles(k);
    }
    return true;
}

void BinModelFileMesh::BuildSortedTriangles(u32 k)
{
    const u32 triangles = u32(m_centres.size());
    const Vector3T<float> direction = GetSortDirection(k);
    std::vector<float> depth(triangles);
    for (u32 t = 0; t < triangles; ++t)
    {
        depth[t] = Projection(m_centres[t], direction);
    }
    std::vector<u32> order(triangles);
    std::iota(order.begin(), order.end(), 0u);
    // Triangles at equal depth keep their file order.
    std::stable_sort(order.begin(), order.end(), TriangleSorter{&depth});
    std::vector<BinModelTriangle>& list = m_sortedTriangles[k];
    list.resize(triangles);
    for (u32 i = 0; i < triangles; ++i)
    {
        const u32 first = 3 * order[i];
        list[i] = BinModelTriangle{{u16(first), u16(first + 1), u16(first + 2)}};
    }
}
} // namespace Vellum
