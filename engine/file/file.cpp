// Files: whole-file loads, handle forwarding, the XML scramble and the process-wide file lock.
#include "engine/file/file.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/ifilesystem.h"
#include "engine/threading/criticalsection.h"

#include <cstddef>
#include <cstring>

namespace Vellum
{
namespace
{
// Moves a File between idle, loaded and open, and keeps the handle, the data pointer and the size
// consistent across those states. Load has the manager fill a buffer and then unscrambles it in
// place, while Open obtains an IFile to which Read, Write, Seek and GetPosition forward. Release
// undoes either state and also runs from the destructor. The scramble switch and the lock are
// shared by all File objects in the process.
bool s_scrambleXml = false;

CriticalSection& FileLock()
{
    // Built on the first call, so code running during static initialisation can already take the
    // lock.
    static CriticalSection s_lock;
    return s_lock;
}
} // namespace

File::File(const char* filename, u32 mode, u32 location)
    : m_location(location), m_file_name(filename), m_mode(mode)
{
    DEBUG_ASSERT_MSG(filename && *filename, "Invalid filename passed into File constructer.");
}

File::~File()
{
    // Release goes through Close, which nulls m_file_interface; the assertion below checks that
    // this happened.
    Release();
    DEBUG_ASSERT_MSG(m_file_interface == NULL,
                     "File deconstructor didn't clear the IFile, possible memory leak!");
}

const char* File::ReportName() const
{
    return m_file_name.IsEmpty() ? "(id)" : m_file_name.c_str();
}

bool File::IsScrambled() const
{
    // A case-sensitive search anywhere in the name: "a.xml.bak" counts as XML, "A.XML" does not.
    return s_scrambleXml && std::strstr(m_file_name.c_str(), ".xml") != nullptr;
}

void File::Release()
{
    // A caller's buffer has m_owns_data false, so it is only forgotten here, not freed.
    if (m_owns_data && m_file_data != nullptr)
    {
        delete[] static_cast<u8*>(m_file_data);
    }
    m_file_data = nullptr;
    m_owns_data = true;
    if (m_locked)
    {
        DEBUG_WARNING("Warning: Released locked file: %s", ReportName());
    }
    if (m_file_opened)
    {
        // The result of Close is dropped here, so a writer that must know whether its contents
        // were committed calls Close itself before releasing.
        Close();
    }
    m_locked = false;
    m_file_loaded = false;
    m_file_opened = false;
    m_size = 0;
}

bool File::Load(void* dest, u32 destSize)
{
    DEBUG_ASSERT_MSG(m_file_name.Length() > 0, "Attempting to load a file with an invalid filename.");
    DEBUG_ASSERT_MSG(m_file_opened == false, "Attempting to load an open file : %s.", ReportName());
    // Repeats the asserted conditions, so the refusal does not depend on what an assertion does.
    if (m_file_name.Length() == 0 || m_file_opened)
    {
        return false;
    }
    if (m_file_loaded)
    {
        DEBUG_WARNING("Warning: Attempting to load an already loaded file : %s.", ReportName());
        // Success here means the earlier data is still held. A dest passed to this second call is
        // not filled, and the bytes are not unscrambled again.
        return true;
    }
    if (dest != nullptr)
    {
        DEBUG_ASSERT_MSG(destSize > 0, "Invalid destSize passed into File::Load.");
        if (destSize == 0)
        {
            return false;
        }
        // The caller's buffer is never ours to free, whatever the file system answers.
        m_file_data = dest;
        // Goes in as the capacity and comes back as the bytes delivered: a 4096-byte buffer and a
        // 1000-byte file leave m_size at 1000.
        m_size = destSize;
        m_owns_data = false;
    }
    else
    {
        DEBUG_ASSERT_MSG(m_file_data == NULL, "Attempting to load a file that already holds data : %s.",
                         ReportName());
        if (m_file_data != nullptr)
        {
            return false;
        }
        m_size = 0;
        m_owns_data = true;
    }
    // Cleared before the lookup, so a File built with WRITE opens read-only afterwards even when
    // this Load fails.
    m_mode = 0;
    m_file_loaded = FileSystemManager::GetInstance()->GetFileData(m_file_name.c_str(), &m_file_data, &m_size,
                                                                  m_location, &m_owns_data);
    if (!m_file_loaded)
    {
        // Idle again: nothing held, and a caller buffer is forgotten.
        if (m_owns_data && m_file_data != nullptr)
        {
            delete[] static_cast<u8*>(m_file_data);
        }
        m_file_data = nullptr;
        m_owns_data = true;
        m_size = 0;
        return false;
    }
    if (IsScrambled() && m_file_data != nullptr)
    {
        u8* bytes = static_cast<u8*>(m_file_data);
        // XOR undoes itself, so this pass must run exactly once per load. The key byte depends on
        // the offset from the start of the file, which is why p counts from 0 over the whole
        // contents. A caller's buffer is changed in place too.
        for (u32 p = 0; p < m_size; ++p)
        {
            bytes[p] ^= ScrambleByte(p);
        }
    }
    return true;
}

bool File::Open(IFileSystem* fs)
{
    DEBUG_ASSERT_MSG(m_file_name.Length() > 0, "Attempting to open a file with an invalid filename.");
    DEBUG_ASSERT_MSG(m_file_loaded == false, "Attempting to open a loaded file : %s.", ReportName());
    // The condition is reported exactly as written.
    // clang-format off
    DEBUG_ASSERT_MSG((m_mode & (CREATE | TRUNCATE))==0 || (m_mode & WRITE),
                     "Files with a mode of CREATE or TRUNCATE, must include the mode WRITE!");
    // clang-format on
    // A CREATE or TRUNCATE without WRITE would empty the file and then refuse every write: refused instead.
    if (m_file_name.Length() == 0 || m_file_loaded ||
        ((m_mode & (CREATE | TRUNCATE)) != 0 && (m_mode & WRITE) == 0))
    {
        return false;
    }
    if (m_file_opened)
    {
        DEBUG_WARNING("Warning: Attempting to open an already opened file : %s.", ReportName());
        // The existing handle stays in use and fs is ignored, even if it names another file
        // system.
        return true;
    }
    DEBUG_ASSERT_MSG(m_file_interface == NULL,
                     "Attempting to open a file that already holds an open IFile : %s.", ReportName());
    if (m_file_interface != nullptr)
    {
        return false;
    }
    FileSystemManager* manager = FileSystemManager::GetInstance();
    // A reading open stops here when the file is absent, so OpenFile is not tried. With WRITE the
    // test is skipped, because the file may be about to be created.
    if ((m_mode & WRITE) == 0)
    {
        const bool exists = fs != nullptr ? fs->FileExists(m_file_name.c_str())
                                          : manager->FileExists(m_file_name.c_str(), m_location);
        if (!exists)
        {
            return false;
        }
    }
    // A given fs bypasses the mounts, and m_location then plays no part.
    m_file_interface = fs != nullptr ? fs->OpenFile(m_file_name.c_str(), m_mode)
                                     : manager->OpenFile(m_file_name.c_str(), m_mode, m_location);
    if (m_file_interface != nullptr)
    {
        m_file_opened = true;
        // Taken once at opening; Write does not update it, so GetSize does not follow a file that
        // grows.
        m_size = m_file_interface->GetSize();
    }
    return m_file_opened;
}

bool File::Close()
{
    bool closed = true;
    if (m_file_opened)
    {
        DEBUG_ASSERT_MSG(m_file_interface != NULL,
                         "Attempting to close an opened file with a NULL IFile : %s.", ReportName());
        if (m_file_interface != nullptr)
        {
            // The result is saved before the handle is deleted. The handle goes even when the
            // commit fails, so a failed Close cannot be retried on it.
            closed = m_file_interface->Close();
            delete m_file_interface;
        }
    }
    m_file_opened = false;
    m_file_interface = nullptr;
    m_size = 0;
    return closed;
}

bool File::Read(void* dst, u32 len)
{
    DEBUG_ASSERT_MSG(m_file_opened, "Attempting to use File::Read on a file that is not open : %s.",
                     ReportName());
    DEBUG_ASSERT_MSG(dst != NULL, "Invalid dst pointer passed into File::Read : %s.", ReportName());
    DEBUG_ASSERT_MSG(len > 0, "Invalid len passed into File::Read : %s.", ReportName());
    if (!m_file_opened || m_file_interface == nullptr || dst == nullptr)
    {
        return false;
    }
    // Bytes arrive as the handle delivers them; the unscrambling step belongs to Load alone.
    return m_file_interface->Read(dst, len);
}

bool File::Write(const void* src, u32 len)
{
    DEBUG_ASSERT_MSG(m_file_opened, "Attempting to use File::Write on a file that is not open : %s.",
                     ReportName());
    DEBUG_ASSERT_MSG(src != NULL, "Invalid src pointer passed into File::Write : %s.", ReportName());
    DEBUG_ASSERT(len > 0);
    DEBUG_ASSERT_MSG((m_mode & WRITE), "Attempting to use File::Write on a read only file : %s.",
                     ReportName());
    if (!m_file_opened || m_file_interface == nullptr || src == nullptr || (m_mode & WRITE) == 0)
    {
        return false;
    }
    // The switch is consulted on each call, so it has to stay unchanged between the first and last
    // Write of an XML file, or the file mixes both forms.
    return IsScrambled() ? m_file_interface->WriteScrambled(src, len) : m_file_interface->Write(src, len);
}

bool File::Seek(FileSeekMode origin, s32 offset)
{
    DEBUG_ASSERT_MSG(m_file_opened, "Attempting to use File::Seek on a file that is not open : %s.",
                     ReportName());
    if (!m_file_opened || m_file_interface == nullptr)
    {
        return false;
    }
    // The last argument is true only for a mode word of 0; any mode flag makes it false.
    return m_file_interface->Seek(origin, offset, m_mode == 0);
}

u32 File::GetPosition()
{
    DEBUG_ASSERT_MSG(m_file_opened, "Attempting to use File::GetPosition on a file that is not open : %s.",
                     ReportName());
    if (!m_file_opened || m_file_interface == nullptr)
    {
        // The same value as the start of an open file, so callers tell the two apart with IsOpen.
        return 0;
    }
    return m_file_interface->GetPosition();
}

IFileSystem* File::GetFileSystem() const
{
    return m_file_opened && m_file_interface != nullptr ? m_file_interface->GetParent() : nullptr;
}

void* File::Data()
{
    DEBUG_ASSERT_MSG(false == m_file_opened, "Attempting to use File::Data on an open file.");
    // When the File owns the block, the pointer is valid only until Release or destruction.
    return m_file_data;
}

bool File::Exists(const char* name, u32 location)
{
    // A miss here is recorded by the manager, whereas GetFileSize reports absence without
    // recording it.
    return FileSystemManager::GetInstance()->FileExists(name, location);
}

u32 File::GetFileSize(const char* name, u32 location)
{
    return FileSystemManager::GetInstance()->FileSize(name, location);
}

void File::Lock()
{
    // Each Lock needs its own Unlock, on early returns as well, or other threads stay blocked.
    FileLock().Enter();
}

void File::Unlock()
{
    FileLock().Leave();
}

void File::SetScrambleXml(bool scramble)
{
    // Affects later loads and writes only; data already in memory stays as it is.
    s_scrambleXml = scramble;
}

bool File::GetScrambleXml()
{
    return s_scrambleXml;
}
} // namespace Vellum
