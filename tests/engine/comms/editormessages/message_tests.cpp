// Whole editor messages: the bytes of header and body, round trips, and the checks that keep a damaged
// payload from being read outside its bytes.
#include "engine/comms/editormessages/message.h"
#include "engine/file/datastreamwriter.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Vellum;
using namespace Vellum::QuillEditorMessages;

namespace
{
// Writes messages to big-endian bytes, changes chosen words and reads the result back. Parse hands
// the bytes to Message::Read, whose MessageCheck tells which check refused them. Most tests start
// from the one Sample message, which fixes the offsets they damage: the message header fills bytes
// 0 to 19, the body header 20 to 31, and the first value's header starts at 32. A refused message
// has to leave the output without values, so that a caller cannot use half of one.
std::vector<u8> Bytes(const Message& message)
{
    DataStreamWriter writer(4096, kEndianMarkerBig);
    message.Write(writer);
    return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
}

// Stores the highest byte first, as the wire does: the word 2 at offset 28 becomes 0, 0, 0, 2 in
// bytes 28 to 31.
void PutWord(std::vector<u8>& bytes, size_t offset, u32 word)
{
    for (int i = 0; i < 4; ++i)
    {
        bytes[offset + i] = u8(word >> (24 - 8 * i));
    }
}

// One value of every kind.
Message Sample()
{
    // The sizes behind the damage cases: seven value headers of 16 bytes make 112, the data is 15
    // + 4 + 4 + 0 + 5 + 8 + 4 = 40 (the text counts its closing zero, the empty text has no
    // bytes), and the body header adds 12. That gives a body of 164 bytes and a message of 184.
    // Adding or changing a value shifts these numbers.
    std::vector<MessageBodyComponent> values;
    values.emplace_back(AsciiString("root.menu.play"));
    values.emplace_back(u32(42));
    values.emplace_back(s32(-1));
    values.emplace_back(AsciiString(""));
    // The size is given apart from the bytes, so the leading zero byte does not end the data.
    values.emplace_back(COMPONENT_TYPE_DATA, 5, "\x00\x01\x02\x03\x04");
    values.emplace_back(u64(0x1122334455667788ull));
    // 0.25 has an exact binary form, so the test can compare it with plain equality.
    values.emplace_back(0.25f);
    return Message(0x5A5A0001, 5, MessageBody(std::move(values)));
}

MessageCheck Parse(const std::vector<u8>& bytes, Message& out)
{
    return Message::Read(bytes.data(), u32(bytes.size()), out);
}
} // namespace

TEST(EditorMessage, AMessageWithoutValuesIsTheTwoHeadersIn32Bytes)
{
    const std::vector<u8> bytes = Bytes(Message(0x01020304, 2, MessageBody()));
    // Five words of message header: signature, header length 20, stamp, id and body size. Three
    // words of body header follow: signature, header length 12 and value count 0. The body size is
    // 12 even without values, because it counts the body's own header.
    const std::vector<u8> expected = {'Q', 'E', 'P', 'M', 0, 0, 0, 20, 1, 2, 3, 4, 0, 0, 0, 2, 0, 0, 0, 12,
                                      'Q', 'E', 'M', 'B', 0, 0, 0, 12, 0, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
}

TEST(EditorMessage, ValuesOfEveryKindComeBackWithTheStampAndId)
{
    const std::vector<u8> bytes = Bytes(Sample());
    Message back;
    ASSERT_EQ(Parse(bytes, back), MessageCheck::Passed);
    EXPECT_EQ(back.GetHeader().timeStamp, 0x5A5A0001u);
    EXPECT_EQ(back.GetHeader().GetMessageId(), 5u);
    EXPECT_EQ(back.GetHeader().bodySize, bytes.size() - 20);
    const MessageBody& body = back.GetBody();
    ASSERT_EQ(body.GetComponentCount(), 7u);
    EXPECT_STREQ(body.GetComponent(0)->GetString(), "root.menu.play");
    EXPECT_EQ(body.GetComponent(1)->GetU32(), 42u);
    EXPECT_EQ(body.GetComponent(2)->GetS32(), -1);
    EXPECT_STREQ(body.GetComponent(3)->GetString(), "");
    ASSERT_EQ(body.GetComponent(4)->GetDataSize(), 5u);
    EXPECT_EQ(body.GetComponent(4)->GetData()[4], 4);
    EXPECT_EQ(body.GetComponent(5)->GetU64(), 0x1122334455667788ull);
    EXPECT_EQ(body.GetComponent(6)->GetDec32(), 0.25f);
    // One index past the last value yields null rather than reading beyond the list.
    EXPECT_EQ(body.GetComponent(7), nullptr);
    // Writing the parsed message again must give the same bytes, which also covers fields that no
    // getter above looked at.
    EXPECT_EQ(Bytes(back), bytes);
}

TEST(EditorMessage, ALargeDataValueLeavesWholeWithItsBodySize)
{
    // Larger than the 4096 the writer in Bytes is made with, so the message does not fit that
    // first size and must still come out whole.
    std::vector<u8> block(10000);
    for (size_t i = 0; i < block.size(); ++i)
    {
        // Neighbouring bytes differ and the pattern repeats only after 256, so a block shifted by
        // a few bytes would not compare equal.
        block[i] = u8(i * 7);
    }
    std::vector<MessageBodyComponent> values;
    values.emplace_back(COMPONENT_TYPE_DATA, u32(block.size()), block.data());
    values.emplace_back(u32(block.size()));
    const std::vector<u8> bytes = Bytes(Message(1, 62, MessageBody(std::move(values))));
    // Message header 20, body header 12, then the data value as 16 + 10000 and the u32 as 16 + 4.
    ASSERT_EQ(bytes.size(), 20u + 12 + 16 + 10000 + 20);
    // The last word of the message header, put together from its bytes: 10048, the total of 10068
    // less the 20 header bytes.
    EXPECT_EQ(bytes[16] << 24 | bytes[17] << 16 | bytes[18] << 8 | bytes[19], 12 + 16 + 10000 + 20);
    Message back;
    ASSERT_EQ(Parse(bytes, back), MessageCheck::Passed);
    EXPECT_TRUE(std::equal(block.begin(), block.end(), back.GetBody().GetComponent(0)->GetData()));
}

TEST(EditorMessage, LongerHeadersAndTrailingBytesAreAccepted)
{
    std::vector<u8> bytes = Bytes(Sample());
    // Four more header bytes before the body, and some bytes after the message.
    bytes.insert(bytes.begin() + 20, {0xAB, 0xAB, 0xAB, 0xAB});
    // The header now claims 24 bytes, so the reader has to find the body by this length and not at
    // a fixed offset of 20. The body size of 164 stays as it was.
    PutWord(bytes, 4, 24);
    // Header and body end at 24 + 164 = 188, and the payload is now 191 bytes long. The three
    // extra bytes must be ignored.
    bytes.insert(bytes.end(), {1, 2, 3});
    Message back;
    ASSERT_EQ(Parse(bytes, back), MessageCheck::Passed);
    EXPECT_EQ(back.GetBody().GetComponentCount(), 7u);
    EXPECT_EQ(back.GetBody().GetComponent(1)->GetU32(), 42u);
}

TEST(EditorMessage, DamagedHeadersAndBodiesAreRefusedByTheirCheck)
{
    const std::vector<u8> good = Bytes(Sample());
    // 164 for the sample. A claim of 165 exceeds what the payload holds and fails as a body size.
    // 163 fits the payload, but the last value then ends one byte past the body and is refused
    // there. 0 also fits, but leaves no room for the body's own header.
    const u32 bodySize = u32(good.size() - 20);
    // Each case overwrites a single word of a sound message and names the check that must catch
    // it. Where a damage could upset several checks, the expected one also fixes their order: the
    // shortened text is refused for its missing zero before the next value's header is looked at.
    const struct
    {
        const char* what;
        size_t offset;
        u32 word;
        MessageCheck check;
    } cases[] = {
        {"message signature", 0, 0x5145504E, MessageCheck::MessageSignature},
        {"header length 0", 4, 0, MessageCheck::MessageHeaderLength},
        {"header length 19", 4, 19, MessageCheck::MessageHeaderLength},
        {"header length past the payload", 4, u32(good.size()) + 1, MessageCheck::MessageHeaderLength},
        {"header length 0xFFFFFFFF", 4, 0xFFFFFFFF, MessageCheck::MessageHeaderLength},
        {"body size one too many", 16, bodySize + 1, MessageCheck::BodySize},
        {"body size 0xFFFFFFFF", 16, 0xFFFFFFFF, MessageCheck::BodySize},
        {"body size 0", 16, 0, MessageCheck::BodyHeaderLength},
        {"body cut inside the values", 16, bodySize - 1, MessageCheck::ComponentHeader},
        {"body signature", 20, 0x51454D41, MessageCheck::BodySignature},
        {"body header length 11", 24, 11, MessageCheck::BodyHeaderLength},
        {"body header length past the body", 24, bodySize + 1, MessageCheck::BodyHeaderLength},
        {"count 0xFFFFFFFF", 28, 0xFFFFFFFF, MessageCheck::ComponentCount},
        {"count one more than fits", 28, (bodySize - 12) / 16 + 1, MessageCheck::ComponentCount},
        {"count one more than sent", 28, 8, MessageCheck::ComponentHeader},
        {"first value's signature", 32, 0, MessageCheck::ComponentSignature},
        {"first value's size 0xFFFFFFFF", 40, 0xFFFFFFFF, MessageCheck::ComponentHeader},
        {"first value's zero dropped", 40, 14, MessageCheck::StringTerminator},
    };
    // The count cases in numbers: 152 bytes of values could hold at most 152 / 16 = 9 headers, so
    // a count of 10 is refused outright. A count of 8 is possible by that measure and fails only
    // when the eighth header is not there.
    for (const auto& c : cases)
    {
        // A fresh copy for each case, so that damages do not add up.
        std::vector<u8> bytes = good;
        PutWord(bytes, c.offset, c.word);
        Message back;
        EXPECT_EQ(Parse(bytes, back), c.check) << c.what;
        if (c.check != MessageCheck::Passed)
        {
            EXPECT_EQ(back.GetBody().GetComponentCount(), 0u) << c.what;
        }
    }
    // Fewer values than sent is a smaller, sound message.
    std::vector<u8> fewer = good;
    // The reader stops after two values; the bytes of the other five remain inside the body and do
    // no harm.
    PutWord(fewer, 28, 2);
    Message back;
    EXPECT_EQ(Parse(fewer, back), MessageCheck::Passed);
    EXPECT_EQ(back.GetBody().GetComponentCount(), 2u);
}

TEST(EditorMessage, EveryTruncationIsRefusedAndNothingIsReadPastIt)
{
    const std::vector<u8> good = Bytes(Sample());
    // Runs from no bytes at all up to one byte short of the whole, since the full size would pass.
    for (size_t size = 0; size < good.size(); ++size)
    {
        // A copy of exactly size bytes, so that a read past it is caught by the address checker.
        const std::vector<u8> cut(good.begin(), good.begin() + size);
        Message back;
        EXPECT_NE(Message::Read(cut.empty() ? nullptr : cut.data(), u32(size), back), MessageCheck::Passed)
            << size;
    }
}

TEST(EditorMessage, RandomDamageIsRefusedOrStaysWithinTheBytes)
{
    const std::vector<u8> good = Bytes(Sample());
    // The fixed seed makes a failing round come up again when the same build is run again.
    std::mt19937 random(59);
    // Values on and just beside the header sizes 12, 16 and 20, and large ones whose sums overflow
    // 32 bits: 0xFFFFFFF0 + 16 wraps to 0 and would look small.
    const u32 words[] = {0, 1, 11, 12, 15, 16, 19, 20, 24, 40, 0x7FFFFFFF, 0x80000000, 0xFFFFFFF0, 0xFFFFFFFF};
    u32 refused = 0;
    for (int round = 0; round < 10000; ++round)
    {
        std::vector<u8> bytes = good;
        const int damages = 1 + int(random() % 3);
        for (int d = 0; d < damages; ++d)
        {
            switch (random() % 4)
            {
            case 0: // a flipped byte
                // The mask is between 1 and 255, never 0, so the byte really changes.
                bytes[random() % bytes.size()] ^= u8(1 + random() % 255);
                break;
            case 1: // a word of the headers, sizes or counts set to an edge value
                PutWord(bytes, (random() % (bytes.size() / 4)) * 4, words[random() % std::size(words)]);
                break;
            case 2: // a header length from 0 to 40
                PutWord(bytes, (random() % 2) ? 4 : 24, u32(random() % 41));
                break;
            default: // cut short
                bytes.resize(random() % bytes.size());
                break;
            }
            // Too short for one whole word: the next damage could otherwise take a remainder by
            // bytes.size() / 4, which is 0 here.
            if (bytes.size() < 4)
            {
                break;
            }
        }
        Message back;
        const MessageCheck check = Message::Read(bytes.empty() ? nullptr : bytes.data(), u32(bytes.size()), back);
        if (check != MessageCheck::Passed)
        {
            // Not every damage has to be refused: a changed byte inside a number's value, for
            // instance, leaves a sound message. Both outcomes are therefore accepted, each with
            // its own checks.
            ++refused;
            EXPECT_EQ(back.GetBody().GetComponentCount(), 0u);
            continue;
        }
        // What passed lies within the payload: header, body and values add up to no more than its bytes.
        EXPECT_LE(u64(back.GetHeader().headerLength) + back.GetBody().GetSize(), bytes.size());
        for (const MessageBodyComponent& value : back.GetBody().GetComponents())
        {
            // A text that passed is either empty or closed by a zero within its own bytes, so
            // reading it as a C string cannot run past them.
            if (value.GetType() == COMPONENT_TYPE_STRING && value.GetDataSize() != 0)
            {
                EXPECT_EQ(value.GetData()[value.GetDataSize() - 1], 0);
            }
        }
    }
    // Keeps the test meaningful: if more than half of the 10000 rounds were not refused, the
    // damage would hardly be exercising the checks.
    EXPECT_GT(refused, 5000u);
}
