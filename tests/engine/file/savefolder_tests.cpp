// The per-user save folder: where it is and that it is created private to the user.
#include "engine/file/filesystemmanager.h"
#include "engine/file/savefolder.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::ScopedEnv;
using VellumTest::TempFolder;

namespace
{
u32 ModeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? u32(info.st_mode & 0777) : 0xFFFFFFFFu;
}
} // namespace

TEST(SaveFolder, IsCreatedUnderXdgDataHomeWithPrivateFolders)
{
    TempFolder folder;
    ScopedEnv dataHome("XDG_DATA_HOME", folder.Path("share").c_str());
    char out[kHostFolderPathSize];
    ASSERT_TRUE(MakeSaveFolder(out));
    EXPECT_EQ(std::string(out), folder.Path("share/Larkspire/"));
    EXPECT_EQ(ModeOf(folder.Path("share")), 0700u);
    EXPECT_EQ(ModeOf(folder.Path("share/Larkspire")), 0700u);

    ASSERT_TRUE(MakeSaveFolder(out)); // already there
    ASSERT_TRUE(MakeUserDataFolder(out, "\\Larkspire\\Pulpstrike\\"));
    EXPECT_EQ(std::string(out), folder.Path("share/Larkspire/Pulpstrike/"));
    EXPECT_EQ(ModeOf(folder.Path("share/Larkspire/Pulpstrike")), 0700u);
}

TEST(SaveFolder, FallsBackToTheHomeFolder)
{
    TempFolder folder;
    ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", folder.Path().c_str());
    char out[kHostFolderPathSize];
    ASSERT_TRUE(MakeSaveFolder(out));
    EXPECT_EQ(std::string(out), folder.Path(".local/share/Larkspire/"));
    EXPECT_TRUE(FileSystemManager::FolderExists(out));
}

TEST(SaveFolder, FailsWhenTheFolderCannotBeCreated)
{
    TempFolder folder;
    folder.Put("blocked", "a file where the folder should be");
    ScopedEnv dataHome("XDG_DATA_HOME", folder.Path("blocked").c_str());
    char out[kHostFolderPathSize] = "untouched";
    ReportCapture capture;
    EXPECT_FALSE(MakeSaveFolder(out));
    EXPECT_STREQ(out, "untouched");
    EXPECT_TRUE(capture.MessageContains("could not create the folder"));
}
