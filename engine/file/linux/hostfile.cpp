// Host-disk file handles: POSIX reads, buffered-free writes to the temporary file and the atomic commit.
#include "engine/file/linux/hostfile.h"

#include "engine/debug/debugreport.h"
#include "engine/file/linux/hostfileoperations.h"
#include "engine/types/stringformat.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace Vellum
{
namespace
{
constexpr u32 kTemporarySuffixLength = 3; // "tmp"

// "what: reason" on standard error, as perror prints it.
void ReportHostError(const char* what, int error)
{
    DebugPrintError(FormatPrintf("%s: %s\n", what, std::strerror(error)).c_str());
}

// Makes a finished rename durable: flushes the folder that holds path. Best effort; some file systems
// cannot sync a folder.
void SyncFolderOf(const char* path)
{
    std::string folder(path);
    const size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? std::string(".")
                                        : (slash == 0 ? std::string("/") : folder.substr(0, slash));
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}
} // namespace

IFile_Direct::IFile_Direct(IFileSystem* parent, int descriptor, u32 size, HostFileOperations* operations)
    : IFile(parent), m_size(size),
      m_operations(operations != nullptr ? operations : HostFileOperations::GetDefault())
{
    m_file.fd = descriptor;
}

IFile_Direct::~IFile_Direct()
{
    if (m_file)
    {
        if (IsWriting())
        {
            RemoveTemporary(); // while its lock is held, so no other writer takes the name first
        }
        ::close(m_file.fd);
        m_file.fd = -1;
    }
}

void IFile_Direct::SetPath(const char* path)
{
    m_path[0] = 0;
    if (path != nullptr && std::strlen(path) < kPathSize)
    {
        std::strcpy(m_path, path);
    }
}

void IFile_Direct::RemoveTemporary() const
{
    if (::unlink(m_path) != 0 && errno != ENOENT)
    {
        ReportHostError("Error removing temporary file", errno);
    }
}

bool IFile_Direct::Close()
{
    DEBUG_ASSERT(m_file);
    if (!m_file)
    {
        return false;
    }
    bool committed = !m_writeFailed;
    if (IsWriting() && committed && !m_operations->Sync(m_file.fd))
    {
        ReportHostError("Error flushing file", errno);
        committed = false;
    }
    if (!IsWriting())
    {
        ::close(m_file.fd);
        m_file.fd = -1;
        m_pos = 0;
        return true;
    }

    // The temporary is renamed or removed before it is closed: its lock keeps other writers off it until then.
    const std::string target(m_path, std::strlen(m_path) - kTemporarySuffixLength);
    if (committed && !m_operations->Rename(m_path, target.c_str()))
    {
        ReportHostError("Error renaming file", errno);
        committed = false;
    }
    if (!committed)
    {
        RemoveTemporary();
    }
    if (::close(m_file.fd) != 0)
    {
        ReportHostError("Error closing file", errno); // the contents were flushed before
    }
    m_file.fd = -1;
    m_pos = 0;
    if (!committed)
    {
        DEBUG_LOG(
            "IFile_Direct::Close> Error: the new contents of '%s' were not saved; it keeps its old contents",
            target.c_str());
        return false;
    }
    SyncFolderOf(target.c_str());
    return true;
}

bool IFile_Direct::Read(void* dst, u32 len)
{
    DEBUG_ASSERT(m_pos + len <= m_size);
    if (!m_file || dst == nullptr)
    {
        return false;
    }
    char* bytes = static_cast<char*>(dst);
    u32 done = 0;
    while (done < len)
    {
        const ssize_t got = ::read(m_file.fd, bytes + done, len - done);
        if (got < 0 && errno == EINTR)
        {
            continue;
        }
        if (got <= 0)
        {
            break;
        }
        done += u32(got);
    }
    m_pos += done;
    return done == len;
}

bool IFile_Direct::Write(const void* src, u32 len)
{
    if (!m_file || src == nullptr || m_mode == 0)
    {
        return false;
    }
    if (!m_operations->Write(m_file.fd, src, len))
    {
        if (!m_writeFailed)
        {
            ReportHostError("Error writing file", errno);
        }
        m_writeFailed = true;
        // Where a partial write left the descriptor is unknown; the contents are discarded on Close anyway.
        const off_t position = ::lseek(m_file.fd, 0, SEEK_CUR);
        m_pos = position >= 0 ? u32(position) : m_pos;
        return false;
    }
    m_pos += len;
    if (m_pos > m_size)
    {
        m_size = m_pos;
    }
    return true;
}

bool IFile_Direct::WriteScrambled(const void* src, u32 len)
{
    if (src == nullptr)
    {
        return false;
    }
    std::vector<u8> copy(static_cast<const u8*>(src), static_cast<const u8*>(src) + len);
    const u32 position = GetPosition();
    for (u32 i = 0; i < len; ++i)
    {
        copy[i] ^= ScrambleByte(position + i);
    }
    return Write(copy.data(), len);
}

bool IFile_Direct::Seek(FileSeekMode origin, s32 offset, bool readOnly)
{
    (void)readOnly;
    if (!m_file)
    {
        return false;
    }
    int whence = 0;
    switch (origin)
    {
    case FILESEEK_START:
        whence = SEEK_SET;
        break;
    case FILESEEK_CURRENT:
        whence = SEEK_CUR;
        break;
    case FILESEEK_END:
        whence = SEEK_END;
        break;
    default:
        return false;
    }
    const off_t position = ::lseek(m_file.fd, off_t(offset), whence);
    if (position < 0 || position > off_t(0xFFFFFFFFu))
    {
        return false;
    }
    m_pos = u32(position);
    return true;
}
} // namespace Vellum
