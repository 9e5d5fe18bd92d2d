// The per-user save folder: where it is and that it is created private to the user.
#include "engine/file/filesystemmanager.h"
#include "engine/file/savefolder.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::ScopedEnv;
using VellumTest::TempFolder;

namespace
{
// Only the nine permission bits are kept. The value for a failed stat lies far above 0777, so it
// can never pass for a real mode.
u32 ModeOf(const std::string& path)
{
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? u32(info.st_mode & 0777) : 0xFFFFFFFFu;
}
} // namespace

TEST(SaveFolder, IsCreatedUnderXdgDataHomeWithPrivateFolders)
{
    TempFolder folder;
    // The "share" folder does not exist yet, so the call has to create the data home as well as
    // the game folder, and both must get mode 0700.
    ScopedEnv dataHome("XDG_DATA_HOME", folder.Path("share").c_str());
    char out[kHostFolderPathSize];
    ASSERT_TRUE(MakeSaveFolder(out));
    EXPECT_EQ(std::string(out), folder.Path("share/Larkspire/"));
    EXPECT_EQ(ModeOf(folder.Path("share")), 0700u);
    EXPECT_EQ(ModeOf(folder.Path("share/Larkspire")), 0700u);

    ASSERT_TRUE(MakeSaveFolder(out)); // already there
    // Backslashes, including those at the start and the end, are accepted in the name. The host
    // path comes out with single slashes and one at the end.
    ASSERT_TRUE(MakeUserDataFolder(out, "\\Larkspire\\Pulpstrike\\"));
    EXPECT_EQ(std::string(out), folder.Path("share/Larkspire/Pulpstrike/"));
    EXPECT_EQ(ModeOf(folder.Path("share/Larkspire/Pulpstrike")), 0700u);
}

TEST(SaveFolder, FallsBackToTheHomeFolder)
{
    TempFolder folder;
    // With no data home to go by, the path is built from HOME followed by .local/share, and the
    // levels in between are created on the way.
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
    // A plain file stands where a parent folder is needed. Creating a folder below it fails for
    // every user, while a test based on permissions would not hold for root.
    folder.Put("blocked", "a file where the folder should be");
    ScopedEnv dataHome("XDG_DATA_HOME", folder.Path("blocked").c_str());
    char out[kHostFolderPathSize] = "untouched";
    ReportCapture capture;
    EXPECT_FALSE(MakeSaveFolder(out));
    // The output buffer is written only on success, so a caller's earlier value survives a
    // failure.
    EXPECT_STREQ(out, "untouched");
    EXPECT_TRUE(capture.MessageContains("could not create the folder"));
}

TEST(SaveFolder, LongDataFoldersAreTakenWhole)
{
    TempFolder folder;
    std::string share = folder.Path("share");
    // Each name stays short and only the whole path grows beyond 600 characters. That tests the
    // path buffers and not the file system's limit on a single name.
    while (share.size() < 600)
    {
        share += "/a-long-folder-name-in-the-data-home";
    }
    ScopedEnv dataHome("XDG_DATA_HOME", share.c_str());
    char out[kHostFolderPathSize];
    ASSERT_TRUE(MakeUserDataFolder(out, "Larkspire/Pulpstrike"));
    EXPECT_EQ(std::string(out), share + "/Larkspire/Pulpstrike/");
    EXPECT_TRUE(FileSystemManager::FolderExists(out));
}

TEST(SaveFolder, ThePrivateFallbackIsMadeForTheUserOnlyAndRefusedWhenOthersCouldEnter)
{
    TempFolder runtime;
    ScopedEnv runtimeDir("XDG_RUNTIME_DIR", runtime.Path().c_str());
    char out[kHostFolderPathSize];
    ASSERT_TRUE(MakePrivateSaveFolder(out, "Larkspire\\Pulpstrike"));
    EXPECT_EQ(std::string(out), runtime.Path("vellum/saves/Larkspire/Pulpstrike/"));
    // Each level is checked, not just the last one, because a single open parent would let other
    // users reach the folders below it.
    for (const char* made : {"vellum", "vellum/saves", "vellum/saves/Larkspire", "vellum/saves/Larkspire/Pulpstrike"})
    {
        EXPECT_EQ(ModeOf(runtime.Path(made)), 0700u) << made;
    }

    // A private folder someone else could enter, or a link planted in its place, is not used.
    ASSERT_EQ(::chmod(runtime.Path("vellum").c_str(), 0755), 0);
    // This one buffer serves both refusals, so the check at the end of the test covers them
    // together.
    char refused[kHostFolderPathSize] = "untouched";
    {
        // The capture has its own block, so the message must come from this call and cannot be met
        // by the next refusal.
        ReportCapture capture;
        EXPECT_FALSE(MakePrivateSaveFolder(refused, "Larkspire/Pulpstrike"));
        EXPECT_TRUE(capture.MessageContains("is open to other users"));
    }
    TempFolder other;
    // From here the runtime folder is the second temporary one, where "vellum" will be a link and
    // not a folder.
    ScopedEnv otherRuntime("XDG_RUNTIME_DIR", other.Path().c_str());
    // The link leads to an existing folder, so a check that followed it would find nothing
    // unusual. The link itself has to be examined.
    ASSERT_EQ(::symlink(runtime.Path().c_str(), other.Path("vellum").c_str()), 0);
    {
        ReportCapture capture;
        EXPECT_FALSE(MakePrivateSaveFolder(refused, "Larkspire/Pulpstrike"));
        EXPECT_TRUE(capture.MessageContains("is a symbolic link"));
    }
    EXPECT_STREQ(refused, "untouched");
}
