// The runner's command line: which options are recognised, their values, help texts, errors and what a run
// does with them.
#include "engine/unittest/unittestmanager.h"

#include "tests/engine/unittest/unittesthelpers.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

using Vellum::UnitTestManager;
using Vellum::UnitTestSeverity;
using VellumTest::QuietManager;
using VellumTest::ReportCapture;
using VellumTest::ScriptedTest;

namespace
{
// Each list begins with the program's own name, as argv does. A path there, such as
// /opt/game/pulpstrike, starts with the option sign '/' and is still expected to switch nothing
// on.
UnitTestManager::Options Parse(const std::vector<const char*>& args)
{
    return UnitTestManager::ParseOptions(args.data(), Vellum::u32(args.size()));
}

// The process id in the name keeps test processes that run at the same time from writing to one
// another's report. The file is not deleted here; the callers remove it.
std::string TempReportPath(const char* name)
{
    return (std::filesystem::temp_directory_path() /
            (std::string("vellum_ut_") + std::to_string(::getpid()) + "_" + name))
        .string();
}
} // namespace

TEST(UnitTestCommandLine, OptionsTable)
{
    // The rows below fill these fields by position, so a new or moved field shifts the expected
    // values, and among the bools the compiler would not notice.
    struct Case
    {
        std::vector<const char*> args;
        // Both /UT-Disable and /UT-DisableConsole clear this, and a /UT-SaveToXml after
        // /UT-Disable does not bring it back.
        bool console;
        UnitTestSeverity filter;
        // Order matters here. An option such as /UT-QuitAfterTests turns the report on by itself,
        // /UT-Disable turns it off, and a /UT-SaveToXml after that turns it on again. Words that
        // are not recognised, such as UT-Disable without its sign or /UT-Disablex, leave it off.
        bool report;
        // Empty when no path was taken. /tmp/r.xml is accepted after /UT-SaveToXml in spite of its
        // slash, while /ut-skipengine in that place is parsed as an option and -r.xml is not taken
        // as a path. Of two paths the later one stays, and a following /UT-Disable clears the
        // report flag but not the path.
        std::string path;
        bool skipEngine;
        // Parsing keeps this flag even beside /UT-Disable; it is ExecuteCommandLine that then does
        // not quit, as a later test checks.
        bool quit;
    };
    // The level that applies when a row names none.
    const UnitTestSeverity W = UnitTestSeverity::Warning;
    const Case cases[] = {
        // A plain start writes no report.
        {{"pulpstrike"}, true, W, false, "", false, false},
        {{"/opt/game/pulpstrike"}, true, W, false, "", false, false},
        {{"p", "/UT-Disable"}, false, W, false, "", false, false},
        {{"p", "/UT-Disable", "/UT-SaveToXml"}, false, W, true, "", false, false},
        {{"p", "-ut-disableconsole"}, false, W, true, "", false, false},
        {{"p", "-ut-consolefilter", "info"}, true, UnitTestSeverity::Info, true, "", false, false},
        {{"p", "/UT-ConsoleFilter", "Failed"}, true, UnitTestSeverity::Failed, true, "", false, false},
        {{"p", "/UT-ConsoleFilter", "p"}, true, UnitTestSeverity::Passed, true, "", false, false},
        {{"p", "/UT-ConsoleFilter", "Warning", "/UT-ConsoleFilter", "I"},
         true,
         UnitTestSeverity::Info,
         true,
         "",
         false,
         false},
        {{"p", "/UT-SkipEngine", "/UT-QuitAfterTests"}, true, W, true, "", true, true},
        {{"p", "/UT-SaveToXml", "out.xml"}, true, W, true, "out.xml", false, false},
        {{"p", "/UT-SaveToXml", "/tmp/r.xml"}, true, W, true, "/tmp/r.xml", false, false},
        {{"p", "/UT-SaveToXml", "/UT-QuitAfterTests"}, true, W, true, "", false, true},
        {{"p", "/UT-SaveToXml", "/ut-skipengine"}, true, W, true, "", true, false},
        {{"p", "/UT-SaveToXml", "-r.xml"}, true, W, true, "", false, false},
        {{"p", "/UT-SaveToXml", "a.xml", "/UT-SaveToXml", "b.xml"}, true, W, true, "b.xml", false, false},
        {{"p", "/UT-SaveToXml", "/tmp/r.xml", "/UT-Disable"}, false, W, false, "/tmp/r.xml", false, false},
        {{"p", "UT-Disable"}, true, W, false, "", false, false},
        {{"p", "/UT-Disablex", "/UT-", "--UT-Disable"}, true, W, false, "", false, false},
        {{"p", "/UT-QuitAfterTests"}, true, W, true, "", false, true},
        {{"p", "/UT-Disable", "/UT-QuitAfterTests"}, false, W, false, "", false, true},
    };
    // Capturing starts before the first parse, so the check after the loop proves that the whole
    // table, unknown options included, is parsed without printing a word.
    ReportCapture capture;
    for (const Case& c : cases)
    {
        // The joined arguments label the failures, since the rows have no names and a failed
        // EXPECT lets the loop go on.
        std::string line;
        for (const char* arg : c.args)
        {
            line += std::string(arg) + " ";
        }
        const UnitTestManager::Options options = Parse(c.args);
        EXPECT_EQ(options.console, c.console) << line;
        EXPECT_EQ(options.consoleFilter, c.filter) << line;
        EXPECT_EQ(options.report, c.report) << line;
        EXPECT_EQ(options.reportPath, c.path) << line;
        EXPECT_EQ(options.skipEngine, c.skipEngine) << line;
        EXPECT_EQ(options.quitAfterTests, c.quit) << line;
        // The rows here that use the filter option give it a valid level; missing and unknown
        // levels have their own test below.
        EXPECT_FALSE(options.badFilter) << line;
    }
    EXPECT_EQ(capture.Output(), "");
}

TEST(UnitTestCommandLine, HelpOptionsPrintTheirTextAndParsingGoesOn)
{
    ReportCapture capture;
    // The two options print different texts: -HELP gives the one-line hint and /ut-help the full
    // list, in the order they are given. /UT-QuitAfterTests stands last to show that neither of
    // them stops the parser.
    const auto options = Parse({"p", "-HELP", "/ut-help", "/UT-QuitAfterTests"});
    EXPECT_TRUE(options.quitAfterTests);
    const std::string expected =
        "Use the switch '/UT-help' to display command line options for unit tests\n"
        "Unit Test command line arguments:\n"
        "  /UT-Disable                     - Disables ALL unit tests\n"
        "  /UT-SkipEngine                  - Skips engine unit tests\n"
        "  /UT-QuitAfterTests              - Don't run the game, only the unit tests. The return\n"
        "                                    code for the app reports the highest severity\n"
        "                                    Where:\n"
        "                                       0 = all passed\n"
        "                                       1 = warnings encountered\n"
        "                                       2 = failures found\n"
        "  /UT-DisableConsole              - Disables logging to the console\n"
        "  /UT-ConsoleFilter <severity>    - Filters what is written to the console (the event\n"
        "                                    must be more severe than 'severity')\n"
        "                                    Where 'severity' can be (in order of severity):\n"
        "                                        Info\n"
        "                                        Passed\n"
        "                                        Warning  (default)\n"
        "                                        Failed\n"
        "  /UT-SaveToXml [<xml file path>] - Save the results to an xml (path is optional, will\n"
        "                                                   save to working dir if not supplied)\n";
    EXPECT_EQ(capture.Output(), expected);
}

// A bad level wins over the rest of the line: even with /UT-Disable behind it, the outcome is to
// quit with the error code.
TEST(UnitTestCommandLine, FilterWithoutALevelEndsWithCode500BeforeAnyTest)
{
    struct Case
    {
        std::vector<const char*> args;
        std::string output;
    };
    // The option is repeated as it was typed, in its own letter case. The "Found:" line appears
    // only if another argument follows, and an empty string counts as one, which leaves "Found: "
    // with nothing after the space.
    const Case cases[] = {
        {{"p", "-UT-consolefilter"}, "Error: Expected a filter level after: -UT-consolefilter\n"},
        {{"p", "/UT-ConsoleFilter", "/UT-SaveToXml"},
         "Error: Expected a filter level after: /UT-ConsoleFilter\n       Found: /UT-SaveToXml\n"},
        {{"p", "/UT-ConsoleFilter", "x", "/UT-Disable"},
         "Error: Expected a filter level after: /UT-ConsoleFilter\n       Found: x\n"},
        {{"p", "/UT-ConsoleFilter", ""},
         "Error: Expected a filter level after: /UT-ConsoleFilter\n       Found: \n"},
    };
    for (const Case& c : cases)
    {
        // A new manager and test for each row keep the run count from carrying over.
        QuietManager manager;
        ScriptedTest test("T", nullptr);
        manager.AddTest(&test, 0);
        ReportCapture capture;
        const auto outcome = manager.ExecuteCommandLine(c.args.data(), Vellum::u32(c.args.size()));
        EXPECT_TRUE(outcome.quit);
        EXPECT_EQ(outcome.exitCode, UnitTestManager::kExitCodeBadFilter);
        // The literal pins the number that the calling process is given, so changing the constant
        // alone fails here. It lies outside the 0 to 2 that the help text lists for test results.
        EXPECT_EQ(outcome.exitCode, 500);
        EXPECT_EQ(test.runs, 0);
        EXPECT_EQ(capture.Output(), c.output);
    }
}

TEST(UnitTestCommandLine, DisableRunsNothingWritesNothingAndDoesNotQuit)
{
    QuietManager manager;
    ScriptedTest test("T", nullptr);
    manager.AddTest(&test, 0);
    ReportCapture capture;
    const std::vector<const char*> args = {"p", "/UT-Disable", "/UT-QuitAfterTests"};
    // The 3 is the length of args and has to follow it when an argument is added.
    const auto outcome = manager.ExecuteCommandLine(args.data(), 3);
    // With no test run there is no result to quit with, so the caller carries on although
    // /UT-QuitAfterTests was given.
    EXPECT_FALSE(outcome.quit);
    EXPECT_EQ(test.runs, 0);
    // Not even the summary is printed, unlike a run with only the console switched off.
    EXPECT_EQ(capture.Output(), "");
}

TEST(UnitTestCommandLine, SkipEngineRunsOnlyPrioritiesFromThreeAndQuitsWithTheirResult)
{
    QuietManager manager;
    ScriptedTest engine("Engine",
                        [](ScriptedTest& t) { t.Log("t.cpp", 1, UnitTestSeverity::Failed, "x", nullptr); });
    ScriptedTest game("Game",
                      [](ScriptedTest& t) { t.Log("t.cpp", 1, UnitTestSeverity::Warning, "y", nullptr); });
    // Priorities 2 and 3 sit on either side of the limit for /UT-SkipEngine.
    manager.AddTest(&engine, 2);
    manager.AddTest(&game, 3);
    // The argument list holds only a pointer into this string, so it must stay alive and unchanged
    // until the call returns.
    const std::string path = TempReportPath("skip.xml");
    const std::vector<const char*> args = {"p", "/UT-SkipEngine", "/UT-QuitAfterTests", "/UT-SaveToXml",
                                           path.c_str()};
    ReportCapture capture;
    const auto outcome = manager.ExecuteCommandLine(args.data(), Vellum::u32(args.size()));
    EXPECT_TRUE(outcome.quit);
    // 1 stands for warnings, the worst result of the game test. Had the engine test run as well,
    // its failure would have made this 2.
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(engine.runs, 0);
    EXPECT_EQ(game.runs, 1);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}

TEST(UnitTestCommandLine, DisableConsoleKeepsTheSummaryAndTheReportLine)
{
    QuietManager manager;
    ScriptedTest fail("Fail", [](ScriptedTest& t) { t.Log("t.cpp", 1, UnitTestSeverity::Failed, "x", "m"); });
    manager.AddTest(&fail, 0);
    const std::string path = TempReportPath("console.xml");
    const std::vector<const char*> args = {"p", "/UT-DisableConsole", "/UT-SaveToXml", path.c_str(),
                                           "/UT-QuitAfterTests"};
    ReportCapture capture;
    const auto outcome = manager.ExecuteCommandLine(args.data(), Vellum::u32(args.size()));
    EXPECT_TRUE(outcome.quit);
    EXPECT_EQ(outcome.exitCode, 2);
    // The report line is expected as directory, slash and file name, so the path is split and
    // joined again in the same way.
    const std::filesystem::path p(path);
    // The comparison is exact: an entry logged by the test itself, such as its "x" or "m", would
    // break it.
    EXPECT_EQ(capture.Output(),
              "\n*********************************\n  Unit Test Summary\n*********************************\n"
              "Failed: 1 / 1\n"
              "Writing Unit Test Xml Log to: " +
                  p.parent_path().string() + "/" + p.filename().string() + "\n");
    std::filesystem::remove(path);
}

// The reverse order, /UT-SaveToXml before /UT-Disable, leaves the report off in the options table.
// Here the later option turns it on again, and that is enough for the tests to run.
TEST(UnitTestCommandLine, DisableThenSaveToXmlRunsSilentlyAndWritesTheReport)
{
    QuietManager manager;
    ScriptedTest test("T",
                      [](ScriptedTest& t) { t.Log("t.cpp", 1, UnitTestSeverity::Warning, "w", nullptr); });
    manager.AddTest(&test, 0);
    const std::string path = TempReportPath("silent.xml");
    const std::vector<const char*> args = {"p", "/UT-Disable", "/UT-SaveToXml", path.c_str()};
    ReportCapture capture;
    const auto outcome = manager.ExecuteCommandLine(args.data(), Vellum::u32(args.size()));
    // /UT-QuitAfterTests is not among the arguments, so the caller goes on after the run.
    EXPECT_FALSE(outcome.quit);
    EXPECT_EQ(test.runs, 1);
    // The test's own heading must be missing because the console stays off, while the summary
    // checked next is still printed.
    EXPECT_EQ(capture.Output().find("UnitTest - T"), std::string::npos);
    EXPECT_NE(capture.Output().find("Warning: 1 / 1\n"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(path));
    std::filesystem::remove(path);
}
