// What a headless run (the autoplay, the walker) hears of the program's reports while it lasts: assertions,
// panics, lookup misses outside the allow-list and the log lines that mean a name was missing or the program
// broke. Each counts towards the run's verdict; the first of them is kept for the report.
#pragma once

#include "engine/debug/debugreport.h"

#include <string>

namespace Pulpstrike
{
// Installed as the report listener from construction to destruction (the one before it still hears every
// report). Main thread only.
class RunReports final : public Vellum::ReportListener
{
public:
    RunReports();
    ~RunReports();
    RunReports(const RunReports&) = delete;
    RunReports& operator=(const RunReports&) = delete;

    void OnReport(const Vellum::ReportRecord& record) override;

    // Whether a lookup miss (the text after "LookupMiss> ") is one a run may have: probes for optional files
    // and forms the program goes without.
    static bool IsAllowedLookupMiss(const std::string& miss);

    int GetAssertions() const { return m_assertions; }
    int GetPanics() const { return m_panics; }
    int GetMisses() const { return m_misses; }
    int GetFailureLines() const { return m_failureLines; }
    // Every report that fails the run, so far.
    int GetCount() const { return m_assertions + m_panics + m_misses + m_failureLines; }
    bool IsClean() const { return GetCount() == 0; }
    // The first report that failed the run; empty while it is clean.
    const std::string& GetFirst() const { return m_first; }
    // The last one.
    const std::string& GetLast() const { return m_last; }

private:
    void Note(const char* message);

    Vellum::ReportListener* m_previous = nullptr;
    int m_assertions = 0;
    int m_panics = 0;
    int m_misses = 0;
    int m_failureLines = 0;
    std::string m_first;
    std::string m_last;
};
} // namespace Pulpstrike
