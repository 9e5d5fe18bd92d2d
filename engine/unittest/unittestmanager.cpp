// The self-test runner: registration, the run loop with fixtures and leak checks, the console echo and the
// summary.
#include "engine/unittest/unittestmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/VellumNew.h"
#include "engine/memory/stacktracer.h"
#include "engine/unittest/engineunittests.h"
#include "engine/unittest/unittestfixture.h"
#include "engine/unittest/unittestplatform.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include <tinyxml.h>

namespace Vellum
{
namespace
{
// The manager whose RunTests is active, or null between runs. Log output goes to it, so a manager
// other than the singleton can run tests and receive their echo.
UnitTestManager* s_runningManager = nullptr;

// Size of the call-stack text of one leaked block; always zero-terminated.
constexpr int kLeakStackTextSize = 32768;

// ANSI colours standing for the console text attributes: bright blue, green, bright yellow, bright red, and
// bright white for anything else; the reset returns to the terminal's plain text.
const char* const kColourReset = "\x1b[0m";
const char* ColourSequence(UnitTestSeverity severity)
{
    switch (severity)
    {
    case UnitTestSeverity::Info:
        return "\x1b[94m";
    case UnitTestSeverity::Passed:
        return "\x1b[32m";
    case UnitTestSeverity::Warning:
        return "\x1b[93m";
    case UnitTestSeverity::Failed:
        return "\x1b[91m";
    }
    return "\x1b[97m";
}
} // namespace

UnitTestManager& UnitTestManager::GetInstance()
{
    // The instance is complete before the flag is examined, so a nested call made while
    // registering gets a finished object. Registering from the constructor instead would re-enter
    // this static's own initialisation, which is undefined behaviour.
    static UnitTestManager s_instance;
    // Set before registering: the engine's registrars come back here to add their tests.
    static bool s_engineTestsRegistered = false;
    if (!s_engineTestsRegistered)
    {
        s_engineTestsRegistered = true;
        RegisterEngineUnitTests();
    }
    return s_instance;
}

UnitTestManager& UnitTestManager::GetLogTarget()
{
    return s_runningManager != nullptr ? *s_runningManager : GetInstance();
}

UnitTestManager::UnitTestManager() : m_consoleColours(IsStandardOutputTerminal())
{
    m_document = new TiXmlDocument();
    m_root = new TiXmlElement("UnitTest");
    // Linking hands the root element to the document, which deletes it along with itself; that is
    // why the destructor deletes only the document.
    m_document->LinkEndChild(m_root);
}

UnitTestManager::~UnitTestManager()
{
    // Keeps GetLogTarget from returning a destroyed manager.
    if (s_runningManager == this)
    {
        s_runningManager = nullptr;
    }
    delete m_document;
}

void UnitTestManager::AddTest(IUnitTest* test, u32 priority)
{
    DEBUG_ASSERT(test != nullptr);
    if (test == nullptr)
    {
        return;
    }
    // Only the pointer is kept, so the test must outlive the manager's runs. Tests of one priority
    // run in the order they were added, and adding a test twice makes it run twice.
    m_tests[priority].push_back(test);
}

int UnitTestManager::GetExitCode() const
{
    // Severity numbers 0 and 1 both give exit code 0; above that the code is the number less one,
    // so 3 gives 2.
    return std::max(s32(m_summary.GetHighestSeverity()) - 1, 0);
}

void UnitTestManager::RunTests(s32 consoleFilter, u32 highestPriority, u32 lowestPriority)
{
    // Saved and put back at the end, so a run started inside another returns log output to the
    // outer manager.
    UnitTestManager* const previousRunning = s_runningManager;
    s_runningManager = this;
    m_consoleFilter = consoleFilter;
    if (m_consoleFilter < kConsoleOff)
    {
        Echo("*********************************\n  Starting Unit Tests\n*********************************");
        Echo("\n");
    }
    for (auto& [priority, tests] : m_tests)
    {
        // The lower bound is included and the upper one is not: with 3 and 10, priorities 3 to 9
        // run and the engine's 0 to 2 are skipped.
        if (priority < lowestPriority || priority >= highestPriority)
        {
            continue;
        }
        // By index: a test may register further tests while it runs.
        for (size_t i = 0; i < tests.size(); ++i)
        {
            RunTest(*tests[i]);
        }
    }
    // The last test leaves its fixtures standing for a possible successor; passing null tears them
    // down before the summary.
    SwitchFixture(nullptr);
    PrintSummary();
    m_consoleFilter = 0;
    s_runningManager = previousRunning;
}

void UnitTestManager::RunTest(IUnitTest& test)
{
    // Set-up comes before the memory marker: what a fixture keeps is not the test's leak.
    SwitchFixture(test.GetFixture());
    SetCurrentUnitTest(&test);
    if (m_consoleFilter < kConsoleOff)
    {
        ResetColour();
        Echo("+");
        Echo(FormatPrintf(" UnitTest - %s", test.GetName()).c_str());
        Echo("\n");
    }
    // Cleared after the heading, so that it tells whether OnLog printed anything for this
    // particular test.
    m_echoed = false;

    // Blocks allocated from here until CheckForLeaks and still alive then are charged to the test.
    const u32 marker = MemoryPushMarker();
    test.ClearResult();
    test.Run();
    if (IUnitTestFixture* fixture = test.GetFixture())
    {
        // Runs before the leak check, so memory that the fixture releases in its reset is not
        // reported.
        fixture->ResetAfterTest();
    }
    CheckForLeaks(marker);

    ++m_testCount;
    // Read after the leak check, because a leak is recorded on the test itself and can raise its
    // result to Failed.
    const UnitTestSeverity overall = test.GetResult().GetHighestSeverity();
    // One record per test, whatever its number of checks. The summary's lists therefore count
    // tests.
    m_summary.Add(overall, &test, test.GetFile(), test.GetLine(), "", "");
    AddTestToReport(test, overall);

    // A quiet test that merely passed gets no result line. A warning or failure gets one even when
    // the console filter hid its records.
    const bool worthReporting = overall == UnitTestSeverity::Warning || overall == UnitTestSeverity::Failed;
    if ((m_echoed || worthReporting) && m_consoleFilter < kConsoleOff)
    {
        ResetColour();
        Echo("->", overall);
        SetColour(overall);
        Echo(FormatPrintf("   %s - result: %s\n", test.GetName(), SeverityToString(overall)).c_str(), overall);
        Echo("\n", overall);
        ResetColour();
    }
    SetCurrentUnitTest(nullptr);
}

void UnitTestManager::CheckForLeaks(u32 marker)
{
    u32 count = 0;
    // The block list is taken while the marker still stands, and the marker is released before any
    // result is logged.
    MemoryBlockInfo* const blocks = MemoryGetBlocks(count, marker, 0xFFFFFFFFu);
    MemoryReleaseMarker(marker, false);

    IUnitTest* const current = GetCurrentUnitTest();
    // Without a current test there is nowhere to record the outcome, but the marker has been
    // released and the list must still be freed.
    if (current == nullptr)
    {
        MemoryFreeBlockInfo(blocks);
        return;
    }
    if (blocks == nullptr || count == 0)
    {
        current->LogFormat(__FILE__, __LINE__, UnitTestSeverity::Info, nullptr, "No memory leaks found :D");
        MemoryFreeBlockInfo(blocks);
        return;
    }
    // Static: too large for the stack, and only the main thread runs tests.
    static char s_stackText[kLeakStackTextSize];
    for (u32 i = 0; i < count; ++i)
    {
        // Emptied for each block, since the buffer is reused; a block with no recorded frames then
        // reports an empty call stack.
        s_stackText[0] = 0;
        int used = 0;
        for (u32 frame = 0; frame < kBlockStackDepth && blocks[i].frames[frame].address != 0; ++frame)
        {
            // Each frame is appended at the end of the text so far. At 32,767 characters only the
            // terminating zero fits, so the remaining frames are dropped.
            if (used >= kLeakStackTextSize - 1)
            {
                break;
            }
            FormatStackFrame(s_stackText + used, kLeakStackTextSize - used, blocks[i].frames[frame]);
            used += int(std::strlen(s_stackText + used));
        }
        current->LogFormat(__FILE__, __LINE__, UnitTestSeverity::Failed, nullptr,
                           "Memory Leak detected, callstack:\n%s", s_stackText);
    }
    MemoryFreeBlockInfo(blocks);
}

// Changes only what differs between two chains. Going from fixture A with dependency B to fixture
// C with the same B tears down A, leaves B untouched and sets up C. Two tests in a row with the
// same fixture cause no calls at all, and a null fixture has an empty chain.
void UnitTestManager::SwitchFixture(IUnitTestFixture* next)
{
    const std::vector<IUnitTestFixture*> currentChain = BuildFixtureChain(m_currentFixture);
    const std::vector<IUnitTestFixture*> nextChain = BuildFixtureChain(next);
    const std::unordered_set<IUnitTestFixture*> currentSet(currentChain.begin(), currentChain.end());
    const std::unordered_set<IUnitTestFixture*> nextSet(nextChain.begin(), nextChain.end());

    for (IUnitTestFixture* fixture : currentChain)
    {
        if (nextSet.count(fixture) == 0)
        {
            fixture->TearDown();
        }
    }
    // Walked backwards because a chain starts with the fixture itself: a single dependency is torn
    // down after its user and set up before it.
    for (auto it = nextChain.rbegin(); it != nextChain.rend(); ++it)
    {
        if (currentSet.count(*it) == 0)
        {
            (*it)->SetUp();
        }
    }
    m_currentFixture = next;
}

// Walks the dependencies breadth first from the root and orders the fixtures by the last number
// each received. If R needs A and then B, the reversed loop gives R 0, B 1 and A 2; set-up reads
// the chain backwards and runs A, B, R. If A also needs B, B is renumbered 3 and is set up before
// A.
std::vector<IUnitTestFixture*> UnitTestManager::BuildFixtureChain(IUnitTestFixture* root)
{
    std::vector<IUnitTestFixture*> chain;
    if (root == nullptr)
    {
        return chain;
    }
    u32 counter = 0;
    std::unordered_map<IUnitTestFixture*, u32> numbers;
    std::unordered_set<IUnitTestFixture*> members{root};
    std::deque<IUnitTestFixture*> queue{root};
    numbers[root] = counter++;
    while (!queue.empty())
    {
        IUnitTestFixture* const fixture = queue.front();
        queue.pop_front();
        const IUnitTestFixture::Dependencies& dependencies = fixture->GetDependencies();
        for (auto it = dependencies.rbegin(); it != dependencies.rend(); ++it)
        {
            IUnitTestFixture* const dependency = *it;
            // A fixture met again takes a later number, so it moves behind the one that reached it last.
            numbers[dependency] = counter++;
            // A fixture is queued only the first time it is met, so dependencies that form a cycle
            // still let the loop end.
            if (members.insert(dependency).second)
            {
                queue.push_back(dependency);
            }
        }
    }
    chain.reserve(numbers.size());
    for (const auto& entry : numbers)
    {
        chain.push_back(entry.first);
    }
    // The map has no useful order of its own, so the chain is sorted by the numbers given above.
    std::sort(chain.begin(), chain.end(),
              [&numbers](IUnitTestFixture* a, IUnitTestFixture* b) { return numbers[a] < numbers[b]; });
    return chain;
}

void UnitTestManager::OnLog(const char* file, s32 line, UnitTestSeverity severity, const char* condition,
                            const char* message)
{
    (void)file;
    (void)line;
    // Filtering affects the console alone; Log has stored the record before calling this.
    if (s32(severity) < m_consoleFilter)
    {
        return;
    }
    if (condition == nullptr)
    {
        condition = "";
    }
    if (message == nullptr)
    {
        message = "";
    }
    const char* const severityText = SeverityToString(severity);
    ResetColour();
    Echo("|", severity);
    SetColour(severity);
    m_echoed = true;
    // With a condition, the message goes on a second line, and is left out for a passed check.
    // Without one, as in the leak records, the message takes the condition's place, or a fixed
    // text stands in if it is empty too.
    if (condition[0] != 0)
    {
        Echo(FormatPrintf("  %10s: %s", severityText, condition).c_str(), severity);
        Echo("\n", severity);
        if (severity != UnitTestSeverity::Passed && message[0] != 0)
        {
            ResetColour();
            Echo("|", severity);
            SetColour(severity);
            Echo(FormatPrintf("              - %s", message).c_str(), severity);
            Echo("\n", severity);
        }
    }
    else
    {
        if (message[0] != 0)
        {
            Echo(FormatPrintf("  %10s: %s", severityText, message).c_str(), severity);
        }
        else
        {
            Echo(FormatPrintf("  %10s: (Anonymous Log)", severityText).c_str(), severity);
        }
        Echo("\n", severity);
    }
    ResetColour();
}

void UnitTestManager::PrintSummary()
{
    Echo("\n*********************************\n  Unit Test Summary\n*********************************");
    Echo("\n");
    // Severities with no tests print nothing, so a run without warnings or failures shows just the
    // heading. One failed test out of five prints as 1 / 5.
    for (UnitTestSeverity severity : {UnitTestSeverity::Warning, UnitTestSeverity::Failed})
    {
        const UnitTestResult::List& list = m_summary.GetList(severity);
        if (list.empty())
        {
            continue;
        }
        SetColour(severity);
        Echo(FormatPrintf("%10s: %9i / %i", SeverityToString(severity), u32(list.size()), m_testCount).c_str(),
             severity);
        Echo("\n", severity);
        ResetColour();
    }
}

void UnitTestManager::Echo(const char* text, UnitTestSeverity severity) const
{
    // With routine echo on, everything but failures goes to the detail output, so failures still
    // reach the ordinary one.
    if (m_routineEcho && severity != UnitTestSeverity::Failed)
    {
        DebugPrintDetail(text);
    }
    else
    {
        DebugPrint(text);
    }
}

void UnitTestManager::AddTestToReport(IUnitTest& test, UnitTestSeverity overall)
{
    if (m_root == nullptr)
    {
        return;
    }
    TiXmlElement* const element = new TiXmlElement(test.GetName());
    // The root owns the element once it is linked; the pointer stays usable for filling in the
    // attributes and records.
    m_root->LinkEndChild(element);
    element->SetAttribute("overallStatus", SeverityToString(overall));
    element->SetAttribute("file", test.GetFile());
    element->SetAttribute("line", test.GetLine());
    test.GetResult().WriteToXml(element);
}

void UnitTestManager::SetColour(UnitTestSeverity severity)
{
    // Escape sequences are written only when standard output was a terminal at construction, which
    // keeps them out of redirected output. They are also dropped under routine echo, where text
    // may go to the detail output instead.
    if (m_consoleColours && !m_routineEcho)
    {
        DebugPrint(ColourSequence(severity));
    }
}

void UnitTestManager::ResetColour()
{
    if (m_consoleColours && !m_routineEcho)
    {
        DebugPrint(kColourReset);
    }
}
} // namespace Vellum
