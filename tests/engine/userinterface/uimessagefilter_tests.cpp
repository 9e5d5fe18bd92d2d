// UI message categories and the message filters.
#include "engine/userinterface/uimessagefilter.h"

#include <gtest/gtest.h>

using namespace Vellum;

namespace
{
// Checks how a message type number maps to a category bit, and how a UIMessageFilter uses that
// bit, an optional exact type and an optional predicate to accept or refuse a message. The mask
// decides unless the filter names an exact type, which then replaces it; the predicate is asked
// last. This counter and the answer below it are state shared with CountingPredicate, so the
// predicate test sets both before use.
int s_predicateCalls = 0;
bool s_predicateAnswer = true;
// Counting the calls lets a test tell a predicate that said no from one that was not asked.
bool CountingPredicate(const UIMessage&)
{
    ++s_predicateCalls;
    return s_predicateAnswer;
}

UIMessage MessageOf(s32 type)
{
    return UIMessage(type, 0, nullptr, nullptr);
}
} // namespace

// Types 1 to 4, 5 to 7, 8 and 9 give the bits 1, 2, 4 and 8. Type 0 gives no bit, and the listed
// numbers outside 0 to 9, negative ones included, share the top bit.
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
        EXPECT_EQ(UIMessageType::GetCategory(c.type), c.category) << c.type;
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
    // Type -1 falls in the custom category, so both Custom and All accept it. Type 0 has no
    // category bit, so even the full mask refuses it: 0 & 0xFFFFFFFF is 0.
    const Case cases[] = {
        {kUIMessageFilterRealtime, 1, true},   {kUIMessageFilterRealtime, 4, true},
        {kUIMessageFilterRealtime, 5, false},  {kUIMessageFilterCustom, 10, true},
        {kUIMessageFilterCustom, 9, false},    {kUIMessageFilterCustom, -1, true},
        {kUIMessageFilterAll, 0, false},       {kUIMessageFilterAll, 9, true},
        {kUIMessageFilterAll, -1, true},       {kUIMessageFilterInput, 5, true},
        {kUIMessageFilterInput, 6, true},      {kUIMessageFilterInput, 7, true},
        {kUIMessageFilterInput, 1, false},     {kUIMessageFilterInput, 9, false},
        {kUIMessageFilterInput, 8, false},     {kUIMessageFilterAnimation, 8, true},
        {kUIMessageFilterAnimation, 9, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.filter.Accepts(MessageOf(c.type)), c.accepted)
            << "mask " << c.filter.categoryMask << " type " << c.type;
    }
    EXPECT_EQ(kUIMessageFilterAll.categoryMask, 0xFFFFFFFFu);
    EXPECT_EQ(kUIMessageFilterCustom.categoryMask, 0x80000000u);
}

TEST(UIMessageFilter, DefaultAcceptsEveryTypeButNone)
{
    const UIMessageFilter filter;
    // Stepping past the last valid type gives Invalid, which is -1, so the loop compares for
    // inequality; an upper bound would not end it.
    for (UIMessageType type = UIMessageType::GetFirstValid(); type != UIMessageType::Invalid; ++type)
    {
        EXPECT_TRUE(filter.Matches(MessageOf(type))) << s32(type);
    }
    EXPECT_FALSE(filter.Matches(MessageOf(UIMessageType::None)));
    // The loop stops before Invalid, so it is checked on its own.
    EXPECT_TRUE(filter.Matches(MessageOf(UIMessageType::Invalid)));
}

TEST(UIMessageFilter, ExactTypeIgnoresTheMask)
{
    // A mask of 0 selects no category, so accepting type 3 shows that the exact type alone
    // decides.
    const UIMessageFilter onlyUpdate{0, UIMessageType::Update, nullptr};
    EXPECT_TRUE(onlyUpdate.MatchesType(3));
    EXPECT_FALSE(onlyUpdate.MatchesType(4));
    // Type 5 lies in the mask's category and is still refused, while 3 lies outside it and is
    // accepted.
    const UIMessageFilter onlyUpdateWithInputMask{kUIMessageCategoryInput, UIMessageType::Update, nullptr};
    EXPECT_TRUE(onlyUpdateWithInputMask.Accepts(MessageOf(3)));
    EXPECT_FALSE(onlyUpdateWithInputMask.Accepts(MessageOf(5)));
    // Invalid works as an exact type; None is the value that leaves the choice to the mask.
    const UIMessageFilter onlyInvalid{kUIMessageCategoryRealtime, UIMessageType::Invalid, nullptr};
    EXPECT_TRUE(onlyInvalid.MatchesType(-1));
    EXPECT_FALSE(onlyInvalid.MatchesType(1));
}

TEST(UIMessageFilter, PredicateMustAlsoAgreeAndRunsOnlyForMatchingTypes)
{
    const UIMessageFilter filter{kUIMessageCategoryInput, UIMessageType::None, &CountingPredicate};
    s_predicateCalls = 0;
    s_predicateAnswer = true;
    EXPECT_TRUE(filter.Accepts(MessageOf(5)));
    s_predicateAnswer = false;
    EXPECT_FALSE(filter.Accepts(MessageOf(5)));
    EXPECT_FALSE(filter.Accepts(MessageOf(1)));
    // Two calls for three messages: type 1 is realtime, so the input mask refuses it before the
    // predicate is asked. The result alone could not show this, because the predicate would have
    // answered false too.
    EXPECT_EQ(s_predicateCalls, 2);
}
