// Class identifiers: the counter's first values, one id per class, and the ids of the delegate bindings.
#include "engine/types/delegates/delegate.h"
#include "engine/types/typeid.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

using namespace Vellum;

namespace
{
struct Apple
{
    void Slice() {}
};
struct Melon
{
    void Slice() {}
};
void Splash() {}

// Two translation units would see the same function-local static; within one, a second call is the check.
TypeId AppleIdFromElsewhere()
{
    return TypeIdOf<Apple>();
}
} // namespace

TEST(TypeId, TheFirstIdsOfTheProcessFollowTheCounterStart)
{
    // Ids are taken on first use, so a fresh process that asks for nothing else gets the first ones.
    const std::string previousStyle = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // the child runs this program afresh
    EXPECT_EXIT(
        {
            const TypeId first = NextId();
            const TypeId second = NextId();
            std::exit(first == 0xF00D0001u && second == 0xF00D0002u ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, previousStyle);
    EXPECT_EQ(kFirstTypeId, 0xF00D0001u);
}

TEST(TypeId, NextIdCountsUpByOne)
{
    const TypeId before = NextId();
    EXPECT_GE(before, kFirstTypeId);
    EXPECT_EQ(NextId(), before + 1);
}

TEST(TypeId, EachClassKeepsOneIdOfItsOwn)
{
    const TypeId apple = TypeIdOf<Apple>();
    EXPECT_EQ(TypeIdOf<Apple>(), apple);
    EXPECT_EQ(AppleIdFromElsewhere(), apple);
    EXPECT_NE(TypeIdOf<Melon>(), apple);
    EXPECT_NE(TypeIdOf<const Apple>(), apple);
}

TEST(TypeId, EveryBindingClassHasADistinctIdFromTheCounter)
{
    using Slice = Delegate0<void>;
    const std::set<TypeId> ids = {
        Slice::Global::StaticTypeId(),
        Slice::Callee<Apple>::StaticTypeId(),
        Slice::Callee<Melon>::StaticTypeId(),
        Delegate0<int>::Global::StaticTypeId(),
        Delegate1<void, int>::Global::StaticTypeId(),
        Delegate1<void, int&>::Global::StaticTypeId(),
    };
    EXPECT_EQ(ids.size(), 6u);
    for (TypeId id : ids)
    {
        EXPECT_GE(id, kFirstTypeId);
    }

    Apple apple;
    Apple other;
    EXPECT_EQ(MakeCallee(&apple, &Apple::Slice).GetTypeId(), MakeCallee(&other, &Apple::Slice).GetTypeId());
    EXPECT_EQ(Slice::Global(&Splash).GetTypeId(), Slice::Global::StaticTypeId());
}
