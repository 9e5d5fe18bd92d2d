// The per-user folder where the game keeps its saves and settings: found under the user's data folder and
// created (mode 0700) so that start-up can mount it as "save".
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// The maker's folder under the user's data folder.
constexpr const char* kMakerFolderName = "Larkspire";

// Builds the per-user data folder followed by subFolder (either separator) and a final '/', as
// FileSystemManager::GetUserDataFolder does, then creates every missing folder of it with mode 0700.
// out must hold kHostFolderPathSize bytes. False, out untouched, when the folder is unknown, too long, or
// could not be created.
bool MakeUserDataFolder(char* out, const char* subFolder);
// MakeUserDataFolder with the maker's folder name: the root of the "save" mount
// ("$XDG_DATA_HOME/Larkspire/", by default "~/.local/share/Larkspire/").
bool MakeSaveFolder(char* out);
// Where saves go for a run whose per-user data folder cannot be made: "saves/<subFolder>/" (either separator
// in subFolder) in the private runtime folder (GetPrivateRuntimeFolder), the folder itself created and
// checked as MakePrivateFolder does, the rest created with mode 0700. out must hold kHostFolderPathSize
// bytes. False, out untouched and the reason logged, when the private folder is refused or the path cannot
// be made.
bool MakePrivateSaveFolder(char* out, const char* subFolder);
} // namespace Vellum
