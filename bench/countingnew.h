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

// One counted block of at least a byte, or null when the heap has none.
inline void* TakeBlock(std::size_t size) noexcept
{
    g_allocationCount.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size != 0 ? size : 1);
}
} // namespace CountingNew

void* operator new(std::size_t size)
{
    if (void* block = CountingNew::TakeBlock(size))
    {
        return block;
    }
    std::abort();
}

// Every other form the program can reach is replaced as well, through the same counted blocks: a runtime that
// supplies its own array and nothrow forms (AddressSanitizer's do not call the replaced operator new) would
// otherwise hand the delete above blocks it never allocated, and leave them out of the count.
void* operator new[](std::size_t size)
{
    return ::operator new(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return CountingNew::TakeBlock(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return CountingNew::TakeBlock(size);
}

void operator delete(void* block) noexcept
{
    CountingNew::ReleaseBlock(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    CountingNew::ReleaseBlock(block);
}

void operator delete[](void* block) noexcept
{
    CountingNew::ReleaseBlock(block);
}

void operator delete[](void* block, std::size_t) noexcept
{
    CountingNew::ReleaseBlock(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept
{
    CountingNew::ReleaseBlock(block);
}

void operator delete[](void* block, const std::nothrow_t&) noexcept
{
    CountingNew::ReleaseBlock(block);
}
