// Little-endian helpers of the resource byte sources.
#include "engine/file/datareader.h"

#include "engine/debug/debugreport.h"
#include "engine/file/datastreamreader.h"

#include <cstring>

namespace Vellum
{
u32 DataReader::ReadU32LE(DataReader& reader, bool* complete)
{
    // The source may return fewer than 4 bytes at its end; those are still consumed, so a failed
    // call cannot be retried from the same place.
    const std::vector<u8> bytes = reader.Read(4);
    if (bytes.size() < 4)
    {
        if (complete != nullptr)
        {
            *complete = false;
        }
        return 0;
    }
    if (complete != nullptr)
    {
        *complete = true;
    }
    u32 value = 0;
    if (!Endian::IsLittleEndian())
    {
        // Shifts build the value independently of host order: bytes 78 56 34 12 give 0x12345678.
        return u32(bytes[0]) | (u32(bytes[1]) << 8) | (u32(bytes[2]) << 16) | (u32(bytes[3]) << 24);
    }
    DEBUG_ASSERT(Endian::IsLittleEndian());
    std::memcpy(&value, bytes.data(), sizeof(value));
    return value;
}

void SwapIfBigEndian(u32* value)
{
    if (value == nullptr || Endian::IsLittleEndian())
    {
        return;
    }
    // Mirrors the four bytes: 0x11223344 becomes 0x44332211.
    const u32 v = *value;
    *value = (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24);
}
} // namespace Vellum
