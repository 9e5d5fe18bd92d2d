// Finding, creating and checking the editor link's socket folder.
#include "engine/comms/linux/socketfolder.h"

#include "engine/debug/debugreport.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Vellum
{
namespace
{
// A refusal is logged once per reason and path, not on every retry of the worker.
void LogRefusalOnce(const std::string& line)
{
    static std::mutex s_lock;
    static std::set<std::string> s_logged;
    std::lock_guard<std::mutex> guard(s_lock);
    if (s_logged.insert(line).second)
    {
        DEBUG_WARNING("%s", line.c_str());
    }
}

bool IsUsableRuntimeFolder(const char* folder)
{
    struct stat info;
    return folder != nullptr && folder[0] == '/' && stat(folder, &info) == 0 && S_ISDIR(info.st_mode);
}
} // namespace

std::string SocketFolder::GetFolder()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsUsableRuntimeFolder(runtime))
    {
        std::string folder = runtime;
        if (folder.back() != '/')
        {
            folder += '/';
        }
        return folder + "vellum";
    }
    const char* temporary = std::getenv("TMPDIR");
    std::string folder = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    if (folder.back() != '/')
    {
        folder += '/';
    }
    return folder + "vellum-" + std::to_string(geteuid());
}

bool SocketFolder::ResolveSocketPath(const char* name, std::string& path)
{
    const std::string folder = GetFolder();
    const std::string socketPath = folder + "/" + (name != nullptr ? name : "");
    if (socketPath.size() >= sizeof(sockaddr_un::sun_path))
    {
        LogRefusalOnce("SocketFolder::ResolveSocketPath> The socket path '" + socketPath +
                       "' is too long for a socket address; the link stays down.");
        return false;
    }
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    {
        LogRefusalOnce("SocketFolder::ResolveSocketPath> Could not create the folder '" + folder +
                       "': " + std::strerror(errno) + "; the link stays down.");
        return false;
    }
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0)
    {
        LogRefusalOnce("SocketFolder::ResolveSocketPath> Could not inspect the folder '" + folder +
                       "': " + std::strerror(errno) + "; the link stays down.");
        return false;
    }
    const char* problem = nullptr;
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
        problem = "is open to other users";
    }
    if (problem != nullptr)
    {
        LogRefusalOnce("SocketFolder::ResolveSocketPath> The socket folder '" + folder + "' " + problem +
                       "; the link stays down.");
        return false;
    }
    path = socketPath;
    return true;
}
} // namespace Vellum
