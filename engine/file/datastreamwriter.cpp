// The growable binary output stream.
#include "engine/file/datastreamwriter.h"

#include <cstring>

namespace Vellum
{
DataStreamWriter::DataStreamWriter(u32 initialCapacity, u32 endianMarker)
    : m_start(nullptr), m_position(nullptr), m_capacity(0), m_marker(endianMarker), m_writeError(0)
{
    if (initialCapacity != 0)
    {
        Grow(initialCapacity);
    }
}

DataStreamWriter::~DataStreamWriter()
{
    delete[] m_start;
}

void DataStreamWriter::Grow(u32 extra)
{
    const u32 used = GetSize();
    u8* block = new u8[size_t(m_capacity) + extra];
    if (m_start != nullptr)
    {
        std::memcpy(block, m_start, used);
        delete[] m_start;
    }
    m_start = block;
    m_position = block + used;
    m_capacity += extra;
}

void DataStreamWriter::Write(const void* source, u32 length)
{
    if (length == 0 || source == nullptr)
    {
        return;
    }
    const u64 used = GetSize();
    if (u64(m_capacity) - used < length)
    {
        // Double until the bytes fit; an empty writer starts from the size of this write.
        u64 capacity = m_capacity != 0 ? u64(m_capacity) * 2 : u64(length);
        while (capacity - used < length)
        {
            capacity *= 2;
        }
        if (capacity > 0xFFFFFFFFu)
        {
            m_writeError = 1;
            return;
        }
        Grow(u32(capacity - m_capacity));
    }
    std::memcpy(m_position, source, length);
    m_position += length;
}

void DataStreamWriter::WriteValue(const void* source, u32 size)
{
    u8 bytes[8];
    if (size > sizeof(bytes))
    {
        return;
    }
    std::memcpy(bytes, source, size);
    if (size > 1 && SwapsBytes())
    {
        for (u32 i = 0; i < size / 2; ++i)
        {
            const u8 b = bytes[i];
            bytes[i] = bytes[size - 1 - i];
            bytes[size - 1 - i] = b;
        }
    }
    Write(bytes, size);
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const std::string& value)
{
    writer << u32(value.size());
    if (!value.empty())
    {
        writer.Write(value.data(), u32(value.size()));
    }
    return writer;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const AsciiString& value)
{
    writer << value.Length();
    if (!value.IsEmpty())
    {
        writer.Write(value.c_str(), value.Length());
    }
    return writer;
}
} // namespace Vellum
