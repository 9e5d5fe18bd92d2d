// State shared by the tracked operators and the memory tracker; nothing outside engine/memory includes it.
#pragma once

#include "engine/types/basictypes.h"

#include <atomic>

namespace Vellum::MemoryInternal
{
// On while the tracker lives: its block operations do nothing while it is off.
extern std::atomic<bool> g_tracking;
// Nesting count of MemoryDisableMarkers(true).
extern std::atomic<u32> s_disableMarkers;
extern std::atomic<bool> g_leakReport;

// Writes the dump of every live block whose marker id lies in the range (the tracker's lock is not taken).
void PrintDump(const struct Block* const* blocks, size_t count, u32 firstMarker, u32 lastMarker);
} // namespace Vellum::MemoryInternal
