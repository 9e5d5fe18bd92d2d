// The applications' host mounts.
#include "engine/startup/applicationfilesystems.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"

namespace Vellum
{
void MountApplicationFileSystems(const char* basePath, const char* savePath)
{
    DEBUG_LOG_DETAIL("CreateFileSystems() called");
    FileSystemManager* files = FileSystemManager::GetInstance();
    // Starting from no mounts lets the call be repeated: an earlier save folder does not stay
    // mounted when this call has none.
    files->UnmountAll();
    files->Mount(CreateHostFileSystem(basePath, true), HashStringNoCase("base"), 0);
    // An empty path counts as none, like null; the data mount above is already in place by then.
    if (savePath == nullptr || savePath[0] == '\0')
    {
        DEBUG_WARNING("CreateFileSystems> there is no save folder: nothing is saved in this run.");
        return;
    }
    files->Mount(CreateHostFileSystem(savePath, false), HashStringNoCase("save"), 2);
}
} // namespace Vellum
