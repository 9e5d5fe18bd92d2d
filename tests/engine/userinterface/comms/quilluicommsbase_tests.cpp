// The comms base without a socket: every catalogue message sent and received back through the base's own
// decoding, the drop of damaged messages, and the UI's narrow sends.
#include "tests/support/editorcommstesting.h"

#include "engine/comms/editormessages/message.h"

#include "tests/support/reportcapture.h"

#include <ctime>
#include <functional>
#include <random>

using namespace Vellum;
using namespace Vellum::QuillUI::Comms;
using namespace VellumTest;
namespace Serialization = Vellum::QuillUI::Serialization;

namespace
{
// Reads a big-endian 32-bit word; the caller makes sure that four bytes are there. The tests use
// these offsets: the time stamp is at 8, the message id at 12 and the size of all that follows the
// 20-byte header at 16. The body header takes 12 bytes, with the value count at 28. Each value has
// a 16-byte header; the first value has its size at 40, its kind at 44 and its bytes from 48.
u32 Word(const std::vector<u8>& bytes, size_t offset)
{
    return u32(bytes[offset]) << 24 | u32(bytes[offset + 1]) << 16 | u32(bytes[offset + 2]) << 8 | bytes[offset + 3];
}

// The bytes of a message object serialised on its own: what the editor's peers were made against.
std::vector<u8> ObjectBytes(const QuillUICommsMessage& message)
{
    DataStreamWriter stream(16, kEndianMarkerBig);
    message.Serialize(stream);
    return std::vector<u8>(stream.GetData(), stream.GetData() + stream.GetSize());
}

// The manager keeps what comms sends and delivers nothing, so a test plays the other side itself:
// it takes the bytes from manager.sent, changes them if it wants to, and hands them to
// comms.OnMessage, which decodes them and fires the events.
class CommsBaseTest : public ::testing::Test
{
protected:
    // Sends message class M's samples with send, checks that the bytes are those of the message object built
    // from them (the sends write straight from their arguments), feeds the bytes back and returns what the
    // listener of event heard, next to the text of the samples.
    template <typename M, typename E, typename SendFunction>
    std::pair<std::vector<std::string>, std::string> RoundTrip(E& event, SendFunction send)
    {
        // Made once and used for the expected text, the send and the comparison object, so that
        // all three speak of the same values.
        const auto samples = MakeSamples<M>();
        const std::string expected = std::apply([](const auto&... a) { return ShowValues(a...); }, samples);
        typename ListenerFor<E>::Type listener;
        event.Add(&listener, &decltype(listener)::On);
        std::apply(send, samples);
        EXPECT_FALSE(manager.sent.empty());
        // EXPECT_FALSE lets the test run on after a failure, and back() on an empty vector is
        // undefined, so the rest needs this guard.
        if (!manager.sent.empty())
        {
            // The send stamps the message with the clock. The comparison object takes the stamp
            // out of the sent bytes, at offset 8, so a tick between the two cannot make them
            // differ.
            std::apply([this](const auto&... a) { EXPECT_EQ(Last(), ObjectBytes(M(Word(Last(), 8), a...))); },
                       samples);
            comms.OnMessage(manager.sent.back().data(), u32(manager.sent.back().size()));
        }
        // The event holds a pointer to the listener, which is local to this call, and comms lives
        // on for the next message. The listener has to be taken off before it goes out of scope.
        event.Remove(&listener, &decltype(listener)::On);
        return {listener.calls, expected};
    }

    // Returns a copy, so the bytes stay valid when a later send makes manager.sent grow. Gives an
    // empty vector when nothing was sent.
    std::vector<u8> Last() const { return manager.sent.empty() ? std::vector<u8>() : manager.sent.back(); }

    // Declared before comms because comms is built with its address and must be destroyed first.
    KeepingCommsManager manager;
    QuillUICommsBase comms{&manager};
};
} // namespace

TEST_F(CommsBaseTest, EveryMessageComesBackToItsEventOnceWithTheValuesSent)
{
    u32 checked = 0;
// Comparing with a vector of one string checks two things at once: that the listener was called
// exactly once and that it heard the sample values. The size word at 16 leaves out the 20 bytes of
// the message header.
#define QUILL_CHECK(id, Name, direction, ...)                                                                      \
    {                                                                                                              \
        const auto [calls, expected] = RoundTrip<Message##Name>(                                                   \
            comms.OnMessage##Name, [this](const auto&... a) { comms.Send##Name(a...); });                          \
        EXPECT_EQ(calls, std::vector<std::string>{expected}) << #Name;                                            \
        EXPECT_EQ(Word(Last(), 12), u32(id)) << #Name;                                                            \
        EXPECT_EQ(Word(Last(), 16), Last().size() - 20) << #Name;                                                 \
        ++checked;                                                                                                 \
    }
// A message without values is just its two headers, 20 + 12 = 32 bytes. Its event passes nothing,
// so a counter is enough of a listener.
#define QUILL_CHECK_NONE(id, Name, direction)                                                                      \
    {                                                                                                              \
        int calls = 0;                                                                                             \
        struct Counter                                                                                             \
        {                                                                                                          \
            int* calls;                                                                                            \
            void On() { ++*calls; }                                                                                \
        } counter{&calls};                                                                                         \
        comms.OnMessage##Name.Add(&counter, &Counter::On);                                                         \
        comms.Send##Name();                                                                                        \
        EXPECT_EQ(Last().size(), 32u) << #Name;                                                                   \
        comms.OnMessage(Last().data(), u32(Last().size()));                                                        \
        comms.OnMessage##Name.Remove(&counter, &Counter::On);                                                      \
        EXPECT_EQ(calls, 1) << #Name;                                                                              \
        ++checked;                                                                                                 \
    }
// A shared message goes out under its own name and id but comes back on the event of the message
// named by Shared.
#define QUILL_CHECK_SHARED(id, Name, Shared, direction, ...)                                                       \
    {                                                                                                              \
        const auto [calls, expected] = RoundTrip<Message##Name>(                                                   \
            comms.OnMessage##Shared, [this](const auto&... a) { comms.Send##Name(a...); });                        \
        EXPECT_EQ(calls, std::vector<std::string>{expected}) << #Name;                                            \
        EXPECT_EQ(Word(Last(), 12), u32(id)) << #Name;                                                            \
        ++checked;                                                                                                 \
    }
    QUILL_EDITOR_MESSAGES(QUILL_CHECK, QUILL_CHECK_NONE, QUILL_CHECK_SHARED, QUILL_CHECK)
#undef QUILL_CHECK
#undef QUILL_CHECK_NONE
#undef QUILL_CHECK_SHARED
    EXPECT_EQ(checked, 66u);
    // The statistics belong to the whole fixture, so they add up over all the messages sent above.
    EXPECT_EQ(comms.GetMessageStatistics().messagesDispatched, 66u);
    EXPECT_EQ(comms.GetMessageStatistics().messagesMalformed, 0u);
}

TEST_F(CommsBaseTest, TheWireKindsOfTheTableMatchWhatTheClassesSend)
{
    // A reader written from the wire letters, so that the table other tools use says what really travels.
    const EditorMessageRow* rows = GetEditorMessageRows();
    // The lookups below use id - 1 as the index, so rows[8] is the row of id 9. This loop makes
    // sure that no row is missing or out of place first.
    for (u32 id = 1; id <= 66; ++id)
    {
        EXPECT_EQ(rows[id - 1].id, id);
    }
    EXPECT_STREQ(rows[8].wire, "suDu");   // file data: name, stamp, block and its size
    EXPECT_STREQ(rows[64].wire, "uD");    // component header: the size first
    EXPECT_STREQ(rows[47].wire, "siL");   // callback added
    EXPECT_STREQ(rows[36].wire, "sssu");  // keyframe remove travels as U32
    EXPECT_STREQ(rows[1].wire, "");       // save all
    EXPECT_EQ(rows[58].direction, EditorMessageDirection::Neither);
}

TEST_F(CommsBaseTest, ASelectionOfTwoNinePathsIsOneDataValueOf30Bytes)
{
    // The value is a count word followed by each path with a length word in front of it: 4 + 2 *
    // (4 + 9) = 30 bytes.
    comms.SendSetSelectedComponents(std::vector<AsciiString>{"root.aaaa", "root.bbbb"});
    const std::vector<u8> bytes = Last();
    // Header, body header, then one DATA value of 30 bytes.
    ASSERT_EQ(bytes.size(), 20u + 12 + 16 + 30);
    EXPECT_EQ(Word(bytes, 28), 1u);
    EXPECT_EQ(Word(bytes, 40), 30u);
    EXPECT_EQ(Word(bytes, 44), 20u);
    const std::string value(bytes.begin() + 48, bytes.end());
    // The length is given because the literal holds zero bytes; without it the string would end at
    // the first one and be empty.
    EXPECT_EQ(value, std::string("\0\0\0\x02\0\0\0\x09root.aaaa\0\0\0\x09root.bbbb", 30));
}

TEST_F(CommsBaseTest, ABlockLargerThanTheSendBufferLeavesInOneMessageStampedWithTheClock)
{
    const std::vector<u8> block(10000, 0x5A);
    // The clock may tick during the send, so it is read on both sides and the stamp only has to
    // lie between the two.
    const u32 before = u32(u64(std::time(nullptr)));
    comms.SendComponentState(block.data(), u32(block.size()));
    const u32 after = u32(u64(std::time(nullptr)));
    ASSERT_EQ(manager.sent.size(), 1u);
    const std::vector<u8> bytes = Last();
    // Two headers, the block as a value of 16 + 10000 bytes, and its size as a second value of 16
    // + 4 bytes.
    ASSERT_EQ(bytes.size(), 20u + 12 + 16 + 10000 + 20);
    EXPECT_EQ(Word(bytes, 16), 12u + 16 + 10000 + 20);
    EXPECT_GE(Word(bytes, 8), before);
    EXPECT_LE(Word(bytes, 8), after);
}

TEST_F(CommsBaseTest, AnSkuRecordStreamsAsNameViewportAndFallback)
{
    comms.SendProjectInfo("project", "~base", std::vector<MessageSkuDefinition>{{"~base", 1024, 768, "~default"}});
    const std::vector<u8> bytes = Last();
    // The list is the last value of the message, so its bytes are found from the end: a count of 4
    // bytes, the name in 4 + 5, width and height in 4 + 4 and the fallback in 4 + 8, together 33.
    // The numbers are big-endian: 1024 is 0x0400 and 768 is 0x0300.
    const std::string tail(bytes.end() - 33, bytes.end());
    EXPECT_EQ(tail, std::string("\0\0\0\x01"
                                "\0\0\0\x05~base\0\0\x04\0\0\0\x03\0\0\0\0\x08~default",
                                33));
}

TEST_F(CommsBaseTest, IdsOutsideTheCatalogueFireNothingAndReportNothing)
{
    int heard = 0;
    struct Any
    {
        int* heard;
        void On(const char*) { ++*heard; }
    } any{&heard};
    comms.OnMessageCustom.Add(&any, &Any::On);
    ReportCapture capture;
    // 0 and 67 lie just outside the catalogue's ids 1 to 66, and the last value has every bit set.
    for (u32 id : {0u, 67u, 0xFFFFFFFFu})
    {
        comms.SendCustom("CONNECTED");
        std::vector<u8> bytes = Last();
        // Only the id is overwritten in an otherwise sound message, so nothing but the id can be
        // the cause of what happens next. A foreign id has a counter of its own and is not taken
        // for damage.
        bytes[12] = u8(id >> 24), bytes[13] = u8(id >> 16), bytes[14] = u8(id >> 8), bytes[15] = u8(id);
        comms.OnMessage(bytes.data(), u32(bytes.size()));
    }
    EXPECT_EQ(heard, 0);
    EXPECT_TRUE(capture.Reports().empty());
    EXPECT_EQ(comms.GetMessageStatistics().messagesUnknown, 3u);
    comms.OnMessageCustom.Remove(&any, &Any::On);
}

TEST_F(CommsBaseTest, MessagesThatDisagreeWithTheirIdAreDroppedAndCounted)
{
    using namespace Vellum::QuillEditorMessages;
    // Frames the values as a proper message whatever they are, so the headers agree with the
    // content and it is the check of the values against the id that has to object.
    const auto send = [this](u32 id, std::vector<MessageBodyComponent> values) {
        DataStreamWriter writer(256, kEndianMarkerBig);
        Message(1, id, MessageBody(std::move(values))).Write(writer);
        comms.OnMessage(writer.GetData(), writer.GetSize());
    };
    std::vector<std::string> heard;
    TextListener<const char*, const char*, const char*, s32> remove;
    comms.OnMessageKeyframeRemove.Add(&remove, &decltype(remove)::On);
    TextListener<const u8*, u32> copy;
    comms.OnMessageCopy.Add(&copy, &decltype(copy)::On);
    TextListener<const char*, s32, const char* const*, u32> callback;
    comms.OnMessageCallbackAdded.Add(&callback, &decltype(callback)::On);
    TextListener<const std::vector<AsciiString>&> selection;
    comms.OnMessageSetSelectedComponents.Add(&selection, &decltype(selection)::On);
    TextListener<const Serialization::UIEditorComponentHeader&> header;
    comms.OnMessageComponentHeader.Add(&header, &decltype(header)::On);

    ReportCapture capture;
    const AsciiString a("a");
    const u8 block[4] = {1, 2, 3, 4};
    // The count word says 5, but only one path follows: a length of 1 and the letter x. That is 4
    // + 4 + 1 = 9 bytes.
    const u8 twoPaths[] = {0, 0, 0, 5, 0, 0, 0, 1, 'x'}; // five announced, one there
    // Each row breaks one rule of its message. Id 37 wants three texts and an unsigned index that
    // must fit the signed number its listener takes, so 0x80000000 is refused. Id 16 wants a block
    // and then the block's size, id 65 the size and then the block. Id 48 ends in a count followed
    // by exactly that many texts. In the last row the sizes agree, and it is the record inside the
    // block that runs out of bytes.
    const struct
    {
        const char* what;
        u32 id;
        std::vector<MessageBodyComponent> values;
    } cases[] = {
        {"too few values", 37, {MessageBodyComponent(a), MessageBodyComponent(a), MessageBodyComponent(a)}},
        {"a value of another kind", 37,
         {MessageBodyComponent(a), MessageBodyComponent(a), MessageBodyComponent(a), MessageBodyComponent(s32(1))}},
        {"an index of 2^31", 37,
         {MessageBodyComponent(a), MessageBodyComponent(a), MessageBodyComponent(a),
          MessageBodyComponent(u32(0x80000000u))}},
        {"a byte count that is not the block's", 16,
         {MessageBodyComponent(COMPONENT_TYPE_DATA, 4, block), MessageBodyComponent(u32(5))}},
        {"a short number", 16,
         {MessageBodyComponent(COMPONENT_TYPE_DATA, 4, block), MessageBodyComponent(COMPONENT_TYPE_U32, 2, block)}},
        {"a list count above its texts", 48,
         {MessageBodyComponent(a), MessageBodyComponent(s32(0)), MessageBodyComponent(u32(2)), MessageBodyComponent(a)}},
        {"a list count below its texts", 48,
         {MessageBodyComponent(a), MessageBodyComponent(s32(0)), MessageBodyComponent(u32(0)), MessageBodyComponent(a)}},
        {"a path list longer than its bytes", 63, {MessageBodyComponent(COMPONENT_TYPE_DATA, 9, twoPaths)}},
        {"a header count that is not the block's", 65,
         {MessageBodyComponent(u32(3)), MessageBodyComponent(COMPONENT_TYPE_DATA, 4, block)}},
        {"a header record cut short", 65,
         {MessageBodyComponent(u32(4)), MessageBodyComponent(COMPONENT_TYPE_DATA, 4, block)}},
    };
    u64 dropped = 0;
    for (const auto& c : cases)
    {
        send(c.id, c.values);
        // Checked after every row, so a row that is let through or counted twice is named by its
        // own text.
        EXPECT_EQ(comms.GetMessageStatistics().messagesMalformed, ++dropped) << c.what;
    }
    EXPECT_TRUE(remove.calls.empty() && copy.calls.empty() && callback.calls.empty() && selection.calls.empty() &&
                header.calls.empty());
    // Each refusal gives one warning, ten in all.
    EXPECT_EQ(capture.Warnings(), std::size(cases));
    EXPECT_EQ(comms.GetMessageStatistics().messagesDispatched, 0u);

    // The next sound message is dispatched; an empty text list arrives as a null list of 0.
    send(48, {MessageBodyComponent(a), MessageBodyComponent(s32(-3)), MessageBodyComponent(u32(0))});
    // A single call: the refused messages above left nothing behind that would disturb this one.
    EXPECT_EQ(callback.calls, std::vector<std::string>{"\"a\"|-3|[]0"});
}

TEST_F(CommsBaseTest, ReportsOfOneCheckStopAfterTenWithOneLineSayingSo)
{
    ReportCapture capture;
    // All thirty messages are the same, so they fail the same check and share its limit on
    // reports.
    const u8 junk[40] = {'Q', 'E', 'P', 'X'};
    for (int i = 0; i < 30; ++i)
    {
        comms.OnMessage(junk, sizeof(junk));
    }
    // Ten warnings and the line that announces the silence make 11. The limit holds back the
    // reports only; the malformed counter still goes up to 30.
    EXPECT_EQ(capture.Warnings(), 11u);
    EXPECT_TRUE(capture.MessageContains("suppressed"));
    EXPECT_EQ(comms.GetMessageStatistics().messagesMalformed, 30u);
}

TEST_F(CommsBaseTest, EveryCutAndRandomDamageOfEveryMessageIsDroppedOrDecodedWithinItsBytes)
{
    // One sample message of each id, the bytes kept.
    std::vector<std::vector<u8>> messages;
// Last() gives a copy, so each stored message stays as it was sent while the later ones follow.
#define QUILL_KEEP(id, Name, direction, ...)                                                                       \
    std::apply([this](const auto&... a) { comms.Send##Name(a...); }, MakeSamples<Message##Name>());                \
    messages.push_back(Last());
#define QUILL_KEEP_NONE(id, Name, direction)                                                                       \
    comms.Send##Name();                                                                                            \
    messages.push_back(Last());
#define QUILL_KEEP_SHARED(id, Name, Shared, direction, ...) QUILL_KEEP(id, Name, direction, __VA_ARGS__)
    QUILL_EDITOR_MESSAGES(QUILL_KEEP, QUILL_KEEP_NONE, QUILL_KEEP_SHARED, QUILL_KEEP)
#undef QUILL_KEEP
#undef QUILL_KEEP_NONE
#undef QUILL_KEEP_SHARED
    ASSERT_EQ(messages.size(), 66u);

    ReportCapture capture;
    u64 sent = 0;
    for (const std::vector<u8>& message : messages)
    {
        // Every length from 0 up to one byte short of the whole message. The cut is copied into a
        // vector of its own, so a read past the cut leaves that vector's bytes instead of landing
        // in the rest of the message.
        for (size_t size = 0; size < message.size(); ++size)
        {
            const std::vector<u8> cut(message.begin(), message.begin() + size);
            comms.OnMessage(cut.data(), u32(size));
            ++sent;
        }
    }
    // Every cut loses a value or the body's end: none reaches a listener.
    EXPECT_EQ(comms.GetMessageStatistics().messagesMalformed, sent);
    EXPECT_EQ(comms.GetMessageStatistics().messagesDispatched, 0u);

    // The seed is fixed and the numbers are used with plain remainders, so each run makes the same
    // damage and a failure can be repeated.
    std::mt19937 random(5959);
    // Values likely to upset size arithmetic: 12, 16 and 20 are the sizes of the body, value and
    // message headers, and the last three lie around the signed limit and at the unsigned maximum.
    const u32 edges[] = {0, 1, 4, 12, 16, 20, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF};
    for (int round = 0; round < 10000; ++round)
    {
        std::vector<u8> bytes = messages[random() % messages.size()];
        switch (random() % 3)
        {
        case 0:
            // The byte is combined with 1 to 255 and not with 0, so it is sure to change.
            bytes[random() % bytes.size()] ^= u8(1 + random() % 255);
            break;
        case 1: {
            // Picks a whole word on a 4-byte boundary. In a message of 32 bytes the index is 0 to
            // 7, so the highest offset is 28 and the word ends with the message.
            const size_t offset = (random() % (bytes.size() / 4)) * 4;
            const u32 word = edges[random() % std::size(edges)];
            bytes[offset] = u8(word >> 24), bytes[offset + 1] = u8(word >> 16), bytes[offset + 2] = u8(word >> 8),
            bytes[offset + 3] = u8(word);
            break;
        }
        default: {
            // A header length from 0 to 40, of the message or of its first value.
            const size_t offset = (random() % 2 == 0 || bytes.size() < 48) ? 4 : 36;
            // The first value's header length is at 36, which exists only if the message has a
            // value. A message with one has at least 48 bytes, so shorter ones use the message
            // header's length at 4. The number is big-endian, so 0 to 40 fits in the last byte.
            bytes[offset] = 0, bytes[offset + 1] = 0, bytes[offset + 2] = 0, bytes[offset + 3] = u8(random() % 41);
            break;
        }
        }
        // Damage inside a text can leave a message that still decodes, so the test cannot know
        // which counter will move. It adds up all three and asks that each message ends in exactly
        // one of them.
        const u64 before = comms.GetMessageStatistics().messagesDispatched + comms.GetMessageStatistics().messagesMalformed +
                           comms.GetMessageStatistics().messagesUnknown;
        comms.OnMessage(bytes.data(), u32(bytes.size()));
        const u64 after = comms.GetMessageStatistics().messagesDispatched + comms.GetMessageStatistics().messagesMalformed +
                          comms.GetMessageStatistics().messagesUnknown;
        EXPECT_EQ(after, before + 1);
    }
    // A sound message is still dispatched after all of it.
    const u64 dispatched = comms.GetMessageStatistics().messagesDispatched;
    comms.OnMessage(messages[0].data(), u32(messages[0].size()));
    EXPECT_EQ(comms.GetMessageStatistics().messagesDispatched, dispatched + 1);
}

TEST_F(CommsBaseTest, TheUisNarrowSendsLeaveAsTheirCatalogueMessages)
{
    // Called through the interface the UI uses, whose function names differ from those of the
    // catalogue. The id at offset 12 shows which message each call turned into.
    UIEditorComms& ui = comms;
    ui.SendPropertyChanged("root.a", "Position", "~base", "1,2");
    EXPECT_EQ(Word(Last(), 12), 6u);
    const u8 packet[3] = {7, 8, 9};
    ui.SendData(packet, 3);
    EXPECT_EQ(Word(Last(), 12), 62u);
    EXPECT_EQ(Word(Last(), 44), u32(QuillEditorMessages::COMPONENT_TYPE_DATA)); // DATA first, then the count
    QuillUI::Serialization::UIEditorComponentHeader header;
    header.path = "root.a";
    ui.SendComponentSummary(header);
    EXPECT_EQ(Word(Last(), 12), 65u);
    EXPECT_EQ(Word(Last(), 44), u32(QuillEditorMessages::COMPONENT_TYPE_U32)); // the count first
    ui.SendAnimationStarted("root.a", "spin", 250);
    EXPECT_EQ(Word(Last(), 12), 18u);
    ui.SendAnimationStopped("root.a", "spin");
    EXPECT_EQ(Word(Last(), 12), 19u);
    ui.SendAnimationTime("root.a", "spin", 500);
    EXPECT_EQ(Word(Last(), 12), 21u);
}

TEST_F(CommsBaseTest, EachMessageWritesTheBytesOfItsValueRecordsFramedOneAfterTheOther)
{
    // Every message is written straight into its stream. Its values read back as records, and those
    // records framed into a message again, must give the same bytes: sizes, counts and headers included. Each
    // goes into a stream behind a few bytes and a larger message, so that the sizes put in once the values
    // are written land in its own header.
    u32 checked = 0;
    const std::vector<u8> big(5000, 0x33);
    // The assertions here return from this lambda only. After a failure the next message is still
    // tried, but checked is not raised, so the count of 66 at the end fails as well.
    const auto check = [&](const QuillUICommsMessage& message, const char* name) {
        DataStreamWriter stream(16, kEndianMarkerBig);
        // Three bytes in front make the message start at an odd offset, so a size written at a
        // place counted from the start of the stream would miss its header.
        stream << u8(0xEE) << u8(0xEE) << u8(0xEE);
        QuillUI::Comms::MessageCopy(3, big.data(), u32(big.size())).Serialize(stream);
        // The start is 3 bytes plus the large message of 20 + 12 + 16 + 5000 + 20, which makes
        // 5071. Taken before the message is written, it marks where its own bytes begin.
        const u32 start = stream.GetSize();
        message.Serialize(stream);
        const std::vector<u8> bytes(stream.GetData() + start, stream.GetData() + stream.GetSize());

        QuillEditorMessages::Message read;
        ASSERT_EQ(QuillEditorMessages::Message::Read(bytes.data(), u32(bytes.size()), read),
                  QuillEditorMessages::MessageCheck::Passed)
            << name;
        std::vector<QuillEditorMessages::MessageBodyComponent> records;
        message.GetComponents(records);
        // Compares the count announced in the written bytes with the records the message object
        // gives, before those records are framed again.
        ASSERT_EQ(records.size(), read.GetBody().GetComponentCount()) << name;
        DataStreamWriter framed(4096, kEndianMarkerBig);
        QuillEditorMessages::Message(message.GetTimeStamp(), message.GetMessageId(),
                                     QuillEditorMessages::MessageBody(records))
            .Write(framed);
        EXPECT_EQ(bytes, std::vector<u8>(framed.GetData(), framed.GetData() + framed.GetSize())) << name;
        ++checked;
    };
// The fixed stamp 77 goes into the message and comes back through GetTimeStamp for the second
// framing, so the clock has no part in the comparison.
#define QUILL_FRAME(id, Name, direction, ...)                                                                      \
    std::apply([&](const auto&... a) { check(QuillUI::Comms::Message##Name(77, a...), #Name); },                 \
               MakeSamples<QuillUI::Comms::Message##Name>());
// The messages without values share one class, so the id has to be passed in.
#define QUILL_FRAME_NONE(id, Name, direction) check(MessageNoBody(77, id), #Name);
#define QUILL_FRAME_SHARED(id, Name, Shared, direction, ...) QUILL_FRAME(id, Name, direction)
    QUILL_EDITOR_MESSAGES(QUILL_FRAME, QUILL_FRAME_NONE, QUILL_FRAME_SHARED, QUILL_FRAME)
#undef QUILL_FRAME
#undef QUILL_FRAME_NONE
#undef QUILL_FRAME_SHARED
    EXPECT_EQ(checked, 66u);
}

TEST_F(CommsBaseTest, AShortMessageSentAfterALongOneLeavesWithItsOwnBytesOnly)
{
    const std::vector<u8> big(9000, 0x44);
    comms.SendComponentState(big.data(), u32(big.size()));
    comms.SendCustom("hi");
    ASSERT_EQ(manager.sent.size(), 2u);
    DataStreamWriter alone(4096, kEndianMarkerBig);
    // Built with the stamp of the message just sent and written into a new stream, which can hold
    // nothing of the long message.
    QuillUI::Comms::MessageCustom(Word(Last(), 8), "hi").Serialize(alone);
    EXPECT_EQ(Last(), std::vector<u8>(alone.GetData(), alone.GetData() + alone.GetSize()));
    // The text value takes 3 bytes: the two letters and a closing zero.
    EXPECT_EQ(Last().size(), 20u + 12 + 16 + 3);
}

TEST_F(CommsBaseTest, SendArgumentsThatBecomeOtherValuesLeaveTheBytesOfTheirMessageObject)
{
    // Every message's samples are checked on their round trip; these are the arguments a send turns into
    // something else: null and empty texts, a null block with a size, a null text list with a count, a null
    // text inside a list, a text given as an engine string, a boolean given as a number.
    const u8 bytes[3] = {1, 2, 3};
    const char* const texts[3] = {"one", nullptr, ""};
    // The length of 3 is given so that the zero in the middle becomes part of the string; without
    // it the text would end after the a.
    const AsciiString withZero("a\0b", 3);
    // expected is a function of the time stamp because the stamp is known only after send has run.
    // Both functions capture the local arrays and strings by reference, so the table must not
    // outlive this test.
    struct Case
    {
        const char* what;
        std::function<void()> send;
        std::function<std::vector<u8>(u32)> expected;
    };
    const Case cases[] = {
        {"null text", [&] { comms.SendCustom(nullptr); },
         [&](u32 s) { return ObjectBytes(MessageCustom(s, static_cast<const char*>(nullptr))); }},
        {"empty text", [&] { comms.SendDeleteComponent(""); },
         [&](u32 s) { return ObjectBytes(MessageDeleteComponent(s, "")); }},
        {"engine string holding a zero", [&] { comms.SendDeleteComponent(withZero); },
         [&](u32 s) { return ObjectBytes(MessageDeleteComponent(s, withZero)); }},
        {"null block with a size", [&] { comms.SendCopy(static_cast<const u8*>(nullptr), 5u); },
         [&](u32 s) { return ObjectBytes(MessageCopy(s, static_cast<const u8*>(nullptr), 5u)); }},
        {"block of size 0", [&] { comms.SendCopy(bytes, 0u); },
         [&](u32 s) { return ObjectBytes(MessageCopy(s, bytes, 0u)); }},
        {"null text list with a count",
         [&] { comms.SendCallbackAdded("root", s32(-2), static_cast<const char* const*>(nullptr), 3u); },
         [&](u32 s)
         {
             return ObjectBytes(
                 MessageCallbackAdded(s, "root", s32(-2), static_cast<const char* const*>(nullptr), 3u));
         }},
        {"text list with null and empty texts", [&] { comms.SendCallbackAdded("root", s32(4), texts, 3u); },
         [&](u32 s) { return ObjectBytes(MessageCallbackAdded(s, "root", s32(4), texts, 3u)); }},
        {"boolean from a number", [&] { comms.SendSetComponentSelected("root", 7); },
         [&](u32 s) { return ObjectBytes(MessageSetComponentSelected(s, "root", 7)); }},
    };
    for (const Case& c : cases)
    {
        c.send();
        // The stamp is read from the sent bytes and passed on, so both sides carry the same time.
        // The check is that the direct send and the message object agree on every byte; it does
        // not spell out what those bytes are.
        EXPECT_EQ(Last(), c.expected(Word(Last(), 8))) << c.what;
    }
}
