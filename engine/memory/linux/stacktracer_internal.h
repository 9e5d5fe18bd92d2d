// The stack tracer's frame-pointer test, shared with its tests; nothing else includes it.
#pragma once

#include <cstdint>

namespace Vellum::StackTracerInternal
{
// True when next can be a saved frame pointer of a thread whose stack is [low, high): aligned, inside the
// stack, with room above it for the saved pointer and the return address.
bool IsFrameInStack(uintptr_t next, uintptr_t low, uintptr_t high);
} // namespace Vellum::StackTracerInternal
