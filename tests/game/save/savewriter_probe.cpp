// A child program for the save tests: writes the save file into the folder it is given, over and over with
// growing contents, until it is killed. Prints "written" after the first save has been committed.
#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "game/save/savedata.h"
#include "game/save/savefile.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: savewriter_probe FOLDER\n");
        return 2;
    }
    Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(argv[1], false),
                                                    Vellum::HashStringNoCase("save"), 10);
    Pulpstrike::SaveData save;
    save.hasGameState = true;
    for (unsigned round = 0;; ++round)
    {
        const std::string name = "stat_" + std::to_string(round % 500);
        save.AddStat(name.c_str(), Vellum::HashStringNoCase(name.c_str()), 1, true, false);
        save.entities.resize(round % 50);
        if (!Pulpstrike::WriteSaveData(&save))
        {
            return 1;
        }
        if (round == 0)
        {
            std::printf("written\n");
            std::fflush(stdout);
        }
    }
}
