// The entry points a host process uses to run the editor link as a client, and the program's export of them.
#include "linkfixture.h"

#include "engine/types/stringhash.h"

#include "tests/support/buildfolder.h"
#include "tests/support/reportcapture.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

extern "C" void Vellum_InitComms();
extern "C" void Vellum_UpdateCommsManager();
extern "C" bool Vellum_CommsManager_IsConnected(const char* name);
extern "C" bool SetStdOut(int fd);

using namespace Vellum;
using namespace VellumTest;

TEST(CommsExports, TheProgramExportsTheFourEntryPoints)
{
    FILE* nm = popen(("nm -D --defined-only '" + BuildFolder() + "/pulpstrike'").c_str(), "r");
    ASSERT_NE(nm, nullptr);
    std::string symbols;
    char line[512];
    while (std::fgets(line, sizeof(line), nm) != nullptr)
    {
        symbols += line;
    }
    EXPECT_EQ(pclose(nm), 0);
    for (const char* name : {"Vellum_InitComms", "Vellum_UpdateCommsManager", "Vellum_CommsManager_IsConnected",
                             "SetStdOut"})
    {
        EXPECT_NE(symbols.find(std::string(" T ") + name + "\n"), std::string::npos) << name;
    }
}

TEST(CommsExports, SetStdOutSendsTheLogIntoTheHostsDescriptor)
{
    PrivateRuntimeFolder folder;
    const std::string path = folder.Path() + "/log.txt";
    {
        StdOutToFile redirect(path);
        ASSERT_TRUE(redirect.ok);
        DEBUG_LOG("written for the host");
    }
    EXPECT_NE(ReadFile(path).find("written for the host"), std::string::npos);
    EXPECT_FALSE(SetStdOut(-1));
}

TEST(CommsExports, AClientFindsTheServerOnceItListensAndCarriesPayloads)
{
    PrivateRuntimeFolder folder;
    const char* name = "HostedLink";
    const std::string log = folder.Path() + "/log.txt";
    EditorPeerProcess peer;
    StdOutToFile redirect(log);
    ASSERT_TRUE(redirect.ok);

    Vellum_InitComms();
    RecordingChannel channel(name, nullptr);
    // The client is trying: it makes the link's socket folder for its first attempt.
    ASSERT_TRUE(WaitUntil([&] {
        Vellum_UpdateCommsManager();
        return std::filesystem::is_directory(folder.Path() + "/vellum");
    }));
    ASSERT_EQ(peer.Command("listen " + folder.SocketPath(name)), "ok");
    ASSERT_TRUE(WaitUntil(
        [&] {
            Vellum_UpdateCommsManager();
            return Vellum_CommsManager_IsConnected(name);
        },
        kConditionTimeout, std::chrono::milliseconds(2)));
    // The client's connect completes as soon as the peer's socket queues it; the peer has its end once it
    // accepts.
    ASSERT_EQ(peer.Command("wait-connected 20"), "ok");
    // While it retried it said so once at most: a missing server is logged when a client's error differs from
    // the last one any client of the process logged, so a client of an earlier test may have said it already.
    EXPECT_LE(CountOf(ReadFile(log), "Could not open pipe. No server found.\n"), 1u);

    ASSERT_EQ(peer.Command("data " + ToHex("to the host")), "ok");
    channel.Send("to the editor", 13);
    ASSERT_TRUE(WaitUntil(
        [&] {
            Vellum_UpdateCommsManager();
            return !channel.received.empty() && peer.Command("wait-data 1 0") == "ok";
        },
        kConditionTimeout, std::chrono::milliseconds(2)));
    EXPECT_EQ(channel.received, (std::vector<std::string>{"to the host"}));
    EXPECT_EQ(peer.TakeData(), (std::vector<std::string>{"to the editor"}));
}

TEST(CommsExports, AnUnknownNameIsReportedAndAddsNoHandler)
{
    ReportCapture capture;
    EXPECT_FALSE(Vellum_CommsManager_IsConnected("NeverRegistered"));
    EXPECT_FALSE(Vellum_CommsManager_IsConnected(nullptr));
    EXPECT_EQ(capture.Panics(), 2u);
    auto& manager = static_cast<CommsManagerUnixSocket&>(CommsManager::GetInstance());
    EXPECT_EQ(manager.FindHandler(HashStringNoCase("NeverRegistered")), nullptr);
    Vellum_UpdateCommsManager();
}
