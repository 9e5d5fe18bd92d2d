// The free list: recycling order, clearing, its backing heap, and objects released twice.
#include "engine/memory/freelist.h"
#include "engine/memory/stackheap.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>

using namespace Vellum;
using VellumTest::ReportCapture;

// Each release puts the object on top of the list, so after a and then b go back, the next two
// requests yield b and then a.
TEST(FreeList, ReleasedObjectsAreHandedOutLastInFirstOut)
{
    FreeList list(nullptr, 24);
    void* a = list.Alloc(nullptr);
    void* b = list.Alloc(nullptr);
    ASSERT_NE(a, b);
    list.Free(a);
    EXPECT_EQ(list.Alloc(nullptr), a);
    list.Free(a);
    list.Free(b);
    EXPECT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.Alloc(nullptr), b);
    EXPECT_EQ(list.Alloc(nullptr), a);
    EXPECT_EQ(list.GetCount(), 0u);
    list.Free(a);
    list.Free(b);
}

TEST(FreeList, ClearDeletesListedObjectsOnly)
{
    // With no backing heap the objects come from array new. Clear reaches only what is on the
    // list, so the test itself must delete handedOut at the end.
    FreeList list(nullptr, 32);
    void* listed = list.Alloc(nullptr);
    void* handedOut = list.Alloc(nullptr);
    list.Free(listed);
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    std::memset(handedOut, 0x5A, 32); // still the caller's
    ::operator delete[](handedOut);
}

TEST(FreeList, NewObjectsComeFromTheBackingHeap)
{
    // 128 bytes hold one 40-byte object with its block overhead but not a second, so the second
    // request below must fail.
    StackHeap heap(128, false);
    FreeList list(&heap, 40);
    void* first = list.Alloc("node");
    EXPECT_TRUE(heap.IsValidBlock(first));
    ReportCapture capture; // the full heap prints its report
    EXPECT_EQ(list.Alloc("node"), nullptr);
    list.Free(first);
    EXPECT_EQ(list.Alloc("node"), first);
    list.Free(first);
    list.Clear(); // forgets the object: its memory is the heap's
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(FreeList, ObjectsHoldTheLinkEvenWhenSmallerThanAPointer)
{
    // The capture must exist before the list, because the constructor itself reports the zero
    // size.
    ReportCapture capture;
    FreeList zero(nullptr, 0);
    EXPECT_TRUE(capture.HasMessage("Free list: Object size cannot be zero."));
    FreeList tiny(nullptr, 2);
    for (FreeList* list : {&zero, &tiny})
    {
        void* a = list->Alloc(nullptr);
        void* b = list->Alloc(nullptr);
        // Releasing b after a stores a link to a inside b, so even a 2-byte object needs storage
        // for a whole pointer.
        list->Free(a);
        list->Free(b);
        EXPECT_EQ(list->GetCount(), 2u);
    }
}

TEST(FreeList, NullIsReportedAndNotListed)
{
    FreeList list(nullptr, 16);
    ReportCapture capture;
    list.Free(nullptr);
    EXPECT_TRUE(capture.HasCondition("p"));
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(FreeList, ObjectReleasedTwiceIsReportedAndEveryWalkEnds)
{
    StackHeap heap(512, false);
    FreeList list(&heap, 16);
    void* a = list.Alloc(nullptr);
    void* b = list.Alloc(nullptr);

    ReportCapture capture;
    list.Free(a);
    list.Free(a); // at once: refused, or it would link to itself
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(list.GetCount(), 1u);

    capture.Clear();
    // With b on top, a is no longer the head, so its second release passes without a report. The
    // links then run a, b, a, ... and GetCount must stop at 2 distinct objects.
    list.Free(b);
    list.Free(a); // later: listed twice, and found by the check
    EXPECT_TRUE(capture.Reports().empty());
    EXPECT_EQ(list.GetCount(), 2u);
    list.Validate();
    EXPECT_TRUE(capture.HasCondition("utt <= (ut-obs) || utt >= (ut+obs)"));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(FreeList, RepeatedEntriesWithoutBackingHeapAreDeletedOnce)
{
    FreeList list(nullptr, 16);
    void* a = list.Alloc(nullptr);
    void* b = list.Alloc(nullptr);
    void* c = list.Alloc(nullptr);
    list.Free(a);
    list.Free(b);
    list.Free(c);
    // This overwrites a's link, which ended the list, with a link to c. Clear has to notice the
    // loop, or it would delete a again.
    list.Free(a); // the list now loops: a, c, b, a, ...
    EXPECT_EQ(list.GetCount(), 3u);
    list.Clear(); // each object deleted exactly once
    EXPECT_EQ(list.GetCount(), 0u);
}

TEST(FreeList, ValidateReportsObjectsOutsideTheHeap)
{
    StackHeap heap(256, false);
    FreeList list(&heap, 16);
    alignas(16) u8 foreign[16];
    list.Free(list.Alloc(nullptr));
    // Free accepts an address outside the heap without a report; only Validate compares entries
    // with the heap's range. The first entry lies inside, hence exactly one assertion.
    list.Free(foreign);
    ReportCapture capture;
    list.Validate();
    EXPECT_TRUE(capture.HasCondition("ut>=heapstart && ut<heapend"));
    EXPECT_EQ(capture.Assertions(), 1u);
    // With a backing heap Clear only forgets its entries, so the array on the stack is never
    // passed to delete.
    list.Clear();
}

TEST(FreeList, ValidateNeedsABackingHeap)
{
    FreeList list(nullptr, 16);
    ReportCapture capture;
    list.Validate();
    EXPECT_EQ(capture.Assertions(), 1u);
}
