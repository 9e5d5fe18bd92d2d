// The process-wide list of live tracked blocks, with memory markers, queries, the dump and the leak report.
// The list runs through the blocks' own headers, so adding and removing a block allocates nothing; the
// listings' snapshots take memory straight from the system heap and are never tracked themselves.
#pragma once

#include "engine/memory/VellumNew.h"
#include "engine/memory/memorytracker_internal.h"
#include "engine/threading/spinlock.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <sys/single_threaded.h>
#include <vector>

namespace Vellum
{
// Hands the tracker's snapshots out of the system heap, never through the tracked operators.
template <typename T>
struct BlockSetAllocator
{
    using value_type = T;
    BlockSetAllocator() = default;
    template <typename U>
    BlockSetAllocator(const BlockSetAllocator<U>&)
    {
    }
    T* allocate(size_t n)
    {
        void* p = std::malloc(n * sizeof(T));
        if (p == nullptr)
        {
            std::abort();
        }
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t) { std::free(p); }
    size_t max_size() const { return 0x7FFFFFFF; }
    template <typename U>
    bool operator==(const BlockSetAllocator<U>&) const
    {
        return true;
    }
};

class MemoryTracker
{
public:
    // Created by the first tracked allocation; destroyed at exit after everything created later, printing
    // the leak report.
    static MemoryTracker& GetInstance()
    {
        static MemoryTracker s_instance;
        return s_instance;
    }
    ~MemoryTracker();

    // The marker id a block allocated now carries.
    u32 CurrentBlockMarker() const
    {
        return MemoryInternal::s_disableMarkers.load(std::memory_order_relaxed) != 0 ? 0 : m_currentMarker;
    }
    // Puts a block, its fields already written, at the head of the list.
    void AddBlock(Block* header)
    {
        ListGuard guard(m_lock);
        header->previous = &m_live;
        header->next = m_live.next;
        m_live.next->previous = header;
        m_live.next = header;
        ++m_blockCount;
    }
    void RemoveBlock(Block* header)
    {
        ListGuard guard(m_lock);
        // A block that is not in the list (allocated while nothing was tracked) has null links and is left
        // alone.
        if (header->next != nullptr)
        {
            header->next->previous = header->previous;
            header->previous->next = header->next;
            header->previous = nullptr;
            header->next = nullptr;
            --m_blockCount;
        }
    }
    u32 PushMarker();
    void ReleaseMarker(u32 markerID, bool dump);
    void ClearMarkers(u32 markerID);
    MemoryBlockInfo* GetBlocks(u32& count, u32 firstMarker, u32 lastMarker);
    void Dump(u32 firstMarker, u32 lastMarker);
    u32 GetBlockCount();

private:
    // Holds m_lock for its scope, or nothing while the process has a single thread: glibc clears
    // __libc_single_threaded before it starts a second one, so no other thread can be inside the list then
    // (the list's updates start none), and the atomic exchange, the dearest part of a tracked allocation
    // after its stack, is saved. The choice is made once, so a release always matches its take.
    class ListGuard
    {
    public:
        explicit ListGuard(SpinLock& lock) : m_lock(__libc_single_threaded ? nullptr : &lock)
        {
            if (m_lock != nullptr)
            {
                m_lock->lock();
            }
        }
        ~ListGuard()
        {
            if (m_lock != nullptr)
            {
                m_lock->unlock();
            }
        }
        ListGuard(const ListGuard&) = delete;
        ListGuard& operator=(const ListGuard&) = delete;

    private:
        SpinLock* m_lock;
    };

    using BlockList = std::vector<Block*, BlockSetAllocator<Block*>>;

    MemoryTracker();
    // With m_lock held: writes the live blocks whose marker id lies in [firstMarker, lastMarker] to out in
    // ascending header-address order, the order of every listing, and returns their number. out holds room
    // for m_blockCount entries.
    size_t CollectBlocks(Block** out, u32 firstMarker, u32 lastMarker) const;

    // Guards the list and its count; held only for the list's own updates and walks, never around a call
    // that could allocate through the tracked operators, so nothing takes it again on the same thread. Taken
    // twice in every tracked new and delete once the process has a second thread (see ListGuard): a spin
    // lock, the cheapest to take when nobody holds it.
    SpinLock m_lock;
    // The head of the circular list of live blocks; only its links are used. Guarded by m_lock.
    Block m_live;
    size_t m_blockCount = 0;
    u32 m_currentMarker = 0;
};
} // namespace Vellum
