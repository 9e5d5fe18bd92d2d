// The easing-curve name table, looked up both ways.
#include "engine/userinterface/uianimationlerp_names.h"

#include <gtest/gtest.h>

using namespace Vellum;

TEST(UIAnimationLerpNames, EveryTypeRoundTrips)
{
    for (s32 type = 0; type < s32(kUIAnimationLerpTypeCount); ++type)
    {
        EXPECT_EQ(GetUIAnimationLerpType(GetUIAnimationLerpName(type)), type);
    }
    struct Case
    {
        s32 type;
        const char* name;
    };
    const Case spotChecks[] = {
        {0, "Linear"},        {3, "Snap"},         {8, "LinearOutEaseIn"}, {9, "EaseInSine"},
        {18, "EaseInBounce"}, {19, "EaseOutSine"}, {29, "EaseInOutSine"},  {38, "EaseInOutBounce"}};
    for (const Case& c : spotChecks)
    {
        EXPECT_STREQ(GetUIAnimationLerpName(c.type), c.name);
    }
}

TEST(UIAnimationLerpNames, UnknownKeysGiveInvalid)
{
    for (s32 type : {-1, 39, 1000, -40})
    {
        EXPECT_STREQ(GetUIAnimationLerpName(type), "Invalid") << type;
    }
    for (const char* name : {"Invalid", "linear", "EaseInOut", "", "Linear "})
    {
        EXPECT_EQ(GetUIAnimationLerpType(name), -1) << '"' << name << '"';
    }
}
