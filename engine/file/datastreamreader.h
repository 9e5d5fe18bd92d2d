// The engine's binary input stream, over a block of memory or straight from an open File: raw bytes and
// byte-order-aware values, with a sticky read-error flag instead of ever reading past the data.
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <bit>
#include <concepts>
#include <cstring>
#include <string>
#include <vector>

namespace Vellum
{
class File;

// Endian markers name a byte order by how the four bytes of the marker lie in memory. A stream whose marker
// equals GetHostByteOrder() moves values as they lie; any other marker swaps them. So kEndianMarkerBig
// data is big-endian on every host, kEndianMarkerLittle data little-endian.
constexpr u32 kEndianMarkerBig = 0x01020304u;
constexpr u32 kEndianMarkerLittle = 0x04030201u;

// The marker whose bytes lie in memory as 01 02 03 04 on this host (0x04030201 on little-endian hosts);
// 0 on a host with neither order.
u32 GetHostByteOrder();

namespace Endian
{
inline bool IsLittleEndian()
{
    return GetHostByteOrder() == kEndianMarkerLittle;
}
} // namespace Endian

// Reads from caller-owned memory (which must stay alive and unchanged while the reader is used) or from a
// caller-owned open File. Any read that would run past the end moves the position to the end, sets
// ReadError() (never cleared) and takes nothing; value reads then yield zero.
class DataStreamReader
{
public:
    DataStreamReader(const void* data, u32 size, u32 endianMarker);
    // Reads the file from its current position to its end (its size as the open handle reported it). The
    // file must be open; a file that is not is reported and gives an empty stream.
    DataStreamReader(File& file, u32 endianMarker);

    // Bytes not yet consumed.
    u32 GetRemaining() const { return m_size - m_position; }
    // Bytes consumed so far.
    u32 GetPosition() const { return m_position; }
    u32 GetSize() const { return m_size; }
    // Advances by n bytes; past the end it stops at the end and sets the read error.
    void Skip(u32 n)
    {
        if (m_start != nullptr && m_size - m_position >= n)
        {
            m_position += n;
            return;
        }
        SkipSlow(n);
    }
    // Copies length bytes to destination and advances; when fewer remain, copies nothing, moves to the end
    // and sets the read error.
    void Read(void* destination, u32 length);
    // The next length bytes where they lie, advancing past them, for a memory-backed reader with that many
    // left; null otherwise, and then nothing is consumed (read them with Read instead).
    const u8* Borrow(u32 length)
    {
        if (m_start == nullptr || m_size - m_position < length)
        {
            return nullptr;
        }
        const u8* bytes = m_start + m_position;
        m_position += length;
        return bytes;
    }
    // Reads a value of size bytes (1, 2, 4 or 8) into destination, reversing its bytes when the stream's
    // order is not the host's; an underrun zeroes all size bytes and sets the read error.
    void ReadValue(void* destination, u32 size);
    // ReadValue for one scalar, with the common case (memory-backed, enough bytes left) inline.
    template <typename T> void ReadScalar(T& value)
    {
        if (m_start != nullptr && m_size - m_position >= u32(sizeof(T)))
        {
            std::memcpy(&value, m_start + m_position, sizeof(T));
            m_position += u32(sizeof(T));
            if constexpr (sizeof(T) > 1)
            {
                if (m_swaps)
                {
                    value = ByteSwapped(value);
                }
            }
            return;
        }
        ReadValue(&value, u32(sizeof(T)));
    }

    bool ReadError() const { return m_readError != 0; }
    u32 GetEndianMarker() const { return m_marker; }
    // Whether multi-byte values are byte-swapped on the way in.
    bool SwapsBytes() const;
    bool IsFileBacked() const { return m_start == nullptr && m_file != nullptr; }

private:
    void SkipSlow(u32 n);
    void FailToEnd();
    bool SeekFileForward(u32 n);
    // Copies length bytes that are known to remain.
    bool Fetch(void* destination, u32 length);
    template <typename T> static T ByteSwapped(T value)
    {
        // The common widths as one byte-swap instruction each.
        if constexpr (sizeof(T) == 2)
        {
            return std::bit_cast<T>(__builtin_bswap16(std::bit_cast<u16>(value)));
        }
        else if constexpr (sizeof(T) == 4)
        {
            return std::bit_cast<T>(__builtin_bswap32(std::bit_cast<u32>(value)));
        }
        else if constexpr (sizeof(T) == 8)
        {
            return std::bit_cast<T>(__builtin_bswap64(std::bit_cast<u64>(value)));
        }
        else
        {
            u8 bytes[sizeof(T)];
            std::memcpy(bytes, &value, sizeof(T));
            for (size_t i = 0; i < sizeof(T) / 2; ++i)
            {
                const u8 b = bytes[i];
                bytes[i] = bytes[sizeof(T) - 1 - i];
                bytes[sizeof(T) - 1 - i] = b;
            }
            std::memcpy(&value, bytes, sizeof(T));
            return value;
        }
    }

    const u8* m_start; // null for a file-backed reader
    u32 m_position;    // bytes consumed
    u32 m_size;
    u32 m_marker;
    u8 m_readError;
    bool m_swaps; // the marker is not the host's order
    File* m_file; // not owned
};

// The fixed-size scalars the streams move as values in their byte order: s8 to u64, float and double,
// matched exactly (a bool, a char or an enumeration is none of them).
template <typename T>
concept DataStreamScalar = std::same_as<T, s8> || std::same_as<T, u8> || std::same_as<T, s16> ||
                           std::same_as<T, u16> || std::same_as<T, s32> || std::same_as<T, u32> ||
                           std::same_as<T, s64> || std::same_as<T, u64> || std::same_as<T, float> ||
                           std::same_as<T, double>;

template <DataStreamScalar T> DataStreamReader& operator>>(DataStreamReader& reader, T& value)
{
    reader.ReadScalar(value);
    return reader;
}

// u32 length, then that many bytes. A length beyond the bytes left sets the read error, moves to the end
// and leaves the string empty (it is never sized past what the stream holds).
DataStreamReader& operator>>(DataStreamReader& reader, std::string& value);
DataStreamReader& operator>>(DataStreamReader& reader, AsciiString& value);

// u32 count, then the elements by their own operator>>. The vector is never grown past the bytes that
// remain (every element takes at least one byte), so a damaged count cannot ask for a huge allocation. At the
// first element that fails, a Panic is reported and the vector keeps only the elements read before it.
template <typename T> DataStreamReader& operator>>(DataStreamReader& reader, std::vector<T>& value)
{
    u32 count = 0;
    reader >> count;
    DEBUG_ASSERT_MSG(!reader.ReadError(), "DataStreamReader(std::vector): Unexpected end of stream!");
    value.clear();
    // Reserve no more than the stream could hold, and grow past a modest amount only as elements arrive.
    u32 reserve = count < reader.GetRemaining() ? count : reader.GetRemaining();
    value.reserve(reserve < 65536u ? reserve : 65536u);
    for (u32 i = 0; i < count; ++i)
    {
        T element{};
        reader >> element;
        if (reader.ReadError())
        {
            DEBUG_PANIC("DataStreamReader(std::vector): Unexpected end of stream!");
            break;
        }
        value.push_back(std::move(element));
    }
    return reader;
}

// The N elements with no count. At the first element that fails, a Panic is reported and that element and
// every one after it are set to zero.
template <typename T, size_t N> DataStreamReader& operator>>(DataStreamReader& reader, T (&value)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        reader >> value[i];
        if (reader.ReadError())
        {
            DEBUG_PANIC("DataStreamReader(std::vector): Unexpected end of stream!");
            for (size_t j = i; j < N; ++j)
            {
                value[j] = T{};
            }
            break;
        }
    }
    return reader;
}
} // namespace Vellum
