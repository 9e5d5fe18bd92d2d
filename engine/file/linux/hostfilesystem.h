// The file system over the host's disk: names are joined to an optional root folder, looked up without regard
// to the case of A to Z, and written through temporary files that atomically replace their targets on close.
#pragma once

#include "engine/file/hostfolders.h"
#include "engine/file/ifilesystem.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class HostFileOperations;

// Names use either separator; the host sees '/'. A name is opened as given first; when that path does not
// exist, each component is matched case-insensitively (A to Z) against the folder's entries. Files and
// folders created keep the case they were given; writing a name that matches an existing file in another
// case replaces that file.
//
// With a root, a name must stay inside it: absolute names ("/x", "\\x", "C:x") are not in the mount, and
// names whose ".." components climb above the root are refused with a logged error. Host paths are at most
// kMaxHostPathLength characters (as long as the system takes), the "tmp" suffix of a temporary path
// included; longer names are refused with a logged error, never cut.
//
// Main thread only; no locks. Two handles on one path are not coordinated.
class FileSystem_Direct : public IFileSystem
{
public:
    static constexpr u32 kHostPathSize = kHostFolderPathSize;
    static constexpr u32 kMaxHostPathLength = kHostPathSize - 1;
    static constexpr const char* kTemporarySuffix = "tmp";

    // No root (names relative to the working folder, or absolute), writable, the POSIX file operations.
    FileSystem_Direct();
    ~FileSystem_Direct() override;

    // True for files and folders.
    bool FileExists(const char* filename) override;
    u32 FileSize(const char* filename) override;
    // A zero-length file loads with size 0 (an allocated block is still handed out). Folders do not load.
    bool GetFileData(const char* filename, void** data, u32* dataSize, bool* allocated) override;
    // Mode 0 reads. Mode FILEMODE_WRITE alone updates an existing file: its contents are copied to the
    // temporary file first. Any other writing mode starts an empty temporary file, creating missing folders
    // (mode 0700). A read-only file system opens for reading only.
    IFile* OpenFile(const char* filename, u32 mode) override;
    // Removes one file; folders are refused (false), never removed.
    bool DeleteFile(const char* filename) override;
    // One atomic rename of the host file (matched without regard to case) to the name to (kept as given, its
    // folder created when missing). Folders are refused. A read-only file system refuses with a logged error.
    bool RenameFile(const char* from, const char* to) override;

    // Writes into out (kHostPathSize bytes) the host path of name: root and name joined with single '/'.
    // False, out empty, when the name is refused (see the class comment).
    virtual bool BuildPath(const char* name, char* out);
    // BuildPath's path; relative to the working folder for a file system without a root.
    bool GetHostPath(const char* name, std::string& out) override;
    // The root becomes a copy of path (none for null or empty).
    virtual void SetRoot(const char* path, bool readOnly);

    const char* GetRoot() const { return m_root; }
    bool IsReadOnly() const { return m_readOnly; }
    // Replaces the calls that commit writes (tests make them fail). Null restores the POSIX ones. Not owned:
    // the object must outlive every handle opened afterwards.
    void SetFileOperations(HostFileOperations* operations);

private:
    // OpenFile for mode 0: path (a built host path) is resolved in place.
    IFile* OpenForReading(char* path);
    // OpenFile for a writing mode: the handle writes a temporary file next to path (resolved in place).
    IFile* OpenForWriting(const char* filename, char* path, u32 mode);
    // A handle on descriptor (which it owns from here on) for the host file at hostPath.
    IFile* NewHandle(int descriptor, u32 size, u32 mode, const char* hostPath);

    char* m_root = nullptr; // owned
    bool m_readOnly = false;
    HostFileOperations* m_operations;
};
} // namespace Vellum
