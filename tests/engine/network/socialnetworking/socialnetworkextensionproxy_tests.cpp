// The extension proxy: its answers without a target, the target it follows (preferred provider first, then
// the first capable one, looked up at every call), the arguments and callbacks it passes on and keeps none
// of.
#include "engine/network/socialnetworking/socialnetworkextensionproxy.h"
#include "tests/engine/network/socialnetworking/socialnetworkproviderstandins.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Vellum;
using namespace VellumTest;

namespace
{
// The capability a provider must list before the proxy uses its extension. Having an extension
// object is not enough.
constexpr int kExtension = 28;

// The callbacks are plain functions with no object to count in, hence a global. Reset it before
// counting, since other calls may have raised it.
int g_calls = 0;
void CountCall()
{
    ++g_calls;
}
// It adds two where CountCall adds one, so the total tells which of the two functions ran.
void CountCallTwice()
{
    g_calls += 2;
}

void ExpectProxyAnswersNone(SocialNetworkExtensionProxy& proxy)
{
    EXPECT_EQ(proxy.FindTarget(), nullptr);
    EXPECT_EQ(proxy.ExtensionOperation1(true), 0);
    EXPECT_EQ(proxy.ExtensionOperation2(5), 0);
    EXPECT_EQ(proxy.ExtensionOperation3(1, 2, 3), 0);
    EXPECT_FALSE(proxy.ExtensionQuery1());
    EXPECT_FALSE(proxy.ExtensionQuery2());
    EXPECT_EQ(proxy.ExtensionObject(), nullptr);
    // The setters run before the getters, so the empty answers below show that a callback set
    // without a target is dropped.
    proxy.SetCallback4(ExtensionCallback4(&CountCall));
    proxy.SetCallback6(ExtensionCallback6(&CountCall));
    EXPECT_TRUE(proxy.GetCallback1().IsEmpty());
    EXPECT_TRUE(proxy.GetCallback2().IsEmpty());
    EXPECT_TRUE(proxy.GetCallback3().IsEmpty());
    EXPECT_TRUE(proxy.GetCallback4().IsEmpty());
    EXPECT_TRUE(proxy.GetCallback5().IsEmpty());
    EXPECT_TRUE(proxy.GetCallback6().IsEmpty());
}
} // namespace

TEST(SocialNetworkExtensionProxy, GivesTheNoneAnswersSilentlyWithoutACapableProvider)
{
    StandInExtension extension(100);
    // The capabilities are the neighbours of 28 and the extension pointer is set, so both an
    // off-by-one check and a check of the pointer alone would reach the extension and fail.
    StandInProvider incapable{2, {27, 29}, &extension};
    const std::function<void(StandInProviderLookup&)> setups[] = {
        [](StandInProviderLookup&) {},
        [&](StandInProviderLookup& lookup)
        {
            // The provider is listed and preferred at once, so the preferred path and the walk
            // over the list must both refuse it.
            lookup.Add(incapable);
            lookup.SetPreferred(&incapable);
        },
    };
    for (const auto& setup : setups)
    {
        ReportCapture capture;
        StandInProviderLookup lookup;
        setup(lookup);
        SocialNetworkExtensionProxy proxy;
        proxy.SetManager(&lookup);
        ExpectProxyAnswersNone(proxy);
        EXPECT_TRUE(capture.Reports().empty());
    }
    EXPECT_TRUE(extension.GetCallback4().IsEmpty()); // an incapable provider's extension is never reached

    // SetManager was not called on this one, so the proxy must cope with having no lookup, not
    // just with a lookup that finds nothing.
    SocialNetworkExtensionProxy unbound; // before the manager hands over its providers
    ExpectProxyAnswersNone(unbound);
}

TEST(SocialNetworkExtensionProxy, FollowsThePreferredProviderOnlyWhileItHasTheExtension)
{
    // Each number is the base of that extension's answers, and operation 2 gives base plus 2. So
    // 102, 202 and 302 name the target that answered.
    StandInExtension first(100), second(200), preferred(300);
    StandInProvider plain{1, {}, nullptr};
    StandInProvider capableA{4, {kExtension}, &first};
    StandInProvider capableB{32, {kExtension}, &second};
    // It has an extension object but not the capability, which is added halfway through the test.
    StandInProvider favourite{2, {}, &preferred};
    StandInProviderLookup lookup;
    lookup.Add(plain);
    lookup.Add(capableA);
    lookup.Add(favourite);
    // capableB comes last in the list, so an answer of 202 can come from preference only and not
    // from list order.
    lookup.Add(capableB);
    SocialNetworkExtensionProxy proxy;
    proxy.SetManager(&lookup);

    EXPECT_EQ(proxy.ExtensionOperation2(0), 102); // no preferred provider: the first capable in the list
    lookup.SetPreferred(&favourite);
    EXPECT_EQ(proxy.ExtensionOperation2(0), 102); // preferred without the extension is passed over
    favourite.capabilities.insert(kExtension);
    EXPECT_EQ(proxy.ExtensionOperation2(0), 302); // the next call goes to it
    lookup.SetPreferred(&capableB);
    EXPECT_EQ(proxy.ExtensionOperation2(0), 202);
    // capableB stays preferred but no longer qualifies, and capableA loses its capability too.
    // That leaves favourite, now found by the walk over the list and not by preference.
    capableB.capabilities.clear();
    capableA.capabilities.clear();
    EXPECT_EQ(proxy.ExtensionOperation2(0), 302); // back to the list's first capable one
}

TEST(SocialNetworkExtensionProxy, PassesArgumentsOnAndGivesBackTheTargetsAnswers)
{
    StandInExtension extension(10);
    StandInProvider provider{2, {kExtension}, &extension};
    StandInProviderLookup lookup;
    lookup.Add(provider);
    SocialNetworkExtensionProxy proxy;
    proxy.SetManager(&lookup);

    EXPECT_EQ(proxy.FindTarget(), &extension);
    for (const bool value : {true, false})
    {
        EXPECT_EQ(proxy.ExtensionOperation1(value), 11);
        EXPECT_EQ(extension.lastBool, value);
    }
    EXPECT_EQ(proxy.ExtensionOperation2(-7), 12);
    EXPECT_EQ(extension.lastArgs, std::vector<int>({-7}));
    // Three different values, one of them negative, would expose swapped arguments or a lost sign.
    EXPECT_EQ(proxy.ExtensionOperation3(4, -5, 6), 13);
    EXPECT_EQ(extension.lastArgs, std::vector<int>({4, -5, 6}));
    EXPECT_EQ(proxy.ExtensionObject(), extension.ExtensionObject());
    EXPECT_TRUE(proxy.ExtensionQuery1());
    EXPECT_TRUE(proxy.ExtensionQuery2());
    // The answers change in the target only. The proxy must ask again and not repeat the true it
    // gave before.
    extension.query1 = false;
    extension.query2 = false;
    EXPECT_FALSE(proxy.ExtensionQuery1());
    EXPECT_FALSE(proxy.ExtensionQuery2());
}

TEST(SocialNetworkExtensionProxy, CallbacksLiveInTheTargetAndAreLostWithoutOne)
{
    StandInExtension first(0), second(0);
    // providerA is listed first but lacks the capability, so the callbacks set below go to second
    // until that changes.
    StandInProvider providerA{4, {}, &first};
    StandInProvider providerB{2, {kExtension}, &second};
    StandInProviderLookup lookup;
    lookup.Add(providerA);
    lookup.Add(providerB);
    SocialNetworkExtensionProxy proxy;
    proxy.SetManager(&lookup);

    // The unary plus turns the lambda, which captures nothing, into a plain function pointer, the
    // same form that &CountCall has.
    proxy.SetCallback1(ExtensionCallback1(+[](s32, s32, s32) {}));
    proxy.SetCallback2(ExtensionCallback2(+[](u32, u32, u32) {}));
    proxy.SetCallback3(
        ExtensionCallback3(+[](SocialNetworkErrorType, SocialNetworkProviderType, ISocialNetworkUser*) {}));
    proxy.SetCallback4(ExtensionCallback4(&CountCall));
    proxy.SetCallback5(ExtensionCallback5(+[](int) {}));
    proxy.SetCallback6(ExtensionCallback6(&CountCallTwice));
    EXPECT_FALSE(second.GetCallback1().IsEmpty());
    EXPECT_FALSE(second.GetCallback2().IsEmpty());
    EXPECT_FALSE(second.GetCallback3().IsEmpty());
    EXPECT_FALSE(second.GetCallback5().IsEmpty());
    EXPECT_TRUE(proxy.GetCallback1() == second.GetCallback1());
    EXPECT_TRUE(proxy.GetCallback5() == second.GetCallback5());

    // The fourth and sixth getters answer the target's own fourth and sixth callbacks.
    g_calls = 0;
    // The count goes from 0 to 1, then by 2 to 3. With the fourth and sixth getters swapped, the
    // first check would see 2.
    proxy.GetCallback4()();
    EXPECT_EQ(g_calls, 1);
    proxy.GetCallback6()();
    EXPECT_EQ(g_calls, 3);

    // Another target starts without them: the proxy kept none.
    providerA.capabilities.insert(kExtension);
    // providerA stands before providerB, so gaining the capability makes first the target, and
    // first was given no callbacks.
    EXPECT_TRUE(proxy.GetCallback4().IsEmpty());
    EXPECT_TRUE(proxy.GetCallback6().IsEmpty());

    // Set while nobody offers the extension: dropped, so a provider offering it later has none.
    providerA.capabilities.clear();
    providerB.capabilities.clear();
    proxy.SetCallback5(ExtensionCallback5(+[](int) {}));
    providerA.capabilities.insert(kExtension);
    EXPECT_TRUE(first.GetCallback5().IsEmpty());
}

TEST(SocialNetworkExtensionProxy, DestroyFreesAnExtensionButLeavesTheManagersProxyAndItsTarget)
{
    bool destroyed = false;
    // The extension is on the heap because its own Destroy is expected to free it. The flag is a
    // local of the test, so it can still be read once the object is gone.
    StandInExtension* extension = new StandInExtension(0, &destroyed);
    StandInProvider provider{2, {kExtension}, extension};
    StandInProviderLookup lookup;
    lookup.Add(provider);
    SocialNetworkExtensionProxy proxy;
    proxy.SetManager(&lookup);

    // This proxy is a local variable, so Destroy must not delete it, and it must not pass the call
    // on to the extension either.
    proxy.Destroy();
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(proxy.ExtensionOperation2(0), 2);

    // The provider's pointer is cleared before the extension is destroyed. Otherwise the
    // FindTarget call below would return a pointer to freed memory.
    provider.extension = nullptr;
    extension->Destroy();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(proxy.FindTarget(), nullptr); // a capable provider without an object counts as none
    EXPECT_EQ(proxy.ExtensionOperation2(0), 0);
}
