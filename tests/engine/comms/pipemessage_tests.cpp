// The editor link's message encoding and the chunk buffer under it.
#include "engine/comms/chunkbuffer.h"
#include "engine/comms/pipemessage.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;

namespace
{
// CopyAll is given no size, so the string is sized from GetSize first. The buffer keeps its
// contents, so a test can compare them and go on using it.
std::string Bytes(const ChunkBuffer& buffer)
{
    std::string bytes(size_t(buffer.GetSize()), '\0');
    buffer.CopyAll(bytes.data());
    return bytes;
}

// Holds a copy of the text, so an element can still be compared after the message has read on.
struct Element
{
    PipeMessage::ElementType type;
    std::string text;
};

// Every element until the end, raw ones by their reported length.
std::vector<Element> ReadAll(PipeMessage& message)
{
    std::vector<Element> elements;
    // Only a null pointer ends the loop. An empty text comes back as a non-null pointer and is
    // kept as an element of its own.
    while (const char* text = message.ReadElement())
    {
        const s32 length = message.GetLastElementLength();
        // Raw data may contain zero bytes, so its text must be cut by the reported length. Group
        // marks, and any element with a negative length, are taken as zero-terminated text
        // instead.
        const bool counted = message.GetLastElementType() == PipeMessage::STRING && length >= 0;
        elements.push_back({message.GetLastElementType(), counted ? std::string(text, size_t(length)) : text});
    }
    return elements;
}

// Builds a message to be read from exact bytes: the constructor is told the size, then the block
// is filled in place. Going through the string's size keeps zero bytes inside the data.
PipeMessage ReadMode(const std::string& bytes)
{
    PipeMessage message{u32(bytes.size())};
    std::copy(bytes.begin(), bytes.end(), message.GetReadData());
    return message;
}
} // namespace

TEST(ChunkBuffer, AppendsFillSpareSpaceThenNewChunksAndConsumeFreesWholeChunks)
{
    ChunkBuffer buffer;
    const std::string first(200, 'a');
    buffer.Append(first.data(), 200);
    // An append larger than the usual chunk gets one of exactly its own size, hence nothing spare
    // after 200 bytes. The next 10 bytes open a chunk of 128 and leave 118, and the single byte
    // after that leaves 117.
    EXPECT_EQ(buffer.GetChunkCount(), 1u);
    EXPECT_EQ(buffer.GetSpare(), 0u);
    buffer.Append("0123456789", 10);
    EXPECT_EQ(buffer.GetChunkCount(), 2u);
    EXPECT_EQ(buffer.GetSpare(), 118u);
    buffer.AppendByte('!');
    EXPECT_EQ(buffer.GetChunkCount(), 2u);
    EXPECT_EQ(buffer.GetSpare(), 117u);

    // 205 of the 211 bytes go: all 200 of the first chunk, which is freed, and 5 of the second,
    // which stays with its last 6 bytes.
    buffer.Consume(205);
    EXPECT_EQ(buffer.GetChunkCount(), 1u);
    EXPECT_EQ(Bytes(buffer), "56789!");

    char peeked[1024];
    EXPECT_EQ(buffer.Peek(peeked, sizeof(peeked)), 6u);
    EXPECT_EQ(std::string(peeked, 6), "56789!");
    // Asking for more than the 6 bytes held empties the buffer; the size stops at 0 and does not
    // go negative.
    buffer.Consume(1000);
    EXPECT_EQ(buffer.GetSize(), 0);
    EXPECT_EQ(buffer.GetChunkCount(), 0u);
}

TEST(ChunkBuffer, AppendBufferCopiesOrRelinksKeepingOrder)
{
    ChunkBuffer source;
    source.AppendString("hello ");
    source.Append(std::string(300, 'x').data(), 300);
    // Of 306 bytes 304 remain, starting inside the first chunk. Both ways of appending must
    // respect that offset, or the consumed "he" would reappear in the result.
    source.Consume(2); // a partly consumed first chunk

    ChunkBuffer copy;
    copy.AppendString(">");
    // With true the source keeps its 304 bytes; with false, further down, its chunks change owner
    // and it ends up empty.
    copy.AppendBuffer(source, true);
    EXPECT_EQ(Bytes(copy), ">llo " + std::string(300, 'x'));
    EXPECT_EQ(source.GetSize(), 304);

    ChunkBuffer moved;
    moved.AppendString(">");
    moved.AppendBuffer(source, false);
    EXPECT_EQ(Bytes(moved), ">llo " + std::string(300, 'x'));
    EXPECT_EQ(source.GetSize(), 0);
    EXPECT_EQ(source.GetChunkCount(), 0u);
    // Appends after a move go on behind the relinked chunks.
    moved.AppendString("<");
    EXPECT_EQ(Bytes(moved).back(), '<');
    // 1 byte before the move, 304 moved and 1 appended after it.
    EXPECT_EQ(moved.GetSize(), 306);
}

TEST(PipeMessage, HeartbeatGroupIsFiveBytesAndReadsBackAsAGroup)
{
    PipeMessage message;
    message.BeginGroup().WriteString("HB").EndGroup();
    EXPECT_EQ(Bytes(message.GetBuffer()), "{HB,}");

    PipeMessage read("{HB,}{HB,}");
    const std::vector<Element> elements = ReadAll(read);
    // Three elements for each group: begin, text, end. The comma closes the text and yields
    // nothing itself.
    ASSERT_EQ(elements.size(), 6u);
    EXPECT_EQ(elements[0].type, PipeMessage::BEGIN_GROUP);
    EXPECT_EQ(elements[1].type, PipeMessage::STRING);
    EXPECT_EQ(elements[1].text, "HB");
    EXPECT_EQ(elements[2].type, PipeMessage::END_GROUP);
    EXPECT_EQ(elements[3].type, PipeMessage::BEGIN_GROUP);
    EXPECT_EQ(read.GetLastElementType(), PipeMessage::END_OF_DATA);
    // Reading past the end may be repeated: it keeps returning null.
    EXPECT_EQ(read.ReadElement(), nullptr);
    EXPECT_EQ(read.ReadElement(), nullptr);
}

TEST(PipeMessage, TextsAndDataRoundTripWithPrefixesOnlyWhereNeeded)
{
    struct Case
    {
        std::string text;
        std::string written;
    };
    // A text holding a comma, brace or parenthesis gets its length in front, so the reader does
    // not take those characters for structure. The count covers the text alone: "a,b" is written
    // as 3 characters plus a closing comma outside the count.
    const Case cases[] = {
        {"plain", "plain,"},
        {"a,b", "(3)a,b,"},
        {"}{", "(2)}{,"},
        {"(x)", "(3)(x),"},
    };
    for (const Case& c : cases)
    {
        PipeMessage message;
        message.WriteString(c.text.c_str());
        EXPECT_EQ(Bytes(message.GetBuffer()), c.written) << c.text;
        PipeMessage read = ReadMode(c.written);
        const std::vector<Element> elements = ReadAll(read);
        ASSERT_EQ(elements.size(), 1u) << c.text;
        EXPECT_EQ(elements[0].text, c.text);
    }

    // Nine bytes made of zeros and the encoding's own marks, even something that looks like a data
    // prefix. Only the count in (d9) can carry the reader across them.
    const std::string raw("\0,}{(d2)\0", 9);
    PipeMessage message;
    message.BeginGroup().WriteData(raw.data(), u32(raw.size())).WriteString("").EndGroup();
    // The first comma closes the data, the second is the whole of the empty text. Reading gives
    // four elements: begin, data, empty text, end.
    EXPECT_EQ(Bytes(message.GetBuffer()), "{(d9)" + raw + ",,}");
    PipeMessage read = ReadMode(Bytes(message.GetBuffer()));
    const std::vector<Element> elements = ReadAll(read);
    ASSERT_EQ(elements.size(), 4u);
    EXPECT_EQ(elements[1].text, raw);
    EXPECT_EQ(elements[2].type, PipeMessage::STRING);
    EXPECT_EQ(elements[2].text, "");
}

TEST(PipeMessage, CommaAfterAGroupEndIsASeparatorNotAnEmptyText)
{
    PipeMessage read("{A,},{B,},");
    const std::vector<Element> elements = ReadAll(read);
    // Were the commas after the closing braces read as empty texts, there would be 8 elements and
    // the fourth would be a text, not the second group's begin.
    ASSERT_EQ(elements.size(), 6u);
    EXPECT_EQ(elements[3].type, PipeMessage::BEGIN_GROUP);
    EXPECT_EQ(elements[5].type, PipeMessage::END_GROUP);
}

TEST(PipeMessage, MalformedLengthsStayInsideTheMessage)
{
    struct Case
    {
        std::string bytes;
        std::string text;
        s32 length;
    };
    // The length reported is what can really be read, not what the prefix claims. In the negative
    // case the final comma counts as data, which makes 4 bytes. 4294967299 is 2^32 + 3, and just
    // one byte follows it.
    const Case cases[] = {
        {"(d99999999)abc", "abc", 3},   // runs past the end: the bytes actually there
        {"(5)ab", "ab", 2},              // text prefix past the end
        {"(d-4)xyz,", "xyz,", 4},        // negative: to the end
        {"(d3", "", 0},                  // no ")" at all
        {"(d4294967299)q", "q", 1},      // a number beyond 32 bits
    };
    for (const Case& c : cases)
    {
        PipeMessage read = ReadMode(c.bytes);
        const char* text = read.ReadElement();
        ASSERT_NE(text, nullptr) << c.bytes;
        EXPECT_EQ(read.GetLastElementLength(), c.length) << c.bytes;
        EXPECT_EQ(std::string(text, size_t(read.GetLastElementLength())), c.text) << c.bytes;
        // The shortened element used up the rest of the message, so the next read finds the end.
        EXPECT_EQ(read.ReadElement(), nullptr) << c.bytes;
    }
    // A plain text without its comma ends at the end of the data.
    PipeMessage unterminated("{HB");
    EXPECT_EQ(ReadAll(unterminated).back().text, "HB");
}

TEST(PipeMessage, ReadCopiesShareTheBlockAndWriteMessagesMove)
{
    // On the heap so that it can be destroyed before the copy is read: the shared block has to
    // outlive the message that created it.
    PipeMessage* first = new PipeMessage("{HB,}");
    PipeMessage copy(*first);
    delete first;
    EXPECT_EQ(ReadAll(copy).size(), 3u);

    PipeMessage written;
    written.BeginGroup();
    PipeMessage moved(std::move(written));
    EXPECT_EQ(Bytes(moved.GetBuffer()), "{");
    EXPECT_EQ(written.GetBuffer().GetSize(), 0);

    VellumTest::ReportCapture capture;
    // Copying a message in write mode is reported once and gives an empty copy, while the source
    // keeps its "{". Moving is the way to hand one on.
    PipeMessage copied(moved);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(copied.GetBuffer().GetSize(), 0);
    EXPECT_EQ(moved.GetBuffer().GetSize(), 1);
}

TEST(PipeMessage, WrongModeIsReportedAndTheCallGoesOn)
{
    VellumTest::ReportCapture capture;
    PipeMessage reading("x,");
    reading.BeginGroup();
    EXPECT_TRUE(capture.HasMessage("this message handler is in read mode!"));
    EXPECT_TRUE(capture.HasCondition("!m_reading"));
    PipeMessage writing;
    // Beyond the report, the caller gets the same null as at the end of the data, so a read loop
    // simply stops.
    EXPECT_EQ(writing.ReadElement(), nullptr);
    EXPECT_TRUE(capture.HasMessage("this message handler is in write mode!"));
}
