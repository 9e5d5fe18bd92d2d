// One mesh of a bin model: unindexed triangles (every three vertices make one), its material and bounds,
// and eight copies of its triangle list pre-sorted along the eight diagonal directions, from which a scene
// model picks the one that draws a translucent mesh back to front for the current view.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"
#include "engine/renderer/binmodel/binmodelbounds.h"
#include "engine/renderer/binmodel/binmodelmaterial.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <vector>

namespace Vellum
{
// One triangle corner as stored in memory (48 bytes).
struct BinModelVertex
{
    Vector3T<float> position;
    Vector3T<float> normal;
    // v is already flipped (1 - v of the file).
    Vector2T<float> texCoord;
    // Red, green, blue, alpha as stored in the file; an alpha below 1 counts as translucent.
    Vector4T<float> colour;
};
static_assert(sizeof(BinModelVertex) == 48, "bin model vertices are 12 floats");

// Three indices into the mesh's vertices (6 bytes).
struct BinModelTriangle
{
    u16 index[3];
};
static_assert(sizeof(BinModelTriangle) == 6, "bin model triangles are three 16-bit indices");

class BinModelFileMesh
{
public:
    static constexpr u32 kSortDirections = 8;
    // The most vertices a mesh may hold: its triangle lists index them in 16 bits.
    static constexpr u32 kMaxVertices = 65535;

    BinModelFileMesh() = default;
    BinModelFileMesh(const BinModelFileMesh&) = default;
    BinModelFileMesh& operator=(const BinModelFileMesh&) = default;

    // Direction k (0 to 7), not normalised: x is -1 when bit 2 of k is set, y when bit 1 is, z when bit 0
    // is, +1 otherwise; k = 0 is (1, 1, 1), k = 7 is (-1, -1, -1).
    static Vector3T<float> GetSortDirection(u32 k);

    // Builds the triangle centres and the eight sorted lists from the vertices: whole triangles only (a
    // vertex count that is not a multiple of 3 leaves its last one or two vertices out). Call once after
    // the vertices are filled. False, with a log, when the vertices cannot be indexed in 16 bits (the
    // lists are then left empty).
    bool Finalise();
    // List k: the triangles ordered by the projection of their centres on direction k, largest first.
    void BuildSortedTriangles(u32 k);

    u32 GetTriangleCount() const { return u32(m_vertices.size() / 3); }

    // Mean position of each whole triangle's corners, one per triangle, as of the last Finalise.
    std::vector<Vector3T<float>> m_centres;
    std::vector<BinModelTriangle> m_sortedTriangles[kSortDirections];
    std::vector<BinModelVertex> m_vertices;
    BinModelBounds m_bounds;
    AsciiString m_name;
    BinModelMaterial m_material;
    // The mesh's placement as its "matrix0" chunk states it: a 3x3 matrix in row order, then the
    // translation. The identity when the file has none. Static models ignore it; the mesh factory places
    // the mesh's bone with it.
    float m_transform[12] = {1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f};
};
} // namespace Vellum
