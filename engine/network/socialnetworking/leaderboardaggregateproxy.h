// One leaderboard as the game posts to it, whichever providers carry it. Without providers a post is logged.
#pragma once

#include "engine/types/basictypes.h"

#include <string>

namespace Vellum
{
// Made and owned by SocialNetworkManager::GetLeaderboard. Main thread only.
class LeaderboardAggregateProxy
{
public:
    explicit LeaderboardAggregateProxy(const char* name) : m_name(name != nullptr ? name : "") {}

    // Hands the score to every provider of the leaderboard; logs
    // "LeaderboardAggregateProxy::PostScore> <name> <score>".
    void PostScore(s64 score);
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
};
} // namespace Vellum
