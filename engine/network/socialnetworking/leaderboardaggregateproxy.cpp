// The leaderboard proxy: answers from the bound board, posts to every provider's board of the id.
#include "engine/network/socialnetworking/leaderboardaggregateproxy.h"

#include "engine/network/socialnetworking/isocialnetworkprovider.h"
#include "engine/network/socialnetworking/leaderboard.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"

#include <algorithm>
#include <string>

namespace Vellum
{
// Stands in front of one leaderboard id across all providers. Rebind points m_bound at the
// preferred provider's board, and the getters and RequestScores forward to it alone. PostScore and
// GetBestScore take just the id from it and then visit every provider's board of that id. The
// proxy does not own m_bound, which is only as fresh as the last Rebind.
LeaderboardAggregateProxy::LeaderboardAggregateProxy(SocialNetworkManager* manager, const char* id)
    : m_manager(manager), m_id(id != nullptr ? id : "")
{
    Rebind();
}

const char* LeaderboardAggregateProxy::GetId() const
{
    return m_bound != nullptr ? m_bound->GetId() : "";
}

const char* LeaderboardAggregateProxy::GetDisplayText() const
{
    return m_bound != nullptr ? m_bound->GetDisplayText() : "";
}

bool LeaderboardAggregateProxy::IsVisible() const
{
    return m_bound != nullptr && m_bound->IsVisible();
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

SocialNetworkErrorType LeaderboardAggregateProxy::PostScore(s64 score)
{
    // Without a bound board nothing is posted, even if another provider carries the id.
    if (m_bound == nullptr || m_manager == nullptr)
    {
        return kSocialNetworkNoProvider;
    }
    // Copied: a provider's post may replace the bound board's texts.
    const std::string id = m_bound->GetId();
    SocialNetworkErrorType answer = kSocialNetworkOk;
    const int count = m_manager->GetProviderCount();
    for (int i = 0; i < count; ++i)
    {
        // A provider without a board of this id is passed over and does not count as an error.
        if (Leaderboard* board = m_manager->GetProvider(i)->GetLeaderboard(id.c_str()))
        {
            const SocialNetworkErrorType posted = board->PostScore(score);
            // One failure does not stop the others, and a later success does not clear it: ok,
            // error, ok answers with the error.
            if (posted != kSocialNetworkOk)
            {
                answer = posted;
            }
        }
    }
    return answer;
}

s64 LeaderboardAggregateProxy::GetBestScore()
{
    if (m_bound == nullptr || m_manager == nullptr)
    {
        return 0;
    }
    const std::string id = m_bound->GetId();
    // Starting at 0 sets a floor: bests of -5 and 40 give 40, and -5 alone gives 0.
    s64 best = 0;
    const int count = m_manager->GetProviderCount();
    for (int i = 0; i < count; ++i)
    {
        if (Leaderboard* board = m_manager->GetProvider(i)->GetLeaderboard(id.c_str()))
        {
            best = std::max(best, board->GetBestScore());
        }
    }
    return best;
}

void LeaderboardAggregateProxy::Rebind()
{
    ISocialNetworkProvider* preferred = m_manager != nullptr ? m_manager->GetPreferredProvider() : nullptr;
    // Replaces the old binding even with null, so a board that can no longer be found is not kept.
    m_bound = preferred != nullptr ? preferred->GetLeaderboard(m_id.c_str()) : nullptr;
}
} // namespace Vellum
