// The host's folder calls for the file layer: folder tests, folder creation, the special data folders and
// the working and executable folders.
// The platform supplies FolderExists, MakeFolder, GetDataFolder, GetConfigFolder, GetWorkingFolder and
// GetExecutableFolder
// (Linux: engine/file/linux/hostfolders.cpp); the creation of whole folder paths is shared
// (engine/file/hostfolders.cpp).
#pragma once

#include "engine/types/basictypes.h"

#include <climits>
#include <string>

namespace Vellum
{
// Host paths handled by the folder utilities: at most kMaxHostFolderPath characters plus the terminator, as
// long as the system takes.
constexpr u32 kHostFolderPathSize = PATH_MAX;
constexpr u32 kMaxHostFolderPath = kHostFolderPathSize - 1;
} // namespace Vellum

namespace Vellum::HostFolders
{
// Mode of every folder the engine creates: private to the user.
constexpr u32 kFolderMode = 0700;

// True when path names a folder (symbolic links followed).
bool FolderExists(const char* path);
// Creates one folder with kFolderMode; true when it was created.
bool MakeFolder(const char* path);
// The per-user data folder ($XDG_DATA_HOME when it is an absolute path, else $HOME/.local/share, else the
// account's home folder from the password database + /.local/share), or with perUser false the first absolute
// entry of $XDG_DATA_DIRS (default /usr/local/share). Written into out without a trailing '/' (except for
// "/" itself). False when no folder is known or it does not fit into outSize bytes.
bool GetDataFolder(bool perUser, char* out, u32 outSize);
// The per-user configuration folder ($XDG_CONFIG_HOME when it is an absolute path, else $HOME/.config, else
// the account's home folder from the password database + /.config), written as GetDataFolder writes its
// folder. False when no folder is known or it does not fit into outSize bytes.
bool GetConfigFolder(char* out, u32 outSize);
// The process's current working folder, absolute; empty when the host cannot tell (it was removed).
std::string GetWorkingFolder();
// The folder holding the running program's executable, absolute, symbolic links resolved, without a
// trailing '/'; empty when the host cannot tell.
std::string GetExecutableFolder();

// Creates every missing folder along path (either separator; a relative path under the working folder),
// outermost first, with kFolderMode. Folders that cannot be created are skipped; a path longer than
// kMaxHostFolderPath characters is refused with a logged error.
void CreateFolders(const char* path);
// Creates the folders of a file's path (everything before its last separator); a bare name does nothing.
void CreateFolderForFile(const char* path);
} // namespace Vellum::HostFolders
