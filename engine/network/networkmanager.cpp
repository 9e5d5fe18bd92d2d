// The network manager's frame service and its logged reports.
#include "engine/network/networkmanager.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
NetworkManager& NetworkManager::GetInstance()
{
    static NetworkManager s_manager;
    return s_manager;
}

void NetworkManager::Update(float dt)
{
    (void)dt; // no transport to service
}

bool NetworkManager::PostLeaderboardScore(const char* name, s64 score)
{
    DEBUG_LOG("Leaderboard: %s Score: %d ", name != nullptr ? name : "", score);
    return false;
}

bool NetworkManager::UnlockAchievement(const char* id)
{
    DEBUG_LOG("Unlocked Achievement %s", id != nullptr ? id : "");
    return false;
}
} // namespace Vellum
