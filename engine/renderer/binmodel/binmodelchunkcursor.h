// The model readers' shared cursor over a chunk file loaded whole (the bin model, skinned model and
// animation data readers; BinModelChunkSink is the writers' side): every value read is checked against the
// end of the file first, so a damaged file is refused with one log line naming the file, the reason and the
// chunk's offset rather than read out of range. Used only inside those readers.
#pragma once

#include "engine/containers/matrix.h"
#include "engine/containers/vector3.h"
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class BinModelChunkCursor
{
public:
    // Where a refusal names the chunk: in the line's closing "(chunk 'NAME' at byte N)", or in the reasons
    // themselves, the line closing "(chunk at byte N)" and running out of data reading "the file ends inside
    // chunk 'NAME'" (the bin model reader, whose own reasons name the chunk).
    enum class ChunkNaming
    {
        InClosing,
        InReason,
    };
    // What a stored string longer than 511 bytes does: refuses the file, or is cut to its first 511
    // characters (the bin model format, which keeps only those).
    enum class LongStrings
    {
        Refuse,
        Cut,
    };

    // what names the loader in log lines ("SkinModelFile::Load"); fileName the file being read. Both must
    // outlive the cursor.
    BinModelChunkCursor(const u8* data, u32 size, const char* what, const AsciiString& fileName,
                        ChunkNaming naming = ChunkNaming::InClosing,
                        LongStrings longStrings = LongStrings::Refuse);

    // True while a chunk may start: more than 4 bytes remain.
    bool MoreChunks() const { return m_end - m_cursor > 4; }
    // Reads the next chunk's name into nameHash (its HashStringNoCase; 0 for a name above 100 bytes, which
    // the chunk layer reports) and remembers where the chunk starts. False, with a refusal logged, when the
    // file ends inside the name.
    bool BeginChunk(u32& nameHash);
    // After the last chunk: refusals from here on give the end of the chunks read as their offset.
    void EndChunks() { m_chunkStart = m_cursor; }
    // The chunk's name as stored (at most 511 characters), for error messages.
    AsciiString ChunkNameText() const;
    // The name of the chunk being read, for refusal messages; set by the loader after BeginChunk.
    void SetChunkName(const char* name) { m_chunkName = name; }
    const char* GetChunkName() const { return m_chunkName; }

    // Each is false, with a refusal logged, when the value runs past the end of the file.
    bool Need(u64 bytes);
    bool Skip(u64 bytes);
    bool ReadFloat(float& value);
    bool ReadU32(u32& value);
    // A string, long ones as the cursor was told.
    bool ReadString(AsciiString& value);
    // Three floats on a 0 to 255 scale, divided by 255.
    bool ReadColour(Vector3T<float>& value);
    // 12 floats, rows 0 to 2 and the translation row, into a matrix whose fourth column is (0, 0, 0, 1).
    bool ReadMatrix43(Matrix44T<float>& value);
    // A count stored as f32, truncated toward zero. Refused: NaN, values below 0, and counts of records of
    // at least minRecordBytes each that the rest of the file cannot hold.
    bool ReadFloatCount(u64 minRecordBytes, u32& count);
    // The same for a count stored as u32.
    bool ReadU32Count(u64 minRecordBytes, u32& count);
    // False when count records of at least minRecordBytes cannot fit in what is left (refusal logged).
    bool CountFits(u64 count, u64 minRecordBytes);

    // Logs "<what>> Refused '<file>': <reason> (chunk '<name>' at byte N)" (without the name when the reasons
    // carry it) and returns false.
    template <typename... Args> bool Refuse(const char* reason, const Args&... args)
    {
        LogRefusal(Report::Message(reason, args...).c_str());
        return false;
    }

    u64 Remaining() const { return u64(m_end - m_cursor); }
    // The next unread byte, for records read in place: check them with Need first and Skip past them after.
    const u8* Here() const { return m_cursor; }

private:
    void LogRefusal(const char* reason) const;

    const u8* m_begin;
    const u8* m_cursor;
    const u8* m_end;
    const u8* m_chunkStart;
    const char* m_what;
    const AsciiString& m_fileName;
    const char* m_chunkName = "";
    ChunkNaming m_naming;
    LongStrings m_longStrings;
};

// Loads the chunk file at path whole and answers fromMemory(data, size) of its bytes (valid only during the
// call); null, with no message, for an empty path, a missing file or one that cannot be loaded.
template <typename FromMemory> auto LoadChunkFile(const char* path, FromMemory fromMemory)
{
    using Result = decltype(fromMemory(static_cast<const void*>(nullptr), 0u));
    if (path == nullptr || path[0] == 0 || !File::Exists(path))
    {
        return Result();
    }
    File file(path);
    if (!file.Load())
    {
        return Result();
    }
    return fromMemory(static_cast<const void*>(file.Data()), file.GetSize());
}
} // namespace Vellum
