// One leaderboard as the game posts to it and reads it, whichever providers carry it: questions go to the
// preferred provider's board of the id (the bound board), posts to the board of the id in every provider.
#pragma once

#include "engine/network/socialnetworking/leaderboardinterface.h"

#include <string>

namespace Vellum
{
class Leaderboard;
class SocialNetworkManager;

// Kept by value in the manager's map and handed out by SocialNetworkManager::GetLeaderboard, which re-binds
// it each time. Unbound: GetId and GetDisplayText answer "", IsVisible false, RequestScores and PostScore
// kSocialNetworkNoProvider (the callback dropped uncalled), GetBestScore 0. Main thread only.
class LeaderboardAggregateProxy : public LeaderboardInterface
{
public:
    LeaderboardAggregateProxy() = default;
    // Binds at once.
    LeaderboardAggregateProxy(SocialNetworkManager* manager, const char* id);
    LeaderboardAggregateProxy(const LeaderboardAggregateProxy&) = default;
    LeaderboardAggregateProxy& operator=(const LeaderboardAggregateProxy&) = default;

    const char* GetId() const override;
    const char* GetDisplayText() const override;
    bool IsVisible() const override;
    // The bound board's request, with a copy of the callback.
    SocialNetworkErrorType RequestScores(const LeaderboardQuery* query, int first, int count,
                                         LeaderboardScoresCallback callback) override;
    // Posts to the board of the bound id in every provider; the last non-zero answer, else kSocialNetworkOk.
    SocialNetworkErrorType PostScore(s64 score) override;
    // The largest of 0 and every provider's best score for the bound id.
    s64 GetBestScore() override;
    // The manager's proxies are its map's: releasing one does nothing.
    void Release() override {}

    // Binds the preferred provider's board of the proxy's id (none without a preferred provider).
    void Rebind();
    Leaderboard* GetBound() const { return m_bound; }
    // The id the proxy binds by (the catch-all's is "").
    const std::string& GetProxyId() const { return m_id; }

private:
    SocialNetworkManager* m_manager = nullptr;
    Leaderboard* m_bound = nullptr;
    std::string m_id;
};
} // namespace Vellum
