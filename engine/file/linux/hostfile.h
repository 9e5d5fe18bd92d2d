// An open file on the host disk: reads go straight to the file; writes go to a temporary file beside the
// target, which replaces the target in one atomic rename when the handle is closed.
#pragma once

#include "engine/file/ifile.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class HostFileOperations;

// A host file descriptor that tests true while it is open.
struct HostFileDescriptor
{
    int fd = -1;
    explicit operator bool() const { return fd >= 0; }
};

// Made by FileSystem_Direct::OpenFile. For writing (mode not 0) the path is the temporary path: the target's
// path with "tmp" appended; the target stays untouched until Close commits. Main thread only.
class IFile_Direct : public IFile
{
public:
    static constexpr u32 kPathSize = 256; // host paths of at most 255 characters, "tmp" suffix included

    // Takes ownership of the open descriptor. operations commit the writes (not owned; must outlive the
    // handle).
    IFile_Direct(IFileSystem* parent, int descriptor, u32 size, HostFileOperations* operations);
    // A handle destroyed without Close abandons its write: the temporary file is removed, the target is left
    // as it was.
    ~IFile_Direct() override;

    // Set by the file system right after construction. A path longer than kPathSize - 1 is refused (empty).
    void SetMode(u32 mode) { m_mode = mode; }
    void SetPath(const char* path);
    const char* GetPath() const { return m_path; }

    // The size when opened, grown by writes past it.
    u32 GetSize() override { return m_size; }
    // For writing: flushes the temporary file to the disk and renames it over the target. When a write, the
    // flush or the rename failed, the temporary file is removed, the target keeps its old contents, the
    // error goes to standard error and the result is false.
    bool Close() override;
    bool Read(void* dst, u32 len) override;
    bool WriteScrambled(const void* src, u32 len) override;
    // False on a handle opened for reading. A failed write makes Close discard the new contents.
    bool Write(const void* src, u32 len) override;
    // Origins as lseek; readOnly is not used.
    bool Seek(FileSeekMode origin, s32 offset, bool readOnly) override;
    u32 GetPosition() override { return m_pos; }

private:
    bool IsWriting() const { return m_mode != 0 && m_path[0] != 0; }
    void RemoveTemporary() const;

    u32 m_size;
    u32 m_pos = 0;
    HostFileDescriptor m_file;
    u32 m_mode = 0;
    char m_path[kPathSize] = {};
    HostFileOperations* m_operations;
    bool m_writeFailed = false;
};
} // namespace Vellum
