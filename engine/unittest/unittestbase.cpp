// Recording of a self-test's checks: records, the console echo and the shared format buffer.
#include "engine/unittest/unittestbase.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/VellumNew.h"
#include "engine/unittest/unittestmanager.h"

#include <cstdio>

namespace Vellum
{
namespace
{
// Shared by every test: a formatted message lives until the next one. Main thread only.
char s_formatBuffer[UnitTestBase::kFormatBufferSize];

// Not owned. The manager points it at a test before the body runs and sets it back to null after
// the result is reported, which is how UnitTestCheck finds where to record.
IUnitTest* s_currentTest = nullptr;
} // namespace

IUnitTest* GetCurrentUnitTest()
{
    return s_currentTest;
}

void SetCurrentUnitTest(IUnitTest* test)
{
    s_currentTest = test;
}

// A variadic call cannot be passed on as it stands, so the arguments are captured in a va_list and
// handed to the virtual LogFormatV, where the formatting is done.
void IUnitTest::AddResultF(const char* file, int line, UnitTestSeverity severity, const char* condition,
                           const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogFormatV(file, line, severity, condition, format, args);
    va_end(args);
}

UnitTestBase::UnitTestBase(const char* name, const char* file, int line)
    : m_name(name), m_file(file), m_line(line)
{
}

void UnitTestBase::ClearResult()
{
    m_result.Clear();
}

void UnitTestBase::Log(const char* file, int line, UnitTestSeverity severity, const char* condition,
                       const char* message)
{
    if (condition == nullptr)
    {
        condition = "";
    }
    if (message == nullptr)
    {
        message = "";
    }
    // The record and the echo allocate; none of it is the running test's memory.
    MemoryDisableMarkers(true);
    // The record is stored before the echo. Both stay between the two marker calls, including the
    // GetLogTarget lookup, which may build the singleton manager on its first use.
    m_result.Add(severity, this, file, line, condition, message);
    UnitTestManager::GetLogTarget().OnLog(file, line, severity, condition, message);
    MemoryDisableMarkers(false);
}

void UnitTestBase::LogFormat(const char* file, int line, UnitTestSeverity severity, const char* condition,
                             const char* format, ...)
{
    va_list args;
    va_start(args, format);
    LogFormatV(file, line, severity, condition, format, args);
    va_end(args);
}

void UnitTestBase::LogFormatV(const char* file, int line, UnitTestSeverity severity, const char* condition,
                              const char* format, va_list args)
{
    // A null format must not reach vsnprintf; it becomes a record with an empty message, which Log
    // supplies.
    if (format == nullptr)
    {
        Log(file, line, severity, condition, nullptr);
        return;
    }
    // The size includes the terminating zero, so at most 36,863 characters survive and longer text
    // is cut.
    std::vsnprintf(s_formatBuffer, sizeof(s_formatBuffer), format, args);
    Log(file, line, severity, condition, s_formatBuffer);
}

bool UnitTestCheck(const char* file, int line, bool passed, UnitTestSeverity severity, const char* condition,
                   const char* format, ...)
{
    IUnitTest* const currentTest = GetCurrentUnitTest();
    DEBUG_ASSERT_MSG(currentTest != nullptr, "UnitTestCheck(%s) called while no unit test is running",
                     condition != nullptr ? condition : "");
    // The assertion reports the misuse; this branch still gives the caller its outcome when
    // execution continues past it.
    if (currentTest == nullptr)
    {
        return passed;
    }
    if (passed)
    {
        // The caller's severity and message describe a failure, so a passing check drops both and
        // its arguments are never formatted.
        currentTest->Log(file, line, UnitTestSeverity::Passed, condition, nullptr);
        return true;
    }
    if (format == nullptr)
    {
        currentTest->Log(file, line, severity, condition, nullptr);
        return false;
    }
    va_list args;
    va_start(args, format);
    // The format goes on with its arguments still unexpanded, so the text is built once, in the
    // shared buffer.
    currentTest->LogFormatV(file, line, severity, condition, format, args);
    va_end(args);
    return false;
}
} // namespace Vellum
