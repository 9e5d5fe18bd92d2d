// Gives a class its own operator new and delete over a free list of blocks of its size: objects that are
// made and deleted again and again (a notice queued each time something happens) reuse the blocks of the
// ones before them, so a program in a steady state stops going to the heap for them. The list keeps its
// blocks until the program exits, when it gives them back (so the leak report at exit shows only real
// leaks); an object deleted after that returns its block to the heap at once. An allocation of another size
// (a class derived from T) goes to the global operators.
//
//     class FinishedNotice final : public NoticeBase, public Recycled<FinishedNotice> { ... };
#pragma once

#include "engine/memory/freelist.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <new>

namespace Vellum
{
// Objects may be made and deleted on any thread: the free list under it is used under a lock of its own.
template <typename T> class Recycled
{
public:
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(T))
        {
            return ::operator new(size);
        }
        std::lock_guard<std::mutex> guard(s_lock);
        if (s_closed.load(std::memory_order_relaxed))
        {
            return ::operator new[](size); // the array form, as the list's own blocks
        }
        return Blocks().Alloc(nullptr);
    }

    static void operator delete(void* block, std::size_t size)
    {
        if (block == nullptr)
        {
            return;
        }
        if (size != sizeof(T))
        {
            ::operator delete(block);
            return;
        }
        std::lock_guard<std::mutex> guard(s_lock);
        if (s_closed.load(std::memory_order_relaxed))
        {
            ::operator delete[](block);
            return;
        }
        Blocks().Free(block);
    }

    // The blocks waiting for the next object.
    static u32 GetRecycledCount()
    {
        std::lock_guard<std::mutex> guard(s_lock);
        return s_closed.load(std::memory_order_relaxed) ? 0 : Blocks().GetCount();
    }

protected:
    Recycled() = default;
    ~Recycled() = default;

private:
    // Made on first use and destroyed at exit, before anything made earlier (the memory tracker among them):
    // it closes the list, then the free list's own destructor gives the blocks back.
    class ClosingFreeList final : public FreeList
    {
    public:
        ClosingFreeList() : FreeList(nullptr, u32(sizeof(T))) {}
        ~ClosingFreeList()
        {
            std::lock_guard<std::mutex> guard(s_lock);
            s_closed.store(true, std::memory_order_relaxed);
        }
    };

    static FreeList& Blocks()
    {
        static ClosingFreeList s_blocks;
        return s_blocks;
    }

    // Constant-initialised with trivial destructors, so both can still be used after the list is gone.
    static inline std::atomic<bool> s_closed{false};
    static inline std::mutex s_lock;
};
} // namespace Vellum
