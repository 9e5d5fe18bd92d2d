// The shared pool behind the standard-container allocator: groups, their block chains and free lists.
#include "engine/memory/stlpoolallocator.h"

#include <cstdint>
#include <new>

namespace Vellum
{
struct StlPoolBlock;

// Header at the start of one chunk; its blocks follow back to back up to end. Each block is on the
// address chain (next, prev), and the free ones are also on the list that starts at firstFree.
// numBlocksFree must match that list's length, as AllocateFromGroup skips the group when it is 0.
struct StlPoolGroup
{
    u32 numBlocksTotal;
    u32 numBlocksFree;
    StlPoolGroup* next;
    StlPoolBlock* firstFree;
    u8* end; // the group's start plus its size
};

// Holds no size: a block's data runs to the next block's header, or to the group's end for the
// last one. Splitting and joining therefore change sizes just by editing next and prev.
struct StlPoolBlock
{
    StlPoolGroup* group;
    StlPoolBlock* next; // next block in address order, null for the last
    StlPoolBlock* prev; // previous block in address order, null for the first
    // The link that points at this block on the free list (the group's firstFree or the previous free
    // block's first data word); null while the block is allocated.
    StlPoolBlock** prevFree;
};
static_assert(sizeof(StlPoolGroup) == kStlPoolGroupHeaderSize);
static_assert(sizeof(StlPoolBlock) == kStlPoolBlockHeaderSize);

namespace
{
constexpr std::align_val_t kGroupAlignment{16};

u64 RoundUp(u64 value, u64 granule)
{
    return (value + granule - 1) / granule * granule;
}

u8* DataOf(StlPoolBlock* block)
{
    return reinterpret_cast<u8*>(block) + kStlPoolBlockHeaderSize;
}

StlPoolBlock* FirstBlockOf(StlPoolGroup* group)
{
    return reinterpret_cast<StlPoolBlock*>(reinterpret_cast<u8*>(group) + kStlPoolGroupHeaderSize);
}

// A free block keeps the next free block in its first data word.
StlPoolBlock*& NextFree(StlPoolBlock* block)
{
    return *reinterpret_cast<StlPoolBlock**>(DataOf(block));
}

u32 DataSizeOf(StlPoolBlock* block)
{
    const u8* limit = block->next != nullptr ? reinterpret_cast<u8*>(block->next) : block->group->end;
    return u32(limit - DataOf(block));
}

// Links block into the free list at link (in front of what link pointed at).
void PushFree(StlPoolBlock** link, StlPoolBlock* block)
{
    NextFree(block) = *link;
    block->prevFree = link;
    if (*link != nullptr)
    {
        (*link)->prevFree = &NextFree(block);
    }
    *link = block;
    ++block->group->numBlocksFree;
}

// prevFree points at the link itself, not at a block, so the head and a middle block are removed
// the same way, without walking the list.
void UnlinkFree(StlPoolBlock* block)
{
    StlPoolBlock* following = NextFree(block);
    *block->prevFree = following;
    if (following != nullptr)
    {
        following->prevFree = block->prevFree;
    }
    // Null marks the block as allocated; Free and its joining steps rely on this.
    block->prevFree = nullptr;
    --block->group->numBlocksFree;
}

// Joins the block after block into it; the absorbed block must already be off the free list.
void AbsorbNext(StlPoolBlock* block)
{
    // Two neighbours with 32 data bytes each become one with 96, since the absorbed header turns
    // into data. numBlocksFree is not touched, as the absorbed block is not counted in it at this
    // point.
    StlPoolBlock* absorbed = block->next;
    block->next = absorbed->next;
    if (absorbed->next != nullptr)
    {
        absorbed->next->prev = block;
    }
    --block->group->numBlocksTotal;
}
} // namespace

StlPoolAllocatorPool::StlPoolAllocatorPool(u32 groupSize, bool canGrow)
    : m_refCount(0), m_canGrow(canGrow), m_groupSize(groupSize), m_firstGroup(nullptr)
{
}

// Groups go back to the heap only here; Free keeps a group even when all its blocks are free.
StlPoolAllocatorPool::~StlPoolAllocatorPool()
{
    StlPoolGroup* head = m_firstGroup;
    while (head != nullptr)
    {
        DEBUG_ASSERT_MSG(
            head->numBlocksFree == head->numBlocksTotal,
            "Memory leak detected, not all allocations have been freed while trying to delete the "
            "current group!");
        StlPoolGroup* next = head->next;
        ::operator delete[](head, kGroupAlignment);
        head = next;
    }
}

void StlPoolAllocatorPool::AddRef()
{
    m_refCount.Increment();
}

void StlPoolAllocatorPool::Release()
{
    if (m_refCount.Decrement() == 0)
    {
        delete this;
    }
}

u32 StlPoolAllocatorPool::GetMaxSize() const
{
    return m_canGrow ? 0x7FFFFFFFu : m_groupSize;
}

void* StlPoolAllocatorPool::AllocateFromGroup(StlPoolGroup* group, u32 bytes)
{
    if (group->numBlocksFree == 0)
    {
        return nullptr;
    }
    for (StlPoolBlock* block = group->firstFree; block != nullptr; block = NextFree(block))
    {
        const u32 dataSize = DataSizeOf(block);
        if (dataSize < bytes)
        {
            continue;
        }
        const u64 rounded = RoundUp(bytes, kStlPoolGranule);
        // Splits only when the remainder can hold a header and 16 data bytes. In a fresh 512-byte
        // group, 20 bytes round to 32 and 512 >= 32 + 32 + 16, so the rest keeps 512 - 32 - 32 =
        // 448. A 64-byte block asked for 32 is handed out whole, as 64 < 80.
        if (dataSize >= rounded + kStlPoolBlockHeaderSize + kStlPoolGranule)
        {
            StlPoolBlock* rest = reinterpret_cast<StlPoolBlock*>(DataOf(block) + rounded);
            rest->group = group;
            rest->next = block->next;
            rest->prev = block;
            if (block->next != nullptr)
            {
                block->next->prev = rest;
            }
            block->next = rest;
            ++group->numBlocksTotal;
            // Puts rest right behind block on the free list, so that UnlinkFree leaves rest in
            // block's place. This must come before block is unlinked, while its first data word is
            // still a list link.
            PushFree(&NextFree(block), rest);
        }
        UnlinkFree(block);
        return DataOf(block);
    }
    return nullptr;
}

StlPoolGroup* StlPoolAllocatorPool::CreateGroup(u32 request)
{
    u32 newSize = m_groupSize;
    if (m_canGrow && request > newSize)
    {
        newSize = request;
    }
    const u32 size = request;
    DEBUG_ASSERT_MSG(size <= newSize, "Can't allocate a contiguous block of the requested size!");
    const u64 payload = RoundUp(newSize, kStlPoolPayloadGranule);
    // A request of 700 in a growing 512-byte pool gives a payload of 704 and a chunk of 704 + 32 +
    // 32 = 768 bytes.
    const u64 groupBytes = payload + kStlPoolGroupHeaderSize + kStlPoolBlockHeaderSize;
    StlPoolGroup* newGroup =
        static_cast<StlPoolGroup*>(::operator new[](size_t(groupBytes), kGroupAlignment, std::nothrow));
    DEBUG_ASSERT_MSG(newGroup != NULL, "Out of memory!");
    if (newGroup == nullptr)
    {
        return nullptr;
    }
    newGroup->numBlocksTotal = 1;
    newGroup->numBlocksFree = 0;
    newGroup->next = m_firstGroup;
    newGroup->firstFree = nullptr;
    newGroup->end = reinterpret_cast<u8*>(newGroup) + groupBytes;
    StlPoolBlock* block = FirstBlockOf(newGroup);
    block->group = newGroup;
    block->next = nullptr;
    block->prev = nullptr;
    block->prevFree = nullptr;
    PushFree(&newGroup->firstFree, block);
    m_firstGroup = newGroup;
    return newGroup;
}

void* StlPoolAllocatorPool::Allocate(u32 bytes)
{
    // Every block's data must hold the free-list link once it is given back.
    if (bytes == 0)
    {
        bytes = 1;
    }
    void* res = nullptr;
    for (StlPoolGroup* group = m_firstGroup; group != nullptr && res == nullptr; group = group->next)
    {
        res = AllocateFromGroup(group, bytes);
    }
    // A pool that cannot grow still makes its one group here, on the first request.
    if (res == nullptr && (m_canGrow || m_firstGroup == nullptr))
    {
        StlPoolGroup* group = CreateGroup(bytes);
        if (group != nullptr)
        {
            res = AllocateFromGroup(group, bytes);
            DEBUG_ASSERT(res != NULL);
        }
    }
    if (res == nullptr)
    {
        DEBUG_ASSERT_MSG(res != NULL, "Not enough memory for node memory pool");
    }
    return res;
}

// Walks no block chain: it finds the group by address range, then accepts the header just before
// pointer only if its links agree with its neighbours.
StlPoolBlock* StlPoolAllocatorPool::ChainedBlockOf(void* pointer) const
{
    const u8* data = static_cast<const u8*>(pointer);
    for (StlPoolGroup* group = m_firstGroup; group != nullptr; group = group->next)
    {
        u8* first = reinterpret_cast<u8*>(FirstBlockOf(group));
        if (data < first + kStlPoolBlockHeaderSize || data >= group->end)
        {
            continue;
        }
        // Tests an address before it is read as a header: block headers sit at multiples of 16
        // from the first one, inside the group.
        auto isBlockStart = [first, group](const u8* candidate)
        {
            return candidate >= first && candidate + kStlPoolBlockHeaderSize <= group->end &&
                   u64(candidate - first) % kStlPoolGranule == 0;
        };
        const u8* start = data - kStlPoolBlockHeaderSize;
        if (!isBlockStart(start))
        {
            return nullptr;
        }
        StlPoolBlock* block = reinterpret_cast<StlPoolBlock*>(const_cast<u8*>(start));
        if (block->group != group)
        {
            return nullptr;
        }
        // Only the group's first block has no prev; any other must be the next of its prev. A
        // header absorbed by a join fails here, as its prev's next now passes over it.
        if (block->prev == nullptr
                ? start != first
                : !isBlockStart(reinterpret_cast<const u8*>(block->prev)) || block->prev->next != block)
        {
            return nullptr;
        }
        if (block->next != nullptr &&
            (!isBlockStart(reinterpret_cast<const u8*>(block->next)) || block->next->prev != block))
        {
            return nullptr;
        }
        return block;
    }
    return nullptr;
}

void StlPoolAllocatorPool::Free(void* pointer)
{
    if (pointer == nullptr)
    {
        return;
    }
    StlPoolBlock* block = ChainedBlockOf(pointer);
    const bool isPoolBlock = block != nullptr;
    if (!isPoolBlock)
    {
        DEBUG_ASSERT_MSG(isPoolBlock, "Freeing a pointer that is not a block of this pool.");
        return;
    }
    StlPoolBlock** prevFree = block->prevFree;
    if (prevFree != NULL)
    {
        // Already on the free list: linking it a second time would break the list.
        DEBUG_ASSERT(prevFree == NULL);
        return;
    }
    // Joining on both sides keeps free blocks from lying next to each other. Freeing B between
    // free A and C, 32 data bytes each: C is unlinked and joined to B, then A absorbs B and ends
    // with 160 bytes; the total drops from 3 to 1.
    while (block->next != nullptr && block->next->prevFree != nullptr)
    {
        UnlinkFree(block->next);
        AbsorbNext(block);
    }
    if (block->prev != nullptr && block->prev->prevFree != nullptr)
    {
        // The previous block is already on the free list and keeps its place and its count, so
        // block is not pushed.
        AbsorbNext(block->prev);
    }
    else
    {
        PushFree(&block->group->firstFree, block);
    }
}

u32 StlPoolAllocatorPool::GetGroupCount() const
{
    u32 count = 0;
    for (StlPoolGroup* group = m_firstGroup; group != nullptr; group = group->next)
    {
        ++count;
    }
    return count;
}

bool StlPoolAllocatorPool::GetGroupInfo(u32 index, StlPoolGroupInfo& info) const
{
    StlPoolGroup* group = m_firstGroup;
    for (u32 i = 0; i < index && group != nullptr; ++i)
    {
        group = group->next;
    }
    if (group == nullptr)
    {
        return false;
    }
    info.address = group;
    // After one 20-byte allocation from a 512-byte group, the size is 576, with 2 blocks in total,
    // 1 free and a largest free data size of 448.
    info.size = u32(group->end - reinterpret_cast<u8*>(group));
    info.numBlocksTotal = group->numBlocksTotal;
    info.numBlocksFree = group->numBlocksFree;
    info.largestFreeDataSize = 0;
    for (StlPoolBlock* block = group->firstFree; block != nullptr; block = NextFree(block))
    {
        const u32 dataSize = DataSizeOf(block);
        info.largestFreeDataSize = dataSize > info.largestFreeDataSize ? dataSize : info.largestFreeDataSize;
    }
    return true;
}
} // namespace Vellum
