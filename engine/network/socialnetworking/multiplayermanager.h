// The process's tie between multiplayer play and the social layer: the provider whose multiplayer object it
// uses (the first in the provider list that has one), that provider's type, and its two dashboard pages.
#pragma once

#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
class IMultiplayerObject;
class ISocialNetworkProvider;
class ISocialNetworkProviderLookup;

// Main thread only. The social-network manager initialises it at each of its start-ups; without a provider
// that has a multiplayer object, HasProvider is false, QueryMultiplayerObject true and both dashboards false.
class MultiplayerManager
{
public:
    // Handlers the providers' multiplayer objects may call; nothing in the engine does yet.
    using Handler = Delegate1<void, SocialNetworkErrorType>;
    using Handler5 = Delegate2<void, SocialNetworkErrorType, s32>;
    using Handler6 = Delegate1<void, bool>;

    // Dashboard pages (provider capability indices) of the two multiplayer dashboards.
    static constexpr int kDashboardPageA = 8;
    static constexpr int kDashboardPageB = 10;

    // The one instance, built on first call and destroyed at program exit.
    static MultiplayerManager* GetInstance();

    MultiplayerManager() = default;
    MultiplayerManager(const MultiplayerManager&) = delete;
    MultiplayerManager& operator=(const MultiplayerManager&) = delete;

    // Takes the first provider in the manager's list with a multiplayer object; without one there is no
    // object (an earlier start-up's provider may be gone) and the type stays as it was. manager is not owned
    // and must outlive this object's use of it; null finds nothing. Logs nothing.
    void Initialize(ISocialNetworkProviderLookup* manager);
    bool HasProvider() const { return m_hasProvider; }
    // The state query of the first provider's multiplayer object in list order; true when none has one.
    bool QueryMultiplayerObject() const;
    // The multiplayer object of the first provider of the type, or null (no such provider, or no object).
    IMultiplayerObject* GetMultiplayerObjectForType(SocialNetworkProviderType type) const;
    SocialNetworkProviderType GetProviderType() const { return m_providerType; }
    // Remembers the type and switches to that type's multiplayer object (null when it has none).
    void SetProviderType(SocialNetworkProviderType type);
    // The multiplayer object in use, or null; owned by its provider.
    IMultiplayerObject* GetMultiplayerObject() const { return m_multiplayerObject; }

    void SetHandler5(Handler5 handler) { m_handler5 = handler; }
    void SetHandler6(Handler6 handler) { m_handler6 = handler; }
    Handler5& GetHandler5() { return m_handler5; }
    Handler6& GetHandler6() { return m_handler6; }

    // Opens page 8 or 10 of the multiplayer object's provider (parameter 0) and answers its result; false
    // without an object or when the object names no provider. The provider's capabilities are not checked.
    bool LaunchDashboardA() const { return LaunchDashboard(kDashboardPageA); }
    bool LaunchDashboardB() const { return LaunchDashboard(kDashboardPageB); }

private:
    bool LaunchDashboard(int page) const;
    // The multiplayer object of the first provider in list order that has one, and that provider; null when
    // none has one (or there is no manager).
    IMultiplayerObject* FindFirstObject(ISocialNetworkProvider** owner) const;

    Handler m_handler1;
    Handler m_handler2;
    Handler m_handler3;
    Handler m_handler4;
    bool m_hasProvider = false;
    SocialNetworkProviderType m_providerType = 0;
    IMultiplayerObject* m_multiplayerObject = nullptr; // owned by its provider
    Handler5 m_handler5;
    Handler6 m_handler6;
    Handler m_handler7;
    Handler m_handler8;
    ISocialNetworkProviderLookup* m_manager = nullptr; // not owned
};
} // namespace Vellum
