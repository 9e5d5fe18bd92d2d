// What the extension proxy and the multiplayer manager ask of the social-network manager's providers: the
// preferred provider, the provider list in registration order, and the few provider operations they call.
// The social-network manager implements it; tests implement it with stand-in providers.
#pragma once

#include "engine/network/socialnetworking/socialnetworktypes.h"

namespace Vellum
{
class IMultiplayerObject;
class ISocialNetworkExtension;
class ISocialNetworkProvider;

// Main thread only. Provider pointers are owned by the implementer and are only passed back to it; nothing
// here dereferences them. Every answer is looked up anew at each call, so a change of the preferred provider
// or of a provider's capabilities shows at the next call.
class ISocialNetworkProviderLookup
{
public:
    virtual ~ISocialNetworkProviderLookup() = default;

    // The provider that serves preferred requests, or null.
    virtual ISocialNetworkProvider* GetPreferredProvider() const = 0;
    // The registered providers in registration order; GetProvider answers null outside 0..count-1.
    virtual int GetProviderCount() const = 0;
    virtual ISocialNetworkProvider* GetProvider(int index) const = 0;

    // The provider's own HasCapability, GetExtension, GetMultiplayerObject, GetType and LaunchDashboard.
    virtual bool ProviderHasCapability(ISocialNetworkProvider* provider, int capability) const = 0;
    virtual ISocialNetworkExtension* GetProviderExtension(ISocialNetworkProvider* provider) const = 0;
    virtual IMultiplayerObject* GetProviderMultiplayerObject(ISocialNetworkProvider* provider) const = 0;
    virtual SocialNetworkProviderType GetProviderType(ISocialNetworkProvider* provider) const = 0;
    virtual bool LaunchProviderDashboard(ISocialNetworkProvider* provider, int page, int parameter) const = 0;
};
} // namespace Vellum
