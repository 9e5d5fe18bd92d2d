// A record of the named steps the start-up, the game task and the shut-down run, in the order they ran, for
// the tests that check that order. Off unless a test switches it on: then each TraceStep costs one test of
// a flag, and nothing is allocated.
#pragma once

#include <string>
#include <vector>

namespace Pulpstrike
{
namespace StepTraceDetail
{
extern bool s_on;
void Record(const char* name);
} // namespace StepTraceDetail

// Notes that the step called name (a literal: only the pointer is kept) has run, while tracing is on.
inline void TraceStep(const char* name)
{
    if (StepTraceDetail::s_on)
    {
        StepTraceDetail::Record(name);
    }
}

// Starts an empty record; later steps are appended until StopStepTrace.
void StartStepTrace();
void StopStepTrace();
// The steps recorded since the last start, in order.
std::vector<std::string> TracedSteps();
} // namespace Pulpstrike
