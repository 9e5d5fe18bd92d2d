// The tolerance rule and the swap check that the engine math self-tests are built on.
#include "engine/unittest/enginemath_unittests.h"

#include "tests/engine/unittest/unittesthelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Vellum::CLOSE_TO;
using Vellum::SwapTest;
using Vellum::UnitTestSeverity;
using VellumTest::QuietManager;
using VellumTest::ReportCapture;
using VellumTest::ScriptedTest;

TEST(CloseTo, BothBoundsAreIncludedAndTheToleranceIsTakenAsItsSize)
{
    // 0.5, 1 and 1.5 are exact in binary, so these two checks land right on the bounds with no
    // rounding to blur them.
    EXPECT_TRUE(CLOSE_TO(1.5f, 1, 0.5f));
    EXPECT_TRUE(CLOSE_TO(0.5f, 1, 0.5f));
    EXPECT_FALSE(CLOSE_TO(1.5001f, 1, 0.5f));
    EXPECT_FALSE(CLOSE_TO(0.4999f, 1, 0.5f));
    // Used with its sign, -0.5 would give a range from 1.5 down to 0.5, which holds no value.
    EXPECT_TRUE(CLOSE_TO(1.2f, 1, -0.5f));
    EXPECT_TRUE(CLOSE_TO(-1.5, -1.5, 0.0f));
}

TEST(CloseTo, BoundsAreComputedInTheExpectedValuesType)
{
    // In single precision 1 + 1e-9 is 1; with a double expected value the difference shows.
    EXPECT_FALSE(CLOSE_TO(1.0 + 1e-9, 1.0, 0.0f));
    EXPECT_TRUE(CLOSE_TO(float(1.0 + 1e-9), 1.0f, 0.0f));
}

TEST(CloseTo, NaNIsNeverClose)
{
    // NaN is tried as value, as expected value and as tolerance. The tolerance of 1e9 is wide
    // enough that only the NaN can make the first two fail.
    const float nanF = std::numeric_limits<float>::quiet_NaN();
    const double nanD = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(CLOSE_TO(nanF, 0, 1e9f));
    EXPECT_FALSE(CLOSE_TO(0.0, nanD, 1e9f));
    EXPECT_FALSE(CLOSE_TO(0.0f, 0.0f, nanF));
}

TEST(SwapTestCheck, SwapsValuesOfEveryKind)
{
    EXPECT_TRUE(SwapTest<float>(-30587.f, -117.09f));
    EXPECT_TRUE(SwapTest<int>(12358, -36406));
    // The addresses are only bit patterns to swap and must not be dereferenced.
    EXPECT_TRUE(SwapTest((void*)0x01FC4D91, (void*)0x004055E6));
}

TEST(SwapTestCheck, ACopyThatDiffersFromItsOriginalFailsTheTestAndTheCheck)
{
    QuietManager manager;
    ScriptedTest test("Swap",
                      [](ScriptedTest&) {
                          // NaN is unequal to itself, so even a correct copy looks different from
                          // its original. The text of this expression is compared below, so
                          // rewording it means changing that string too.
                          UT_CHECK(SwapTest<float>(std::numeric_limits<float>::quiet_NaN(), 1.0f),
                                   UnitTestSeverity::Failed, "");
                      });
    manager.AddTest(&test, 0);
    ReportCapture capture;
    manager.RunTests(Vellum::UnitTestManager::kConsoleOff, 1, 0);
    const auto& failed = test.GetResult().GetList(UnitTestSeverity::Failed);
    // ASSERT stops the test here, because the lines below index both entries.
    ASSERT_EQ(failed.size(), 2u);
    // SwapTest logs the first entry itself, without a condition; UT_CHECK adds the second when it
    // gets false back.
    EXPECT_EQ(failed[0].condition, "");
    EXPECT_EQ(failed[0].message,
              "Following test failed because swap hasn't been performed yet, this means the copy failed");
    EXPECT_EQ(failed[1].condition, "SwapTest<float>(std::numeric_limits<float>::quiet_NaN(), 1.0f)");
    // Outside a run the copy failure only answers false.
    EXPECT_FALSE(SwapTest<float>(std::numeric_limits<float>::quiet_NaN(), 1.0f));
}
