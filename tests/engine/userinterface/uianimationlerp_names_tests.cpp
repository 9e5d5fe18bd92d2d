// The easing curves' names, looked up both ways, and stepping through the curves.
#include "engine/userinterface/uianimationlerp_names.h"

#include <gtest/gtest.h>

using namespace Vellum;

// Checks the curves' names in both directions, the stepping from one curve to the next, and the
// map template that pairs enum values with names. Curves are handled as plain numbers from 0 to
// 38, and Invalid stands for whatever is not found. The tests share no state, and the last one
// uses a small enum of its own, so its renaming leaves the curves' names alone.
TEST(UIAnimationLerpNames, EveryCurveRoundTrips)
{
    for (s32 value = 0; value < UIAnimationLerp::kCount; ++value)
    {
        EXPECT_EQ(UIAnimationLerp::FromName(UIAnimationLerp::GetName(value)), value);
    }
    struct Case
    {
        s32 value;
        const char* name;
    };
    // The round trip above would still pass if two curves had swapped names, since both lookups
    // would agree. These fixed pairs catch that.
    const Case spotChecks[] = {{0, "Linear"},         {3, "Snap"},           {8, "LinearOutEaseIn"},
                               {9, "EaseInSine"},     {18, "EaseInBounce"},  {19, "EaseOutSine"},
                               {28, "EaseOutBounce"}, {29, "EaseInOutSine"}, {38, "EaseInOutBounce"}};
    for (const Case& c : spotChecks)
    {
        EXPECT_STREQ(UIAnimationLerp::GetName(c.value).c_str(), c.name);
        EXPECT_EQ(UIAnimationLerp::FromName(c.name), c.value);
    }
}

TEST(UIAnimationLerpNames, UnknownKeysGiveInvalid)
{
    for (s32 value : {-1, 39, 1000, -5, -40})
    {
        EXPECT_STREQ(UIAnimationLerp::GetName(value).c_str(), "Invalid") << value;
    }
    // Names match exactly: another case, a mere prefix or a trailing blank all miss.
    for (const char* name : {"Invalid", "easeOutBounce", "EASEOUTBOUNCE", "EaseInOut", "", "Linear "})
    {
        EXPECT_EQ(UIAnimationLerp::FromName(name), UIAnimationLerp::Invalid) << '"' << name << '"';
    }
    EXPECT_EQ(UIAnimationLerp::FromName(static_cast<const char*>(nullptr)), UIAnimationLerp::Invalid);
}

TEST(UIAnimationLerpNames, NextVisitsTheCurvesInOrder)
{
    std::vector<s32> visited;
    // The loop ends because Next turns 38 into a value that IsValid rejects.
    for (UIAnimationLerp::UIAnimationLerp value = UIAnimationLerp::Linear; UIAnimationLerp::IsValid(value);
         UIAnimationLerp::Next(value))
    {
        visited.push_back(value);
    }
    ASSERT_EQ(visited.size(), 39u);
    EXPECT_EQ(visited.back(), 38);

    UIAnimationLerp::UIAnimationLerp value = UIAnimationLerp::EaseInOutBounce;
    // Next changes its argument and returns the new value. The second call shows that Invalid
    // stays put instead of wrapping round to Linear.
    EXPECT_EQ(UIAnimationLerp::Next(value), UIAnimationLerp::Invalid);
    EXPECT_EQ(UIAnimationLerp::Next(value), UIAnimationLerp::Invalid);
    value = UIAnimationLerp::Snap;
    // Postfix returns the old value 3 and leaves 4; the prefix form below returns 5.
    EXPECT_EQ(value++, UIAnimationLerp::Snap);
    EXPECT_EQ(value, UIAnimationLerp::EaseOutEaseIn);
    EXPECT_EQ(++value, UIAnimationLerp::EaseOutHardIn);
}

TEST(EnumNameMap, LaterPairsReplaceEarlierOnesBothWays)
{
    enum Fruit : int
    {
        None = -1,
        Apple,
        Pear,
    };
    // The pair given here is the fallback both ways: its name for a value without one, its value
    // for an unknown name.
    EnumNameMap<Fruit> map(AsciiString("None"), None);
    map.Add(Apple, AsciiString("Apple"));
    map.Add(Pear, AsciiString("Pear"));
    map.Add(Apple, AsciiString("Malus")); // renames Apple: "Apple" is gone
    EXPECT_STREQ(map.GetName(Apple).c_str(), "Malus");
    EXPECT_EQ(map.GetValue(AsciiString("Apple")), None);
    map.Add(Apple, AsciiString("Pear")); // takes Pear's name: Pear has none now
    EXPECT_EQ(map.GetValue(AsciiString("Pear")), Apple);
    EXPECT_STREQ(map.GetName(Pear).c_str(), "None");
    EXPECT_EQ(map.GetValue(AsciiString("pear")), None);
    EXPECT_EQ(map.GetValue(AsciiString("None")), None);
}
