// The creation of whole folder paths on top of the platform's single-folder calls.
#include "engine/file/hostfolders.h"

#include "engine/debug/debugreport.h"
#include "engine/file/pathseparators.h"

#include <cstring>
#include <string>

namespace Vellum::HostFolders
{
void CreateFolders(const char* path)
{
    if (path == nullptr || *path == 0)
    {
        return;
    }
    if (std::strlen(path) > kMaxHostFolderPath)
    {
        DEBUG_LOG("HostFolders::CreateFolders> Error: the path '%s' is longer than %u characters", path,
                  kMaxHostFolderPath);
        return;
    }
    // A relative path is created under the working folder, which the host calls resolve on their own.
    std::string prefix = IsPathSeparator(path[0]) ? "/" : "";
    const char* p = path;
    while (*p != 0)
    {
        const PathComponent component = NextPathComponent(p);
        if (component.length == 0)
        {
            continue;
        }
        prefix.append(component.start, component.length);
        if (!FolderExists(prefix.c_str()))
        {
            MakeFolder(prefix.c_str());
        }
        prefix += '/';
    }
}

void CreateFolderForFile(const char* path)
{
    if (path == nullptr)
    {
        return;
    }
    std::string folder(path);
    size_t cut = folder.find_last_of('/');
    if (cut == std::string::npos)
    {
        cut = folder.find_last_of('\\');
    }
    if (cut == std::string::npos)
    {
        return;
    }
    folder.resize(cut);
    if (folder.empty())
    {
        return; // a file directly under "/"
    }
    CreateFolders(folder.c_str());
}
} // namespace Vellum::HostFolders
