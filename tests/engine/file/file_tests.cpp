// File: loading whole files, opening handles, the state rules and the reports for misuse.
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/file/stringfunctions_common.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A memory file system that counts the handles it is asked for.
class CountingFileSystem : public FileSystem_BasicMemFS
{
public:
    // Counts before passing the call on, so a test can tell whether File asked for a handle at all
    // or answered by itself.
    IFile* OpenFile(const char* path, u32 mode) override
    {
        ++opens;
        return FileSystem_BasicMemFS::OpenFile(path, mode);
    }
    void Put(const char* path, const std::string& text)
    {
        // Fills the new entry's memory directly instead of opening it, so setting up files does
        // not disturb the count of opens. No terminating zero is stored: the size is that of the
        // text alone.
        std::memcpy(CreateFile(path, u32(text.size()))->data, text.data(), text.size());
    }
    int opens = 0;
};

class FileTest : public ::testing::Test
{
protected:
    FileTest()
    {
        // The manager is a single shared instance, so mounts left from elsewhere would answer this
        // test's lookups. It is emptied here and again in the destructor.
        manager->UnmountAll();
        fs = new CountingFileSystem;
        manager->Mount(fs, HashStringNoCase("base"), 0);
        fs->Put("data/fruit.txt", "apple,pear");
    }
    ~FileTest() override { manager->UnmountAll(); }

    // Member initializers run before the constructor body, which already needs this pointer.
    FileSystemManager* manager = FileSystemManager::GetInstance();
    CountingFileSystem* fs; // owned by the manager
};
} // namespace

TEST_F(FileTest, LoadReadsTheWholeFileAndClearsTheMode)
{
    // The name differs from the stored one in case and separator and still finds it, because
    // lookups ignore both differences.
    File file("Data\\Fruit.txt", File::WRITE);
    EXPECT_TRUE(file.IsWritable());
    ASSERT_TRUE(file.Load());
    EXPECT_TRUE(file.IsLoaded());
    EXPECT_FALSE(file.IsOpen());
    // Loading drops the mode given to the constructor, so the WRITE flag from above is gone.
    EXPECT_FALSE(file.IsWritable());
    EXPECT_EQ(file.GetSize(), 10u);
    // The size has to be passed along, since nothing here promises a terminator after the data.
    EXPECT_EQ(std::string(static_cast<char*>(file.Data()), file.GetSize()), "apple,pear");
    EXPECT_EQ(file.GetNameHash(), HashStringNoCase("Data\\Fruit.txt"));

    ReportCapture capture;
    // A second Load is not a failure: it warns, returns true and leaves the file loaded.
    EXPECT_TRUE(file.Load());
    EXPECT_TRUE(capture.HasMessage("Warning: Attempting to load an already loaded file : Data\\Fruit.txt."));

    file.Release();
    EXPECT_FALSE(file.IsLoaded());
    EXPECT_EQ(file.Data(), nullptr);
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_TRUE(file.Load()); // loadable again
}

TEST_F(FileTest, LoadIntoACallerBuffer)
{
    // Declared outside the block so that its content can be checked after the File is gone.
    char buffer[32];
    {
        File file("data/fruit.txt");
        ASSERT_TRUE(file.Load(buffer, sizeof(buffer)));
        EXPECT_EQ(file.Data(), buffer);
        EXPECT_EQ(file.GetSize(), 10u);
    } // the caller's buffer is not freed
    EXPECT_EQ(std::string(buffer, 10), "apple,pear");

    {
        File missing("data/none.txt");
        ReportCapture capture;
        EXPECT_FALSE(missing.Load(buffer, sizeof(buffer)));
        // A missing file is an ordinary answer, told by the return value alone and without a
        // report.
        EXPECT_TRUE(capture.Reports().empty());
        EXPECT_FALSE(missing.IsLoaded());
        EXPECT_EQ(missing.Data(), nullptr); // idle again: the buffer is forgotten, never freed
        EXPECT_EQ(missing.GetSize(), 0u);
    }

    ReportCapture capture;
    File small("data/fruit.txt");
    // The buffer takes 5 of the 10 bytes. This is reported but still counts as success, with the
    // content cut to "apple", so GetSize and not the return value tells how much arrived.
    EXPECT_TRUE(small.Load(buffer, 5));
    EXPECT_TRUE(capture.HasCondition("*dataSize >= size"));
    EXPECT_EQ(small.GetSize(), 5u);
    EXPECT_EQ(std::string(buffer, 5), "apple");
}

TEST_F(FileTest, OpenForReadingNeedsAnExistingFile)
{
    File missing("data/none.txt");
    EXPECT_FALSE(missing.Open());
    EXPECT_FALSE(missing.IsOpen());
    // For reading, existence is checked first, so no handle is requested for a missing file.
    EXPECT_EQ(fs->opens, 0);

    File file("data/fruit.txt");
    ASSERT_TRUE(file.Open());
    EXPECT_EQ(fs->opens, 1);
    EXPECT_EQ(file.GetSize(), 10u);
    char text[5];
    EXPECT_TRUE(file.Read(text, 5));
    EXPECT_EQ(std::string(text, 5), "apple");
    EXPECT_EQ(file.GetPosition(), 5u);
    // From FILESEEK_END the offset counts backwards: 10 - 4 puts the position at 6, the first
    // letter of "pear".
    EXPECT_TRUE(file.Seek(FILESEEK_END, 4));
    EXPECT_TRUE(file.Read(text, 4));
    EXPECT_EQ(std::string(text, 4), "pear");

    ReportCapture capture;
    EXPECT_TRUE(file.Open());
    EXPECT_TRUE(capture.HasMessage("Warning: Attempting to open an already opened file : data/fruit.txt."));
    // Opening twice succeeds with a warning and keeps the first handle, so a single Close is
    // enough.
    EXPECT_EQ(fs->opens, 1);
    EXPECT_TRUE(file.Close());
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(fs->GetOpenFileCount(), 0u);
}

TEST_F(FileTest, WritesThroughAGivenFileSystem)
{
    // Lives outside the block so that it outlasts the File, which closes its handle here when
    // destroyed.
    FileSystem_BasicMemFS scratch;
    {
        File file("copy", File::WRITE | File::CREATE | File::TRUNCATE);
        ASSERT_TRUE(file.Open(&scratch));
        EXPECT_EQ(file.GetSize(), 0u);
        EXPECT_TRUE(file.Write("abc", 3));
        // Continues at the position the first write left, which is why the content ends up as
        // "abcdef".
        EXPECT_TRUE(file.Write("def", 3));
        EXPECT_EQ(scratch.GetOpenFileCount(), 1u);
    } // destroying an open File closes it
    EXPECT_EQ(scratch.GetOpenFileCount(), 0u);
    EXPECT_EQ(std::string(static_cast<char*>(scratch.GetData("copy")), 6), "abcdef");
    EXPECT_FALSE(manager->FileExists("copy", 0)); // the given file system is not a mount
}

TEST_F(FileTest, IdleCloseOnlyClearsTheFields)
{
    File file("data/fruit.txt");
    ReportCapture capture;
    // Closing a File that was never opened succeeds without a report, so callers need not track
    // whether they opened it.
    EXPECT_TRUE(file.Close());
    EXPECT_TRUE(capture.Reports().empty());
}

TEST_F(FileTest, ReportsMisuseAndRefusesUnsafeOperations)
{
    struct Case
    {
        const char* what;
        const char* condition;
        const char* message;
    };
    // One capture gathers the reports of the whole test, and the table at the end looks them up. A
    // new misuse needs both its call above and its row below.
    ReportCapture capture;

    // The constructor reports the null name but still yields an object, whose Load and Open then
    // refuse on their own.
    File nameless(nullptr);
    EXPECT_TRUE(capture.HasCondition("filename && *filename"));
    EXPECT_FALSE(nameless.Load());
    EXPECT_TRUE(capture.HasMessage("Attempting to load a file with an invalid filename."));
    EXPECT_FALSE(nameless.Open());
    EXPECT_TRUE(capture.HasMessage("Attempting to open a file with an invalid filename."));

    File idle("data/fruit.txt");
    char byte = 0;
    EXPECT_FALSE(idle.Read(&byte, 1));
    EXPECT_FALSE(idle.Write(&byte, 1));
    EXPECT_FALSE(idle.Seek(FILESEEK_START, 0));
    // GetPosition has no value for failure. On an idle file it returns 0, the same as at the start
    // of an open one, and the report is the sole difference.
    EXPECT_EQ(idle.GetPosition(), 0u);

    // The default mode is read-only, which is why the write below is refused.
    File reader("data/fruit.txt");
    ASSERT_TRUE(reader.Open());
    EXPECT_FALSE(reader.Write("x", 1));
    EXPECT_FALSE(reader.Read(nullptr, 1));
    // Loaded and open exclude each other. An open file refuses Load here, and a loaded one refuses
    // Open below.
    EXPECT_FALSE(reader.Load());
    EXPECT_EQ(reader.Data(), nullptr);

    File loaded("data/fruit.txt");
    ASSERT_TRUE(loaded.Load());
    EXPECT_FALSE(loaded.Open());
    char buffer[4];
    File zero("data/fruit.txt");
    EXPECT_FALSE(zero.Load(buffer, 0));

    // CREATE without WRITE would empty the file and then refuse every write: nothing is opened.
    File badMode("data/fruit.txt", File::CREATE | File::TRUNCATE);
    EXPECT_FALSE(badMode.Open());
    EXPECT_EQ(fs->FileSize("data/fruit.txt"), 10u);

    // The conditions are the source text of the checks inside File, so renaming a member there
    // means changing its row here.
    const Case cases[] = {
        {"read idle", "m_file_opened",
         "Attempting to use File::Read on a file that is not open : data/fruit.txt."},
        {"write idle", "m_file_opened",
         "Attempting to use File::Write on a file that is not open : data/fruit.txt."},
        {"seek idle", "m_file_opened",
         "Attempting to use File::Seek on a file that is not open : data/fruit.txt."},
        {"position idle", "m_file_opened",
         "Attempting to use File::GetPosition on a file that is not open : data/fruit.txt."},
        {"write read-only", "(m_mode & WRITE)",
         "Attempting to use File::Write on a read only file : data/fruit.txt."},
        {"read null", "dst != NULL", "Invalid dst pointer passed into File::Read : data/fruit.txt."},
        {"load open", "m_file_opened == false", "Attempting to load an open file : data/fruit.txt."},
        {"data open", "false == m_file_opened", "Attempting to use File::Data on an open file."},
        {"open loaded", "m_file_loaded == false", "Attempting to open a loaded file : data/fruit.txt."},
        {"zero buffer", "destSize > 0", "Invalid destSize passed into File::Load."},
        {"bad mode", "(m_mode & (CREATE | TRUNCATE))==0 || (m_mode & WRITE)",
         "Files with a mode of CREATE or TRUNCATE, must include the mode WRITE!"},
    };
    for (const Case& c : cases)
    {
        EXPECT_TRUE(capture.HasCondition(c.condition)) << c.what;
        EXPECT_TRUE(capture.HasMessage(c.message)) << c.what;
    }
}

TEST_F(FileTest, ReleasingALockedFileWarns)
{
    File file("data/fruit.txt");
    ASSERT_TRUE(file.Load());
    file.SetLocked(true);
    EXPECT_TRUE(file.IsLocked());
    ReportCapture capture;
    // The locked flag does not prevent the release. It merely causes the warning and is cleared
    // along with the rest.
    file.Release();
    EXPECT_TRUE(capture.HasMessage("Warning: Released locked file: data/fruit.txt"));
    EXPECT_FALSE(file.IsLocked());
}

TEST_F(FileTest, StaticQueriesAskTheManager)
{
    EXPECT_TRUE(File::Exists("data/fruit.txt"));
    EXPECT_TRUE(File::Exists("data/fruit.txt", HashStringNoCase("base")));
    EXPECT_FALSE(File::Exists("data/fruit.txt", HashStringNoCase("save")));
    EXPECT_EQ(File::GetFileSize("data/fruit.txt"), 10u);
    // A missing file has its own value, so it cannot be confused with an empty one of size 0.
    EXPECT_EQ(File::GetFileSize("data/none.txt"), kFileSizeNotFound);
    File::Lock();
    // With a lock that was not recursive, the same thread could wait for itself here. Each Lock
    // needs its own Unlock.
    File::Lock(); // the lock is recursive
    File::Unlock();
    File::Unlock();
}

TEST_F(FileTest, ScrambleAppliesOnlyToXmlNamesAndOnlyWhenSwitchedOn)
{
    fs->Put("menu.xml", "<a/>");
    {
        File plain("menu.xml");
        ASSERT_TRUE(plain.Load());
        EXPECT_EQ(std::string(static_cast<char*>(plain.Data()), 4), "<a/>");
    }
    // The switch is static and affects every File from here on, so it is turned off again at the
    // end of the test.
    File::SetScrambleXml(true);
    EXPECT_TRUE(File::GetScrambleXml());
    {
        File scrambled("menu.xml");
        ASSERT_TRUE(scrambled.Load());
        const u8* bytes = static_cast<const u8*>(scrambled.Data());
        for (u32 i = 0; i < 4; ++i)
        {
            // Each byte is XORed with a value that depends on its position, so applying the same
            // step again would restore the text.
            EXPECT_EQ(bytes[i], u8("<a/>"[i] ^ ScrambleByte(i)));
        }
        File other("data/fruit.txt");
        ASSERT_TRUE(other.Load());
        EXPECT_EQ(std::string(static_cast<char*>(other.Data()), 5), "apple");
    }
    File::SetScrambleXml(false);
    // The scramble bytes repeat after kScrambleTableSize positions, so any offset in a long file
    // has a value.
    EXPECT_EQ(ScrambleByte(3), ScrambleByte(3 + kScrambleTableSize));
}
