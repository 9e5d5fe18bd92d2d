// The runner's leak check around each test, with every allocation tracked.
#include "engine/memory/VellumNew.h"
#include "engine/unittest/unittestmanager.h"

#include "tests/engine/unittest/unittesthelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Vellum::s32;
using Vellum::UnitTestManager;
using Vellum::UnitTestSeverity;
using VellumTest::QuietManager;
using VellumTest::ReportCapture;
using VellumTest::ScriptedTest;

namespace
{
// Keeps a block from set-up until tear-down.
class HoldingFixture final : public Vellum::UnitTestFixtureBase
{
public:
    // The block is allocated before the test body runs and is still held when the body ends, so
    // the leak check must not count it against the test.
    void SetUp() override { m_block = new char[64]; }
    void TearDown() override
    {
        delete[] m_block;
        m_block = nullptr;
    }

private:
    char* m_block = nullptr;
};
} // namespace

TEST(UnitTestLeakCheck, ABlockLeftByTheTestFailsItWithTheBlocksCallStack)
{
    // Without tracking no leak could be seen, and the checks below would fail for the wrong
    // reason.
    ASSERT_TRUE(Vellum::MemoryIsTracking());
    int* leaked = nullptr;
    QuietManager manager;
    // The pointer lives outside the body, so the block outlasts the test but can still be released
    // afterwards.
    ScriptedTest test("Leaky", [&leaked](ScriptedTest&) { leaked = new int[4]; });
    manager.AddTest(&test, 0);
    ReportCapture capture;
    manager.RunTests(s32(UnitTestSeverity::Warning), 1, 0);
    // Freed only now: the run has made its leak check, and releasing the block earlier would hide
    // what is being tested.
    delete[] leaked;

    const auto& failed = test.GetResult().GetList(UnitTestSeverity::Failed);
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_EQ(failed[0].condition, "");
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // message begins with the heading. The next check then wants something after it.
    EXPECT_EQ(failed[0].message.rfind("Memory Leak detected, callstack:\n", 0), 0u) << failed[0].message;
    EXPECT_GT(failed[0].message.size(), std::string("Memory Leak detected, callstack:\n").size());
    // The failure takes the place of the "no leaks" record; a test never gets both.
    EXPECT_TRUE(test.GetResult().GetList(UnitTestSeverity::Info).empty());
    EXPECT_EQ(manager.GetExitCode(), 2);
    EXPECT_NE(capture.Output().find("|  Failed: Memory Leak detected, callstack:\n"), std::string::npos);
}

TEST(UnitTestLeakCheck, RecordsEchoesAndFixtureStateAreNotTheTestsLeaks)
{
    HoldingFixture fixture;
    QuietManager manager;
    ScriptedTest test(
        "Busy",
        [](ScriptedTest& t)
        {
            // Two hundred formatted records make the result lists and their strings grow during
            // the body and stay allocated after it, and the Info filter echoes them as well. None
            // of that memory may count as the test's own.
            for (int i = 0; i < 200; ++i)
            {
                t.LogFormat("t.cpp", i, UnitTestSeverity::Passed, "check", "value %d", i);
            }
        },
        &fixture);
    manager.AddTest(&test, 0);
    ReportCapture capture;
    manager.RunTests(s32(UnitTestSeverity::Info), 1, 0);

    EXPECT_TRUE(test.GetResult().GetList(UnitTestSeverity::Failed).empty());
    const auto& info = test.GetResult().GetList(UnitTestSeverity::Info);
    // The one Info record is the leak check's, as the body logs only passes.
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].message, "No memory leaks found :D");
}
