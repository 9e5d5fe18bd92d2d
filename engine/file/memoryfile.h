// The handles of the in-memory file system: a chained-file handle that reads and writes, and a reader over a
// condensed (contiguous) file.
#pragma once

#include "engine/file/ifile.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
// Reads or writes a chained file. A writing handle empties the file when it opens, appends blocks as it
// writes or seeks past the end, and on Close frees the blocks past the furthest point it reached. A handle
// that could not attach to its file (another handle has it open, or it is not a chained file) is "detached":
// its operations report and fail. Close also detaches it.
class IFile_NodeArchive : public IFile
{
public:
    IFile_NodeArchive(IFileSystem* parent, FileSystem_BasicMemFS::FileInfo* info, u32 blockShift,
                      bool Writing);
    // Closes the handle when it is still attached.
    ~IFile_NodeArchive() override;

    bool IsAttached() const { return fi != nullptr; }

    u32 GetSize() override { return fi != nullptr ? fi->size : 0; }
    bool Close() override;
    // Delivers the bytes up to the end of the file and returns true, also when fewer than len were there.
    bool Read(void* dst, u32 len) override;
    // Refused past 2 GiB.
    bool Write(const void* src, u32 len) override;
    // Origin 2 counts offset backwards from the end. A negative target goes to 0, a target past the end with
    // readOnly goes to the end; both return false. Without readOnly the file grows to the target (zeroes).
    bool Seek(FileSeekMode origin, s32 offset, bool readOnly) override;
    u32 GetPosition() override { return m_position; }

private:
    using ChainBlock = FileSystem_BasicMemFS::ChainBlock;
    ChainBlock* FirstBlock() const { return static_cast<ChainBlock*>(fi->data); }
    u32 BlockSize() const { return 1u << m_blockShift; }

    ChainBlock* m_current = nullptr; // holds byte m_position - 1; null at position 0
    FileSystem_BasicMemFS::FileInfo* fi;
    u32 m_blockShift;
    u32 m_position = 0;
    s32 m_writtenEnd = -1; // furthest position written or sought to by a writing handle
};

// Reads a condensed file; never writes.
class IFile_NodeArchiveReader : public IFile
{
public:
    IFile_NodeArchiveReader(IFileSystem* parent, FileSystem_BasicMemFS::FileInfo* info);
    ~IFile_NodeArchiveReader() override;

    bool IsAttached() const { return fi != nullptr; }

    u32 GetSize() override { return fi != nullptr ? fi->size : 0; }
    bool Close() override;
    bool Read(void* dst, u32 len) override;
    // Reports a panic and returns false.
    bool Write(const void* src, u32 len) override;
    bool Seek(FileSeekMode origin, s32 offset, bool readOnly) override;
    u32 GetPosition() override { return m_position; }

private:
    FileSystem_BasicMemFS::FileInfo* fi;
    u32 m_position = 0;
};
} // namespace Vellum
