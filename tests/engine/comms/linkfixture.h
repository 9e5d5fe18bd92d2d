// The editor link tests' common ground: a private socket folder, a manager of their own, a channel that
// records what it is sent, the wire forms built from the link's tables, and pumping the manager until
// something happens.
#pragma once

#include "editorpeerprocess.h"

#include "engine/comms/commshandle.h"
#include "engine/comms/linux/commsmanagerunixsocket.h"
#include "engine/comms/linux/unixsockethandler.h"

#include "tests/support/waituntil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <memory>
#include <string>
#include <vector>

extern "C" bool SetStdOut(int fd);

namespace VellumTest
{
// A channel that keeps every payload routed to it.
class RecordingChannel final : public Vellum::CommsHandle
{
public:
    RecordingChannel(const char* name, Vellum::CommsManager* manager) : CommsHandle(name, manager) {}
    bool Init() override { return true; }
    bool Connect() override { return GetManager().Connect(GetName().Hash()); }
    void Shutdown() override {}
    void OnMessage(const void* data, Vellum::u32 size) override
    {
        ++count;
        if (keep)
        {
            received.emplace_back(static_cast<const char*>(data), size);
        }
    }
    bool IsConnected() override { return GetManager().IsConnected(GetName().Hash()); }

    std::vector<std::string> received;
    size_t count = 0;
    bool keep = true; // false: only count (floods)
};

// One batch on the wire: the u32 little-endian length, then the bytes.
inline std::string Frame(const std::string& bytes)
{
    const std::uint32_t n = std::uint32_t(bytes.size());
    std::string framed{char(n), char(n >> 8), char(n >> 16), char(n >> 24)};
    return framed + bytes;
}

// The DATA group for a payload, with a header that may be made to lie.
inline std::string DataGroup(const std::string& payload, const std::string& signature = "WPVC",
                             std::uint32_t headerLength = 12, std::int64_t bodyLength = -1)
{
    const std::uint32_t body = bodyLength < 0 ? std::uint32_t(payload.size()) : std::uint32_t(bodyLength);
    std::string block = signature;
    for (const std::uint32_t field : {headerLength, body})
    {
        block += std::string{char(field), char(field >> 8), char(field >> 16), char(field >> 24)};
    }
    block += payload;
    const std::string size = std::to_string(block.size());
    return "{DATA," + size + ",(d" + size + ")" + block + ",}";
}

// A payload of n bytes that uses every byte value.
inline std::string Pattern(size_t n, unsigned seed = 0)
{
    std::string bytes(n, '\0');
    for (size_t i = 0; i < n; ++i)
    {
        bytes[i] = char((i * 131 + seed * 7 + (i >> 8)) & 0xff);
    }
    return bytes;
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline size_t CountOf(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    {
        ++count;
    }
    return count;
}

// Standard output into a file while alive (through SetStdOut), then back.
class StdOutToFile
{
public:
    explicit StdOutToFile(const std::string& path) : m_saved(dup(STDOUT_FILENO)), m_path(path)
    {
        const int fd = open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0600);
        ok = SetStdOut(fd);
        close(fd);
    }
    // The test's own failure reports went into the file too: a failed test shows the file on the real stdout.
    ~StdOutToFile()
    {
        std::fflush(stdout);
        dup2(m_saved, STDOUT_FILENO);
        close(m_saved);
        if (::testing::Test::HasFailure())
        {
            std::printf("---- standard output while redirected to %s ----\n%s---- end ----\n", m_path.c_str(),
                        ReadFile(m_path).c_str());
            std::fflush(stdout);
        }
    }
    bool ok = false;

private:
    int m_saved;
    std::string m_path;
};
class LinkTest : public ::testing::Test
{
protected:
    static constexpr const char* kName = "LinkTestChannel";

    // The manager as server with one recording channel.
    void StartServer()
    {
        manager.Init(true);
        channel = std::make_unique<RecordingChannel>(kName, &manager);
    }
    Vellum::UnixSocketHandler* Handler() { return manager.FindHandler(Vellum::AsciiString(kName).Hash()); }
    bool Connected() { return manager.IsConnected(Vellum::AsciiString(kName).Hash()); }

    // Updates the manager until the condition holds (false after the generous time-out).
    template <typename Condition>
    bool Pump(Condition&& condition)
    {
        return WaitUntil(
            [&] {
                manager.Update();
                return condition();
            },
            kConditionTimeout, std::chrono::milliseconds(2));
    }

    // Connects the peer to the server's socket once it listens.
    bool ConnectPeer(EditorPeerProcess& peer)
    {
        const std::string path = folder.SocketPath(kName);
        return WaitUntil([&] { return peer.Command("connect " + path) == "ok"; }) && Pump([&] { return Connected(); });
    }

    PrivateRuntimeFolder folder;
    Vellum::CommsManagerUnixSocket manager;
    std::unique_ptr<RecordingChannel> channel;

    void TearDown() override { channel.reset(); }
};
} // namespace VellumTest
