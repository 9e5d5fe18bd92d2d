// Host folder calls on Linux: stat, mkdir and the XDG base-directory variables.
#include "engine/file/hostfolders.h"

#include <climits>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace Vellum::HostFolders
{
namespace
{
bool IsAbsolute(const char* path)
{
    return path != nullptr && path[0] == '/';
}

// The home folder: $HOME when absolute, else the password database's entry for this user.
std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home))
    {
        return home;
    }
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size_t(bufferSize > 0 ? bufferSize : 16384));
    passwd entry{};
    passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result != nullptr &&
        IsAbsolute(result->pw_dir))
    {
        return result->pw_dir;
    }
    return std::string();
}

std::string FirstAbsoluteEntry(const char* list)
{
    if (list == nullptr)
    {
        return std::string();
    }
    const char* p = list;
    while (*p != 0)
    {
        const char* end = std::strchr(p, ':');
        const size_t length = end != nullptr ? size_t(end - p) : std::strlen(p);
        if (length > 0 && p[0] == '/')
        {
            return std::string(p, length);
        }
        if (end == nullptr)
        {
            break;
        }
        p = end + 1;
    }
    return std::string();
}

// One of the XDG per-user folders: the variable's value when it is an absolute path, else the home folder
// followed by underHome. Empty when no home folder is known.
std::string UserFolder(const char* variable, const char* underHome)
{
    const char* value = std::getenv(variable);
    if (IsAbsolute(value))
    {
        return value;
    }
    const std::string home = HomeFolder();
    return home.empty() ? home : home + underHome;
}

// folder without its trailing separators (but "/") into out; false for an empty folder or one that does not
// fit into outSize bytes.
bool CopyFolder(std::string folder, char* out, u32 outSize)
{
    while (folder.size() > 1 && folder.back() == '/')
    {
        folder.pop_back();
    }
    if (folder.empty() || out == nullptr || folder.size() + 1 > outSize)
    {
        return false;
    }
    std::memcpy(out, folder.c_str(), folder.size() + 1);
    return true;
}
} // namespace

bool FolderExists(const char* path)
{
    struct stat info;
    return path != nullptr && *path != 0 && stat(path, &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const char* path)
{
    return path != nullptr && *path != 0 && mkdir(path, kFolderMode) == 0;
}

bool GetDataFolder(bool perUser, char* out, u32 outSize)
{
    if (perUser)
    {
        return CopyFolder(UserFolder("XDG_DATA_HOME", "/.local/share"), out, outSize);
    }
    std::string folder = FirstAbsoluteEntry(std::getenv("XDG_DATA_DIRS"));
    return CopyFolder(folder.empty() ? std::string("/usr/local/share") : folder, out, outSize);
}

bool GetConfigFolder(char* out, u32 outSize)
{
    return CopyFolder(UserFolder("XDG_CONFIG_HOME", "/.config"), out, outSize);
}

std::string GetWorkingFolder()
{
    char buffer[PATH_MAX];
    if (::getcwd(buffer, sizeof(buffer)) == nullptr)
    {
        return std::string();
    }
    return std::string(buffer);
}

std::string GetExecutableFolder()
{
    char buffer[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof(buffer));
    // A full buffer may hold a cut path.
    if (length <= 0 || size_t(length) >= sizeof(buffer))
    {
        return std::string();
    }
    std::string path(buffer, size_t(length));
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
    {
        return std::string();
    }
    path.resize(slash == 0 ? 1 : slash);
    return path;
}
} // namespace Vellum::HostFolders
