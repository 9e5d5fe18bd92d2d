// The binary input stream over memory, and the host byte-order marker it shares with the writer.
#include "engine/file/datastreamreader.h"

#include <cstring>

namespace Vellum
{
u32 GetHostByteOrder()
{
    const u8 expected[4] = {1, 2, 3, 4};
    const u32 candidates[2] = {kEndianMarkerBig, kEndianMarkerLittle};
    for (u32 candidate : candidates)
    {
        u8 bytes[4];
        std::memcpy(bytes, &candidate, sizeof(bytes));
        if (std::memcmp(bytes, expected, sizeof(bytes)) == 0)
        {
            return candidate;
        }
    }
    return 0;
}

DataStreamReader::DataStreamReader(const void* data, u32 size, u32 endianMarker)
    : m_start(static_cast<const u8*>(data)), m_position(static_cast<const u8*>(data)),
      m_size(data ? size : 0), m_marker(endianMarker), m_readError(0)
{
}

u32 DataStreamReader::GetRemaining() const
{
    return m_size - u32(m_position - m_start);
}

bool DataStreamReader::SwapsBytes() const
{
    return m_marker != GetHostByteOrder();
}

void DataStreamReader::FailToEnd()
{
    m_position = m_start + m_size;
    m_readError = 1;
}

void DataStreamReader::Skip(u32 n)
{
    if (GetRemaining() < n)
    {
        FailToEnd();
        return;
    }
    m_position += n;
}

void DataStreamReader::Read(void* destination, u32 length)
{
    if (GetRemaining() < length)
    {
        FailToEnd();
        return;
    }
    if (length != 0)
    {
        std::memcpy(destination, m_position, length);
        m_position += length;
    }
}

DataStreamReader& operator>>(DataStreamReader& reader, u32& value)
{
    if (reader.GetRemaining() < sizeof(u32))
    {
        reader.Skip(sizeof(u32)); // moves to the end and sets the read error
        value = 0;
        return reader;
    }
    u8 bytes[4];
    reader.Read(bytes, sizeof(bytes));
    if (reader.SwapsBytes())
    {
        const u8 swapped[4] = {bytes[3], bytes[2], bytes[1], bytes[0]};
        std::memcpy(bytes, swapped, sizeof(bytes));
    }
    std::memcpy(&value, bytes, sizeof(value));
    return reader;
}
} // namespace Vellum
