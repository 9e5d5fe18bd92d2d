// The named comparison of the challenge conditions.
#include "game/utils/comparison.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Pulpstrike::Comparison;

TEST(Comparison, NamesPickTheTestIgnoringCase)
{
    struct Case
    {
        const char* name;
        int a;
        int b;
        bool expected;
    };
    const Case cases[] = {
        {"EQUAL", 3, 3, true},      {"equal", 3, 4, false},   {"NOT_EQUAL", 3, 4, true},
        {"Not_Equal", 4, 4, false}, {"GREATER", 5, 4, true},  {"GREATER", 4, 4, false},
        {"greater", -1, 0, false},  {"GREATER", 0, -1, true},
    };
    for (const Case& c : cases)
    {
        Comparison comparison;
        // SetType returns the type it chose; anything below COMP_MAX means the name was
        // recognised.
        EXPECT_LT(comparison.SetType(c.name), int(Comparison::COMP_MAX)) << c.name;
        EXPECT_EQ(comparison.Compare(c.a, c.b), c.expected) << c.name << " " << c.a << " " << c.b;
    }
}

TEST(Comparison, AnUnknownNameIsReportedAndNeverHolds)
{
    // The cast gives the list one element type; a bare nullptr beside string literals would not
    // compile here.
    for (const char* name : {"LESS", "", static_cast<const char*>(nullptr)})
    {
        VellumTest::ReportCapture capture;
        Comparison comparison;
        // A valid type goes in first, so that Compare(1, 1) below would return true if the unknown
        // name left the old type in place.
        comparison.SetType("EQUAL");
        EXPECT_EQ(comparison.SetType(name), int(Comparison::COMP_MAX));
        EXPECT_TRUE(capture.HasCondition("m_type < COMP_MAX"));
        EXPECT_FALSE(comparison.Compare(1, 1));
        EXPECT_FALSE(comparison.Compare(1, 2));
    }
    VellumTest::ReportCapture capture;
    Comparison comparison;
    comparison.SetType("LESS");
    EXPECT_TRUE(capture.HasMessage("Invalid comparison type: LESS"));
}

TEST(Comparison, TheFloatOverloadIsReportedUnfinished)
{
    VellumTest::ReportCapture capture;
    Comparison comparison;
    comparison.SetType("EQUAL");
    // Float arguments pick the other overload, which panics once and returns false even for equal
    // values under EQUAL.
    EXPECT_FALSE(comparison.Compare(1.0f, 1.0f));
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("Implement me"));
}
