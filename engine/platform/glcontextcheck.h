// A debug check on the GL layer: while it is on, every GL call the engine makes with no current context on
// its thread is reported (a line on stderr naming the call, and a count). Such a call reaches a driver that
// has nowhere to put it: an object deleted after its context closed, a draw before one opened. The tests run
// with it on; the game turns it on with VELLUM_GL_CONTEXT_CHECK=1 in the environment.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
void SetGLContextCheck(bool on);
bool IsGLContextCheckOn();
// GL calls made with no current context while the check was on, since the process started.
u32 GetGLCallsWithoutContext();
// Whether the calling thread has a current GL context (whatever the check's state).
bool IsGLContextCurrent();
} // namespace Vellum
