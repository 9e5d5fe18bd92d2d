// Tex3 reading: the description, the clip mesh and the level table, each checked against the bytes that
// remain before anything is sized from it.
#include "engine/texture/fileformats/tex3reader.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/texture/fileformats/texturelevelsize.h"

#include <vector>

namespace Vellum
{
namespace
{
// The levels of a Tex3 file, pointing into the file's memory (not owned).
class Tex3TextureData : public TextureData
{
public:
    const u8* GetLayer(u32 layer, u32 mipMap, u32& layerSize) override
    {
        if (layer >= m_info.layers || mipMap >= m_info.mipmaps)
        {
            DEBUG_PANIC("Specified layer doesn't exist!");
            return nullptr;
        }
        const u32 entry = layer * m_info.mipmaps + mipMap;
        layerSize = m_sizes[entry];
        return m_levels[entry];
    }

    std::vector<const u8*> m_levels; // entry layer x mipmaps + mip
    std::vector<u32> m_sizes;
};

const char* const kEndOfStream = "DataStreamReader(std::vector): Unexpected end of stream!";

// Reads a u32 count of elements of elementSize bytes; false, with the stream's report, when they cannot
// all be there.
bool ReadListCount(DataStreamReader& reader, u32 elementSize, u32& count)
{
    reader >> count;
    if (reader.ReadError() || u64(count) * elementSize > reader.GetRemaining())
    {
        DEBUG_PANIC(kEndOfStream);
        return false;
    }
    return true;
}

bool ReadClipMesh(DataStreamReader& reader, TextureData& data)
{
    reader >> data.m_clipValue;
    u32 count = 0;
    if (!ReadListCount(reader, 8, count))
    {
        return false;
    }
    data.m_clipVertices.resize(count);
    for (Vector2& vertex : data.m_clipVertices)
    {
        reader >> vertex.x >> vertex.y;
    }
    if (!ReadListCount(reader, 2, count))
    {
        return false;
    }
    data.m_clipIndices.resize(count);
    for (u16& index : data.m_clipIndices)
    {
        reader >> index;
    }
    return !reader.ReadError();
}

bool ReadLevels(DataStreamReader& reader, const u8* data, Tex3TextureData& texture)
{
    const TextureInfo& info = texture.m_info;
    const u32 count = u32(info.layers) * info.mipmaps;
    if (count == 0)
    {
        DEBUG_LOG("ReadTex3> ERROR: the file describes %u layers and %u mip levels", u32(info.layers),
                  u32(info.mipmaps));
        return false;
    }
    if (u64(count) * 4 > reader.GetRemaining())
    {
        DEBUG_PANIC("Unexpected end of file!");
        return false;
    }
    texture.m_sizes.resize(count);
    for (u32& size : texture.m_sizes)
    {
        reader >> size;
    }
    texture.m_levels.resize(count);
    for (u32 j = 0; j < count; ++j)
    {
        if (reader.GetRemaining() < texture.m_sizes[j])
        {
            DEBUG_PANIC("Unexpected end of file!");
            return false;
        }
        texture.m_levels[j] = data + reader.GetPosition();
        reader.Skip(texture.m_sizes[j]);
    }
    // A raw level 0 must hold its whole image; the uploader reads that many bytes.
    if (info.format.compression == u8(TextureCompression::Raw))
    {
        const u64 needed = GetRawLevelSize(info, 0);
        for (u32 layer = 0; layer < info.layers; ++layer)
        {
            const u32 size = texture.m_sizes[layer * info.mipmaps];
            if (size < needed)
            {
                DEBUG_LOG("ReadTex3> ERROR: level 0 of layer %u holds %u bytes, its %ux%u image needs %llu",
                          layer, size, u32(info.width), u32(info.height), (unsigned long long)needed);
                return false;
            }
        }
    }
    return true;
}
} // namespace

TextureData* ReadTex3(const u8* data, u32 size)
{
    if (data == nullptr)
    {
        return nullptr;
    }
    DataStreamReader reader(data, size, kEndianMarkerLittle);
    u32 magic = 0;
    reader >> magic;
    if (reader.ReadError() || magic != kTex3Magic)
    {
        return nullptr;
    }
    if (reader.GetRemaining() < TextureInfo::kStreamSize)
    {
        DEBUG_PANIC("Unexpected end of file!");
        return nullptr;
    }
    Tex3TextureData* texture = new Tex3TextureData();
    reader >> texture->m_info;
    if (reader.ReadError() || !ReadClipMesh(reader, *texture) || !ReadLevels(reader, data, *texture))
    {
        delete texture;
        return nullptr;
    }
    return texture;
}
} // namespace Vellum
