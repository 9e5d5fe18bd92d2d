// An allocator for the standard containers that takes their memory from a private pool of block groups
// instead of the global heap: each group is one chunk managed as a small first-fit heap of variable-size
// blocks. All copies of an allocator (rebound ones included) share one reference-counted pool.
//
//   StlPoolAllocatorPool* pool = new StlPoolAllocatorPool(512, true);
//   std::vector<u16, StlPoolAllocator<u16, 512>> indices{StlPoolAllocator<u16, 512>(pool)};
#pragma once

#include "engine/debug/debugreport.h"
#include "engine/threading/atomic.h"
#include "engine/types/basictypes.h"

#include <cstddef>

namespace Vellum
{
// Layout. The engine's 32-bit layout has a 20-byte group header (block counts, next group, first free
// block, group end), 16-byte block headers (group, next, previous, free-list back link) and requests
// rounded to 8 bytes for splitting. Here the links are 8 bytes and every data pointer stays 16-byte
// aligned: both headers are 32 bytes and requests are rounded to 16. Group payloads are rounded to 16 on
// both.
constexpr u32 kStlPoolGroupHeaderSize32 = 20;
constexpr u32 kStlPoolBlockHeaderSize32 = 16;
constexpr u32 kStlPoolGranule32 = 8;
constexpr u32 kStlPoolGroupHeaderSize = 32;
constexpr u32 kStlPoolBlockHeaderSize = 32;
constexpr u32 kStlPoolGranule = 16;
constexpr u32 kStlPoolPayloadGranule = 16;

struct StlPoolGroup;
struct StlPoolBlock;

// What one group looks like, for reports and tests.
struct StlPoolGroupInfo
{
    const void* address; // the group's start
    u32 size;            // header and payload in bytes
    u32 numBlocksTotal;
    u32 numBlocksFree;
    u32 largestFreeDataSize; // 0 when no block is free
};

// The pool shared by the copies of an allocator. Made with new; the allocators that hold it delete it with
// their last reference (a pool that never gets one must be deleted by its maker). Only the reference
// count is atomic: the groups belong to one thread at a time.
class StlPoolAllocatorPool
{
public:
    // groupSize: the payload of a new group in bytes. canGrow: whether groups may be added once one
    // exists, and be made larger than groupSize for a large request.
    StlPoolAllocatorPool(u32 groupSize, bool canGrow);
    StlPoolAllocatorPool(const StlPoolAllocatorPool&) = delete;
    StlPoolAllocatorPool& operator=(const StlPoolAllocatorPool&) = delete;

    void AddRef();
    // Deletes the pool and its groups with the last reference; blocks still allocated then are reported.
    void Release();

    // bytes from the first group (newest first) that has a large enough free block, 16-byte aligned; null
    // (reported) when no group can serve and none may be added.
    void* Allocate(u32 bytes);
    // Gives a block back. Null is ignored; a pointer that is not an allocated block of this pool is
    // reported and changes nothing.
    void Free(void* pointer);
    // The largest request a container may make: 0x7FFFFFFF when the pool can grow, else the group size.
    u32 GetMaxSize() const;

    u32 GetGroupSize() const { return m_groupSize; }
    bool CanGrow() const { return m_canGrow; }
    s32 GetRefCount() const { return m_refCount.Get(); }
    u32 GetGroupCount() const;
    // Group index 0 is the newest. False for an index past the last group.
    bool GetGroupInfo(u32 index, StlPoolGroupInfo& info) const;

private:
    ~StlPoolAllocatorPool();
    StlPoolGroup* CreateGroup(u32 request);
    void* AllocateFromGroup(StlPoolGroup* group, u32 bytes);
    // The block header of pointer when it is a block of one of this pool's groups; null otherwise.
    StlPoolBlock* ChainedBlockOf(void* pointer) const;

    AtomicInt32 m_refCount;
    bool m_canGrow;
    u32 m_groupSize;
    StlPoolGroup* m_firstGroup; // the newest group; groups are chained newest first
};

// The standard allocator over a shared pool. N is the group payload in bytes of the pool that a
// default-constructed allocator makes for itself (allowed to grow).
template <typename T, u32 N> class StlPoolAllocator
{
public:
    static_assert(alignof(T) <= 16, "pool blocks are aligned to 16 bytes");
    using value_type = T;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;

    template <typename U> struct rebind
    {
        using other = StlPoolAllocator<U, N>;
    };

    StlPoolAllocator() : m_pool(new StlPoolAllocatorPool(N, true)) { m_pool->AddRef(); }
    // Takes a reference on pool.
    explicit StlPoolAllocator(StlPoolAllocatorPool* pool) : m_pool(pool) { AddRef(); }
    StlPoolAllocator(const StlPoolAllocator& other) : m_pool(other.m_pool) { AddRef(); }
    template <typename U> StlPoolAllocator(const StlPoolAllocator<U, N>& other) : m_pool(other.GetPool())
    {
        AddRef();
    }
    StlPoolAllocator& operator=(const StlPoolAllocator& other)
    {
        StlPoolAllocatorPool* previous = m_pool;
        m_pool = other.m_pool;
        AddRef();
        if (previous != nullptr)
        {
            previous->Release();
        }
        return *this;
    }
    ~StlPoolAllocator()
    {
        if (m_pool != nullptr)
        {
            m_pool->Release();
        }
    }

    // Memory for n objects; null (reported) when the pool cannot serve it. Standard containers do not
    // expect null: size pools so that they can serve, or let them grow.
    T* allocate(size_type n)
    {
        const bool fits = m_pool != nullptr && n <= max_size();
        if (!fits)
        {
            DEBUG_ASSERT_MSG(fits, "The pool allocator cannot serve a request of this size.");
            return nullptr;
        }
        return static_cast<T*>(m_pool->Allocate(u32(n * sizeof(T))));
    }
    void deallocate(T* pointer, size_type)
    {
        if (m_pool != nullptr)
        {
            m_pool->Free(pointer);
        }
    }
    size_type max_size() const { return m_pool != nullptr ? m_pool->GetMaxSize() / sizeof(T) : 0; }

    StlPoolAllocatorPool* GetPool() const { return m_pool; }

    template <typename U> bool operator==(const StlPoolAllocator<U, N>& other) const
    {
        return m_pool == other.GetPool();
    }

private:
    void AddRef()
    {
        if (m_pool != nullptr)
        {
            m_pool->AddRef();
        }
    }

    StlPoolAllocatorPool* m_pool;
};
} // namespace Vellum
