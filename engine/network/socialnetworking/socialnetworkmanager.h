// The engine's single entry point to online services. The game asks the manager, and the manager routes each
// request to a registered provider by fixed rules: the preferred provider first, the first provider with a
// capability, the provider of a type, every provider of a type, or every provider. It keeps one aggregate
// proxy per configured leaderboard and achievement (plus a catch-all under the empty id), reads the provider
// settings file and the saved provider state at start-up, drives the providers' start-up, frame update and
// shut-down, holds the callbacks the game installs, and keeps a clock that can be set to a reference time.
// The program registers no provider, so every request gets the answer of the "none" case.
#pragma once

#include "engine/network/socialnetworking/achievementaggregateproxy.h"
#include "engine/network/socialnetworking/leaderboardaggregateproxy.h"
#include "engine/network/socialnetworking/socialnetworkextensionproxy.h"
#include "engine/network/socialnetworking/socialnetworkproviderinterface.h"
#include "engine/network/socialnetworking/socialnetworkproviderlookup.h"
#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/event.h"

#include <map>
#include <string>
#include <vector>

namespace Vellum
{
class ISocialNetworkProvider;
class ISocialNetworkUser;
class SocialNetworkEvent;

// Main thread only. Providers are not owned while registered, but Shutdown destroys every one of them.
class SocialNetworkManager final : public ISocialNetworkProviderLookup
{
public:
    // (error, provider type, the signed-in user or null when the provider's user went offline)
    using SignInCallback = Delegate3<void, SocialNetworkErrorType, SocialNetworkProviderType, ISocialNetworkUser*>;
    using SignInEvent = Event3<SocialNetworkErrorType, SocialNetworkProviderType, ISocialNetworkUser*>;
    // (error, a, provider type, c): a provider asks for the game's credentials
    using LoginRequestCallback = Delegate4<void, SocialNetworkErrorType, bool, SocialNetworkProviderType, bool>;
    // (success, network)
    using PostCallback = Delegate2<void, bool, SocialPostNetwork>;
    // (success): the game's one-argument form of the post result
    using PostResultCallback = Delegate1<void, bool>;
    using NewsFeedCallback = Delegate2<void, SocialNetworkErrorType, INewsFeed*>;
    // The system clock in whole seconds since 1970-01-01 UTC.
    using ClockFunction = s64 (*)();

    // The process's manager, built on first use and destroyed at exit.
    static SocialNetworkManager& GetInstance();

    SocialNetworkManager();
    SocialNetworkManager(const SocialNetworkManager&) = delete;
    SocialNetworkManager& operator=(const SocialNetworkManager&) = delete;
    ~SocialNetworkManager() override = default;

    // ---- registry ----
    // Appends the provider (not owned until Shutdown destroys it); no duplicate check.
    void RegisterProvider(ISocialNetworkProvider* provider);
    // The first registered provider of the type, or null.
    ISocialNetworkProvider* GetProviderByType(SocialNetworkProviderType type) const;
    // Logs "SetPreferredProvider <type>"; the type is kept even when no provider has it.
    void SetPreferredProvider(SocialNetworkProviderType type);
    SocialNetworkProviderType GetPreferredProviderType() const { return m_preferredProviderType; }
    // The provider asked first by RequestNews (the game's secondary provider).
    void SetPreferredNewsProvider(SocialNetworkProviderType type);
    SocialNetworkProviderType GetPreferredNewsProviderType() const { return m_preferredNewsProviderType; }
    void SetSecondaryProvider(SocialNetworkProviderType type) { SetPreferredNewsProvider(type); }
    SocialNetworkProviderType GetSecondaryProviderType() const { return m_preferredNewsProviderType; }
    void SetSpareProvider(SocialNetworkProviderType type);
    ISocialNetworkProvider* GetSpareProvider() const { return m_spareProvider; }
    SocialNetworkExtensionProxy* GetExtensionProxy() { return &m_extensionProxy; }

    // ---- the game's callbacks (each kept by copy) ----
    // Replaces every listener of the sign-in event with this one.
    void SetSignInCallback(const SignInCallback& callback);
    void SetLoginRequestCallback(const LoginRequestCallback& callback) { m_loginRequestCallback = callback; }
    void SetPostCallback(const PostCallback& callback) { m_postCallback = callback; }
    void SetPostResultCallback(const PostResultCallback& callback) { m_postResultCallback = callback; }
    void SetNewsFeedCallback(const NewsFeedCallback& callback) { m_newsFeedCallback = callback; }
    // What providers call to reach the game: raise the sign-in event, or call the stored callback.
    void NotifySignIn(SocialNetworkErrorType error, SocialNetworkProviderType type, ISocialNetworkUser* user);
    void NotifyLoginRequest(SocialNetworkErrorType error, bool a, SocialNetworkProviderType type, bool c);
    // Calls both post callbacks.
    void NotifyPost(bool success, SocialPostNetwork network);
    void NotifyNewsFeed(SocialNetworkErrorType error, INewsFeed* feed);

    // ---- start-up, frame and shut-down ----
    // Reads the saved provider state from saveFile, lets every provider read settingsFile, then builds the
    // aggregate proxies. A missing or broken file is logged by the document layer; the catch-all proxies
    // exist whatever happens.
    void LoadSettings(const char* settingsFile, const char* saveFile, const char* product, const char* platform);
    // Builds the proxies from the settings file's game-side lists; the first definition of an id wins.
    void LoadAggregates(const char* settingsFile, const char* product, const char* platform);
    // Writes one "providerSave" element per provider, in registration order, into the saved-state file at path
    // (an absolute host path), atomically and readable by the user only. False when it could not be written
    // (the document layer reports why); a null or relative path is refused with a log line and nothing is
    // written, since the file could not be kept the user's own.
    bool SaveProviderState(const char* path);
    // Starts every provider, makes the first provider's type preferred when none is, and starts the
    // multiplayer manager (logs "About to initialize multiplayer manager.").
    void Initialize();
    void InitialiseProviders() { Initialize(); }
    // The same, with the providers whose ShouldInitializeEarly answers true started first.
    void InitializeInOrder();
    // Every provider's Update, in registration order.
    void Update();
    void Update(float dt) { (void)dt, Update(); }
    // The or of the types of the providers that pause the game; 0 when none does.
    u32 GetPausingProviderTypes() const;
    // Shuts down and destroys every provider and forgets the preferred, news and spare providers.
    void Shutdown();
    void ShutdownProviders();

    // ---- leaderboards, achievements, the local user ----
    // The proxy of the id (the catch-all for an unknown or null id), re-bound to the preferred provider. The
    // pointer stays valid while the manager lives.
    LeaderboardAggregateProxy* GetLeaderboard(const char* id);
    AchievementAggregateProxy* GetAchievement(const char* id);
    // The preferred provider's local user, or null.
    ISocialNetworkUser* GetLocalUser() const;
    void PopulateAchievements();

    // ---- clock ----
    void SetTime(s64 seconds);
    // The reference time plus the whole seconds since it was set; the system time before any SetTime.
    s64 GetTime() const;
    // Replaces the system clock (null restores the platform's); tests do.
    void SetClockFunction(ClockFunction clock);

    // ---- provider requests ----
    bool LaunchDashboard(int page, int parameter);
    void PostMessage(SocialPostNetwork network, const char* message, int a, const char* picture, int b, int c);
    void PostMessage(const char* message, int a, const char* picture, int b, int c);
    bool RequestNews(int request);
    bool QueryUser(ISocialNetworkUser* user, int value);
    void LogEvent(const SocialNetworkEvent* event);
    void LogEvent(const char* name, int value);
    void LogEvent(const char* name, const char* key1, const char* value1, const char* key2, const char* value2);
    void GroupCommandA(int a, int b);
    void GroupCommandB();
    bool GroupQueryC(int a);
    int GroupQueryD(int a);
    void GroupCommandE(int a, int b);
    void GroupCommandF(int a);
    void RequestWithCallback(int a, int b, SocialNetworkRequestCallback callback);
    void* GetProviderObject(SocialNetworkProviderType type);
    bool RequestForUser(ISocialNetworkUser* user);
    void RequestAsync(SocialNetworkProviderType type, SocialNetworkAsyncCallback callback);
    void Login(SocialNetworkProviderType type);
    bool IsLoggedIn(SocialNetworkProviderType type) const;
    bool GetFlagB(SocialNetworkProviderType type) const;
    bool GetFlagC(SocialNetworkProviderType type) const;
    bool GetFlagD(SocialNetworkProviderType type) const;
    bool GetFlagE(SocialNetworkProviderType type) const;
    bool GetFlagF(SocialNetworkProviderType type) const;
    void SetFlagF(SocialNetworkProviderType type, bool value);
    void SetFlagF(bool value);
    // Hands the credentials to every provider of the type; neither is ever logged.
    void SetLoginCredentials(SocialNetworkProviderType type, const char* userName, const char* password);
    void CustomOperation3(SocialNetworkProviderType type, int a, int b, int c);
    bool IsAnyProviderLoggedIn() const;
    bool PreferredProviderIsLoggedIn() const;
    bool AnyProviderHasCapability(int capability) const;
    bool PreferredProviderHasCapability(int capability) const;
    // The game's names of the same operations.
    bool IsProviderSignedIn(SocialNetworkProviderType type) const { return IsLoggedIn(type); }
    bool IsProviderActive(SocialNetworkProviderType type) const { return IsLoggedIn(type); }
    void RequestSignIn(SocialNetworkProviderType type) { Login(type); }
    void Login(SocialNetworkProviderType type, const char* userName, const char* password)
    {
        SetLoginCredentials(type, userName, password);
    }

    // ---- ISocialNetworkProviderLookup (the extension proxy's and the multiplayer manager's view) ----
    ISocialNetworkProvider* GetPreferredProvider() const override { return m_preferredProvider; }
    int GetProviderCount() const override { return int(m_providers.size()); }
    ISocialNetworkProvider* GetProvider(int index) const override;
    bool ProviderHasCapability(ISocialNetworkProvider* provider, int capability) const override;
    ISocialNetworkExtension* GetProviderExtension(ISocialNetworkProvider* provider) const override;
    IMultiplayerObject* GetProviderMultiplayerObject(ISocialNetworkProvider* provider) const override;
    SocialNetworkProviderType GetProviderType(ISocialNetworkProvider* provider) const override;
    bool LaunchProviderDashboard(ISocialNetworkProvider* provider, int page, int parameter) const override;

private:
    // Rule 1: the preferred provider when capable, else the first capable one in the list; or null.
    ISocialNetworkProvider* FindPreferredFirst(int capability) const;
    // Rule 3: the first capable provider in the list, or null.
    ISocialNetworkProvider* FindFirstCapable(int capability) const;
    // Rule 6: the provider of the user's type, or null.
    ISocialNetworkProvider* FindUsersProvider(const ISocialNetworkUser* user) const;
    void StartMultiplayer();
    s64 Now() const;

    LoginRequestCallback m_loginRequestCallback;
    SignInEvent m_signInEvent;
    PostCallback m_postCallback;
    PostResultCallback m_postResultCallback;
    NewsFeedCallback m_newsFeedCallback;
    SocialNetworkUserCallback m_userRequestCallback;
    std::vector<ISocialNetworkProvider*> m_providers;
    ISocialNetworkProvider* m_preferredProvider = nullptr;
    SocialNetworkProviderType m_preferredProviderType = 0;
    ISocialNetworkProvider* m_preferredNewsProvider = nullptr;
    SocialNetworkProviderType m_preferredNewsProviderType = 0;
    ISocialNetworkProvider* m_spareProvider = nullptr;
    SocialNetworkProviderType m_spareProviderType = 0;
    std::map<std::string, AchievementAggregateProxy> m_achievementAggregates;
    std::map<std::string, LeaderboardAggregateProxy> m_leaderboardAggregates;
    SocialNetworkExtensionProxy m_extensionProxy;
    ClockFunction m_clock = nullptr;
    s64 m_referenceTime = 0;
    s64 m_referenceSetAt = 0;
};
} // namespace Vellum
