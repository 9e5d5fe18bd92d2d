// The game's sound players on a device-less sound manager, over the build's own sounds ("sound/<name>.ogg"
// and "Music/<track>.ogg", made by the build beside the test programs).
#pragma once

#include "engine/file/filesystemmanager.h"
#include "engine/file/hostfilesystemfactory.h"
#include "engine/types/stringhash.h"
#include "tests/engine/sound/support/soundmanagerfixture.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace PulpstrikeTest
{
// The build folder: where the tests run from (CTest passes it too).
inline std::string BuildFolder()
{
    const char* binaryDir = std::getenv("VELLUM_TEST_BINARY_DIR");
    return binaryDir != nullptr ? binaryDir : std::filesystem::current_path().string();
}

// The engine's sound manager fixture (a fresh manager on a null output for each test) with the build folder
// mounted read-only for the whole suite.
class GameSoundTest : public VellumTest::SoundManagerTest
{
protected:
    static constexpr const char* kMountName = "gamesoundtests";

    static void SetUpTestSuite()
    {
        SoundManagerTest::SetUpTestSuite();
        Vellum::FileSystemManager::GetInstance()->Mount(
            Vellum::CreateHostFileSystem(BuildFolder().c_str(), true), Vellum::HashStringNoCase(kMountName),
            4);
    }
    static void TearDownTestSuite()
    {
        Vellum::FileSystemManager::GetInstance()->Unmount(Vellum::HashStringNoCase(kMountName));
        SoundManagerTest::TearDownTestSuite();
    }

    void SetUp() override
    {
        SoundManagerTest::SetUp();
        if (IsSkipped())
        {
            return;
        }
        if (!std::filesystem::exists(BuildFolder() + "/sound/Bomb-Fuse.ogg"))
        {
            FAIL() << "the build's sounds are missing from " << BuildFolder()
                   << " (bash scripts/build makes them)";
        }
    }
};
} // namespace PulpstrikeTest
