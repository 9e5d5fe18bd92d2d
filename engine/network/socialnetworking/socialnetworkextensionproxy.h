// The extension the social-network manager hands out: every call goes on to the extension of whichever
// provider offers one at the time of the call, so holders of the proxy never see which provider serves it.
#pragma once

#include "engine/network/socialnetworking/socialnetworkextensionbase.h"

namespace Vellum
{
class ISocialNetworkProviderLookup;

// Main thread only. The proxy keeps no target and no callbacks: at every call the target is the preferred
// provider's extension when that provider has capability 28, else the first capable provider's in list order.
// Without a target (or before SetManager) operations answer 0, queries false, ExtensionObject null, getters
// an empty callback, and setters drop their callback.
class SocialNetworkExtensionProxy final : public SocialNetworkExtensionBase
{
public:
    // The provider list to follow (not owned; it outlives the proxy). Null makes every call a "none" answer.
    void SetManager(ISocialNetworkProviderLookup* manager) { m_manager = manager; }
    ISocialNetworkProviderLookup* GetManager() const { return m_manager; }

    // The extension calls now go to, or null.
    ISocialNetworkExtension* FindTarget() const;

    s32 ExtensionOperation1(bool value) override;
    bool ExtensionQuery1() override;
    s32 ExtensionOperation2(int value) override;
    s32 ExtensionOperation3(int a, int b, int c) override;
    // The proxy is a member of its manager, not a heap object of its own: Destroy leaves it alone, and
    // is not passed on to the target either.
    void Destroy() override {}
    void SetCallback1(ExtensionCallback1 callback) override;
    void SetCallback2(ExtensionCallback2 callback) override;
    void SetCallback3(ExtensionCallback3 callback) override;
    void SetCallback4(ExtensionCallback4 callback) override;
    void SetCallback5(ExtensionCallback5 callback) override;
    void SetCallback6(ExtensionCallback6 callback) override;
    ExtensionCallback1 GetCallback1() override;
    ExtensionCallback2 GetCallback2() override;
    ExtensionCallback3 GetCallback3() override;
    ExtensionCallback4 GetCallback4() override;
    ExtensionCallback5 GetCallback5() override;
    ExtensionCallback6 GetCallback6() override;
    bool ExtensionQuery2() override;
    void* ExtensionObject() override;

private:
    ISocialNetworkProviderLookup* m_manager = nullptr;
};
} // namespace Vellum
