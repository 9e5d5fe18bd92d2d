// The per-user save folder: its path and its creation.
#include "engine/file/savefolder.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/privatefolder.h"

#include <cstring>
#include <string>

namespace Vellum
{
bool MakeUserDataFolder(char* out, const char* subFolder)
{
    // The path is built in a local buffer and copied to out only after the folder is known to
    // exist, which keeps out untouched on failure.
    char folder[kHostFolderPathSize];
    if (out == nullptr || !FileSystemManager::GetUserDataFolder(folder, subFolder, true, false))
    {
        return false;
    }
    FileSystemManager::CreateFolders(folder);
    // Success is judged by whether the folder is there afterwards, so one that existed before
    // counts as well.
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

bool MakePrivateSaveFolder(char* out, const char* subFolder)
{
    if (out == nullptr)
    {
        return false;
    }
    const std::string base = GetPrivateRuntimeFolder();
    std::string problem;
    // The base must pass this check before anything is created beneath it.
    if (!MakePrivateFolder(base, problem))
    {
        DEBUG_LOG("MakePrivateSaveFolder> Error: the private folder '%s' %s", base.c_str(), problem.c_str());
        return false;
    }
    std::string folder = base + "/saves/";
    // Turns '\' into '/' and skips a separator that follows another. As folder already ends in
    // '/', leading ones vanish too: "\a\\b" adds "a/b". A null subFolder counts as empty.
    for (const char* at = subFolder != nullptr ? subFolder : ""; *at != '\0'; ++at)
    {
        const char c = *at == '\\' ? '/' : *at;
        if (c != '/' || folder.back() != '/')
        {
            folder += c;
        }
    }
    if (folder.back() != '/')
    {
        folder += '/';
    }
    // Checked before any folder is made, so a path that is too long leaves no saves folder behind.
    if (folder.size() > kMaxHostFolderPath)
    {
        DEBUG_LOG("MakePrivateSaveFolder> Error: the folder '%s' is longer than %u characters", folder.c_str(),
                  kMaxHostFolderPath);
        return false;
    }
    FileSystemManager::CreateFolders(folder.c_str());
    if (!FileSystemManager::FolderExists(folder.c_str()))
    {
        DEBUG_LOG("MakePrivateSaveFolder> Error: could not create the folder '%s'", folder.c_str());
        return false;
    }
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}
} // namespace Vellum
