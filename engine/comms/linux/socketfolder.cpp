// Finding, creating and checking the editor link's socket folder.
#include "engine/comms/linux/socketfolder.h"

#include "engine/debug/debugreport.h"
#include "engine/file/privatefolder.h"

#include <mutex>
#include <set>
#include <sys/socket.h>
#include <sys/un.h>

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
} // namespace

std::string SocketFolder::GetFolder()
{
    return GetPrivateRuntimeFolder();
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
    std::string problem;
    if (!MakePrivateFolder(folder, problem))
    {
        LogRefusalOnce("SocketFolder::ResolveSocketPath> The socket folder '" + folder + "' " + problem +
                       "; the link stays down.");
        return false;
    }
    path = socketPath;
    return true;
}
} // namespace Vellum
