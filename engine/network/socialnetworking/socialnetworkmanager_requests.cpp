// The provider requests: each routed by one rule (preferred first, news provider first, first capable, first
// non-zero answer, by type, the user's provider, every provider of a type, every provider), with the answer
// of the "none" case when no provider serves it.
#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/isocialnetworkprovider.h"
#include "engine/network/socialnetworking/isocialnetworkuser.h"
#include "engine/network/socialnetworking/socialnetworkevent.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"

namespace Vellum
{
ISocialNetworkProvider* SocialNetworkManager::FindPreferredFirst(int capability) const
{
    if (m_preferredProvider != nullptr && m_preferredProvider->HasCapability(capability))
    {
        return m_preferredProvider;
    }
    return FindFirstCapable(capability);
}

ISocialNetworkProvider* SocialNetworkManager::FindFirstCapable(int capability) const
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        if (provider->HasCapability(capability))
        {
            return provider;
        }
    }
    return nullptr;
}

ISocialNetworkProvider* SocialNetworkManager::FindUsersProvider(const ISocialNetworkUser* user) const
{
    return user != nullptr ? GetProviderByType(user->GetProviderType()) : nullptr;
}

bool SocialNetworkManager::LaunchDashboard(int page, int parameter)
{
    if (m_preferredProvider != nullptr && m_preferredProvider->HasCapability(page))
    {
        DEBUG_LOG("LaunchDashboard with preferred provider");
        return m_preferredProvider->LaunchDashboard(page, parameter);
    }
    if (ISocialNetworkProvider* provider = FindFirstCapable(page))
    {
        DEBUG_LOG("LaunchDashboard - launched page with provider %s", provider->GetProviderID());
        return provider->LaunchDashboard(page, parameter);
    }
    DEBUG_LOG("LaunchDashboard - did not launch dashboard");
    return false;
}

void SocialNetworkManager::PostMessage(SocialPostNetwork network, const char* message, int a, const char* picture,
                                       int b, int c)
{
    // Only networks whose capability index exists can have a provider.
    const int capability = SOCIAL_NETWORK_PROVIDER_CAPABILITY_POST + network;
    if (network < 0 || capability >= SOCIAL_NETWORK_PROVIDER_CAPABILITY_COUNT)
    {
        return;
    }
    if (ISocialNetworkProvider* provider = FindPreferredFirst(capability))
    {
        provider->PostMessage(network, message, a, picture, b, c);
    }
}

void SocialNetworkManager::PostMessage(const char* message, int a, const char* picture, int b, int c)
{
    PostMessage(0, message, a, picture, b, c);
}

bool SocialNetworkManager::RequestNews(int request)
{
    ISocialNetworkProvider* provider = m_preferredNewsProvider;
    if (provider == nullptr || !provider->HasCapability(SOCIAL_NETWORK_PROVIDER_CAPABILITY_NEWS))
    {
        provider = FindPreferredFirst(SOCIAL_NETWORK_PROVIDER_CAPABILITY_NEWS);
    }
    return provider != nullptr && provider->RequestNews(request);
}

bool SocialNetworkManager::QueryUser(ISocialNetworkUser* user, int value)
{
    ISocialNetworkProvider* provider = user != nullptr ? FindUsersProvider(user) : m_preferredProvider;
    return provider != nullptr && provider->HasCapability(SOCIAL_NETWORK_PROVIDER_CAPABILITY_USER_QUERY) &&
           provider->QueryUser(user, value);
}

void SocialNetworkManager::LogEvent(const SocialNetworkEvent* event)
{
    if (ISocialNetworkProvider* provider = FindFirstCapable(SOCIAL_NETWORK_PROVIDER_CAPABILITY_EVENTS))
    {
        provider->LogEvent(event);
    }
}

void SocialNetworkManager::LogEvent(const char* name, int value)
{
    const SocialNetworkEvent event(name, value);
    LogEvent(&event);
}

void SocialNetworkManager::LogEvent(const char* name, const char* key1, const char* value1, const char* key2,
                                    const char* value2)
{
    SocialNetworkEvent event(name, 0);
    if (key1 != nullptr && value1 != nullptr)
    {
        event.SetParameter(key1, value1);
    }
    if (key2 != nullptr && value2 != nullptr)
    {
        event.SetParameter(key2, value2);
    }
    LogEvent(&event);
}

void SocialNetworkManager::GroupCommandA(int a, int b)
{
    if (ISocialNetworkProvider* provider = FindFirstCapable(SOCIAL_NETWORK_PROVIDER_CAPABILITY_COMMAND_GROUP))
    {
        provider->GroupCommandA(a, b);
    }
}

void SocialNetworkManager::GroupCommandB()
{
    if (ISocialNetworkProvider* provider = FindFirstCapable(SOCIAL_NETWORK_PROVIDER_CAPABILITY_COMMAND_GROUP))
    {
        provider->GroupCommandB();
    }
}

bool SocialNetworkManager::GroupQueryC(int a)
{
    ISocialNetworkProvider* provider = FindFirstCapable(SOCIAL_NETWORK_PROVIDER_CAPABILITY_COMMAND_GROUP);
    return provider != nullptr && provider->GroupQueryC(a);
}

int SocialNetworkManager::GroupQueryD(int a)
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        if (provider->HasCapability(SOCIAL_NETWORK_PROVIDER_CAPABILITY_COMMAND_GROUP))
        {
            if (const int answer = provider->GroupQueryD(a))
            {
                return answer;
            }
        }
    }
    return 0;
}

void SocialNetworkManager::GroupCommandE(int a, int b)
{
    if (ISocialNetworkProvider* provider = FindFirstCapable(SOCIAL_NETWORK_PROVIDER_CAPABILITY_COMMAND_GROUP))
    {
        provider->GroupCommandE(a, b);
    }
}

void SocialNetworkManager::GroupCommandF(int a)
{
    if (ISocialNetworkProvider* provider = FindFirstCapable(SOCIAL_NETWORK_PROVIDER_CAPABILITY_COMMAND_GROUP))
    {
        provider->GroupCommandF(a);
    }
}

void SocialNetworkManager::RequestWithCallback(int a, int b, SocialNetworkRequestCallback callback)
{
    if (ISocialNetworkProvider* provider = FindFirstCapable(SOCIAL_NETWORK_PROVIDER_CAPABILITY_CALLBACK_REQUEST))
    {
        provider->RequestWithCallback(a, b, callback);
    }
}

void* SocialNetworkManager::GetProviderObject(SocialNetworkProviderType type)
{
    ISocialNetworkProvider* provider = GetProviderByType(type);
    return provider != nullptr && provider->HasCapability(SOCIAL_NETWORK_PROVIDER_CAPABILITY_PROVIDER_OBJECT)
               ? provider->GetProviderObject()
               : nullptr;
}

bool SocialNetworkManager::RequestForUser(ISocialNetworkUser* user)
{
    ISocialNetworkProvider* provider = FindUsersProvider(user);
    return provider != nullptr && provider->RequestForUser(user, m_userRequestCallback);
}

void SocialNetworkManager::RequestAsync(SocialNetworkProviderType type, SocialNetworkAsyncCallback callback)
{
    if (ISocialNetworkProvider* provider = GetProviderByType(type))
    {
        provider->RequestAsync(callback);
        return;
    }
    callback(kSocialNetworkNoProvider, nullptr);
}

void SocialNetworkManager::Login(SocialNetworkProviderType type)
{
    if (ISocialNetworkProvider* provider = GetProviderByType(type))
    {
        provider->Login();
    }
}

bool SocialNetworkManager::IsLoggedIn(SocialNetworkProviderType type) const
{
    ISocialNetworkProvider* provider = GetProviderByType(type);
    return provider != nullptr && provider->IsLoggedIn();
}

bool SocialNetworkManager::GetFlagB(SocialNetworkProviderType type) const
{
    ISocialNetworkProvider* provider = GetProviderByType(type);
    return provider != nullptr && provider->GetFlagB();
}

bool SocialNetworkManager::GetFlagC(SocialNetworkProviderType type) const
{
    ISocialNetworkProvider* provider = GetProviderByType(type);
    return provider != nullptr && provider->GetFlagC();
}

bool SocialNetworkManager::GetFlagD(SocialNetworkProviderType type) const
{
    ISocialNetworkProvider* provider = GetProviderByType(type);
    return provider != nullptr && provider->GetFlagD();
}

bool SocialNetworkManager::GetFlagE(SocialNetworkProviderType type) const
{
    ISocialNetworkProvider* provider = GetProviderByType(type);
    return provider != nullptr && provider->GetFlagE();
}

bool SocialNetworkManager::GetFlagF(SocialNetworkProviderType type) const
{
    ISocialNetworkProvider* provider = GetProviderByType(type);
    return provider != nullptr && provider->GetFlagF();
}

void SocialNetworkManager::SetFlagF(SocialNetworkProviderType type, bool value)
{
    if (ISocialNetworkProvider* provider = GetProviderByType(type))
    {
        provider->SetFlagF(value);
    }
}

void SocialNetworkManager::SetFlagF(bool value)
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        provider->SetFlagF(value);
    }
}

void SocialNetworkManager::SetLoginCredentials(SocialNetworkProviderType type, const char* userName,
                                               const char* password)
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        if (provider->GetType() == type)
        {
            provider->SetLoginCredentials(userName, password);
        }
    }
}

void SocialNetworkManager::CustomOperation3(SocialNetworkProviderType type, int a, int b, int c)
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        if (provider->GetType() == type)
        {
            provider->CustomOperation3(a, b, c);
        }
    }
}

bool SocialNetworkManager::IsAnyProviderLoggedIn() const
{
    for (ISocialNetworkProvider* provider : m_providers)
    {
        if (provider->IsLoggedIn())
        {
            return true;
        }
    }
    return false;
}

bool SocialNetworkManager::PreferredProviderIsLoggedIn() const
{
    return m_preferredProvider != nullptr && m_preferredProvider->IsLoggedIn();
}

bool SocialNetworkManager::AnyProviderHasCapability(int capability) const
{
    return FindFirstCapable(capability) != nullptr;
}

bool SocialNetworkManager::PreferredProviderHasCapability(int capability) const
{
    return m_preferredProvider != nullptr && m_preferredProvider->HasCapability(capability);
}
} // namespace Vellum
