// The step record: names appended to a list reserved when tracing starts.
#include "game/core/steptrace.h"

namespace Pulpstrike
{
namespace
{
// Enough for a start-up or several frames; a longer record grows the list.
constexpr std::size_t kReservedSteps = 1024;

std::vector<const char*>& Steps()
{
    static std::vector<const char*> s_steps;
    return s_steps;
}
} // namespace

namespace StepTraceDetail
{
bool s_on = false;

void Record(const char* name)
{
    Steps().push_back(name);
}
} // namespace StepTraceDetail

void StartStepTrace()
{
    Steps().clear();
    Steps().reserve(kReservedSteps);
    StepTraceDetail::s_on = true;
}

void StopStepTrace()
{
    StepTraceDetail::s_on = false;
}

std::vector<std::string> TracedSteps()
{
    return std::vector<std::string>(Steps().begin(), Steps().end());
}
} // namespace Pulpstrike
