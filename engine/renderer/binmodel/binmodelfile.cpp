// The bin model file's meshes, their finalising and the merging of another file's geometry.
#include "engine/renderer/binmodel/binmodelfile.h"

#include "engine/debug/debugoutput.h"
#include "engine/debug/debugreport.h"

namespace Vellum
{
namespace
{
// Treats the point as having w = 1, so the translation in m[12] to m[14] is added whole; the
// matrix's fourth column is not used.
Vector3T<float> TransformPoint(const Vector3T<float>& p, const Matrix44T<float>& m)
{
    return Vector3T<float>(p.x * m.m[0] + p.y * m.m[4] + p.z * m.m[8] + m.m[12],
                           p.x * m.m[1] + p.y * m.m[5] + p.z * m.m[9] + m.m[13],
                           p.x * m.m[2] + p.y * m.m[6] + p.z * m.m[10] + m.m[14]);
}

// Leaves the translation out, since a direction has no place. Scale stays in the result: a matrix
// that doubles turns (0, 0, 1) into (0, 0, 2).
Vector3T<float> TransformNormal(const Vector3T<float>& n, const Matrix44T<float>& m)
{
    return Vector3T<float>(n.x * m.m[0] + n.y * m.m[4] + n.z * m.m[8],
                           n.x * m.m[1] + n.y * m.m[5] + n.z * m.m[9],
                           n.x * m.m[2] + n.y * m.m[6] + n.z * m.m[10]);
}
} // namespace

// The pointer returned stays good when m_meshes grows, because the vector moves only the owning
// pointers, not the meshes.
BinModelFileMesh* BinModelFile::AddMesh(std::unique_ptr<BinModelFileMesh> mesh)
{
    m_meshes.push_back(std::move(mesh));
    return m_meshes.back().get();
}

bool BinModelFile::FinaliseMeshes()
{
    bool all = true;
    for (const std::unique_ptr<BinModelFileMesh>& mesh : m_meshes)
    {
        // Finalise stands left of the && so that it still runs on the meshes after one has failed.
        all = mesh->Finalise() && all;
    }
    return all;
}

bool BinModelFile::Merge(const BinModelFile& other, const Matrix44T<float>& transform)
{
    // Merging into itself would grow the very vectors the loops below walk, leaving their
    // iterators dangling.
    if (&other == this)
    {
        DEBUG_LOG("BinModelFile::Merge> '%s' cannot be merged into itself", m_name.c_str());
        return false;
    }
    for (const std::unique_ptr<BinModelFileMesh>& source : other.m_meshes)
    {
        BinModelFileMesh* target = nullptr;
        for (const std::unique_ptr<BinModelFileMesh>& mesh : m_meshes)
        {
            if (mesh->m_material == source->m_material)
            {
                target = mesh.get();
                break;
            }
        }
        // The appended indices are offset by the target's vertex count and kept in 16 bits.
        if (target != nullptr &&
            target->m_vertices.size() + source->m_vertices.size() > BinModelFileMesh::kMaxVertices)
        {
            // With 65,000 vertices in the target and 600 in the source, the last index would be
            // 65,599, which wraps to 63 in 16 bits.
            DebugPrintMessage("Starting new surface");
            DebugPrint("\n");
            target = nullptr;
        }
        if (target == nullptr)
        {
            std::unique_ptr<BinModelFileMesh> mesh = std::make_unique<BinModelFileMesh>();
            mesh->m_material = source->m_material;
            target = AddMesh(std::move(mesh));
        }

        // Taken before any vertex is appended, as the triangles below need the old count: with 300
        // vertices present, source triangle (0, 1, 2) becomes (300, 301, 302).
        const u32 base = u32(target->m_vertices.size());
        target->m_vertices.reserve(base + source->m_vertices.size());
        for (const BinModelVertex& vertex : source->m_vertices)
        {
            BinModelVertex moved = vertex;
            moved.position = TransformPoint(vertex.position, transform);
            moved.normal = TransformNormal(vertex.normal, transform);
            target->m_bounds.AddPoint(moved.position);
            target->m_vertices.push_back(moved);
        }
        // List k is appended to list k, so each direction's triangles stay with that direction. A
        // source loaded with SortedLists::Skip has empty lists and adds only its vertices here.
        for (u32 k = 0; k < BinModelFileMesh::kSortDirections; ++k)
        {
            std::vector<BinModelTriangle>& list = target->m_sortedTriangles[k];
            list.reserve(list.size() + source->m_sortedTriangles[k].size());
            for (const BinModelTriangle& triangle : source->m_sortedTriangles[k])
            {
                list.push_back(BinModelTriangle{{u16(triangle.index[0] + base), u16(triangle.index[1] + base),
                                                 u16(triangle.index[2] + base)}});
            }
        }
    }
    return true;
}
} // namespace Vellum
