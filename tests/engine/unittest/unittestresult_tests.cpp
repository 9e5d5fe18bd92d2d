// Result records: order numbers, severity lists, the overall result and the checks that fill them.
#include "engine/unittest/unittestresult.h"

#include "tests/engine/unittest/unittesthelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>

using Vellum::UnitTestResult;
using Vellum::UnitTestSeverity;
using VellumTest::QuietManager;
using VellumTest::ReportCapture;
using VellumTest::ScriptedTest;

// The next number is read before the first Add, so the test holds whatever value earlier tests
// have pushed the counter to. If it reads n, the Failed record must get n and the Passed record n
// + 1. Lists that numbered their own records would fail this.
TEST(UnitTestResult, RecordsTakeConsecutiveOrderNumbersAcrossLists)
{
    UnitTestResult result;
    const Vellum::u32 first = UnitTestResult::PeekNextOrder();
    result.Add(UnitTestSeverity::Failed, nullptr, "a.cpp", 1, "x", nullptr);
    result.Add(UnitTestSeverity::Passed, nullptr, "a.cpp", 2, nullptr, nullptr);
    // These size checks are fatal because the lines after them index element 0, which is undefined
    // on an empty list.
    ASSERT_EQ(result.GetList(UnitTestSeverity::Failed).size(), 1u);
    ASSERT_EQ(result.GetList(UnitTestSeverity::Passed).size(), 1u);
    EXPECT_EQ(result.GetList(UnitTestSeverity::Failed)[0].order, first);
    EXPECT_EQ(result.GetList(UnitTestSeverity::Passed)[0].order, first + 1);
    // A null condition or message is stored as an empty string, so whoever reads a record needs no
    // null test.
    EXPECT_EQ(result.GetList(UnitTestSeverity::Passed)[0].condition, "");
    EXPECT_EQ(result.GetList(UnitTestSeverity::Passed)[0].message, "");
}

TEST(UnitTestResult, CopiesKeepTheLoggingOrder)
{
    UnitTestResult result;
    result.Add(UnitTestSeverity::Passed, nullptr, "a.cpp", 1, "first", nullptr);
    result.Add(UnitTestSeverity::Failed, nullptr, "a.cpp", 2, "second", nullptr);
    result.Add(UnitTestSeverity::Passed, nullptr, "a.cpp", 3, "third", nullptr);
    // Growing a list moves or copies its records; neither may renumber them.
    for (int i = 0; i < 40; ++i)
    {
        result.Add(UnitTestSeverity::Info, nullptr, "a.cpp", 4, "filler", nullptr);
    }
    // The copy has to carry the numbers over. If copying drew new ones, the last check, which
    // compares the copy with its source, would fail.
    const UnitTestResult copy = result;
    const auto& passed = copy.GetList(UnitTestSeverity::Passed);
    const auto& failed = copy.GetList(UnitTestSeverity::Failed);
    // Passed holds "first" and "third" and Failed holds "second", so the logging order can only be
    // rebuilt across the lists by comparing numbers: passed[0], failed[0], passed[1].
    EXPECT_LT(passed[0].order, failed[0].order);
    EXPECT_LT(failed[0].order, passed[1].order);
    EXPECT_EQ(passed[0].order, result.GetList(UnitTestSeverity::Passed)[0].order);
}

TEST(UnitTestResult, OverallResultIsTheWorstOfPassedWarningAndFailed)
{
    struct Case
    {
        std::vector<UnitTestSeverity> records;
        UnitTestSeverity overall;
    };
    // Info does not raise the result, and no records at all count as Passed. The last row logs
    // Failed before Passed, so a milder record that comes later must not lower the result.
    const Case cases[] = {
        {{}, UnitTestSeverity::Passed},
        {{UnitTestSeverity::Info}, UnitTestSeverity::Passed},
        {{UnitTestSeverity::Passed, UnitTestSeverity::Info}, UnitTestSeverity::Passed},
        {{UnitTestSeverity::Passed, UnitTestSeverity::Warning}, UnitTestSeverity::Warning},
        {{UnitTestSeverity::Warning, UnitTestSeverity::Failed}, UnitTestSeverity::Failed},
        {{UnitTestSeverity::Failed, UnitTestSeverity::Passed}, UnitTestSeverity::Failed},
    };
    for (const Case& c : cases)
    {
        UnitTestResult result;
        for (UnitTestSeverity severity : c.records)
        {
            result.Add(severity, nullptr, "a.cpp", 1, nullptr, nullptr);
        }
        EXPECT_EQ(result.GetHighestSeverity(), c.overall) << c.records.size() << " records";
    }
}

TEST(UnitTestResult, InvalidSeverityPanicsAndGoesToTheSpareList)
{
    ReportCapture capture;
    UnitTestResult result;
    // The loop below walks the four lists as values 0 to 3, so 4 is the first value past them.
    result.Add(UnitTestSeverity(4), nullptr, "a.cpp", 1, "odd", nullptr);
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("The 'severity' specified is beyond what is known/supported by the enum"));
    // Not counted for the overall result, and in none of the four lists.
    EXPECT_EQ(result.GetHighestSeverity(), UnitTestSeverity::Passed);
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_TRUE(result.GetList(UnitTestSeverity(s)).empty());
    }
    // IsEmpty takes the spare list into account: it is false here although the four lists are
    // empty. Clear has to empty that list too.
    EXPECT_FALSE(result.IsEmpty());
    result.Clear();
    EXPECT_TRUE(result.IsEmpty());
}

TEST(UnitTestResult, SeverityTexts)
{
    EXPECT_STREQ(Vellum::SeverityToString(UnitTestSeverity::Info), "Info");
    EXPECT_STREQ(Vellum::SeverityToString(UnitTestSeverity::Passed), "Passed");
    EXPECT_STREQ(Vellum::SeverityToString(UnitTestSeverity::Warning), "Warning");
    EXPECT_STREQ(Vellum::SeverityToString(UnitTestSeverity::Failed), "Failed");
    // The capture starts after the four valid names, so the single panic it counts belongs to the
    // invalid value. The function still returns a printable text in that case.
    ReportCapture capture;
    EXPECT_STREQ(Vellum::SeverityToString(UnitTestSeverity(-1)), "***Invalid Severity Level***");
    EXPECT_EQ(capture.Panics(), 1u);
}

// ---- checks and logging ---------------------------------------------------------------------------------

namespace
{
// Runs body as the only test of a quiet manager with every record echoed, and returns the test's records.
struct CheckRun
{
    QuietManager manager;
    ReportCapture capture;
    ScriptedTest test;

    // The body runs inside this constructor. Locals that it captures by reference are therefore
    // already changed, and the records complete, when the statement after the CheckRun reads them.
    explicit CheckRun(ScriptedTest::Body body, Vellum::s32 filter = 0) : test("Checks", std::move(body))
    {
        manager.AddTest(&test, 0);
        manager.RunTests(filter, 1, 0);
    }
    // Use the returned reference only while this CheckRun lives, since the test that holds the
    // records is one of its members.
    const UnitTestResult::List& List(UnitTestSeverity severity) { return test.GetResult().GetList(severity); }
};
} // namespace

TEST(UnitTestCheck, PassingCheckLeavesItsConditionOnly)
{
    // Starts as the opposite of the expected value, so a body that did not run would be noticed.
    bool returned = false;
    CheckRun run([&](ScriptedTest&)
                 { returned = UT_CHECK(1 + 1 == 2, UnitTestSeverity::Failed, "never %d", 5); });
    EXPECT_TRUE(returned);
    ASSERT_EQ(run.List(UnitTestSeverity::Passed).size(), 1u);
    // The condition is the macro argument as spelled in the source, spaces included, so
    // reformatting the check above changes this text. The message stays empty on a pass although a
    // format was given.
    EXPECT_EQ(run.List(UnitTestSeverity::Passed)[0].condition, "1 + 1 == 2");
    EXPECT_EQ(run.List(UnitTestSeverity::Passed)[0].message, "");
    EXPECT_STREQ(run.List(UnitTestSeverity::Passed)[0].file, __FILE__);
    // The body ignores its parameter, yet the record points to the right test: UT_CHECK finds the
    // running test by itself.
    EXPECT_EQ(run.List(UnitTestSeverity::Passed)[0].test, &run.test);
}

TEST(UnitTestCheck, FailingCheckLogsItsSeverityWithTheFormattedMessage)
{
    bool returned = true;
    CheckRun run(
        [&](ScriptedTest&)
        {
            // Without a precision, %f prints six decimals, so 1.5 becomes "1.500000". Only this
            // check sets returned; the results of the two after it are dropped.
            returned = UT_CHECK(2 < 1, UnitTestSeverity::Warning, "Num: %f, count %i", 1.5, 3);
            UT_CHECK(3 < 1, UnitTestSeverity::Failed, nullptr);
            UT_CHECK(4 < 1, UnitTestSeverity::Failed, "");
        });
    EXPECT_FALSE(returned);
    ASSERT_EQ(run.List(UnitTestSeverity::Warning).size(), 1u);
    EXPECT_EQ(run.List(UnitTestSeverity::Warning)[0].condition, "2 < 1");
    EXPECT_EQ(run.List(UnitTestSeverity::Warning)[0].message, "Num: 1.500000, count 3");
    // A null format and an empty one both still log a record, each with an empty message.
    ASSERT_EQ(run.List(UnitTestSeverity::Failed).size(), 2u);
    EXPECT_EQ(run.List(UnitTestSeverity::Failed)[0].message, "");
    EXPECT_EQ(run.List(UnitTestSeverity::Failed)[1].message, "");
    EXPECT_EQ(run.test.GetResult().GetHighestSeverity(), UnitTestSeverity::Failed);
}

TEST(UnitTestCheck, OutsideARunningTestIsReportedAndChangesNothing)
{
    ReportCapture capture;
    // With no test running there is nowhere to store a record, but the macro still returns the
    // value of its condition, so code that branches on it takes the same path. Each call raises
    // one assertion, the passing one too, which gives two.
    EXPECT_FALSE(UT_CHECK(false, UnitTestSeverity::Failed, ""));
    EXPECT_TRUE(UT_CHECK(true, UnitTestSeverity::Failed, ""));
    EXPECT_EQ(capture.Assertions(), 2u);
}

TEST(UnitTestBase, NullTextsAreEmptyAndEchoAsAnonymousLog)
{
    CheckRun run([](ScriptedTest& test)
                 { test.Log("a.cpp", 3, UnitTestSeverity::Warning, nullptr, nullptr); });
    ASSERT_EQ(run.List(UnitTestSeverity::Warning).size(), 1u);
    EXPECT_EQ(run.List(UnitTestSeverity::Warning)[0].condition, "");
    EXPECT_EQ(run.List(UnitTestSeverity::Warning)[0].message, "");
    // The placeholder appears only in the echoed text; the stored record keeps its empty strings.
    EXPECT_NE(run.capture.Output().find("|  Warning: (Anonymous Log)\n"), std::string::npos);
}

TEST(UnitTestBase, LongFormattedMessagesAreCutToTheSharedBuffer)
{
    const std::string longText(Vellum::UnitTestBase::kFormatBufferSize + 100, 'x');
    CheckRun run([&](ScriptedTest& test)
                 { test.LogFormat("a.cpp", 3, UnitTestSeverity::Failed, "long", "%s", longText.c_str()); },
                 Vellum::UnitTestManager::kConsoleOff);
    ASSERT_EQ(run.List(UnitTestSeverity::Failed).size(), 1u);
    // One place in the buffer goes to the terminating null. The text is 100 characters longer than
    // the buffer, so its last 101 characters are lost.
    EXPECT_EQ(run.List(UnitTestSeverity::Failed)[0].message,
              std::string(Vellum::UnitTestBase::kFormatBufferSize - 1, 'x'));
}

TEST(UnitTestBase, EachRunStartsFromEmptyResults)
{
    QuietManager manager;
    ReportCapture capture;
    ScriptedTest test("Twice",
                      [](ScriptedTest& t) { t.Log("a.cpp", 1, UnitTestSeverity::Failed, "c", "m"); });
    manager.AddTest(&test, 0);
    manager.RunTests(4, 1, 0);
    manager.RunTests(4, 1, 0);
    // Both runs log a record, but the list holds one at the end, so the records of the first run
    // are gone before the second one logs. Results that piled up would give two.
    EXPECT_EQ(test.runs, 2);
    EXPECT_EQ(test.GetResult().GetList(UnitTestSeverity::Failed).size(), 1u);
    test.ClearResults();
    EXPECT_TRUE(test.GetResult().IsEmpty());
}
