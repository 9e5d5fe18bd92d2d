// A general-purpose heap inside one buffer. Blocks lie back to back from the buffer's start, chained in
// address order; released blocks go onto a free list, are reused first fit, split when much larger than
// needed and merged with free neighbours, and free blocks at the end give their space back to the
// untouched tail. Every block records an owner text and a state for the heap's reports. The game keeps its
// entities in linked heaps.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
// Block layout. The engine's 32-bit layout has a 16-byte header (previous block, next block, owner text,
// 24-bit size and 8-bit state), one 4-byte guard word on each side of the data and data rounded to 4
// bytes. Here the three pointers are 8 bytes and every data pointer stays 16-byte aligned: the header is
// 32 bytes (the size and state word is followed by 4 spare bytes), each guard area is 16 bytes of guard
// words and data is rounded to 16 bytes. The buffer size is rounded the same way.
constexpr u32 kLinkedHeapHeaderSize32 = 16;
constexpr u32 kLinkedHeapGuardSize32 = 8; // both guard areas together
constexpr u32 kLinkedHeapGranule32 = 4;
constexpr u32 kLinkedHeapHeaderSize = 32;
constexpr u32 kLinkedHeapGuardSize = 32;
constexpr u32 kLinkedHeapGranule = 16;
constexpr u32 kLinkedHeapMinSize = 32;
// The size field has 24 bits: a block, header and guards included, stays below this.
constexpr u32 kLinkedHeapMaxBlockSize = 1u << 24;
constexpr u32 kLinkedHeapGuardWord = 0xDEADC0DE;

enum class LinkedHeapBlockState : u8
{
    Free = 1,
    Normal = 2,
    Locked = 3, // released with a warning unless forced
    Fixed = 4,  // never released
};

struct LinkedHeapBlock;

// Used by one thread at a time; takes no lock. Owner texts are kept, not copied: they must outlive their
// blocks (string literals); they may be null.
class LinkedHeap
{
public:
    // size in bytes, rounded up to 16; below 32 bytes is reported, and the heap is built all the same.
    // The buffer comes from the global operator new[].
    explicit LinkedHeap(u32 size);
    ~LinkedHeap();
    LinkedHeap(const LinkedHeap&) = delete;
    LinkedHeap& operator=(const LinkedHeap&) = delete;

    // size bytes, 16-byte aligned, in a Normal, Locked or Fixed block. Null when the heap has no room
    // (after printing the heap report) or when the block would reach 16 MiB (reported). A size of 0 is
    // reported and gets the smallest block.
    void* Alloc(u32 size, const char* owner);
    void* AllocLocked(u32 size, const char* owner);
    void* AllocFixed(u32 size, const char* owner);

    // data must be null (ignored) or a data pointer from this heap. A pointer that is not a live block of
    // this heap (a block released before, or a foreign pointer) is reported and nothing changes. A Locked
    // block warns unless force is set and is released; a Fixed block warns and stays.
    void Release(void* data, bool force = false);

    // Gives the end of a block back to the heap so that it holds newSize bytes; false when the rest is too
    // small to make a block of its own, or data is null or not a live block (reported).
    bool Shrink(void* data, u32 newSize);

    // Forgets every block and the free list at once; the contents are not touched, bounds checking stays.
    void Reset();
    // Merges every run of adjacent free blocks.
    void Coalesce();

    // Sizes in bytes; block sizes include headers and guard words.
    u32 GetUsedSize() const;      // all blocks that are not free
    u32 GetUnusedSize() const;    // all free blocks
    u32 GetFreeBytes() const;     // heap size minus used size
    u32 GetUntouchedSize() const; // after the last block
    u32 GetLargestFree() const;   // the untouched size or the largest free block, whichever is larger
    u32 GetSize() const { return m_size; }
    const void* GetBuffer() const { return m_buffer; }
    u32 GetBlockCount() const;
    u32 GetFreeListCount() const;

    // True when pointer is the data pointer of a block of this heap that is not free.
    bool IsValidBlock(const void* pointer) const;

    // Only while the heap has no blocks; otherwise warns and changes nothing.
    void EnableBoundsCheck(bool enable);
    bool IsBoundsCheckEnabled() const { return m_guardSize != 0; }
    // With bounds checking on, reports every block (free ones included) whose guard words were overwritten.
    void CheckBounds() const;
    // Reports broken links in the block chain.
    void Validate() const;

    // Prints the heap report to standard output; with listBlocks also every block and the free list.
    void PrintStats(bool listBlocks) const;
    // Prints the number and total size of the blocks of each owner text.
    void PrintAllocationsByType() const;

private:
    void* AllocBlock(u32 size, const char* owner, LinkedHeapBlockState state);
    // The block of a data pointer when it is one of this heap's chained blocks; null otherwise. Looks only
    // at memory inside the buffer.
    LinkedHeapBlock* ChainedBlockOf(void* data) const;
    // Absorbs the free blocks after block into it, as far as the size field allows.
    void AbsorbFreeSuccessors(LinkedHeapBlock* block);
    // Cuts a free block of `remainder` bytes off the end of block, which keeps `keep` bytes.
    void SplitOff(LinkedHeapBlock* block, u32 keep, u32 remainder);
    void Unlink(LinkedHeapBlock* block);
    void AppendToFreeList(LinkedHeapBlock* block);
    void RemoveFromFreeList(LinkedHeapBlock* block);
    u8* DataOf(const LinkedHeapBlock* block) const;
    LinkedHeapBlock* BlockOf(const void* data) const;

    u8* m_freeHead;          // data pointer of the first free-list entry, or null
    u8* m_freeTail;          // data pointer of the last free-list entry
    LinkedHeapBlock* m_head; // the first block in address order, or null without blocks
    LinkedHeapBlock* m_tail; // the last block in address order
    u8* m_buffer;
    u32 m_size;
    u8* m_start; // the first byte after the last block: the untouched tail starts here
    u8* m_end;   // buffer + size
    u32 m_guardSize;
};
} // namespace Vellum
