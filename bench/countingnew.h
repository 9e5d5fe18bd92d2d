// Benchmark helper: replaces the program's global operator new with one that counts every call, so a
// benchmark can tell how many allocations its measured loop made (a block allocated and freed inside the
// loop included, which a count of live blocks would miss). Include it in exactly one source of a program that
// does not link the engine's tracking operators.
#pragma once

#include "engine/types/basictypes.h"

#include <atomic>
#include <cstdlib>
#include <new>

// Calls of the global operator new since the program started.
inline std::atomic<Vellum::u64> g_allocationCount{0};

namespace CountingNew
{
// Kept out of line: GCC would otherwise see free() applied to what operator new returned and warn.
[[gnu::noinline]] inline void ReleaseBlock(void* block) noexcept
{
    std::free(block);
}
} // namespace CountingNew

void* operator new(std::size_t size)
{
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size != 0 ? size : 1))
    {
        return block;
    }
    std::abort();
}

void operator delete(void* block) noexcept
{
    CountingNew::ReleaseBlock(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    CountingNew::ReleaseBlock(block);
}
