// A bump allocator over one buffer: blocks are handed out by moving a top pointer upwards and are released
// together, by popping back to a mark or by resetting the heap, never one at a time. In normal mode every
// block carries a header with its size and owner text (optionally fenced by guard words) so that the heap
// can list its blocks and check them for overruns; lite mode packs bare blocks.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Block layout. The engine's 32-bit layout has an 8-byte header (size, owner pointer), one 4-byte guard
// word on each side of the data and data rounded to 4 bytes. Here the owner pointer is 8 bytes and every
// data pointer stays 16-byte aligned: the header is 16 bytes (size, 4 spare bytes, owner pointer), each
// guard area is 16 bytes of guard words and data is rounded to 16 bytes.
constexpr u32 kStackHeapHeaderSize32 = 8;
constexpr u32 kStackHeapGuardSize32 = 8; // both guard areas together
constexpr u32 kStackHeapGranule32 = 4;
constexpr u32 kStackHeapHeaderSize = 16;
constexpr u32 kStackHeapGuardSize = 32;
constexpr u32 kStackHeapGranule = 16;
constexpr u32 kStackHeapMinSize = 32;
constexpr u32 kStackHeapGuardWord = 0xDEADC0DE;

// Used by one thread at a time; takes no lock.
class StackHeap
{
public:
    static constexpr s32 SH_STACK_SIZE = 32; // marks that can be placed at once

    // size in bytes, rounded up to 16; below 32 bytes is reported, and the heap is built all the same.
    // The buffer comes from the global operator new[].
    StackHeap(u32 size, bool liteMode);
    ~StackHeap();
    StackHeap(const StackHeap&) = delete;
    StackHeap& operator=(const StackHeap&) = delete;

    // size bytes, 16-byte aligned; null when the heap is full (in normal mode after printing "ERROR!!" and
    // the heap report). A size of 0 is reported and gives a block without data. owner is kept, not
    // copied: it must outlive the block (string literals); it may be null.
    void* Alloc(u32 size, const char* owner);

    // Remembers the current top; a 33rd mark is reported and not stored.
    void PushMark();
    // Releases everything allocated since the last mark and forgets the mark; with no mark, empties the heap.
    void PopMark();
    // Releases every block and forgets all marks.
    void Reset();

    u32 GetFreeSize() const;
    u32 GetSize() const { return m_size; }
    s32 GetMarkCount() const { return m_index; }
    const void* GetBuffer() const { return m_buffer; }
    bool IsLiteMode() const { return m_liteMode != 0; }

    // Only while the heap is empty and not in lite mode; otherwise warns and changes nothing.
    void EnableBoundsCheck(bool enable);
    bool IsBoundsCheckEnabled() const { return m_guardSize != 0; }
    // With bounds checking on, reports every block whose guard words were overwritten.
    void CheckBounds() const;

    // True when pointer is the data pointer of a block of this heap (always false in lite mode).
    bool IsValidBlock(const void* pointer) const;

    // Prints the heap report to standard output, with one line per block when listBlocks is set.
    void PrintStats(bool listBlocks) const;

private:
    u8* m_buffer;
    u32 m_size;
    u8* m_top;
    u8* m_end;
    s32 m_index;
    u8* m_marks[SH_STACK_SIZE];
    u16 m_guardSize;
    u16 m_liteMode;
};
} // namespace Vellum
