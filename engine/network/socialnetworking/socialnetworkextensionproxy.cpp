// The extension proxy: the target found anew at each call, and the answers without one.
#include "engine/network/socialnetworking/socialnetworkextensionproxy.h"

#include "engine/network/socialnetworking/socialnetworkproviderlookup.h"

namespace Vellum
{
namespace
{
// Forwards each extension call to a provider's extension, which FindTarget looks up through the
// manager's lookup interface. Nothing is remembered between calls, so a new preferred provider or
// a shut-down takes effect at the very next call, and two calls in a row may reach different
// extensions. The forwarding methods test the target themselves and supply the neutral answer when
// it is null; one macro makes the callback setters and getters.
constexpr int kExtensionCapability = 28;
} // namespace

ISocialNetworkExtension* SocialNetworkExtensionProxy::FindTarget() const
{
    if (m_manager == nullptr)
    {
        return nullptr;
    }
    ISocialNetworkProvider* provider = m_manager->GetPreferredProvider();
    if (provider == nullptr || !m_manager->ProviderHasCapability(provider, kExtensionCapability))
    {
        // The loop runs only while provider is null. Left pointing at a preferred provider without
        // the capability, it would skip the search and that provider would be asked for an
        // extension.
        provider = nullptr;
        const int count = m_manager->GetProviderCount();
        // Stops at the first hit: with A preferred but not capable, and B and C both capable, i =
        // 1 picks B and C is never asked.
        for (int i = 0; i < count && provider == nullptr; ++i)
        {
            ISocialNetworkProvider* candidate = m_manager->GetProvider(i);
            if (candidate != nullptr && m_manager->ProviderHasCapability(candidate, kExtensionCapability))
            {
                provider = candidate;
            }
        }
    }
    // A capable provider must have an extension; one that answers null counts as no target.
    return provider != nullptr ? m_manager->GetProviderExtension(provider) : nullptr;
}

s32 SocialNetworkExtensionProxy::ExtensionOperation1(bool value)
{
    ISocialNetworkExtension* target = FindTarget();
    // A target may answer 0 too, so the result does not tell a caller whether there was one.
    return target != nullptr ? target->ExtensionOperation1(value) : 0;
}

bool SocialNetworkExtensionProxy::ExtensionQuery1()
{
    ISocialNetworkExtension* target = FindTarget();
    return target != nullptr && target->ExtensionQuery1();
}

s32 SocialNetworkExtensionProxy::ExtensionOperation2(int value)
{
    ISocialNetworkExtension* target = FindTarget();
    return target != nullptr ? target->ExtensionOperation2(value) : 0;
}

s32 SocialNetworkExtensionProxy::ExtensionOperation3(int a, int b, int c)
{
    ISocialNetworkExtension* target = FindTarget();
    return target != nullptr ? target->ExtensionOperation3(a, b, c) : 0;
}

bool SocialNetworkExtensionProxy::ExtensionQuery2()
{
    ISocialNetworkExtension* target = FindTarget();
    return target != nullptr && target->ExtensionQuery2();
}

void* SocialNetworkExtensionProxy::ExtensionObject()
{
    ISocialNetworkExtension* target = FindTarget();
    return target != nullptr ? target->ExtensionObject() : nullptr;
}

// Setters hand the target its own copy and keep none; without a target the callback is dropped.
#define VELLUM_FORWARD_CALLBACK(N)                                                                           \
    void SocialNetworkExtensionProxy::SetCallback##N(ExtensionCallback##N callback)                          \
    {                                                                                                        \
        if (ISocialNetworkExtension* target = FindTarget())                                                  \
        {                                                                                                    \
            target->SetCallback##N(callback);                                                                \
        }                                                                                                    \
    }                                                                                                        \
    ExtensionCallback##N SocialNetworkExtensionProxy::GetCallback##N()                                       \
    {                                                                                                        \
        ISocialNetworkExtension* target = FindTarget();                                                      \
        return target != nullptr ? target->GetCallback##N() : ExtensionCallback##N();                        \
    }

// Each use defines one setter and its getter. A callback stays with the extension that was the
// target when it was set: if another provider becomes the target later, the getter asks the new
// one, and the earlier callback is not carried over.
VELLUM_FORWARD_CALLBACK(1)
VELLUM_FORWARD_CALLBACK(2)
VELLUM_FORWARD_CALLBACK(3)
VELLUM_FORWARD_CALLBACK(4)
VELLUM_FORWARD_CALLBACK(5)
VELLUM_FORWARD_CALLBACK(6)

#undef VELLUM_FORWARD_CALLBACK
} // namespace Vellum
