// The runner's command line: the "/UT-" options, their help text, and what a run does with them.
#include "engine/unittest/unittestmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"

#include <cstdlib>

namespace Vellum
{
namespace
{
// None stands for plain arguments as well as for options this table does not know, so ParseOptions
// passes over both without a message.
enum class Option
{
    None,
    Help,
    UnitTestHelp,
    Disable,
    SkipEngine,
    QuitAfterTests,
    DisableConsole,
    ConsoleFilter,
    SaveToXml,
};

struct OptionName
{
    const char* name;
    Option option;
};

// Names are stored without their leading '/' or '-', which GetOption skips before comparing.
// Because a name must match as a whole, "UT-Disable" is not mistaken for "UT-DisableConsole" and
// the order of the entries does not matter.
const OptionName kOptions[] = {
    {"help", Option::Help},
    {"UT-help", Option::UnitTestHelp},
    {"UT-Disable", Option::Disable},
    {"UT-SkipEngine", Option::SkipEngine},
    {"UT-QuitAfterTests", Option::QuitAfterTests},
    {"UT-DisableConsole", Option::DisableConsole},
    {"UT-ConsoleFilter", Option::ConsoleFilter},
    {"UT-SaveToXml", Option::SaveToXml},
};

// The argument must not be null; both callers check that first. An empty string is fine: its
// terminator matches neither character.
bool StartsLikeOption(const char* argument)
{
    return argument[0] == '/' || argument[0] == '-';
}

// The option an argument names: '/' or '-' and then one of the names as a whole, in any case.
Option GetOption(const char* argument)
{
    if (argument == nullptr || !StartsLikeOption(argument))
    {
        return Option::None;
    }
    for (const OptionName& entry : kOptions)
    {
        if (StrCompareNoCase(argument + 1, entry.name) == 0)
        {
            return entry.option;
        }
    }
    return Option::None;
}

// The argument after "UT-SaveToXml" is the report's path unless it is another option. Absolute paths on this
// system begin with '/', so such an argument is a path when it names no option.
bool IsReportPath(const char* argument)
{
    if (argument == nullptr)
    {
        return false;
    }
    if (!StartsLikeOption(argument))
    {
        return true;
    }
    // An argument with a leading '-' is never taken as a path, even when it names no option. For
    // example "/tmp/r.xml" is a path, while "/UT-SkipEngine" and "-r.xml" are not.
    return argument[0] == '/' && GetOption(argument) == Option::None;
}

// Only the first letter counts, so "W", "warn" and "Warning" all give Warning. An empty string, or
// an option such as "/UT-SkipEngine" in the level's place, ends in the default case and leaves
// level unchanged. The argument must not be null.
bool ParseFilterLevel(const char* argument, UnitTestSeverity& level)
{
    switch (argument[0])
    {
    case 'I':
    case 'i':
        level = UnitTestSeverity::Info;
        return true;
    case 'P':
    case 'p':
        level = UnitTestSeverity::Passed;
        return true;
    case 'W':
    case 'w':
        level = UnitTestSeverity::Warning;
        return true;
    case 'F':
    case 'f':
        level = UnitTestSeverity::Failed;
        return true;
    default:
        return false;
    }
}
} // namespace

void UnitTestManager::PrintHelp()
{
    static const char* const kLines[] = {
        "Unit Test command line arguments:",
        "  /UT-Disable                     - Disables ALL unit tests",
        "  /UT-SkipEngine                  - Skips engine unit tests",
        "  /UT-QuitAfterTests              - Don't run the game, only the unit tests. The return",
        "                                    code for the app reports the highest severity",
        "                                    Where:",
        "                                       0 = all passed",
        "                                       1 = warnings encountered",
        "                                       2 = failures found",
        "  /UT-DisableConsole              - Disables logging to the console",
        "  /UT-ConsoleFilter <severity>    - Filters what is written to the console (the event",
        "                                    must be more severe than 'severity')",
        "                                    Where 'severity' can be (in order of severity):",
        "                                        Info",
        "                                        Passed",
        "                                        Warning  (default)",
        "                                        Failed",
        "  /UT-SaveToXml [<xml file path>] - Save the results to an xml (path is optional, will",
        "                                                   save to working dir if not supplied)",
    };
    for (const char* line : kLines)
    {
        DebugPrint(line);
        DebugPrint("\n");
    }
}

UnitTestManager::Options UnitTestManager::ParseOptions(const char* const* argv, u32 argc)
{
    Options options;
    // The report is written only for a command line that asks for the tests: a plain start of the program
    // leaves no file behind. "UT-Disable" and "UT-SaveToXml" decide it outright; the other options that
    // concern a run switch it on unless one of those two did.
    bool reportChosen = false;
    // The scan starts at argv[0]; a program path names no option, so it falls under None like
    // other plain arguments.
    for (u32 i = 0; i < argc; ++i)
    {
        const char* const argument = argv[i];
        // The following argument is only looked at, never consumed. A filter level or report path
        // is visited again on the next turn, where it names no option and is ignored.
        const char* const nextArgument = i + 1 < argc ? argv[i + 1] : nullptr;
        switch (GetOption(argument))
        {
        case Option::None:
            break;
        case Option::Help:
            DebugPrint("Use the switch '/UT-help' to display command line options for unit tests");
            DebugPrint("\n");
            break;
        case Option::UnitTestHelp:
            PrintHelp();
            break;
        // Nothing turns the console back on after this, but a later "UT-SaveToXml" turns the
        // report on again. So "/UT-Disable /UT-SaveToXml" still runs the tests, silently and for
        // the report alone, while the opposite order runs none.
        case Option::Disable:
            options.console = false;
            options.report = false;
            reportChosen = true;
            break;
        case Option::SkipEngine:
            options.skipEngine = true;
            options.testsAskedFor = true;
            break;
        case Option::QuitAfterTests:
            options.quitAfterTests = true;
            options.testsAskedFor = true;
            break;
        case Option::DisableConsole:
            options.console = false;
            options.testsAskedFor = true;
            break;
        // A missing or unknown level stops the parse here. Later options are not read and the
        // report default below is not applied, so the caller must look at badFilter before the
        // other fields.
        case Option::ConsoleFilter:
            options.testsAskedFor = true;
            if (nextArgument == nullptr)
            {
                DebugPrintf("Error: Expected a filter level after: %s", argument);
                DebugPrint("\n");
                options.badFilter = true;
                return options;
            }
            if (!ParseFilterLevel(nextArgument, options.consoleFilter))
            {
                DebugPrintf("Error: Expected a filter level after: %s", argument);
                DebugPrint("\n");
                DebugPrintf("       Found: %s", nextArgument);
                DebugPrint("\n");
                options.badFilter = true;
                return options;
            }
            break;
        case Option::SaveToXml:
            options.report = true;
            options.testsAskedFor = true;
            reportChosen = true;
            // Without a path, reportPath stays as it was, normally empty, which selects the
            // default file name.
            if (IsReportPath(nextArgument))
            {
                options.reportPath = nextArgument;
            }
            break;
        }
    }
    // "/UT-QuitAfterTests" alone turns the report on here and a command line without options
    // leaves it off. After "/UT-Disable /UT-SkipEngine" the choice is already made, so the report
    // stays off although testsAskedFor is true.
    if (!reportChosen)
    {
        options.report = options.testsAskedFor;
    }
    return options;
}

// The order of the steps matters: a bad filter ends before any test runs, the report needs the
// finished run, and the exit code is read from the summary which that run filled.
UnitTestManager::Outcome UnitTestManager::ExecuteCommandLine(const char* const* argv, u32 argc)
{
    const Options options = ParseOptions(argv, argc);
    Outcome outcome;
    if (options.badFilter)
    {
        outcome.quit = true;
        outcome.exitCode = kExitCodeBadFilter;
        return outcome;
    }
    // With neither an echo nor a report nobody would see the results, so no test runs. The outcome
    // is then the default one, without a quit, even when "UT-QuitAfterTests" was given.
    if (!options.console && !options.report)
    {
        return outcome;
    }
    // With the console off the run still takes place for the report; only the echo is suppressed.
    const s32 consoleFilter = options.console ? s32(options.consoleFilter) : kConsoleOff;
    // Echo reads this flag during the run, so it is set before RunTests and cleared right after.
    // Left set, it would make a later direct RunTests on this manager echo as routine too.
    m_routineEcho = !options.testsAskedFor;
    // The upper bound is exclusive, so the largest u32 admits every priority but that value
    // itself. Skipping the engine's tests only raises the inclusive lower bound.
    RunTests(consoleFilter, 0xFFFFFFFFu, options.skipEngine ? kFirstNonEnginePriority : u32(UTP_ENGINE_CORE));
    m_routineEcho = false;
    if (options.report)
    {
        WriteXml(options.reportPath.empty() ? nullptr : options.reportPath.c_str());
    }
    if (options.quitAfterTests)
    {
        outcome.quit = true;
        outcome.exitCode = GetExitCode();
    }
    return outcome;
}

void UnitTestManager::ParseCommandLine(const char* const* argv, u32 argc)
{
    // ExecuteCommandLine has returned before the process ends, so its local options are already
    // destroyed. std::exit does not unwind the stack and would skip them.
    const Outcome outcome = ExecuteCommandLine(argv, argc);
    if (outcome.quit)
    {
        // The normal exit: static destructors and exit handlers run.
        std::exit(outcome.exitCode);
    }
}
} // namespace Vellum
