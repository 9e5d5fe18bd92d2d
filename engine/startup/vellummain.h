// The program's entry function: hands the command line to the self-test runner, builds the application
// object through the program's factory and runs the main loop until the platform sees the quit event.
#pragma once

#include "engine/file/savefolder.h"
#include "engine/startup/vellumgame.h"

namespace Vellum
{

// Exit codes of VellumMain besides those the self-test runner may end the process with.
constexpr int kExitOk = 0;
constexpr int kExitNoApplication = 1; // the factory gave no application object
constexpr int kExitStartupFailed = 2; // the window or the graphics context could not be created

// "-scale N": the window opens at N times the logical display (a whole number from 1), and later starts keep it.
constexpr const char* kWindowScaleSwitch = "-scale";

// Call from main with its own arguments. In order: the unit-test manager parses the command line (it may run
// the self-tests and end the process); the data folder is chosen and logged (FindDataFolder); the application
// object from factory; SetVersion(GetVersion()); CreateFileSystems(null for the working folder or the data
// folder beside the executable, the per-user save folder or null, 0); the display manager's settings folder
// (the per-user configuration folder, see below) and "-scale N"; SelectLanguage; Init; then the frame loop
// (platform Update, application Update, display BeginFrame, application Draw, display EndFrame, Present),
// paced to at most the display's refresh rate, until the quit event; Shutdown; the object is deleted. When
// Init leaves the display without a graphics context, start-up failed: the reason has been logged, Shutdown
// runs and the loop does not.
int VellumMain(int argc, char** argv, GameFactory factory);
// The same with a save folder of the program's own: saveFolderName (for example "Larkspire/Pulpstrike") under
// the user's data folder is created, each missing level with mode 0700, and handed to CreateFileSystems.
// When it cannot be made, that is logged and CreateFileSystems gets null (the save mount then goes over the
// working folder). The window keeps its place and scale in the same folder names under the per-user
// configuration folder ($XDG_CONFIG_HOME, by default ~/.config), made when first written; without a name,
// under the maker's folder in each.
int VellumMain(int argc, char** argv, GameFactory factory, const char* saveFolderName);
} // namespace Vellum
