// A provider's multiplayer object, as far as the multiplayer manager uses it: its state query and the
// provider that owns it.
#pragma once

namespace Vellum
{
class ISocialNetworkProvider;

// Owned by its provider, which keeps it alive while the provider is registered.
class IMultiplayerObject
{
public:
    // The object's state as a yes/no answer; what it means is the provider's.
    virtual bool Query() const = 0;
    // The provider that owns the object (not owned by the caller), or null.
    virtual ISocialNetworkProvider* GetProvider() const = 0;

protected:
    ~IMultiplayerObject() = default; // the provider frees it
};
} // namespace Vellum
