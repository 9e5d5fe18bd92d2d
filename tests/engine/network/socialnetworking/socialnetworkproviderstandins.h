// Stand-in providers for the extension proxy and the multiplayer manager: each has a type, capabilities, an
// optional extension and multiplayer object, and records the dashboards it was asked to open. The lookup
// hands them out as opaque provider pointers, as the social-network manager does with its own.
#pragma once

#include "engine/network/socialnetworking/imultiplayerobject.h"
#include "engine/network/socialnetworking/socialnetworkextensionbase.h"
#include "engine/network/socialnetworking/socialnetworkproviderlookup.h"

#include <set>
#include <utility>
#include <vector>

namespace VellumTest
{
// An extension whose answers are set per test and which records the arguments it was given.
class StandInExtension final : public Vellum::SocialNetworkExtensionBase
{
public:
    // The operations return answer plus 1, 2 or 3, so with an answer of 10 a test sees 11, 12 or
    // 13 and can tell which of them a call reached.
    explicit StandInExtension(Vellum::s32 answer, bool* destroyed = nullptr)
        : m_answer(answer), m_destroyed(destroyed)
    {
    }
    // The flag belongs to the test and must outlive the extension, since it is written here. It
    // lets a test see when an owner has deleted the extension; with a null flag nothing is
    // recorded.
    ~StandInExtension() override
    {
        if (m_destroyed != nullptr)
        {
            *m_destroyed = true;
        }
    }

    Vellum::s32 ExtensionOperation1(bool value) override
    {
        lastBool = value;
        return m_answer + 1;
    }
    bool ExtensionQuery1() override { return query1; }
    Vellum::s32 ExtensionOperation2(int value) override
    {
        // The list is replaced, not appended to, so it holds just the latest call's arguments: one
        // entry from here, three from ExtensionOperation3.
        lastArgs = {value};
        return m_answer + 2;
    }
    Vellum::s32 ExtensionOperation3(int a, int b, int c) override
    {
        lastArgs = {a, b, c};
        return m_answer + 3;
    }
    bool ExtensionQuery2() override { return query2; }
    // The address is unique to this live instance, so a test can compare it to learn whose object
    // came back. It dangles once the extension is destroyed.
    void* ExtensionObject() override { return &m_answer; }

    bool lastBool = false;
    std::vector<int> lastArgs;
    bool query1 = true;
    bool query2 = true;

private:
    Vellum::s32 m_answer;
    bool* m_destroyed;
};

struct StandInProvider;

class StandInMultiplayerObject final : public Vellum::IMultiplayerObject
{
public:
    bool Query() const override { return answer; }
    Vellum::ISocialNetworkProvider* GetProvider() const override { return owner; }

    bool answer = false;
    Vellum::ISocialNetworkProvider* owner = nullptr;
};

struct StandInProvider
{
    explicit StandInProvider(Vellum::SocialNetworkProviderType providerType,
                             std::set<int> providerCapabilities = {},
                             Vellum::ISocialNetworkExtension* providerExtension = nullptr)
        : type(providerType), capabilities(std::move(providerCapabilities)), extension(providerExtension)
    {
    }

    Vellum::SocialNetworkProviderType type = 0;
    std::set<int> capabilities;
    Vellum::ISocialNetworkExtension* extension = nullptr; // not owned
    StandInMultiplayerObject* multiplayer = nullptr;      // not owned
    bool dashboardAnswer = true;
    std::vector<std::pair<int, int>> dashboards; // (page, parameter) per LaunchDashboard
};

// StandInProvider does not derive from the interface, so the result is a bare handle: calling a
// virtual method through it would be undefined. It has to go back through FromProvider before use.
inline Vellum::ISocialNetworkProvider* AsProvider(StandInProvider& provider)
{
    return reinterpret_cast<Vellum::ISocialNetworkProvider*>(&provider);
}

// Accepts just the pointers AsProvider made. Null is not checked, so the lookup methods that call
// this need a real provider.
inline StandInProvider& FromProvider(Vellum::ISocialNetworkProvider* provider)
{
    return *reinterpret_cast<StandInProvider*>(provider);
}

// The manager's side: the providers in registration order and an optional preferred one.
class StandInProviderLookup final : public Vellum::ISocialNetworkProviderLookup
{
public:
    Vellum::ISocialNetworkProvider* GetPreferredProvider() const override { return m_preferred; }
    int GetProviderCount() const override { return static_cast<int>(m_providers.size()); }
    Vellum::ISocialNetworkProvider* GetProvider(int index) const override
    {
        // An index below zero or past the end gives null instead of reading outside the vector.
        return index >= 0 && index < GetProviderCount() ? AsProvider(*m_providers[index]) : nullptr;
    }
    bool ProviderHasCapability(Vellum::ISocialNetworkProvider* provider, int capability) const override
    {
        return FromProvider(provider).capabilities.count(capability) != 0;
    }
    Vellum::ISocialNetworkExtension*
    GetProviderExtension(Vellum::ISocialNetworkProvider* provider) const override
    {
        return FromProvider(provider).extension;
    }
    Vellum::IMultiplayerObject*
    GetProviderMultiplayerObject(Vellum::ISocialNetworkProvider* provider) const override
    {
        return FromProvider(provider).multiplayer;
    }
    Vellum::SocialNetworkProviderType GetProviderType(Vellum::ISocialNetworkProvider* provider) const override
    {
        return FromProvider(provider).type;
    }
    // The method can be const and still record the call, because the lookup holds pointers and the
    // change is made in the provider they lead to.
    bool LaunchProviderDashboard(Vellum::ISocialNetworkProvider* provider, int page,
                                 int parameter) const override
    {
        StandInProvider& standIn = FromProvider(provider);
        // Recorded before the answer is given, so a launch set to fail through dashboardAnswer
        // still appears in the list.
        standIn.dashboards.emplace_back(page, parameter);
        return standIn.dashboardAnswer;
    }

    // Keeps the address without checking for duplicates: a provider added twice counts twice. It
    // must stay alive until Clear or for as long as the lookup is used.
    void Add(StandInProvider& provider) { m_providers.push_back(&provider); }
    // Empties the list but leaves the preferred provider set; SetPreferred with null removes that
    // one.
    void Clear() { m_providers.clear(); }
    // The preferred provider need not have been added, so a test can have one that GetProvider
    // does not list.
    void SetPreferred(StandInProvider* provider)
    {
        m_preferred = provider != nullptr ? AsProvider(*provider) : nullptr;
    }

private:
    std::vector<StandInProvider*> m_providers; // not owned
    Vellum::ISocialNetworkProvider* m_preferred = nullptr;
};
} // namespace VellumTest
