// The interface every file system of the engine implements (host disk, memory): questions about named files
// and open-file handles, plus the list of handles currently open on it.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <vector>

namespace Vellum
{
class IFile;

// The size answer for a file that does not exist.
constexpr u32 kFileSizeNotFound = 0xFFFFFFFFu;

// Abstract base of every file system. Created by its user; once handed to FileSystemManager::Mount it belongs
// to the manager. Main thread only.
class IFileSystem
{
public:
    IFileSystem() = default;
    IFileSystem(const IFileSystem&) = delete;
    IFileSystem& operator=(const IFileSystem&) = delete;
    // Reports handles that are still open on this file system and cuts them loose, so that destroying them
    // later does not touch the destroyed file system.
    virtual ~IFileSystem();

    virtual bool FileExists(const char* name) = 0;
    // Bytes, or kFileSizeNotFound when the file is absent.
    virtual u32 FileSize(const char* name) = 0;
    // Reads a whole file. When *data is null on entry a block of the file's size is allocated with new[],
    // stored in *data and *allocated becomes true (the caller frees it with delete[]); otherwise *data is a
    // caller buffer of *dataSize bytes and *allocated becomes false. On success *dataSize holds the bytes
    // delivered. False when the file is absent or cannot be read.
    virtual bool GetFileData(const char* name, void** data, u32* dataSize, bool* allocated) = 0;
    // A new handle owned by the caller (close it, then delete it), or null. mode is File's mode word.
    virtual IFile* OpenFile(const char* name, u32 mode) = 0;
    virtual bool DeleteFile(const char* name) = 0;
    // Gives the file from the name to, replacing a file already called to. False (nothing changed) when from
    // is absent or the file system cannot rename; the default cannot.
    virtual bool RenameFile(const char* from, const char* to)
    {
        (void)from;
        (void)to;
        return false;
    }
    // The host path a file of this name has (or would have) on the host's disk, for messages and for code
    // that hands the file to the host itself. False, out untouched, when the file system is not on the host's
    // disk (the default) or refuses the name.
    virtual bool GetHostPath(const char* name, std::string& out)
    {
        (void)name;
        (void)out;
        return false;
    }
    // An extension point; nothing overrides it.
    virtual void Hook(u32 value) { (void)value; }

    // Called by IFile's constructor and destructor.
    void RegisterIFile(IFile* fp);
    void DeregisterIFile(IFile* fp);

    u32 GetId() const { return m_id; }
    s32 GetPriority() const { return m_priority; }
    // Which mounting this is: the manager's mount generation when it was mounted (unique in the process,
    // never reused, 0 before it is mounted). What is kept from a mount is keyed by it, not by the address.
    u64 GetMountSerial() const { return m_mountSerial; }
    // Handles registered here: open, or closed but not yet destroyed.
    u32 GetOpenFileCount() const { return u32(m_loadedFiles.size()); }

private:
    friend class FileSystemManager; // sets the mount id, priority and serial

    std::vector<IFile*> m_loadedFiles; // not owned
    u32 m_id = 0;
    s32 m_priority = 0;
    u64 m_mountSerial = 0;
};
} // namespace Vellum
