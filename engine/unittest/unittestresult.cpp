// Result records of the self-tests: order numbers, the severity lists and their XML form.
#include "engine/unittest/unittestresult.h"

#include "engine/debug/debugreport.h"

#include <tinyxml.h>

namespace Vellum
{
namespace
{
// Process-wide and unguarded: records are only made on the main thread.
u32 s_nextOrder = 0;

// Indexed by the numeric value of the severity, so the order must match the enum. The texts also
// become element names in the report.
const char* const kSeverityTexts[kUnitTestSeverityCount] = {"Info", "Passed", "Warning", "Failed"};

void ReportInvalidSeverity()
{
    DEBUG_PANIC("The 'severity' specified is beyond what is known/supported by the enum");
}
} // namespace

// The value is compared as signed, so a negative one is caught before it can index the table. The
// text returned for an invalid severity keeps callers supplied with a string if the panic returns.
const char* SeverityToString(UnitTestSeverity severity)
{
    const s32 value = s32(severity);
    if (value < 0 || value >= s32(kUnitTestSeverityCount))
    {
        ReportInvalidSeverity();
        return "***Invalid Severity Level***";
    }
    return kSeverityTexts[value];
}

// Each construction takes the next order number, whatever list the record ends up in. Null texts
// become empty ones, since a std::string must not be built from a null pointer.
UnitTestResult::ErrorInfo::ErrorInfo(IUnitTest* test_, const char* file_, int line_, const char* condition_,
                                     const char* message_)
    : order(s_nextOrder++), test(test_), file(file_ != nullptr ? file_ : ""), line(line_),
      condition(condition_ != nullptr ? condition_ : ""), message(message_ != nullptr ? message_ : "")
{
}

UnitTestResult::ErrorInfo::ErrorInfo(IUnitTest* test_, const char* file_, int line_,
                                     const std::string& condition_, const std::string& message_)
    : order(s_nextOrder++), test(test_), file(file_ != nullptr ? file_ : ""), line(line_),
      condition(condition_), message(message_)
{
}

// An empty condition or message leaves no trace in the element. LinkEndChild hands the text node
// to the element, which deletes it.
void UnitTestResult::ErrorInfo::WriteToXml(TiXmlElement* element) const
{
    if (!condition.empty())
    {
        element->SetAttribute("condition", condition.c_str());
    }
    if (!message.empty())
    {
        element->LinkEndChild(new TiXmlText(message.c_str()));
    }
    element->SetAttribute("file", file);
    element->SetAttribute("line", line);
}

// An invalid severity is reported and then mapped to the spare list, so both GetList overloads can
// index without a check of their own.
u32 UnitTestResult::ListIndex(UnitTestSeverity severity)
{
    const s32 value = s32(severity);
    if (value < 0 || value >= s32(kUnitTestSeverityCount))
    {
        ReportInvalidSeverity();
        return kSpareList;
    }
    return u32(value);
}

UnitTestResult::List& UnitTestResult::GetList(UnitTestSeverity severity)
{
    return m_lists[ListIndex(severity)];
}

const UnitTestResult::List& UnitTestResult::GetList(UnitTestSeverity severity) const
{
    return m_lists[ListIndex(severity)];
}

// Appending keeps a list ascending by order number, which the merge in WriteToXml relies on.
UnitTestResult::ErrorInfo& UnitTestResult::Add(UnitTestSeverity severity, IUnitTest* test, const char* file,
                                               int line, const char* condition, const char* message)
{
    List& list = GetList(severity);
    list.emplace_back(test, file, line, condition, message);
    return list.back();
}

// The worst severity is tested first. Info records do not count: a result with only those, or with
// none, gives Passed.
UnitTestSeverity UnitTestResult::GetHighestSeverity() const
{
    for (UnitTestSeverity severity : {UnitTestSeverity::Failed, UnitTestSeverity::Warning})
    {
        if (!m_lists[u32(severity)].empty())
        {
            return severity;
        }
    }
    return UnitTestSeverity::Passed;
}

void UnitTestResult::Clear()
{
    // Swapping with a temporary also releases the list's storage, which clear() may keep. The
    // order counter runs on.
    for (List& list : m_lists)
    {
        List().swap(list);
    }
}

bool UnitTestResult::IsEmpty() const
{
    for (const List& list : m_lists)
    {
        if (!list.empty())
        {
            return false;
        }
    }
    return true;
}

// Merges the severity lists back into the order in which the records were made. With Info records
// 5 and 8 and a Failed record 6, the first pass writes nothing and finds 5; the next passes write
// 5, 6 and 8, each picking the smallest order still waiting. When no list has a record left, next
// stays kNone and the loop ends.
void UnitTestResult::WriteToXml(TiXmlElement* testElement) const
{
    constexpr u32 kNone = 0xFFFFFFFFu;
    size_t positions[kUnitTestSeverityCount] = {};
    u32 currIdx = 0;
    while (currIdx != kNone)
    {
        u32 next = kNone;
        for (u32 severity = 0; severity < kUnitTestSeverityCount; ++severity)
        {
            const List& list = m_lists[severity];
            size_t& position = positions[severity];
            // The test is <= rather than ==, so a record whose number was already passed is still
            // written, after the assertion, instead of blocking the rest of its list.
            while (position < list.size() && list[position].order <= currIdx)
            {
                const ErrorInfo* iter = &list[position];
                DEBUG_ASSERT_MSG(
                    iter->order == currIdx,
                    "Something has gone wrong here, we MIGHT get the wrong ordering of events (not a "
                    "major problem, but could cause some confusion)");
                TiXmlElement* element = new TiXmlElement(SeverityToString(UnitTestSeverity(severity)));
                iter->WriteToXml(element);
                testElement->LinkEndChild(element);
                ++position;
            }
            if (position < list.size() && list[position].order < next)
            {
                next = list[position].order;
            }
        }
        currIdx = next;
    }
}

// Reading the counter does not use up a number: the next record made gets exactly this value.
u32 UnitTestResult::PeekNextOrder()
{
    return s_nextOrder;
}
} // namespace Vellum
