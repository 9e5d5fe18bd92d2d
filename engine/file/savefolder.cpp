// The per-user save folder: its path and its creation.
#include "engine/file/savefolder.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filesystemmanager.h"

#include <cstring>

namespace Vellum
{
bool MakeUserDataFolder(char* out, const char* subFolder)
{
    char folder[kHostFolderPathSize];
    if (out == nullptr || !FileSystemManager::GetUserDataFolder(folder, subFolder, true, false))
    {
        return false;
    }
    FileSystemManager::CreateFolders(folder);
    if (!FileSystemManager::FolderExists(folder))
    {
        DEBUG_LOG("MakeUserDataFolder> Error: could not create the folder '%s'", folder);
        return false;
    }
    std::memcpy(out, folder, std::strlen(folder) + 1);
    return true;
}

bool MakeSaveFolder(char* out)
{
    return MakeUserDataFolder(out, kMakerFolderName);
}
} // namespace Vellum
