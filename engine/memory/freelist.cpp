// The free list: recycling, clearing and the consistency check against its backing heap.
#include "engine/memory/freelist.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/stackheap.h"

#include <cstdint>
#include <new>

namespace Vellum
{
namespace
{
void*& NextOf(void* object)
{
    return *static_cast<void**>(object);
}
} // namespace

FreeList::FreeList(StackHeap* backingHeap, u32 objectSize)
    : m_backingHeap(backingHeap), m_objectSize(objectSize), m_head(nullptr)
{
    if (objectSize == 0)
    {
        DEBUG_PANIC("Free list: Object size cannot be zero.");
    }
}

FreeList::~FreeList()
{
    Clear();
}

u32 FreeList::AllocationSize() const
{
    return m_objectSize < sizeof(void*) ? u32(sizeof(void*)) : m_objectSize;
}

void* FreeList::Alloc(const char* owner)
{
    if (m_head == nullptr)
    {
        if (m_backingHeap != nullptr)
        {
            return m_backingHeap->Alloc(AllocationSize(), owner);
        }
        return ::operator new[](AllocationSize());
    }
    Lock();
    void* object = m_head;
    m_head = NextOf(object);
    Unlock();
    return object;
}

void FreeList::Free(void* p)
{
    DEBUG_ASSERT(p);
    if (p == nullptr)
    {
        return;
    }
    // Listing the first entry again would link it to itself and hand it out for ever.
    if (p == m_head)
    {
        DEBUG_ASSERT_MSG(p != m_head, "Free list: this object is already on the list.");
        return;
    }
    Lock();
    NextOf(p) = m_head;
    m_head = p;
    Unlock();
}

u32 FreeList::CountDistinct() const
{
    if (m_head == nullptr)
    {
        return 0;
    }
    // Floyd's walk: the tortoise and the hare meet inside a loop, if there is one.
    void* slow = m_head;
    void* fast = m_head;
    bool looped = false;
    while (fast != nullptr && NextOf(fast) != nullptr)
    {
        slow = NextOf(slow);
        fast = NextOf(NextOf(fast));
        if (slow == fast)
        {
            looped = true;
            break;
        }
    }
    if (!looped)
    {
        u32 count = 0;
        for (void* object = m_head; object != nullptr; object = NextOf(object))
        {
            ++count;
        }
        return count;
    }
    // Entries before the loop, then the loop's length.
    u32 beforeLoop = 0;
    slow = m_head;
    while (slow != fast)
    {
        slow = NextOf(slow);
        fast = NextOf(fast);
        ++beforeLoop;
    }
    u32 loopLength = 1;
    for (void* object = NextOf(slow); object != slow; object = NextOf(object))
    {
        ++loopLength;
    }
    return beforeLoop + loopLength;
}

void FreeList::Clear()
{
    const u32 count = CountDistinct();
    if (m_backingHeap == nullptr)
    {
        void* object = m_head;
        for (u32 i = 0; i < count; ++i)
        {
            void* next = NextOf(object);
            ::operator delete[](object);
            object = next;
        }
    }
    m_head = nullptr;
}

u32 FreeList::GetCount() const
{
    return CountDistinct();
}

void FreeList::Validate() const
{
    const bool hasBackingHeap = m_backingHeap != nullptr;
    if (!hasBackingHeap)
    {
        DEBUG_ASSERT_MSG(hasBackingHeap, "Free list: only a list with a backing heap can be validated.");
        return;
    }
    const std::uintptr_t heapstart = reinterpret_cast<std::uintptr_t>(m_backingHeap->GetBuffer());
    const std::uintptr_t heapend = heapstart + m_backingHeap->GetSize();
    const std::uintptr_t obs = m_objectSize;
    // A repeated entry closes a loop: walk to its second appearance once, so that it is compared with its
    // first, and stop there.
    const u32 entries = CountDistinct();
    u32 index = 0;
    void* object = m_head;
    const u32 walk = entries + 1;
    for (; index < walk && object != nullptr; ++index, object = NextOf(object))
    {
        const std::uintptr_t ut = reinterpret_cast<std::uintptr_t>(object);
        // clang-format off
        DEBUG_ASSERT(ut>=heapstart && ut<heapend);
        // clang-format on
        void* earlier = m_head;
        for (u32 before = 0; before < index; ++before, earlier = NextOf(earlier))
        {
            const std::uintptr_t utt = reinterpret_cast<std::uintptr_t>(earlier);
            // clang-format off
            DEBUG_ASSERT(utt <= (ut-obs) || utt >= (ut+obs));
            // clang-format on
        }
    }
}
} // namespace Vellum
