// The editor link end to end on a real socket, against the Python editor stand-in.
#include "linkfixture.h"

#include "engine/comms/linux/unixsocketdebugbridge.h"
#include "engine/debug/reportlimiter.h"

#include "tests/support/reportcapture.h"

#include <algorithm>

#include <sys/stat.h>

using namespace Vellum;
using namespace VellumTest;

TEST_F(LinkTest, AnIdleConnectedServerSendsHeartbeatsEveryUpdate)
{
    StartServer();
    EditorPeerProcess peer;
    ASSERT_TRUE(ConnectPeer(peer));
    ASSERT_TRUE(Pump([&] { return peer.Stat("hb") >= 3; }));
    // Each batch is heartbeats only: a length, then {HB,} as often as the length says.
    const std::string raw = FromHex(peer.Command("raw 4096"));
    // Nine bytes are the least that can be checked: four for the length and five for one
    // heartbeat.
    ASSERT_GE(raw.size(), 9u);
    // The length is little-endian: the bytes 0A 00 00 00 give 10, so two heartbeats follow. The
    // casts to u8 matter where char is signed, since a byte of 0x80 or more would otherwise fill
    // the higher bits with ones.
    const u32 length = u8(raw[0]) | u32(u8(raw[1])) << 8 | u32(u8(raw[2])) << 16 | u32(u8(raw[3])) << 24;
    ASSERT_EQ(length % 5, 0u);
    // The sample must hold the first batch whole, as that is the one decoded below. A later batch
    // may be cut off by the end of the sample.
    ASSERT_GE(raw.size(), 4 + length);
    for (u32 i = 0; i < length; i += 5)
    {
        EXPECT_EQ(raw.substr(4 + i, 5), "{HB,}");
    }
    EXPECT_EQ(peer.Stat("bad"), 0);
    EXPECT_EQ(peer.Stat("data"), 0);
    EXPECT_TRUE(channel->received.empty());
}

TEST_F(LinkTest, PayloadsTravelBothWaysByteForByteHoweverTheBatchesAreCut)
{
    StartServer();
    EditorPeerProcess peer;
    ASSERT_TRUE(ConnectPeer(peer));

    const std::string big = Pattern(100 * 1024, 3);
    const std::string small = Pattern(300, 1);
    // Several batches in one write, a zero-length batch, a heartbeat, one batch a byte per write (its length
    // split too), and one of 100 KiB.
    const std::string merged = Frame(DataGroup("one")) + Frame("") + Frame(DataGroup(std::string("t\0o", 3))) +
                               Frame("{HB,}") + Frame(DataGroup("three"));
    ASSERT_EQ(peer.Command("send " + ToHex(merged)), "ok");
    ASSERT_EQ(peer.Command("data " + ToHex(small) + " bytewise"), "ok");
    ASSERT_EQ(peer.Command("data " + ToHex(big)), "ok");
    // Five payloads are due: three from the merged write, then the small and the big one. The
    // zero-length batch and the heartbeat deliver nothing to the channel.
    ASSERT_TRUE(Pump([&] { return channel->received.size() >= 5; }));
    EXPECT_EQ(channel->received, (std::vector<std::string>{"one", std::string("t\0o", 3), "three", small, big}));

    channel->Send(big.data(), u32(big.size()));
    // An empty payload is still a payload: it has to arrive as an empty string between the other
    // two, unlike the empty batch above, which carries none.
    channel->Send("", 0);
    channel->Send(small.data(), u32(small.size()));
    ASSERT_TRUE(Pump([&] { return peer.Command("wait-data 3 0") == "ok"; }));
    EXPECT_EQ(peer.TakeData(), (std::vector<std::string>{big, "", small}));
    EXPECT_EQ(peer.Stat("bad"), 0);
    EXPECT_EQ(manager.GetStatistics().groupsMalformed, 0u);
    // Counts the five payloads from the editor and leaves out the heartbeat sent among them.
    EXPECT_EQ(manager.GetStatistics().groupsRouted, 5u);
}

TEST_F(LinkTest, APeerThatLeavesIsReplacedAndPayloadsSentMeanwhileArriveInOrder)
{
    StartServer();
    // Kept for the comparison at the end: the same bridge has to serve both peers.
    UnixSocketDebugBridge* bridge = Handler()->GetBridge();
    {
        EditorPeerProcess first;
        ASSERT_TRUE(ConnectPeer(first));
        // Sent right before the break, taken by the worker, never read by the game. The break waits until the
        // worker has it: a close that reached the worker first would leave nothing taken.
        ASSERT_EQ(first.Command("data " + ToHex("lost")), "ok");
        ASSERT_TRUE(WaitUntil([&] { return bridge->HasData(); }));
        ASSERT_EQ(first.Command("close"), "ok");
        ASSERT_TRUE(WaitUntil([&] { return !bridge->IsConnected(); }));
    }
    // Losing the peer does not empty the bridge by itself. The input stays held until the next
    // manager update notices the break and throws it away, so nothing from the old connection
    // reaches the channel.
    EXPECT_TRUE(bridge->HasData());
    manager.Update();
    EXPECT_FALSE(Connected());
    EXPECT_FALSE(bridge->HasData());
    EXPECT_EQ(bridge->GetHeldInput(), 0u);

    // Sent while no peer is connected. Output is kept for the next peer, in contrast to the input
    // that was just discarded.
    for (const char* payload : {"a", "bb", "ccc"})
    {
        channel->Send(payload, u32(std::strlen(payload)));
    }
    EditorPeerProcess second;
    ASSERT_TRUE(ConnectPeer(second));
    ASSERT_TRUE(Pump([&] { return second.Command("wait-data 3 0") == "ok"; }));
    EXPECT_EQ(second.TakeData(), (std::vector<std::string>{"a", "bb", "ccc"}));
    ASSERT_EQ(second.Command("data " + ToHex("kept")), "ok");
    ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
    // Holding exactly this one payload also proves that "lost" was never delivered late.
    EXPECT_EQ(channel->received, (std::vector<std::string>{"kept"}));
    EXPECT_EQ(Handler()->GetBridge(), bridge);
}

TEST_F(LinkTest, ASecondPeerIsAcceptedAndClosedAtOnce)
{
    StartServer();
    EditorPeerProcess first;
    ASSERT_TRUE(ConnectPeer(first));
    EditorPeerProcess second;
    // The connect itself succeeds, because the link accepts the connection before it turns the
    // peer away. The refusal shows as a close, which is what the peer waits for below.
    ASSERT_EQ(second.Command("connect " + folder.SocketPath(kName)), "ok");
    second.Command("data " + ToHex("intruder")); // may already find the socket closed
    EXPECT_EQ(second.Command("wait-closed 20"), "ok");
    EXPECT_EQ(manager.GetStatistics().peersRefused, 1u);
    // The refusal must not disturb the first connection, so its payload still has to come through,
    // and alone.
    ASSERT_EQ(first.Command("data " + ToHex("owner")), "ok");
    ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
    EXPECT_EQ(channel->received, (std::vector<std::string>{"owner"}));
}

TEST_F(LinkTest, AnEditorThatReconnectsAtOnceIsAnsweredEveryTime)
{
    StartServer();
    const std::string path = folder.SocketPath(kName);
    EditorPeerProcess peer;
    ASSERT_TRUE(ConnectPeer(peer));
    for (int round = 0; round < 20; ++round)
    {
        SCOPED_TRACE(round);
        const std::string greeting = "round " + std::to_string(round);
        // The old connection ends and the new one comes at once, so the link may meet the newcomer
        // before it has dealt with the hang-up. It must take it as the successor and not refuse it
        // as a second peer.
        ASSERT_EQ(peer.Command("reconnect " + path), "ok");
        ASSERT_EQ(peer.Command("data " + ToHex(greeting)), "ok");
        ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
        EXPECT_EQ(channel->received, (std::vector<std::string>{greeting}));
        // Emptied so that the wait in the next round can't be satisfied by this round's greeting.
        channel->received.clear();
        // The new connection is the one answered.
        channel->Send("answer", 6);
        ASSERT_TRUE(Pump([&] { return peer.Command("wait-data 1 0") == "ok"; }));
        EXPECT_EQ(peer.TakeData(), (std::vector<std::string>{"answer"}));
        // Here "timeout" is the good answer: the connection was not closed.
        EXPECT_EQ(peer.Command("wait-closed 0"), "timeout") << "the link closed the new connection";
    }
    EXPECT_EQ(manager.GetStatistics().peersRefused, 0u);
}

TEST_F(LinkTest, AnEditorThatReconnectsWhileTheGameIsBusyIsAnswered)
{
    StartServer();
    const std::string path = folder.SocketPath(kName);
    UnixSocketDebugBridge* bridge = Handler()->GetBridge();
    EditorPeerProcess peer;
    ASSERT_TRUE(ConnectPeer(peer));
    channel->keep = false;
    // The game takes nothing for a while: the worker holds as much as it may and stops reading the editor, so
    // it hears of the hang-up only when the new connection comes. The rest of the flood fits the socket.
    const std::string sent =
        peer.Command("flood " + std::to_string(UnixSocketDebugBridge::kMaxHeldInput + (64u << 10)) + " 1024");
    // rfind with position 0 tests whether the reply starts with "ok ", since more text follows it.
    ASSERT_EQ(sent.rfind("ok ", 0), 0u) << sent;
    // From the flood until the Pump below nothing updates the manager, which is what makes the
    // game busy. Only the bridge's own worker runs, and it stops once the held input reaches the
    // limit.
    ASSERT_TRUE(WaitUntil([&] { return bridge->GetHeldInput() >= UnixSocketDebugBridge::kMaxHeldInput; }));
    const u32 serial = bridge->GetConnectionSerial();
    ASSERT_EQ(peer.Command("reconnect " + path), "ok");
    // Waits for either outcome, so a refusal ends the wait at once and is then reported by the
    // checks below instead of by a timeout.
    ASSERT_TRUE(WaitUntil([&] {
        return bridge->GetConnectionSerial() != serial || bridge->GetStatistics().peersRefused != 0;
    }));
    EXPECT_EQ(bridge->GetStatistics().peersRefused, 0u);
    // Exactly one higher: the reconnect counts as a single new connection.
    EXPECT_EQ(bridge->GetConnectionSerial(), serial + 1);
    // The game catches up, and the new connection is the one answered.
    ASSERT_TRUE(Pump([&] { return bridge->GetHeldInput() == 0; }));
    channel->Send("answer", 6);
    ASSERT_TRUE(Pump([&] { return peer.Command("wait-data 1 0") == "ok"; }));
    EXPECT_EQ(peer.TakeData(), (std::vector<std::string>{"answer"}));
}

TEST_F(LinkTest, RefusalsOfASecondPeerAreLoggedUpToTheLimitPerConnection)
{
    StartServer();
    const std::string path = folder.SocketPath(kName);
    EditorPeerProcess owner;
    ASSERT_TRUE(ConnectPeer(owner));
    const u32 limit = ReportLimiter::kDefaultLimit;
    // Each peer is seen closed before the next one connects, so the refusals happen one at a time.
    // A failing ASSERT in here leaves only the lambda, and the test goes on.
    auto refuseSecondPeers = [&](u32 count)
    {
        for (u32 i = 0; i < count; ++i)
        {
            EditorPeerProcess second;
            ASSERT_EQ(second.Command("connect " + path), "ok");
            ASSERT_EQ(second.Command("wait-closed 20"), "ok");
        }
    };
    ReportCapture capture;
    auto count = [&](const std::string& text)
    {
        return std::count_if(capture.Reports().begin(), capture.Reports().end(),
                             [&](const CapturedReport& report) { return report.message.find(text) != std::string::npos; });
    };
    // Three more than the limit: the first refusals up to the limit are logged one by one, the
    // next brings the notice that no more will be logged, and the rest are silent. That makes
    // limit + 1 warnings, while the statistics still count every refusal.
    refuseSecondPeers(limit + 3);
    EXPECT_EQ(manager.GetStatistics().peersRefused, u64(limit + 3));
    EXPECT_EQ(count("a peer is already connected"), ptrdiff_t(limit));
    EXPECT_EQ(count("further refusals of a second peer are not logged"), 1);
    EXPECT_EQ(capture.Warnings(), size_t(limit) + 1);

    // A new connection counts afresh.
    ASSERT_EQ(owner.Command("reconnect " + path), "ok");
    ASSERT_EQ(owner.Command("data " + ToHex("still here")), "ok");
    // The payload proves that the owner's new connection is in place. Without this wait, a second
    // peer could arrive first and be taken as the owner.
    ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
    refuseSecondPeers(2);
    // The capture still holds the earlier reports, so the two new ones come on top of the limit.
    EXPECT_EQ(count("a peer is already connected"), ptrdiff_t(limit) + 2);
}

TEST_F(LinkTest, TheFolderIsTheUsersAloneAndTheSocketIsRemovedWithTheManager)
{
    const std::string path = folder.SocketPath(kName);
    // Declared outside the block so that it outlives the manager and can see its connection being
    // closed.
    EditorPeerProcess peer;
    {
        CommsManagerUnixSocket own;
        own.Init(true);
        RecordingChannel ownChannel(kName, &own);
        // Tried again and again, because the socket appears only once the manager's worker has
        // created it.
        ASSERT_TRUE(WaitUntil([&] { return peer.Command("connect " + path) == "ok"; }));
        struct stat info;
        ASSERT_EQ(lstat((folder.Path() + "/vellum").c_str(), &info), 0);
        // The mask leaves just the permission bits. lstat does not follow links, so a symbolic
        // link in place of the folder or the socket would be noticed.
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        EXPECT_TRUE(S_ISSOCK(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        ASSERT_TRUE(WaitUntil([&] {
            own.Update();
            return own.IsConnected(AsciiString(kName).Hash());
        }));
    }
    struct stat info;
    EXPECT_NE(lstat(path.c_str(), &info), 0);
    EXPECT_EQ(peer.Command("wait-closed 20"), "ok");
}

TEST_F(LinkTest, APeerOfAnotherUserIsClosedAtOnceEvenWhenTheModesAreOpened)
{
    if (geteuid() != 0)
    {
        GTEST_SKIP() << "running a peer as another user needs root";
    }
    StartServer();
    const std::string path = folder.SocketPath(kName);
    // The socket must exist before its mode can be changed, and the worker creates it some time
    // after the start.
    ASSERT_TRUE(WaitUntil([&] {
        struct stat info;
        return lstat(path.c_str(), &info) == 0;
    }));
    // Opens the whole way to the socket, so file permissions no longer keep the other user out and
    // the link's own check of the peer has to do it.
    for (const std::string& open : {folder.Path(), folder.Path() + "/vellum", path})
    {
        ASSERT_EQ(chmod(open.c_str(), 0777), 0);
    }
    ReportCapture capture;
    EditorPeerProcess stranger({"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    auto strangerCalls = [&]
    {
        ASSERT_EQ(stranger.Command("connect " + path), "ok");
        stranger.Command("data " + ToHex("from a stranger")); // may already find the socket closed
        EXPECT_EQ(stranger.Command("wait-closed 20"), "ok");
    };
    strangerCalls();
    strangerCalls();
    // Gives the manager several chances to pick up a connection or a payload by mistake before the
    // checks.
    for (int i = 0; i < 10; ++i)
    {
        manager.Update();
    }
    EXPECT_FALSE(Connected());
    EXPECT_TRUE(channel->received.empty());
    EXPECT_EQ(manager.GetStatistics().peersRefused, 2u);

    EditorPeerProcess owner;
    ASSERT_TRUE(ConnectPeer(owner));
    ASSERT_EQ(owner.Command("data " + ToHex("mine")), "ok");
    ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
    EXPECT_EQ(channel->received, (std::vector<std::string>{"mine"}));
    // A second peer of the owner's own is refused too; another user after it is logged all the same.
    EditorPeerProcess second;
    ASSERT_EQ(second.Command("connect " + path), "ok");
    EXPECT_EQ(second.Command("wait-closed 20"), "ok");
    // The owner is connected at this point, yet the reason logged has to be the other user: that
    // check comes before the one for a peer already connected.
    strangerCalls();
    const std::string refusal = "UnixSocketDebugBridge::AcceptPeer> Refused a connection to '" + std::string(kName) + "': ";
    EXPECT_TRUE(capture.HasMessage(refusal + "a peer is already connected."));
    EXPECT_EQ(std::count_if(capture.Reports().begin(), capture.Reports().end(),
                            [&](const CapturedReport& report)
                            { return report.message == refusal + "the peer is another user."; }),
              3);
    // Three calls by the stranger and one by the owner's second peer.
    EXPECT_EQ(manager.GetStatistics().peersRefused, 4u);
}

TEST_F(LinkTest, ASocketFileInTheWayIsTakenOnlyWhenNobodyListensOnIt)
{
    const std::string path = folder.SocketPath(kName);
    const std::string log = folder.Path() + "/log.txt";
    // The failure is read from standard output, so the redirection has to stand before the server
    // starts.
    StdOutToFile redirect(log);
    ASSERT_TRUE(redirect.ok);
    {
        // A live server's socket stays: the server reports the failure and keeps trying.
        EditorPeerProcess live;
        // The folder is made by hand because the other listener needs it before the link's server
        // has started.
        ASSERT_EQ(mkdir((folder.Path() + "/vellum").c_str(), 0700), 0);
        ASSERT_EQ(live.Command("listen " + path), "ok");
        struct stat before;
        ASSERT_EQ(lstat(path.c_str(), &before), 0);
        StartServer();
        ASSERT_TRUE(WaitUntil([&] { return ReadFile(log).find("CreateNamedPipe failed with") != std::string::npos; }));
        // The line appears once, with the error for an address in use, although the server goes on
        // trying.
        EXPECT_EQ(CountOf(ReadFile(log), "CreateNamedPipe failed with " + std::to_string(EADDRINUSE) + "."), 1u);
        struct stat after;
        ASSERT_EQ(lstat(path.c_str(), &after), 0);
        // The same inode means that the file was not removed and made anew. The probe below then
        // shows that the path still leads to the live listener.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EditorPeerProcess probe;
        EXPECT_EQ(probe.Command("connect " + path), "ok");
        EXPECT_EQ(live.Command("wait-connected 20"), "ok");
    }
    // The live server is gone and its file stays behind, refusing connections: the next try replaces it.
    EditorPeerProcess peer;
    // Succeeds only after a later try has replaced the stale file, so the server has to recover
    // without being started again.
    ASSERT_TRUE(ConnectPeer(peer));
    ASSERT_EQ(peer.Command("data " + ToHex("through the new socket")), "ok");
    ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
    EXPECT_EQ(channel->received, (std::vector<std::string>{"through the new socket"}));
}

TEST_F(LinkTest, AFileThatIsNotASocketIsLeftAloneAndTheBridgeStaysDestructible)
{
    const std::string path = folder.SocketPath(kName);
    const std::string log = folder.Path() + "/log.txt";
    StdOutToFile redirect(log);
    ASSERT_TRUE(redirect.ok);
    ASSERT_EQ(mkdir((folder.Path() + "/vellum").c_str(), 0700), 0);
    // An ordinary file under the socket's name, written before the start so that the very first
    // try runs into it.
    std::ofstream(path) << "not a socket";
    StartServer();
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(log).find("CreateNamedPipe failed with") != std::string::npos; }));
    for (int i = 0; i < 120; ++i)
    {
        manager.Update(); // re-inits every sixty updates: the same bridge keeps trying
    }
    EXPECT_FALSE(Connected());
    // The content is compared after two rounds of sixty updates, so neither the first try nor a
    // repeated one has touched the file.
    EXPECT_EQ(ReadFile(path), "not a socket");
    // Destroys the channel while the server still has no socket, which must neither hang nor
    // crash.
    channel.reset();
}
