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

DataStreamWriter& operator<<(DataStreamWriter& writer, u32 value)
{
    u8 bytes[4];
    std::memcpy(bytes, &value, sizeof(bytes));
    if (writer.SwapsBytes())
    {
        const u8 swapped[4] = {bytes[3], bytes[2], bytes[1], bytes[0]};
        std::memcpy(bytes, swapped, sizeof(bytes));
    }
    writer.Write(bytes, sizeof(bytes));
    return writer;
}
} // namespace Vellum
