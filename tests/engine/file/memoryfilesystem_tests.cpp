// The in-memory file system: chained and condensed files, the two handles, seeks, one handle per file, and
// files kept apart by name where their hashes collide.
#include "engine/file/file.h"
#include "engine/file/memoryfile.h"
#include "engine/file/memoryfilesystem.h"
#include "engine/types/stringhash.h"
#include "tests/engine/file/memorymount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Block = FileSystem_BasicMemFS::ChainBlock;

// Returns 0 for a missing file and for a condensed one, whose data is a single block and not a
// chain. While counting, it also checks that each block points back to the one before it, so a
// broken back link fails the calling test.
u32 CountBlocks(const FileSystem_BasicMemFS& fs, const char* path)
{
    const FileSystem_BasicMemFS::FileInfo* fi = fs.FindFile(path);
    if (fi == nullptr || fi->condenced)
    {
        return 0;
    }
    u32 count = 0;
    const Block* previous = nullptr;
    for (const Block* block = static_cast<const Block*>(fi->data); block != nullptr; block = block->next)
    {
        EXPECT_EQ(block->prev, previous);
        previous = block;
        ++count;
    }
    return count;
}

// Fills a buffer with bytes that step by 7 and wrap at 256, so a shifted copy shows up in a
// compare. With seed 3 the bytes run 3, 10, 17; byte 36 is 255 and byte 37 wraps to 6.
std::vector<u8> Pattern(u32 size, u8 seed)
{
    std::vector<u8> bytes(size);
    for (u32 i = 0; i < size; ++i)
    {
        bytes[i] = u8(i * 7 + seed);
    }
    return bytes;
}

// Wraps the raw handle so that it is destroyed at the end of its scope. The tests rely on this,
// because a file stays in use while a handle to it is alive and a second open would be refused.
std::unique_ptr<IFile> Open(FileSystem_BasicMemFS& fs, const char* path, u32 mode)
{
    return std::unique_ptr<IFile>(fs.OpenFile(path, mode));
}
} // namespace

TEST(FileSystem_BasicMemFS, ChainBlockLayoutIsTwoLinksThenPayload)
{
    // The header is two pointers, so its size follows the platform: 16 bytes where pointers have
    // 8. The second constant stays at 8 everywhere. The default shift of 9 means blocks with 512
    // bytes of payload.
    EXPECT_EQ(FileSystem_BasicMemFS::kChainBlockHeaderSize, 2 * sizeof(void*));
    EXPECT_EQ(FileSystem_BasicMemFS::kChainBlockHeaderSize32, 8u);
    EXPECT_EQ(FileSystem_BasicMemFS().GetBlockShift(), 9u);
}

TEST(FileSystem_BasicMemFS, WrittenFileIsChainedAndCondensesOnDemand)
{
    FileSystem_BasicMemFS fs;
    const std::vector<u8> bytes = Pattern(1000, 3);
    {
        auto file = Open(fs, "ui/screen.xml", File::WRITE | File::CREATE | File::TRUNCATE);
        ASSERT_NE(file, nullptr);
        EXPECT_TRUE(file->Write(bytes.data(), 1000));
        EXPECT_TRUE(file->Close());
    }
    EXPECT_EQ(fs.FileSize("ui/screen.xml"), 1000u);
    // The 1000 bytes fill one block of 512 and put 488 in a second.
    EXPECT_EQ(CountBlocks(fs, "ui/screen.xml"), 2u);

    // GetData has to return one continuous block, so it condenses the chain first, and the file
    // stays condensed afterwards. The flag is therefore checked after this call.
    const void* data = fs.GetData("ui/screen.xml");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(fs.FindFile("ui/screen.xml")->condenced);
    EXPECT_EQ(std::memcmp(data, bytes.data(), 1000), 0);
}

TEST(FileSystem_BasicMemFS, CreatedFileIsCondensedWithATerminatingZero)
{
    FileSystem_BasicMemFS fs;
    FileSystem_BasicMemFS::FileInfo* fi = fs.CreateFile("packet", 10);
    ASSERT_NE(fi, nullptr);
    EXPECT_TRUE(fi->condenced);
    EXPECT_EQ(fi->size, 10u);
    // One byte past the size is a zero, so text in a created file can be read as a C string. The
    // size of 10 does not count it.
    EXPECT_EQ(static_cast<const u8*>(fi->data)[10], 0);
    std::memcpy(fs.GetData("packet"), "0123456789", 10);

    fs.CreateFile("PACKET", 2); // replaces the old file
    EXPECT_EQ(fs.FileSize("packet"), 2u);
    EXPECT_EQ(fs.GetFileCount(), 1u);
    // RemoveFile returns how many files it removed, so a second call for the same name gives 0 and
    // is no error.
    EXPECT_EQ(fs.RemoveFile("packet"), 1u);
    EXPECT_EQ(fs.RemoveFile("packet"), 0u);
    EXPECT_FALSE(fs.FileExists("packet"));
}

TEST(FileSystem_BasicMemFS, PathsDifferingInCaseOrSeparatorNameOneFile)
{
    FileSystem_BasicMemFS fs;
    fs.CreateFile("Screens\\Main.XML", 4);
    EXPECT_TRUE(fs.FileExists("screens/main.xml"));
    EXPECT_EQ(fs.FileSize("SCREENS/MAIN.xml"), 4u);
    // Folding covers letter case and separators only; a name that is merely the beginning of
    // another does not match.
    EXPECT_FALSE(fs.FileExists("screens/main.xm"));
    EXPECT_EQ(fs.FileSize("absent"), kFileSizeNotFound);
}

// A memory mount written and read through File: two names whose HashFileName values are equal (the pair the
// texture tests use) keep two files apart.
TEST(FileSystem_BasicMemFS, NamesWhoseHashesCollideAreTwoFiles)
{
    const char* const first = "textures/c175331.tex";
    const char* const second = "textures/c213062.tex";
    // The rest of the test means something only while the two hashes are equal. If the hash
    // function changes, this stops the test, and another colliding pair has to be found.
    ASSERT_EQ(HashFileName(first), HashFileName(second));
    VellumTest::MemoryMount mount;
    mount.Add(first, "first");
    // Only the first file exists at this point, so a lookup that compared hashes alone would
    // wrongly find the second.
    EXPECT_FALSE(File::Exists(second));
    {
        File file(second, File::WRITE | File::CREATE | File::TRUNCATE);
        ASSERT_TRUE(file.Open());
        EXPECT_TRUE(file.Write("second", 6));
        EXPECT_TRUE(file.Close());
    }
    EXPECT_EQ(mount.Contents(first), "first");
    EXPECT_EQ(mount.Contents("Textures\\C213062.TEX"), "second") << "letter case and separators still fold";
    EXPECT_EQ(mount.FileSystem()->GetFileCount(), 2u);
    // Removal has to compare names as well: the first file goes, and the second must still load
    // with its own contents.
    EXPECT_EQ(mount.FileSystem()->RemoveFile(first), 1u);
    EXPECT_FALSE(File::Exists(first));
    File file(second);
    ASSERT_TRUE(file.Load());
    EXPECT_EQ(std::string(static_cast<const char*>(file.Data()), file.GetSize()), "second");
}

TEST(FileSystem_BasicMemFS, OpenChoosesTheHandleByFormAndMode)
{
    FileSystem_BasicMemFS fs;
    // A missing file opened for reading gives null and is not created. WRITE alone does create it
    // here, whereas the host file system refuses that without CREATE.
    EXPECT_EQ(Open(fs, "missing", 0), nullptr);
    EXPECT_FALSE(fs.FileExists("missing"));
    {
        auto writer = Open(fs, "missing", File::WRITE);
        ASSERT_NE(writer, nullptr);
        EXPECT_NE(dynamic_cast<IFile_NodeArchive*>(writer.get()), nullptr);
        EXPECT_TRUE(fs.FileExists("missing"));
        EXPECT_EQ(fs.FileSize("missing"), 0u);
    }

    std::memcpy(fs.CreateFile("condensed", 6)->data, "abcdef", 6);
    {
        // A condensed file opened for reading gets the reader handle, which refuses to write and
        // reports it.
        auto reader = Open(fs, "condensed", 0);
        EXPECT_NE(dynamic_cast<IFile_NodeArchiveReader*>(reader.get()), nullptr);
        char text[6];
        EXPECT_TRUE(reader->Read(text, 6));
        EXPECT_EQ(std::string(text, 6), "abcdef");
        ReportCapture capture;
        EXPECT_FALSE(reader->Write("x", 1));
        EXPECT_TRUE(capture.HasMessage("this file is open for reading"));
    }
    {
        // Opening a condensed file for writing drops its contents and turns it back into an empty
        // chain, even without TRUNCATE. Code that wants to keep the old bytes has to copy them
        // first.
        auto writer = Open(fs, "condensed", File::WRITE);
        ASSERT_NE(dynamic_cast<IFile_NodeArchive*>(writer.get()), nullptr);
        EXPECT_EQ(fs.FileSize("condensed"), 0u);
        EXPECT_FALSE(fs.FindFile("condensed")->condenced);
    }
    // A chained file opened for reading gets the chained handle.
    {
        auto writer = Open(fs, "chained", File::WRITE);
        writer->Write("xyz", 3);
    }
    auto reader = Open(fs, "chained", 0);
    ASSERT_NE(dynamic_cast<IFile_NodeArchive*>(reader.get()), nullptr);
    // The array is zeroed and longer than the 3 bytes stored, so the string compare finds a
    // terminator right after "xyz". The position stops at 3, not at the 8 asked for.
    char text[8] = {};
    EXPECT_TRUE(reader->Read(text, 8)); // past the end: the bytes that are there
    EXPECT_STREQ(text, "xyz");
    EXPECT_EQ(reader->GetPosition(), 3u);
}

TEST(FileSystem_BasicMemFS, SeekPastTheEndGrowsTheChain)
{
    FileSystem_BasicMemFS fs;
    {
        auto file = Open(fs, "big", File::WRITE | File::CREATE);
        // The last argument is false, which lets the seek extend the file. Reaching 3000 takes six
        // blocks: five hold 2560 bytes and the sixth the other 440.
        EXPECT_TRUE(file->Seek(FILESEEK_START, 3000, false));
        EXPECT_TRUE(file->Close());
    }
    EXPECT_EQ(fs.FileSize("big"), 3000u);
    EXPECT_EQ(CountBlocks(fs, "big"), 6u);
    const u8* data = static_cast<const u8*>(fs.GetData("big"));
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data[0], 0); // grown bytes read as zero
    EXPECT_EQ(data[2999], 0);
}

TEST(FileSystem_BasicMemFS, OverwriteInsideAWrittenFileKeepsItsSize)
{
    FileSystem_BasicMemFS fs;
    const std::vector<u8> bytes = Pattern(1500, 1);
    {
        auto file = Open(fs, "f", File::WRITE | File::CREATE | File::TRUNCATE);
        EXPECT_TRUE(file->Write(bytes.data(), 1500));
        // Going back to 100 and writing 10 bytes moves the position to 110, but the size stays
        // 1500, still in three blocks. A write that set the size from the position would cut the
        // file to 110.
        EXPECT_TRUE(file->Seek(FILESEEK_START, 100, false));
        EXPECT_TRUE(file->Write("ABCDEFGHIJ", 10));
        EXPECT_EQ(file->GetPosition(), 110u);
        EXPECT_TRUE(file->Close());
    }
    EXPECT_EQ(fs.FileSize("f"), 1500u);
    EXPECT_EQ(CountBlocks(fs, "f"), 3u);
    std::vector<u8> expected = bytes;
    std::memcpy(expected.data() + 100, "ABCDEFGHIJ", 10);
    EXPECT_EQ(std::memcmp(fs.GetData("f"), expected.data(), 1500), 0);
}

TEST(FileSystem_BasicMemFS, SeekTargetsAreClampedAndReported)
{
    struct Case
    {
        FileSeekMode origin;
        s32 offset;
        bool readOnly;
        u32 position;
        bool result;
    };
    // Each case starts at position 20 in a file of 100 bytes. An offset from the end counts
    // backwards, so 10 gives 90. A target outside the file is clamped and the seek returns false:
    // 20 - 30 is -10 and becomes 0, and 200 becomes 100. Landing exactly on the end, at 100, is
    // allowed.
    const Case cases[] = {
        {FILESEEK_CURRENT, 10, true, 30, true},  {FILESEEK_END, 10, true, 90, true},
        {FILESEEK_START, -5, true, 0, false},    {FILESEEK_START, 200, true, 100, false},
        {FILESEEK_CURRENT, -30, true, 0, false}, {FILESEEK_END, 0, true, 100, true},
    };
    FileSystem_BasicMemFS fs;
    {
        auto writer = Open(fs, "hundred", File::WRITE);
        const std::vector<u8> bytes = Pattern(100, 0);
        writer->Write(bytes.data(), 100);
    }
    // The table runs twice, first on the chained form and then on the condensed one, because each
    // has its own handle class and both must give the same results.
    for (bool condensed : {false, true})
    {
        if (condensed)
        {
            fs.Condense("hundred");
        }
        for (const Case& c : cases)
        {
            auto file = Open(fs, "hundred", 0);
            ASSERT_NE(file, nullptr);
            ASSERT_TRUE(file->Seek(FILESEEK_START, 20, true));
            EXPECT_EQ(file->Seek(c.origin, c.offset, c.readOnly), c.result) << c.origin << " " << c.offset;
            EXPECT_EQ(file->GetPosition(), c.position) << c.origin << " " << c.offset;
        }
    }

    auto file = Open(fs, "hundred", 0);
    ReportCapture capture;
    file->Seek(FILESEEK_START, 50, true);
    // An unknown origin is reported and moves the position from 50 to 0; it does not stay where it
    // was.
    file->Seek(FileSeekMode(5), 10, true);
    EXPECT_EQ(file->GetPosition(), 0u);
    EXPECT_TRUE(capture.HasMessage("Unknown FileSeekMode passed to IFile_NodeArchive::Seek (5)"));
}

TEST(FileSystem_BasicMemFS, WholeFileReadsHandleEmptyShortAndChainedFiles)
{
    FileSystem_BasicMemFS fs;
    fs.CreateFile("empty", 0);
    void* data = nullptr;
    u32 size = 77;
    bool allocated = false;
    EXPECT_TRUE(fs.GetFileData("empty", &data, &size, &allocated));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(allocated);
    delete[] static_cast<u8*>(data);
    // GetData gives null for an empty file and for a missing one alike, so null does not prove
    // absence. GetFileData succeeds for the empty file and hands over a buffer the caller must
    // delete.
    EXPECT_EQ(fs.GetData("empty"), nullptr);
    EXPECT_EQ(fs.GetData("missing"), nullptr);

    const std::vector<u8> bytes = Pattern(700, 5);
    {
        auto writer = Open(fs, "chained", File::WRITE);
        writer->Write(bytes.data(), 700);
    }
    data = nullptr;
    ASSERT_TRUE(fs.GetFileData("chained", &data, &size, &allocated));
    EXPECT_EQ(size, 700u);
    EXPECT_EQ(std::memcmp(data, bytes.data(), 700), 0);
    EXPECT_FALSE(fs.FindFile("chained")->condenced); // reading whole does not condense
    delete[] static_cast<u8*>(data);

    // A buffer that is too small is reported as a broken condition, yet the call succeeds and
    // fills its 16 bytes. The returned size tells the caller how much of the 700 bytes arrived.
    u8 small[16];
    data = small;
    size = sizeof(small);
    ReportCapture capture;
    EXPECT_TRUE(fs.GetFileData("chained", &data, &size, &allocated));
    EXPECT_TRUE(capture.HasCondition("*dataSize >= size"));
    EXPECT_FALSE(allocated);
    EXPECT_EQ(size, 16u);
    EXPECT_EQ(std::memcmp(small, bytes.data(), 16), 0);
}

TEST(FileSystem_BasicMemFS, OneHandleAtATimePerFile)
{
    FileSystem_BasicMemFS fs;
    auto writer = Open(fs, "busy", File::WRITE);
    writer->Write("data", 4);

    ReportCapture capture;
    // While the writer lives, a second open in either mode, a whole-file read and GetData are all
    // refused. Condensing the chain at this point would free the blocks the writer is still using.
    EXPECT_EQ(Open(fs, "busy", File::WRITE), nullptr);
    EXPECT_EQ(Open(fs, "busy", 0), nullptr);
    void* data = nullptr;
    u32 size = 0;
    bool allocated = false;
    EXPECT_FALSE(fs.GetFileData("busy", &data, &size, &allocated));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(fs.GetData("busy"), nullptr); // the chain is never handed out as one block
    EXPECT_GE(capture.Assertions(), 3u);
    EXPECT_TRUE(capture.HasCondition("!fi->currentlyAccessingFile"));

    // The writer kept its file.
    EXPECT_TRUE(writer->Write("!", 1));
    EXPECT_TRUE(writer->Close());
    EXPECT_EQ(fs.FileSize("busy"), 5u);
    // Close does not end the count; the handle's destructor does. A closed handle that is kept
    // around still shows up as an open file.
    EXPECT_EQ(fs.GetOpenFileCount(), 1u); // closed but not yet destroyed
    writer.reset();
    EXPECT_EQ(fs.GetOpenFileCount(), 0u);
}

TEST(FileSystem_BasicMemFS, RemovingAnOpenFileCutsItsHandleLoose)
{
    FileSystem_BasicMemFS fs;
    File file("scratch", File::WRITE);
    ASSERT_TRUE(file.Open(&fs));
    EXPECT_TRUE(file.Write("abc", 3));
    // The removal succeeds although a File still has its handle open. The handle loses its file,
    // so the write below fails with a report instead of using freed blocks, and closing it must
    // not bring the file back.
    EXPECT_EQ(fs.RemoveFile("scratch"), 1u);

    ReportCapture capture;
    EXPECT_FALSE(file.Write("d", 1));
    EXPECT_TRUE(capture.HasCondition("fi"));
    file.Close();
    EXPECT_FALSE(fs.FileExists("scratch"));
}

TEST(FileSystem_BasicMemFS, ReportsMisuse)
{
    FileSystem_BasicMemFS fs;
    ReportCapture capture;
    // DeleteFile is refused on this file system; the other tests take files away with RemoveFile.
    EXPECT_FALSE(fs.DeleteFile("anything"));
    EXPECT_TRUE(capture.HasMessage("Can not remove directories with this system"));

    // The block size must be a power of two, because it is kept as a shift. 300 & 299 is 296, not
    // 0, so the call is refused and the shift stays 9; 64 & 63 is 0 and gives a shift of 6.
    fs.SetBlockSize(300);
    EXPECT_TRUE(capture.HasCondition("fs && (fs & (fs - 1)) == 0"));
    EXPECT_EQ(fs.GetBlockShift(), 9u);
    fs.SetBlockSize(64);
    EXPECT_EQ(fs.GetBlockShift(), 6u);

    {
        auto writer = Open(fs, "w", File::WRITE);
        writer->Write("1234", 4);
        char text[4];
        // Reading through a handle that is writing breaks a condition, and the report is what
        // counts here, so the result of Read is not checked.
        writer->Read(text, 4);
        EXPECT_TRUE(capture.HasCondition("!fi->writing"));
    }
    capture.Clear();
    // 128 is a valid size, so only the existing file can cause this refusal. Its chain was laid
    // out in blocks of 64 bytes, and a new shift would make offsets in it point to the wrong
    // places.
    fs.SetBlockSize(128); // a chained file exists: refused
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(fs.GetBlockShift(), 6u);
}
