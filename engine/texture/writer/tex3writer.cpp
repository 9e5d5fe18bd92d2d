// Tex3 writing: the file is assembled in memory first, so a failure writes nothing.
#include "engine/texture/writer/tex3writer.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/file.h"
#include "engine/texture/fileformats/tex3reader.h"
#include "engine/texture/texturesourcelock.h"

#include <vector>

namespace Vellum
{
// Serialises a locked texture as magic, description, clip mesh, a table of level sizes and then
// the level bytes. The source overload locks and passes the data to the file overload, which lets
// the stream overload fill a memory buffer and copies that to the file in one write. The stream
// overload calls GetLayer twice for each level, first to build the size table and then to fetch
// the bytes.
bool WriteTex3Data(DataStreamWriter& writer, TextureData& data)
{
    const TextureInfo& info = data.m_info;
    const u32 layers = info.layers;
    const u32 mips = info.mipmaps;
    // Every level first: a missing one fails the write before a byte is appended.
    std::vector<u32> sizes(size_t(layers) * mips);
    for (u32 layer = 0; layer < layers; ++layer)
    {
        for (u32 mip = 0; mip < mips; ++mip)
        {
            u32 size = 0;
            if (data.GetLayer(layer, mip, size) == nullptr)
            {
                DEBUG_LOG("WriteTex3Data> ERROR: layer %u mip level %u has no data", layer, mip);
                return false;
            }
            // Rows are layers: with 3 mips, layer 1 mip 2 lands in entry 5. The byte loop below
            // must use the same order.
            sizes[layer * mips + mip] = size;
        }
    }

    writer << kTex3Magic;
    writer << info;
    writer << data.m_clipValue;
    writer << u32(data.m_clipVertices.size());
    for (const Vector2& vertex : data.m_clipVertices)
    {
        writer << vertex.x << vertex.y;
    }
    writer << u32(data.m_clipIndices.size());
    for (u16 index : data.m_clipIndices)
    {
        writer << index;
    }
    for (u32 size : sizes)
    {
        writer << size;
    }
    for (u32 layer = 0; layer < layers; ++layer)
    {
        for (u32 mip = 0; mip < mips; ++mip)
        {
            u32 size = 0;
            const u8* level = data.GetLayer(layer, mip, size);
            DEBUG_ASSERT_MSG(sizes[layer * data.m_info.mipmaps + mip] == size,
                             "Internal Error: got different values from the same GetLayer call!\n");
            // The table promised the first size; keep the file consistent with it.
            const u32 promised = sizes[layer * mips + mip];
            // A level that is now null or shorter than promised is written wholly as zeros, and a
            // longer one is cut, so the bytes of later levels stay where the table puts them.
            if (level != nullptr && size >= promised)
            {
                writer.Write(level, promised);
            }
            else
            {
                const std::vector<u8> zeros(promised, 0);
                writer.Write(zeros.data(), promised);
            }
        }
    }
    return !writer.WriteError();
}

bool WriteTex3Data(File& file, TextureData& data)
{
    if (!file.IsOpen() || !file.IsWritable())
    {
        DEBUG_LOG("  ERROR: Can't write to the file %s!", file.GetName().c_str());
        return false;
    }
    DataStreamWriter writer(0, kEndianMarkerLittle);
    if (!WriteTex3Data(writer, data))
    {
        return false;
    }
    if (!file.Write(writer.GetData(), writer.GetSize()))
    {
        DEBUG_LOG("  ERROR: Can't write to the file %s!", file.GetName().c_str());
        return false;
    }
    return true;
}

bool WriteTex3(File& file, SmartPtr<TextureSource> source)
{
    // Taken before the move below, which leaves source unusable for the failure message.
    const AsciiString description = source ? source->Describe() : AsciiString("<NULL>");
    TextureSourceLock lock(std::move(source));
    if (!lock.IsLocked())
    {
        DEBUG_LOG("  ERROR: Couldn't parse the texture source %s!", description.c_str());
        return false;
    }
    // The lock lives until return, so the data stays locked during the whole write.
    return WriteTex3Data(file, *lock.GetData());
}
} // namespace Vellum
