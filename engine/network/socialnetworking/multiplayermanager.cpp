// The multiplayer manager: the provider walk at start-up, the object by type and the dashboard pages.
#include "engine/network/socialnetworking/multiplayermanager.h"

#include "engine/network/socialnetworking/imultiplayerobject.h"
#include "engine/network/socialnetworking/socialnetworkproviderlookup.h"

namespace Vellum
{
// Keeps one current multiplayer object, chosen from the providers that the lookup lists.
// Initialize has to run first: it stores the lookup and takes the first object found, while
// SetProviderType later switches to another type's object. LaunchDashboard acts on the current
// object, whereas QueryMultiplayerObject walks the providers anew.
MultiplayerManager* MultiplayerManager::GetInstance()
{
    static MultiplayerManager s_instance;
    return &s_instance;
}

IMultiplayerObject* MultiplayerManager::FindFirstObject(ISocialNetworkProvider** owner) const
{
    // Before Initialize the count is 0, so the walk ends in null. owner is written only when an
    // object is found.
    const int count = m_manager != nullptr ? m_manager->GetProviderCount() : 0;
    for (int i = 0; i < count; ++i)
    {
        ISocialNetworkProvider* provider = m_manager->GetProvider(i);
        IMultiplayerObject* object =
            provider != nullptr ? m_manager->GetProviderMultiplayerObject(provider) : nullptr;
        if (object != nullptr)
        {
            *owner = provider;
            return object;
        }
    }
    return nullptr;
}

void MultiplayerManager::Initialize(ISocialNetworkProviderLookup* manager)
{
    m_manager = manager;
    // The object belonged to a provider of an earlier start-up, which may be gone; the type is kept.
    ISocialNetworkProvider* provider = nullptr;
    m_multiplayerObject = FindFirstObject(&provider);
    m_hasProvider = m_multiplayerObject != nullptr;
    if (m_hasProvider)
    {
        // Skipped when no object is found, as provider is then still null.
        m_providerType = m_manager->GetProviderType(provider);
    }
}

bool MultiplayerManager::QueryMultiplayerObject() const
{
    ISocialNetworkProvider* provider = nullptr;
    const IMultiplayerObject* object = FindFirstObject(&provider);
    // Having no object at all answers true; otherwise the first object decides.
    return object == nullptr || object->Query();
}

IMultiplayerObject* MultiplayerManager::GetMultiplayerObjectForType(SocialNetworkProviderType type) const
{
    if (m_manager == nullptr)
    {
        return nullptr;
    }
    // The manager's provider of a type is the first registered one of it.
    const int count = m_manager->GetProviderCount();
    for (int i = 0; i < count; ++i)
    {
        ISocialNetworkProvider* provider = m_manager->GetProvider(i);
        // The first provider of the type settles the answer: if it has no object the result is
        // null, even when a later one of that type has.
        if (provider != nullptr && m_manager->GetProviderType(provider) == type)
        {
            return m_manager->GetProviderMultiplayerObject(provider);
        }
    }
    return nullptr;
}

void MultiplayerManager::SetProviderType(SocialNetworkProviderType type)
{
    m_providerType = type;
    // May become null, after which LaunchDashboard returns false.
    m_multiplayerObject = GetMultiplayerObjectForType(type);
}

bool MultiplayerManager::LaunchDashboard(int page) const
{
    if (m_multiplayerObject == nullptr || m_manager == nullptr)
    {
        return false;
    }
    ISocialNetworkProvider* provider = m_multiplayerObject->GetProvider();
    return provider != nullptr && m_manager->LaunchProviderDashboard(provider, page, 0);
}
} // namespace Vellum
