// The platform error state that the game checks before it advances play, and the wait used by loops that
// retry a load or wait for a busy resource.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Main thread only. On this platform the state never leaves 0 (no error).
class ErrorReporter
{
public:
    // Built on first use, destroyed at exit.
    static ErrorReporter& GetInstance();

    void ClearError() { m_errorState = 0; }
    s32 GetErrorState() const { return m_errorState; }
    // Called after a failed file open, in retry loops and once per game update; returns at once here.
    static void WaitForRetry();

private:
    ErrorReporter() = default;

    s32 m_errorState = 0;
};
} // namespace Vellum
