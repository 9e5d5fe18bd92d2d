// Tracked memory: the engine's global operator new and delete give every block a hidden header with its
// size, the memory marker current at allocation and the allocation's call stack. A process-wide tracker
// keeps the live blocks for memory markers (leak checks around a piece of work) and for the leak report
// printed at exit.
#pragma once

#include "engine/memory/stacktracer.h"
#include "engine/types/basictypes.h"

#include <cstring>

namespace Vellum
{
// Return addresses recorded per block, innermost first; the list ends at the first 0.
constexpr u32 kBlockStackDepth = 32;

// The hidden header directly in front of every pointer the tracked operators hand out. The fields and their
// order are those of the engine's 32-bit layout (size, marker id, return addresses); the addresses are
// widened to 64 bits. Behind them come the links of the tracker's list of live blocks (both null while the
// block is not in the list) and a word that records how far the header lies from the start of its system
// block (non-zero only for over-aligned requests). The header's size keeps callers' pointers 16-byte
// aligned.
struct Block
{
    u32 size;
    u32 markerId;
    u64 returnAddresses[kBlockStackDepth];
    Block* previous;
    Block* next;
    u64 systemOffset;
};

constexpr size_t kBlockHeaderSize = sizeof(Block);
constexpr size_t kBlockAlignment = 16;
// The same header on a 32-bit build: size, marker id and 32 four-byte addresses.
constexpr size_t kBlockHeaderSize32 = 2 * sizeof(u32) + kBlockStackDepth * sizeof(u32);
static_assert(kBlockHeaderSize % kBlockAlignment == 0, "callers' pointers must stay 16-byte aligned");
static_assert(kBlockHeaderSize32 == 136);

// Kept by the operators for the out-of-memory path, so that the report itself has memory to run.
constexpr size_t kEmergencyReserveSize = 1024 * 1024;

// One record of MemoryGetBlocks.
struct MemoryBlockInfo
{
    void* pointer; // the caller's pointer of the block
    u32 size;
    StackFrameInfo frames[kBlockStackDepth]; // address 0 ends the list; params are 0
};

// true increments the nesting count of disabled markers (blocks then get marker id 0); false decrements it.
void MemoryDisableMarkers(bool disable);
// Starts a new marker and returns its id (the first is 1).
u32 MemoryPushMarker();
// Ends markerID and every marker pushed after it; with dump set, first dumps the blocks allocated under them.
void MemoryReleaseMarker(u32 markerID, bool dump);
// The live blocks whose marker id lies in [firstMarker, lastMarker]; null when there are none. The array is
// the caller's: give it back with MemoryFreeBlockInfo.
MemoryBlockInfo* MemoryGetBlocks(u32& count, u32 firstMarker, u32 lastMarker);
void MemoryFreeBlockInfo(MemoryBlockInfo* blocks);
// Prints the <Minidump> of the live blocks whose marker id lies in [firstMarker, lastMarker].
void MemoryDumpBlocks(u32 firstMarker, u32 lastMarker);
u32 MemoryGetBlockCount();
// Whether the tracker reports leaks at exit (on by default).
void MemorySetLeakReport(bool enable);
// True while the tracker records blocks (the tracked operators are linked and the tracker is alive).
bool MemoryIsTracking();

// Allocation behind the tracked operators; alignment is at least kBlockAlignment. Never returns null unless
// mayFail is set: out of memory otherwise dumps the live blocks and ends the program.
void* TrackedAllocate(size_t size, size_t alignment, bool mayFail);
// Releases a block from TrackedAllocate; null is ignored.
void TrackedFree(void* pointer);

inline void MemCopy(void* destination, const void* source, u32 byteCount)
{
    std::memcpy(destination, source, byteCount);
}

inline void MemSet(void* destination, int value, u32 byteCount)
{
    std::memset(destination, value, byteCount);
}

// Writes value into byteCount / 2 consecutive 16-bit slots, from the last slot down to the first.
inline void MemSet16(void* destination, u16 value, u32 byteCount)
{
    u16* slots = static_cast<u16*>(destination);
    for (u32 i = byteCount / 2; i > 0; --i)
    {
        slots[i - 1] = value;
    }
}

// Writes value into byteCount / 4 consecutive 32-bit slots, from the last slot down to the first.
inline void MemSet32(void* destination, u32 value, u32 byteCount)
{
    u32* slots = static_cast<u32*>(destination);
    for (u32 i = byteCount / 4; i > 0; --i)
    {
        slots[i - 1] = value;
    }
}
} // namespace Vellum
