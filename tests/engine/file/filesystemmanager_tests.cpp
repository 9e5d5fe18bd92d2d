// The file-system manager: mount order by priority, lookups restricted by mount id, ownership of mounts, and
// the host-folder utilities.
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/file/stringfunctions_common.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::ScopedEnv;
using VellumTest::TempFolder;

namespace
{
// A memory file system that records what it is asked and can refuse to open files for writing.
class SpyFileSystem : public FileSystem_BasicMemFS
{
public:
    // The journal is borrowed, not owned, and must outlive the spy, because the destructor still
    // writes to it.
    explicit SpyFileSystem(std::vector<std::string>* journal, const char* name, bool writable = true)
        : m_journal(journal), m_name(name), m_writable(writable)
    {
    }
    // Destruction goes into the journal, which lets tests see when the manager deletes a mount and
    // in what order.
    ~SpyFileSystem() override { m_journal->push_back(m_name + " destroyed"); }

    IFile* OpenFile(const char* path, u32 mode) override
    {
        // Recorded before the decision, so a refused attempt appears in the journal as well.
        m_journal->push_back(m_name + " open");
        // Mode 0 means reading and is passed on even by a spy that is not writable. The null
        // return is how a mount declines, and the manager then tries the next one.
        return (mode != 0 && !m_writable) ? nullptr : FileSystem_BasicMemFS::OpenFile(path, mode);
    }
    void Hook(u32 value) override { m_journal->push_back(m_name + " hook " + std::to_string(value)); }

    void Put(const char* path, const std::string& text)
    {
        std::memcpy(CreateFile(path, u32(text.size()))->data, text.data(), text.size());
    }

private:
    std::vector<std::string>* m_journal;
    std::string m_name;
    bool m_writable;
};

class FileSystemManagerTest : public ::testing::Test
{
protected:
    FileSystemManagerTest() { manager->UnmountAll(); }
    // Unmounting happens in the destructor body, before the members are destroyed. The spies write
    // to the journal as they die, so it must still exist at that point.
    ~FileSystemManagerTest() override { manager->UnmountAll(); }

    // The manager takes ownership on Mount. The returned pointer is for looking at the spy and
    // becomes invalid once it is unmounted.
    SpyFileSystem* MountSpy(const char* name, u32 id, s32 priority, bool writable = true)
    {
        SpyFileSystem* fs = new SpyFileSystem(&journal, name, writable);
        manager->Mount(fs, id, priority);
        return fs;
    }

    std::string LoadText(const char* name, u32 id)
    {
        void* data = nullptr;
        u32 size = 0;
        bool allocated = false;
        if (!manager->GetFileData(name, &data, &size, id, &allocated))
        {
            return "<none>";
        }
        std::string text(static_cast<char*>(data), size);
        // The buffer belongs to the caller, so it is copied and then freed. The cast is needed
        // because delete[] on a void pointer is undefined.
        delete[] static_cast<u8*>(data);
        return text;
    }

    FileSystemManager* manager = FileSystemManager::GetInstance();
    std::vector<std::string> journal;
    const u32 kBase = HashStringNoCase("base");
    const u32 kSave = HashStringNoCase("save");
};
} // namespace

TEST_F(FileSystemManagerTest, MountsAreOrderedByPriorityThenByAge)
{
    // Mounted as A, B, C, D with priorities 0, 2, 0, -1. The highest comes first and the older of
    // two equals goes ahead, which gives B, A, C, D.
    SpyFileSystem* a = MountSpy("A", 1, 0);
    SpyFileSystem* b = MountSpy("B", 2, 2);
    SpyFileSystem* c = MountSpy("C", 3, 0);
    SpyFileSystem* d = MountSpy("D", 4, -1);
    ASSERT_EQ(manager->GetMountCount(), 4u);
    EXPECT_EQ(manager->GetMount(0), b);
    EXPECT_EQ(manager->GetMount(1), a);
    EXPECT_EQ(manager->GetMount(2), c);
    EXPECT_EQ(manager->GetMount(3), d);
    // An index past the last mount yields null, so callers can walk the list until then.
    EXPECT_EQ(manager->GetMount(4), nullptr);
    EXPECT_EQ(a->GetId(), 1u);
    EXPECT_EQ(b->GetPriority(), 2);

    // Hooks reach the mounts in the same order as lookups do.
    manager->CallHook(7);
    EXPECT_EQ(journal, (std::vector<std::string>{"B hook 7", "A hook 7", "C hook 7", "D hook 7"}));
}

TEST_F(FileSystemManagerTest, HigherPriorityCopyWinsAndAnIdRestrictsTheSearch)
{
    // The two texts differ in length, 9 and 17 bytes, so FileSize also tells which copy answered.
    MountSpy("base", kBase, 0)->Put("config.txt", "from base");
    SpyFileSystem* save = MountSpy("save", kSave, 2);
    save->Put("config.txt", "from save, longer");

    // An id of 0 searches all mounts by priority. Any other id restricts the search to that mount,
    // with no fallback to the rest.
    EXPECT_EQ(LoadText("config.txt", 0), "from save, longer");
    EXPECT_EQ(LoadText("config.txt", kBase), "from base");
    EXPECT_EQ(LoadText("config.txt", HashStringNoCase("elsewhere")), "<none>");
    EXPECT_EQ(manager->FileSize("config.txt", 0), 17u);
    EXPECT_EQ(manager->FileSize("config.txt", kBase), 9u);
    EXPECT_TRUE(manager->FileExists("config.txt", kSave));
    EXPECT_FALSE(manager->FileExists("config.txt", 12345));

    // Removing the upper copy uncovers the one below it, so the lookup is made afresh and not
    // remembered.
    save->RemoveFile("config.txt");
    EXPECT_EQ(LoadText("CONFIG.TXT", 0), "from base");
    EXPECT_EQ(manager->Find(kSave), save);
    EXPECT_EQ(manager->Find(999), nullptr);
}

TEST_F(FileSystemManagerTest, WriteGoesToTheFirstMountThatAcceptsIt)
{
    // With priority 5 it is asked before the writable mount, so the test shows the manager moving
    // on after a refusal.
    SpyFileSystem* readOnly = MountSpy("ro", 1, 5, false);
    SpyFileSystem* writable = MountSpy("rw", 2, 1);
    // OpenFile hands the handle to the caller, who must delete it.
    std::unique_ptr<IFile> file(manager->OpenFile("new.txt", File::WRITE | File::CREATE, 0));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetParent(), writable);
    EXPECT_EQ(journal, (std::vector<std::string>{"ro open", "rw open"}));
    file->Close();
    EXPECT_FALSE(readOnly->FileExists("new.txt"));
    EXPECT_TRUE(writable->FileExists("new.txt"));
}

TEST_F(FileSystemManagerTest, UnmountDestroysOnlyWhatIsMounted)
{
    // A null mount is ignored and takes no place in the list.
    manager->Mount(nullptr, 1, 0);
    EXPECT_EQ(manager->GetMountCount(), 0u);
    MountSpy("A", 1, 0);
    MountSpy("B", 2, 0);
    manager->Unmount(77u);
    EXPECT_EQ(manager->GetMountCount(), 2u);

    // This one lies on the stack and was never mounted. Unmount must leave it alone, as deleting
    // it would be undefined behaviour.
    SpyFileSystem loose(&journal, "loose");
    manager->Unmount(&loose);
    manager->Unmount(static_cast<IFileSystem*>(nullptr));
    EXPECT_EQ(manager->GetMountCount(), 2u);

    manager->Unmount(1u);
    EXPECT_EQ(journal, (std::vector<std::string>{"A destroyed"}));
    manager->UnmountAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"A destroyed", "B destroyed"}));
    // Unmounting with nothing mounted is allowed and adds nothing to the journal.
    manager->UnmountAll();

    void* data = nullptr;
    u32 size = 0;
    bool allocated = false;
    // With no mounts left, each query gives its own form of "not found": false, kFileSizeNotFound
    // or null.
    EXPECT_FALSE(manager->FileExists("x", 0));
    EXPECT_EQ(manager->FileSize("x", 0), kFileSizeNotFound);
    EXPECT_FALSE(manager->GetFileData("x", &data, &size, 0, &allocated));
    EXPECT_EQ(manager->OpenFile("x", File::WRITE, 0), nullptr);
}

TEST_F(FileSystemManagerTest, ListenersHearOfEachMountBeforeItIsDestroyed)
{
    struct Listener
    {
        void OnUnmounting(IFileSystem* fs)
        {
            // Listeners may still use the mount while they are told about it, so the check covers
            // both the manager's lookup and a file inside it.
            const bool stillMounted = manager->Find(fs->GetId()) == fs && fs->FileExists("mark.txt");
            journal->push_back("heard " + std::to_string(fs->GetId()) +
                               (stillMounted ? " mounted" : " gone"));
        }
        FileSystemManager* manager;
        std::vector<std::string>* journal;
    } listener{manager, &journal};
    // Registered as a pair of object and method. The same pair is needed to remove it.
    manager->OnUnmounting.Add(&listener, &Listener::OnUnmounting);

    for (const char* name : {"A", "B", "C"})
    {
        // The letter's character code serves as the id, which is where 65, 66 and 67 in the
        // journal come from.
        MountSpy(name, u32(name[0]), 0)->Put("mark.txt", name);
    }
    SpyFileSystem loose(&journal, "loose");
    manager->Unmount(&loose);
    manager->Unmount(static_cast<IFileSystem*>(nullptr));
    manager->Unmount(77u);
    // Requests that match no mount must not reach the listeners either.
    EXPECT_TRUE(journal.empty());

    // The three ways to unmount follow: by id, by pointer and all at once. Each has to notify
    // first and destroy afterwards.
    manager->Unmount(u32('B'));
    manager->Unmount(manager->Find(u32('A')));
    manager->UnmountAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"heard 66 mounted", "B destroyed", "heard 65 mounted",
                                                 "A destroyed", "heard 67 mounted", "C destroyed"}));
    // The listener is a local object while the manager lives on, so leaving it registered would
    // make later unmounts call an object that no longer exists.
    manager->OnUnmounting.Remove(&listener, &Listener::OnUnmounting);
}

TEST_F(FileSystemManagerTest, AnOpenFileNamesTheMountThatAnsweredIt)
{
    SpyFileSystem* base = MountSpy("base", kBase, 0);
    SpyFileSystem* save = MountSpy("save", kSave, 2);
    base->Put("only-in-base.txt", "b");
    save->Put("both.txt", "s");
    base->Put("both.txt", "b");

    File onlyInBase("only-in-base.txt");
    // The file system is known just while the file is open. It is null before Open and again after
    // Close.
    EXPECT_EQ(onlyInBase.GetFileSystem(), nullptr);
    ASSERT_TRUE(onlyInBase.Open());
    EXPECT_EQ(onlyInBase.GetFileSystem(), base);
    onlyInBase.Close();
    EXPECT_EQ(onlyInBase.GetFileSystem(), nullptr);

    File both("both.txt");
    ASSERT_TRUE(both.Open());
    EXPECT_EQ(both.GetFileSystem(), save);
    // Mode 0 reads, and the id pins the file to the base mount although the copy in save has the
    // higher priority.
    File pinned("both.txt", 0, kBase);
    ASSERT_TRUE(pinned.Open());
    EXPECT_EQ(pinned.GetFileSystem(), base);
}

TEST_F(FileSystemManagerTest, DestroyingAFileSystemWithOpenHandlesIsReported)
{
    FileSystem_BasicMemFS* fs = new FileSystem_BasicMemFS;
    manager->Mount(fs, 1, 0);
    // The handle belongs to the test and not to the file system, so it survives the unmounting
    // below.
    std::unique_ptr<IFile> file(fs->OpenFile("open.txt", File::WRITE));
    ReportCapture capture;
    manager->UnmountAll();
    EXPECT_TRUE(capture.HasCondition("m_loadedFiles.size() == 0"));
    // The dying file system detaches its open handles. Without that, the write below and the
    // handle's own destruction would reach into freed memory.
    EXPECT_EQ(file->GetParent(), nullptr);
    EXPECT_FALSE(file->Write("x", 1)); // cut loose from its file; nothing is touched
    file.reset();
}

TEST(FileSystemManagerFolders, CreateFolderForFileBuildsTheFoldersUnderTheWorkingFolder)
{
    TempFolder folder;
    char previous[4096];
    ASSERT_NE(::getcwd(previous, sizeof(previous)), nullptr);
    // The relative names below resolve against the working folder, so the test moves into the
    // temporary one and has to return to the previous one before it ends.
    ASSERT_EQ(::chdir(folder.Path().c_str()), 0);

    // Both separators are accepted. The last part is taken as a file name, so outer and
    // outer/inner are created but not file.txt.
    FileSystemManager::CreateFolderForFile("outer\\inner/file.txt");
    // A name without a folder part leaves nothing to create, which is why the listing below shows
    // "outer" alone.
    FileSystemManager::CreateFolderForFile("bare.txt");
    char now[4096];
    // Creating folders must not move the process to another working folder.
    EXPECT_STREQ(::getcwd(now, sizeof(now)), folder.Path().c_str());
    ASSERT_EQ(::chdir(previous), 0);

    EXPECT_TRUE(FileSystemManager::FolderExists(folder.Path("outer/inner").c_str()));
    EXPECT_FALSE(folder.Exists("outer/inner/file.txt"));
    EXPECT_EQ(folder.List(), (std::set<std::string>{"outer"}));
    struct stat info;
    ASSERT_EQ(::stat(folder.Path("outer").c_str(), &info), 0);
    // The mask removes the file type bits from st_mode. What remains is 0700, access for the owner
    // and no one else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    // CreateFolders treats every part as a folder, unlike CreateFolderForFile. The doubled and the
    // trailing slash add no empty names.
    FileSystemManager::CreateFolders(folder.Path("abs/one//two/").c_str());
    EXPECT_TRUE(FileSystemManager::FolderExists(folder.Path("abs/one/two").c_str()));
    EXPECT_FALSE(FileSystemManager::FolderExists(folder.Path("abs/missing").c_str()));

    ReportCapture capture;
    const std::string tooLong = folder.Path(std::string(kHostFolderPathSize, 'l'));
    FileSystemManager::CreateFolders(tooLong.c_str());
    EXPECT_TRUE(capture.MessageContains("is longer than " + std::to_string(kMaxHostFolderPath) + " characters"));
    EXPECT_FALSE(FileSystemManager::FolderExists(tooLong.substr(0, folder.Path().size() + 10).c_str()));
}

TEST(FileSystemManagerFolders, UserDataFolderFollowsTheXdgVariables)
{
    TempFolder folder;
    char out[kHostFolderPathSize];
    {
        // The value already ends in a slash, and the result must not contain a second one.
        ScopedEnv dataHome("XDG_DATA_HOME", folder.Path("data/").c_str());
        ASSERT_TRUE(FileSystemManager::GetUserDataFolder(out, "Larkspire", true, false));
        EXPECT_EQ(std::string(out), folder.Path("data/Larkspire/"));
        // Separators at both ends of the name are dropped and inner backslashes become slashes, so
        // the result has the same form as above.
        ASSERT_TRUE(FileSystemManager::GetUserDataFolder(out, "\\Larkspire\\Pulpstrike\\", true, true));
        EXPECT_EQ(std::string(out), folder.Path("data/Larkspire/Pulpstrike/"));
        // A null name yields the base folder itself, still with its closing slash.
        ASSERT_TRUE(FileSystemManager::GetUserDataFolder(out, nullptr, true, false));
        EXPECT_EQ(std::string(out), folder.Path("data/"));
        EXPECT_FALSE(folder.Exists("data")); // nothing is created
    }
    {
        // A relative path in XDG_DATA_HOME is ignored, and the folder falls back to .local/share
        // under HOME.
        ScopedEnv dataHome("XDG_DATA_HOME", "relative/ignored");
        ScopedEnv home("HOME", folder.Path().c_str());
        ASSERT_TRUE(FileSystemManager::GetUserDataFolder(out, "Larkspire", true, false));
        EXPECT_EQ(std::string(out), folder.Path(".local/share/Larkspire/"));
    }
    {
        // With false as the third argument, XDG_DATA_DIRS is used. The relative first entry is
        // skipped, the second is taken without doubling its slash, and /usr/share is not reached.
        ScopedEnv dataDirs("XDG_DATA_DIRS", "relative:/opt/share/:/usr/share");
        ASSERT_TRUE(FileSystemManager::GetUserDataFolder(out, "Larkspire", false, false));
        EXPECT_STREQ(out, "/opt/share/Larkspire/");
    }
    {
        // Longer than the system takes for a path.
        ScopedEnv dataHome("XDG_DATA_HOME", (folder.Path() + "/" + std::string(kHostFolderPathSize, 'x')).c_str());
        // A known text in the buffer shows that a failed call leaves the caller's output as it
        // was, with no half-written path.
        std::strcpy(out, "untouched");
        ReportCapture capture;
        EXPECT_FALSE(FileSystemManager::GetUserDataFolder(out, "Larkspire", true, false));
        EXPECT_STREQ(out, "untouched");
    }
}
