// The social-network manager without providers: the settings' names, the recorded sign-in states, the events
// and the proxies by name.
#include "engine/network/socialnetworking/socialnetworkmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"

namespace Vellum
{
SocialNetworkManager& SocialNetworkManager::GetInstance()
{
    static SocialNetworkManager s_manager;
    return s_manager;
}

bool SocialNetworkManager::LoadSettings(const char* settingsFile, const char* savePath, const char* tag,
                                        s32 reserved)
{
    (void)reserved;
    m_savePath = savePath != nullptr ? savePath : "";
    m_tag = tag != nullptr ? tag : "";
    m_configured = settingsFile != nullptr && File::Exists(settingsFile);
    if (!m_configured)
    {
        DEBUG_LOG("SocialNetworkManager::LoadSettings> %s is missing; no provider is configured.",
                  settingsFile != nullptr ? settingsFile : "(no file)");
    }
    return m_configured;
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

void SocialNetworkManager::InitialiseProviders()
{
    DEBUG_LOG("About to initialize multiplayer manager.");
    m_providersInitialised = true;
    m_shutDown = false;
}

void SocialNetworkManager::Login(s32 providerType, const char* user, const char* password)
{
    (void)user;
    (void)password;
    ++m_loginCount;
    DEBUG_LOG("SocialNetworkManager::Login> no provider of type %d; the login is dropped.", providerType);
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

void SocialNetworkManager::Shutdown()
{
    m_shutDown = true;
    m_providersInitialised = false;
    m_signInEvent.Clear();
    m_loginRequestEvent.Clear();
    m_newsFeedEvent.Clear();
    m_postEvent.Clear();
    // The settings' names go with their memory: the manager outlives the program's leak check.
    std::string().swap(m_savePath);
    std::string().swap(m_tag);
    m_configured = false;
    m_localUser = nullptr;
}
} // namespace Vellum
