// Reading resource nodes from files or embedded blocks, and the bounded field reads over a node's data.
#include "engine/file/structures/resourcedata.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filedatareader.h"
#include "engine/file/memorydatareader.h"
#include "engine/file/pathutil.h"

#include <cstring>

namespace Vellum
{
ResourceData::ResourceData(const char* path) : m_folder(GetParentPath(AsciiString(path)))
{
    FileDataReader reader(path);
    if (reader.IsOpen() && !ReadNode(reader, 0))
    {
        DEBUG_LOG("ResourceData> The resource file \"%s\" is damaged", path);
    }
}

ResourceData::ResourceData(DataReader& reader, const AsciiString& folder) : m_folder(folder)
{
    if (!ReadNode(reader, 0))
    {
        DEBUG_LOG("ResourceData> Damaged resource data in folder \"%s\"", folder.c_str());
    }
}

void ResourceData::MakeEmpty()
{
    m_data.clear();
    m_children.clear();
    m_readPosition = 0;
    m_valid = false;
}

bool ResourceData::ReadNode(DataReader& reader, u32 depth)
{
    bool complete = true;
    DataReader::ReadU32LE(reader, &complete); // header word, unused
    const u32 childCount = complete ? DataReader::ReadU32LE(reader, &complete) : 0;
    if (!complete || depth >= kMaxDepth)
    {
        MakeEmpty();
        return false;
    }
    // Every child takes at least its 4-byte size, so the source bounds the loop; reserve only modestly.
    m_children.reserve(childCount < 64 ? childCount : 64);
    for (u32 i = 0; i < childCount; ++i)
    {
        const u32 size = DataReader::ReadU32LE(reader, &complete);
        std::vector<u8> bytes = complete ? reader.Read(size) : std::vector<u8>();
        if (!complete || bytes.size() != size)
        {
            MakeEmpty();
            return false;
        }
        MemoryDataReader childReader(std::move(bytes));
        ResourceData child;
        child.m_folder = m_folder;
        if (!child.ReadNode(childReader, depth + 1))
        {
            MakeEmpty();
            return false;
        }
        m_children.push_back(std::move(child));
    }
    const u32 skipCount = DataReader::ReadU32LE(reader, &complete);
    if (complete && skipCount > 0)
    {
        const u64 skipBytes = u64(skipCount) * 4;
        complete = skipBytes <= 0xFFFFFFFFu && reader.Read(u32(skipBytes)).size() == skipBytes;
    }
    const u32 dataSize = complete ? DataReader::ReadU32LE(reader, &complete) : 0;
    if (complete && dataSize > 0)
    {
        m_data = reader.Read(dataSize);
        complete = m_data.size() == dataSize;
    }
    if (!complete)
    {
        MakeEmpty();
        return false;
    }
    return true;
}

void ResourceData::ReadBytes(void* dest, u32 n)
{
    if (n == 0)
    {
        return;
    }
    const u32 left = u32(m_data.size()) - m_readPosition;
    if (n > left)
    {
        if (!m_readError)
        {
            DEBUG_LOG("ResourceData::ReadBytes> Read of %u bytes with %u left in the data (folder \"%s\")", n,
                      left, m_folder.c_str());
        }
        std::memset(dest, 0, n);
        m_readPosition = u32(m_data.size());
        m_readError = true;
        return;
    }
    std::memcpy(dest, m_data.data() + m_readPosition, n);
    m_readPosition += n;
}

u8 ResourceData::ReadU8()
{
    u8 value = 0;
    ReadBytes(&value, sizeof(value));
    return value;
}

u16 ResourceData::ReadU16()
{
    u16 value = 0;
    ReadBytes(&value, sizeof(value));
    return value;
}

u32 ResourceData::ReadU32()
{
    u32 value = 0;
    ReadBytes(&value, sizeof(value));
    return value;
}

AsciiString ResourceData::ReadString()
{
    const u16 length = ReadU16();
    if (length > u32(m_data.size()) - m_readPosition)
    {
        m_readPosition = u32(m_data.size());
        if (!m_readError)
        {
            DEBUG_LOG("ResourceData::ReadString> A string of %u bytes runs past the data (folder \"%s\")",
                      u32(length), m_folder.c_str());
        }
        m_readError = true;
        return AsciiString();
    }
    if (length == 0)
    {
        return AsciiString();
    }
    AsciiString text(reinterpret_cast<const char*>(m_data.data() + m_readPosition), length);
    m_readPosition += length;
    return text;
}

ResourceData* ResourceData::ReadChild()
{
    u32 number = ReadU32();
    SwapIfBigEndian(&number);
    if (number == 0 || number > m_children.size())
    {
        return nullptr;
    }
    ResourceData* child = &m_children[number - 1];
    child->m_readPosition = 0;
    return child;
}
} // namespace Vellum
