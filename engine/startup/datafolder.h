// Where the program reads its data (shaders/, ui/, fonts...): the folder the "base" mount is rooted at.
// Started in its data folder (scripts/run starts it in build/), the program reads the data there; started
// anywhere else, it reads the data beside its executable, where the build copies it. Saves stay in the save
// folder and the window position and a self-test report asked for without a path in the working folder,
// wherever the data comes from.
#pragma once

#include <string>

namespace Vellum
{
// A folder holds the data when it has this sub-folder: every program on the engine loads its shaders.
constexpr const char* kDataFolderMarker = "shaders";

struct DataFolderChoice
{
    // The folder chosen, absolute ('/' separated); empty when the host could tell neither folder.
    std::string path;
    // True when it is the working folder: the "base" mount then takes no root, so names stay relative to the
    // working folder as they always were. False: the executable's folder, the mount's root.
    bool isWorkingFolder = true;
};

// The working folder when it holds the marker, else the executable's folder when that does, else the working
// folder with a logged error (the data will be missing). Logs the choice in one line ("VellumMain> data
// folder: ..."). Either folder may be empty (unknown).
DataFolderChoice ChooseDataFolder(const std::string& workingFolder, const std::string& executableFolder);
// ChooseDataFolder for this process's working folder and executable.
DataFolderChoice FindDataFolder();
} // namespace Vellum
