// The engine's binary output stream: appends raw bytes and byte-order-aware values to a growable buffer
// that the caller reads out when writing is done.
#pragma once

#include "engine/file/datastreamreader.h"
#include "engine/types/basictypes.h"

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

    // Appends length bytes at the write position, growing the buffer first when they do not fit.
    void Write(const void* source, u32 length);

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
    bool SwapsBytes() const { return m_marker != GetHostByteOrder(); }

private:
    void Grow(u32 extra);

    u8* m_start;
    u8* m_position;
    u32 m_capacity;
    u32 m_marker;
    u8 m_writeError;
};

// Four bytes, swapped when the stream's marker differs from the host's.
DataStreamWriter& operator<<(DataStreamWriter& writer, u32 value);
} // namespace Vellum
