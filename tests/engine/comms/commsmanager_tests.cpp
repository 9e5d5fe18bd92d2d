// The comms manager's table of channels and handlers: collisions, lookups that add nothing, routing, modes,
// the disconnected handler's re-init and what Send keeps while nobody listens.
#include "linkfixture.h"

#include "engine/comms/linux/unixsocketdebugbridge.h"
#include "engine/types/stringhash.h"

#include "tests/support/reportcapture.h"

#include <dirent.h>
#include <fstream>
#include <unordered_map>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// Two different names of one case-insensitive hash, found by trying names until two meet.
std::pair<std::string, std::string> CollidingNames()
{
    // Maps each hash to the first name that gave it. emplace leaves an existing entry alone and
    // returns it, so a repeat yields the earlier name beside the new one. The loop has no limit: a
    // 32-bit hash that spreads well repeats after some tens of thousands of names.
    std::unordered_map<u32, std::string> seen;
    for (u32 i = 0;; ++i)
    {
        const std::string name = "link" + std::to_string(i);
        const auto [entry, added] = seen.emplace(HashStringNoCase(name.c_str()), name);
        if (!added)
        {
            return {entry->second, name};
        }
    }
}

// A channel whose connection state the test sets through a plain flag. Payloads are copied by
// their size, so a zero byte does not cut them short.
class SwitchChannel final : public CommsHandle
{
public:
    SwitchChannel(const char* name, CommsManager* manager) : CommsHandle(name, manager) {}
    bool Init() override { return true; }
    bool Connect() override { return false; }
    void Shutdown() override {}
    void OnMessage(const void* data, u32 size) override { received.emplace_back(static_cast<const char*>(data), size); }
    bool IsConnected() override { return connected; }

    bool connected = true;
    std::vector<std::string> received;
};

// Counts the bridge threads of this process by their name under /proc. Linux keeps 15 characters
// of a thread's name, so a longer kThreadName would never match. A thread that ends during the
// walk fails to open and is left out, and the result is 0 when the folder can't be read.
int LinkThreads()
{
    int count = 0;
    if (DIR* tasks = opendir("/proc/self/task"))
    {
        while (const dirent* entry = readdir(tasks))
        {
            std::ifstream comm(std::string("/proc/self/task/") + entry->d_name + "/comm");
            std::string name;
            if (std::getline(comm, name) && name == UnixSocketDebugBridge::kThreadName)
            {
                ++count;
            }
        }
        closedir(tasks);
    }
    return count;
}
} // namespace

TEST_F(LinkTest, CollidingNamesAreReportedWithBothNamesAndTheFirstHandlerStays)
{
    const auto [first, second] = CollidingNames();
    manager.Init(true);
    SwitchChannel a(first.c_str(), &manager);
    ReportCapture capture;
    SwitchChannel b(second.c_str(), &manager);
    const std::string message = "Hash collision detected between '" + second + "' and '" + first +
                                "', pick different names!";
    EXPECT_EQ(capture.Assertions(), 2u); // the channel table and the handler table
    EXPECT_TRUE(capture.HasMessage(message));
    const u32 hash = HashStringNoCase(first.c_str());
    // The two tables settle a collision differently: the handler table keeps its first entry, the
    // channel table takes the later one. The hash therefore finds a handler named after the first
    // channel while its payloads go to the second.
    EXPECT_EQ(manager.FindHandler(hash)->GetName(), first.c_str());
    manager.RouteMessage(hash, "x", 1);
    EXPECT_EQ(b.received.size(), 1u); // the later channel replaced the earlier one
    EXPECT_TRUE(a.received.empty());
}

TEST_F(LinkTest, UnknownHashesAreReportedAndLeaveNoEntry)
{
    const u32 hash = HashStringNoCase("Nobody");
    ReportCapture capture;
    manager.Send(hash, "x", 1);
    EXPECT_TRUE(capture.HasMessage("Target server missing."));
    EXPECT_FALSE(manager.IsConnected(hash));
    EXPECT_TRUE(capture.HasMessage("Could not find registered pipe handler for hash " + std::to_string(hash)));
    EXPECT_FALSE(manager.Connect(hash));
    EXPECT_TRUE(capture.HasCondition("pPipe != NULL"));
    EXPECT_FALSE(manager.IsConnectedByName("Nobody"));
    // Send, IsConnected and Connect have all failed on this hash by now, so finding nothing shows
    // that none of them created an entry for it.
    EXPECT_EQ(manager.FindHandler(hash), nullptr);
    manager.RouteMessage(hash, "x", 1); // dropped, silently
    EXPECT_EQ(capture.Reports().size(), 4u);
}

TEST_F(LinkTest, PayloadsReachOnlyRegisteredConnectedChannels)
{
    manager.Init(true);
    auto channel = std::make_unique<SwitchChannel>("Router", &manager);
    // The hash is taken while the channel lives, because it is still needed after reset has
    // destroyed the channel.
    const u32 hash = channel->GetName().Hash();
    manager.RouteMessage(hash, "on", 2);
    channel->connected = false;
    manager.RouteMessage(hash, "off", 3);
    EXPECT_EQ(channel->received, (std::vector<std::string>{"on"}));
    channel.reset();
    manager.RouteMessage(hash, "gone", 4); // unregistered: the handler stays, the payload goes nowhere
    EXPECT_NE(manager.FindHandler(hash), nullptr);
}

TEST_F(LinkTest, HandlersKeepTheModeTheManagerHadWhenTheyWereMade)
{
    manager.Init(false);
    RecordingChannel client("EarlyClient", &manager);
    // A second Init changes the mode for handlers made from now on. The existing client handler
    // and its bridge stay clients.
    manager.Init(true);
    RecordingChannel server("LateServer", &manager);
    EXPECT_FALSE(manager.FindHandler(client.GetName().Hash())->IsServer());
    EXPECT_TRUE(manager.FindHandler(server.GetName().Hash())->IsServer());
    EXPECT_FALSE(manager.FindHandler(client.GetName().Hash())->GetBridge()->IsServer());
}

TEST_F(LinkTest, ADisconnectedServerRunsInitEverySixtyUpdatesAndKeepsItsBridge)
{
    StartServer();
    UnixSocketHandler* handler = Handler();
    UnixSocketDebugBridge* bridge = handler->GetBridge();
    // The counter climbs to 59, and the sixtieth update sets it back to 0. The bridge pointer is
    // compared across that step to show that the repeated Init does not replace the bridge.
    for (int i = 0; i < 59; ++i)
    {
        manager.Update();
    }
    EXPECT_EQ(handler->GetUpdateCounter(), 59);
    manager.Update();
    EXPECT_EQ(handler->GetUpdateCounter(), 0);
    EXPECT_EQ(handler->GetBridge(), bridge);
    ASSERT_TRUE(WaitUntil([] { return LinkThreads() >= 1; })); // the thread names itself once running
    // Counted only after the wait: a thread that had not named itself yet would join the count
    // later and look like a second server thread.
    const int threads = LinkThreads();
    ReportCapture capture;
    bridge->StartServer();
    EXPECT_TRUE(capture.HasMessage("Server is already running. Don't double-init."));
    EXPECT_EQ(LinkThreads(), threads);
}

TEST_F(LinkTest, OutputHeldWithoutAPeerStopsAtItsLimitWithOneLogLine)
{
    StartServer();
    const std::string megabyte(1 << 20, 'm');
    ReportCapture capture;
    // Of five payloads of 1 MiB, three are held and two are dropped whole. Both drops share one
    // warning.
    for (int i = 0; i < 5; ++i)
    {
        channel->Send(megabyte.data(), u32(megabyte.size()));
    }
    EXPECT_LE(Handler()->GetOutgoingSize(), s32(UnixSocketHandler::kMaxDisconnectedOutput));
    EXPECT_EQ(manager.GetStatistics().outputDropped, 2u);
    EXPECT_EQ(capture.Warnings(), 1u);

    EditorPeerProcess peer;
    ASSERT_TRUE(ConnectPeer(peer));
    ASSERT_TRUE(Pump([&] { return peer.Command("wait-data 3 0") == "ok"; }));
    EXPECT_EQ(peer.TakeData(), std::vector<std::string>(3, megabyte));
}

TEST_F(LinkTest, DestroyingAManagerWhoseClientRetriesEndsItsWorkerFirst)
{
    const int before = LinkThreads();
    {
        CommsManagerUnixSocket own;
        own.Init(false);
        // Declared after the manager it points to, so it is destroyed before it.
        RecordingChannel retrying("NoServerHere", &own);
        own.Update();
        // The thread names itself once it runs.
        EXPECT_TRUE(WaitUntil([before] { return LinkThreads() == before + 1; }));
    }
    // There is no wait here: the worker has to be gone by the time the manager's destructor
    // returns.
    EXPECT_EQ(LinkThreads(), before);
}
