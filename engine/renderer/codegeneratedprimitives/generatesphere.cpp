// Building the generated sphere's grid and its triangle list.
#include "engine/renderer/codegeneratedprimitives/generatesphere.h"

#include "engine/debug/debugreport.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace Vellum
{
// Builds a sphere centred on the origin as a bin model file of one mesh, or returns null with a
// log when the ring and segment counts do not fit. The points are first laid out in a grid, then
// copied out as six corners per quad, because a bin model mesh keeps its triangles unindexed. The
// finished mesh gets its sorted triangle lists and passes to the file.
std::unique_ptr<BinModelFile> GenerateSphere(float radius, u32 rings, u32 segments)
{
    if (rings < 2 || segments < 2)
    {
        DEBUG_LOG("GenerateSphere> A sphere needs at least 2 rings and 2 segments, not %u and %u", rings,
                  segments);
        return nullptr;
    }
    // Each of the rings - 1 bands has segments quads of 6 corners, the closing quad included: 16
    // rings and 16 segments make 15 * 6 * 16 = 1440.
    const u64 vertexCount = u64(rings - 1) * 6 * segments;
    if (vertexCount > BinModelFileMesh::kMaxVertices)
    {
        DEBUG_LOG("GenerateSphere> %u rings and %u segments make more vertices than one mesh holds", rings,
                  segments);
        return nullptr;
    }

    // The grid, row-major: entry i * segments + j is row i (from the lower pole), column j.
    const double pi = std::numbers::pi;
    // Dividing by rings - 1 puts the last row on the upper pole: 5 rings step by 0.25, a quarter
    // of pi each.
    const float ringStep = float(1.0 / double(rings - 1));
    const float segmentStep = float(1.0 / double(segments - 1));
    std::vector<BinModelVertex> grid(size_t(rings) * segments);
    for (u32 i = 0; i < rings; ++i)
    {
        const double theta = double(i) * pi * ringStep;
        for (u32 j = 0; j < segments; ++j)
        {
            const double phi = double(j) * 2.0 * pi * segmentStep;
            BinModelVertex& vertex = grid[size_t(i) * segments + j];
            // The height sin(theta - pi / 2) runs from -1 at row 0 to +1 at the last row; the
            // vector has unit length, so scaling it by radius gives the position.
            vertex.normal =
                Vector3T<float>(float(std::sin(theta) * std::cos(phi)), float(std::sin(theta - pi / 2.0)),
                                float(std::sin(theta) * std::sin(phi)));
            vertex.position = vertex.normal * radius;
            vertex.texCoord = Vector2T<float>(float(j % 2), float(i % 2));
            vertex.colour = Vector4T<float>(255.0f, 255.0f, 255.0f, 255.0f);
        }
    }

    std::unique_ptr<BinModelFileMesh> mesh = std::make_unique<BinModelFileMesh>();
    std::vector<BinModelVertex>& sphereVerts = mesh->m_vertices;
    sphereVerts.resize(size_t(vertexCount));
    const auto at = [&](u32 row, u32 column) -> const BinModelVertex&
    { return grid[size_t(row) * segments + column]; };
    size_t i = 0; // corners written
    const u32 last = segments - 1;
    for (u32 row = 0; row + 1 < rings; ++row)
    {
        for (u32 column = 0; column < last; ++column)
        {
            // Two triangles share the diagonal from (row, column) to (row + 1, column + 1). In row
            // 0 the first has no area, as its two lower corners are both the pole.
            sphereVerts[i++] = at(row, column);
            sphereVerts[i++] = at(row + 1, column + 1);
            sphereVerts[i++] = at(row, column + 1);
            sphereVerts[i++] = at(row, column);
            sphereVerts[i++] = at(row + 1, column);
            sphereVerts[i++] = at(row + 1, column + 1);
        }
        // The closing quad joins the last column to the first; they coincide, so it has no area.
        sphereVerts[i++] = at(row, last);
        sphereVerts[i++] = at(row + 1, 0);
        sphereVerts[i++] = at(row, 0);
        sphereVerts[i++] = at(row, last);
        sphereVerts[i++] = at(row + 1, last);
        sphereVerts[i++] = at(row + 1, 0);
    }
    DEBUG_ASSERT(i == sphereVerts.size());
    // Needs the vertices in place; the limit checked at the start means it cannot fail here.
    mesh->Finalise();

    std::unique_ptr<BinModelFile> file = std::make_unique<BinModelFile>();
    file->SetName("CodeGenSphere");
    file->AddMesh(std::move(mesh));
    return file;
}
} // namespace Vellum
