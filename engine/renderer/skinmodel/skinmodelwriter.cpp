// Appending a skinned model's chunks to a byte buffer.
#include "engine/renderer/skinmodel/skinmodelwriter.h"

#include "engine/debug/debugreport.h"
#include "engine/file/structures/chunkfile.h"
#include "engine/renderer/binmodel/binmodelchunksink.h"

namespace Vellum
{
namespace
{
// The faces, the weights when any vertex has some, then the vertices.
void WriteGeometry(BinModelChunkSink& out, const std::vector<SkinModelVertex>& vertices)
{
    const u32 count = u32(vertices.size());
    out.Faces(count);
    bool weighted = false;
    for (const SkinModelVertex& vertex : vertices)
    {
        weighted = weighted || !vertex.weights.empty();
    }
    // In a mixed mesh a vertex without weights still writes a count of 0, because the reader
    // expects one entry per vertex.
    if (weighted)
    {
        out.Name("SKINMODIFIER");
        out.U32(count);
        for (const SkinModelVertex& vertex : vertices)
        {
            out.U32(u32(vertex.weights.size()));
            for (const SkinModelBoneIndex& weight : vertex.weights)
            {
                // The index goes before the weight, the reverse of the struct's member order, to
                // match ReadSkinModifier.
                out.U32(weight.boneIndex);
                out.Float(weight.weight);
            }
        }
    }
    // Uses the same count as the weights; the reader refuses a mesh where the two differ.
    out.BeginVerts(count);
    for (const SkinModelVertex& vertex : vertices)
    {
        out.Vertex(vertex.position, vertex.normal, vertex.uv, vertex.colour);
    }
}

// A length equal to the limit still fits. what only labels the log line, which shows at most 40
// characters of the text.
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
    // Emptied before the checks, and all names are checked before the first chunk is written, so a
    // refusal leaves no partial file behind.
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
        // The bone count is stored as a float, unlike the u32 mesh and weight counts, because
        // ReadBones reads it that way.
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
        // "Name" has to lead, since it opens the mesh that the reader fills from the chunks after
        // it.
        out.Name("Name");
        out.Text(mesh.name);
        // "selfilluminationlevel" is stored as a fraction, unlike the other levels.
        out.Material(mesh.material, SelfIlluminationScale::Fraction);
        WriteGeometry(out, mesh.vertices);
    }
    return true;
}
} // namespace Vellum
