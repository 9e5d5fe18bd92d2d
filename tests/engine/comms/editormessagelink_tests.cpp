// The comms base on a real socket against the Python editor stand-in, which decodes every message from its
// own table, checks it against the catalogue and sends it back encoded anew.
#include "linkfixture.h"

#include "engine/userinterface/comms/quilluicommsbase.h"

#include "tests/support/editorcommstesting.h"
#include "tests/support/programruntimefolder.h"
#include "tests/support/reportcapture.h"

#include <sys/stat.h>
#include <unistd.h>

// Drives a QuillUICommsBase over a real socket with a separate peer process at the other end, and
// compares what arrives there and what comes back with what was sent. The two fixtures work from
// opposite sides. In the first the test owns the comms object and tells the peer to connect to it;
// in the second the peer listens first and the program's own manager is reached through the C
// exports. Events are dispatched during updates, so the tests pump until a condition holds and
// only then read the peer's answer lines or the listeners' records.
extern "C" void Vellum_UpdateCommsManager();
extern "C" bool Vellum_QuillUICommsBase_Init();
extern "C" bool Vellum_QuillUICommsBase_Connect();
extern "C" bool Vellum_QuillUICommsBase_IsConnected();

using namespace Vellum;
using namespace Vellum::QuillUI::Comms;
using namespace VellumTest;

namespace
{
class EditorMessageLinkTest : public LinkTest
{
protected:
    // The comms object comes first because the peer connects to its socket. The connect command is
    // repeated until the peer answers ok, since an early try may find no socket yet. Pumping then
    // waits for this side to see the connection too, so that a test can send at once.
    void SetUp() override
    {
        manager.Init(true);
        comms = std::make_unique<QuillUICommsBase>(&manager);
        ASSERT_TRUE(WaitUntil([&] {
            return peer.Command("connect " + folder.SocketPath(QuillUICommsBase::kName)) == "ok";
        }));
        ASSERT_TRUE(Pump([&] { return comms->IsConnected(); }));
    }
    // Releases the comms object while the peer and the manager it was given are both still alive.
    void TearDown() override { comms.reset(); }

    // The peer's reflect answer: one line per message.
    std::vector<std::string> Reflect(size_t count)
    {
        std::vector<std::string> lines;
        // The peer answers first with the number of lines that follow, then with the lines
        // themselves.
        const std::string first = peer.Command("reflect " + std::to_string(count) + " 20");
        // An answer that is no number gives 0, so no lines are read and the count check below
        // fails with that answer as its text.
        const long n = std::atol(first.c_str());
        for (long i = 0; i < n; ++i)
        {
            // Exactly the announced number of lines is taken. One left behind would be read as the
            // answer to the next command.
            lines.push_back(peer.Answer());
        }
        EXPECT_EQ(size_t(n), count) << first;
        return lines;
    }

    EditorPeerProcess peer;
    std::unique_ptr<QuillUICommsBase> comms;
};
} // namespace

TEST_F(EditorMessageLinkTest, EveryMessageTravelsToThePeerAndBackToItsEventWithEqualValues)
{
    // Indexed by message id. The ids run from 1 to 66, so entry 0 stays empty.
    std::vector<std::string> expected[67];
// For one message with values: hooks a listener to its event, notes the sample values as text
// under its id, then sends them. Sending only queues or writes here; the listeners are compared
// after the peer has sent the messages back.
#define QUILL_LISTEN(id, Name, direction, ...)                                                                     \
    ListenerFor<decltype(comms->OnMessage##Name)>::Type listener##Name;                                            \
    comms->OnMessage##Name.Add(&listener##Name, &decltype(listener##Name)::On);                                    \
    const auto samples##Name = MakeSamples<Message##Name>();                                                      \
    expected[id].push_back(std::apply([](const auto&... a) { return ShowValues(a...); }, samples##Name));         \
    std::apply([this](const auto&... a) { comms->Send##Name(a...); }, samples##Name);
#define QUILL_LISTEN_NONE(id, Name, direction)                                                                     \
    ListenerFor<Event0>::Type listener##Name;                                                                      \
    comms->OnMessage##Name.Add(&listener##Name, &decltype(listener##Name)::On);                                    \
    expected[id].push_back("");                                                                                    \
    comms->Send##Name();
// A message that shares another's event gets no listener of its own. Its values are appended to
// entry 35, so the listener of id 35 must have heard both.
#define QUILL_LISTEN_SHARED(id, Name, Shared, direction, ...)                                                      \
    const auto samples##Name = MakeSamples<Message##Name>();                                                      \
    expected[35].push_back(std::apply([](const auto&... a) { return ShowValues(a...); }, samples##Name));         \
    std::apply([this](const auto&... a) { comms->Send##Name(a...); }, samples##Name);
    // Expands the whole catalogue in order, which is also the order of sending; the check of line
    // i against id i + 1 relies on that.
    QUILL_EDITOR_MESSAGES(QUILL_LISTEN, QUILL_LISTEN_NONE, QUILL_LISTEN_SHARED, QUILL_LISTEN)

    ASSERT_TRUE(Pump([&] { return peer.Stat("data") >= 66; }));
    const std::vector<std::string> lines = Reflect(66);
    for (size_t i = 0; i < lines.size(); ++i)
    {
        // The compared prefix is "ok ", the id and a space. For i = 9 that is 3 + 2 + 1 = 6
        // characters, "ok 10 ". With the closing space, id 1 cannot pass on a line of id 10.
        EXPECT_EQ(lines[i].substr(0, 3 + std::to_string(i + 1).size() + 1), "ok " + std::to_string(i + 1) + " ")
            << lines[i];
    }
    // The wait accepts 66 or more and the next check asks for exactly 66, so a message dispatched
    // twice by then is noticed.
    ASSERT_TRUE(Pump([&] { return comms->GetMessageStatistics().messagesDispatched >= 66; }));
    EXPECT_EQ(comms->GetMessageStatistics().messagesDispatched, 66u);
    EXPECT_EQ(comms->GetMessageStatistics().messagesMalformed, 0u);

#define QUILL_COMPARE(id, Name, direction, ...) EXPECT_EQ(listener##Name.calls, expected[id]) << #Name;
#define QUILL_COMPARE_NONE(id, Name, direction) EXPECT_EQ(listener##Name.calls, expected[id]) << #Name;
// Empty on purpose: the values of the shared message are already part of the comparison for id 35.
#define QUILL_COMPARE_SHARED(id, Name, Shared, direction, ...)
    QUILL_EDITOR_MESSAGES(QUILL_COMPARE, QUILL_COMPARE_NONE, QUILL_COMPARE_SHARED, QUILL_COMPARE)
    // Ids 35 and 36 both reached the one event, in the order sent.
    EXPECT_EQ(listenerKeyframeAdd.calls.size(), 2u);
#undef QUILL_LISTEN
#undef QUILL_LISTEN_NONE
#undef QUILL_LISTEN_SHARED
#undef QUILL_COMPARE
#undef QUILL_COMPARE_NONE
#undef QUILL_COMPARE_SHARED
}

// A message that arrives in pieces must be held until it is whole and then dispatched once, and a
// reply sent from inside the listener must not need another update to leave.
TEST_F(EditorMessageLinkTest, TheHandshakeWrittenByteByByteFiresOnceAndTheAnswerLeavesInThatUpdate)
{
    // Counts each text it hears but answers only the handshake, so an unexpected second message
    // shows in the count without causing another reply.
    struct Handshake
    {
        QuillUICommsBase* comms;
        int heard = 0;
        void On(const char* text)
        {
            ++heard;
            if (std::string(text) == "CONNECTED")
            {
                comms->SendCustom("CONNECTED");
            }
        }
    } handshake{comms.get()};
    comms->OnMessageCustom.Add(&handshake, &Handshake::On);
    ASSERT_EQ(peer.Command("custom CONNECTED bytewise"), "ok");
    ASSERT_TRUE(Pump([&] { return handshake.heard > 0; }));
    // No further update: the answer went out with the update that dispatched the handshake.
    EXPECT_EQ(peer.Command("wait-data 1 10"), "ok");
    const std::vector<std::string> lines = Reflect(1);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "ok 1 Custom 'CONNECTED'");
    // Read again after the reply has made its way to the peer: the single bytes led to one event,
    // not several.
    EXPECT_EQ(handshake.heard, 1);
    comms->OnMessageCustom.Remove(&handshake, &Handshake::On);
}

TEST_F(EditorMessageLinkTest, ThePropertyChangeSyncPacketAndDescriptionReachThePeerAsTheirIds)
{
    // The calls go through the UIEditorComms interface, the way a caller that knows nothing of
    // messages would make them. Each has to come out as the right message id: 6, 62 and 65.
    UIEditorComms& ui = *comms;
    ui.SendPropertyChanged("root.a", "Position", "~base", "1,2");
    const u8 packet[] = {1, 2, 3, 4, 5};
    ui.SendData(packet, sizeof(packet));
    QuillUI::Serialization::UIEditorComponentHeader header;
    header.path = "root.a";
    ui.SendComponentSummary(header);
    ASSERT_TRUE(Pump([&] { return peer.Stat("data") >= 3; }));
    const std::vector<std::string> lines = Reflect(3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "ok 6 PropertyChanged 'root.a' 'Position' '~base' '1,2'");
    // The packet shows as its five bytes in hex followed by its size.
    EXPECT_EQ(lines[1], "ok 62 ComponentState 0102030405 5");
    // Only the first 21 characters are compared, the length of "ok 65 ComponentHeader"; the
    // encoded header after them is left unchecked.
    EXPECT_EQ(lines[2].substr(0, 21), "ok 65 ComponentHeader");
}

namespace
{
// The program's own manager is a client here: the editor's socket is there first.
class QuillUICommsBaseExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The result is ignored because an earlier test may already have made the folder.
        mkdir((folder.Path() + "/vellum").c_str(), 0700);
        // An earlier test of this program may have left its peer's socket file in the shared folder.
        unlink(folder.SocketPath(QuillUICommsBase::kName).c_str());
        ASSERT_EQ(peer.Command("listen " + folder.SocketPath(QuillUICommsBase::kName)), "ok");
    }
    // Updates the program's manager until the condition holds.
    template <typename Condition> bool Pump(Condition&& condition)
    {
        return WaitUntil(
            [&] {
                // The update comes before the condition, so even a condition that is true at once
                // has had one update behind it.
                Vellum_UpdateCommsManager();
                return condition();
            },
            kConditionTimeout, std::chrono::milliseconds(2));
    }

    ProgramRuntimeFolder folder; // the program's own manager keeps the folder it first opened
    EditorPeerProcess peer;
    ReportCapture capture;
};
} // namespace

TEST_F(QuillUICommsBaseExports, IsConnectedCalledFirstMakesTheInstanceAndItsPipe)
{
    // The first answer itself is not asserted: the pipe's worker connects on its own thread, and on a busy
    // machine it can be through before the call returns.
    Vellum_QuillUICommsBase_IsConnected();
    // Asked once right after the call and again after the connection is up, so a report raised
    // during the later updates is caught too.
    EXPECT_FALSE(capture.MessageContains("Could not find registered pipe handler"));
    EXPECT_TRUE(Pump([] { return Vellum_QuillUICommsBase_IsConnected(); }));
    EXPECT_FALSE(capture.MessageContains("Could not find registered pipe handler"));
}

TEST_F(QuillUICommsBaseExports, InitTwiceRegistersTheSameHandleAgainAndConnectsAgain)
{
    Vellum_QuillUICommsBase_Init();
    EXPECT_TRUE(Pump([] { return Vellum_QuillUICommsBase_Connect(); }));
    // The second Init meets an instance that is already connected. It has to succeed, leave the
    // connection usable at once and raise neither an assertion nor a panic.
    EXPECT_TRUE(Vellum_QuillUICommsBase_Init());
    EXPECT_TRUE(Vellum_QuillUICommsBase_IsConnected());
    EXPECT_EQ(capture.Assertions(), 0u);
    EXPECT_EQ(capture.Panics(), 0u);
}
