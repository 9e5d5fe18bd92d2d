// The comms manager on Unix sockets: one UnixSocketHandler per channel name, each with its own socket in
// SocketFolder. The program's instance is CommsManager::GetInstance; tests make their own.
#pragma once

#include "engine/comms/commsmanager.h"

#include <map>
#include <memory>

namespace Vellum
{
class UnixSocketHandler;

class CommsManagerUnixSocket : public CommsManager
{
public:
    CommsManagerUnixSocket();
    // Deletes every handler, each after its worker has ended.
    ~CommsManagerUnixSocket() override;

    void Update() override;
    void Send(u32 hash, const void* data, u32 size) override;
    bool IsConnected(u32 hash) override;
    bool Connect(u32 hash) override;
    void RegisterPipe(const AsciiString& serverName) override;
    CommsStatistics GetStatistics() const override;

    // The handler under hash, or null (the lookup adds nothing).
    UnixSocketHandler* FindHandler(u32 hash) const;

private:
    std::map<u32, std::unique_ptr<UnixSocketHandler>> m_pipeHandlers;
};
} // namespace Vellum
