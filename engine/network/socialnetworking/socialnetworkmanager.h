// The social-network manager as far as this build has one: the provider queries, the preferred provider, the
// per-frame service and the leaderboard and achievement proxies the game uses, with no provider behind them.
// A provider's signed-in state is whatever SetProviderSignedIn last said (none at start), so the game's
// publishing can run; the proxies log what they are handed.
#pragma once

#include "engine/network/socialnetworking/achievementaggregateproxy.h"
#include "engine/network/socialnetworking/leaderboardaggregateproxy.h"
#include "engine/types/basictypes.h"

#include <map>
#include <string>

namespace Vellum
{
class ISocialNetworkUser;

// Provider types are bit values (1, 2, 64, 512 ...); the game names the ones it asks for. Main thread only.
class SocialNetworkManager
{
public:
    // The process's manager, built on first use and destroyed at exit.
    static SocialNetworkManager& GetInstance();

    // Whether the provider of the type has a signed-in user.
    bool IsProviderSignedIn(s32 providerType) const;
    // Records the signed-in state of the provider of the type (what a provider reports when its user signs
    // in or out).
    void SetProviderSignedIn(s32 providerType, bool signedIn);
    // Asks the provider of the type to sign its user in; without one, the request is logged and dropped.
    void RequestSignIn(s32 providerType);
    void SetPreferredProvider(s32 providerType) { m_preferredProvider = providerType; }
    s32 GetPreferredProviderType() const { return m_preferredProvider; }
    // The user of the preferred provider, or null (always, without providers). Not owned.
    ISocialNetworkUser* GetLocalUser() const { return nullptr; }

    // The leaderboard proxy of the name (one per name, made on first use; owned by the manager).
    LeaderboardAggregateProxy& GetLeaderboard(const char* name);
    // The achievement proxy of the social id (one per id, made on first use; owned by the manager).
    AchievementAggregateProxy& GetAchievement(const char* socialId);

    // The per-frame service; dt in seconds.
    void Update(float dt);
    // Ends the service; Update does nothing afterwards until the process ends.
    void Shutdown() { m_shutDown = true; }
    bool IsShutDown() const { return m_shutDown; }

private:
    std::map<s32, bool> m_signedIn;
    std::map<std::string, LeaderboardAggregateProxy> m_leaderboards;
    std::map<std::string, AchievementAggregateProxy> m_achievements;
    s32 m_preferredProvider = 0;
    bool m_shutDown = false;
};
} // namespace Vellum
