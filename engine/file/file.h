// A named file, loaded whole into memory or opened through a file-system handle; the way every loader and
// writer of the engine reaches its data.
//
//   File file("Input/Input.txt");                      // read: whole file, from the highest mount that has
//   it if (file.Load()) { Parse(file.Data(), file.GetSize()); }
//
//   File out("save.xml", File::WRITE | File::CREATE | File::TRUNCATE);
//   bool saved = out.Open() && out.Write(text, length) && out.Close(); // Close commits the contents
#pragma once

#include "engine/file/ifile.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class IFileSystem;

// Main thread only. States: idle, loaded (Load succeeded) or open (Open succeeded); never both.
class File
{
public:
    // The mode word (FileModeFlags of ifile.h under the names File's callers use): 0 reads. CREATE and
    // TRUNCATE only together with WRITE.
    enum : u32
    {
        WRITE = FILEMODE_WRITE,
        CREATE = FILEMODE_CREATE,
        TRUNCATE = FILEMODE_TRUNCATE,
    };

    // location: 0 lets the manager try every mount, otherwise the mount id to use.
    explicit File(const char* filename, u32 mode = 0, u32 location = 0);
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    ~File();

    // Frees loaded data this File owns and closes an open handle; back to idle.
    void Release();
    // Reads the whole file: into a block of its own (dest null) or into dest, delivering at most destSize
    // bytes (the size then becomes the bytes delivered). A zero-length file loads with size 0. Sets the mode
    // word to 0. Returns whether the file is loaded; a failed Load leaves the File idle.
    bool Load(void* dest = nullptr, u32 destSize = 0);
    // Opens a handle in the File's mode on fs, or through the manager when fs is null. Without WRITE the file
    // must exist. For writing the new contents only replace the file when Close succeeds.
    bool Open(IFileSystem* fs = nullptr);
    // Closes and destroys the handle. False when written contents could not be committed (the file keeps its
    // old contents); true otherwise, also when nothing was open.
    bool Close();
    bool Read(void* dst, u32 len);
    // Refused (false) on a File opened without WRITE.
    bool Write(const void* src, u32 len);
    bool Seek(FileSeekMode origin, s32 offset);
    u32 GetPosition();

    // Bytes loaded, or the size the handle reported when it was opened; 0 when idle.
    u32 GetSize() const { return m_size; }
    // The file system that opened the handle (the mount that answered, when the manager chose); null when no
    // handle is open or that file system has been destroyed. Not owned.
    IFileSystem* GetFileSystem() const;
    // The loaded bytes (owned by the File unless they went to a caller buffer); null when not loaded.
    void* Data();
    const AsciiString& GetName() const { return m_file_name; }
    u32 GetNameHash() const { return m_file_name.Hash(); }
    bool IsOpen() const { return m_file_opened; }
    bool IsLoaded() const { return m_file_loaded; }
    bool IsLocked() const { return m_locked; }
    bool IsWritable() const { return (m_mode & WRITE) != 0; }
    u32 GetMode() const { return m_mode; }
    // A marker for users; releasing a locked file only warns.
    void SetLocked(bool locked) { m_locked = locked; }

    // FileSystemManager::FileExists / FileSize (kFileSizeNotFound when absent).
    static bool Exists(const char* name, u32 location = 0);
    static u32 GetFileSize(const char* name, u32 location = 0);
    // One process-wide lock that no file operation takes by itself: callers that share files across threads
    // hold it around their file work.
    static void Lock();
    static void Unlock();

    // The XML scramble switch (off by default): while on, files whose name contains ".xml" are unscrambled
    // after Load (ScrambleByte of ifile.h) and written through WriteScrambled.
    static void SetScrambleXml(bool scramble);
    static bool GetScrambleXml();

private:
    bool IsScrambled() const;
    // The file name for messages, "(id)" when it is empty.
    const char* ReportName() const;

    IFile* m_file_interface = nullptr; // owned while open
    u32 m_location;
    AsciiString m_file_name;
    void* m_file_data = nullptr;
    bool m_file_opened = false;
    bool m_locked = false;
    bool m_file_loaded = false;
    bool m_owns_data = true; // m_file_data was allocated for this File (delete[] on release)
    u32 m_size = 0;
    u32 m_mode;
};
} // namespace Vellum
