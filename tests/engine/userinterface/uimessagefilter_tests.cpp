// UI message categories and the shared message filters.
#include "engine/userinterface/uimessagefilter.h"

#include <gtest/gtest.h>

using namespace Vellum;

namespace
{
// The filters never look inside a message; any object stands in for one.
const int s_messageStandIn = 0;
const UIMessage& AnyMessage()
{
    return *reinterpret_cast<const UIMessage*>(&s_messageStandIn);
}

int s_predicateCalls = 0;
bool s_predicateAnswer = true;
bool CountingPredicate(const UIMessage& message)
{
    EXPECT_EQ(&message, &AnyMessage());
    ++s_predicateCalls;
    return s_predicateAnswer;
}
} // namespace

TEST(UIMessageCategory, FollowsTheTypeRanges)
{
    struct Case
    {
        s32 type;
        u32 category;
    };
    const Case cases[] = {{0, 0},
                          {1, 1},
                          {4, 1},
                          {5, 2},
                          {7, 2},
                          {8, 4},
                          {9, 8},
                          {10, 0x80000000u},
                          {1000, 0x80000000u},
                          {-1, 0x80000000u},
                          {-5, 0x80000000u}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetUIMessageCategory(c.type), c.category) << c.type;
    }
}

TEST(UIMessageFilter, SharedFiltersSelectTheirCategories)
{
    struct Case
    {
        const UIMessageFilter& filter;
        s32 type;
        bool accepted;
    };
    const Case cases[] = {
        {kUIMessageFilterRealtime, 1, true},   {kUIMessageFilterRealtime, 4, true},
        {kUIMessageFilterRealtime, 5, false},  {kUIMessageFilterCustom, 10, true},
        {kUIMessageFilterCustom, 9, false},    {kUIMessageFilterCustom, -1, true},
        {kUIMessageFilterAll, 0, false},       {kUIMessageFilterAll, 9, true},
        {kUIMessageFilterAll, -1, true},       {kUIMessageFilterInput, 7, true},
        {kUIMessageFilterInput, 8, false},     {kUIMessageFilterAnimation, 8, true},
        {kUIMessageFilterAnimation, 9, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.filter.Accepts(c.type, AnyMessage()), c.accepted)
            << "mask " << c.filter.categoryMask << " type " << c.type;
    }
    EXPECT_EQ(kUIMessageFilterAll.categoryMask, 0xFFFFFFFFu);
    EXPECT_EQ(kUIMessageFilterCustom.categoryMask, 0x80000000u);
}

TEST(UIMessageFilter, ExactTypeIgnoresTheMask)
{
    const UIMessageFilter onlyUpdate{0, 3, nullptr};
    EXPECT_TRUE(onlyUpdate.MatchesType(3));
    EXPECT_FALSE(onlyUpdate.MatchesType(4));
    const UIMessageFilter onlyInvalid{kUIMessageCategoryRealtime, -1, nullptr};
    EXPECT_TRUE(onlyInvalid.MatchesType(-1));
    EXPECT_FALSE(onlyInvalid.MatchesType(1));
}

TEST(UIMessageFilter, PredicateMustAlsoAgreeAndRunsOnlyForMatchingTypes)
{
    const UIMessageFilter filter{kUIMessageCategoryInput, 0, &CountingPredicate};
    s_predicateCalls = 0;
    s_predicateAnswer = true;
    EXPECT_TRUE(filter.Accepts(5, AnyMessage()));
    s_predicateAnswer = false;
    EXPECT_FALSE(filter.Accepts(5, AnyMessage()));
    EXPECT_FALSE(filter.Accepts(1, AnyMessage()));
    EXPECT_EQ(s_predicateCalls, 2);
}
