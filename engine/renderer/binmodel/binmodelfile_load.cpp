// Reading ".binmodel" files: a private reader with one short handler per chunk, every read bounded by the
// end of the data. The layout and the order rules are in binmodelfile.h.
#include "engine/renderer/binmodel/binmodelfile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/renderer/binmodel/binmodelchunk.h"
#include "engine/renderer/binmodel/binmodelchunkcursor.h"
#include "engine/renderer/binmodel/binmodelvertextarget.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vellum
{
namespace
{
constexpr u32 kFaceBytes = 16;   // three f32 indices and one unused f32
constexpr u32 kVertexBytes = 48; // twelve f32

using Chunk = BinModelChunk;
using Cursor = BinModelChunkCursor;

u32 LoadU32(const u8* at)
{
    return u32(at[0]) | (u32(at[1]) << 8) | (u32(at[2]) << 16) | (u32(at[3]) << 24);
}

float LoadFloat(const u8* at)
{
    const u32 bits = LoadU32(at);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// A count stored as f32, truncated toward zero; false for NaN, negative values and counts above limit.
bool ToCount(float stored, u32 limit, u32& count)
{
    if (!(stored > -1.0f && stored < float(limit) + 1.0f))
    {
        return false;
    }
    count = u32(stored);
    return count <= limit;
}

class Reader
{
public:
    // The refusals name their chunk themselves; strings keep their first 511 characters, as the format says.
    Reader(const u8* data, u32 size, BinModelFile& file, BinModelVertexTarget* target)
        : m_in(data, size, "BinModelFile::Load", file.GetName(), Cursor::ChunkNaming::InReason,
               Cursor::LongStrings::Cut),
          m_file(file), m_target(target)
    {
    }

    // Reads every chunk; false when the file was refused (the reason has been reported).
    bool ReadAll()
    {
        u32 index = 0;
        while (m_in.MoreChunks())
        {
            u32 nameHash = 0;
            if (!m_in.BeginChunk(nameHash))
            {
                return false;
            }
            const Chunk chunk = FindBinModelChunk(nameHash);
            // The skinned model's own chunks are unknown here.
            if (chunk == Chunk::Unknown || chunk == Chunk::SkinModifier || chunk == Chunk::Bones)
            {
                DEBUG_PANIC("Unknown/Unhandled Chunk during binmodel load: \"%s\"",
                            m_in.ChunkNameText().c_str());
                return false;
            }
            m_in.SetChunkName(GetBinModelChunkName(chunk));
            if ((index == 0 && chunk != Chunk::Tag) || (index == 1 && chunk != Chunk::Version))
            {
                return m_in.Refuse("the file does not begin with \"LarkSpireMesh\" and \"Version\"");
            }
            if (!ReadChunk(chunk))
            {
                return false;
            }
            ++index;
        }
        m_in.EndChunks();
        if (index < 2)
        {
            return m_in.Refuse("the file does not begin with \"LarkSpireMesh\" and \"Version\"");
        }
        if (!EndMesh())
        {
            return false;
        }
        if (m_hasMeshLimit && m_file.GetMeshCount() != m_meshLimit)
        {
            return m_in.Refuse("the file ends after %u of the %u meshes it declares", m_file.GetMeshCount(),
                               m_meshLimit);
        }
        return true;
    }

private:
    bool ReadChunk(Chunk chunk)
    {
        switch (chunk)
        {
        case Chunk::Tag:
            return true;
        case Chunk::Version:
            return ReadVersion();
        case Chunk::MeshCount:
            return ReadMeshCount();
        case Chunk::Name:
            return ReadName();
        case Chunk::Parent:
        {
            AsciiString parent;
            return NeedMesh() && m_in.ReadString(parent);
        }
        case Chunk::Matrix:
            return ReadMatrix();
        case Chunk::MatCount:
            return NeedMesh() && ReadBinModelMatCount(m_in);
        case Chunk::MatName:
            return ReadMatName();
        case Chunk::Faces:
            return ReadFaces();
        case Chunk::Verts:
            return ReadVerts();
        default:
            return ReadMaterialValue(chunk);
        }
    }

    bool ReadMatrix()
    {
        if (!NeedMesh() || !m_in.Need(12 * 4))
        {
            return false;
        }
        for (float& value : m_mesh->m_transform)
        {
            m_in.ReadFloat(value);
        }
        return true;
    }

    bool ReadVersion()
    {
        float version = 0.0f;
        if (!m_in.ReadFloat(version))
        {
            return false;
        }
        if (version != 1.0f)
        {
            DEBUG_PANIC("Invalid Mesh");
            return false;
        }
        return true;
    }

    bool ReadMeshCount()
    {
        if (!m_in.ReadU32(m_meshLimit))
        {
            return false;
        }
        m_hasMeshLimit = true;
        if (m_file.GetMeshCount() > m_meshLimit)
        {
            return m_in.Refuse("declares %u meshes after %u were read", m_meshLimit, m_file.GetMeshCount());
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
        if (m_hasMeshLimit && m_file.GetMeshCount() >= m_meshLimit)
        {
            return m_in.Refuse("mesh '%s' is beyond the %u meshes the file declares", name.c_str(),
                               m_meshLimit);
        }
        if (!EndMesh())
        {
            return false;
        }
        m_mesh = m_file.AddMesh(std::make_unique<BinModelFileMesh>());
        m_mesh->m_name = name;
        m_hasMaterialName = false;
        m_hasVertices = false;
        m_vertexCount = 0;
        return true;
    }

    // The current mesh, if any, must be whole: its last "faces" followed by its "verts".
    bool EndMesh()
    {
        if (m_mesh == nullptr)
        {
            return true;
        }
        if (m_facesPending || !m_hasVertices)
        {
            return m_in.Refuse("mesh '%s' ends without its \"verts\"", m_mesh->m_name.c_str());
        }
        return true;
    }

    bool ReadMatName()
    {
        AsciiString name;
        if (!NeedMesh() || !m_in.ReadString(name))
        {
            return false;
        }
        m_mesh->m_material.SetName(name);
        m_hasMaterialName = true;
        return true;
    }

    bool ReadMaterialValue(Chunk chunk)
    {
        if (!NeedMesh())
        {
            return false;
        }
        if (!m_hasMaterialName)
        {
            return m_in.Refuse("material chunk '%s' comes before the mesh's \"matname\"",
                               m_in.GetChunkName());
        }
        return ReadBinModelMaterialChunk(m_in, m_mesh->m_material, chunk, SelfIlluminationScale::Percent);
    }

    bool ReadFaces()
    {
        float stored = 0.0f;
        if (!NeedMesh() || !m_in.ReadFloat(stored))
        {
            return false;
        }
        u32 faces = 0;
        if (!ToCount(stored, BinModelFileMesh::kMaxVertices / 3, faces))
        {
            return m_in.Refuse("face count %g of mesh '%s' is not a count of at most %u faces",
                               double(stored), m_mesh->m_name.c_str(), BinModelFileMesh::kMaxVertices / 3);
        }
        if (!m_in.Need(u64(faces) * kFaceBytes))
        {
            return false;
        }
        // The reader takes its triangles from the vertex order; the face list is only checked.
        u32 highest = 0;
        const u8* face = m_in.Here();
        for (u32 f = 0; f < faces; ++f, face += kFaceBytes)
        {
            for (u32 corner = 0; corner < 3; ++corner)
            {
                u32 index = 0;
                if (!ToCount(LoadFloat(face + 4 * corner), 0xFFFF, index))
                {
                    return m_in.Refuse("face %u of mesh '%s' has a corner index that is not a 16-bit index",
                                       f, m_mesh->m_name.c_str());
                }
                highest = index > highest ? index : highest;
            }
        }
        m_in.Skip(u64(faces) * kFaceBytes);
        m_facesPending = true;
        m_pendingFaceCount = faces;
        m_pendingHighestIndex = highest;
        return true;
    }

    bool ReadVerts()
    {
        float stored = 0.0f;
        float unused = 0.0f;
        if (!NeedMesh() || !m_in.ReadFloat(stored) || !m_in.ReadFloat(unused))
        {
            return false;
        }
        if (!m_facesPending)
        {
            return m_in.Refuse("\"verts\" of mesh '%s' does not follow a \"faces\" chunk",
                               m_mesh->m_name.c_str());
        }
        u32 count = 0;
        if (!ToCount(stored, BinModelFileMesh::kMaxVertices, count))
        {
            return m_in.Refuse("vertex count %g of mesh '%s' is not a count of at most %u vertices",
                               double(stored), m_mesh->m_name.c_str(), BinModelFileMesh::kMaxVertices);
        }
        if (m_vertexCount != 0 && count != m_vertexCount)
        {
            DEBUG_PANIC("WUT! Shouldn't be different here.");
            return m_in.Refuse("second \"verts\" of mesh '%s' has %u vertices, not %u",
                               m_mesh->m_name.c_str(), count, m_vertexCount);
        }
        if (m_pendingFaceCount > 0 && m_pendingHighestIndex >= count)
        {
            return m_in.Refuse("a face of mesh '%s' uses vertex %u of %u", m_mesh->m_name.c_str(),
                               m_pendingHighestIndex, count);
        }
        if (!m_in.Need(u64(count) * kVertexBytes))
        {
            return false;
        }
        m_facesPending = false;
        m_hasVertices = true;
        m_vertexCount = count;
        // One pass over the records: each is read into its place, its v flipped and its position added to
        // the bounds while it is at hand. A second "verts" chunk replaces the vertices it already holds.
        BinModelBounds& bounds = m_mesh->m_bounds;
        bounds.Reset();
        const bool translucent = m_target != nullptr
                                     ? ReadTargetVertices(m_in.Here(), count, bounds)
                                     : ReadOwnVertices(m_in.Here(), count, bounds);
        m_in.Skip(u64(count) * kVertexBytes);
        if (translucent)
        {
            m_mesh->m_material.SetVertexAlpha(true);
        }
        return true;
    }

    // The twelve floats of one file record.
    static void LoadRecord(const u8* record, float (&value)[12])
    {
        if constexpr (std::endian::native == std::endian::little)
        {
            std::memcpy(value, record, kVertexBytes);
        }
        else
        {
            for (u32 j = 0; j < 12; ++j)
            {
                value[j] = LoadFloat(record + 4 * j);
            }
        }
    }

    // The records into the mesh's own list; whether one is translucent.
    bool ReadOwnVertices(const u8* record, u32 count, BinModelBounds& bounds)
    {
        std::vector<BinModelVertex>& vertices = m_mesh->m_vertices;
        vertices.resize(count);
        bool translucent = false;
        for (u32 i = 0; i < count; ++i, record += kVertexBytes)
        {
            BinModelVertex& vertex = vertices[i];
            // The file's vertex record is the in-memory one (twelve f32 in the same order) but for v.
            static_assert(sizeof(BinModelVertex) == kVertexBytes);
            float value[12];
            LoadRecord(record, value);
            std::memcpy(&vertex, value, kVertexBytes);
            vertex.texCoord.y = 1.0f - vertex.texCoord.y;
            translucent = translucent || vertex.colour.w < 1.0f;
            bounds.AddPoint(vertex.position);
        }
        return translucent;
    }

    // The records straight into the target's memory in the mesh factory's layout (colours on the 0 to 255
    // scale, capped there); whether one is translucent, judged by the alpha as stored.
    bool ReadTargetVertices(const u8* record, u32 count, BinModelBounds& bounds)
    {
        float* out = m_target->VerticesFor(m_file.GetMeshCount() - 1, count);
#if defined(__SSE2__)
        if constexpr (std::endian::native == std::endian::little)
        {
            if ((reinterpret_cast<std::uintptr_t>(out) & 15) == 0)
            {
                return StreamTargetVertices(record, count, out, bounds);
            }
        }
#endif
        // The box grows in a local: the target's memory could alias the mesh's, which would keep it out of
        // registers.
        BinModelBounds box = bounds;
        bool translucent = false;
        for (u32 i = 0; i < count; ++i, record += kVertexBytes, out += 12)
        {
            float value[12];
            LoadRecord(record, value);
            std::memcpy(out, value, 7 * sizeof(float));
            out[7] = 1.0f - value[7];
            for (u32 c = 8; c < 12; ++c)
            {
                out[c] = std::min(value[c] * 255.0f, 255.0f);
            }
            translucent = translucent || value[11] < 1.0f;
            box.AddPoint(Vector3T<float>(value[0], value[1], value[2]));
        }
        bounds = box;
        return translucent;
    }

#if defined(__SSE2__)
    // ReadTargetVertices for 16-byte aligned target memory, four floats at a time and with the same results
    // (the same comparisons, NaN included). The target is megabytes that the upload reads next, not this
    // loop: its lines are written around the caches rather than fetched first only to be overwritten.
    static bool StreamTargetVertices(const u8* record, u32 count, float* out, BinModelBounds& bounds)
    {
        const __m128 one = _mm_set1_ps(1.0f);
        const __m128 full = _mm_set1_ps(255.0f);
        __m128 low = _mm_setr_ps(bounds.min.x, bounds.min.y, bounds.min.z, 0.0f);
        __m128 high = _mm_setr_ps(bounds.max.x, bounds.max.y, bounds.max.z, 0.0f);
        int translucent = 0;
        for (u32 i = 0; i < count; ++i, record += kVertexBytes, out += 12)
        {
            const __m128 position = _mm_loadu_ps(reinterpret_cast<const float*>(record));
            __m128 rest = _mm_loadu_ps(reinterpret_cast<const float*>(record + 16));
            const __m128 colour = _mm_loadu_ps(reinterpret_cast<const float*>(record + 32));
            // (ny, nz, u, v): v becomes 1 - v in the last lane.
            const __m128 flipped = _mm_sub_ps(one, rest);
            const __m128 vv = _mm_shuffle_ps(rest, flipped, _MM_SHUFFLE(3, 3, 2, 2)); // u, u, 1 - v, 1 - v
            rest = _mm_shuffle_ps(rest, vv, _MM_SHUFFLE(2, 0, 1, 0));                 // ny, nz, u, 1 - v
            // std::min(c * 255, 255): 255 where 255 < c * 255, else c * 255.
            const __m128 scaled = _mm_min_ps(full, _mm_mul_ps(colour, full));
            translucent |= _mm_movemask_ps(_mm_cmplt_ps(colour, one)) & 8;
            low = _mm_min_ps(position, low);
            high = _mm_max_ps(position, high);
            _mm_stream_ps(out, position);
            _mm_stream_ps(out + 4, rest);
            _mm_stream_ps(out + 8, scaled);
        }
        _mm_sfence();
        if (count > 0)
        {
            alignas(16) float lowOut[4];
            alignas(16) float highOut[4];
            _mm_store_ps(lowOut, low);
            _mm_store_ps(highOut, high);
            bounds.min = Vector3T<float>(lowOut[0], lowOut[1], lowOut[2]);
            bounds.max = Vector3T<float>(highOut[0], highOut[1], highOut[2]);
            bounds.dirty = true;
        }
        return translucent != 0;
    }
#endif

    bool NeedMesh()
    {
        if (m_mesh != nullptr)
        {
            return true;
        }
        return m_in.Refuse("chunk '%s' comes before the first \"Name\"", m_in.GetChunkName());
    }

    Cursor m_in;
    BinModelFile& m_file;
    BinModelVertexTarget* m_target;
    BinModelFileMesh* m_mesh = nullptr;
    u32 m_vertexCount = 0; // of the current mesh's last "verts"
    bool m_hasMaterialName = false;
    bool m_hasVertices = false;
    bool m_hasMeshLimit = false;
    u32 m_meshLimit = 0;
    bool m_facesPending = false;
    u32 m_pendingFaceCount = 0;
    u32 m_pendingHighestIndex = 0;
};
} // namespace

std::unique_ptr<BinModelFile> BinModelFile::LoadFromMemory(const void* data, u32 size,
                                                           const AsciiString& name, SortedLists lists,
                                                           BinModelVertexTarget* target)
{
    std::unique_ptr<BinModelFile> file = std::make_unique<BinModelFile>();
    file->m_name = name;
    if (data == nullptr && size > 0)
    {
        DEBUG_LOG("BinModelFile::LoadFromMemory> No data for '%s'", name.c_str());
        return nullptr;
    }
    Reader reader(static_cast<const u8*>(data), size, *file, target);
    if (!reader.ReadAll() || (lists == SortedLists::Build && !file->FinaliseMeshes()))
    {
        return nullptr;
    }
    return file;
}

std::unique_ptr<BinModelFile> BinModelFile::Load(const char* path, SortedLists lists, BinModelVertexTarget* target)
{
    return LoadChunkFile(path, [&](const void* data, u32 size)
                         { return LoadFromMemory(data, size, AsciiString(path), lists, target); });
}
} // namespace Vellum
