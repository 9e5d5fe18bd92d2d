// Report and console capture for the tests.
#include "tests/support/reportcapture.h"

namespace VellumTest
{
// Installs itself as report listener and output sink, keeps the ones it displaced and puts them
// back on destruction. In between, OnReport and Write gather copies, which the query methods
// search. Nested captures must end in reverse order of their making, since each restores what it
// found.
ReportCapture::ReportCapture()
    : m_previousListener(Vellum::SetReportListener(this)), m_previousSink(Vellum::SetDebugOutputSink(this))
{
}

ReportCapture::~ReportCapture()
{
    Vellum::SetReportListener(m_previousListener);
    Vellum::SetDebugOutputSink(m_previousSink);
}

size_t ReportCapture::Count(Vellum::ReportKind kind) const
{
    size_t n = 0;
    for (const CapturedReport& report : m_reports)
    {
        n += report.kind == kind ? 1 : 0;
    }
    return n;
}

bool ReportCapture::HasCondition(const std::string& condition) const
{
    for (const CapturedReport& report : m_reports)
    {
        // An empty condition matches a report that came without one, because OnReport stores null
        // as "".
        if (report.condition == condition)
        {
            return true;
        }
    }
    return false;
}

bool ReportCapture::HasMessage(const std::string& message) const
{
    for (const CapturedReport& report : m_reports)
    {
        if (report.message == message)
        {
            return true;
        }
    }
    return false;
}

bool ReportCapture::MessageContains(const std::string& text) const
{
    for (const CapturedReport& report : m_reports)
    {
        if (report.message.find(text) != std::string::npos)
        {
            return true;
        }
    }
    return false;
}

// Drops what was gathered but stays installed, so later reports are still recorded.
void ReportCapture::Clear()
{
    m_reports.clear();
    m_output.clear();
    m_error.clear();
    m_both.clear();
}

void ReportCapture::OnReport(const Vellum::ReportRecord& record)
{
    m_reports.push_back({record.kind, record.condition != nullptr ? record.condition : "", record.message,
                         record.file != nullptr ? record.file : "", record.line});
}

void ReportCapture::Write(Vellum::DebugChannel channel, const char* text)
{
    (channel == Vellum::DebugChannel::Output ? m_output : m_error) += text;
    // Keeps the order across channels: "a" to Output, "b" to Error, then "c" to Output leaves
    // "ac", "b" and here "abc".
    m_both += text;
}
} // namespace VellumTest
