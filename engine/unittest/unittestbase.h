// The base of every engine self-test: keeps the test's name, declaration and records, and implements the
// logging operations through which a test body records its checks.
#pragma once

#include "engine/unittest/unittest.h"

namespace Vellum
{
class UnitTestBase : public IUnitTest
{
public:
    // name and file must have static lifetime; none of the three ever changes.
    UnitTestBase(const char* name, const char* file, int line);

    const char* GetName() const override { return m_name; }
    const char* GetFile() const override { return m_file; }
    s32 GetLine() const override { return m_line; }
    UnitTestResult& GetResult() override { return m_result; }
    void ClearResult() override;
    void Log(const char* file, int line, UnitTestSeverity severity, const char* condition,
             const char* message) override;
    __attribute__((format(printf, 6, 7))) void LogFormat(const char* file, int line,
                                                         UnitTestSeverity severity, const char* condition,
                                                         const char* format, ...) override;
    void LogFormatV(const char* file, int line, UnitTestSeverity severity, const char* condition,
                    const char* format, va_list args) override;

    // Size of the buffer that formatted messages share, terminating zero included; longer messages are cut.
    // It holds a leak record's full call-stack text (32,768 bytes) with its heading.
    static constexpr u32 kFormatBufferSize = 36 * 1024;

private:
    UnitTestResult m_result;
    const char* m_name;
    const char* m_file;
    s32 m_line;
};

// The class between UnitTestBase and the tests of one fixture: a test derives from the binding of its fixture
// and implements Run. Fixture is a class with a static GetInstance() returning its singleton.
template <typename Fixture> class UnitTestFixtureBinding : public UnitTestBase
{
public:
    UnitTestFixtureBinding(const char* name, const char* file, int line) : UnitTestBase(name, file, line) {}

    IUnitTestFixture* GetFixture() override { return &Fixture::GetInstance(); }
};
} // namespace Vellum
