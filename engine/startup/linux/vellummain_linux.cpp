// The entry function on Linux: the SDL platform object's pump drives the frame loop and the EGL display
// manager presents each frame.
#include "engine/startup/vellummain.h"

#include "engine/debug/debugreport.h"
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/file/filesystemmanager.h"
#include "engine/platform/gldriverhold.h"
#include "engine/startup/datafolder.h"
#include "engine/startup/linux/systemlinux.h"
#include "engine/unittest/unittestmanager.h"

#include <cstdlib>
#include <cstring>

namespace Vellum
{
namespace
{
// The folder CreateFileSystems is handed: made when saveFolderName is given, else only found. False when
// there is none.
bool FindSaveFolder(char* out, const char* saveFolderName)
{
    if (saveFolderName == nullptr)
    {
        return FileSystemManager::GetUserDataFolder(out, kMakerFolderName, true, false);
    }
    if (MakeUserDataFolder(out, saveFolderName))
    {
        DEBUG_LOG("VellumMain> the save folder is '%s'.", out);
        return true;
    }
    DEBUG_LOG("VellumMain> the save folder '%s' could not be made in the user's data folder; saves go to the "
              "working folder.",
              saveFolderName);
    return false;
}

// The window's settings live in the per-user configuration folder under the same names as the saves
// ("$XDG_CONFIG_HOME/Larkspire/Pulpstrike/"), never in the working folder: without a configuration folder
// nothing is remembered. "-scale N" (a whole number from 1) sets the window's scale; anything else after
// "-scale" is logged and the scale is chosen as without it.
void TakeWindowSettings(int argc, char** argv, const char* saveFolderName)
{
    DisplayManagerPC_GLES2* display = GetPCDisplayManager();
    char folder[kHostFolderPathSize];
    const char* subFolder = saveFolderName != nullptr ? saveFolderName : kMakerFolderName;
    display->SetSettingsFolder(FileSystemManager::GetUserConfigFolder(folder, subFolder) ? folder : nullptr);
    for (int i = 1; i + 1 < argc && argv != nullptr; ++i)
    {
        if (argv[i] == nullptr || argv[i + 1] == nullptr || std::strcmp(argv[i], kWindowScaleSwitch) != 0)
        {
            continue;
        }
        char* end = nullptr;
        const long scale = std::strtol(argv[i + 1], &end, 10);
        if (end == argv[i + 1] || *end != '\0' || scale < 1 || scale > DisplayManagerPC_GLES2::kMaxWindowScale)
        {
            DEBUG_LOG("VellumMain> \"%s %s\": the scale is a whole number from 1 to %d; it is chosen for the "
                      "desktop instead.",
                      kWindowScaleSwitch, argv[i + 1], DisplayManagerPC_GLES2::kMaxWindowScale);
            continue;
        }
        display->SetWindowScale(s32(scale));
    }
}
} // namespace

int VellumMain(int argc, char** argv, GameFactory factory)
{
    return VellumMain(argc, argv, factory, nullptr);
}

int VellumMain(int argc, char** argv, GameFactory factory, const char* saveFolderName)
{
    HoldGLDriverInSanitizerBuilds();
    UnitTestManager::GetInstance().ParseCommandLine(argv, u32(argc));
    // Past the self-tests (which may end the process), the first line says where the data comes from.
    const DataFolderChoice data = FindDataFolder();

    VellumGame::SetGameFactory(factory);
    VellumGame* game = VellumGame::GetInstanceUnchecked();
    if (game == nullptr)
    {
        DEBUG_LOG("VellumMain> the program supplied no application object; nothing to run.");
        return kExitNoApplication;
    }
    if (const char* version = game->GetVersion())
    {
        game->SetVersion(version);
    }

    char saveFolder[kHostFolderPathSize];
    const bool haveSaveFolder = FindSaveFolder(saveFolder, saveFolderName);
    game->CreateFileSystems(data.isWorkingFolder ? nullptr : data.path.c_str(),
                            haveSaveFolder ? saveFolder : nullptr, 0);

    TakeWindowSettings(argc, argv, saveFolderName);
    game->SelectLanguage(argc, argv);
    game->Init(argc, argv);

    DisplayManager* display = DisplayManager::GetInstance();
    SystemLinux& system = SystemLinux::GetInstance();
    int exitCode = kExitOk;
    if (system.IsRunning() && !GetPCDisplayManager()->IsContextReady())
    {
        DEBUG_LOG(
            "VellumMain> start-up failed: there is no window with an OpenGL ES 2 context (see the lines "
            "above). The program ends.");
        exitCode = kExitStartupFailed;
    }
    else
    {
        // A buffer swap that does not wait for the screen (no vertical sync, as under Xvfb) would let a light
        // frame loop keep a core busy; the platform object paces the loop instead.
        const u32 refreshRate = GetPCDisplayManager()->GetRefreshRate();
        system.SetFrameRateLimit(refreshRate);
        DEBUG_LOG("VellumMain> frames are paced to at most %u per second.", refreshRate);
        float frameTime = 0.0f;
        while (system.Update(frameTime))
        {
            game->Update(frameTime);
            display->BeginFrame();
            game->Draw(frameTime);
            display->EndFrame();
            display->Present();
        }
    }

    game->Shutdown();
    delete game;
    // The factory would hand out the deleted object again.
    VellumGame::SetGameFactory(nullptr);
    return exitCode;
}
} // namespace Vellum
