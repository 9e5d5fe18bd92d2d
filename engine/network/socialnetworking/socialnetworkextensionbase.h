// The common part of extension objects: the six callbacks, kept by value with their setters and getters, and
// Destroy. The operations and queries stay for the concrete extension.
#pragma once

#include "engine/network/socialnetworking/socialnetworkextension.h"

namespace Vellum
{
// Main thread only. Made with new; Destroy deletes it.
class SocialNetworkExtensionBase : public ISocialNetworkExtension
{
public:
    SocialNetworkExtensionBase() = default;
    SocialNetworkExtensionBase(const SocialNetworkExtensionBase&) = delete;
    SocialNetworkExtensionBase& operator=(const SocialNetworkExtensionBase&) = delete;

    void Destroy() override;
    void SetCallback1(ExtensionCallback1 callback) override { m_callback1 = callback; }
    void SetCallback2(ExtensionCallback2 callback) override { m_callback2 = callback; }
    void SetCallback3(ExtensionCallback3 callback) override { m_callback3 = callback; }
    void SetCallback4(ExtensionCallback4 callback) override { m_callback4 = callback; }
    void SetCallback5(ExtensionCallback5 callback) override { m_callback5 = callback; }
    void SetCallback6(ExtensionCallback6 callback) override { m_callback6 = callback; }
    ExtensionCallback1 GetCallback1() override { return m_callback1; }
    ExtensionCallback2 GetCallback2() override { return m_callback2; }
    ExtensionCallback3 GetCallback3() override { return m_callback3; }
    ExtensionCallback4 GetCallback4() override { return m_callback4; }
    ExtensionCallback5 GetCallback5() override { return m_callback5; }
    ExtensionCallback6 GetCallback6() override { return m_callback6; }

    virtual ~SocialNetworkExtensionBase() = default;

protected:
    ExtensionCallback1 m_callback1;
    ExtensionCallback2 m_callback2;
    ExtensionCallback3 m_callback3;
    ExtensionCallback4 m_callback4;
    ExtensionCallback5 m_callback5;
    ExtensionCallback6 m_callback6;
};
} // namespace Vellum
