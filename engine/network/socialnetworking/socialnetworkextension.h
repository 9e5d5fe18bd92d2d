// The optional extension interface a provider may offer (capability 28, handed out by its GetExtension):
// four operations, two queries, an object and six callbacks with their setters and getters.
#pragma once

#include "engine/network/socialnetworking/socialnetworktypes.h"
#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"

namespace Vellum
{
class ISocialNetworkUser;

// The six callbacks. The first two take three 32-bit values each; their signatures differ so that one cannot
// be handed to the other's setter.
using ExtensionCallback1 = Delegate3<void, s32, s32, s32>;
using ExtensionCallback2 = Delegate3<void, u32, u32, u32>;
// (error, provider type, user), as the manager's sign-in callbacks.
using ExtensionCallback3 =
    Delegate3<void, SocialNetworkErrorType, SocialNetworkProviderType, ISocialNetworkUser*>;
using ExtensionCallback4 = Delegate0<void>;
using ExtensionCallback5 = Delegate1<void, int>;
using ExtensionCallback6 = Delegate0<void>;

// Main thread only. Objects are freed with Destroy, never deleted through this interface.
class ISocialNetworkExtension
{
public:
    virtual s32 ExtensionOperation1(bool value) = 0;
    virtual bool ExtensionQuery1() = 0;
    virtual s32 ExtensionOperation2(int value) = 0;
    virtual s32 ExtensionOperation3(int a, int b, int c) = 0;
    virtual void Destroy() = 0;
    // A setter keeps its own copy; a getter answers a copy.
    virtual void SetCallback1(ExtensionCallback1 callback) = 0;
    virtual void SetCallback2(ExtensionCallback2 callback) = 0;
    virtual void SetCallback3(ExtensionCallback3 callback) = 0;
    virtual void SetCallback4(ExtensionCallback4 callback) = 0;
    virtual void SetCallback5(ExtensionCallback5 callback) = 0;
    virtual void SetCallback6(ExtensionCallback6 callback) = 0;
    virtual ExtensionCallback1 GetCallback1() = 0;
    virtual ExtensionCallback2 GetCallback2() = 0;
    virtual ExtensionCallback3 GetCallback3() = 0;
    virtual ExtensionCallback4 GetCallback4() = 0;
    virtual ExtensionCallback5 GetCallback5() = 0;
    virtual ExtensionCallback6 GetCallback6() = 0;
    virtual bool ExtensionQuery2() = 0;
    // An object of the extension's own (not owned by the caller), or null.
    virtual void* ExtensionObject() = 0;

protected:
    ~ISocialNetworkExtension() = default; // Destroy frees an object
};
} // namespace Vellum
