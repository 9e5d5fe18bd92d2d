// The social-network manager as far as this build has one: the provider settings, the preferred and secondary
// provider types, the provider queries, the sign-in, login-request, news and post events, the login, the
// per-frame service and the leaderboard and achievement proxies the game uses, with no provider behind them.
// A provider's signed-in state is whatever SetProviderSignedIn last said (none at start), so the game's
// publishing can run; the proxies log what they are handed; a login has nothing to go to and is dropped.
#pragma once

#include "engine/network/socialnetworking/achievementaggregateproxy.h"
#include "engine/network/socialnetworking/leaderboardaggregateproxy.h"
#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/event.h"

#include <map>
#include <string>

namespace Vellum
{
class ISocialNetworkUser;

// Main thread only.
class SocialNetworkManager
{
public:
    // (error, provider type, the signed-in user or null when the provider's user went offline)
    using SignInListener = Delegate3<void, SocialNetworkErrorType, SocialNetworkProviderType, ISocialNetworkUser*>;
    using SignInEvent = Event3<SocialNetworkErrorType, SocialNetworkProviderType, ISocialNetworkUser*>;
    // (error, a, provider type, c): a provider asks for the game's credentials
    using LoginRequestListener = Delegate4<void, SocialNetworkErrorType, bool, SocialNetworkProviderType, bool>;
    using LoginRequestEvent = Event4<SocialNetworkErrorType, bool, SocialNetworkProviderType, bool>;
    using NewsFeedListener = Delegate2<void, SocialNetworkErrorType, INewsFeed*>;
    using NewsFeedEvent = Event2<SocialNetworkErrorType, INewsFeed*>;
    // (success, network)
    using PostListener = Delegate2<void, bool, SocialPostNetwork>;
    using PostEvent = Event2<bool, SocialPostNetwork>;

    // The process's manager, built on first use and destroyed at exit.
    static SocialNetworkManager& GetInstance();

    // The providers' settings: remembers the settings file (read through the mounted file systems), the
    // host path of the providers' own save file and its tag. A missing file is logged and leaves every
    // provider unconfigured; false then. reserved is not used.
    bool LoadSettings(const char* settingsFile, const char* savePath, const char* tag, s32 reserved);
    bool IsConfigured() const { return m_configured; }
    const std::string& GetSettingsSavePath() const { return m_savePath; }
    const std::string& GetSettingsTag() const { return m_tag; }

    // Whether the provider of the type has a signed-in user.
    bool IsProviderSignedIn(s32 providerType) const;
    // Records the signed-in state of the provider of the type (what a provider reports when its user signs
    // in or out).
    void SetProviderSignedIn(s32 providerType, bool signedIn);
    // Asks the provider of the type to sign its user in; without one, the request is logged and dropped.
    void RequestSignIn(s32 providerType);
    void SetPreferredProvider(s32 providerType) { m_preferredProvider = providerType; }
    s32 GetPreferredProviderType() const { return m_preferredProvider; }
    void SetSecondaryProvider(s32 providerType) { m_secondaryProvider = providerType; }
    s32 GetSecondaryProviderType() const { return m_secondaryProvider; }
    // Starts the configured providers; logs "About to initialize multiplayer manager." (there are none).
    void InitialiseProviders();
    bool AreProvidersInitialised() const { return m_providersInitialised; }
    // Logs in to the provider of the type. Without one the request is dropped with a log line that names the
    // type only; the user and password are never logged or kept.
    void Login(s32 providerType, const char* user, const char* password);
    // Logins asked for so far (tests).
    int GetLoginCount() const { return m_loginCount; }
    // The signed-in user of the preferred provider, or null (always, until a provider reports one). Not
    // owned: the provider keeps it alive while it is set.
    ISocialNetworkUser* GetLocalUser() const { return m_localUser; }
    // What a provider reports when its user signs in (the user) or out (null).
    void SetLocalUser(ISocialNetworkUser* user) { m_localUser = user; }

    SignInEvent& OnSignIn() { return m_signInEvent; }
    LoginRequestEvent& OnLoginRequest() { return m_loginRequestEvent; }
    NewsFeedEvent& OnNewsFeed() { return m_newsFeedEvent; }
    PostEvent& OnPost() { return m_postEvent; }

    // The leaderboard proxy of the name (one per name, made on first use; owned by the manager).
    LeaderboardAggregateProxy& GetLeaderboard(const char* name);
    // The achievement proxy of the social id (one per id, made on first use; owned by the manager).
    AchievementAggregateProxy& GetAchievement(const char* socialId);

    // The per-frame service; dt in seconds.
    void Update(float dt);
    // Ends the service and drops every listener; Update does nothing afterwards until the next
    // InitialiseProviders.
    void Shutdown();
    bool IsShutDown() const { return m_shutDown; }

private:
    std::map<s32, bool> m_signedIn;
    ISocialNetworkUser* m_localUser = nullptr; // not owned
    std::map<std::string, LeaderboardAggregateProxy> m_leaderboards;
    std::map<std::string, AchievementAggregateProxy> m_achievements;
    SignInEvent m_signInEvent;
    LoginRequestEvent m_loginRequestEvent;
    NewsFeedEvent m_newsFeedEvent;
    PostEvent m_postEvent;
    std::string m_savePath;
    std::string m_tag;
    s32 m_preferredProvider = 0;
    s32 m_secondaryProvider = 0;
    int m_loginCount = 0;
    bool m_configured = false;
    bool m_providersInitialised = false;
    bool m_shutDown = false;
};
} // namespace Vellum
