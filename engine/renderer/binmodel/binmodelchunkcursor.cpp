// The bounded chunk cursor of the model readers.
#include "engine/renderer/binmodel/binmodelchunkcursor.h"

#include "engine/file/structures/chunkfile.h"

namespace Vellum
{
namespace
{
// Assembles a little-endian value byte by byte, so it works at any alignment: bytes 5, 1, 0, 0
// give 261. It neither checks bounds nor moves the cursor; callers make sure of four bytes first.
u32 PeekU32(const u8* at)
{
    return u32(at[0]) | (u32(at[1]) << 8) | (u32(at[2]) << 16) | (u32(at[3]) << 24);
}
} // namespace

// Keeps pointers into data and does not copy it, so the buffer must outlive the cursor.
BinModelChunkCursor::BinModelChunkCursor(const u8* data, u32 size, const char* what,
                                         const AsciiString& fileName, ChunkNaming naming,
                                         LongStrings longStrings)
    : m_begin(data), m_cursor(data), m_end(data + size), m_chunkStart(data), m_what(what),
      m_fileName(fileName), m_naming(naming), m_longStrings(longStrings)
{
}

bool BinModelChunkCursor::BeginChunk(u32& nameHash)
{
    // Set before any check, so that a refusal reports the byte where this chunk starts; the name
    // is cleared so it cannot carry the previous chunk's.
    m_chunkStart = m_cursor;
    m_chunkName = "";
    nameHash = 0;
    if (!Need(4))
    {
        return false;
    }
    const u32 length = PeekU32(m_cursor);
    // A stored name is a length, its characters and one closing byte, so length 4 needs 9 bytes. A
    // length above kMaxChunkNameLength is not refused here but left to ReadChunkName.
    if (length <= kMaxChunkNameLength && Remaining() < 4 + u64(length) + 1)
    {
        return Refuse("the file ends inside a chunk name");
    }
    nameHash = ReadChunkName(&m_cursor, m_end);
    return true;
}

AsciiString BinModelChunkCursor::ChunkNameText() const
{
    AsciiString name;
    // Reads the name again through a pointer of its own, so the cursor stays where it is.
    const u8* again = m_chunkStart;
    ReadChunkString(&again, m_end, name);
    return name;
}

// The bounds check the reads below go through before touching the data; it does not move the
// cursor. The size is 64-bit so that a string length of 4294967295 plus 5 does not wrap round to
// 4.
bool BinModelChunkCursor::Need(u64 bytes)
{
    if (Remaining() >= bytes)
    {
        return true;
    }
    // With InReason the name goes into the reason and LogRefusal leaves it out; otherwise
    // LogRefusal adds it.
    if (m_naming == ChunkNaming::InReason)
    {
        return Refuse("the file ends inside chunk '%s'", m_chunkName);
    }
    return Refuse("the file ends inside the chunk");
}

bool BinModelChunkCursor::Skip(u64 bytes)
{
    if (!Need(bytes))
    {
        return false;
    }
    m_cursor += bytes;
    return true;
}

bool BinModelChunkCursor::ReadFloat(float& value)
{
    if (!Need(4))
    {
        return false;
    }
    value = ReadChunkFloat(&m_cursor, m_end);
    return true;
}

bool BinModelChunkCursor::ReadU32(u32& value)
{
    if (!Need(4))
    {
        return false;
    }
    value = ReadChunkInt(&m_cursor, m_end);
    return true;
}

bool BinModelChunkCursor::ReadString(AsciiString& value)
{
    if (!Need(4))
    {
        return false;
    }
    const u32 length = PeekU32(m_cursor);
    // Tested before the bounds, so an overlong string is reported by its length even when the file
    // also ends too soon.
    if (m_longStrings == LongStrings::Refuse && length > kMaxChunkStringLength)
    {
        return Refuse("a string of %u bytes is longer than %u", length, kMaxChunkStringLength);
    }
    // Counts the length field again, because the cursor has not moved past it yet.
    if (!Need(4 + u64(length) + 1))
    {
        return false;
    }
    ReadChunkString(&m_cursor, m_end, value);
    return true;
}

bool BinModelChunkCursor::ReadColour(Vector3T<float>& value)
{
    if (!Need(12))
    {
        return false;
    }
    value = ReadChunkColour(&m_cursor, m_end);
    return true;
}

bool BinModelChunkCursor::ReadMatrix43(Matrix44T<float>& value)
{
    if (!Need(12 * 4))
    {
        return false;
    }
    // The file holds three columns only; identity supplies the fourth as 0, 0, 0, 1. The last row
    // read lands in m[12] to m[14], the translation.
    value = Matrix44T<float>::Identity;
    for (int row = 0; row < 4; ++row)
    {
        for (int column = 0; column < 3; ++column)
        {
            value.m[row * 4 + column] = ReadChunkFloat(&m_cursor, m_end);
        }
    }
    return true;
}

bool BinModelChunkCursor::CountFits(u64 count, u64 minRecordBytes)
{
    // Dividing avoids a product that could overflow: with 100 bytes left and 12 per record, 8 fit
    // and 9 are refused. A record size of 0 skips the check and the division by zero.
    if (minRecordBytes == 0 || count <= Remaining() / minRecordBytes)
    {
        return true;
    }
    return Refuse("%llu records do not fit in the %llu bytes left", static_cast<unsigned long long>(count),
                  static_cast<unsigned long long>(Remaining()));
}

bool BinModelChunkCursor::ReadFloatCount(u64 minRecordBytes, u32& count)
{
    float stored = 0.0f;
    if (!ReadFloat(stored))
    {
        return false;
    }
    // Compared as floats first: a damaged value must not reach an integer conversion.
    if (!(stored > -1.0f && stored < 4294967040.0f))
    {
        // NaN ends up here too, since it fails both comparisons.
        return Refuse("%g is not a count", double(stored));
    }
    // The fraction is dropped: 3.9 counts as 3 and -0.5 as 0. count is written before the fit is
    // checked, so it means something only when the result is true.
    count = u32(stored);
    return CountFits(count, minRecordBytes);
}

bool BinModelChunkCursor::ReadU32Count(u64 minRecordBytes, u32& count)
{
    return ReadU32(count) && CountFits(count, minRecordBytes);
}

// The position logged is where the chunk starts, not where reading stopped.
void BinModelChunkCursor::LogRefusal(const char* reason) const
{
    if (m_naming == ChunkNaming::InReason)
    {
        DEBUG_LOG("%s> Refused '%s': %s (chunk at byte %u)", m_what, m_fileName.c_str(), reason,
                  u32(m_chunkStart - m_begin));
        return;
    }
    DEBUG_LOG("%s> Refused '%s': %s (chunk '%s' at byte %u)", m_what, m_fileName.c_str(), reason, m_chunkName,
              u32(m_chunkStart - m_begin));
}
} // namespace Vellum
