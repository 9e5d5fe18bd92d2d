// Finding, creating and checking a folder only the user can enter.
#include "engine/file/privatefolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
// Null and relative values are turned down before stat runs. stat follows links, so a link to a
// folder counts as usable.
bool IsUsableRuntimeFolder(const char* folder)
{
    struct stat info;
    return folder != nullptr && folder[0] == '/' && stat(folder, &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
    {
        folder += '/';
    }
    return folder;
}
} // namespace

// Only builds the name and creates nothing. A usable /run/user/1000 gives /run/user/1000/vellum;
// with neither variable usable, user 1000 gets /tmp/vellum-1000.
std::string GetPrivateRuntimeFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsUsableRuntimeFolder(runtime))
    {
        return WithSlash(runtime) + "vellum";
    }
    const char* temporary = std::getenv("TMPDIR");
    // The user id keeps users who share one temporary folder from meeting on the same name.
    return WithSlash(temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp") + "vellum-" +
           std::to_string(geteuid());
}

// problem is written only when the result is false.
bool MakePrivateFolder(const std::string& folder, std::string& problem)
{
    // A folder left by an earlier run is no failure here, but it must still pass the checks below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        problem = std::string("could not be created: ") + std::strerror(errno);
        return false;
    }
    struct stat info;
    // lstat reports a link itself; stat would describe its target and the link test below could
    // not match.
    if (lstat(folder.c_str(), &info) != 0)
    {
        problem = std::string("could not be inspected: ") + std::strerror(errno);
        return false;
    }
    if (S_ISLNK(info.st_mode))
    {
        problem = "is a symbolic link";
    }
    else if (!S_ISDIR(info.st_mode))
    {
        problem = "is not a folder";
    }
    else if (info.st_uid != geteuid())
    {
        problem = "belongs to another user";
    }
    else if ((info.st_mode & 077) != 0)
    {
        // Any group or other bit is enough: 0750 & 077 is 050 and is refused, 0700 gives 0.
        problem = "is open to other users";
    }
    else
    {
        return true;
    }
    return false;
}
} // namespace Vellum
