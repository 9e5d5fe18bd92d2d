// Resource nodes and chunk items: the layouts the loaders rely on, and damaged or cut data that must be
// refused without reading past its end.
#include "engine/file/structures/chunkfile.h"
#include "engine/file/memorydatareader.h"
#include "engine/file/structures/resourcedata.h"
#include "tests/engine/file/memorymount.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;

namespace
{
// Shifting writes the lowest byte first whatever the byte order of the host: 0xC0DE becomes DE C0
// 00 00.
void AppendU32(std::vector<u8>& out, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        out.push_back(u8(value >> (8 * i)));
    }
}

// The bits are copied with memcpy because reading a float through a u32 pointer is undefined
// behaviour.
void AppendFloat(std::vector<u8>& out, float value)
{
    u32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    AppendU32(out, bits);
}

// One node: header word, children (each with its size), skipped words, data.
std::vector<u8> Node(const std::vector<std::vector<u8>>& children, const std::vector<u8>& data,
                     u32 skipped = 0)
{
    // The order of the appends is the file layout. Node({}, {1}) takes 17 bytes: header, child
    // count 0, skip count 0 and data size 1 as four words, then the one data byte.
    std::vector<u8> out;
    AppendU32(out, 0xC0DE);
    AppendU32(out, u32(children.size()));
    for (const std::vector<u8>& child : children)
    {
        AppendU32(out, u32(child.size()));
        out.insert(out.end(), child.begin(), child.end());
    }
    AppendU32(out, skipped);
    // The count is in words, not bytes, so each one skipped moves the reader on by four bytes.
    for (u32 i = 0; i < skipped; ++i)
    {
        AppendU32(out, 0xDEADBEEF);
    }
    AppendU32(out, u32(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<u8> Words(std::initializer_list<u32> words)
{
    std::vector<u8> out;
    for (u32 word : words)
    {
        AppendU32(out, word);
    }
    return out;
}

// The reader ends with this function, so the tests depend on the node holding its own copy of what
// it read.
ResourceData Read(const std::vector<u8>& bytes)
{
    MemoryDataReader reader(bytes);
    return ResourceData(reader, AsciiString("models"));
}

// A valid file with nesting, skipped words and data at every level.
std::vector<u8> SampleFile()
{
    // The leaf is 24 bytes: five words, counting its one skipped word, and four data bytes. The
    // middle node that wraps it is 48 bytes, and the whole file comes to 116.
    const std::vector<u8> leaf = Node({}, {'l', 'e', 'a', 'f'}, 1);
    const std::vector<u8> middle = Node({leaf}, Words({1}));
    return Node({middle, leaf}, Words({1, 2, 7}), 2);
}
} // namespace

TEST(ResourceData, FourZeroWordsAreAnEmptyNodeWhateverFollows)
{
    // The fifth word, 99, lies after a complete node, so extra bytes behind the root do not make
    // it invalid.
    for (const std::vector<u8>& bytes : {Words({0, 0, 0, 0}), Words({0, 0, 0, 0, 99})})
    {
        const ResourceData node = Read(bytes);
        EXPECT_TRUE(node.IsValid());
        EXPECT_EQ(node.GetChildCount(), 0u);
        EXPECT_EQ(node.GetDataSize(), 0u);
    }
}

TEST(ResourceData, ChildNumbersCountFromOneAndZeroOrTooLargeGiveNull)
{
    // ReadChild takes the next 32-bit word of the node's own data as the child number. The data 2,
    // 0, 3 therefore asks for the second child, then for none, then for one past the two that
    // exist.
    ResourceData node = Read(Node({Node({}, {1}), Node({}, {2, 3})}, Words({2, 0, 3})));
    ASSERT_TRUE(node.IsValid());
    ResourceData* second = node.ReadChild();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GetData(), (std::vector<u8>{2, 3}));
    // Children carry the folder given to the root, so paths they name can be resolved in the same
    // place.
    EXPECT_EQ(second->GetFolder(), AsciiString("models"));
    second->ReadU8();
    EXPECT_EQ(node.ReadChild(), nullptr);
    EXPECT_EQ(node.ReadChild(), nullptr);
    // Reading the same child again starts over.
    ResourceData again = Read(Node({Node({}, {1}), Node({}, {2, 3})}, Words({2, 2})));
    // The ReadU8 moves the child's position to 1. The second 2 in the data selects that child
    // again, and its position must be back at 0.
    again.ReadChild()->ReadU8();
    EXPECT_EQ(again.ReadChild()->GetReadPosition(), 0u);
}

TEST(ResourceData, StringIsA16BitLengthAndItsBytes)
{
    // The length bytes 3, 0 are read low byte first. Two length bytes and three characters put the
    // position at 5, with the 0xFF still unread.
    ResourceData node = Read(Node({}, {3, 0, 'a', 'b', 'c', 0xFF}));
    EXPECT_EQ(node.ReadString(), AsciiString("abc"));
    EXPECT_EQ(node.GetReadPosition(), 5u);
    EXPECT_FALSE(node.ReadError());

    ReportCapture capture;
    // The length claims nine bytes but two remain. The string comes back empty instead of partly
    // filled, and the position goes to the end of the data.
    ResourceData cut = Read(Node({}, {9, 0, 'a', 'b'}));
    EXPECT_TRUE(cut.ReadString().IsEmpty());
    EXPECT_TRUE(cut.ReadError());
    EXPECT_EQ(cut.GetReadPosition(), 4u);
}

TEST(ResourceData, ReadsPastTheDataYieldZerosAndSetTheError)
{
    // The first read takes bytes 1 and 2 as 0x0201 and leaves one byte. ReadU32 needs four, so it
    // gives 0 and moves the position to the end, 3, without using the odd byte.
    ResourceData node = Read(Node({}, {1, 2, 3}));
    EXPECT_EQ(node.ReadU16(), u16(0x0201));
    ReportCapture capture;
    EXPECT_EQ(node.ReadU32(), 0u);
    EXPECT_TRUE(node.ReadError());
    EXPECT_EQ(node.GetReadPosition(), 3u);
    EXPECT_EQ(node.ReadU8(), 0u);
    EXPECT_EQ(capture.Logs(), 1u); // once per node
    // A read of zero bytes leaves the output alone, even on a node whose error is already set.
    u8 untouched = 5;
    node.ReadBytes(&untouched, 0);
    EXPECT_EQ(untouched, 5u);
}

TEST(ResourceData, EveryTruncationOfAValidFileIsRefusedWhole)
{
    const std::vector<u8> file = SampleFile();
    // The uncut file must load first, otherwise the refusals in the loop would prove nothing about
    // truncation.
    ASSERT_TRUE(Read(file).IsValid());
    ASSERT_EQ(Read(file).GetChildCount(), 2u);
    for (size_t length = 0; length < file.size(); ++length)
    {
        ReportCapture capture;
        const ResourceData node = Read(std::vector<u8>(file.begin(), file.begin() + length));
        EXPECT_FALSE(node.IsValid()) << length;
        // Both counts must be zero: a cut that falls after complete children may not leave those
        // children in the node.
        EXPECT_EQ(node.GetChildCount() + node.GetDataSize(), 0u) << length;
        EXPECT_EQ(capture.Logs(), 1u) << length;
    }
}

TEST(ResourceData, DamagedSizesAndDeepNestingAreRefused)
{
    struct Case
    {
        const char* name;
        std::vector<u8> bytes;
    };
    // The innermost empty node is wrapped kMaxDepth + 1 times, which puts it that many levels
    // below the root. Every size in it is correct, so depth is the one reason to refuse it.
    std::vector<u8> deep = Words({0, 0, 0, 0});
    for (u32 i = 0; i < ResourceData::kMaxDepth + 1; ++i)
    {
        deep = Node({deep}, {});
    }
    // Unchecked 32-bit sums would go astray on these sizes. A skip count of 0x7FFFFFFF words times
    // four bytes wraps to 0xFFFFFFFC, and data at offset 16 with size 0xFFFFFFFF would seem to end
    // at 15, inside the 20-byte input. The three-word child is one word short of the smallest
    // node.
    const Case cases[] = {
        {"huge child count", Words({0, 0xFFFFFFFFu, 4, 0, 0, 0, 0})},
        {"child size beyond the file", Words({0, 1, 0xFFFFFFF0u, 0, 0})},
        {"huge skip count", Words({0, 0, 0x7FFFFFFFu, 0})},
        {"data size beyond the file", Words({0, 0, 0, 0xFFFFFFFFu, 1})},
        {"child that is not a node", Node({Words({0, 0, 0})}, {})},
        {"nesting deeper than the limit", deep},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        const ResourceData node = Read(c.bytes);
        EXPECT_FALSE(node.IsValid()) << c.name;
        EXPECT_EQ(node.GetChildCount() + node.GetDataSize(), 0u) << c.name;
    }
}

TEST(ResourceData, FileNodeTakesItsFolderFromThePath)
{
    // The mount has to exist before the node is built, because this constructor finds the file
    // through the file system and not through a reader.
    MemoryMount mount;
    mount.Add("models/fruit/apple.res", SampleFile());
    ResourceData node("models/fruit/apple.res");
    EXPECT_TRUE(node.IsValid());
    EXPECT_EQ(node.GetChildCount(), 2u);
    EXPECT_EQ(node.GetFolder(), AsciiString("models\\fruit"));
    // The sample's root data starts with the word 1, so this ReadChild selects the first child and
    // does not return null.
    EXPECT_EQ(node.ReadChild()->GetFolder(), AsciiString("models\\fruit"));

    // A missing file is not treated like a damaged one: the node is valid but empty, and nothing
    // is reported.
    ReportCapture capture;
    ResourceData missing("models/none.res");
    EXPECT_TRUE(missing.IsValid());
    EXPECT_EQ(missing.GetChildCount() + missing.GetDataSize(), 0u);
    EXPECT_TRUE(capture.Reports().empty());
}

// ---- chunk items
// ------------------------------------------------------------------------------------------

namespace
{
// The length does not count the closing zero, which is written all the same. "name" takes 4 + 4 +
// 1 = 9 bytes.
void AppendChunkString(std::vector<u8>& out, const std::string& text)
{
    AppendU32(out, u32(text.size()));
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}
} // namespace

TEST(ChunkFile, NamesAreCaseInsensitiveHashesAndValuesFollowThem)
{
    std::vector<u8> bytes;
    AppendChunkString(bytes, "Colour");
    AppendFloat(bytes, 255.0f);
    AppendFloat(bytes, 0.0f);
    AppendFloat(bytes, 127.5f);
    AppendChunkString(bytes, "position");
    AppendFloat(bytes, 1.5f);
    AppendFloat(bytes, -2.0f);
    AppendFloat(bytes, 3.0f);
    AppendChunkString(bytes, "scale");
    AppendFloat(bytes, 0.5f);
    AppendChunkString(bytes, "texture");
    AppendChunkString(bytes, "fruit/apple.tex");

    // Each read moves the cursor past its item, and nothing in the bytes tells the type of a
    // value. The reads must therefore follow the order of the appends above exactly.
    const u8* cursor = bytes.data();
    const u8* end = bytes.data() + bytes.size();
    EXPECT_EQ(ReadChunkName(&cursor, end), HashStringNoCase("colour"));
    // Colours are stored as 0 to 255 and returned as 0 to 1: 127.5 / 255 = 0.5.
    const Vector3T<float> colour = ReadChunkColour(&cursor, end);
    EXPECT_EQ(colour.x, 1.0f);
    EXPECT_EQ(colour.y, 0.0f);
    EXPECT_EQ(colour.z, 0.5f);
    EXPECT_EQ(ReadChunkName(&cursor, end), HashStringNoCase("POSITION"));
    const Vector3T<float> position = ReadChunkVector3(&cursor, end);
    EXPECT_EQ(position.y, -2.0f);
    EXPECT_EQ(ReadChunkName(&cursor, end), HashStringNoCase("scale"));
    EXPECT_EQ(ReadChunkFloat(&cursor, end), 0.5f);
    EXPECT_EQ(ReadChunkName(&cursor, end), HashStringNoCase("texture"));
    AsciiString texture;
    ReadChunkString(&cursor, end, texture);
    EXPECT_EQ(texture, AsciiString("fruit/apple.tex"));
    // Ending exactly at the end shows that the zero after each string was passed over too.
    EXPECT_EQ(cursor, end);
}

TEST(ChunkFile, OverlongNameReportsAPanicAndLeavesTheCursor)
{
    std::vector<u8> bytes;
    // One character over the limit of 100. The name gives hash 0 and the cursor stays on its
    // length word, unlike data that is cut short, where the cursor goes to the end.
    AppendChunkString(bytes, std::string(101, 'n'));
    const u8* cursor = bytes.data();
    ReportCapture capture;
    EXPECT_EQ(ReadChunkName(&cursor, bytes.data() + bytes.size()), 0u);
    EXPECT_EQ(cursor, bytes.data());
    EXPECT_TRUE(capture.HasMessage("Chunk name is way too large, probably had an error earlier"));

    // A name of exactly 100 characters is still accepted and is consumed with its terminator.
    std::vector<u8> limit;
    AppendChunkString(limit, std::string(100, 'n'));
    cursor = limit.data();
    EXPECT_NE(ReadChunkName(&cursor, limit.data() + limit.size()), 0u);
    EXPECT_EQ(cursor, limit.data() + limit.size());
}

TEST(ChunkFile, LongStringIsCutButTheCursorPassesAllOfIt)
{
    std::vector<u8> bytes;
    AppendChunkString(bytes, std::string(600, 's'));
    const u8* cursor = bytes.data();
    AsciiString text;
    ReadChunkString(&cursor, bytes.data() + bytes.size(), text);
    // The text keeps its first 511 characters, but the cursor moves by the stored length: 4 + 600
    // + 1 = 605 bytes. Otherwise the next item would be read from the middle of this string.
    EXPECT_EQ(text.Length(), 511u);
    EXPECT_EQ(cursor - bytes.data(), 605);
}

TEST(ChunkFile, ItemsCutShortMoveTheCursorToTheEndAndYieldNothing)
{
    // "name" ends at byte 9, "value" at byte 19 and the vector at byte 31. The limits tested in
    // the loop come from these sums.
    std::vector<u8> bytes;
    AppendChunkString(bytes, "name");
    AppendChunkString(bytes, "value");
    AppendFloat(bytes, 1.0f);
    AppendFloat(bytes, 2.0f);
    AppendFloat(bytes, 3.0f);
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        // A copy of exactly length bytes, so that reading past it is caught by the address sanitizer.
        const std::vector<u8> cut(bytes.begin(), bytes.begin() + length);
        const u8* cursor = cut.data();
        const u8* end = cut.data() + cut.size();
        ReportCapture capture;
        // Starting from "old" shows that a failed read clears the output instead of leaving the
        // previous text in it.
        AsciiString value("old");
        const u32 name = ReadChunkName(&cursor, end);
        ReadChunkString(&cursor, end, value);
        // The later reads still run after an earlier one has failed. With the cursor already at
        // the end they must yield nothing and stay there.
        const Vector3T<float> vector = ReadChunkVector3(&cursor, end);
        EXPECT_EQ(cursor, end) << length;
        EXPECT_GE(capture.Logs(), 1u) << length;
        EXPECT_EQ(capture.Panics(), 0u) << length;
        if (length < 9)
        {
            EXPECT_EQ(name, 0u) << length;
        }
        if (length < 19)
        {
            EXPECT_TRUE(value.IsEmpty()) << length;
        }
        // The stored parts are all positive, so a partly read vector would give a sum above zero.
        // At length 30 the first two floats are complete, yet the whole vector must be zero.
        EXPECT_EQ(vector.x + vector.y + vector.z, 0.0f) << length;
    }
}
