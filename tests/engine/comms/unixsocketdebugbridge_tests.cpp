// The bridge on its own: reading what the worker queued, double starts, and reading with nothing there.
#include "linkfixture.h"

#include "engine/comms/linux/unixsocketdebugbridge.h"
#include "engine/comms/pipemessage.h"

#include "tests/support/reportcapture.h"

using namespace Vellum;
using namespace VellumTest;

TEST(UnixSocketDebugBridge, ReadJoinsEveryQueuedBatchInArrivalOrder)
{
    PrivateRuntimeFolder folder;
    UnixSocketDebugBridge bridge("BridgeOnly");
    bridge.StartServer();
    EditorPeerProcess peer;
    ASSERT_TRUE(WaitUntil([&] { return peer.Command("connect " + folder.SocketPath("BridgeOnly")) == "ok"; }));
    ASSERT_EQ(peer.Command("send " + ToHex(Frame("{A,}") + Frame("") + Frame("{B,}"))), "ok");
    ASSERT_EQ(peer.Command("batch " + ToHex("{C,}") + " bytewise"), "ok");
    ASSERT_TRUE(WaitUntil([&] { return bridge.GetStatistics().batchesReceived == 4; }));
    PipeMessage message;
    bridge.Read(message);
    ASSERT_TRUE(message.IsReading());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(message.GetReadData()), message.GetReadSize()),
              "{A,}{B,}{C,}");
    EXPECT_FALSE(bridge.HasData());
    EXPECT_EQ(bridge.GetHeldInput(), 0u);

    // What the main thread writes while the worker is busy leaves as one batch; a worker that wakes between
    // the two writes sends them as two. Either way the payloads arrive whole and in order.
    PipeMessage first;
    first.BeginGroup().WriteString("X").EndGroup();
    PipeMessage second;
    second.BeginGroup().WriteString("Y").EndGroup();
    bridge.Write(first, false);
    EXPECT_EQ(first.GetBuffer().GetSize(), 4); // copied, not taken
    bridge.Write(second, true);
    EXPECT_EQ(second.GetBuffer().GetSize(), 0);
    // Everything the peer has read so far (the first 64 bytes).
    const auto received = [&] { return FromHex(peer.Command("raw 64")); };
    const std::string oneBatch = Frame("{X,}{Y,}");
    const std::string twoBatches = Frame("{X,}") + Frame("{Y,}");
    ASSERT_TRUE(WaitUntil([&] { return received() == oneBatch || received().size() >= twoBatches.size(); }))
        << received().size();
    const std::string got = received();
    EXPECT_TRUE(got == oneBatch || got == twoBatches) << got.size();
}

TEST(UnixSocketDebugBridge, MisuseIsReportedAndChangesNothing)
{
    PrivateRuntimeFolder folder;
    UnixSocketDebugBridge bridge("Misused");
    ReportCapture capture;
    PipeMessage message;
    bridge.Read(message);
    EXPECT_TRUE(capture.HasMessage("no data to read!"));
    EXPECT_TRUE(message.IsReading());
    EXPECT_EQ(message.ReadElement(), nullptr);

    // A server's worker prints nothing while it listens, so the capture hears only the main thread.
    bridge.StartServer();
    bridge.StartServer();
    bridge.StartClient();
    EXPECT_TRUE(capture.HasMessage("Server is already running. Don't double-init."));
    EXPECT_TRUE(capture.HasMessage("Client is already running. Don't double-init."));
    EXPECT_TRUE(bridge.IsServer());
}
