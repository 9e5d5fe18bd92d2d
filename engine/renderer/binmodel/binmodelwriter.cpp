// Appending a bin model file's chunks to a byte buffer, little-endian.
#include "engine/renderer/binmodel/binmodelwriter.h"

#include "engine/debug/debugreport.h"
#include "engine/renderer/binmodel/binmodelchunksink.h"

namespace Vellum
{
namespace
{
void WriteMaterial(BinModelChunkSink& out, const BinModelMaterial& material)
{
    out.FloatChunk("Matcount", 1.0f);
    out.String("matname", material.GetName());
    if (!material.GetDiffuseTexture().IsEmpty())
    {
        out.String("diffusetex", material.GetDiffuseTexture());
    }
    out.FloatChunk("reflectlevel", material.GetReflectLevel() * 100.0f);
    out.FloatChunk("ambientlevel", material.GetAmbientLevel() * 100.0f);
    out.FloatChunk("speclevel", material.GetSpecularLevel() * 100.0f);
    out.FloatChunk("glosslevel", material.GetGlossLevel() * 100.0f);
    out.FloatChunk("selfilluminationlevel", material.GetSelfIlluminationLevel() * 100.0f);
    out.FloatChunk("opacitylevel", material.GetOpacityLevel() * 100.0f);
    out.FloatChunk("alpha", material.IsAlphaBlend() ? 1.0f : 0.0f);
    out.FloatChunk("twosided", material.IsTwoSided() ? 1.0f : 0.0f);
    out.Colour("specular", material.GetSpecularColour());
    out.Colour("diffuse", material.GetDiffuseColour());
    out.Colour("ambient", material.GetAmbientColour());
}

void WriteGeometry(BinModelChunkSink& out, const std::vector<BinModelVertex>& vertices)
{
    const u32 count = u32(vertices.size());
    out.Name("faces");
    out.Float(float(count / 3));
    for (u32 corner = 0; corner < count; corner += 3)
    {
        out.Float(float(corner));
        out.Float(float(corner + 1));
        out.Float(float(corner + 2));
        out.Float(0.0f);
    }
    out.Name("verts");
    out.Float(float(count));
    out.Float(0.0f);
    for (const BinModelVertex& vertex : vertices)
    {
        const float values[12] = {vertex.position.x, vertex.position.y,        vertex.position.z,
                                  vertex.normal.x,   vertex.normal.y,          vertex.normal.z,
                                  vertex.texCoord.x, 1.0f - vertex.texCoord.y, vertex.colour.x,
                                  vertex.colour.y,   vertex.colour.z,          vertex.colour.w};
        for (float value : values)
        {
            out.Float(value);
        }
    }
}
} // namespace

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
        WriteMaterial(out, mesh.m_material);
        WriteGeometry(out, mesh.m_vertices);
    }
    return true;
}
} // namespace Vellum
