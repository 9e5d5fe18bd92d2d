// The error reporter of a platform without error states.
#include "engine/platform/errorreporter.h"

namespace Vellum
{
ErrorReporter& ErrorReporter::GetInstance()
{
    static ErrorReporter s_reporter;
    return s_reporter;
}

void ErrorReporter::WaitForRetry() {}
} // namespace Vellum
