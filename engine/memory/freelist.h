// Recycles objects of one fixed size: a released object goes onto an intrusive last-in-first-out list and
// is handed out again by the next allocation, so a container that makes and drops many small nodes does
// not go to the heap each time. New objects come from a backing stack heap, or from operator new[].
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum
{
class StackHeap;

// Used by one thread at a time. A released object's first pointer-sized word holds the link to the next
// one; the list does not remember the objects it has handed out.
class FreeList
{
public:
    // backingHeap may be null (objects then come from the global operator new[]); it is not owned and must
    // outlive the free list. An objectSize of 0 is reported; objects are never smaller than a pointer.
    FreeList(StackHeap* backingHeap, u32 objectSize);
    ~FreeList();
    FreeList(const FreeList&) = delete;
    FreeList& operator=(const FreeList&) = delete;

    // A released object, or a new one; null when the backing heap is full. owner is handed to the backing
    // heap's block header (it must outlive the block) and is otherwise ignored.
    void* Alloc(const char* owner);
    // Puts the object on the list. Null, and the object that is already first on the list, are reported
    // and not listed.
    void Free(void* p);
    // Empties the list: without a backing heap each listed object is deleted; with one they are forgotten,
    // since their memory belongs to the heap. Objects still handed out are not touched.
    void Clear();
    // The number of distinct objects on the list.
    u32 GetCount() const;
    u32 GetObjectSize() const { return m_objectSize; }
    StackHeap* GetBackingHeap() const { return m_backingHeap; }
    // Reports listed objects that lie outside the backing heap's buffer or overlap an earlier entry (an
    // object released twice). Needs a backing heap.
    void Validate() const;

private:
    // The list changes are bracketed by these; a free list belongs to one thread, so they do nothing.
    void Lock() {}
    void Unlock() {}
    // Entries that can be walked from the head without repeating one: an object released twice links the
    // list into a loop, and every walk stops where the loop closes.
    u32 CountDistinct() const;
    u32 AllocationSize() const;

    StackHeap* m_backingHeap;
    u32 m_objectSize;
    void* m_head;
};
} // namespace Vellum
