// Benchmark helper: the scratch home of a benchmark that runs the engine's or the game's code, as the window
// tests have one, so that nothing a benchmark reads or writes is a player's: HOME, XDG_DATA_HOME and
// XDG_CONFIG_HOME point into a fresh folder under the temporary folder, and the save mount ("save", above the
// data as the program mounts it) is the data home's Larkspire/Pulpstrike/, where the game's saves, item list
// and challenge progress go. Made on the first call, before anything reads those variables (a program that
// forks processes calls it first: they share it); removed with everything in it when the program ends. A program that cannot make it stops there rather than run on the
// player's folders.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfolders.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/file/savefolder.h"
#include "engine/types/stringhash.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class BenchScratchHome
{
public:
    // The program's scratch home, made and mounted on the first call.
    static const BenchScratchHome& Use()
    {
        static const BenchScratchHome s_home;
        return s_home;
    }

    // The folder under the save mount, with a trailing '/'.
    const std::string& GetSaveFolder() const { return m_saveFolder; }

    BenchScratchHome(const BenchScratchHome&) = delete;
    BenchScratchHome& operator=(const BenchScratchHome&) = delete;

private:
    BenchScratchHome()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "pulpstrike-bench-XXXXXX").string();
        if (error || ::mkdtemp(pattern.data()) == nullptr)
        {
            Fail("no scratch folder under the temporary folder");
        }
        m_root = pattern;
        for (const char* folder : {"home", "data", "config"})
        {
            if (!std::filesystem::create_directory(m_root + "/" + folder, error))
            {
                Fail("the scratch home's folders could not be made");
            }
        }
        ::setenv("HOME", (m_root + "/home").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (m_root + "/data").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (m_root + "/config").c_str(), 1);
        char saveFolder[Vellum::kHostFolderPathSize];
        if (!Vellum::MakeUserDataFolder(saveFolder, "Larkspire/Pulpstrike"))
        {
            Fail("the save folder could not be made in the scratch data home");
        }
        m_saveFolder = saveFolder;
        Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(saveFolder, false),
                                                        Vellum::HashStringNoCase("save"), 2);
    }
    ~BenchScratchHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    [[noreturn]] void Fail(const char* why)
    {
        std::fprintf(stderr, "benchmark: %s; not run, so that no player's saves or settings are touched\n", why);
        if (!m_root.empty())
        {
            std::error_code ignored;
            std::filesystem::remove_all(m_root, ignored);
        }
        std::exit(1);
    }

    std::string m_root;
    std::string m_saveFolder;
};
