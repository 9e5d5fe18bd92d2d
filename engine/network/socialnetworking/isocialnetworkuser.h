// A user signed in to a social-network provider, as the engine and the game ask about it.
#pragma once

#include "engine/network/socialnetworking/socialnetworktypes.h"

namespace Vellum
{
// Owned by the provider that made it (or by the leaderboard view that carries it); Release frees it.
class ISocialNetworkUser
{
public:
    // Frees the user; the caller must not touch it again.
    virtual void Release() = 0;
    // The user's id at the service; never null.
    virtual const char* GetId() const = 0;
    // The user's display name; never null.
    virtual const char* GetName() const = 0;
    // Whether the provider has finished setting the user up (friends, scores).
    virtual bool IsReady() const = 0;
    // Whether the user's account lets the game use its online features (scores, boards).
    virtual bool IsOnlineAllowed() const { return true; }
    // The type of the provider the user belongs to.
    virtual SocialNetworkProviderType GetProviderType() const = 0;

protected:
    virtual ~ISocialNetworkUser() = default;
};
} // namespace Vellum
