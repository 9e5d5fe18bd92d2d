// The engine's binary input stream over a block of memory: raw bytes and byte-order-aware values, with a
// sticky read-error flag instead of ever reading past the data.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Endian markers name a byte order by how the four bytes of the marker lie in memory. A stream whose marker
// equals GetHostByteOrder() moves values as they lie; any other marker swaps them. So kEndianMarkerBig
// data is big-endian on every host, kEndianMarkerLittle data little-endian.
constexpr u32 kEndianMarkerBig = 0x01020304u;
constexpr u32 kEndianMarkerLittle = 0x04030201u;

// The marker whose bytes lie in memory as 01 02 03 04 on this host (0x04030201 on little-endian hosts);
// 0 on a host with neither order.
u32 GetHostByteOrder();

// Reads from caller-owned memory that must stay alive and unchanged while the reader is used. Any read that
// would run past the end moves the position to the end, sets ReadError() (never cleared) and takes nothing.
class DataStreamReader
{
public:
    DataStreamReader(const void* data, u32 size, u32 endianMarker);

    // Bytes not yet consumed.
    u32 GetRemaining() const;
    // Advances by n bytes; past the end it stops at the end and sets the read error.
    void Skip(u32 n);
    // Copies length bytes to destination and advances; when fewer remain, copies nothing, moves to the end
    // and sets the read error.
    void Read(void* destination, u32 length);
    bool ReadError() const { return m_readError != 0; }
    u32 GetEndianMarker() const { return m_marker; }
    // Whether multi-byte values are byte-swapped on the way in.
    bool SwapsBytes() const;

private:
    void FailToEnd();

    const u8* m_start;
    const u8* m_position;
    u32 m_size;
    u32 m_marker;
    u8 m_readError;
};

// Four bytes, swapped when the stream's marker differs from the host's; an underrun yields 0.
DataStreamReader& operator>>(DataStreamReader& reader, u32& value);
} // namespace Vellum
