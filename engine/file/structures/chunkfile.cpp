// The chunk-file cursor helpers, each bounded by the end of the loaded file.
#include "engine/file/structures/chunkfile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"

#include <cstring>

namespace Vellum
{
namespace
{
u32 LoadU32(const u8* at)
{
    // Assembles a little-endian value byte by byte, so the address needs no alignment and the
    // host's byte order does not matter. Bytes 01 02 00 00 give 513.
    return u32(at[0]) | (u32(at[1]) << 8) | (u32(at[2]) << 16) | (u32(at[3]) << 24);
}

float LoadFloat(const u8* at)
{
    const u32 bits = LoadU32(at);
    float value = 0.0f;
    // Copying the bits reinterprets them as a float without breaking the aliasing rules; a numeric
    // cast would convert the integer instead.
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// True when n bytes lie between the cursor and end; otherwise logs, moves the cursor to end and is false.
bool Available(const u8** cursor, const u8* end, u64 n, const char* what)
{
    // The remaining size is compared with n, so no pointer beyond end is ever formed. After a
    // failure the cursor sits at end, and every later read that needs bytes fails too and returns
    // its zero or empty value.
    if (*cursor <= end && u64(end - *cursor) >= n)
    {
        return true;
    }
    DEBUG_LOG("%s> The chunk data ends inside an item", what);
    *cursor = end;
    return false;
}
} // namespace

u32 ReadChunkName(const u8** cursor, const u8* end)
{
    if (!Available(cursor, end, 4, "ReadChunkName"))
    {
        return 0;
    }
    const u32 length = LoadU32(*cursor);
    if (length > kMaxChunkNameLength)
    {
        DEBUG_PANIC("Chunk name is way too large, probably had an error earlier");
        return 0;
    }
    // The cursor still points at the length field, so the count covers the 4-byte length, the
    // characters and one closing byte: a 5-character name takes 10 bytes.
    if (!Available(cursor, end, 4 + u64(length) + 1, "ReadChunkName"))
    {
        return 0;
    }
    const char* name = reinterpret_cast<const char*>(*cursor + 4);
    const u32 hash = length > 0 ? HashStringNoCase(name, length) : 0;
    *cursor += 4 + length + 1;
    return hash;
}

void ReadChunkString(const u8** cursor, const u8* end, AsciiString& destination)
{
    // Cleared first, so that each early return leaves an empty string.
    destination.Set("");
    if (!Available(cursor, end, 4, "ReadChunkString"))
    {
        return;
    }
    const u32 length = LoadU32(*cursor);
    // The sum is made in 64 bits because a length of 0xFFFFFFFF would wrap to 4 in 32 bits and
    // pass the check.
    if (!Available(cursor, end, 4 + u64(length) + 1, "ReadChunkString"))
    {
        return;
    }
    // Only the copy is limited to the buffer. The cursor below still advances by the full stored
    // length, which keeps the following items aligned.
    const u32 kept = length < kMaxChunkStringLength ? length : kMaxChunkStringLength;
    char buffer[kMaxChunkStringLength + 1];
    std::memcpy(buffer, *cursor + 4, kept);
    buffer[kept] = 0;
    destination.Set(buffer);
    *cursor += 4 + u64(length) + 1;
}

float ReadChunkFloat(const u8** cursor, const u8* end)
{
    if (!Available(cursor, end, 4, "ReadChunkFloat"))
    {
        return 0.0f;
    }
    const float value = LoadFloat(*cursor);
    *cursor += 4;
    return value;
}

u32 ReadChunkInt(const u8** cursor, const u8* end)
{
    if (!Available(cursor, end, 4, "ReadChunkInt"))
    {
        return 0;
    }
    const u32 value = LoadU32(*cursor);
    *cursor += 4;
    return value;
}

Vector3T<float> ReadChunkVector3(const u8** cursor, const u8* end)
{
    // All 12 bytes are checked at once, so the result is either a complete vector or all zeros.
    if (!Available(cursor, end, 12, "ReadChunkVector3"))
    {
        return Vector3T<float>(0.0f, 0.0f, 0.0f);
    }
    const Vector3T<float> value(LoadFloat(*cursor), LoadFloat(*cursor + 4), LoadFloat(*cursor + 8));
    *cursor += 12;
    return value;
}

Vector3T<float> ReadChunkColour(const u8** cursor, const u8* end)
{
    if (!Available(cursor, end, 12, "ReadChunkColour"))
    {
        return Vector3T<float>(0.0f, 0.0f, 0.0f);
    }
    const Vector3T<float> stored = ReadChunkVector3(cursor, end);
    // Stored components use a 0 to 255 scale: 255 becomes 1.0 and 51 becomes 0.2. Nothing is
    // clamped, so 510 gives 2.0.
    return Vector3T<float>(stored.x / 255.0f, stored.y / 255.0f, stored.z / 255.0f);
}
} // namespace Vellum
