// The social-network manager without providers: the recorded sign-in states and the proxies by name.
#include "engine/network/socialnetworking/socialnetworkmanager.h"

#include "engine/debug/debugreport.h"

namespace Vellum
{
SocialNetworkManager& SocialNetworkManager::GetInstance()
{
    static SocialNetworkManager s_manager;
    return s_manager;
}

bool SocialNetworkManager::IsProviderSignedIn(s32 providerType) const
{
    const auto found = m_signedIn.find(providerType);
    return found != m_signedIn.end() && found->second;
}

void SocialNetworkManager::SetProviderSignedIn(s32 providerType, bool signedIn)
{
    m_signedIn[providerType] = signedIn;
}

void SocialNetworkManager::RequestSignIn(s32 providerType)
{
    DEBUG_LOG("SocialNetworkManager::RequestSignIn> no provider of type %d; nothing to sign in to.",
              providerType);
}

LeaderboardAggregateProxy& SocialNetworkManager::GetLeaderboard(const char* name)
{
    const std::string key(name != nullptr ? name : "");
    return m_leaderboards.try_emplace(key, key.c_str()).first->second;
}

AchievementAggregateProxy& SocialNetworkManager::GetAchievement(const char* socialId)
{
    const std::string key(socialId != nullptr ? socialId : "");
    return m_achievements.try_emplace(key, key.c_str()).first->second;
}

void SocialNetworkManager::Update(float dt)
{
    (void)dt; // no provider to service
}
} // namespace Vellum
