// One leaderboard as the game posts to it and reads it, whichever provider carries it. Without a provider a
// post is logged and a score request is refused.
#pragma once

#include "engine/network/socialnetworking/ileaderboardview.h"
#include "engine/network/socialnetworking/leaderboardquery.h"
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
    // Forwards the request to the bound provider's leaderboard. Unbound: answers kSocialNetworkNoProvider and
    // drops the callback uncalled.
    SocialNetworkErrorType RequestScores(const LeaderboardQuery* query, int first, int count,
                                         LeaderboardScoresCallback callback);
    // The provider's leaderboard (not owned; null unbinds). It must stay alive while bound.
    void Bind(LeaderboardInterface* leaderboard) { m_bound = leaderboard; }
    LeaderboardInterface* GetBound() const { return m_bound; }
    const std::string& GetName() const { return m_name; }

private:
    std::string m_name;
    LeaderboardInterface* m_bound = nullptr;
};
} // namespace Vellum
