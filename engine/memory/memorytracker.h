// The process-wide set of live tracked blocks, with memory markers, queries, the dump and the leak report.
// Its own bookkeeping takes memory straight from the system heap and is never tracked itself.
#pragma once

#include "engine/memory/VellumNew.h"
#include "engine/threading/criticalsection.h"

#include <cstdlib>
#include <limits>
#include <new>
#include <set>

namespace Vellum
{
// Hands the tracker's set nodes out of the system heap, never through the tracked operators.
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
    static MemoryTracker& GetInstance();
    ~MemoryTracker();

    void AddBlock(Block* header, u32 size);
    void RemoveBlock(Block* header);
    u32 PushMarker();
    void ReleaseMarker(u32 markerID, bool dump);
    void ClearMarkers(u32 markerID);
    MemoryBlockInfo* GetBlocks(u32& count, u32 firstMarker, u32 lastMarker);
    void Dump(u32 firstMarker, u32 lastMarker);
    u32 GetBlockCount();

private:
    using BlockSet = std::set<Block*, std::less<Block*>, BlockSetAllocator<Block*>>;

    MemoryTracker();

    CriticalSection m_lock;
    BlockSet m_blocks;
    u32 m_currentMarker = 0;
};
} // namespace Vellum
