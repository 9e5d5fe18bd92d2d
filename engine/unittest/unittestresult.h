// The records a self-test leaves: one ErrorInfo per check or message, filed by severity in a UnitTestResult.
// The console echo, the run summary and the XML report are all built from these records.
#pragma once

#include "engine/types/basictypes.h"

#include <string>
#include <vector>

class TiXmlElement;

namespace Vellum
{
class IUnitTest;

// How a record counts. A test's overall result is the highest of Passed, Warning and Failed among its
// records; Info records never raise it.
enum class UnitTestSeverity : s32
{
    Info = 0,
    Passed = 1,
    Warning = 2,
    Failed = 3,
};

// Number of real severities; a result keeps one more, spare list for records of an invalid severity.
constexpr u32 kUnitTestSeverityCount = 4;

// "Info", "Passed", "Warning" or "Failed"; any other value raises a panic and gives
// "***Invalid Severity Level***".
const char* SeverityToString(UnitTestSeverity severity);

class UnitTestResult
{
public:
    // One logged check or message. The severity is not stored: it is the list that holds the record.
    struct ErrorInfo
    {
        // Takes the next order number. Null texts become empty texts; file must have static lifetime.
        ErrorInfo(IUnitTest* test, const char* file, int line, const char* condition, const char* message);
        ErrorInfo(IUnitTest* test, const char* file, int line, const std::string& condition,
                  const std::string& message);
        // A copy is the same record: it keeps the order number, so copying a result (list by list, or
        // when a list grows) never changes the order in which its records were logged.
        ErrorInfo(const ErrorInfo&) = default;
        ErrorInfo(ErrorInfo&&) noexcept = default;
        ErrorInfo& operator=(const ErrorInfo&) = default;
        ErrorInfo& operator=(ErrorInfo&&) noexcept = default;

        // Fills the record's element: "condition" (when not empty), the message as text (when not empty),
        // then "file" and "line".
        void WriteToXml(TiXmlElement* element) const;

        u32 order; // from one process-wide counter that starts at 0 and never goes back
        IUnitTest* test;
        const char* file;
        s32 line;
        std::string condition;
        std::string message;
    };

    using List = std::vector<ErrorInfo>;

    // The list of that severity; a severity outside Info..Failed raises a panic and gives the spare list,
    // whose records count neither for the overall result nor in the report.
    List& GetList(UnitTestSeverity severity);
    const List& GetList(UnitTestSeverity severity) const;

    // Appends a new record (next order number) to the list of the severity and returns it.
    ErrorInfo& Add(UnitTestSeverity severity, IUnitTest* test, const char* file, int line,
                   const char* condition, const char* message);

    // Passed when none of the Passed, Warning and Failed lists holds a record.
    UnitTestSeverity GetHighestSeverity() const;

    // Empties all five lists.
    void Clear();
    bool IsEmpty() const;

    // Appends one child element per record of the four severity lists to the test's element, named by the
    // severity, in increasing order number (the order the records were logged).
    void WriteToXml(TiXmlElement* testElement) const;

    // The order number the next record will take.
    static u32 PeekNextOrder();

private:
    static constexpr u32 kListCount = kUnitTestSeverityCount + 1;
    static constexpr u32 kSpareList = kUnitTestSeverityCount;

    static u32 ListIndex(UnitTestSeverity severity);

    List m_lists[kListCount];
};
} // namespace Vellum
