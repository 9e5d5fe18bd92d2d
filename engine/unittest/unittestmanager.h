// The engine's self-test runner. main hands it the command line first thing; it parses the "/UT-" options,
// runs the registered tests by priority inside their fixtures and a leak check each, echoes their records on
// the console, prints a summary, writes the XML report and, when asked, ends the process with an exit code
// for the worst result.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/unittest/unittest.h"
#include "engine/unittest/unittestresult.h"

#include <map>
#include <string>
#include <vector>

class TiXmlDocument;
class TiXmlElement;

namespace Vellum
{
class IUnitTestFixture;

class UnitTestManager
{
public:
    using TestList = std::vector<IUnitTest*>;

    // What a command line asks for.
    struct Options
    {
        bool console = true;
        UnitTestSeverity consoleFilter = UnitTestSeverity::Warning;
        // Off unless the command line asks for the tests (see ParseOptions).
        bool report = false;
        std::string reportPath; // empty: "UnitTestResults.xml" in the working directory
        bool skipEngine = false;
        bool quitAfterTests = false;
        // Any option of a run was given ("UT-SkipEngine", "UT-QuitAfterTests", "UT-DisableConsole",
        // "UT-ConsoleFilter", "UT-SaveToXml"). Without one, the run's echo is routine (see Echo).
        bool testsAskedFor = false;
        // "UT-ConsoleFilter" without a valid level: the process ends at once with kExitCodeBadFilter.
        bool badFilter = false;
    };

    // Whether the process should end after the command line, and with which code.
    struct Outcome
    {
        bool quit = false;
        int exitCode = 0;
    };

    // Exit code for a console filter option without a valid level (the shell sees its low 8 bits, 244).
    static constexpr int kExitCodeBadFilter = 500;
    // Console filter value that turns the echo off.
    static constexpr s32 kConsoleOff = 4;
    static constexpr const char* kDefaultReportName = "UnitTestResults.xml";
    // The report's first line names this stylesheet for viewers; the host is the studio's file server.
    static constexpr const char* kStylesheetHost = "larkspire-fs";
    static constexpr const char* kStylesheetPath =
        "/Technology/Vellum/Utilities/UnitTestViewers/xslt/UnitTestResults.xslt";

    // The program's manager: built on first use (the engine's own self-tests are registered then, ahead of
    // every other test) and destroyed at exit.
    static UnitTestManager& GetInstance();
    // The manager that is running tests now, else the program's manager. Tests echo their records here.
    static UnitTestManager& GetLogTarget();

    // A manager of one's own holds only the tests added to it. Tests are not owned.
    UnitTestManager();
    ~UnitTestManager();
    UnitTestManager(const UnitTestManager&) = delete;
    UnitTestManager& operator=(const UnitTestManager&) = delete;

    // Called once by main with its own arguments, before anything else: parses the options, runs the tests,
    // writes the report, and ends the process when "/UT-QuitAfterTests" (or a bad filter option) asks for it.
    void ParseCommandLine(const char* const* argv, u32 argc);
    // ParseCommandLine without ending the process: says whether it would end, and with which code.
    Outcome ExecuteCommandLine(const char* const* argv, u32 argc);
    // Reads the options in order; prints the help texts and the filter errors as it meets them. The report
    // is on when "UT-SaveToXml" comes after the last "UT-Disable", or, with neither, when any of the options
    // that concern a run is given ("UT-SkipEngine", "UT-QuitAfterTests", "UT-DisableConsole",
    // "UT-ConsoleFilter"); a command line without them writes no report.
    static Options ParseOptions(const char* const* argv, u32 argc);

    // Runs every test whose priority p has lowestPriority <= p < highestPriority, by ascending priority and
    // then registration order, and prints the summary. consoleFilter is the lowest severity echoed
    // (kConsoleOff: none).
    void RunTests(s32 consoleFilter, u32 highestPriority, u32 lowestPriority);
    void AddTest(IUnitTest* test, u32 priority);
    // Echoes one record when its severity reaches the console filter.
    void OnLog(const char* file, s32 line, UnitTestSeverity severity, const char* condition,
               const char* message);
    void PrintResult(const char* file, s32 line, UnitTestSeverity severity, const char* condition,
                     const char* message)
    {
        OnLog(file, line, severity, condition, message);
    }

    // One record per test run, filed under the test's overall result.
    const UnitTestResult& GetSummary() const { return m_summary; }
    u32 GetTestCount() const { return m_testCount; }
    // max(h - 1, 0) for the summary's highest severity h: 0 all passed (or none ran), 1 warnings, 2 failures.
    int GetExitCode() const;
    const std::map<u32, TestList>& GetTests() const { return m_tests; }

    // Writes the report to path, or to "UnitTestResults.xml" in the working directory when path is null or
    // empty. A file that does not open is not written; nothing else depends on it.
    void WriteXml(const char* path);

    // Colour sequences on the console: on by default when standard output is a terminal.
    void SetConsoleColours(bool enabled) { m_consoleColours = enabled; }
    bool GetConsoleColours() const { return m_consoleColours; }

    // The fixtures to have set up for a test in root, root first, each once, in dependency order.
    static std::vector<IUnitTestFixture*> BuildFixtureChain(IUnitTestFixture* root);

private:
    void RunTest(IUnitTest& test);
    // Tears down what the next fixture's chain does not need and sets up what it adds.
    void SwitchFixture(IUnitTestFixture* next);
    // Logs one Failed record per block still allocated under the marker, or the Info record that none is;
    // releases the marker.
    void CheckForLeaks(u32 marker);
    void PrintSummary();
    void AddTestToReport(IUnitTest& test, UnitTestSeverity overall);
    void SetColour(UnitTestSeverity severity);
    void ResetColour();
    // Console text of a run. In a run the command line did not ask for, everything but a failure is a
    // routine line (DebugPrintDetail: a quiet console leaves it to the log file), without colours.
    void Echo(const char* text, UnitTestSeverity severity = UnitTestSeverity::Info) const;
    static void PrintHelp();

    IUnitTestFixture* m_currentFixture = nullptr;
    std::map<u32, TestList> m_tests;
    UnitTestResult m_summary;
    u32 m_testCount = 0;
    s32 m_consoleFilter = 0;
    bool m_echoed = false;
    bool m_consoleColours = false;
    bool m_routineEcho = false; // during ExecuteCommandLine's run, when no option asked for it
    TiXmlDocument* m_document = nullptr; // owned; its root element is m_root
    TiXmlElement* m_root = nullptr;
};
} // namespace Vellum
