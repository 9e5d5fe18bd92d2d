// The interface of one open file handle, as handed out by a file system's OpenFile and driven by File.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class IFileSystem;

// Seek origins; other values are refused by the handles.
enum FileSeekMode : s32
{
    FILESEEK_START = 0,
    FILESEEK_CURRENT = 1,
    FILESEEK_END = 2,
};

// The mode word of a file request (File, IFileSystem::OpenFile): 0 reads. CREATE and TRUNCATE only together
// with WRITE.
enum FileModeFlags : u32
{
    FILEMODE_WRITE = 0x1,
    FILEMODE_CREATE = 0x2,
    FILEMODE_TRUNCATE = 0x4,
};

// The XML scramble: byte i of a scrambled file is XORed with ScrambleByte(i); the table repeats every
// kScrambleTableSize bytes. Stored files depend on these values.
constexpr u32 kScrambleTableSize = 255;
u8 ScrambleByte(u32 position);

// Registers itself with its file system for as long as it lives. The owner calls Close and then deletes it.
class IFile
{
public:
    explicit IFile(IFileSystem* parent);
    IFile(const IFile&) = delete;
    IFile& operator=(const IFile&) = delete;
    virtual ~IFile();

    // Bytes in the file as this handle sees it.
    virtual u32 GetSize() = 0;
    // Ends access. False when what was written could not be committed (the target then keeps its old
    // contents).
    virtual bool Close() = 0;
    // True when all len bytes were read into dst.
    virtual bool Read(void* dst, u32 len) = 0;
    // Write with the XML scramble table applied by file position; only the host-disk handle has it.
    virtual bool WriteScrambled(const void* src, u32 len);
    virtual bool Write(const void* src, u32 len) = 0;
    // readOnly tells a handle that could grow the file on a seek past its end not to.
    virtual bool Seek(FileSeekMode origin, s32 offset, bool readOnly) = 0;
    virtual u32 GetPosition() = 0;

    // Null once the file system has been destroyed under the handle.
    IFileSystem* GetParent() const { return m_parent; }

private:
    friend class IFileSystem; // cuts the link when it is destroyed first

    IFileSystem* m_parent;
};
} // namespace Vellum
