// Reading skin model chunk files: a private reader with one short handler per chunk, every value bounded by
// the end of the file. The layout and what is refused are in skinmodelfile.h.
#include "engine/renderer/skinmodel/skinmodelfile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/renderer/binmodel/binmodelchunk.h"
#include "engine/renderer/binmodel/binmodelchunkcursor.h"

namespace Vellum
{
namespace
{
// Turns a chunk file held in memory into a finished SkinModelFile. The reader takes the chunks in
// file order, and each "Name" chunk opens a mesh that receives the material, weight and vertex
// chunks up to the next "Name". A handler that returns false ends the whole read, and the partly
// filled model is discarded. After a full read LoadFromMemory sets up the bones, resolves their
// hierarchy, trims and counts the weights and builds the draw batches, in that order, so a caller
// gets either a completed model or null.
constexpr u32 kFaceBytes = 16;   // three f32 indices and one unused f32
constexpr u32 kVertexBytes = 48; // twelve f32
// Two empty strings and two matrices.
constexpr u32 kMinBoneBytes = 2 * 5 + 2 * 48;

using Chunk = BinModelChunk;

// Makes one pass over one buffer and writes straight into the model, which it holds by reference
// and which must outlive it.
class Reader
{
public:
    Reader(const u8* data, u32 size, SkinModelFile& model)
        : m_in(data, size, "SkinModelFile::Load", model.GetName()), m_model(model)
    {
    }

    // Reads every chunk; false when the file was refused (the reason has been logged or reported).
    bool ReadAll()
    {
        // Nothing here skips leftover bytes, so each handler must consume exactly its chunk's
        // payload or the next name is read from the wrong place.
        while (m_in.MoreChunks())
        {
            u32 nameHash = 0;
            if (!m_in.BeginChunk(nameHash))
            {
                return false;
            }
            const Chunk chunk = FindBinModelChunk(nameHash);
            if (chunk == Chunk::Unknown)
            {
                DEBUG_PANIC("Unknown/Unhandled Chunk during skinmodel load: \"%s\"",
                            m_in.ChunkNameText().c_str());
                return false;
            }
            m_in.SetChunkName(GetBinModelChunkName(chunk));
            if (!ReadChunk(chunk))
            {
                return false;
            }
        }
        return true;
    }

private:
    bool ReadChunk(Chunk chunk)
    {
        // Values the model has no use for are still read, to move the cursor past them.
        AsciiString ignoredText;
        Matrix44T<float> ignoredMatrix;
        u32 ignoredU32 = 0;
        switch (chunk)
        {
        case Chunk::Tag:
            return true;
        case Chunk::Version:
            return ReadVersion();
        case Chunk::MeshCount:
            return m_in.ReadU32(ignoredU32);
        case Chunk::Name:
            return ReadName();
        case Chunk::Parent:
        case Chunk::MatName:
            return m_in.ReadString(ignoredText);
        case Chunk::Matrix:
            return m_in.ReadMatrix43(ignoredMatrix);
        case Chunk::MatCount:
            return ReadBinModelMatCount(m_in);
        case Chunk::Faces:
            return ReadFaces();
        case Chunk::SkinModifier:
            return ReadSkinModifier();
        case Chunk::Bones:
            return ReadBones();
        case Chunk::Verts:
            return ReadVerts();
        default:
            // Everything without a case above is taken for a material value, so a new kind of
            // chunk needs its own case.
            return ReadMaterialValue(chunk);
        }
    }

    bool ReadVersion()
    {
        float version = 0.0f;
        if (!m_in.ReadFloat(version))
        {
            return false;
        }
        // 2 is exact in a float, so a direct comparison works; a NaN is refused as well.
        if (version != 2.0f)
        {
            DEBUG_PANIC("Invalid Mesh Version - Expected 2 got %f", double(version));
            return false;
        }
        return true;
    }

    bool ReadName()
    {
        AsciiString name;
        if (!m_in.ReadString(name))
        {
            return false;
        }
        // Each "Name" starts a new mesh, even when the text repeats an earlier one.
        m_model.GetMeshes().push_back(std::make_unique<SkinModelFileMesh>());
        m_mesh = m_model.GetMeshes().back().get();
        m_mesh->m_name = name;
        return true;
    }

    bool ReadMaterialValue(Chunk chunk)
    {
        // "selfilluminationlevel" is exported as a fraction already, unlike the other levels.
        return NeedMesh() &&
               ReadBinModelMaterialChunk(m_in, m_mesh->m_material, chunk, SelfIlluminationScale::Fraction);
    }

    bool ReadFaces()
    {
        u32 faces = 0;
        if (!m_in.ReadFloatCount(kFaceBytes, faces))
        {
            return false;
        }
        // The last count to pass is 21844 faces, or 65532 vertices; 21845 faces make 65535 and
        // fail. The u64 product cannot wrap.
        DEBUG_ASSERT_MSG(u64(faces) * 3 < 0xFFFF,
                         "Error: Mesh has too many verticies for a 16 bit index buffer.");
        // The triangles are the vertex order; the face list is only stepped over.
        return m_in.Skip(u64(faces) * kFaceBytes);
    }

    bool ReadSkinModifier()
    {
        u32 count = 0;
        // A vertex takes at least the 4 bytes of its own weight count, which lets the total be
        // checked before resize allocates.
        if (!NeedMesh() || !m_in.ReadU32Count(4, count))
        {
            return false;
        }
        std::vector<SkinModelVertex>& vertices = m_mesh->m_vertices;
        // When this chunk comes before "verts", the vertices are created here with default
        // attributes and "verts" fills in the rest.
        vertices.resize(count);
        for (SkinModelVertex& vertex : vertices)
        {
            u32 weights = 0;
            // A weight is 8 bytes, a u32 bone index and then an f32. The check covers all of them,
            // so the two reads in the loop below need no test of their own.
            if (!m_in.ReadU32Count(8, weights))
            {
                return false;
            }
            vertex.weights.resize(weights);
            for (SkinModelBoneIndex& weight : vertex.weights)
            {
                m_in.ReadU32(weight.boneIndex);
                m_in.ReadFloat(weight.weight);
            }
        }
        return true;
    }

    bool ReadBones()
    {
        u32 count = 0;
        if (!m_in.ReadFloatCount(kMinBoneBytes, count))
        {
            return false;
        }
        std::vector<SkinModelBone>& bones = m_model.GetBones();
        // The root goes in ahead of the file's bones, so the first of those gets index 1. A
        // further bone chunk finds the list filled and adds no second root.
        if (bones.empty())
        {
            m_model.AddRootBone();
        }
        for (u32 b = 0; b < count; ++b)
        {
            AsciiString name;
            AsciiString parentName;
            if (!m_in.ReadString(name) || !m_in.ReadString(parentName))
            {
                return false;
            }
            // A name already in the list keeps its index and its first parent name; only its
            // matrices are overwritten. The pointer is looked up afresh for each bone because
            // emplace_back may move the list.
            SkinModelBone* bone = nullptr;
            for (SkinModelBone& known : bones)
            {
                if (known.GetName().Equals(name))
                {
                    bone = &known;
                    break;
                }
            }
            if (bone == nullptr)
            {
                bones.emplace_back(name, parentName);
                bone = &bones.back();
            }
            if (!m_in.ReadMatrix43(bone->matrix) || !m_in.ReadMatrix43(bone->inverseBindMatrix))
            {
                return false;
            }
        }
        return true;
    }

    bool ReadVerts()
    {
        float unused = 0.0f;
        u32 count = 0;
        // An unused float lies between the count and the vertices, so the count is read with an
        // element size of 0 and checked against 48 bytes per vertex only after that float.
        if (!NeedMesh() || !m_in.ReadFloatCount(0, count) || !m_in.ReadFloat(unused) ||
            !m_in.CountFits(count, kVertexBytes))
        {
            return false;
        }
        std::vector<SkinModelVertex>& vertices = m_mesh->m_vertices;
        // A filled list usually means the weights came first. With another count they would end up
        // on the wrong vertices, so the file is refused.
        if (!vertices.empty() && vertices.size() != count)
        {
            DEBUG_PANIC("WUT! Shouldn't be different here.");
            return m_in.Refuse("mesh '%s' has %u vertices but its \"verts\" holds %u", m_mesh->m_name.c_str(),
                               u32(vertices.size()), count);
        }
        // Changes nothing when the weights have already sized the list. The loop below leaves
        // vertex.weights alone, so they are kept.
        vertices.resize(count);
        m_mesh->m_bounds.Reset();
        bool translucent = false;
        for (SkinModelVertex& vertex : vertices)
        {
            float value[12];
            for (float& v : value)
            {
                // Twelve floats are the 48 bytes checked above, so the result is not tested.
                m_in.ReadFloat(v);
            }
            vertex.position = Vector3T<float>(value[0], value[1], value[2]);
            vertex.normal = Vector3T<float>(value[3], value[4], value[5]);
            // Flips v: 0.25 in the file becomes 0.75.
            vertex.uv = Vector2T<float>(value[6], 1.0f - value[7]);
            vertex.colour = Vector4T<float>(value[8], value[9], value[10], value[11]);
            // One vertex with an alpha below 1 is enough to switch the whole mesh's material.
            translucent = translucent || vertex.colour.w < 1.0f;
            m_mesh->m_bounds.AddPoint(vertex.position);
        }
        if (translucent)
        {
            m_mesh->m_material.SetVertexAlpha(true);
        }
        return true;
    }

    // Handlers that write into the mesh call this first, since m_mesh is null until a "Name" has
    // been read.
    bool NeedMesh()
    {
        if (m_mesh != nullptr)
        {
            return true;
        }
        return m_in.Refuse("the chunk comes before the first \"Name\"");
    }

    BinModelChunkCursor m_in;
    SkinModelFile& m_model;
    // The current mesh, owned by the model's list. It stays valid as that list grows, because the
    // list holds unique_ptrs.
    SkinModelFileMesh* m_mesh = nullptr;
};
} // namespace

std::unique_ptr<SkinModelFile> SkinModelFile::LoadFromMemory(const void* data, u32 size,
                                                             const AsciiString& name, s32 boneLimit)
{
    std::unique_ptr<SkinModelFile> model = std::make_unique<SkinModelFile>();
    model->m_name = name;
    // Null with a size of 0 goes on to the reader as an empty buffer; only null with a size above
    // 0 stops here.
    if (data == nullptr && size > 0)
    {
        DEBUG_LOG("SkinModelFile::LoadFromMemory> No data for '%s'", name.c_str());
        return nullptr;
    }
    Reader reader(static_cast<const u8*>(data), size, *model);
    if (!reader.ReadAll())
    {
        return nullptr;
    }
    model->SetUpBones();
    if (!model->ResolveBoneHierarchy())
    {
        return nullptr;
    }
    // Trimming must precede both later steps: the count should see the final weights, and with
    // three per vertex a triangle needs at most nine bones. Batching comes last because it
    // replaces model bone indices with palette slots.
    model->LimitWeightsPerVertex(kMaxWeightsPerVertex);
    model->CountWeightsPerVertex();
    model->BuildDrawBatches(boneLimit);
    DEBUG_LOG("Model uses %d weights per vertex", model->m_weightsPerVertex);
    return model;
}

std::unique_ptr<SkinModelFile> SkinModelFile::Load(const AsciiString& path, s32 boneLimit)
{
    // The path also becomes the model's name.
    return LoadChunkFile(path.c_str(), [&](const void* data, u32 size)
                         { return LoadFromMemory(data, size, path, boneLimit); });
}
} // namespace Vellum
