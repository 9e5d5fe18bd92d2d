// The host-disk file system: path building and refusals, case-insensitive lookup, whole-file reads, and
// writes that replace their target atomically or not at all.
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/linux/hostfile.h"
#include "engine/file/linux/hostfileoperations.h"
#include "engine/file/linux/hostfilesystem.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/types/stringformat.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::TempFolder;

namespace
{
// Commit calls that fail on request, the way a full or failing disk would.
class FailingOperations : public HostFileOperations
{
public:
    // The switches are independent and start off. With its switch off, a call goes on to the base
    // class and touches the real disk, so a test can break one step of a commit while the others
    // really run.
    bool failWrite = false;
    bool failSync = false;
    bool failRename = false;

    bool Write(int descriptor, const void* data, u32 length) override
    {
        // A refused call does nothing on disk. It sets errno as a failing system call would and
        // returns false, so code that reads errno for its error text finds a real cause there.
        if (failWrite)
        {
            errno = ENOSPC;
            return false;
        }
        return HostFileOperations::Write(descriptor, data, length);
    }
    bool Sync(int descriptor) override
    {
        if (failSync)
        {
            errno = EIO;
            return false;
        }
        return HostFileOperations::Sync(descriptor);
    }
    bool Rename(const char* from, const char* to) override
    {
        if (failRename)
        {
            errno = EXDEV;
            return false;
        }
        return HostFileOperations::Rename(from, to);
    }
};

class HostFileSystemTest : public ::testing::Test
{
protected:
    // The folder's path becomes the root of a writable mount. The read-only tests call SetRoot
    // again with true on the same folder.
    HostFileSystemTest() { fs.SetRoot(folder.Path().c_str(), false); }

    // Opens name for writing, writes text and closes; the result of Close.
    bool WriteWhole(const char* name, const std::string& text,
                    u32 mode = File::WRITE | File::CREATE | File::TRUNCATE)
    {
        // A null handle means the open itself was refused, so there is nothing to close and the
        // helper reports failure at once.
        std::unique_ptr<IFile> file(fs.OpenFile(name, mode));
        if (file == nullptr)
        {
            return false;
        }
        // The result of Write is kept first so that Close runs even after a failed write. With the
        // operands of the return swapped, a failed write would skip Close and leave the end of the
        // file to the handle's destructor.
        const bool written = file->Write(text.data(), u32(text.size()));
        return file->Close() && written;
    }

    // Passing a null data pointer asks GetFileData to allocate. The buffer then belongs to the
    // caller and is freed as a u8 array once its bytes are copied. The marker text for a failed
    // read keeps a missing file distinct from an empty one, which gives an empty string.
    std::string LoadWhole(const char* name)
    {
        void* data = nullptr;
        u32 size = 0;
        bool allocated = false;
        if (!fs.GetFileData(name, &data, &size, &allocated))
        {
            return "<missing>";
        }
        std::string text(static_cast<const char*>(data), size);
        delete[] static_cast<u8*>(data);
        return text;
    }

    // Declaration order matters: the folder is built before fs, whose root the constructor takes
    // from it, and is destroyed after fs.
    TempFolder folder;
    FileSystem_Direct fs;
};
} // namespace

// Each row gives a root, a name and the host path expected. Backslashes turn into slashes, empty
// and "." parts drop out, and a root gets one slash after it whether or not it came with one. With
// a null root the name stands alone, so an absolute name or a leading ".." passes.
TEST(FileSystem_Direct, BuildsHostPathsWithSlashes)
{
    struct Case
    {
        const char* root;
        const char* name;
        const char* path;
    };
    const Case cases[] = {
        {"C:\\data\\", "xml\\a.xml", "C:/data/xml/a.xml"},
        {"/srv/data/", "xml\\a.xml", "/srv/data/xml/a.xml"},
        {"/srv/data", "a//b/./c.txt", "/srv/data/a/b/c.txt"},
        {"/srv/data", "a/../b.txt", "/srv/data/a/../b.txt"}, // stays inside: the host resolves it
        {nullptr, "xml\\a.xml", "xml/a.xml"},
        {nullptr, "/home/u/save.xml", "/home/u/save.xml"},
        {nullptr, "\\Larkspire\\save.xml", "/Larkspire/save.xml"},
        {nullptr, "../up.txt", "../up.txt"},
    };
    for (const Case& c : cases)
    {
        FileSystem_Direct fs;
        fs.SetRoot(c.root, true);
        char out[FileSystem_Direct::kHostPathSize];
        EXPECT_TRUE(fs.BuildPath(c.name, out)) << c.name;
        EXPECT_STREQ(out, c.path) << c.name;
    }
}

// A rooted mount refuses absolute names, drive letters and any ".." that climbs above the root. In
// "a/../../x.txt" the depth runs 1, 0, -1, so it is refused, while "a/../b.txt" in the test above
// gets no lower than 0 and is accepted.
TEST(FileSystem_Direct, RootedMountRefusesNamesOutsideItsRoot)
{
    FileSystem_Direct fs;
    fs.SetRoot("/srv/data", false);
    const char* outside[] = {"/etc/passwd", "\\etc\\passwd", "C:\\x.txt",
                             "../x.txt",    "a/../../x.txt", "a\\..\\..\\x"};
    for (const char* name : outside)
    {
        // The buffer starts with junk to show that a refusal empties it, so a caller that ignores
        // the result is not left with an old or half-built path.
        char out[FileSystem_Direct::kHostPathSize] = "junk";
        EXPECT_FALSE(fs.BuildPath(name, out)) << name;
        EXPECT_STREQ(out, "") << name;
    }

    ReportCapture capture;
    char out[FileSystem_Direct::kHostPathSize];
    EXPECT_FALSE(fs.BuildPath("../../etc/shadow", out));
    EXPECT_TRUE(capture.MessageContains("leads out of the folder"));
    // OpenFile has to obey the same refusal, even with the flags that would otherwise create the
    // file.
    EXPECT_EQ(fs.OpenFile("../escape.txt", File::WRITE | File::CREATE | File::TRUNCATE), nullptr);
}

TEST_F(HostFileSystemTest, OverLongNamesAreRefusedNotCut)
{
    // The name fills what the root and one joining slash leave over. If the limit were 1000 and
    // the root 20 characters long, it would be 979 characters, and 20 + 1 + 979 is exactly 1000.
    const std::string room(FileSystem_Direct::kMaxHostPathLength - folder.Path().size() - 1, 'n');
    char out[FileSystem_Direct::kHostPathSize];
    EXPECT_TRUE(fs.BuildPath(room.c_str(), out)); // exactly the longest host path
    EXPECT_EQ(std::strlen(out), FileSystem_Direct::kMaxHostPathLength);

    ReportCapture capture;
    const std::string tooLong = room + "x";
    EXPECT_FALSE(fs.BuildPath(tooLong.c_str(), out));
    EXPECT_TRUE(capture.MessageContains("longer than " + std::to_string(FileSystem_Direct::kMaxHostPathLength) +
                                        " characters"));
    // The lookup treats a name it cannot build a path for as absent. Cutting the path to fit could
    // have matched some other file.
    EXPECT_FALSE(fs.FileExists(tooLong.c_str()));

    // The longest path leaves no room for the temporary suffix: a write is refused, nothing is created.
    capture.Clear();
    EXPECT_EQ(fs.OpenFile(room.c_str(), File::WRITE | File::CREATE | File::TRUNCATE), nullptr);
    EXPECT_TRUE(capture.MessageContains("temporary path is longer"));
    EXPECT_TRUE(folder.List().empty());
}

TEST_F(HostFileSystemTest, LooksUpNamesWithoutRegardToCase)
{
    // The host's own names are case-sensitive, so each call here succeeds only if the file system
    // matches folder and file names itself. Existence, size, whole-file load and handle are
    // checked separately because each is its own entry point.
    folder.Put("input/input.txt", "keys");
    EXPECT_TRUE(fs.FileExists("Input/Input.txt"));
    EXPECT_EQ(fs.FileSize("INPUT\\INPUT.TXT"), 4u);
    EXPECT_EQ(LoadWhole("Input/Input.txt"), "keys");

    std::unique_ptr<IFile> file(fs.OpenFile("Input/Input.txt", 0));
    ASSERT_NE(file, nullptr);
    // The four bytes carry no terminating zero, so the string is built with an explicit length.
    char text[4];
    EXPECT_TRUE(file->Read(text, 4));
    EXPECT_EQ(std::string(text, 4), "keys");
    EXPECT_TRUE(file->Close());

    EXPECT_FALSE(fs.FileExists("Input/Missing.txt"));
}

TEST_F(HostFileSystemTest, WritesKeepTheGivenCaseAndReplaceAnExistingFileOfAnyCase)
{
    folder.Put("input/input.txt", "old");
    // The folder "input" exists and is matched despite the capital letter, so no second folder
    // appears. The file is new and keeps the case it was given.
    EXPECT_TRUE(WriteWhole("Input/NewFile.txt", "new"));
    EXPECT_EQ(folder.List("input"), (std::set<std::string>{"NewFile.txt", "input.txt"}));

    // Here the file exists too, so the write lands on "input.txt" under its old spelling. A second
    // file differing only in case would make later lookups ambiguous.
    EXPECT_TRUE(WriteWhole("INPUT/INPUT.TXT", "replaced"));
    EXPECT_EQ(folder.List("input"), (std::set<std::string>{"NewFile.txt", "input.txt"}));
    EXPECT_EQ(folder.Get("input/input.txt"), "replaced");

    // Nothing matches either part of this path, so both the folder and the file are created with
    // the case given.
    EXPECT_TRUE(WriteWhole("Fresh/Folder.txt", "x"));
    EXPECT_TRUE(folder.Exists("Fresh/Folder.txt"));
}

TEST_F(HostFileSystemTest, ReadsWholeFilesIntoOwnOrCallerBuffers)
{
    folder.Put("ten.bin", "0123456789");
    void* data = nullptr;
    u32 size = 0;
    bool allocated = false;
    ASSERT_TRUE(fs.GetFileData("ten.bin", &data, &size, &allocated));
    EXPECT_TRUE(allocated);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(std::string(static_cast<char*>(data), size), "0123456789");
    delete[] static_cast<u8*>(data);

    // With a caller's buffer, size goes in as the capacity and comes out as the count of bytes
    // read. The file has 10 bytes and the buffer 4, so the first 4 are read and the call still
    // succeeds. Code that needs the whole file has to ask FileSize first.
    char buffer[4];
    data = buffer;
    size = sizeof(buffer);
    ASSERT_TRUE(fs.GetFileData("ten.bin", &data, &size, &allocated));
    EXPECT_FALSE(allocated);
    EXPECT_EQ(size, 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");

    // The pointer must be null again here, or the call would take the stack buffer as its
    // destination. A failed read leaves it null, so there is nothing to free.
    data = nullptr;
    EXPECT_FALSE(fs.GetFileData("absent.bin", &data, &size, &allocated));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(fs.FileSize("absent.bin"), kFileSizeNotFound);
}

TEST_F(HostFileSystemTest, ZeroLengthFileLoadsAsAnEmptyFile)
{
    folder.Put("empty.txt", "");
    void* data = nullptr;
    // The size starts at a wrong value to show that an empty file really sets it to 0. An empty
    // file counts as a successful load and raises no report, unlike a missing one.
    u32 size = 99;
    bool allocated = false;
    ReportCapture capture;
    EXPECT_TRUE(fs.GetFileData("empty.txt", &data, &size, &allocated));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(allocated);
    delete[] static_cast<u8*>(data);
    EXPECT_TRUE(capture.Reports().empty());

    // The manager is one shared instance, so mounts from elsewhere are cleared first. Otherwise
    // the load below could be answered by another file system.
    FileSystemManager::GetInstance()->UnmountAll();
    FileSystem_Direct* mounted = new FileSystem_Direct;
    mounted->SetRoot(folder.Path().c_str(), true);
    FileSystemManager::GetInstance()->Mount(mounted, HashStringNoCase("base"), 0);
    {
        // The name differs in case from the one on disk, so the load also goes through the
        // case-insensitive lookup. Data must not be null even at size 0, which lets callers take
        // null to mean not loaded. The block ends the File before the mount goes away.
        File file("Empty.txt");
        EXPECT_TRUE(file.Load());
        EXPECT_TRUE(file.IsLoaded());
        EXPECT_EQ(file.GetSize(), 0u);
        EXPECT_NE(file.Data(), nullptr);
    }
    FileSystemManager::GetInstance()->UnmountAll();
}

TEST_F(HostFileSystemTest, FoldersExistButDoNotLoad)
{
    // FileExists alone does not prove that a name can be read: it is true for a folder, while
    // loading it and opening it in either mode fail.
    folder.Put("maps/a.txt", "a");
    EXPECT_TRUE(fs.FileExists("maps"));
    void* data = nullptr;
    u32 size = 0;
    bool allocated = false;
    EXPECT_FALSE(fs.GetFileData("maps", &data, &size, &allocated));
    EXPECT_EQ(fs.OpenFile("maps", 0), nullptr);
    EXPECT_EQ(fs.OpenFile("maps", File::WRITE | File::CREATE | File::TRUNCATE), nullptr);
    // The listing shows that the refused write left no temporary beside the folder.
    EXPECT_EQ(folder.List(), (std::set<std::string>{"maps"}));
}

TEST_F(HostFileSystemTest, WriteCreatesMissingFoldersAndLeavesNoTemporary)
{
    ASSERT_TRUE(WriteWhole("a/b.txt", "hello"));
    EXPECT_EQ(folder.Get("a/b.txt"), "hello");
    EXPECT_EQ(folder.List("a"), (std::set<std::string>{"b.txt"}));
    struct stat info;
    ASSERT_EQ(::stat(folder.Path("a").c_str(), &info), 0);
    // The mask drops the file type bits and keeps the permissions. A folder made on the way to a
    // file is open to its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

TEST_F(HostFileSystemTest, TargetStaysUntouchedUntilClose)
{
    folder.Put("save.xml", "old");
    std::unique_ptr<IFile> file(fs.OpenFile("save.xml", File::WRITE | File::CREATE | File::TRUNCATE));
    ASSERT_NE(file, nullptr);
    // The handle shows size 0 while the old file still holds its text, because a truncating open
    // starts an empty temporary beside the target. That temporary has the target's name with "tmp"
    // added, and Close moves it over the target.
    EXPECT_EQ(file->GetSize(), 0u);
    EXPECT_TRUE(file->Write("new contents", 12));
    EXPECT_EQ(folder.Get("save.xml"), "old");
    EXPECT_TRUE(folder.Exists("save.xmltmp"));
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(folder.Get("save.xml"), "new contents");
    EXPECT_EQ(folder.List(), (std::set<std::string>{"save.xml"}));
}

// Two writers of one file at once, as two copies of the game saving: the second is refused while the first
// writes, instead of sharing its temporary and mixing their bytes, and the first's contents land whole. A
// temporary left behind by a writer that died holds no lock and is simply replaced.
TEST_F(HostFileSystemTest, ASecondWriterIsRefusedWhileTheFirstWritesAndAStaleTemporaryIsReplaced)
{
    folder.Put("save.xml", "old");
    const u32 mode = File::WRITE | File::CREATE | File::TRUNCATE;
    std::unique_ptr<IFile> first(fs.OpenFile("save.xml", mode));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Write("first's", 7));
    {
        ReportCapture capture;
        std::unique_ptr<IFile> second(fs.OpenFile("save.xml", mode));
        EXPECT_EQ(second, nullptr);
        EXPECT_TRUE(capture.MessageContains("is being written by another program")) << capture.Interleaved();
        // Opening with WRITE alone, which updates in place, is held off by the first writer as
        // well. Otherwise its changes could be lost when the first writer's file replaces the
        // target.
        std::unique_ptr<IFile> updater(fs.OpenFile("save.xml", File::WRITE));
        EXPECT_EQ(updater, nullptr);
    }
    EXPECT_TRUE(first->Write(" whole", 6));
    EXPECT_TRUE(first->Close());
    EXPECT_EQ(folder.Get("save.xml"), "first's whole");
    EXPECT_EQ(folder.List(), (std::set<std::string>{"save.xml"}));

    // The leftover is longer than the new text on purpose: if the temporary were reused without
    // being emptied, its tail would show up after "next".
    folder.Put("save.xmltmp", "left by a writer that died, and longer than what replaces it");
    ASSERT_TRUE(WriteWhole("save.xml", "next"));
    EXPECT_EQ(folder.Get("save.xml"), "next");
    EXPECT_EQ(folder.List(), (std::set<std::string>{"save.xml"}));
}

TEST_F(HostFileSystemTest, AbandonedWriteLeavesTheOldFileAndNoTemporary)
{
    folder.Put("save.xml", "old");
    {
        // The handle goes out of scope with 4 bytes written and no Close. Only Close commits, so
        // destruction has to throw the temporary away and leave the target as it was.
        std::unique_ptr<IFile> file(fs.OpenFile("save.xml", File::WRITE | File::CREATE | File::TRUNCATE));
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->Write("half", 4));
    } // destroyed without Close
    EXPECT_EQ(folder.Get("save.xml"), "old");
    EXPECT_EQ(folder.List(), (std::set<std::string>{"save.xml"}));
}

TEST_F(HostFileSystemTest, FailedCommitKeepsTheOldFileAndRemovesTheTemporary)
{
    struct Case
    {
        const char* what;
        bool write;
        bool sync;
        bool rename;
        const char* error;
    };
    // Each row breaks one step of the commit: writing the bytes, flushing them to disk, or
    // renaming the temporary over the target. The last column is the start of the error text that
    // step has to report.
    const Case cases[] = {
        {"write", true, false, false, "Error writing file: "},
        {"flush", false, true, false, "Error flushing file: "},
        {"rename", false, false, true, "Error renaming file: "},
    };
    for (const Case& c : cases)
    {
        folder.Put("save.xml", "old");
        FailingOperations operations;
        operations.failWrite = c.write;
        operations.failSync = c.sync;
        operations.failRename = c.rename;
        fs.SetFileOperations(&operations);

        ReportCapture capture;
        std::unique_ptr<IFile> file(fs.OpenFile("save.xml", File::WRITE | File::CREATE | File::TRUNCATE));
        ASSERT_NE(file, nullptr) << c.what;
        // Only the failing write shows up here; the other two steps run later, in Close. Close
        // fails in all three rows, so a write error must be remembered by the handle. If it were
        // forgotten, a short file could replace the good one.
        EXPECT_EQ(file->Write("new", 3), !c.write) << c.what;
        EXPECT_FALSE(file->Close()) << c.what;
        EXPECT_EQ(folder.Get("save.xml"), "old") << c.what;
        EXPECT_EQ(folder.List(), (std::set<std::string>{"save.xml"})) << c.what;
        EXPECT_NE(capture.Error().find(c.error), std::string::npos) << c.what << ": " << capture.Error();
        // The operations object ends with this pass of the loop while fs lives on, so the pointer
        // to it has to be cleared first.
        fs.SetFileOperations(nullptr);
    }
}

TEST_F(HostFileSystemTest, FailedSaveThroughFileReportsFailure)
{
    folder.Put("settings.txt", "old");
    FailingOperations operations;
    operations.failRename = true;
    fs.SetFileOperations(&operations);
    ReportCapture capture;
    File file("settings.txt", File::WRITE | File::CREATE | File::TRUNCATE);
    ASSERT_TRUE(file.Open(&fs));
    EXPECT_TRUE(file.Write("new", 3));
    // The failed rename must reach the caller through File as well. A failed Close still ends the
    // handle: the File is no longer open and the file system counts no open files, so a caller
    // does not retry Close but starts a new save.
    EXPECT_FALSE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(folder.Get("settings.txt"), "old");
    EXPECT_EQ(fs.GetOpenFileCount(), 0u);
}

TEST_F(HostFileSystemTest, WriteModeAloneUpdatesAnExistingFileInPlace)
{
    // Without CREATE, a missing file is refused and nothing is made on disk.
    EXPECT_EQ(fs.OpenFile("absent.txt", File::WRITE), nullptr);
    EXPECT_TRUE(folder.List().empty());

    folder.Put("scores.dat", "0123456789");
    std::unique_ptr<IFile> file(fs.OpenFile("Scores.dat", File::WRITE));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->GetSize(), 10u);
    // An in-place update keeps the old contents and size. Seeking to 4 and writing 2 bytes
    // replaces "45", leaves the position at 6, and keeps the remaining "6789". The file also keeps
    // its lower-case name.
    EXPECT_TRUE(file->Seek(FILESEEK_START, 4, false));
    EXPECT_TRUE(file->Write("ab", 2));
    EXPECT_EQ(file->GetPosition(), 6u);
    EXPECT_TRUE(file->Close());
    EXPECT_EQ(folder.Get("scores.dat"), "0123ab6789");
    EXPECT_EQ(folder.List(), (std::set<std::string>{"scores.dat"}));
}

TEST_F(HostFileSystemTest, ReadOnlyMountOpensForReadingOnly)
{
    folder.Put("base.txt", "data");
    fs.SetRoot(folder.Path().c_str(), true);
    ReportCapture capture;
    // The two refusals differ. A creating open on a read-only mount returns null silently, while
    // WRITE alone logs a message naming the temporary path. The log count has to be read between
    // the two calls to show this.
    EXPECT_EQ(fs.OpenFile("base.txt", File::WRITE | File::CREATE | File::TRUNCATE), nullptr);
    EXPECT_EQ(capture.Logs(), 0u);
    EXPECT_EQ(fs.OpenFile("base.txt", File::WRITE), nullptr);
    EXPECT_TRUE(capture.HasMessage("Filesystem is read only '" + folder.Path("base.txttmp") + "'"));
    EXPECT_EQ(folder.Get("base.txt"), "data");
    EXPECT_EQ(folder.List(), (std::set<std::string>{"base.txt"}));

    std::unique_ptr<IFile> file(fs.OpenFile("base.txt", 0));
    ASSERT_NE(file, nullptr);
    // A handle opened for reading refuses to write, and that refusal does not make its Close fail.
    EXPECT_FALSE(file->Write("x", 1));
    EXPECT_TRUE(file->Close());
}

TEST_F(HostFileSystemTest, DeleteRemovesFilesButNeverFolders)
{
    folder.Put("old.sav", "x");
    folder.Put("maps/keep.txt", "keep");
    EXPECT_TRUE(fs.DeleteFile("OLD.sav"));
    EXPECT_FALSE(folder.Exists("old.sav"));

    ReportCapture capture;
    // A folder is refused with its own message, and the file inside has to survive.
    EXPECT_FALSE(fs.DeleteFile("maps"));
    EXPECT_EQ(folder.Get("maps/keep.txt"), "keep");
    EXPECT_TRUE(capture.MessageContains("is a folder"));

    capture.Clear();
    EXPECT_FALSE(fs.DeleteFile("ghost.txt"));
    // A missing file gives two results: a message with the full host path, and an error text that
    // begins with the failing step.
    EXPECT_TRUE(capture.HasMessage("Failed to delete " + folder.Path("ghost.txt")));
    EXPECT_NE(capture.Error().find("Error deleting file: "), std::string::npos);

    capture.Clear();
    fs.SetRoot(folder.Path().c_str(), true);
    EXPECT_FALSE(fs.DeleteFile("maps/keep.txt"));
    EXPECT_TRUE(capture.HasMessage("Trying to delete a on a read only file system"));
    EXPECT_TRUE(folder.Exists("maps/keep.txt"));
}

TEST_F(HostFileSystemTest, RenameMovesAFileOverAnOlderOneAndRefusesWhatItCannotMove)
{
    folder.Put("Save.xml", "damaged");
    folder.Put("save.xml.corrupt", "older");
    folder.Put("dir/inner.txt", "x");
    // The folder holds "Save.xml" and an older "save.xml.corrupt". The rename replaces the older
    // one, so one file is left with the contents of the source.
    EXPECT_TRUE(fs.RenameFile("save.xml", "save.xml.corrupt")); // source matched without regard to case
    EXPECT_EQ(folder.List(), (std::set<std::string>{"dir", "save.xml.corrupt"}));
    EXPECT_EQ(folder.Get("save.xml.corrupt"), "damaged");

    // A missing source and a folder are both refused, and the folder's contents stay where they
    // were.
    EXPECT_FALSE(fs.RenameFile("missing.xml", "other.xml"));
    EXPECT_FALSE(fs.RenameFile("dir", "dir2"));
    EXPECT_TRUE(folder.Exists("dir/inner.txt"));

    FailingOperations failing;
    failing.failRename = true;
    fs.SetFileOperations(&failing);
    ReportCapture capture;
    EXPECT_FALSE(fs.RenameFile("save.xml.corrupt", "again.xml"));
    EXPECT_TRUE(capture.MessageContains("could not rename"));
    EXPECT_EQ(folder.Get("save.xml.corrupt"), "damaged");

    // The failing operations are taken out first, so the refusal that follows can come only from
    // the read-only mount.
    fs.SetFileOperations(nullptr);
    fs.SetRoot(folder.Path().c_str(), true);
    EXPECT_FALSE(fs.RenameFile("save.xml.corrupt", "again.xml"));
    EXPECT_TRUE(folder.Exists("save.xml.corrupt"));
}

TEST_F(HostFileSystemTest, HandleReadsSeeksAndTracksItsPosition)
{
    folder.Put("data.bin", "abcdefghij");
    std::unique_ptr<IFile> file(fs.OpenFile("data.bin", 0));
    ASSERT_NE(file, nullptr);
    char text[4] = {};
    // The file has 10 bytes. An offset of -3 from the end gives 7, reading 3 bytes moves to 10,
    // and -5 from there gives 5. Offsets from the end are negative here, while the in-memory
    // handles count them backwards as positive numbers.
    EXPECT_TRUE(file->Seek(FILESEEK_END, -3, true));
    EXPECT_EQ(file->GetPosition(), 7u);
    EXPECT_TRUE(file->Read(text, 3));
    EXPECT_EQ(std::string(text, 3), "hij");
    EXPECT_TRUE(file->Seek(FILESEEK_CURRENT, -5, true));
    EXPECT_EQ(file->GetPosition(), 5u);
    EXPECT_FALSE(file->Seek(FileSeekMode(7), 0, true));

    ReportCapture capture;
    EXPECT_TRUE(file->Seek(FILESEEK_START, 8, true));
    // From 8, a read of 4 would end at 12, past the size of 10, so it fails and is reported as a
    // broken condition. The handle does not return the two bytes that are left.
    EXPECT_FALSE(file->Read(text, 4)); // only two bytes are left
    EXPECT_TRUE(capture.HasCondition("m_pos + len <= m_size"));
    EXPECT_TRUE(file->Close());
}

TEST_F(HostFileSystemTest, ScrambledXmlRoundTripsThroughFile)
{
    // The switch is static and so applies to File objects in general, not just one. It goes on
    // before the write and stays on through the load, because both ends have to agree.
    File::SetScrambleXml(true);
    const std::string text = "<root attribute=\"1\"/>";
    {
        File out("menu.xml", File::WRITE | File::CREATE | File::TRUNCATE);
        ASSERT_TRUE(out.Open(&fs));
        // The text is written in two parts to show that the scramble follows the position in the
        // file. The second part starts at byte 5 and has to use the scramble byte for 5;
        // restarting at 0 for each Write would fail the check below.
        EXPECT_TRUE(out.Write(text.data(), 5));
        EXPECT_TRUE(out.Write(text.data() + 5, u32(text.size() - 5)));
        EXPECT_TRUE(out.Close());
    }
    const std::string onDisk = folder.Get("menu.xml");
    ASSERT_EQ(onDisk.size(), text.size());
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Each byte on disk is the plain byte XORed with the scramble byte for its offset, so the
        // size is unchanged and applying the same XOR again restores the text.
        EXPECT_EQ(u8(onDisk[i]), u8(u8(text[i]) ^ ScrambleByte(u32(i))));
    }

    FileSystemManager::GetInstance()->UnmountAll();
    FileSystem_Direct* mounted = new FileSystem_Direct;
    mounted->SetRoot(folder.Path().c_str(), true);
    FileSystemManager::GetInstance()->Mount(mounted, 0, 0);
    {
        File in("menu.xml");
        ASSERT_TRUE(in.Load());
        EXPECT_EQ(std::string(static_cast<char*>(in.Data()), in.GetSize()), text);
    }
    FileSystemManager::GetInstance()->UnmountAll();
    // Turned off last, so that later tests in the same process read and write plain XML again.
    File::SetScrambleXml(false);
}
