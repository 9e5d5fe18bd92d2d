// The live tracked blocks, one list per thread, with memory markers, queries, the dump and the leak report.
// The lists run through the blocks' own headers, so adding and removing a block allocates nothing; the
// lists themselves and the listings' snapshots take memory straight from the system heap and are never
// tracked themselves.
#pragma once

#include "engine/memory/VellumNew.h"
#include "engine/threading/spinlock.h"

#include <atomic>
#include <cstdlib>
#include <limits>
#include <new>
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

    void AddBlock(Block* header, u32 size);
    // Takes the block out of its list. False when the block was freed by a thread other than the one whose
    // list holds it: that list's thread (or the next listing) then gives it back to the system heap, and
    // the caller must not.
    bool RemoveBlock(Block* header);
    u32 PushMarker();
    void ReleaseMarker(u32 markerID, bool dump);
    void ClearMarkers(u32 markerID);
    MemoryBlockInfo* GetBlocks(u32& count, u32 firstMarker, u32 lastMarker);
    void Dump(u32 firstMarker, u32 lastMarker);
    u32 GetBlockCount();

    // The list of live blocks allocated by one thread. Only its thread links and unlinks blocks in it, with
    // no atomic read-modify-write: it marks itself busy, and a listing, which marks every list stopped,
    // waits until no thread is busy (a process-wide barrier makes the two marks visible to each other, see
    // StopOwners). A block freed by another thread is pushed on the list's stack of remote frees, which its
    // thread or the next listing empties. A list whose thread has ended is taken over by the next new
    // thread; until then other threads change it under the registry lock.
    struct alignas(64) ThreadList
    {
        Block live;       // the head of the circular list; only its links are used
        size_t count = 0; // blocks in the list, the remote frees not yet taken out included
        u32 id = 0;       // the list's number, from 1, as block headers record it
        std::atomic<u32> busy{0};
        std::atomic<u32> stopped{0};
        std::atomic<bool> owned{false};
        // Linked through each block's first return address, which a freed block no longer needs.
        std::atomic<Block*> remoteFrees{nullptr};
    };

    // Gives the calling thread's list up as the thread ends.
    void ReleaseThreadList(ThreadList* list);

private:
    using BlockList = std::vector<Block*, BlockSetAllocator<Block*>>;
    static constexpr u32 kMaxLists = 1024;

    MemoryTracker();
    // The calling thread's list, taken or made on its first block; null when the thread has ended or no
    // list is left (its blocks then go to the shared list).
    ThreadList* ListOfThisThread();
    // Takes m_registryLock and stops every list's thread outside its updates, emptying every list's remote
    // frees; from then on the lists hold exactly the live blocks and stay as they are until ResumeAll.
    void StopAll();
    void ResumeAll();
    // With every list stopped: the live blocks in all lists.
    size_t CountBlocks() const;
    // With every list stopped: writes the live blocks whose marker id lies in [firstMarker, lastMarker] to
    // out in ascending header-address order, the order of every listing, and returns their number. out
    // holds room for CountBlocks() entries.
    size_t CollectBlocks(Block** out, u32 firstMarker, u32 lastMarker) const;

    // Taken by listings, by the making, taking over and giving up of lists, and around every change to a
    // list that no live thread owns; never held around a call that could allocate through the tracked
    // operators.
    SpinLock m_registryLock;
    // Lists 1 to m_listCount; the first is the shared list, never owned.
    std::atomic<ThreadList*> m_lists[kMaxLists] = {};
    std::atomic<u32> m_listCount{0};
    ThreadList m_shared;
    u32 m_currentMarker = 0;
};
} // namespace Vellum
