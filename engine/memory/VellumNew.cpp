// The allocation path behind the tracked operators, and the marker and query functions over the tracker.
#include "engine/memory/VellumNew.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/memorytracker.h"
#include "engine/memory/memorytracker_internal.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace Vellum
{
namespace MemoryInternal
{
std::atomic<bool> g_tracking{false};
std::atomic<u32> s_disableMarkers{0};
std::atomic<bool> g_leakReport{true};
} // namespace MemoryInternal

using namespace MemoryInternal;

namespace
{
std::atomic<void*> g_emergencyReserve{nullptr};
std::atomic<bool> g_reserveTaken{false};

[[noreturn]] void OutOfMemory(size_t size)
{
    std::free(g_emergencyReserve.exchange(nullptr));
    char text[96];
    std::snprintf(text, sizeof(text), "Out of memory: a block of %zu bytes could not be allocated.\n", size);
    DebugPrintError(text);
    MemoryDumpBlocks(0, 0xFFFFFFFF);
    DebugBreak();
    std::abort();
}

void CheckMarkersEnabled()
{
    DEBUG_ASSERT_MSG(s_disableMarkers == 0, "Memory Markers are currently disabled, someone probably missed a "
                                            "'MemoryDisableMarkers(false)' if you see this message!");
}
} // namespace

// Not inlined: its own frame is the one the stack capture leaves out.
__attribute__((noinline)) void* TrackedAllocate(size_t size, size_t alignment, bool mayFail)
{
    // Read first: the exchange is a locked instruction, too dear to pay on every allocation.
    if (!g_reserveTaken.load(std::memory_order_relaxed) && !g_reserveTaken.exchange(true))
    {
        g_emergencyReserve.store(std::malloc(kEmergencyReserveSize));
    }
    if (alignment < kBlockAlignment)
    {
        alignment = kBlockAlignment;
    }
    // The header records sizes in 32 bits: larger requests count as out of memory.
    const size_t slack = alignment > kBlockAlignment ? alignment : 0;
    if (size > 0xFFFFFFFFu - kBlockHeaderSize - slack)
    {
        if (mayFail)
        {
            return nullptr;
        }
        OutOfMemory(size);
    }

    // The system heap is thread-safe by itself: only the tracker's list needs a lock.
    unsigned char* system = static_cast<unsigned char*>(std::malloc(size + kBlockHeaderSize + slack));
    if (system == nullptr)
    {
        if (mayFail)
        {
            return nullptr;
        }
        OutOfMemory(size);
    }

    unsigned char* user = system + kBlockHeaderSize;
    if (slack != 0)
    {
        const uintptr_t aligned = (reinterpret_cast<uintptr_t>(user) + alignment - 1) & ~(uintptr_t(alignment) - 1);
        user = reinterpret_cast<unsigned char*>(aligned);
    }
    Block* header = reinterpret_cast<Block*>(user - kBlockHeaderSize);
    header->systemOffset = u64(reinterpret_cast<unsigned char*>(header) - system);
    header->size = u32(size);
    MemoryTracker& tracker = MemoryTracker::GetInstance();
    if (!g_tracking.load(std::memory_order_relaxed))
    {
        header->markerId = 0;
        header->returnAddresses[0] = 0;
        header->previous = nullptr;
        header->next = nullptr;
        return user;
    }
    header->markerId = tracker.CurrentBlockMarker();
    // Leaves out this function, so the list starts in the caller of operator new (which jumps here). What
    // lies after the list's end mark is not part of it: every reader stops at the first 0.
    CaptureReturnAddresses(header->returnAddresses, 1, kBlockStackDepth);
    tracker.AddBlock(header);
    return user;
}

void TrackedFree(void* pointer)
{
    if (pointer == nullptr)
    {
        return;
    }
    Block* header = reinterpret_cast<Block*>(static_cast<unsigned char*>(pointer) - kBlockHeaderSize);
    if (g_tracking.load(std::memory_order_relaxed))
    {
        MemoryTracker::GetInstance().RemoveBlock(header);
    }
    std::free(reinterpret_cast<unsigned char*>(header) - header->systemOffset);
}

void MemoryDisableMarkers(bool disable)
{
    if (disable)
    {
        u32 current = s_disableMarkers.load();
        while (current != 0xFFFFFFFFu && !s_disableMarkers.compare_exchange_weak(current, current + 1))
        {
        }
        return;
    }
    u32 current = s_disableMarkers.load();
    DEBUG_ASSERT_MSG(s_disableMarkers != 0, "MemoryDisableMarkers(false) called without an earlier, corresponding "
                                            "MemoryDisableMarkers(true)");
    while (current != 0 && !s_disableMarkers.compare_exchange_weak(current, current - 1))
    {
    }
}

u32 MemoryPushMarker()
{
    CheckMarkersEnabled();
    return MemoryTracker::GetInstance().PushMarker();
}

void MemoryReleaseMarker(u32 markerID, bool dump)
{
    CheckMarkersEnabled();
    MemoryTracker::GetInstance().ReleaseMarker(markerID, dump);
}

MemoryBlockInfo* MemoryGetBlocks(u32& count, u32 firstMarker, u32 lastMarker)
{
    CheckMarkersEnabled();
    return MemoryTracker::GetInstance().GetBlocks(count, firstMarker, lastMarker);
}

void MemoryFreeBlockInfo(MemoryBlockInfo* blocks)
{
    std::free(blocks);
}

void MemoryDumpBlocks(u32 firstMarker, u32 lastMarker)
{
    CheckMarkersEnabled();
    MemoryTracker::GetInstance().Dump(firstMarker, lastMarker);
}

u32 MemoryGetBlockCount()
{
    return MemoryTracker::GetInstance().GetBlockCount();
}

void MemorySetLeakReport(bool enable)
{
    g_leakReport.store(enable);
}

bool MemoryIsTracking()
{
    // The reserve is taken by the first tracked allocation: without the tracked operators nothing is recorded.
    return g_tracking.load() && g_reserveTaken.load();
}
} // namespace Vellum
