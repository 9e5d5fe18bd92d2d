// The registry of mounted file systems, the lookups across them and the host-folder utilities.
#include "engine/file/filesystemmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/file/hostfolders.h"
#include "engine/file/ifile.h"
#include "engine/file/ifilesystem.h"
#include "engine/file/pathseparators.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Vellum
{
// Keeps the mounts in one vector sorted by descending priority and answers a lookup by walking it
// from the front. Mount inserts at the sorted position; Unmount notifies listeners, removes the
// entry and then deletes it, and both advance the generation counter. FindFile, GetFileData and
// OpenFile record a miss once no mount has answered. The host-folder functions are static and do
// not touch the mounts.
FileSystemManager* FileSystemManager::GetInstance()
{
    static FileSystemManager s_instance;
    return &s_instance;
}

FileSystemManager::~FileSystemManager()
{
    UnmountAll();
}

void FileSystemManager::Mount(IFileSystem* fs, u32 id, s32 priority)
{
    if (fs == nullptr)
    {
        return;
    }
    if (std::find(m_fileSystems.begin(), m_fileSystems.end(), fs) != m_fileSystems.end())
    {
        // A repeated Mount changes nothing: the first id, priority and position stay.
        return;
    }
    fs->m_id = id;
    fs->m_priority = priority;
    // The counter only rises, so every mounting gets a serial of its own, starting at 1.
    fs->m_mountSerial = ++m_generation;
    // The strict comparison keeps equal priorities in mounting order: adding 5 to 10, 5, 0 gives
    // 10, 5, 5, 0, with the new one third.
    const auto before =
        std::find_if(m_fileSystems.begin(), m_fileSystems.end(),
                     [priority](const IFileSystem* mounted) { return mounted->m_priority < priority; });
    m_fileSystems.insert(before, fs);
}

void FileSystemManager::Unmount(u32 id)
{
    Unmount(Find(id));
}

void FileSystemManager::Unmount(IFileSystem* fs)
{
    if (fs == nullptr || std::find(m_fileSystems.begin(), m_fileSystems.end(), fs) == m_fileSystems.end())
    {
        return;
    }
    OnUnmounting(fs);
    // A listener may have changed the mounts; fs is looked up again.
    const auto found = std::find(m_fileSystems.begin(), m_fileSystems.end(), fs);
    // A listener that unmounted fs itself has already had it deleted; going on would delete it
    // twice.
    if (found == m_fileSystems.end())
    {
        return;
    }
    // Removed before deletion, so no lookup can reach fs while its destructor runs.
    m_fileSystems.erase(found);
    ++m_generation;
    delete fs;
}

void FileSystemManager::UnmountAll()
{
    // Takes the front afresh each time, because Unmount and its listeners change the vector.
    // Anything a listener mounts meanwhile is unmounted too.
    while (!m_fileSystems.empty())
    {
        Unmount(m_fileSystems.front());
    }
}

IFileSystem* FileSystemManager::Find(u32 id) const
{
    for (IFileSystem* fs : m_fileSystems)
    {
        // Here 0 is an ordinary id, not the "every mount" selector that Matches implements.
        if (fs->m_id == id)
        {
            return fs;
        }
    }
    return nullptr;
}

IFileSystem* FileSystemManager::GetMount(u32 index) const
{
    return index < m_fileSystems.size() ? m_fileSystems[index] : nullptr;
}

bool FileSystemManager::Matches(const IFileSystem* fs, u32 id) const
{
    return id == 0 || fs->m_id == id;
}

bool FileSystemManager::RenameFile(const char* from, const char* to, u32 id)
{
    for (IFileSystem* fs : m_fileSystems)
    {
        if (Matches(fs, id) && fs->FileExists(from))
        {
            // The first mount holding the file decides; if its rename fails, lower mounts are not
            // tried.
            return fs->RenameFile(from, to);
        }
    }
    return false;
}

IFileSystem* FileSystemManager::FindFile(const char* name, u32 id)
{
    for (IFileSystem* fs : m_fileSystems)
    {
        if (Matches(fs, id) && fs->FileExists(name))
        {
            return fs;
        }
    }
    RecordLookupMiss(LookupKind::FileExists, name);
    return nullptr;
}

bool FileSystemManager::FileExists(const char* name, u32 id)
{
    return FindFile(name, id) != nullptr;
}

u32 FileSystemManager::FileSize(const char* name, u32 id)
{
    for (IFileSystem* fs : m_fileSystems)
    {
        if (Matches(fs, id))
        {
            const u32 size = fs->FileSize(name);
            // Only the sentinel moves the search on, so an empty file with size 0 counts as found.
            if (size != kFileSizeNotFound)
            {
                return size;
            }
        }
    }
    return kFileSizeNotFound;
}

bool FileSystemManager::GetFileData(const char* name, void** data, u32* dataSize, u32 id, bool* allocated)
{
    for (IFileSystem* fs : m_fileSystems)
    {
        // A mount that fails to deliver is passed over, so the data can come from a lower mount
        // than the one FindFile names.
        if (Matches(fs, id) && fs->GetFileData(name, data, dataSize, allocated))
        {
            return true;
        }
    }
    RecordLookupMiss(LookupKind::FileOpen, name);
    return false;
}

IFile* FileSystemManager::OpenFile(const char* name, u32 mode, u32 id)
{
    for (IFileSystem* fs : m_fileSystems)
    {
        if (Matches(fs, id))
        {
            // A mount returning null for this mode does not end the search, so a writing open can
            // land on a lower-priority mount.
            if (IFile* file = fs->OpenFile(name, mode))
            {
                return file;
            }
        }
    }
    RecordLookupMiss(LookupKind::FileOpen, name);
    return nullptr;
}

void FileSystemManager::CallHook(u32 value)
{
    // Iterates the vector itself, so a Hook must not mount or unmount anything.
    for (IFileSystem* fs : m_fileSystems)
    {
        fs->Hook(value);
    }
}

bool FileSystemManager::FolderExists(const char* path)
{
    return HostFolders::FolderExists(path);
}

void FileSystemManager::CreateFolders(const char* path)
{
    HostFolders::CreateFolders(path);
}

void FileSystemManager::CreateFolderForFile(const char* path)
{
    HostFolders::CreateFolderForFile(path);
}

bool FileSystemManager::GetUserDataFolder(char* out, const char* subFolder, bool perUser,
                                          bool skipVersionCheck)
{
    (void)skipVersionCheck;
    char base[kHostFolderPathSize];
    // JoinUserFolder copies into out without a null test, so null is turned away here.
    if (out == nullptr || !HostFolders::GetDataFolder(perUser, base, sizeof(base)))
    {
        return false;
    }
    return JoinUserFolder(base, subFolder, out, "GetUserDataFolder");
}

bool FileSystemManager::GetUserConfigFolder(char* out, const char* subFolder)
{
    char base[kHostFolderPathSize];
    if (out == nullptr || !HostFolders::GetConfigFolder(base, sizeof(base)))
    {
        return false;
    }
    return JoinUserFolder(base, subFolder, out, "GetUserConfigFolder");
}

bool FileSystemManager::JoinUserFolder(const char* base, const char* subFolder, char* out, const char* caller)
{
    // With base "/data" and subFolder "\Game\", the text is first "/data/\Game\" and ends as
    // "/data/Game/". A null or empty subFolder gives "/data/".
    std::string result(base);
    result += '/';
    if (subFolder != nullptr)
    {
        result += subFolder;
        if (!result.empty() && !IsPathSeparator(result.back()))
        {
            result += '/';
        }
    }
    // Host separators only, and no empty components: "\\Larkspire\\Pulpstrike\\" joins as "/Larkspire/...".
    std::string folder;
    for (char c : result)
    {
        const char host = IsPathSeparator(c) ? '/' : c;
        // Also covers a base of "/" itself, where the added separator would otherwise give "//".
        if (host == '/' && !folder.empty() && folder.back() == '/')
        {
            continue;
        }
        folder += host;
    }
    // Measured after collapsing, so doubled separators do not count. The limit is one below
    // kHostFolderPathSize, which leaves room for the terminator copied below.
    if (folder.size() > kMaxHostFolderPath)
    {
        DEBUG_LOG("FileSystemManager::%s> Error: the folder '%s' is longer than %u characters", caller,
                  folder.c_str(), kMaxHostFolderPath);
        return false;
    }
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}
} // namespace Vellum
