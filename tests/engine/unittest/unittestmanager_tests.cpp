// The runner: run order, console echo and summary, fixture chains and exit codes.
#include "engine/unittest/unittestmanager.h"

#include "tests/engine/unittest/unittesthelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Vellum::s32;
using Vellum::UnitTestManager;
using Vellum::UnitTestSeverity;
using VellumTest::QuietManager;
using VellumTest::RecordingFixture;
using VellumTest::ReportCapture;
using VellumTest::ScriptedTest;

namespace
{
const char* const kStartBanner =
    "*********************************\n  Starting Unit Tests\n*********************************\n";
// Begins with an empty line, which sets it apart from the tests' output. It is printed even when
// the console is off.
const char* const kSummaryBanner =
    "\n*********************************\n  Unit Test Summary\n*********************************\n";

void Pass(ScriptedTest& test)
{
    test.Log("t.cpp", 1, UnitTestSeverity::Passed, "a == a", nullptr);
}
void Warn(ScriptedTest& test)
{
    test.Log("t.cpp", 2, UnitTestSeverity::Warning, "close", "not quite");
}
// Logs a pass before the failure, so a filtered echo has something to leave out and the overall
// result has to be the worst record.
void Fail(ScriptedTest& test)
{
    test.Log("t.cpp", 3, UnitTestSeverity::Passed, "first", nullptr);
    test.Log("t.cpp", 4, UnitTestSeverity::Failed, "a == b", "boom");
}
} // namespace

TEST(UnitTestManager, RunsByPriorityThenRegistrationWithinTheRange)
{
    QuietManager manager;
    std::vector<std::string> order;
    auto note = [&order](ScriptedTest& t) { order.push_back(t.GetName()); };
    ScriptedTest late("late", note), first("first", note), second("second", note), skipped("skipped", note),
        top("top", note);
    // Added out of priority order on purpose: late comes first here but must run after the two
    // tests at priority 1.
    manager.AddTest(&late, 5);
    manager.AddTest(&first, 1);
    manager.AddTest(&second, 1);
    manager.AddTest(&skipped, 0);
    manager.AddTest(&top, 9);
    ReportCapture capture;
    manager.RunTests(UnitTestManager::kConsoleOff, 9, 1); // 1 <= priority < 9
    // The lower bound is included and the upper one is not, so priority 0 and priority 9 are both
    // left out. The two tests at priority 1 keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "late"}));
    // Counts the tests that the last run took in, not the five that were added.
    EXPECT_EQ(manager.GetTestCount(), 3u);
}

TEST(UnitTestManager, DefaultFilterEchoesWarningsAndFailuresWithResultLinesAndSummary)
{
    QuietManager manager;
    ScriptedTest pass("Pass", Pass), warn("Warn", Warn), fail("Fail", Fail);
    manager.AddTest(&pass, 0);
    manager.AddTest(&warn, 0);
    manager.AddTest(&fail, 0);
    ReportCapture capture;
    manager.RunTests(s32(UnitTestSeverity::Warning), 0xFFFFFFFFu, 0);
    // A passed test shows just its title, without a result line. In Fail the passing record
    // "first" is below the filter and is dropped, while the message of an echoed record goes on a
    // line of its own. The summary names the total of three after each count and has no line for
    // passes.
    const std::string expected = std::string(kStartBanner) +
                                 "+ UnitTest - Pass\n"
                                 "+ UnitTest - Warn\n"
                                 "|  Warning: close\n"
                                 "|              - not quite\n"
                                 "->   Warn - result: Warning\n"
                                 "\n"
                                 "+ UnitTest - Fail\n"
                                 "|  Failed: a == b\n"
                                 "|              - boom\n"
                                 "->   Fail - result: Failed\n"
                                 "\n" +
                                 kSummaryBanner +
                                 "Warning: 1 / 3\n"
                                 "Failed: 1 / 3\n";
    EXPECT_EQ(capture.Output(), expected);
    // The passed test is missing from the printed summary but is still kept in it.
    EXPECT_EQ(manager.GetSummary().GetList(UnitTestSeverity::Passed).size(), 1u);
    EXPECT_EQ(manager.GetExitCode(), 2);
}

TEST(UnitTestManager, InfoFilterEchoesEveryRecordAndPassedChecksShowOnlyTheirCondition)
{
    QuietManager manager;
    ScriptedTest test("Chatty",
                      [](ScriptedTest& t)
                      {
                          // The message is given here to show that it is not echoed: a pass prints
                          // its condition alone.
                          t.Log("t.cpp", 1, UnitTestSeverity::Passed, "x > 0", "ignored for passes");
                          t.Log("t.cpp", 2, UnitTestSeverity::Info, nullptr, "just saying");
                      });
    manager.AddTest(&test, 0);
    ReportCapture capture;
    manager.RunTests(s32(UnitTestSeverity::Info), 1, 0);
    // At this level even a passed test gets a result line, and the leak check's record is echoed
    // like any other. Nothing warned or failed, so the summary is a bare banner.
    const std::string expected = std::string(kStartBanner) +
                                 "+ UnitTest - Chatty\n"
                                 "|  Passed: x > 0\n"
                                 "|  Info: just saying\n"
                                 "|  Info: No memory leaks found :D\n"
                                 "->   Chatty - result: Passed\n"
                                 "\n" +
                                 kSummaryBanner;
    EXPECT_EQ(capture.Output(), expected);
    EXPECT_EQ(manager.GetExitCode(), 0);
}

TEST(UnitTestManager, FailedFilterStillPrintsTheResultLineOfAWarningTest)
{
    QuietManager manager;
    ScriptedTest warn("Warn", Warn);
    manager.AddTest(&warn, 0);
    ReportCapture capture;
    manager.RunTests(s32(UnitTestSeverity::Failed), 1, 0);
    // The filter hides the warning record itself, but the result line depends on the test's
    // outcome, so a reader still sees which test warned.
    EXPECT_EQ(capture.Output(), std::string(kStartBanner) +
                                    "+ UnitTest - Warn\n->   Warn - result: Warning\n\n" + kSummaryBanner +
                                    "Warning: 1 / 1\n");
    EXPECT_EQ(manager.GetExitCode(), 1);
}

TEST(UnitTestManager, ConsoleOffLeavesOnlyTheSummary)
{
    QuietManager manager;
    ScriptedTest fail("Fail", Fail);
    manager.AddTest(&fail, 0);
    ReportCapture capture;
    manager.RunTests(UnitTestManager::kConsoleOff, 1, 0);
    // The start banner, titles, records and result lines all go; the summary's banner and its
    // counts stay.
    EXPECT_EQ(capture.Output(), std::string(kSummaryBanner) + "Failed: 1 / 1\n");
}

TEST(UnitTestManager, ColoursAreAnsiSequencesAroundEachEcho)
{
    QuietManager manager;
    manager.SetConsoleColours(true);
    ScriptedTest warn("Warn", [](ScriptedTest& t)
                      { t.Log("t.cpp", 2, UnitTestSeverity::Warning, "close", nullptr); });
    manager.AddTest(&warn, 0);
    ReportCapture capture;
    manager.RunTests(s32(UnitTestSeverity::Warning), 1, 0);
    const std::string reset = "\x1b[0m";
    const std::string yellow = "\x1b[93m";
    // The bar and the arrow are printed in the default colour and the text after them in the
    // severity's colour. A reset follows each coloured piece, so two resets meet where one echo
    // ends and the next begins; the comparison is exact and includes them.
    const std::string expected = std::string(kStartBanner) + reset + "+ UnitTest - Warn\n" + reset + "|" +
                                 yellow + "  Warning: close\n" + reset + reset + "->" + yellow +
                                 "   Warn - result: Warning\n\n" + reset + kSummaryBanner + yellow +
                                 "Warning: 1 / 1\n" + reset;
    EXPECT_EQ(capture.Output(), expected);
}

TEST(UnitTestManager, ExitCodeIsTheWorstResultLessOne)
{
    struct Case
    {
        std::vector<ScriptedTest::Body> bodies;
        int exitCode;
    };
    // No tests at all counts as success. In the last case the failure stands between a warning and
    // a pass, so neither the first nor the last result can be what decides the code.
    const Case cases[] = {
        {{}, 0},
        {{Pass}, 0},
        {{Pass, Warn}, 1},
        {{Warn, Fail, Pass}, 2},
    };
    for (const Case& c : cases)
    {
        QuietManager manager;
        // The manager is given plain pointers, so the tests are held on the heap, where their
        // addresses stay the same when the vector grows.
        std::vector<std::unique_ptr<ScriptedTest>> tests;
        for (const auto& body : c.bodies)
        {
            tests.push_back(std::make_unique<ScriptedTest>("T", body));
            manager.AddTest(tests.back().get(), 0);
        }
        ReportCapture capture;
        manager.RunTests(UnitTestManager::kConsoleOff, 1, 0);
        EXPECT_EQ(manager.GetExitCode(), c.exitCode) << c.bodies.size() << " tests";
    }
}

TEST(UnitTestManager, EveryTestEndsWithItsLeakCheckAndRunsAsTheCurrentTest)
{
    QuietManager manager;
    Vellum::IUnitTest* seen = nullptr;
    // The body notes what the current test is while it runs; after the run it must be null again.
    ScriptedTest test("Current", [&seen](ScriptedTest&) { seen = Vellum::GetCurrentUnitTest(); });
    manager.AddTest(&test, 0);
    ReportCapture capture;
    manager.RunTests(UnitTestManager::kConsoleOff, 1, 0);
    EXPECT_EQ(seen, &test);
    EXPECT_EQ(Vellum::GetCurrentUnitTest(), nullptr);
    const auto& info = test.GetResult().GetList(UnitTestSeverity::Info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].message, "No memory leaks found :D");
    EXPECT_EQ(info[0].condition, "");
}

// ---- fixtures --------------------------------------------------------------------------------------------

TEST(UnitTestFixture, ChainPutsEachFixtureBehindTheOneThatReachedItLast)
{
    std::vector<std::string> events;
    RecordingFixture root("root", events), a("a", events), b("b", events), shared("shared", events);
    // Needs only notes the wish. The dependency is registered later, when the runner asks the
    // fixture for it.
    root.Needs(a);
    root.Needs(b);
    a.Needs(shared);
    b.Needs(shared);
    // The chain lists dependents before what they depend on and is set up from its end. Shared
    // must therefore stand behind both a and b; staying where b first put it would place it ahead
    // of a, and a would be set up before it.
    const auto chain = UnitTestManager::BuildFixtureChain(&root);
    std::vector<std::string> names;
    for (auto* fixture : chain)
    {
        // The cast holds because the chain was built from RecordingFixture objects alone.
        names.push_back(static_cast<RecordingFixture*>(fixture)->Name());
    }
    // Dependencies are walked last to first: b, a, then shared through b and again through a.
    EXPECT_EQ(names, (std::vector<std::string>{"root", "b", "a", "shared"}));
    EXPECT_TRUE(UnitTestManager::BuildFixtureChain(nullptr).empty());
}

TEST(UnitTestFixture, ChainStopsAtCycles)
{
    std::vector<std::string> events;
    RecordingFixture a("a", events), b("b", events);
    a.Needs(b);
    b.Needs(a);
    // Following the dependencies from a leads to b and back to a; the walk must end there with
    // each fixture listed once.
    EXPECT_EQ(UnitTestManager::BuildFixtureChain(&a).size(), 2u);
}

TEST(UnitTestFixture, SwitchingSetsUpDependenciesFirstAndTearsDownDependentsFirst)
{
    std::vector<std::string> events;
    RecordingFixture base("base", events), db("db", events), other("other", events);
    db.Needs(base);
    other.Needs(base);
    // The bodies are empty, so the event list holds fixture calls and nothing else.
    ScriptedTest t1("one", nullptr, &db), t2("two", nullptr, &db), t3("three", nullptr, &other);
    QuietManager manager;
    manager.AddTest(&t1, 0);
    manager.AddTest(&t2, 0);
    manager.AddTest(&t3, 0);
    ReportCapture capture;
    manager.RunTests(UnitTestManager::kConsoleOff, 1, 0);
    // Test one sets up base, then db, and resets both. Test two has the same fixture, so it adds
    // just the two resets. Test three switches: db is torn down and other set up, while base stays
    // up because both need it. The end of the run tears down other before base.
    const std::vector<std::string> expected = {
        "base.SetUp",  "db.SetUp",    "db.Reset",    "base.Reset", "db.Reset",       "base.Reset",
        "db.TearDown", "other.SetUp", "other.Reset", "base.Reset", "other.TearDown", "base.TearDown",
    };
    EXPECT_EQ(events, expected);
}

TEST(UnitTestFixture, DependenciesAreRegisteredOnce)
{
    std::vector<std::string> events;
    RecordingFixture a("a", events), b("b", events);
    a.Needs(b);
    // Asking for the dependencies triggers their registration, and asking for the linked fixtures
    // as well must not repeat it, or b would be listed twice.
    EXPECT_EQ(a.GetDependencies().size(), 1u);
    EXPECT_EQ(a.GetLinkedFixtures().size(), 1u);
    EXPECT_EQ(a.registrations, 1);
}

TEST(UnitTestFixture, ResetRunsOnceInACycleAndOncePerPathToASharedFixture)
{
    std::vector<std::string> events;
    RecordingFixture self("self", events);
    // A fixture that depends on itself is the shortest cycle; the reset has to notice that it is
    // already under way, or it would call itself without end.
    self.Needs(self);
    self.ResetAfterTest();
    EXPECT_EQ(events, (std::vector<std::string>{"self.Reset"}));

    events.clear();
    RecordingFixture root("root", events), a("a", events), b("b", events), shared("shared", events);
    root.Needs(a);
    root.Needs(b);
    a.Needs(shared);
    b.Needs(shared);
    // The reset goes depth first in the order of registration: root, then a with its shared, then
    // b with its shared. Unlike the chain it does not merge the two paths, so the reset of a
    // shared fixture has to bear being called twice after one test.
    root.AfterTest();
    EXPECT_EQ(events,
              (std::vector<std::string>{"root.Reset", "a.Reset", "shared.Reset", "b.Reset", "shared.Reset"}));
}
