// The leaderboard proxy's logged post.
#include "engine/network/socialnetworking/leaderboardaggregateproxy.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
void LeaderboardAggregateProxy::PostScore(s64 score)
{
    DEBUG_LOG("LeaderboardAggregateProxy::PostScore> %s %d", m_name.c_str(), score);
}
} // namespace Vellum
