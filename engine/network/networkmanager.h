// The network manager as far as this build has one: the per-frame service, the pending-request queue and the
// leaderboard and achievement reports, with no transport behind them. Reports are logged and sent nowhere.
#pragma once

#include "engine/types/basictypes.h"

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

    // Logs "Leaderboard: <name> Score: <score> " and sends nothing; false (nothing was sent).
    bool PostLeaderboardScore(const char* name, s64 score);
    // Logs "Unlocked Achievement <id>" and sends nothing; false.
    bool UnlockAchievement(const char* id);

private:
    bool m_shutDown = false;
};
} // namespace Vellum
