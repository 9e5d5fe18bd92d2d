// The growable binary output stream.
#include "engine/file/datastreamwriter.h"

#include <cstring>

namespace Vellum
{
DataStreamWriter::DataStreamWriter(u32 initialCapacity, u32 endianMarker)
    : m_start(nullptr), m_position(nullptr), m_capacity(0), m_marker(endianMarker), m_writeError(0),
      m_swaps(endianMarker != GetHostByteOrder())
{
    // With 0 both pointers stay null, so GetSize is 0 and the first append allocates.
    if (initialCapacity != 0)
    {
        Grow(initialCapacity);
    }
}

DataStreamWriter::~DataStreamWriter()
{
    delete[] m_start;
}

// The parameter is an increment, not the new total. Pointers previously taken into the buffer
// dangle afterwards.
void DataStreamWriter::Grow(u32 extra)
{
    // Taken before m_start changes, because the size is derived from the two pointers.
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

bool DataStreamWriter::MakeRoom(u32 length)
{
    const u64 used = GetSize();
    if (u64(m_capacity) - used >= length)
    {
        return true;
    }
    // Double until the bytes fit; an empty writer starts from the size of this write.
    u64 capacity = m_capacity != 0 ? u64(m_capacity) * 2 : u64(length);
    // Capacity 16 with 10 used and 30 to add: 32 leaves 22, 64 leaves 54, so it stops at 64. The
    // 64-bit arithmetic keeps the doubling from wrapping.
    while (capacity - used < length)
    {
        capacity *= 2;
    }
    if (capacity > 0xFFFFFFFFu)
    {
        m_writeError = 1;
        return false;
    }
    Grow(u32(capacity - m_capacity));
    return true;
}

u8* DataStreamWriter::ExtendGrowing(u32 length)
{
    if (!MakeRoom(length))
    {
        return nullptr;
    }
    u8* at = m_position;
    m_position += length;
    return at;
}

void DataStreamWriter::Append(const void* source, u32 length)
{
    // MakeRoom is tested last, so an empty or null write neither allocates nor sets the error.
    if (length == 0 || source == nullptr || !MakeRoom(length))
    {
        return;
    }
    std::memcpy(m_position, source, length);
    m_position += length;
}

void DataStreamWriter::AppendValue(const void* source, u32 size)
{
    u8 bytes[8];
    if (size > sizeof(bytes))
    {
        return;
    }
    // The bytes are put in stream order here, so Write then copies them raw and they are not
    // swapped twice.
    StoreValue(bytes, source, size);
    Write(bytes, size);
}

void DataStreamWriter::ReportOverwritePastEnd(u32 offset, u32 length) const
{
    // Repeats the check that failed in Overwrite, so it fires whenever that calls it. Subtracting
    // avoids the wrap that offset + length could have.
    DEBUG_ASSERT_MSG(offset <= GetSize() && length <= GetSize() - offset,
                     "DataStreamWriter::Overwrite> %u bytes at %u lie past the %u written", length, offset, GetSize());
}

void DataStreamWriter::Clear()
{
    m_position = m_start;
    m_writeError = 0;
}

DataStreamWriter& operator<<(DataStreamWriter& writer, const std::string& value)
{
    // The length follows the stream's byte order while the characters go out unchanged: "abc"
    // takes 4 + 3 bytes, an empty string just 4.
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
