// Appending a bin model file's chunks to a byte buffer, little-endian.
#include "engine/renderer/binmodel/binmodelwriter.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/binmodel/binmodelchunksink.h"

namespace Vellum
{
// Turns a bin model file in memory into the bytes of a ".binmodel" file, going over its meshes
// twice. The first pass only checks, so a refusal comes before any chunk is written and leaves
// bytes empty. The second sends each mesh through one sink that appends to bytes, its name first
// and its vertices last.
bool BinModelWriter::Write(const BinModelFile& file, const std::vector<Node>& nodes, std::vector<u8>& bytes)
{
    bytes.clear();
    if (!nodes.empty() && nodes.size() != file.GetMeshCount())
    {
        DEBUG_LOG("BinModelWriter::Write> '%s' has %u meshes but %u nodes were given", file.GetName().c_str(),
                  file.GetMeshCount(), u32(nodes.size()));
        return false;
    }
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        const BinModelFileMesh& mesh = *file.GetMesh(m);
        // 65,535 is itself a multiple of 3, so the largest mesh accepted has 21,845 triangles. An
        // empty mesh passes.
        if (mesh.m_vertices.size() > BinModelFileMesh::kMaxVertices || mesh.m_vertices.size() % 3 != 0)
        {
            DEBUG_LOG(
                "BinModelWriter::Write> Mesh '%s' of '%s' has %u vertices: a mesh holds whole triangles, "
                "at most %u vertices",
                mesh.m_name.c_str(), file.GetName().c_str(), u32(mesh.m_vertices.size()),
                BinModelFileMesh::kMaxVertices);
            return false;
        }
    }

    BinModelChunkSink out(bytes);
    out.Name("LarkSpireMesh");
    out.FloatChunk("Version", 1.0f);
    out.Name("MeshCount");
    out.U32(file.GetMeshCount());
    // Serves every mesh when nodes is empty: no parent, and a transform that moves nothing.
    const Node identity;
    for (u32 m = 0; m < file.GetMeshCount(); ++m)
    {
        const BinModelFileMesh& mesh = *file.GetMesh(m);
        const Node& node = nodes.empty() ? identity : nodes[m];
        out.String("Name", mesh.m_name);
        if (!node.parent.IsEmpty())
        {
            out.String("Parent", node.parent);
        }
        out.Name("matrix0");
        for (float value : node.transform)
        {
            out.Float(value);
        }
        out.Material(mesh.m_material, SelfIlluminationScale::Percent);
        // Given the vertex count, not the triangle count; the same number opens the vertices
        // below.
        out.Faces(u32(mesh.m_vertices.size()));
        out.BeginVerts(u32(mesh.m_vertices.size()));
        for (const BinModelVertex& vertex : mesh.m_vertices)
        {
            out.Vertex(vertex.position, vertex.normal, vertex.texCoord, vertex.colour);
        }
    }
    return true;
}
} // namespace Vellum
