// Choosing the data folder from the working folder and the executable's folder.
#include "engine/startup/datafolder.h"

#include "engine/debug/debugreport.h"
#include "engine/file/hostfolders.h"

namespace Vellum
{
namespace
{
// An empty folder must be ruled out first: joined with the marker it would give "/shaders", a path
// at the root of the file system.
bool HoldsData(const std::string& folder)
{
    return !folder.empty() && HostFolders::FolderExists((folder + "/" + kDataFolderMarker).c_str());
}

// For log arguments: the pointer is either a literal or the string's own text, so it is good only
// while the string lives.
const char* Shown(const std::string& folder)
{
    return folder.empty() ? "(unknown)" : folder.c_str();
}
} // namespace

DataFolderChoice ChooseDataFolder(const std::string& workingFolder, const std::string& executableFolder)
{
    if (HoldsData(workingFolder))
    {
        DEBUG_LOG("VellumMain> data folder: %s (the working folder)", workingFolder.c_str());
        return {workingFolder, true};
    }
    // Reached only when the working folder lacks the marker, so the working folder wins when both
    // have it.
    if (HoldsData(executableFolder))
    {
        DEBUG_LOG("VellumMain> data folder: %s (beside the program; the working folder %s has no %s/)",
                  executableFolder.c_str(), Shown(workingFolder), kDataFolderMarker);
        return {executableFolder, false};
    }
    DEBUG_LOG(
        "VellumMain> Error: neither the working folder %s nor the program's folder %s has %s/; the data "
        "is looked for in the working folder and will be missing.",
        Shown(workingFolder), Shown(executableFolder), kDataFolderMarker);
    return {workingFolder, true};
}

DataFolderChoice FindDataFolder()
{
    return ChooseDataFolder(HostFolders::GetWorkingFolder(), HostFolders::GetExecutableFolder());
}
} // namespace Vellum
