// The interface of one engine self-test, the check that every test body uses, and the test that is running.
//
//   UT_CHECK(Math::Sqrt(16) == 4, UnitTestSeverity::Failed, "");
//   UT_CHECK(matches < 50, UnitTestSeverity::Failed, "matched %i/500", matches);
#pragma once

#include "engine/types/basictypes.h"
#include "engine/unittest/unittestresult.h"

#include <cstdarg>

namespace Vellum
{
class IUnitTestFixture;

// Run order: lower priorities run first. Priorities 0 to 2 belong to the engine ("/UT-SkipEngine" leaves
// them out); every test of this program registers at UTP_ENGINE_CORE.
enum UnitTestPriority : u32
{
    UTP_ENGINE_CORE = 0,
};

// The lowest priority that "/UT-SkipEngine" still runs.
constexpr u32 kFirstNonEnginePriority = 3;

class IUnitTest
{
public:
    virtual ~IUnitTest() = default;

    // The fixture the test runs in; a singleton that outlives the test.
    virtual IUnitTestFixture* GetFixture() = 0;
    // The test's name; also its element name in the report. Static lifetime.
    virtual const char* GetName() const = 0;
    // Source file and line of the test's declaration.
    virtual const char* GetFile() const = 0;
    virtual s32 GetLine() const = 0;
    // The test body. Called with the test made current (SetCurrentUnitTest).
    virtual void Run() = 0;
    // The records of the latest run.
    virtual UnitTestResult& GetResult() = 0;
    virtual void ClearResult() = 0;
    // Records one check or message under the severity and echoes it on the running manager's console. Null
    // texts count as empty. Nothing allocated for the record counts as a leak of the running test.
    virtual void Log(const char* file, int line, UnitTestSeverity severity, const char* condition,
                     const char* message) = 0;
    // printf-style message (widths and precisions apply), cut to the shared format buffer. The formatted
    // message is only valid until the next formatted record.
    virtual void LogFormat(const char* file, int line, UnitTestSeverity severity, const char* condition,
                           const char* format, ...) = 0;
    virtual void LogFormatV(const char* file, int line, UnitTestSeverity severity, const char* condition,
                            const char* format, va_list args) = 0;

    // Older names of the same operations.
    UnitTestResult* GetResults() { return &GetResult(); }
    void ClearResults() { ClearResult(); }
    void AddResult(const char* file, int line, UnitTestSeverity severity, const char* condition,
                   const char* message)
    {
        Log(file, line, severity, condition, message);
    }
    void AddResultV(const char* file, int line, UnitTestSeverity severity, const char* condition,
                    const char* format, va_list args)
    {
        LogFormatV(file, line, severity, condition, format, args);
    }
    void AddResultF(const char* file, int line, UnitTestSeverity severity, const char* condition,
                    const char* format, ...);
};

// The test the manager is running, or null outside a run.
IUnitTest* GetCurrentUnitTest();
void SetCurrentUnitTest(IUnitTest* test);

// One check of the current test. passed: a Passed record with the condition and no message; returns true.
// Otherwise a record of the severity with the condition and the formatted message (no message when format is
// null); returns false. Outside a running test the misuse is reported and only the outcome is returned.
bool UnitTestCheck(const char* file, int line, bool passed, UnitTestSeverity severity, const char* condition,
                   const char* format, ...);
} // namespace Vellum

// A check whose condition text is the expression as written.
#define UT_CHECK(expression, severity, ...)                                                                  \
    ::Vellum::UnitTestCheck(__FILE__, __LINE__, (expression), (severity), #expression, __VA_ARGS__)
