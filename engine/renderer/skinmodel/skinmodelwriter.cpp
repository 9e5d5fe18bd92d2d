// Appending a skinned model's chunks to a byte buffer.
#include "engine/renderer/skinmodel/skinmodelwriter.h"

#include "engine/debug/debugreport.h"
#include "engine/file/structures/chunkfile.h"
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
    out.FloatChunk("opacitylevel", material.GetOpacityLevel() * 100.0f);
    // Stored as a fraction, unlike the other levels.
    out.FloatChunk("selfilluminationlevel", material.GetSelfIlluminationLevel());
    out.FloatChunk("alpha", material.IsAlphaBlend() ? 1.0f : 0.0f);
    out.FloatChunk("twosided", material.IsTwoSided() ? 1.0f : 0.0f);
    out.Colour("specular", material.GetSpecularColour());
    out.Colour("diffuse", material.GetDiffuseColour());
    out.Colour("ambient", material.GetAmbientColour());
}

void WriteGeometry(BinModelChunkSink& out, const std::vector<SkinModelVertex>& vertices)
{
    const u32 count = u32(vertices.size());
    out.Name("faces");
    out.Float(float(count / 3));
    for (u32 corner = 0; corner + 2 < count; corner += 3)
    {
        out.Float(float(corner));
        out.Float(float(corner + 1));
        out.Float(float(corner + 2));
        out.Float(0.0f);
    }
    bool weighted = false;
    for (const SkinModelVertex& vertex : vertices)
    {
        weighted = weighted || !vertex.weights.empty();
    }
    if (weighted)
    {
        out.Name("SKINMODIFIER");
        out.U32(count);
        for (const SkinModelVertex& vertex : vertices)
        {
            out.U32(u32(vertex.weights.size()));
            for (const SkinModelBoneIndex& weight : vertex.weights)
            {
                out.U32(weight.boneIndex);
                out.Float(weight.weight);
            }
        }
    }
    out.Name("verts");
    out.Float(float(count));
    out.Float(0.0f);
    for (const SkinModelVertex& vertex : vertices)
    {
        const float values[12] = {vertex.position.x, vertex.position.y, vertex.position.z, vertex.normal.x,
                                  vertex.normal.y,   vertex.normal.z,   vertex.uv.x,       1.0f - vertex.uv.y,
                                  vertex.colour.x,   vertex.colour.y,   vertex.colour.z,   vertex.colour.w};
        for (float value : values)
        {
            out.Float(value);
        }
    }
}

bool Fits(const AsciiString& text, const char* what)
{
    if (text.Length() <= kMaxChunkStringLength)
    {
        return true;
    }
    DEBUG_LOG("SkinModelWriter::Write> The %s '%.40s...' is longer than %u characters", what, text.c_str(),
              kMaxChunkStringLength);
    return false;
}
} // namespace

bool SkinModelWriter::Write(const Model& model, std::vector<u8>& bytes)
{
    bytes.clear();
    for (const Bone& bone : model.bones)
    {
        if (!Fits(bone.name, "bone name") || !Fits(bone.parentName, "parent name"))
        {
            return false;
        }
    }
    for (const Mesh& mesh : model.meshes)
    {
        if (!Fits(mesh.name, "mesh name") || !Fits(mesh.material.GetName(), "material name") ||
            !Fits(mesh.material.GetDiffuseTexture(), "texture name"))
        {
            return false;
        }
    }

    BinModelChunkSink out(bytes);
    out.Name("LarkSpireMesh");
    out.FloatChunk("Version", 2.0f);
    out.Name("MeshCount");
    out.U32(u32(model.meshes.size()));
    if (!model.bones.empty())
    {
        out.Name("BONES");
        out.Float(float(model.bones.size()));
        for (const Bone& bone : model.bones)
        {
            out.Text(bone.name);
            out.Text(bone.parentName);
            out.Matrix43(bone.matrix);
            out.Matrix43(bone.inverseBindMatrix);
        }
    }
    for (const Mesh& mesh : model.meshes)
    {
        out.Name("Name");
        out.Text(mesh.name);
        WriteMaterial(out, mesh.material);
        WriteGeometry(out, mesh.vertices);
    }
    return true;
}
} // namespace Vellum
