// The editor link against peers that send garbage, announce huge batches, flood it or stop reading: the game
// drops what is malformed, disconnects what would hold unbounded memory, and keeps working for the next
// honest group or peer.
#include "linkfixture.h"

#include "engine/comms/linux/unixsocketdebugbridge.h"

#include "tests/support/reportcapture.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <random>

using namespace Vellum;
using namespace VellumTest;

namespace
{
std::string Header(u32 headerLength, u32 bodyLength, const std::string& signature = "WPVC")
{
    std::string header = signature;
    for (const u32 field : {headerLength, bodyLength})
    {
        header += std::string{char(field), char(field >> 8), char(field >> 16), char(field >> 24)};
    }
    return header;
}

// One group that must be dropped, of the kind i selects.
std::string MalformedGroup(int i, std::mt19937& random)
{
    std::uniform_int_distribution<int> byte(0, 255);
    std::string noise(size_t(1 + random() % 64), '\0');
    for (char& c : noise)
    {
        c = char(byte(random));
    }
    const std::string payload = "payload";
    const std::string block = Header(12, u32(payload.size())) + payload;
    switch (i % 12)
    {
    case 0:
        return "{DATA," + noise + "}";
    case 1:
        return DataGroup(payload, "WPVX");
    case 2: // the size text lies about the data's length
        return "{DATA,50,(d19)" + block + ",}";
    case 3:
        return "{DATA,-19,(d19)" + block + ",}";
    case 4:
    {
        const char* notNumbers[] = {"19x", " 19", "0x13", "", "+19", "1e1"};
        return std::string("{DATA,") + notNumbers[random() % 6] + ",(d19)" + block + ",}";
    }
    case 5:
        return "{DATA,99999999,(d99999999)" + block + ",}";
    case 6:
        return "{DATA19(d19)" + block + ",}";
    case 7:
        return random() % 2 ? "DATA,19,(d19)" + block + ",}" : "{DATA,19,(d19)" + block + ",";
    case 8:
        return "{DATA,19,(d19)" + Header(random() % 2 ? 4 : 1000, u32(payload.size())) + payload + ",}";
    case 9:
        return "{DATA,19,(d19)" + Header(12, 1000) + payload + ",}";
    case 10:
        return "{DATA,5,(d5)WPVC\x0c,}";
    default:
        return "{DATA,19,(d19)" + block.substr(0, 10) + ",}"; // the data element ends early
    }
}
} // namespace

TEST_F(LinkTest, TenThousandMalformedGroupsAreDroppedAndCountedAndAValidOneStillArrives)
{
    StartServer();
    EditorPeerProcess peer;
    ASSERT_TRUE(ConnectPeer(peer));
    std::mt19937 random(58);
    constexpr int kMalformed = 10000;
    std::string wire;
    for (int i = 0; i < kMalformed; ++i)
    {
        wire += Frame(MalformedGroup(i, random)); // one batch each: a broken group cannot hide the next
    }
    // Noise outside any group, then the honest group.
    wire += Frame(std::string("\0\xff}}},,(d3", 10)) + Frame(DataGroup("honest"));
    ReportCapture capture;
    ASSERT_EQ(peer.Command("send " + ToHex(wire)), "ok");
    ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
    EXPECT_EQ(channel->received.size(), 1u);
    EXPECT_TRUE(channel->received == std::vector<std::string>{"honest"});
    const CommsStatistics statistics = manager.GetStatistics();
    EXPECT_EQ(statistics.groupsRouted, 1u);
    EXPECT_GE(statistics.groupsMalformed, u64(kMalformed));
    EXPECT_EQ(statistics.batchesReceived, u64(kMalformed + 2));
    // Ten reports per check and connection, then one line saying the rest are suppressed.
    EXPECT_LE(capture.Warnings(), 8u * (UnixSocketHandler::kReportsPerCheck + 1));
    EXPECT_TRUE(capture.MessageContains("further reports suppressed"));
    EXPECT_TRUE(capture.MessageContains("Header signature does not match. Message is corrupt."));
    EXPECT_EQ(capture.Assertions() + capture.Panics(), 0u);
    EXPECT_TRUE(Connected());
}

TEST_F(LinkTest, AHugeAnnouncedBatchDisconnectsThePeerBeforeAnythingIsAllocated)
{
    StartServer();
    EditorPeerProcess liar;
    ASSERT_TRUE(ConnectPeer(liar));
    ASSERT_EQ(liar.Command("send f0ffffff7b48422c7d"), "ok");
    EXPECT_EQ(liar.Command("wait-closed 20"), "ok");
    EXPECT_EQ(manager.GetStatistics().oversizedDisconnects, 1u);
    EXPECT_EQ(Handler()->GetBridge()->GetHeldInput(), 0u);

    EditorPeerProcess honest;
    ASSERT_TRUE(ConnectPeer(honest));
    ASSERT_EQ(honest.Command("data " + ToHex("after the liar")), "ok");
    ASSERT_TRUE(Pump([&] { return !channel->received.empty(); }));
    EXPECT_EQ(channel->received, (std::vector<std::string>{"after the liar"}));
}

TEST_F(LinkTest, AFloodingPeerIsReadOnlyAsFastAsTheGameTakesIt)
{
    StartServer();
    channel->keep = false;
    EditorPeerProcess flood;
    ASSERT_TRUE(ConnectPeer(flood));
    constexpr size_t kPayload = 4096;
    constexpr long kTotal = 100L << 20;
    flood.Post("flood " + std::to_string(kTotal) + " " + std::to_string(kPayload));
    UnixSocketDebugBridge* bridge = Handler()->GetBridge();
    u64 mostHeld = 0;
    // About a thousand updates a second: each parses for up to its budget, and the heartbeats stay few enough
    // for a peer that is busy writing (updating without a pause would send one every microsecond).
    const auto updateUntil = [&](auto&& done) {
        return WaitUntil(
            [&] {
                manager.Update();
                mostHeld = std::max(mostHeld, bridge->GetHeldInput());
                return done();
            },
            std::chrono::milliseconds(120000), std::chrono::milliseconds(1));
    };
    // The peer answers once every byte is in the socket: the game keeps taking them meanwhile.
    std::string answer;
    std::atomic<bool> answered{false};
    std::thread reader([&] {
        answer = flood.Answer();
        answered = true;
    });
    const bool sent = updateUntil([&] { return answered.load(); });
    if (!sent)
    {
        flood.Command("close");
    }
    reader.join();
    ASSERT_TRUE(sent);
    ASSERT_EQ(answer.rfind("ok ", 0), 0u) << answer;
    const size_t batch = 4 + 64 * DataGroup(std::string(kPayload, 'x')).size();
    const size_t groups = size_t(std::atol(answer.c_str() + 3)) / batch * 64;
    ASSERT_TRUE(updateUntil([&] { return channel->count >= groups; }));
    EXPECT_EQ(channel->count, groups);
    EXPECT_EQ(manager.GetStatistics().groupsMalformed, 0u);
    // What waits for the game is bounded by the limit plus the batch being finished.
    EXPECT_LE(mostHeld, UnixSocketDebugBridge::kMaxHeldInput + batch);
    EXPECT_TRUE(Connected());
}

TEST_F(LinkTest, APeerThatStopsReadingIsDisconnectedOnceTheHeldOutputPassesTheLimit)
{
    StartServer();
    EditorPeerProcess stalled;
    ASSERT_TRUE(ConnectPeer(stalled));
    ASSERT_EQ(stalled.Command("pause-reading"), "ok");
    const std::string megabyte = Pattern(1 << 20);
    int updates = 0;
    ASSERT_TRUE(Pump([&] {
        if (!Connected())
        {
            return true;
        }
        channel->Send(megabyte.data(), u32(megabyte.size()));
        ++updates;
        return false;
    }));
    EXPECT_GE(updates, 8); // not before 8 MiB were held
    EXPECT_EQ(manager.GetStatistics().stalledDisconnects, 1u);
    ASSERT_EQ(stalled.Command("resume-reading"), "ok");
    EXPECT_EQ(stalled.Command("wait-closed 20"), "ok");

    EditorPeerProcess next;
    ASSERT_TRUE(ConnectPeer(next));
    channel->Send("fresh", 5);
    // The payload sent in the update before the break was seen was never handed to the old peer: it goes
    // first to the new one. What the stalled peer left unread is gone. (The peer may take the two in
    // separate reads.)
    std::vector<std::string> delivered;
    ASSERT_TRUE(Pump([&] {
        for (std::string& payload : next.TakeData())
        {
            delivered.push_back(std::move(payload));
        }
        return !delivered.empty() && delivered.back() == "fresh";
    }));
    delivered.pop_back();
    EXPECT_LE(delivered.size(), 1u);
    EXPECT_TRUE(delivered.empty() || delivered[0] == megabyte) << delivered[0].size() << " bytes";
}
