// Test helpers that capture the engine's reports and console text instead of letting them reach the
// terminal, so a test can assert that a misuse was reported and what was printed.
#pragma once

#include "engine/debug/debugreport.h"

#include <string>
#include <vector>

namespace VellumTest
{
struct CapturedReport
{
    Vellum::ReportKind kind;
    std::string condition;
    std::string message;
    std::string file;
    int line;
};

// While alive, records every report and keeps the console text of both streams (nothing is printed).
// Captures nest: the innermost one hears the reports.
class ReportCapture final : public Vellum::ReportListener, public Vellum::DebugOutputSink
{
public:
    ReportCapture();
    ~ReportCapture();
    ReportCapture(const ReportCapture&) = delete;
    ReportCapture& operator=(const ReportCapture&) = delete;

    const std::vector<CapturedReport>& Reports() const { return m_reports; }
    size_t Count(Vellum::ReportKind kind) const;
    size_t Assertions() const { return Count(Vellum::ReportKind::Assertion); }
    size_t Panics() const { return Count(Vellum::ReportKind::Panic); }
    size_t Warnings() const { return Count(Vellum::ReportKind::Warning); }
    size_t Logs() const { return Count(Vellum::ReportKind::Log); }
    // True when some report of the kind has exactly this condition text (assertions) or message.
    bool HasCondition(const std::string& condition) const;
    bool HasMessage(const std::string& message) const;
    // True when some report's message contains the text.
    bool MessageContains(const std::string& text) const;

    const std::string& Output() const { return m_output; } // standard output text
    const std::string& Error() const { return m_error; }   // standard error text
    const std::string& Interleaved() const { return m_both; }
    void Clear();

    void OnReport(const Vellum::ReportRecord& record) override;
    void Write(Vellum::DebugChannel channel, const char* text) override;

private:
    Vellum::ReportListener* m_previousListener;
    Vellum::DebugOutputSink* m_previousSink;
    std::vector<CapturedReport> m_reports;
    std::string m_output;
    std::string m_error;
    std::string m_both;
};
} // namespace VellumTest
