// The social-network manager without providers.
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
    (void)providerType;
    return false;
}

void SocialNetworkManager::RequestSignIn(s32 providerType)
{
    DEBUG_LOG("SocialNetworkManager::RequestSignIn> no provider of type %d; nothing to sign in to.",
              providerType);
}

void SocialNetworkManager::Update(float dt)
{
    (void)dt; // no provider to service
}
} // namespace Vellum
