// The engine's binary output stream: appends raw bytes and byte-order-aware values to a growable buffer
// that the caller reads out when writing is done.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <cstring>
#include <string>
#include <vector>

namespace Vellum
{
// Owns its buffer (tracked heap). When an append does not fit, the capacity doubles until it does, so the
// buffer moves: take GetData and GetSize only when writing is finished. Not copyable.
class DataStreamWriter
{
public:
    // initialCapacity in bytes (0 allowed: the first append sizes the buffer); endianMarker as for the
    // reader (kEndianMarkerBig writes big-endian on every host).
    DataStreamWriter(u32 initialCapacity, u32 endianMarker);
    ~DataStreamWriter();
    DataStreamWriter(const DataStreamWriter&) = delete;
    DataStreamWriter& operator=(const DataStreamWriter&) = delete;

    // Appends length bytes at the write position, growing the buffer first when they do not fit. Inline while
    // they fit.
    void Write(const void* source, u32 length)
    {
        if (length != 0 && source != nullptr && m_capacity - GetSize() >= length)
        {
            std::memcpy(m_position, source, length);
            m_position += length;
            return;
        }
        Append(source, length);
    }
    // Appends a value of size bytes (1, 2, 4 or 8), its bytes reversed when the stream's order is not the
    // host's. Inline while the value fits the buffer: the editor link and the screen files write millions.
    void WriteValue(const void* source, u32 size)
    {
        if (size <= 8 && m_capacity - GetSize() >= size)
        {
            StoreValue(m_position, source, size);
            m_position += size;
            return;
        }
        AppendValue(source, size);
    }
    // Appends length bytes for the caller to fill (what they hold until written is unspecified) and returns
    // the first, growing the buffer first when they do not fit: a writer that knows a record's size puts it
    // in place with one check of the room. Null, with nothing appended, when the stream would outgrow 4 GiB
    // (WriteError is set), and for 0 bytes before the buffer exists. Valid until the next append.
    u8* Extend(u32 length)
    {
        if (m_capacity - GetSize() >= length)
        {
            u8* at = m_position;
            m_position += length;
            return at;
        }
        return ExtendGrowing(length);
    }
    // Copies length bytes over bytes already written at offset: a length known only after what it counts.
    // Bytes that would reach past GetSize are reported and nothing is changed.
    void Overwrite(u32 offset, const void* source, u32 length)
    {
        if (offset <= GetSize() && length <= GetSize() - offset)
        {
            std::memcpy(m_start + offset, source, length);
            return;
        }
        ReportOverwritePastEnd(offset, length);
    }
    // Forgets what was written and starts again at the front, keeping the buffer: a writer used for one
    // message after another allocates only while its messages grow. Clears the write error.
    void Clear();

    // Bytes written so far.
    u32 GetSize() const { return u32(m_position - m_start); }
    // First written byte; null before anything was allocated.
    const u8* GetData() const { return m_start; }
    const u8* GetPosition() const { return m_position; }
    u32 GetCapacity() const { return m_capacity; }
    u32 GetEndianMarker() const { return m_marker; }
    // Set only when the stream would outgrow 4 GiB; the bytes of that write are dropped.
    bool WriteError() const { return m_writeError != 0; }
    // Whether multi-byte values are byte-swapped on the way out.
    bool SwapsBytes() const { return m_swaps; }

private:
    void Grow(u32 extra);
    // Room for length more bytes, the capacity doubled until they fit; false (WriteError set) past 4 GiB.
    bool MakeRoom(u32 length);
    u8* ExtendGrowing(u32 length);
    void Append(const void* source, u32 length);
    void AppendValue(const void* source, u32 size);
    void ReportOverwritePastEnd(u32 offset, u32 length) const;
    // The value's bytes at target, reversed when the stream swaps (one byte swap for the widths values have).
    void StoreValue(u8* target, const void* source, u32 size) const
    {
        if (m_swaps && size == 2)
            return StoreSwapped<u16>(target, source);
        if (m_swaps && size == 4)
            return StoreSwapped<u32>(target, source);
        if (m_swaps && size == 8)
            return StoreSwapped<u64>(target, source);
        std::memcpy(target, source, size);
        if (size > 1 && m_swaps)
        {
            for (u32 i = 0; i < size / 2; ++i)
            {
                const u8 b = target[i];
                target[i] = target[size - 1 - i];
                target[size - 1 - i] = b;
            }
        }
    }
    template <typename Word> static void StoreSwapped(u8* target, const void* source)
    {
        Word word;
        std::memcpy(&word, source, sizeof(word));
        if constexpr (sizeof(Word) == 2)
            word = __builtin_bswap16(word);
        else if constexpr (sizeof(Word) == 4)
            word = __builtin_bswap32(word);
        else
            word = __builtin_bswap64(word);
        std::memcpy(target, &word, sizeof(word));
    }

    u8* m_start;
    u8* m_position;
    u32 m_capacity;
    u32 m_marker;
    u8 m_writeError;
    bool m_swaps; // m_marker is not the host's order
};

// Values in the stream's byte order (one-byte values are never swapped).
template <DataStreamScalar T> DataStreamWriter& operator<<(DataStreamWriter& writer, T value)
{
    writer.WriteValue(&value, u32(sizeof(T)));
    return writer;
}

// u32 length, then the bytes with no terminator.
DataStreamWriter& operator<<(DataStreamWriter& writer, const std::string& value);
// The same form: u32 length, then exactly Length() bytes, no terminator.
DataStreamWriter& operator<<(DataStreamWriter& writer, const AsciiString& value);

// The elements of a vector or an array by their own operator<<: a writer that has failed is reported before
// them, and a failure during them reports a Panic and stops the loop.
template <typename Elements>
DataStreamWriter& WriteDataStreamElements(DataStreamWriter& writer, const Elements& elements)
{
    DEBUG_ASSERT_MSG(!writer.WriteError(), "DataStreamWriter(std::vector): Unexpected end of stream!");
    for (const auto& element : elements)
    {
        writer << element;
        if (writer.WriteError())
        {
            DEBUG_PANIC("DataStreamWriter(std::vector): Unexpected end of stream!");
            break;
        }
    }
    return writer;
}

// u32 count, then the elements by their own operator<<. A writer that has failed is reported before the
// elements, and a failure during them reports a Panic and stops the loop.
template <typename T> DataStreamWriter& operator<<(DataStreamWriter& writer, const std::vector<T>& value)
{
    writer << u32(value.size());
    return WriteDataStreamElements(writer, value);
}

// The N elements with no count, with the same error checks as a vector.
template <typename T, size_t N> DataStreamWriter& operator<<(DataStreamWriter& writer, const T (&value)[N])
{
    return WriteDataStreamElements(writer, value);
}
} // namespace Vellum
