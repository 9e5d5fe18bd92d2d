// The social-network manager as far as this build has one: the provider queries, the preferred provider and
// the per-frame service the game uses, with no provider registered. Every provider query answers "not signed
// in", and no local user exists.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class ISocialNetworkUser;

// Provider types are bit values (2, 4, 32, 64, 512 ...); the game names the ones it asks for. Main thread
// only.
class SocialNetworkManager
{
public:
    // The process's manager, built on first use and destroyed at exit.
    static SocialNetworkManager& GetInstance();

    // Whether a provider of the type has a signed-in user: false, as no provider of any type exists.
    bool IsProviderSignedIn(s32 providerType) const;
    // Asks the provider of the type to sign its user in; without one, the request is logged and dropped.
    void RequestSignIn(s32 providerType);
    void SetPreferredProvider(s32 providerType) { m_preferredProvider = providerType; }
    s32 GetPreferredProviderType() const { return m_preferredProvider; }
    // The user of the preferred provider, or null (always, without providers). Not owned.
    ISocialNetworkUser* GetLocalUser() const { return nullptr; }

    // The per-frame service; dt in seconds.
    void Update(float dt);
    // Ends the service; Update does nothing afterwards until the process ends.
    void Shutdown() { m_shutDown = true; }
    bool IsShutDown() const { return m_shutDown; }

private:
    s32 m_preferredProvider = 0;
    bool m_shutDown = false;
};
} // namespace Vellum
