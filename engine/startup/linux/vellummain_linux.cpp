// The entry function on Linux: the SDL platform object's pump drives the frame loop and the EGL display
// manager presents each frame.
#include "engine/startup/vellummain.h"

#include "engine/debug/debugreport.h"
#include "engine/display/linux/displaymanagerpc_gles2.h"
#include "engine/display/linux/mesathreadeddispatch.h"
#include "engine/file/filesystemmanager.h"
#include "engine/platform/gldriverhold.h"
#include "engine/startup/datafolder.h"
#include "engine/startup/linux/systemlinux.h"
#include "engine/unittest/unittestmanager.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace Vellum
{
namespace
{
enum class SaveFolderPlace
{
    None,
    UserData,
    Private, // the user's data folder could not be made
};

// The folder CreateFileSystems is handed: made when saveFolderName is given (in the user's data folder, else
// in the private runtime folder), else only found. Never the working folder.
SaveFolderPlace FindSaveFolder(char* out, const char* saveFolderName)
{
    if (saveFolderName == nullptr)
    {
        return FileSystemManager::GetUserDataFolder(out, kMakerFolderName, true, false) ? SaveFolderPlace::UserData
                                                                                        : SaveFolderPlace::None;
    }
    if (MakeUserDataFolder(out, saveFolderName))
    {
        return SaveFolderPlace::UserData;
    }
    return MakePrivateSaveFolder(out, saveFolderName) ? SaveFolderPlace::Private : SaveFolderPlace::None;
}

// Standard output gets the quiet console, whether it is a terminal, a file or a pipe, unless the command line
// asks for every line ("-verbose"); the log file keeps every line either way.
void ChooseConsoleVerbosity(int argc, char** argv)
{
    ConsoleVerbosity verbosity = ConsoleVerbosity::Quiet;
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i] != nullptr && std::strcmp(argv[i], "-verbose") == 0)
        {
            verbosity = ConsoleVerbosity::Everything;
        }
    }
    SetConsoleVerbosity(verbosity);
}

// The log file of the program's own save folder: "<folder><program name>.log", every line of this run.
std::string ProgramLogPath(const char* saveFolder, const char* programPath)
{
    const char* name = programPath != nullptr ? std::strrchr(programPath, '/') : nullptr;
    name = name != nullptr ? name + 1 : (programPath != nullptr && *programPath != 0 ? programPath : "vellum");
    return std::string(saveFolder) + name + ".log";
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
    ChooseConsoleVerbosity(argc, argv);
    // A program with a save folder of its own keeps its log there; what the self-tests print goes in first.
    if (saveFolderName != nullptr)
    {
        HoldLogUntilOpened();
    }
    // The driver's threading changes the environment, which is safe only while this is the one thread.
    MesaThreadedDispatch::Decide();
    UnitTestManager::GetInstance().ParseCommandLine(argv, u32(argc));
    // Past the self-tests (which may end the process), the first lines say where the data, the saves and the
    // log are; the log file, in the save folder, has them too.
    char saveFolder[kHostFolderPathSize];
    const SaveFolderPlace savePlace = FindSaveFolder(saveFolder, saveFolderName);
    const bool haveSaveFolder = savePlace != SaveFolderPlace::None;
    const bool ownSaveFolder = haveSaveFolder && saveFolderName != nullptr;
    const std::string logPath = ownSaveFolder ? ProgramLogPath(saveFolder, argc > 0 ? argv[0] : nullptr) : "";
    const bool logged = ownSaveFolder && OpenLogFile(logPath.c_str());
    if (!logged)
    {
        DropHeldLog();
    }
    const DataFolderChoice data = FindDataFolder();
    if (savePlace == SaveFolderPlace::Private && ownSaveFolder)
    {
        DEBUG_WARNING("VellumMain> the save folder '%s' could not be made in the user's data folder; this run "
                      "saves in the private folder '%s', which the system may empty when the session ends.",
                      saveFolderName, saveFolder);
    }
    if (ownSaveFolder)
    {
        DEBUG_LOG("VellumMain> the save folder is '%s'.", saveFolder);
        if (logged)
        {
            DEBUG_LOG("VellumMain> the log of this run is '%s'%s.", logPath.c_str(),
                      GetConsoleVerbosity() == ConsoleVerbosity::Quiet ? " (-verbose shows all of it here)" : "");
        }
        else
        {
            DEBUG_LOG("VellumMain> the log file '%s' cannot be written; the log goes to the console only.",
                      logPath.c_str());
        }
    }
    else if (saveFolderName != nullptr)
    {
        DEBUG_WARNING("VellumMain> the save folder '%s' could not be made in the user's data folder nor in a "
                      "private one; nothing is saved in this run.",
                      saveFolderName);
    }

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
        DEBUG_LOG_DETAIL("VellumMain> frames are paced to at most %u per second.", refreshRate);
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
    // The log file stays open: what the process's exit still reports (static objects, leaks) belongs in it.
    return exitCode;
}
} // namespace Vellum
