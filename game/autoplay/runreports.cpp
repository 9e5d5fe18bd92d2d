// The headless runs' report listener and its allow-list.
#include "game/autoplay/runreports.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <regex>

namespace Pulpstrike
{
namespace
{
// Log lines that mean a name was missing or the program broke, whatever the recorder says.
constexpr const char* kFailureLines[] = {
    "MISSING TEXTURE", "LoadSound failed", "File not found", "Could not load component definition", "Emmitter hash",
    "Couldn't find the string entry", "Shader Load failed", "Could not load font", "Failed to load xml for game mode"};

// Panics that play reports and goes on from: a snake step before any segment has shrunk (the first two steps of
// every snake round) finds no old fruit to give its size back.
constexpr const char* kPlayPanics[] = {"Couldnt find a old fruit!"};

constexpr const char kMissPrefix[] = "LookupMiss> ";
} // namespace

RunReports::RunReports() : m_previous(Vellum::SetReportListener(this)) {}

RunReports::~RunReports()
{
    Vellum::SetReportListener(m_previous);
}

void RunReports::OnReport(const Vellum::ReportRecord& record)
{
    if (m_previous != nullptr)
    {
        m_previous->OnReport(record);
    }
    const char* message = record.message != nullptr ? record.message : "";
    if (record.kind == Vellum::ReportKind::Panic &&
        std::find_if(std::begin(kPlayPanics), std::end(kPlayPanics),
                     [message](const char* panic) { return std::strcmp(message, panic) == 0; }) != std::end(kPlayPanics))
    {
        return;
    }
    if (record.kind == Vellum::ReportKind::Assertion || record.kind == Vellum::ReportKind::Panic)
    {
        ++(record.kind == Vellum::ReportKind::Assertion ? m_assertions : m_panics);
        Note(message);
        return;
    }
    if (std::strncmp(message, kMissPrefix, sizeof(kMissPrefix) - 1) == 0)
    {
        if (!IsAllowedLookupMiss(message + sizeof(kMissPrefix) - 1))
        {
            ++m_misses;
            Note(message);
        }
        return;
    }
    for (const char* line : kFailureLines)
    {
        if (std::strstr(message, line) != nullptr)
        {
            ++m_failureLines;
            Note(message);
            return;
        }
    }
}

void RunReports::Note(const char* message)
{
    if (m_first.empty())
    {
        m_first = message;
    }
    m_last = message;
}

bool RunReports::IsAllowedLookupMiss(const std::string& miss)
{
    // Each with why a run may have it.
    static const std::regex kAllowed[] = {
        std::regex(R"(exists models[\\/].*\.mmd)"),      // the model cache probes the old model form first
        std::regex(R"(exists models[\\/][^.]*)"),        // and the name without extension
        std::regex(R"(exists models[\\/]fruit[\\/]\w+_outline\.binmodel)"), // a fruit's outline is optional
        std::regex(R"((exists|open) localized/.*)"),     // localised pictures are optional
        std::regex(R"((exists|open) (.*/)?(FruityMoxySave|ItemSave|sndata)\.xml)"), // a fresh data home
        std::regex(R"((exists|open) windowPos\.dat)"),   // the window position is saved at exit
        std::regex(R"((exists|open) particles/particles_slow\.xml)"), // read only on a slow device
        std::regex(R"((exists|open) stringtables/PulpstrikeMoxyInGales_\w+\.str)"), // languages not shipped
        std::regex(R"(exists shaders/.*)"),              // the shader manager's search along its folders
        std::regex(R"(animation TransitionIn on .*)"),   // a screen without its optional transition
        // A scrolling pane and a swipe list look for their space, their pages' root and each page before they
        // make the missing ones.
        std::regex(R"(component (scrollableSpace|SwipiePagesRoot|SwipiePage_\d+) on .*)"),
    };
    for (const std::regex& pattern : kAllowed)
    {
        if (std::regex_match(miss, pattern))
        {
            return true;
        }
    }
    return false;
}
} // namespace Pulpstrike
