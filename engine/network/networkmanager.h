// The network manager as far as this build has one: the per-frame service and the pending-request queue the
// game's render pass looks at, with no transport behind them. Requests never arrive, so nothing is pending.
#pragma once

namespace Vellum
{
// Main thread only.
class NetworkManager
{
public:
    // The process's manager, built on first use and destroyed at exit.
    static NetworkManager& GetInstance();

    // The per-frame service; dt in seconds.
    void Update(float dt);
    // Whether a request from the network waits to be handled: never in this build.
    bool HasPendingRequest() const { return false; }
    // Handles the waiting request; nothing waits.
    void ProcessPendingRequest() {}
    // Ends the service; Update does nothing afterwards until the process ends.
    void Shutdown() { m_shutDown = true; }
    bool IsShutDown() const { return m_shutDown; }

private:
    bool m_shutDown = false;
};
} // namespace Vellum
