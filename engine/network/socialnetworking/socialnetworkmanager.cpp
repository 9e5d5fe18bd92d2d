// The social-network manager: registry, preferred providers, callbacks, start-up, frame, shut-down,
// proxies by id, the clock and the lookup the extension proxy and the multiplayer manager use.
#include "engine/network/socialnetworking/socialnetworkmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/isocialnetworkprovider.h"
#include "engine/network/socialnetworking/multiplayermanager.h"
#include "engine/platform/platformutilities.h"

namespace Vellum
{
// Keeps the list of registered providers and routes work to them. Start-up initialises them,
// settles the preferred provider and then hands the manager to the multiplayer manager; shut-down
// empties the list before it destroys what was in it. The preferred, news and spare pointers are
// looked up when their type is set, so a provider has to be registered before its type is chosen.
// The Notify methods run the other way, from provider to game, and the lookup methods at the end
// accept a null provider.
SocialNetworkManager& SocialNetworkManager::GetInstance()
{
    static SocialNetworkManager s_manager;
    return s_manager;
}

SocialNetworkManager::SocialNetworkManager()
{
    // Both values start from one reading, so they cancel in GetTime: 1000 + (1007 - 1000) is 1007,
    // the clock itself.
    m_referenceTime = Now();
    m_referenceSetAt = m_referenceTime;
    // The catch-alls exist from the start, so a lookup never lacks an answer.
    m_achievementAggregates[""] = AchievementAggregateProxy(this, "");
    m_leaderboardAggregates[""] = LeaderboardAggregateProxy(this, "");
}

void SocialNetworkManager::RegisterProvider(ISocialNetworkProvider* provider)
{
    // The pointer must not be null, since the loops over this list call through each entry without
    // a test.
    m_providers.push_back(provider);
}

ISocialNetworkProvider* SocialNetworkManager::GetProviderByType(SocialNetworkProviderType type) const
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        // Compares the whole value, not single bits: a combination of two types matches neither
        // provider.
        if (provider->GetType() == type)
        {
            return provider;
        }
    }
    return nullptr;
}

void SocialNetworkManager::SetPreferredProvider(SocialNetworkProviderType type)
{
    DEBUG_LOG_DETAIL("SetPreferredProvider %i", int(type));
    m_preferredProviderType = type;
    m_preferredProvider = GetProviderByType(type);
}

void SocialNetworkManager::SetPreferredNewsProvider(SocialNetworkProviderType type)
{
    m_preferredNewsProviderType = type;
    m_preferredNewsProvider = GetProviderByType(type);
}

void SocialNetworkManager::SetSpareProvider(SocialNetworkProviderType type)
{
    m_spareProviderType = type;
    m_spareProvider = GetProviderByType(type);
}

void SocialNetworkManager::SetSignInCallback(const SignInCallback& callback)
{
    m_signInEvent.Clear();
    m_signInEvent.Add(callback);
}

void SocialNetworkManager::NotifySignIn(SocialNetworkErrorType error, SocialNetworkProviderType type,
                                        ISocialNetworkUser* user)
{
    m_signInEvent(error, type, user);
}

void SocialNetworkManager::NotifyLoginRequest(SocialNetworkErrorType error, bool a, SocialNetworkProviderType type,
                                              bool c)
{
    m_loginRequestCallback(error, a, type, c);
}

void SocialNetworkManager::NotifyPost(bool success, SocialPostNetwork network)
{
    m_postCallback(success, network);
    m_postResultCallback(success);
}

void SocialNetworkManager::NotifyNewsFeed(SocialNetworkErrorType error, INewsFeed* feed)
{
    m_newsFeedCallback(error, feed);
}

void SocialNetworkManager::StartMultiplayer()
{
    // Tests the pointer, not the type. A type chosen while no provider had it leaves the pointer
    // null, and is replaced here by the first provider's type.
    if (m_preferredProvider == nullptr && !m_providers.empty())
    {
        SetPreferredProvider(m_providers.front()->GetType());
    }
    DEBUG_LOG_DETAIL("About to initialize multiplayer manager.");
    // Comes after the providers' own start-up, so a multiplayer object made there can already be
    // found.
    MultiplayerManager::GetInstance()->Initialize(this);
}

void SocialNetworkManager::Initialize()
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        provider->Initialize();
    }
    StartMultiplayer();
}

void SocialNetworkManager::InitializeInOrder()
{
    // Two passes, each in registration order: early answers of false, true, false start the second
    // provider, then the first, then the third. The question is asked again in each pass, so a
    // provider's answer must not change in between, or it could be started twice or not at all.
    for (const bool early : {true, false})
    {
        for (ISocialNetworkProvider* provider : m_providers)
        {
            if (provider->ShouldInitializeEarly() == early)
            {
                provider->Initialize();
            }
        }
    }
    StartMultiplayer();
}

void SocialNetworkManager::Update()
{
    // A provider must not register another from inside this loop or the start-up loops: push_back
    // may move the list's storage and invalidate the iteration.
    for (ISocialNetworkProvider* provider : m_providers)
    {
        provider->Update();
    }
}

u32 SocialNetworkManager::GetPausingProviderTypes() const
{
    u32 types = 0;
    for (ISocialNetworkProvider* provider : m_providers)
    {
        if (provider->IsPausingGame())
        {
            // Paused providers of types 1 and 4 give 5; two of the same type add nothing further.
            types |= u32(provider->GetType());
        }
    }
    return types;
}

void SocialNetworkManager::Shutdown()
{
    ShutdownProviders();
}

void SocialNetworkManager::ShutdownProviders()
{
    // Taken out of the list first: a provider's shut-down must not see itself or its predecessors again.
    std::vector<ISocialNetworkProvider*> providers;
    providers.swap(m_providers);
    // Only the pointers are cleared; the chosen types keep their values.
    m_preferredProvider = nullptr;
    m_preferredNewsProvider = nullptr;
    m_spareProvider = nullptr;
    for (auto& [id, proxy] : m_achievementAggregates)
    {
        // Done while the preferred pointer is already null and the providers still exist, so a
        // proxy looking up its provider now finds none instead of one about to be destroyed.
        proxy.Rebind();
    }
    for (auto& [id, proxy] : m_leaderboardAggregates)
    {
        proxy.Rebind();
    }
    for (ISocialNetworkProvider* provider : providers)
    {
        provider->Shutdown();
        provider->Destroy();
    }
    // The multiplayer manager held one of them.
    MultiplayerManager::GetInstance()->Initialize(this);
}

namespace
{
// The proxy of the id, else the catch-all under the empty id (made again, after the report, should it be
// missing), re-bound to the preferred provider.
template <typename Proxy>
Proxy* FindProxy(std::map<std::string, Proxy>& proxies, const char* id, const char* what,
                 SocialNetworkManager* manager)
{
    // A null id becomes the empty id first, because a std::string cannot be built from null.
    auto found = proxies.find(id != nullptr ? id : "");
    if (found == proxies.end())
    {
        found = proxies.find("");
    }
    if (found == proxies.end())
    {
        DEBUG_ASSERT_MSG(found != proxies.end(), "%s aggregate proxies not setup correctly.", what);
        found = proxies.emplace("", Proxy(manager, "")).first;
    }
    found->second.Rebind();
    // Map entries do not move when others are added, which is what lets callers keep this pointer.
    return &found->second;
}
} // namespace

LeaderboardAggregateProxy* SocialNetworkManager::GetLeaderboard(const char* id)
{
    return FindProxy(m_leaderboardAggregates, id, "Leaderboard", this);
}

AchievementAggregateProxy* SocialNetworkManager::GetAchievement(const char* id)
{
    return FindProxy(m_achievementAggregates, id, "Achievement", this);
}

ISocialNetworkUser* SocialNetworkManager::GetLocalUser() const
{
    return m_preferredProvider != nullptr ? m_preferredProvider->GetLocalUser() : nullptr;
}

void SocialNetworkManager::PopulateAchievements()
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        // Asks each capable provider, not just the preferred one.
        if (provider->HasCapability(SOCIAL_NETWORK_PROVIDER_CAPABILITY_POPULATE_ACHIEVEMENTS))
        {
            provider->PopulateAchievements();
        }
    }
}

s64 SocialNetworkManager::Now() const
{
    // The qualifier matters: a plain GetTime here would name the member function, which calls Now
    // and would recurse without end.
    return m_clock != nullptr ? m_clock() : Vellum::GetTime();
}

void SocialNetworkManager::SetTime(s64 seconds)
{
    m_referenceTime = seconds;
    // Pairs the given time with the clock's reading at this moment: SetTime(5000) at reading 100
    // makes GetTime answer 5030 at reading 130.
    m_referenceSetAt = Now();
}

s64 SocialNetworkManager::GetTime() const
{
    return m_referenceTime + (Now() - m_referenceSetAt);
}

void SocialNetworkManager::SetClockFunction(ClockFunction clock)
{
    // The stored reference is left alone. Before any SetTime its two values cancel and GetTime
    // follows the new clock directly; after one, the difference mixes readings of both clocks
    // until SetTime is called again.
    m_clock = clock;
}

ISocialNetworkProvider* SocialNetworkManager::GetProvider(int index) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. With two
    // providers, 0 and 1 are valid, and -1 and 2 answer null.
    return index >= 0 && index < GetProviderCount() ? m_providers[size_t(index)] : nullptr;
}

bool SocialNetworkManager::ProviderHasCapability(ISocialNetworkProvider* provider, int capability) const
{
    return provider != nullptr && provider->HasCapability(capability);
}

ISocialNetworkExtension* SocialNetworkManager::GetProviderExtension(ISocialNetworkProvider* provider) const
{
    return provider != nullptr ? provider->GetExtension() : nullptr;
}

IMultiplayerObject* SocialNetworkManager::GetProviderMultiplayerObject(ISocialNetworkProvider* provider) const
{
    return provider != nullptr ? provider->GetMultiplayerObject() : nullptr;
}

SocialNetworkProviderType SocialNetworkManager::GetProviderType(ISocialNetworkProvider* provider) const
{
    return provider != nullptr ? provider->GetType() : 0;
}

bool SocialNetworkManager::LaunchProviderDashboard(ISocialNetworkProvider* provider, int page, int parameter) const
{
    // False can mean a null provider or the provider's own answer; page and parameter are passed
    // on unchecked.
    return provider != nullptr && provider->LaunchDashboard(page, parameter);
}
} // namespace Vellum
