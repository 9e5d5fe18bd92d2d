// The linked heap: block chain, free list, splitting and merging, guard words and the heap reports.
#include "engine/memory/linkedheap.h"

#include "engine/memory/heaputilities_internal.h"

#include "engine/containers/list.h"
#include "engine/debug/debugreport.h"
#include "engine/memory/memorypool.h"

#include <cstdint>
#include <cstring>
#include <new>

namespace Vellum
{
// Header at the front of each block. The blocks lie back to back from m_buffer up to m_start, so a
// block's size also gives the address of its successor; ChainedBlockOf relies on that. With 8-byte
// pointers the header takes 32 bytes.
struct LinkedHeapBlock
{
    LinkedHeapBlock* prev; // previous block in address order, null for the first
    LinkedHeapBlock* next; // next block in address order, null for the last
    // Only the pointer is kept, so the text must outlive the block. Reports print it, and
    // PrintAllocationsByType compares it by address.
    const char* owner;
    // Example: 0x02000040 is a block of 64 bytes whose state has the value 2.
    u32 sizeAndState; // bits 0 to 23: the whole block's size; bits 24 to 31: its state
    u32 spare;
};
// All address arithmetic uses the constant instead of sizeof, so a change to the struct has to be
// matched there.
static_assert(sizeof(LinkedHeapBlock) == kLinkedHeapHeaderSize);

namespace
{
// The aligned delete in the destructor must name the same alignment as the new in the constructor.
constexpr std::align_val_t kBufferAlignment{16};
// Half of the guard size goes in front of the data and half behind it.
constexpr u32 kGuardAreaSize = kLinkedHeapGuardSize / 2;
// Works as a mask only because the limit is a power of two: 16 MiB - 1 is 0xFFFFFF, the low 24
// bits.
constexpr u32 kSizeMask = kLinkedHeapMaxBlockSize - 1;
static_assert(kGuardAreaSize % 16 == 0 && kLinkedHeapHeaderSize % 16 == 0, "data stays 16-byte aligned");


u32 SizeOf(const LinkedHeapBlock* block)
{
    return block->sizeAndState & kSizeMask;
}

LinkedHeapBlockState StateOf(const LinkedHeapBlock* block)
{
    return LinkedHeapBlockState(block->sizeAndState >> 24);
}

bool IsFree(const LinkedHeapBlock* block)
{
    return StateOf(block) == LinkedHeapBlockState::Free;
}

// Keeps the state bits. A size of 16 MiB or more would lose its upper bits here, so callers check
// the limit first.
void SetSize(LinkedHeapBlock* block, u32 size)
{
    block->sizeAndState = (block->sizeAndState & ~kSizeMask) | (size & kSizeMask);
}

// Keeps the size bits, so a block can change state without its place in the chain being affected.
void SetState(LinkedHeapBlock* block, LinkedHeapBlockState state)
{
    block->sizeAndState = (block->sizeAndState & kSizeMask) | (u32(state) << 24);
}

// Every name is padded to seven characters, which keeps the columns of PrintStats aligned.
const char* StateName(LinkedHeapBlockState state)
{
    switch (state)
    {
    case LinkedHeapBlockState::Free:
        return "Free   ";
    case LinkedHeapBlockState::Normal:
        return "Normal ";
    case LinkedHeapBlockState::Locked:
        return "Locked ";
    case LinkedHeapBlockState::Fixed:
        return "Fixed  ";
    }
    return "Unknown";
}

// A free block keeps the data pointer of the next free-list entry in its first data word.
u8*& NextFree(u8* data)
{
    return *reinterpret_cast<u8**>(data);
}





// The format needs two integer fields, whole KiB first and then the remaining bytes: 5000 prints
// as 4K and 904 bytes.
void PrintSizeLine(const char* printfFormat, u32 bytes)
{
    HeapInternal::PrintReportValues(printfFormat, bytes / 1024, bytes % 1024);
}

const char* const kClosingLine =
    "=========================================================================================\n";

// One line of the allocation summary: the blocks of one owner text.
struct AllocationGroup
{
    const char* owner = nullptr;
    u32 count = 0;
    u32 total = 0;
};
} // namespace

// m_start divides the buffer: blocks below it, untouched memory from it up to m_end. Guard words
// are off until EnableBoundsCheck turns them on.
LinkedHeap::LinkedHeap(u32 size)
    : m_freeHead(nullptr), m_freeTail(nullptr), m_head(nullptr), m_tail(nullptr), m_guardSize(0)
{
    if (size < kLinkedHeapMinSize)
    {
        DEBUG_PANIC("Requested linked heap size of %i bytes is too small. The minimum size is %i", size,
                    kLinkedHeapMinSize);
    }
    // Computed in 64 bits because rounding a size close to 4 GiB up can pass the 32-bit range; in
    // that case the largest multiple of the granule that fits is taken.
    const u64 rounded = HeapInternal::RoundUp(size, kLinkedHeapGranule);
    m_size = rounded > 0xFFFFFFFFull ? 0xFFFFFFFFu / kLinkedHeapGranule * kLinkedHeapGranule : u32(rounded);
    m_buffer = static_cast<u8*>(::operator new[](m_size, kBufferAlignment));
    m_start = m_buffer;
    m_end = m_buffer + m_size;
}

// Blocks still allocated are dropped with the buffer; no destructors run for objects that live in
// them.
LinkedHeap::~LinkedHeap()
{
    Reset();
    ::operator delete[](m_buffer, kBufferAlignment);
}

// A block is laid out as header, front guard, data, end guard. With guards off the data follows
// the header directly.
u8* LinkedHeap::DataOf(const LinkedHeapBlock* block) const
{
    return reinterpret_cast<u8*>(const_cast<LinkedHeapBlock*>(block)) + kLinkedHeapHeaderSize +
           m_guardSize / 2;
}

// Exact inverse of DataOf, and just as unchecked: it may only be given a data pointer made under
// the current guard size. Pointers that come from callers go through ChainedBlockOf first.
LinkedHeapBlock* LinkedHeap::BlockOf(const void* data) const
{
    return reinterpret_cast<LinkedHeapBlock*>(const_cast<u8*>(static_cast<const u8*>(data)) -
                                              kLinkedHeapHeaderSize - m_guardSize / 2);
}

void* LinkedHeap::Alloc(u32 size, const char* owner)
{
    return AllocBlock(size, owner, LinkedHeapBlockState::Normal);
}

void* LinkedHeap::AllocLocked(u32 size, const char* owner)
{
    return AllocBlock(size, owner, LinkedHeapBlockState::Locked);
}

void* LinkedHeap::AllocFixed(u32 size, const char* owner)
{
    return AllocBlock(size, owner, LinkedHeapBlockState::Fixed);
}

// First fit: takes the first free-list entry that is large enough, and otherwise carves a new
// block from the untouched memory at m_start. Returns null when neither has room or the block
// would be too large for its size field.
void* LinkedHeap::AllocBlock(u32 size, const char* owner, LinkedHeapBlockState state)
{
    if (size == 0)
    {
        DEBUG_PANIC("Requested memory allocation is tool small.");
        // Released blocks keep their free-list link in their data: every block gets data of its own.
        size = 1;
    }
    // The sum is 64-bit, so a request near 4 GiB cannot wrap round to a small block and pass the
    // limit check below.
    const u64 required_size = HeapInternal::RoundUp(size, kLinkedHeapGranule) + m_guardSize + kLinkedHeapHeaderSize;
    if (required_size >= kLinkedHeapMaxBlockSize)
    {
        DEBUG_ASSERT_MSG(required_size < kLinkedHeapMaxBlockSize,
                         "A linked heap block must stay below 16 MiB, header and guard words included.");
        return nullptr;
    }
    const u32 needed = u32(required_size);

    if (m_head != nullptr)
    {
        for (u8* data = m_freeHead; data != nullptr; data = NextFree(data))
        {
            LinkedHeapBlock* block = BlockOf(data);
            if (SizeOf(block) < needed)
            {
                continue;
            }
            // Must come before the block is handed out: the link to the next entry lies in the
            // data the caller will overwrite.
            RemoveFromFreeList(block);
            const u32 remainder = SizeOf(block) - needed;
            // A remainder without data bytes could not hold a free-list link, so it stays with the
            // block. Example with a 32-byte header and no guards: 96 bytes found and 64 needed
            // leave 32, which is not more than 32, and the caller gets all 96.
            if (remainder > m_guardSize + kLinkedHeapHeaderSize)
            {
                SplitOff(block, needed, remainder);
            }
            block->owner = owner;
            SetState(block, state);
            // The block still starts at the same address, so the pointer is unchanged. Its front
            // guard is still in place, and SplitOff has written a new end guard if the block was
            // cut.
            return data;
        }
        // The comparison includes equality: a block that would use up the untouched memory to the
        // last byte is refused, so m_start stays below m_end.
        if (required_size >= u64(m_end - m_start))
        {
            PrintStats(true);
            DebugBreak();
            return nullptr;
        }
    }
    else if (required_size >= u64(m_end - m_start))
    {
        DEBUG_ASSERT(m_start + required_size < m_end);
        return nullptr;
    }

    // Header for a new block at the end of the chain; m_tail is null here when the heap is empty,
    // which makes it the first block.
    LinkedHeapBlock* block = reinterpret_cast<LinkedHeapBlock*>(m_start);
    block->prev = m_tail;
    block->next = nullptr;
    block->owner = owner;
    // SetSize and SetState each preserve the other's bits, so the raw memory has to be cleared
    // before they are used.
    block->sizeAndState = 0;
    block->spare = 0;
    SetSize(block, needed);
    SetState(block, state);
    if (m_guardSize != 0)
    {
        // The front area follows the header and the end area fills the last bytes of the block.
        // The end area therefore lies behind the rounded data size, not the requested one.
        HeapInternal::FillGuardWords(m_start + kLinkedHeapHeaderSize, kGuardAreaSize, kLinkedHeapGuardWord);
        HeapInternal::FillGuardWords(m_start + needed - kGuardAreaSize, kGuardAreaSize, kLinkedHeapGuardWord);
    }
    m_start += needed;
    if (m_tail != nullptr)
    {
        m_tail->next = block;
    }
    else
    {
        m_head = block;
    }
    m_tail = block;
    return DataOf(block);
}

// Cuts block in two and puts the second part on the free list. keep + remainder must equal the
// block's size, and remainder must exceed header and guards. Example: 256 bytes with keep 96 leave
// a free block of 160 at offset 96. The state of the first part is left to the caller.
void LinkedHeap::SplitOff(LinkedHeapBlock* block, u32 keep, u32 remainder)
{
    u8* restStart = reinterpret_cast<u8*>(block) + keep;
    LinkedHeapBlock* rest = reinterpret_cast<LinkedHeapBlock*>(restStart);
    rest->prev = block;
    rest->next = block->next;
    if (block->next != nullptr)
    {
        block->next->prev = rest;
    }
    else
    {
        m_tail = rest;
    }
    rest->owner = block->owner;
    rest->sizeAndState = 0;
    rest->spare = 0;
    SetSize(rest, remainder);
    SetState(rest, LinkedHeapBlockState::Free);
    if (m_guardSize != 0)
    {
        // Two areas are new: the end guard of the shortened block, just in front of the rest, and
        // the front guard of the rest. The rest takes over the old block's end guard.
        HeapInternal::FillGuardWords(restStart - kGuardAreaSize, kGuardAreaSize, kLinkedHeapGuardWord);
        HeapInternal::FillGuardWords(restStart + kLinkedHeapHeaderSize, kGuardAreaSize, kLinkedHeapGuardWord);
    }
    block->next = rest;
    SetSize(block, keep);
    AppendToFreeList(rest);
}

// Takes the block out of the address chain only. The free list is separate, so a free block has to
// go through RemoveFromFreeList as well.
void LinkedHeap::Unlink(LinkedHeapBlock* block)
{
    if (block->prev != nullptr)
    {
        block->prev->next = block->next;
    }
    else
    {
        m_head = block->next;
    }
    if (block->next != nullptr)
    {
        block->next->prev = block->prev;
    }
    else
    {
        m_tail = block->prev;
    }
}

// Adds at the tail, so the first-fit search meets the entries that have been listed longest first.
// The link overwrites the first word of the block's data.
void LinkedHeap::AppendToFreeList(LinkedHeapBlock* block)
{
    u8* data = DataOf(block);
    NextFree(data) = nullptr;
    if (m_freeHead == nullptr)
    {
        m_freeHead = data;
    }
    else
    {
        NextFree(m_freeTail) = data;
    }
    m_freeTail = data;
}

// The list is singly linked, so the predecessor has to be searched for from the head; the cost
// grows with the number of free blocks. A block that is not listed leaves the list unchanged.
void LinkedHeap::RemoveFromFreeList(LinkedHeapBlock* block)
{
    u8* const data = DataOf(block);
    u8* previous = nullptr;
    for (u8* entry = m_freeHead; entry != nullptr; previous = entry, entry = NextFree(entry))
    {
        if (entry != data)
        {
            continue;
        }
        if (previous != nullptr)
        {
            NextFree(previous) = NextFree(entry);
        }
        else
        {
            m_freeHead = NextFree(entry);
        }
        // When the only entry is removed, previous is null and head and tail both become null.
        if (m_freeTail == entry)
        {
            m_freeTail = previous;
        }
        return;
    }
}

// Merges the run of free blocks that follows block, which must be free itself. current stays put
// after a merge so that its new successor is tried next: 64, 96 and 128 bytes become 160, then
// 288.
void LinkedHeap::AbsorbFreeSuccessors(LinkedHeapBlock* block)
{
    LinkedHeapBlock* current = block;
    while (current->next != nullptr && IsFree(current->next))
    {
        LinkedHeapBlock* next = current->next;
        // Example: free blocks of 10, 8 and 4 MiB. 10 + 8 reaches the limit, so the first stays
        // alone and the other two become one of 12 MiB. Free neighbours can therefore remain side
        // by side.
        if (u64(SizeOf(current)) + SizeOf(next) >= kLinkedHeapMaxBlockSize)
        {
            // The size field cannot hold the pair: the run goes on merging from the next block.
            current = next;
            continue;
        }
        // The merged block keeps its own place in the free list; only the absorbed one leaves it.
        RemoveFromFreeList(next);
        SetSize(current, SizeOf(current) + SizeOf(next));
        Unlink(next);
    }
}

// Finds the header for a caller's pointer without walking the chain, or returns null if the
// pointer does not fit into it. Address checks come first, so that nothing outside the used part
// is read as a header. Free blocks pass too; callers test the state themselves.
LinkedHeapBlock* LinkedHeap::ChainedBlockOf(void* data) const
{
    const u8* pointer = static_cast<const u8*>(data);
    const u32 dataOffset = kLinkedHeapHeaderSize + m_guardSize / 2;
    if (pointer < m_buffer + dataOffset || pointer >= m_start)
    {
        return nullptr;
    }
    const u8* start = pointer - dataOffset;
    if (u64(start - m_buffer) % kLinkedHeapGranule != 0)
    {
        return nullptr;
    }
    LinkedHeapBlock* block = BlockOf(data);
    const u32 size = SizeOf(block);
    // A block holds at least its header and guards and cannot reach past m_start.
    if (size < kLinkedHeapHeaderSize + m_guardSize || size > u64(m_start - start))
    {
        return nullptr;
    }
    // Tells whether a link may be followed: the address must lie in the used part and on a granule
    // boundary. Only then is the neighbour's own link read.
    auto isChained = [this](const LinkedHeapBlock* candidate)
    {
        const u8* p = reinterpret_cast<const u8*>(candidate);
        return p >= m_buffer && p + kLinkedHeapHeaderSize <= m_start &&
               u64(p - m_buffer) % kLinkedHeapGranule == 0;
    };
    if (block->prev == nullptr ? m_head != block : !isChained(block->prev) || block->prev->next != block)
    {
        return nullptr;
    }
    // The successor must begin exactly where this block ends; that is compared before its prev
    // link is read.
    if (block->next == nullptr
            ? m_tail != block
            : reinterpret_cast<const u8*>(block->next) != start + size || block->next->prev != block)
    {
        return nullptr;
    }
    return block;
}

// Null is ignored; foreign pointers and blocks already free are reported and left alone. A
// released block is merged with free neighbours, or returned to the untouched memory if it is the
// last one.
void LinkedHeap::Release(void* data, bool force)
{
    if (data == nullptr)
    {
        return;
    }
    LinkedHeapBlock* block = ChainedBlockOf(data);
    const bool isHeapBlock = block != nullptr;
    if (!isHeapBlock)
    {
        DEBUG_ASSERT_MSG(isHeapBlock, "Releasing a pointer that is not a block of this linked heap.");
        return;
    }
    const bool isAllocated = !IsFree(block);
    if (!isAllocated)
    {
        DEBUG_ASSERT_MSG(isAllocated, "Releasing a block that is already free.");
        return;
    }
    const LinkedHeapBlockState state = StateOf(block);
    // force only silences the warning: a locked block is released either way.
    if (state == LinkedHeapBlockState::Locked && !force)
    {
        DEBUG_WARNING("Releasing a locked block.");
    }
    // force does not help here: a fixed block stays until Reset or the end of the heap.
    if (state == LinkedHeapBlockState::Fixed)
    {
        DEBUG_WARNING("Attempted to release a fixed block.");
        return;
    }

    // State and free-list entry are set before the cases below, since both treat this block like
    // any other free one and would otherwise stop at it or miss it.
    SetState(block, LinkedHeapBlockState::Free);
    block->owner = "unnamed";
    AppendToFreeList(block);

    // Example: a used block, a free one of 96 bytes and this one of 128 at the end. m_start drops
    // by 128, then by 96, and the loop stops at the used block. When no block is left, m_start is
    // back at m_buffer.
    if (block == m_tail)
    {
        // Free blocks at the end go back to the untouched tail.
        while (m_tail != nullptr && IsFree(m_tail))
        {
            LinkedHeapBlock* last = m_tail;
            RemoveFromFreeList(last);
            m_start -= SizeOf(last);
            Unlink(last);
        }
        return;
    }

    // Goes back over the whole free run, not just one block, because free neighbours may have been
    // left unmerged.
    LinkedHeapBlock* node = block;
    while (node->prev != nullptr && IsFree(node->prev))
    {
        node = node->prev;
    }
    // The released block is not the last, so it and everything in front of it have a successor.
    DEBUG_ASSERT(node->next);
    if (node->next == nullptr)
    {
        return;
    }
    AbsorbFreeSuccessors(node);
}

// Gives the end of a block back in place; the data pointer stays valid. False means that nothing
// changed, which includes a block that is already small enough. Locked and fixed blocks can be
// shrunk as well.
bool LinkedHeap::Shrink(void* data, u32 newSize)
{
    if (data == nullptr)
    {
        return false;
    }
    LinkedHeapBlock* block = ChainedBlockOf(data);
    const bool isAllocatedBlock = block != nullptr && !IsFree(block);
    if (!isAllocatedBlock)
    {
        DEBUG_ASSERT_MSG(isAllocatedBlock,
                         "Shrinking a pointer that is not an allocated block of this linked heap.");
        return false;
    }
    const u64 needed =
        HeapInternal::RoundUp(newSize == 0 ? 1 : newSize, kLinkedHeapGranule) + m_guardSize + kLinkedHeapHeaderSize;
    const u32 size = SizeOf(block);
    if (needed >= size)
    {
        return false;
    }
    const u32 remainder = size - u32(needed);
    // The rest must make a block with data of its own: a free block keeps its free-list link there.
    if (remainder <= kLinkedHeapHeaderSize + m_guardSize)
    {
        return false;
    }
    // The last block needs no free block behind it: its end guard moves forward and m_start
    // follows. Example: from 256 to 96 bytes, m_start drops by 160.
    if (block == m_tail)
    {
        SetSize(block, u32(needed));
        if (m_guardSize != 0)
        {
            HeapInternal::FillGuardWords(reinterpret_cast<u8*>(block) + needed - kGuardAreaSize, kGuardAreaSize, kLinkedHeapGuardWord);
        }
        m_start -= remainder;
        return true;
    }
    // The rest is not merged with a free block behind it; that is left to Coalesce or to a later
    // release next to it.
    SplitOff(block, u32(needed), remainder);
    return true;
}

// Forgets every block at once, locked and fixed ones included, so all pointers handed out become
// invalid. The buffer and the guard setting are kept.
void LinkedHeap::Reset()
{
    m_freeHead = nullptr;
    m_freeTail = nullptr;
    m_head = nullptr;
    m_tail = nullptr;
    m_start = m_buffer;
}

// The step to block->next happens after the merge, so it lands on the first block that was not
// absorbed.
void LinkedHeap::Coalesce()
{
    for (LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
    {
        if (IsFree(block))
        {
            AbsorbFreeSuccessors(block);
        }
    }
}

// Counts whole blocks, with headers, guards and rounding, so the result is larger than the sum of
// the requested sizes.
u32 LinkedHeap::GetUsedSize() const
{
    u32 used = 0;
    for (const LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
    {
        if (!IsFree(block))
        {
            used += SizeOf(block);
        }
    }
    return used;
}

u32 LinkedHeap::GetUnusedSize() const
{
    u32 unused = 0;
    for (const LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
    {
        if (IsFree(block))
        {
            unused += SizeOf(block);
        }
    }
    return unused;
}

// Free blocks plus untouched memory. Example: a heap of 1024K with 300K used and 100K in free
// blocks has 624K untouched and 724K free.
u32 LinkedHeap::GetFreeBytes() const
{
    return m_size - GetUsedSize();
}

u32 LinkedHeap::GetUntouchedSize() const
{
    return u32(m_end - m_start);
}

// A block size, not a size that Alloc can serve: header and guards still have to be subtracted,
// and untouched memory may exceed the limit for one block.
u32 LinkedHeap::GetLargestFree() const
{
    u32 largest = GetUntouchedSize();
    for (u8* data = m_freeHead; data != nullptr; data = NextFree(data))
    {
        const u32 size = SizeOf(BlockOf(data));
        largest = size > largest ? size : largest;
    }
    return largest;
}

// Includes free blocks; GetFreeListCount gives those alone.
u32 LinkedHeap::GetBlockCount() const
{
    u32 count = 0;
    for (const LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
    {
        ++count;
    }
    return count;
}

u32 LinkedHeap::GetFreeListCount() const
{
    u32 count = 0;
    for (u8* data = m_freeHead; data != nullptr; data = NextFree(data))
    {
        ++count;
    }
    return count;
}

// Compares addresses along the chain and never reads through the pointer, so any address may be
// asked about. Takes time in proportion to the number of blocks; a free block counts as not valid.
bool LinkedHeap::IsValidBlock(const void* pointer) const
{
    if (pointer == nullptr)
    {
        return false;
    }
    const u8* candidate = static_cast<const u8*>(pointer) - kLinkedHeapHeaderSize - m_guardSize / 2;
    if (static_cast<const u8*>(pointer) < m_buffer + kLinkedHeapHeaderSize + m_guardSize / 2 ||
        candidate >= m_end)
    {
        return false;
    }
    for (const LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
    {
        if (reinterpret_cast<const u8*>(block) == candidate)
        {
            return !IsFree(block);
        }
    }
    return false;
}

// The guard size is part of the distance between header and data. Changing it while blocks exist
// would make DataOf and BlockOf miss them, so m_start must be at the start of the buffer.
void LinkedHeap::EnableBoundsCheck(bool enable)
{
    if (m_start != m_buffer)
    {
        DEBUG_WARNING("You can only disable/enable bounds checking when a linked heap is empty.");
        return;
    }
    m_guardSize = enable ? kLinkedHeapGuardSize : 0;
}

void LinkedHeap::CheckBounds() const
{
    if (m_guardSize == 0)
    {
        return;
    }
    // Free blocks are checked too: releasing, splitting and merging keep their outer guards
    // intact, and the free-list link lies behind the front guard.
    for (const LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
    {
        const u8* start = reinterpret_cast<const u8*>(block);
        if (!HeapInternal::AreGuardWordsIntact(start + kLinkedHeapHeaderSize, kGuardAreaSize, kLinkedHeapGuardWord))
        {
            DEBUG_PANIC("Bounds check failed at block start. %s\n", block->owner);
        }
        if (!HeapInternal::AreGuardWordsIntact(start + SizeOf(block) - kGuardAreaSize, kGuardAreaSize, kLinkedHeapGuardWord))
        {
            DEBUG_PANIC("Bounds check failed at block end.");
        }
    }
}

// Follows the chain forwards, checking that each successor links back, and expects to arrive at
// m_tail. An empty heap passes with both null.
void LinkedHeap::Validate() const
{
    const LinkedHeapBlock* node = m_head;
    // A chain can hold at most one block per header-sized step of the buffer; more means a loop.
    u32 steps = m_size / kLinkedHeapHeaderSize;
    while (node != nullptr && node->next != nullptr && steps-- > 0)
    {
        const u8* next = reinterpret_cast<const u8*>(node->next);
        if (next < m_buffer || next + kLinkedHeapHeaderSize > m_start)
        {
            break; // a link out of the used part of the buffer cannot be followed
        }
        DEBUG_ASSERT(node->next->prev == node);
        node = node->next;
    }
    // Also reports a walk that was cut short before the last block, by a stray link or by the step
    // limit.
    DEBUG_ASSERT(node == m_tail);
}

// With listBlocks set, every block and every free-list entry is printed besides the totals;
// AllocBlock asks for this when a heap in use runs out of room.
void LinkedHeap::PrintStats(bool listBlocks) const
{
    HeapInternal::PrintReportLine(
        "\nLinked heap: ============================================================================\n");
    if (listBlocks)
    {
        for (const LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
        {
            HeapInternal::PrintReportValues("Addr: %08x State: %s Block size: %06i Data size: %06i Func: %s\n",
                        u64(reinterpret_cast<std::uintptr_t>(DataOf(block))), StateName(StateOf(block)),
                        SizeOf(block), SizeOf(block) - m_guardSize - kLinkedHeapHeaderSize,
                        block->owner != nullptr ? block->owner : "Unknown");
        }
    }
    HeapInternal::PrintReportLine("\n");
    HeapInternal::PrintReportValues("Bounds check       : %s\n", m_guardSize != 0 ? "true" : "false");
    PrintSizeLine("Size used blocks   : %iK and %i bytes\n", GetUsedSize());
    PrintSizeLine("Size unused blocks : %iK and %i bytes\n", GetUnusedSize());
    PrintSizeLine("Largest free block : %iK and %i bytes\n", GetLargestFree());
    PrintSizeLine("Heap size          : %iK and %i bytes\n", m_size);
    HeapInternal::PrintReportLine(kClosingLine);
    if (listBlocks)
    {
        HeapInternal::PrintReportLine(
            "Free list entries: ======================================================================\n");
        for (u8* data = m_freeHead; data != nullptr; data = NextFree(data))
        {
            const LinkedHeapBlock* block = BlockOf(data);
            HeapInternal::PrintReportValues("Size : %i, Name: %s, Addr: %08x\n", SizeOf(block),
                        block->owner != nullptr ? block->owner : "Unknown", static_cast<const void*>(data));
        }
        HeapInternal::PrintReportLine(kClosingLine);
    }
}

// Sums count and size per owner. Owners match by pointer, so equal texts at different addresses
// get separate lines.
void LinkedHeap::PrintAllocationsByType() const
{
    MemoryPool<ListNode<AllocationGroup>> pool(256, "Memory pool (Ignore this one.)");
    List<AllocationGroup> groups;
    for (const LinkedHeapBlock* block = m_head; block != nullptr; block = block->next)
    {
        AllocationGroup* group = nullptr;
        // Free blocks are not matched with a group; each starts an entry of its own.
        if (!IsFree(block))
        {
            for (List<AllocationGroup>::Iterator it = groups.Begin(); it.IsValid(); ++it)
            {
                if (it.Current().owner == block->owner)
                {
                    group = &it.Current();
                    break;
                }
            }
        }
        if (group != nullptr)
        {
            ++group->count;
            group->total += SizeOf(block);
            continue;
        }
        ListNode<AllocationGroup>* node = pool.Alloc();
        // Without a node for a new group the block is left out of the report, while later blocks
        // of known owners are still counted.
        if (node == nullptr)
        {
            continue;
        }
        node->value.owner = block->owner;
        node->value.count = 1;
        node->value.total = SizeOf(block);
        groups.AddTail(node);
    }
    HeapInternal::PrintReportLine("Allocations by type: ====================================================================\n");
    for (List<AllocationGroup>::Iterator it = groups.Begin(); it.IsValid(); ++it)
    {
        const AllocationGroup& group = it.Current();
        // Each * takes its column width from the arguments: 5 for the count and 10 for the total.
        HeapInternal::PrintReportValues("Allocations: %*i - Total size: %*i - '%s'\n", 5, group.count, 10, group.total,
                    group.owner);
    }
    HeapInternal::PrintReportLine(kClosingLine);
    groups.Clear();
}
} // namespace Vellum
