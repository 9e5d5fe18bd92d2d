// A user signed in to a social-network provider, as the game asks about it.
#pragma once

namespace Vellum
{
// Owned by the provider that signed the user in.
class ISocialNetworkUser
{
public:
    virtual ~ISocialNetworkUser() = default;
    // The user's display name; never null.
    virtual const char* GetName() const = 0;
    // Whether the provider has finished setting the user up (friends, scores).
    virtual bool IsReady() const = 0;
    // Whether the user's account lets the game use its online features (scores, boards).
    virtual bool IsOnlineAllowed() const { return true; }
};
} // namespace Vellum
