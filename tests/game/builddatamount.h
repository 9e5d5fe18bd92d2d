// Test helper: the build's own data (the folder the tests run in, where the build copies and makes it)
// mounted read-only while the object lives, for tests of the files the game ships.
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace PulpstrikeTest
{
class BuildDataMount
{
public:
    // name: the mount's name, unique to the test file.
    explicit BuildDataMount(const char* name) : m_name(Vellum::HashStringNoCase(name))
    {
        Vellum::FileSystemManager::GetInstance()->Mount(Vellum::CreateHostFileSystem(Folder().c_str(), true),
                                                        m_name, 4);
    }
    ~BuildDataMount() { Vellum::FileSystemManager::GetInstance()->Unmount(m_name); }
    BuildDataMount(const BuildDataMount&) = delete;
    BuildDataMount& operator=(const BuildDataMount&) = delete;

    // The build folder (CTest passes it; else the working folder).
    static std::string Folder()
    {
        const char* binaryDir = std::getenv("VELLUM_TEST_BINARY_DIR");
        return binaryDir != nullptr ? binaryDir : std::filesystem::current_path().string();
    }
    // True when the build made the file (a path under the build folder).
    static bool Has(const std::string& path) { return std::filesystem::exists(Folder() + "/" + path); }

private:
    Vellum::u32 m_name;
};
} // namespace PulpstrikeTest
