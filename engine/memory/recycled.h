// Gives a class its own operator new and delete over a free list of blocks of its size: objects that are
// made and deleted again and again (a notice queued each time something happens) reuse the blocks of the
// ones before them, so a program in a steady state stops going to the heap for them. The blocks are kept
// for the program's life and stay reachable from the list; an allocation of another size (a class derived
// from T) goes to the global operators.
//
//     class FinishedNotice final : public NoticeBase, public Recycled<FinishedNotice> { ... };
#pragma once

#include "engine/memory/freelist.h"

#include <cstddef>
#include <new>

namespace Vellum
{
// Used by one thread at a time, like the free list under it.
template <typename T> class Recycled
{
public:
    static void* operator new(std::size_t size)
    {
        if (size != sizeof(T))
        {
            return ::operator new(size);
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
        Blocks().Free(block);
    }

    // The blocks waiting for the next object.
    static u32 GetRecycledCount() { return Blocks().GetCount(); }

protected:
    Recycled() = default;
    ~Recycled() = default;

private:
    // Made on first use and never destroyed, so an object deleted during the program's exit still has a
    // list to go back to.
    static FreeList& Blocks()
    {
        static FreeList* s_blocks = new FreeList(nullptr, u32(sizeof(T)));
        return *s_blocks;
    }
};
} // namespace Vellum
