// The leaderboard proxy's logged post and its forwarded score requests.
#include "engine/network/socialnetworking/leaderboardaggregateproxy.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
void LeaderboardAggregateProxy::PostScore(s64 score)
{
    DEBUG_LOG("LeaderboardAggregateProxy::PostScore> %s %lld", m_name.c_str(), static_cast<long long>(score));
}

SocialNetworkErrorType LeaderboardAggregateProxy::RequestScores(const LeaderboardQuery* query, int first, int count,
                                                                LeaderboardScoresCallback callback)
{
    if (m_bound == nullptr)
    {
        return kSocialNetworkNoProvider;
    }
    return m_bound->RequestScores(query, first, count, callback);
}
} // namespace Vellum
