// The process-wide registry of mounted file systems: every named file is looked up across the mounts in
// descending priority, optionally restricted to one mount id. Also carries the host-folder utilities and the
// per-user data folder.
#pragma once

#include "engine/file/hostfolders.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/event.h"

#include <vector>

namespace Vellum
{
class IFile;
class IFileSystem;

// Main thread only; takes no lock.
//
// The id argument of the lookups is a location selector: 0 asks every mount, any other value only mounts
// with that id (HashStringNoCase of the mount name, e.g. "base", "save"). The first mount that answers wins,
// so a higher-priority mount shadows every other copy of a file.
class FileSystemManager
{
public:
    static FileSystemManager* GetInstance();

    FileSystemManager() = default;
    FileSystemManager(const FileSystemManager&) = delete;
    FileSystemManager& operator=(const FileSystemManager&) = delete;
    // Unmounts (and destroys) everything still mounted.
    ~FileSystemManager();

    // Takes ownership of fs and places it before the first mount of lower priority (after those of equal
    // priority). Null is ignored. A file system is mounted at most once.
    void Mount(IFileSystem* fs, u32 id, s32 priority);
    // Destroys the first mount with this id; nothing when there is none.
    void Unmount(u32 id);
    // Destroys fs when it is mounted; nothing for null or a file system that is not mounted. OnUnmounting
    // runs first.
    void Unmount(IFileSystem* fs);
    void UnmountAll();

    // Raised with each file system that Unmount, UnmountAll or the manager's destruction is about to destroy.
    // During the call the file system is still mounted and usable; afterwards the pointer is dangling.
    // Whoever keeps something read from a mount (and remembers which) releases it here. Listeners remove
    // themselves before they are destroyed.
    Event1<IFileSystem*> OnUnmounting;
    // The first mount with this id, or null. Still owned by the manager.
    IFileSystem* Find(u32 id) const;
    u32 GetMountCount() const { return u32(m_fileSystems.size()); }
    // The mount at index in lookup order, or null.
    IFileSystem* GetMount(u32 index) const;
    // Counts every change of the mounts (each Mount and Unmount that did something): a cache of lookups
    // made under one value must look again under another.
    u64 GetMountGeneration() const { return m_generation; }
    // The first mount (restricted to mounts with the id unless it is 0) that has the named file: the one
    // every other lookup would read it from. Null (recorded as a missed lookup) when none has it.
    IFileSystem* FindFile(const char* name, u32 id);

    bool FileExists(const char* name, u32 id);
    // kFileSizeNotFound when no mount knows the file.
    u32 FileSize(const char* name, u32 id);
    // As IFileSystem::GetFileData, from the first mount that delivers the file.
    bool GetFileData(const char* name, void** data, u32* dataSize, u32 id, bool* allocated);
    // A handle from the first mount that opens the file in this mode (caller owns it), or null.
    IFile* OpenFile(const char* name, u32 mode, u32 id);
    // Renames the file on the first mount that has from (restricted to mounts with the id unless it is 0);
    // false when none has it or that mount cannot rename it.
    bool RenameFile(const char* from, const char* to, u32 id);
    // Calls Hook(value) on every mount in lookup order.
    void CallHook(u32 value);

    // True when path names an existing host folder.
    static bool FolderExists(const char* path);
    // Creates every missing folder along path (either separator; relative paths under the working folder),
    // outermost first, with mode 0700. Folders that cannot be created are skipped; a path longer than
    // kMaxHostFolderPath characters is refused with a logged error.
    static void CreateFolders(const char* path);
    // Creates the folders of a file's path (everything before its last separator); a bare name does nothing.
    static void CreateFolderForFile(const char* path);
    // Writes into out (kHostFolderPathSize bytes) the per-user data folder ($XDG_DATA_HOME, else
    // ~/.local/share) - or the shared one ($XDG_DATA_DIRS, else /usr/local/share) when perUser is false -
    // then "/", subFolder with every separator as '/', and a final "/" (doubled separators are collapsed).
    // False, out untouched, when no folder is known or the result is too long. Creates nothing.
    // skipVersionCheck is accepted for callers written for other platforms and has no effect here.
    static bool GetUserDataFolder(char* out, const char* subFolder, bool perUser, bool skipVersionCheck);
    // The same under the per-user configuration folder ($XDG_CONFIG_HOME, else ~/.config): where settings of
    // the program's own (the window's place and size) are kept. Creates nothing.
    static bool GetUserConfigFolder(char* out, const char* subFolder);

private:
    // base, "/", subFolder and "/" joined as GetUserDataFolder describes, into out; caller names the
    // operation in the error logged for a result that is too long.
    static bool JoinUserFolder(const char* base, const char* subFolder, char* out, const char* caller);
    bool Matches(const IFileSystem* fs, u32 id) const;

    std::vector<IFileSystem*> m_fileSystems; // owned, in lookup order
    u64 m_generation = 0;
};
} // namespace Vellum
