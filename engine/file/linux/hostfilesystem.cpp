// The host-disk file system: path building and checks, case-insensitive lookup, whole-file reads and the
// opening of temporary files for writing.
#include "engine/file/linux/hostfilesystem.h"

#include "engine/debug/debugreport.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/hostfolders.h"
#include "engine/file/linux/hostfile.h"
#include "engine/file/linux/hostfileoperations.h"
#include "engine/file/pathseparators.h"
#include "engine/file/stringfunctions_common.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

namespace Vellum
{
namespace
{
bool IsAbsoluteName(const char* name)
{
    const bool drive =
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) && name[1] == ':';
    return IsPathSeparator(name[0]) || drive;
}

// True when the name's ".." components lead above the folder it is relative to.
bool ClimbsOut(const char* name)
{
    s32 depth = 0;
    const char* p = name;
    while (*p != 0)
    {
        const PathComponent component = NextPathComponent(p);
        const size_t length = component.length;
        const char* start = component.start;
        if (length == 2 && start[0] == '.' && start[1] == '.')
        {
            if (--depth < 0)
            {
                return true;
            }
        }
        else if (length > 0 && !(length == 1 && start[0] == '.'))
        {
            ++depth;
        }
    }
    return false;
}

// The entry of folder whose name equals component with A to Z folded; the first in byte order when several
// do. Empty when there is none.
std::string FindEntryNoCase(const std::string& folder, const std::string& component)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr)
    {
        return std::string();
    }
    std::string best;
    while (const dirent* entry = ::readdir(dir))
    {
        if (StrCompareNoCase(entry->d_name, component.c_str()) == 0 &&
            (best.empty() || std::strcmp(entry->d_name, best.c_str()) < 0))
        {
            best = entry->d_name;
        }
    }
    ::closedir(dir);
    return best;
}

// Rewrites path (a '/'-separated host path of at most kMaxHostPathLength characters) to the host path that
// names the same file ignoring the case of A to Z. The exact path wins when it exists. With mustExist every
// component must be found; otherwise the components from the first missing one on keep their case.
bool ResolveCase(char* path, bool mustExist)
{
    struct stat info;
    if (::lstat(path, &info) == 0)
    {
        return true;
    }
    std::string resolved = path[0] == '/' ? "/" : "";
    bool missing = false;
    const char* p = path;
    while (*p != 0)
    {
        while (*p == '/')
        {
            ++p;
        }
        const char* start = p;
        while (*p != 0 && *p != '/')
        {
            ++p;
        }
        if (p == start)
        {
            continue;
        }
        const std::string component(start, size_t(p - start));
        const std::string folder = resolved;
        if (!resolved.empty() && resolved.back() != '/')
        {
            resolved += '/';
        }
        if (missing || ::lstat((resolved + component).c_str(), &info) == 0)
        {
            resolved += component;
            continue;
        }
        const std::string match = FindEntryNoCase(folder, component);
        if (!match.empty())
        {
            resolved += match;
            continue;
        }
        if (mustExist)
        {
            return false;
        }
        missing = true;
        resolved += component;
    }
    if (resolved.size() > FileSystem_Direct::kMaxHostPathLength)
    {
        return false;
    }
    std::memcpy(path, resolved.c_str(), resolved.size() + 1);
    return true;
}

bool ReadAll(int descriptor, void* destination, u32 count)
{
    char* bytes = static_cast<char*>(destination);
    u32 done = 0;
    while (done < count)
    {
        const ssize_t got = ::read(descriptor, bytes + done, count - done);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            return false;
        }
        done += u32(got);
    }
    return true;
}

// Copies the whole of source into destination through the commit calls, so a failing write shows here too.
bool CopyContents(int source, int destination, HostFileOperations* operations)
{
    char buffer[16384];
    for (;;)
    {
        const ssize_t got = ::read(source, buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got < 0)
        {
            return false;
        }
        if (got == 0)
        {
            return true;
        }
        if (!operations->Write(destination, buffer, u32(got)))
        {
            return false;
        }
    }
}

// Opens the file at path for reading when it is a regular file; info receives its status. The descriptor, or
// -1 (nothing left open) for a missing file, a folder or anything else that is not a regular file.
int OpenRegularFile(const char* path, struct stat& info)
{
    const int descriptor = ::open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
    {
        return -1;
    }
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
    {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

// A host file size as the engine's 32-bit size: sizes from 4 GiB up do not fit, kFileSizeNotFound - 1 stands
// for them.
u32 HandleSize(off_t size)
{
    return size < off_t(kFileSizeNotFound) ? u32(size) : kFileSizeNotFound - 1;
}

// Writes into temporary (kHostPathSize bytes) the path of the temporary file that stands in for path while it
// is written. False, with a logged error, when that path would be too long.
bool BuildTemporaryPath(const char* filename, const char* path, char* temporary)
{
    const u32 limit = FileSystem_Direct::kMaxHostPathLength;
    if (std::strlen(path) + std::strlen(FileSystem_Direct::kTemporarySuffix) > limit)
    {
        DEBUG_LOG("FileSystem_Direct::OpenFile> Error: refused '%s', whose temporary path is longer than %u "
                  "characters",
                  filename, limit);
        return false;
    }
    std::strcpy(temporary, path);
    std::strcat(temporary, FileSystem_Direct::kTemporarySuffix); // fits: checked above
    return true;
}

// Opens the temporary file at its name, locked for this writer alone, never following a link someone placed
// there. For a new file (not an update) the missing folders of its path are created.
int OpenTemporary(const char* temporary, bool update)
{
    const int flags = O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC;
    int descriptor = ::open(temporary, flags, 0666);
    if (descriptor < 0 && errno == ENOENT && !update)
    {
        HostFolders::CreateFolderForFile(temporary);
        descriptor = ::open(temporary, flags, 0666);
    }
    return descriptor;
}

// Opens the temporary file new and empty. Two programs writing one file at once would otherwise share the
// temporary and interleave their bytes: each writer holds a lock on it until it is renamed or removed, and a
// second writer is refused while the first writes. The lock is only taken as good while the name still leads
// to the locked file: a writer that finished in between renamed it away. The descriptor, or -1.
int CreateTemporary(const char* filename, const char* temporary, bool update)
{
    for (int attempt = 0; attempt < 3; ++attempt)
    {
        const int descriptor = OpenTemporary(temporary, update);
        if (descriptor < 0)
        {
            return -1;
        }
        const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno == EWOULDBLOCK)
        {
            ::close(descriptor);
            DEBUG_LOG("FileSystem_Direct::OpenFile> Error: '%s' is being written by another program; not written",
                      filename);
            return -1;
        }
        // A file system without locks still takes the write, unguarded as it was before writers locked.
        struct stat opened;
        struct stat named;
        if (!locked || (::fstat(descriptor, &opened) == 0 && ::lstat(temporary, &named) == 0 &&
                        opened.st_dev == named.st_dev && opened.st_ino == named.st_ino))
        {
            if (::ftruncate(descriptor, 0) == 0)
            {
                return descriptor;
            }
            ::unlink(temporary);
            ::close(descriptor);
            return -1;
        }
        ::close(descriptor); // renamed or removed by its writer between this open and the lock
    }
    return -1;
}

// Copies the file at path into the temporary file and rewinds it, so that an update starts from the current
// contents. False, with a logged error, when the copy fails.
bool CopyForUpdate(const char* path, int temporary, HostFileOperations* operations)
{
    const int source = ::open(path, O_RDONLY | O_CLOEXEC);
    const bool copied = source >= 0 && CopyContents(source, temporary, operations);
    if (source >= 0)
    {
        ::close(source);
    }
    if (!copied || ::lseek(temporary, 0, SEEK_SET) != 0)
    {
        DEBUG_LOG("FileSystem_Direct::OpenFile> Error: could not copy '%s' for updating", path);
        return false;
    }
    return true;
}
} // namespace

FileSystem_Direct::FileSystem_Direct() : m_operations(HostFileOperations::GetDefault()) {}

FileSystem_Direct::~FileSystem_Direct()
{
    delete[] m_root;
}

void FileSystem_Direct::SetRoot(const char* path, bool readOnly)
{
    delete[] m_root;
    m_root = nullptr;
    if (path != nullptr && *path != 0)
    {
        m_root = new char[std::strlen(path) + 1];
        std::strcpy(m_root, path);
    }
    m_readOnly = readOnly;
}

void FileSystem_Direct::SetFileOperations(HostFileOperations* operations)
{
    m_operations = operations != nullptr ? operations : HostFileOperations::GetDefault();
}

bool FileSystem_Direct::BuildPath(const char* name, char* out)
{
    out[0] = 0;
    if (name == nullptr || *name == 0)
    {
        return false;
    }
    if (m_root != nullptr)
    {
        if (IsAbsoluteName(name))
        {
            return false; // not inside this mount; the unrooted mount serves absolute names
        }
        if (ClimbsOut(name))
        {
            DEBUG_LOG("FileSystem_Direct::BuildPath> Error: refused '%s', which leads out of the folder '%s'",
                      name, m_root);
            return false;
        }
    }
    // The joined path is never longer than both texts and a separator.
    std::vector<char> joined(std::strlen(name) + (m_root != nullptr ? std::strlen(m_root) : 0) + 2);
    if (m_root != nullptr)
    {
        CombinePath(m_root, name, joined.data());
    }
    else
    {
        CombinePath(name, "", joined.data()); // keeps a leading separator: absolute names stay absolute
    }
    if (std::strlen(joined.data()) > kMaxHostPathLength)
    {
        DEBUG_LOG(
            "FileSystem_Direct::BuildPath> Error: refused '%s', whose host path is longer than %u characters",
            name, kMaxHostPathLength);
        return false;
    }
    std::strcpy(out, joined.data());
    return true;
}

bool FileSystem_Direct::GetHostPath(const char* name, std::string& out)
{
    char path[kHostPathSize];
    if (!BuildPath(name, path))
    {
        return false;
    }
    out = path;
    return true;
}

bool FileSystem_Direct::FileExists(const char* filename)
{
    DEBUG_ASSERT_MSG(filename, "Invalid filename passed into FileSystem_Direct::FileExists.");
    char path[kHostPathSize];
    struct stat info;
    return filename != nullptr && BuildPath(filename, path) && ResolveCase(path, true) &&
           ::stat(path, &info) == 0;
}

u32 FileSystem_Direct::FileSize(const char* filename)
{
    DEBUG_ASSERT_MSG(filename, "Invalid filename passed into FileSystem_Direct::FileSize.");
    char path[kHostPathSize];
    struct stat info;
    if (filename == nullptr || !BuildPath(filename, path) || !ResolveCase(path, true) ||
        ::stat(path, &info) != 0)
    {
        return kFileSizeNotFound;
    }
    return HandleSize(info.st_size);
}

bool FileSystem_Direct::GetFileData(const char* filename, void** data, u32* dataSize, bool* allocated)
{
    DEBUG_ASSERT_MSG(filename, "Invalid filename passed into FileSystem_Direct::GetFileData.");
    DEBUG_ASSERT_MSG(data, "Invalid data pointer passed into FileSystem_Direct::GetFileData.");
    DEBUG_ASSERT_MSG(dataSize, "Invalid dataSize pointer passed into FileSystem_Direct::GetFileData.");
    char path[kHostPathSize];
    if (filename == nullptr || data == nullptr || dataSize == nullptr || !BuildPath(filename, path) ||
        !ResolveCase(path, true))
    {
        return false;
    }
    struct stat info;
    const int descriptor = OpenRegularFile(path, info);
    if (descriptor < 0)
    {
        return false;
    }
    if (info.st_size >= off_t(kFileSizeNotFound))
    {
        DEBUG_LOG("FileSystem_Direct::GetFileData> Error: '%s' is too large to load", filename);
        ::close(descriptor);
        return false;
    }
    const u32 fileSize = u32(info.st_size);

    u32 count = fileSize;
    bool ownBlock = false;
    if (*data != nullptr)
    {
        DEBUG_ASSERT_MSG(*dataSize > 0, "Invalid dataSize value passed into FileSystem_Direct::GetFileData.");
        if (*dataSize == 0)
        {
            ::close(descriptor);
            return false;
        }
        count = *dataSize < fileSize ? *dataSize : fileSize;
    }
    else
    {
        // A zero-length file still gets a block, so that a loaded file always has data.
        *data = new u8[fileSize > 0 ? fileSize : 1];
        ownBlock = true;
    }
    if (allocated != nullptr)
    {
        *allocated = ownBlock;
    }
    *dataSize = count;

    const bool read = ReadAll(descriptor, *data, count);
    if (!read)
    {
        DEBUG_WARNING("Warning : File %s was found, but read was unsuccessful", filename);
        if (ownBlock)
        {
            delete[] static_cast<u8*>(*data);
            *data = nullptr;
        }
    }
    ::close(descriptor);
    return read;
}

IFile* FileSystem_Direct::OpenFile(const char* filename, u32 mode)
{
    DEBUG_ASSERT_MSG(filename, "Invalid filename passed into FileSystem_Direct::OpenFile.");
    char path[kHostPathSize];
    if (filename == nullptr || !BuildPath(filename, path))
    {
        return nullptr;
    }
    return mode == 0 ? OpenForReading(path) : OpenForWriting(filename, path, mode);
}

IFile* FileSystem_Direct::OpenForReading(char* path)
{
    if (!ResolveCase(path, true))
    {
        return nullptr;
    }
    struct stat info;
    const int descriptor = OpenRegularFile(path, info);
    if (descriptor < 0)
    {
        return nullptr;
    }
    return NewHandle(descriptor, HandleSize(info.st_size), 0, path);
}

IFile* FileSystem_Direct::OpenForWriting(const char* filename, char* path, u32 mode)
{
    const bool update = mode == FILEMODE_WRITE;
    if (!ResolveCase(path, update))
    {
        return nullptr; // updating needs an existing file
    }
    char temporary[kHostPathSize];
    if (!BuildTemporaryPath(filename, path, temporary))
    {
        return nullptr;
    }
    struct stat target;
    const bool targetExists = ::stat(path, &target) == 0;
    if (targetExists && S_ISDIR(target.st_mode))
    {
        return nullptr; // a folder is never replaced by a file
    }
    if (m_readOnly)
    {
        if (update)
        {
            DEBUG_LOG("Filesystem is read only '%s'", temporary);
        }
        return nullptr;
    }
    const int descriptor = CreateTemporary(filename, temporary, update);
    if (descriptor < 0)
    {
        return nullptr;
    }
    const bool targetIsFile = targetExists && S_ISREG(target.st_mode);
    if (targetIsFile)
    {
        ::fchmod(descriptor, target.st_mode & 07777); // the replacement keeps the target's permissions
    }
    if (!update)
    {
        return NewHandle(descriptor, 0, mode, temporary);
    }
    if (!targetIsFile || !CopyForUpdate(path, descriptor, m_operations))
    {
        ::unlink(temporary); // before its lock goes with the descriptor
        ::close(descriptor);
        return nullptr;
    }
    return NewHandle(descriptor, HandleSize(target.st_size), mode, temporary);
}

IFile* FileSystem_Direct::NewHandle(int descriptor, u32 size, u32 mode, const char* hostPath)
{
    IFile_Direct* file = new IFile_Direct(this, descriptor, size, m_operations);
    file->SetMode(mode);
    file->SetPath(hostPath);
    return file;
}

bool FileSystem_Direct::DeleteFile(const char* filename)
{
    if (m_readOnly)
    {
        DEBUG_PANIC("Trying to delete a on a read only file system");
        return false;
    }
    char path[kHostPathSize];
    if (filename == nullptr || !BuildPath(filename, path))
    {
        return false;
    }
    ResolveCase(path, true);
    struct stat info;
    if (::lstat(path, &info) == 0 && S_ISDIR(info.st_mode))
    {
        DEBUG_LOG("FileSystem_Direct::DeleteFile> Error: '%s' is a folder; only files are deleted", path);
        return false;
    }
    if (::unlink(path) == 0)
    {
        return true;
    }
    DebugPrintError((std::string("Error deleting file: ") + std::strerror(errno) + "\n").c_str());
    DEBUG_LOG("Failed to delete %s", path);
    return false;
}

IFileSystem* CreateHostFileSystem(const char* root, bool readOnly)
{
    FileSystem_Direct* fileSystem = new FileSystem_Direct();
    fileSystem->SetRoot(root, readOnly);
    return fileSystem;
}

bool BuildHostFilePath(const char* root, const char* name, std::string& out)
{
    FileSystem_Direct fileSystem;
    fileSystem.SetRoot(root, true);
    char path[FileSystem_Direct::kHostPathSize] = {};
    const bool built = fileSystem.BuildPath(name, path);
    out = built ? path : "";
    return built;
}

bool FileSystem_Direct::RenameFile(const char* from, const char* to)
{
    char source[kHostPathSize];
    char target[kHostPathSize];
    if (from == nullptr || to == nullptr || !BuildPath(from, source) || !BuildPath(to, target) ||
        !ResolveCase(source, true) || !ResolveCase(target, false))
    {
        return false;
    }
    if (m_readOnly)
    {
        DEBUG_LOG("FileSystem_Direct::RenameFile> Error: the file system is read only; '%s' keeps its name", from);
        return false;
    }
    struct stat info;
    if (::lstat(source, &info) != 0 || S_ISDIR(info.st_mode))
    {
        return false;
    }
    HostFolders::CreateFolderForFile(target);
    if (!m_operations->Rename(source, target))
    {
        DEBUG_LOG("FileSystem_Direct::RenameFile> Error: could not rename '%s' to '%s': %s", source, target,
                  std::strerror(errno));
        return false;
    }
    return true;
}
} // namespace Vellum
