// The stack tracer's walks, shared with its tests; nothing else includes it.
#pragma once

#include "engine/memory/stacktracer.h"

#include <cstdint>

namespace Vellum::StackTracerInternal
{
// True when next can be a saved frame pointer of a thread whose stack is [low, high): aligned, inside the
// stack, with room above it for the saved pointer and the return address.
bool IsFrameInStack(uintptr_t next, uintptr_t low, uintptr_t high);

// The same capture as CaptureStackTrace (frame 0 is the caller of this function when skip is 0), taken
// with glibc's unwinder under the tracer's lock: slower, but it reads unwind tables and so passes through
// library code built without frame pointers.
void CaptureWithUnwinder(StackFrameInfo* frames, int skip, int count);

// How many captures have called glibc's unwinder since the process started (its warm-up excluded).
u64 UnwinderUseCount();
} // namespace Vellum::StackTracerInternal
