// The multiplayer manager: its answers without a multiplayer object, the first provider in the list that has
// one, switching by type, and the two dashboard pages opened on the object's own provider.
#include "engine/network/socialnetworking/multiplayermanager.h"
#include "tests/engine/network/socialnetworking/socialnetworkproviderstandins.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// Type 2 belongs to the plain provider used below and 0 is the type a manager reports without an
// object, so the per-type lookup is tried with registered, unregistered and zero types alike.
const SocialNetworkProviderType kTypes[] = {0, 1, 2, 4, 32, 64, 512};

void ExpectNoneAnswers(const MultiplayerManager& manager)
{
    EXPECT_FALSE(manager.HasProvider());
    // This answer is true where the others are false or null, so a default of false for the whole
    // group would not pass.
    EXPECT_TRUE(manager.QueryMultiplayerObject());
    EXPECT_FALSE(manager.LaunchDashboardA());
    EXPECT_FALSE(manager.LaunchDashboardB());
    EXPECT_EQ(manager.GetMultiplayerObject(), nullptr);
    for (const SocialNetworkProviderType type : kTypes)
    {
        EXPECT_EQ(manager.GetMultiplayerObjectForType(type), nullptr) << type;
    }
}

// Three providers of types 1, 2 and 4; the second and third have multiplayer objects (owned by themselves).
struct ThreeProviders
{
    // The body runs once a to c, the two objects and the lookup are constructed, so it may link
    // them by address. Those pointers lead into this same struct, so a copy would still point at
    // the first one's members.
    ThreeProviders()
    {
        objectB.owner = AsProvider(b);
        objectC.owner = AsProvider(c);
        // With no object the query answers true as well, so a false answer can come only from
        // objectB. That is how a test tells which object the manager took.
        objectC.answer = true;
        b.multiplayer = &objectB;
        c.multiplayer = &objectC;
        // The third provider still records a launch but answers false, so a launch's return value
        // shows whether it went to b or to c.
        c.dashboardAnswer = false;
        // The order of adding is the order searched: a has no object and is passed over, so b is
        // found before c.
        lookup.Add(a);
        lookup.Add(b);
        lookup.Add(c);
    }
    StandInProvider a{1}, b{2}, c{4};
    StandInMultiplayerObject objectB, objectC;
    StandInProviderLookup lookup;
};
} // namespace

TEST(MultiplayerManager, GivesTheNoneAnswersAndLogsNothingWithoutAMultiplayerObject)
{
    StandInProvider plain{2};
    StandInProviderLookup empty, withoutObjects;
    withoutObjects.Add(plain);
    // Three ways to end without an object: no lookup at all, a lookup with nothing in it, and a
    // provider of type 2 whose multiplayer pointer was not set.
    ISocialNetworkProviderLookup* lookups[] = {nullptr, &empty, &withoutObjects};
    for (ISocialNetworkProviderLookup* lookup : lookups)
    {
        // The capture is created before the manager, so anything logged while it is constructed or
        // initialized counts too.
        ReportCapture capture;
        MultiplayerManager manager;
        manager.Initialize(lookup);
        ExpectNoneAnswers(manager);
        EXPECT_EQ(manager.GetProviderType(), 0);
        EXPECT_TRUE(capture.Reports().empty());
    }
    EXPECT_TRUE(plain.dashboards.empty());
}

TEST(MultiplayerManager, TakesTheEarliestProviderWithAnObjectAndOpensItsDashboards)
{
    ThreeProviders providers;
    MultiplayerManager manager;
    manager.Initialize(&providers.lookup);

    EXPECT_TRUE(manager.HasProvider());
    EXPECT_EQ(manager.GetProviderType(), 2);
    EXPECT_EQ(manager.GetMultiplayerObject(), &providers.objectB);
    EXPECT_FALSE(manager.QueryMultiplayerObject()); // the second provider's object answers, not the third's
    EXPECT_TRUE(manager.LaunchDashboardA());
    EXPECT_TRUE(manager.LaunchDashboardB());
    // Page A asks for 8 and page B for 10, each with 0 as second argument, and the entries stand
    // in call order.
    EXPECT_EQ(providers.b.dashboards, (std::vector<std::pair<int, int>>{{8, 0}, {10, 0}}));
    EXPECT_TRUE(providers.c.dashboards.empty());

    // Type 1 is registered but has no object. Types 2 and 4 show that the lookup by type also
    // reaches a provider other than the current one.
    EXPECT_EQ(manager.GetMultiplayerObjectForType(1), nullptr);
    EXPECT_EQ(manager.GetMultiplayerObjectForType(2), &providers.objectB);
    EXPECT_EQ(manager.GetMultiplayerObjectForType(4), &providers.objectC);
}

TEST(MultiplayerManager, SetProviderTypeSwitchesTheObjectAndAnUnknownTypeClearsIt)
{
    ThreeProviders providers;
    MultiplayerManager manager;
    manager.Initialize(&providers.lookup);

    manager.SetProviderType(4);
    EXPECT_EQ(manager.GetProviderType(), 4);
    EXPECT_FALSE(manager.LaunchDashboardA()); // the third provider's own answer
    // False is also the answer when there is no object, so the recorded page is what proves the
    // call reached c.
    EXPECT_EQ(providers.c.dashboards, (std::vector<std::pair<int, int>>{{8, 0}}));

    for (const SocialNetworkProviderType type : {1, 64})
    {
        manager.SetProviderType(type); // a provider without an object, and no provider at all
        // The type is stored even when the search for an object fails, so it must not be read as a
        // sign that an object exists.
        EXPECT_EQ(manager.GetProviderType(), type);
        EXPECT_EQ(manager.GetMultiplayerObject(), nullptr);
        EXPECT_FALSE(manager.LaunchDashboardA());
        EXPECT_FALSE(manager.LaunchDashboardB());
    }
    // The one launch is the page 8 recorded by c before the loop; the four launches inside the
    // loop reached neither provider.
    EXPECT_EQ(providers.b.dashboards.size() + providers.c.dashboards.size(), 1u);
    EXPECT_TRUE(manager.HasProvider()); // the start-up's finding stands
}

TEST(MultiplayerManager, ARestartWithoutProvidersDropsTheOldObjectButKeepsTheType)
{
    ThreeProviders providers;
    MultiplayerManager manager;
    manager.Initialize(&providers.lookup);
    providers.lookup.Clear(); // the manager shut its providers down and started again without any
    manager.Initialize(&providers.lookup);

    EXPECT_FALSE(manager.HasProvider());
    EXPECT_EQ(manager.GetProviderType(), 2);
    EXPECT_EQ(manager.GetMultiplayerObject(), nullptr);
    EXPECT_FALSE(manager.LaunchDashboardA());
    // The old provider is still alive here, so a stale pointer kept by the manager would show as a
    // recorded page and not as a crash.
    EXPECT_TRUE(providers.b.dashboards.empty());
}

TEST(MultiplayerManager, AnObjectNamingNoProviderOpensNoDashboard)
{
    ThreeProviders providers;
    // The manager has an object but reaches the dashboards through the object's owner, so a null
    // owner must end in false and not in a call through null.
    providers.objectB.owner = nullptr;
    MultiplayerManager manager;
    manager.Initialize(&providers.lookup);
    EXPECT_FALSE(manager.LaunchDashboardA());
    EXPECT_FALSE(manager.LaunchDashboardB());
}

TEST(MultiplayerManager, TheProcessHasOneInstance)
{
    EXPECT_EQ(MultiplayerManager::GetInstance(), MultiplayerManager::GetInstance());
    // The instance is shared by the whole process, so this holds only if a test that started it
    // earlier in the same run also made it drop its object.
    EXPECT_FALSE(MultiplayerManager::GetInstance()->HasProvider());
}
