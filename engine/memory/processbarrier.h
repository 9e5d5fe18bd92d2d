// A memory barrier on every thread of the process at once, for the rare side of a synchronisation whose
// frequent side orders its accesses with no fence of its own (the memory tracker's listings against its
// per-thread list updates).
#pragma once

namespace Vellum::MemoryInternal
{
// Makes the process able to use ProcessBarrier; true when the system provides it. Call once, before any
// thread relies on it.
bool RegisterProcessBarrier();
// Runs a full memory barrier on every running thread of the process. Only a full fence on the calling thread
// when RegisterProcessBarrier has not succeeded.
void ProcessBarrier();
} // namespace Vellum::MemoryInternal
