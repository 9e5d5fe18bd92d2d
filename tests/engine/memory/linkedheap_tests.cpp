// The linked heap: block layout and alignment, reuse, splitting and merging, release of every block state,
// misuse (double and foreign releases, oversized blocks), guard words, chain checks and the reports.
#include "engine/memory/linkedheap.h"
#include "tests/engine/memory/blockarithmetic.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::Address;
using VellumTest::ReportCapture;
using VellumTest::RoundUp;
using VellumTest::WriteWord;

namespace
{
// Expected bytes a block takes from the heap: header, both guards if enabled, and the request
// rounded up to the granule. Used, unused and untouched sizes are all counted in such whole
// blocks.
constexpr u32 LinkedBlockSize(u32 request, bool guards)
{
    return kLinkedHeapHeaderSize + (guards ? kLinkedHeapGuardSize : 0) + RoundUp(request, kLinkedHeapGranule);
}

// Only half of the guard bytes lie before the data; the other half follows the rounded data.
constexpr u32 DataOffset(bool guards)
{
    return kLinkedHeapHeaderSize + (guards ? kLinkedHeapGuardSize / 2 : 0);
}

// The engine's 32-bit layout gives these sizes for a 10-byte request.
constexpr u32 LinkedBlockSize32(u32 request, bool guards)
{
    return kLinkedHeapHeaderSize32 + (guards ? kLinkedHeapGuardSize32 : 0) +
           RoundUp(request, kLinkedHeapGranule32);
}
// The asserts pin down the parts: a 16-byte header and 10 bytes rounded to 12 make 28, 8 guard
// bytes make 36, and the data starts at 16 + 4 = 20.
static_assert(LinkedBlockSize32(10, false) == 28 && LinkedBlockSize32(10, true) == 36);
static_assert(kLinkedHeapHeaderSize32 + kLinkedHeapGuardSize32 / 2 == 20);

// Runs the chain check and expects it to be silent.
::testing::AssertionResult ChainIsSound(const LinkedHeap& heap)
{
    // The capture lives only inside this helper, so its reports do not mix with those a calling
    // test collects. On failure the first broken condition becomes the test's message.
    ReportCapture capture;
    heap.Validate();
    if (!capture.Reports().empty())
    {
        return ::testing::AssertionFailure() << capture.Reports()[0].condition;
    }
    return ::testing::AssertionSuccess();
}
} // namespace

TEST(LinkedHeap, TooSmallHeapIsReportedAndBuilt)
{
    // The constructor reports the size, so the capture comes first. The heap is still usable
    // afterwards: 20 is rounded up to the granule and all of it counts as free.
    ReportCapture capture;
    LinkedHeap heap(20);
    EXPECT_TRUE(
        capture.HasMessage("Requested linked heap size of 20 bytes is too small. The minimum size is 32"));
    EXPECT_EQ(heap.GetSize(), RoundUp(20, kLinkedHeapGranule));
    EXPECT_EQ(heap.GetLargestFree(), heap.GetSize());
}

TEST(LinkedHeap, BlockHasItsHeaderGuardsAndRoundedData)
{
    for (const bool guards : {false, true})
    {
        LinkedHeap heap(1024);
        heap.EnableBoundsCheck(guards);
        void* data = heap.Alloc(10, "ten");
        EXPECT_EQ(heap.GetUsedSize(), LinkedBlockSize(10, guards));
        // The first block starts at the very beginning of the buffer, so the distance to its data
        // is exactly the header plus the leading guard.
        EXPECT_EQ(Address(data) - Address(heap.GetBuffer()), DataOffset(guards));
        EXPECT_EQ(heap.GetUntouchedSize(), heap.GetSize() - LinkedBlockSize(10, guards));
    }
}

TEST(LinkedHeap, EveryBlockIsSixteenByteAligned)
{
    for (const bool guards : {false, true})
    {
        LinkedHeap heap(8192);
        heap.EnableBoundsCheck(guards);
        std::vector<void*> blocks;
        for (u32 size : {1u, 3u, 10u, 17u, 33u, 100u, 255u})
        {
            blocks.push_back(heap.Alloc(size, nullptr));
        }
        // Both blocks have live neighbours, so they stay in place as two separate holes that the
        // next requests may fill.
        heap.Release(blocks[2]);
        heap.Release(blocks[4]);
        blocks.push_back(heap.Alloc(7, nullptr)); // split from a free block
        blocks.push_back(heap.Alloc(40, nullptr));
        // The vector still holds the two released pointers. Only their addresses are examined, so
        // that does no harm; their memory must not be touched here.
        for (void* block : blocks)
        {
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(Address(block) % 16, 0u);
        }
    }
}

TEST(LinkedHeap, FirstBlockMustEndBeforeTheBufferEnd)
{
    // The heap is one granule larger than a block for 48 bytes. That request ends one granule
    // before the buffer end and fits; one granule more would end exactly at m_end, and the strict
    // comparison refuses it.
    const u32 heapSize = LinkedBlockSize(48, false) + kLinkedHeapGranule;
    struct Case
    {
        u32 request;
        bool fits;
    };
    const Case cases[] = {{48, true}, {48 + kLinkedHeapGranule, false}};
    for (const Case& c : cases)
    {
        LinkedHeap heap(heapSize);
        ReportCapture capture;
        void* data = heap.Alloc(c.request, nullptr);
        EXPECT_EQ(data != nullptr, c.fits) << c.request;
        EXPECT_EQ(capture.HasCondition("m_start + required_size < m_end"), !c.fits);
    }
}

TEST(LinkedHeap, NoRoomPrintsTheReportAndReturnsNull)
{
    // Two blocks of this size would fill the buffer to its last byte, which the strict end check
    // forbids, so the second request finds no room.
    LinkedHeap heap(LinkedBlockSize(64, false) * 2);
    ASSERT_NE(heap.Alloc(64, "resident"), nullptr);
    ReportCapture capture;
    EXPECT_EQ(heap.Alloc(64, "second"), nullptr);
    // Finding the text at position 0 means that the output begins with the report's heading.
    EXPECT_EQ(capture.Output().rfind("\nLinked heap: ", 0), 0u);
    EXPECT_NE(capture.Output().find("Func: resident"), std::string::npos);
    EXPECT_NE(capture.Output().find("Free list entries: "), std::string::npos);
}

TEST(LinkedHeap, ReleasingTheLastBlockGivesItsSpaceBackToTheTail)
{
    LinkedHeap heap(1024);
    heap.Alloc(16, "a");
    void* b = heap.Alloc(16, "b");
    heap.Release(b);
    // The tail is the space behind the last block. A block released there is dropped from the
    // chain and never enters the free list, so only a remains.
    EXPECT_EQ(heap.GetUntouchedSize(), heap.GetSize() - LinkedBlockSize(16, false));
    EXPECT_EQ(heap.GetFreeListCount(), 0u);
    EXPECT_EQ(heap.GetBlockCount(), 1u);
}

TEST(LinkedHeap, ReleasedNeighboursMergeIntoOneFreeBlock)
{
    LinkedHeap heap(1024);
    void* a = heap.Alloc(16, "a");
    void* b = heap.Alloc(48, "b");
    // This live block keeps a and b from being the end of the chain. Without it they would go back
    // to the tail and there would be no merge to observe.
    heap.Alloc(16, "c");
    heap.Release(b);
    EXPECT_EQ(heap.GetFreeListCount(), 1u);
    EXPECT_EQ(heap.GetUnusedSize(), LinkedBlockSize(48, false));
    heap.Release(a);
    EXPECT_EQ(heap.GetFreeListCount(), 1u);
    // The merged block and c remain. The merged size includes b's former header, which is now
    // ordinary free space, so the sum of both whole block sizes is unchanged.
    EXPECT_EQ(heap.GetBlockCount(), 2u);
    EXPECT_EQ(heap.GetUnusedSize(), LinkedBlockSize(16, false) + LinkedBlockSize(48, false));
    EXPECT_TRUE(ChainIsSound(heap));
}

TEST(LinkedHeap, FreeBlocksAtTheEndAllGoBackToTheTail)
{
    LinkedHeap heap(1024);
    void* a = heap.Alloc(16, "a");
    void* b = heap.Alloc(16, "b");
    void* c = heap.Alloc(16, "c");
    heap.Release(a);
    // c is last and returns to the tail, but b is still in use and stops the process there. The
    // free block a therefore stays listed, and two blocks remain in front of the tail.
    heap.Release(c);
    EXPECT_EQ(heap.GetFreeListCount(), 1u);
    EXPECT_EQ(heap.GetUntouchedSize(), heap.GetSize() - 2 * LinkedBlockSize(16, false));
    heap.Release(b); // b and then a are free at the end
    EXPECT_EQ(heap.GetBlockCount(), 0u);
    EXPECT_EQ(heap.GetFreeListCount(), 0u);
    EXPECT_EQ(heap.GetUntouchedSize(), heap.GetSize());
}

TEST(LinkedHeap, FreeBlockIsSplitOnlyWhenTheRestMakesABlock)
{
    struct Case
    {
        bool guards;
        u32 freeData; // data bytes of the free block
        u32 request;
        bool split;
    };
    // The rest must exceed header + guards: without guards a 64-byte free payload leaves room for a block
    // after a 16-byte request; with guards it does not.
    const Case cases[] = {
        {false, 64, 16, true},
        {false, 64, 48, false},
        {true, 64, 16, false},
        {true, 96, 16, true},
    };
    for (const Case& c : cases)
    {
        LinkedHeap heap(2048);
        heap.EnableBoundsCheck(c.guards);
        void* freed = heap.Alloc(c.freeData, "freed");
        // Without a live block behind it, the freed block would return to the tail and the free
        // list would be empty.
        heap.Alloc(16, "keeper");
        heap.Release(freed);
        const u32 usedBefore = heap.GetUsedSize();

        void* reused = heap.Alloc(c.request, "reused");
        EXPECT_EQ(reused, freed);
        EXPECT_EQ(heap.GetFreeListCount(), c.split ? 1u : 0u) << c.guards << " " << c.request;
        // When no split happens the whole free block is handed out, so the used size grows by the
        // old block's size and not by the size requested.
        const u32 taken =
            c.split ? LinkedBlockSize(c.request, c.guards) : LinkedBlockSize(c.freeData, c.guards);
        EXPECT_EQ(heap.GetUsedSize() - usedBefore, taken);
        EXPECT_TRUE(ChainIsSound(heap));
        ReportCapture capture;
        // Reuse must leave valid guards around the data whether the block was split or taken
        // whole.
        heap.CheckBounds();
        EXPECT_TRUE(capture.Reports().empty());
    }
}

TEST(LinkedHeap, LockedAndFixedBlocksAreReleasedByTheirRules)
{
    struct Case
    {
        bool fixed;
        bool force;
        const char* warning; // null: no warning
        bool released;
    };
    // The force flag only silences the warning for a locked block, which is released either way. A
    // fixed block refuses its release and warns even when forced.
    const Case cases[] = {
        {false, false, "Releasing a locked block.", true},
        {false, true, nullptr, true},
        {true, false, "Attempted to release a fixed block.", false},
        {true, true, "Attempted to release a fixed block.", false},
    };
    for (const Case& c : cases)
    {
        LinkedHeap heap(1024);
        void* block = c.fixed ? heap.AllocFixed(32, "kept") : heap.AllocLocked(32, "kept");
        heap.Alloc(16, "after");
        ReportCapture capture;
        heap.Release(block, c.force);
        EXPECT_EQ(capture.Warnings(), c.warning != nullptr ? 1u : 0u);
        if (c.warning != nullptr)
        {
            EXPECT_TRUE(capture.HasMessage(c.warning));
        }
        // A refused release must leave the block live, so validity is the exact opposite of the
        // expected release.
        EXPECT_EQ(heap.IsValidBlock(block), !c.released);
    }
}

TEST(LinkedHeap, ReleasingAPointerTwiceIsReportedAndChangesNothing)
{
    struct Case
    {
        const char* name;
        int neighbourToFreeFirst; // -1 none, 0 the block before, 1 the block after
        bool isLast;
    };
    // A block on the free list, one merged into its free predecessor, and one given back to the tail.
    const Case cases[] = {{"listed", -1, false}, {"merged", 0, false}, {"tail", -1, true}};
    for (const Case& c : cases)
    {
        LinkedHeap heap(2048);
        void* before = heap.Alloc(16, "before");
        void* block = heap.Alloc(32, "block");
        void* after = c.isLast ? nullptr : heap.Alloc(16, "after");
        if (c.neighbourToFreeFirst == 0)
        {
            heap.Release(before);
        }
        heap.Release(block);
        // These values are taken after the first, valid release. The second must leave all four
        // counters as they are and raise exactly one assertion.
        const u32 used = heap.GetUsedSize();
        const u32 unused = heap.GetUnusedSize();
        const u32 listed = heap.GetFreeListCount();
        const u32 untouched = heap.GetUntouchedSize();

        ReportCapture capture;
        heap.Release(block);
        EXPECT_EQ(capture.Assertions(), 1u) << c.name;
        EXPECT_EQ(heap.GetUsedSize(), used) << c.name;
        EXPECT_EQ(heap.GetUnusedSize(), unused) << c.name;
        EXPECT_EQ(heap.GetFreeListCount(), listed) << c.name;
        EXPECT_EQ(heap.GetUntouchedSize(), untouched) << c.name;
        EXPECT_TRUE(ChainIsSound(heap));
        (void)after;
    }
}

TEST(LinkedHeap, ForeignPointersAreReportedAndIgnored)
{
    LinkedHeap heap(1024);
    u8* block = static_cast<u8*>(heap.Alloc(64, "block"));
    heap.Alloc(16, "after");
    alignas(16) u8 elsewhere[64] = {};
    ReportCapture capture;
    heap.Release(elsewhere);
    // This address is aligned and inside the heap but points into the middle of the block's data,
    // so checking the buffer range alone would not reject it.
    heap.Release(block + kLinkedHeapGranule);
    EXPECT_FALSE(heap.Shrink(elsewhere, 4));
    // One assertion for each of the three calls; Shrink also answers false.
    EXPECT_EQ(capture.Assertions(), 3u);
    EXPECT_TRUE(heap.IsValidBlock(block));
    EXPECT_EQ(heap.GetFreeListCount(), 0u);
}

TEST(LinkedHeap, BlocksOfSixteenMebibytesAreRefused)
{
    // 40 MiB leave enough room for the largest block, so the refusals below come from the size
    // limit and not from a full heap.
    LinkedHeap heap(40u << 20);
    // The limit itself is excluded. This payload with its header ends one granule below
    // kLinkedHeapMaxBlockSize; one more byte is rounded up by a whole granule, reaches the limit
    // and is refused.
    const u32 largestData = kLinkedHeapMaxBlockSize - kLinkedHeapHeaderSize - kLinkedHeapGranule;
    ReportCapture capture;
    EXPECT_EQ(heap.Alloc(largestData + 1, "too big"), nullptr);
    // Adding the header to this request would wrap a 32-bit sum round to a small number, so the
    // size has to be rejected before such a sum is relied on.
    EXPECT_EQ(heap.Alloc(0xFFFFFFF0u, "far too big"), nullptr);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_EQ(heap.GetBlockCount(), 0u);

    void* largest = heap.Alloc(largestData, "largest");
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(heap.GetUsedSize(), kLinkedHeapMaxBlockSize - kLinkedHeapGranule);
    EXPECT_TRUE(ChainIsSound(heap));
}

TEST(LinkedHeap, MergingStopsWhereTheSizeFieldWouldOverflow)
{
    LinkedHeap heap(40u << 20);
    // One 9 MiB block is below the size limit, but two merged ones would take over 18 MiB and
    // exceed it. Free neighbours must therefore be able to stay separate blocks.
    const u32 nine = 9u << 20;
    void* a = heap.Alloc(nine, "a");
    void* b = heap.Alloc(nine, "b");
    void* c = heap.Alloc(nine, "c");
    heap.Alloc(16, "end");
    heap.Release(a);
    heap.Release(c);
    // b is released last, when both its neighbours are already free, so merging is possible in
    // either direction and must be declined in both.
    heap.Release(b);
    EXPECT_EQ(heap.GetUnusedSize(), 3 * LinkedBlockSize(nine, false));
    EXPECT_EQ(heap.GetFreeListCount(), 3u);
    EXPECT_TRUE(ChainIsSound(heap));
    EXPECT_EQ(heap.GetLargestFree(), heap.GetUntouchedSize() > LinkedBlockSize(nine, false)
                                         ? heap.GetUntouchedSize()
                                         : LinkedBlockSize(nine, false));
    // An explicit pass keeps to the same size limit, so the count does not change.
    heap.Coalesce();
    EXPECT_EQ(heap.GetFreeListCount(), 3u);
    // The free blocks are whole and usable again.
    EXPECT_EQ(heap.Alloc(nine, "again"), a);
}

TEST(LinkedHeap, ZeroSizedRequestIsReportedAndGetsTheSmallestBlock)
{
    LinkedHeap heap(1024);
    ReportCapture capture;
    void* data = heap.Alloc(0, nullptr);
    EXPECT_TRUE(capture.HasMessage("Requested memory allocation is tool small."));
    EXPECT_NE(data, nullptr);
    // After the report a request for 0 bytes is treated like one for 1 byte, so the caller still
    // gets a real block that has to be released.
    EXPECT_EQ(heap.GetUsedSize(), LinkedBlockSize(1, false));
}

TEST(LinkedHeap, ShrinkGivesBackOnlyARemainderThatMakesABlock)
{
    struct Case
    {
        bool guards;
        u32 remainder; // bytes cut off the block
        bool shrinks;
    };
    // The bytes cut off must hold a header, both guards if enabled, and at least one granule of
    // data. A remainder of exactly header plus guards is refused, because a free block keeps its
    // list link in the data area.
    const Case cases[] = {
        {false, kLinkedHeapHeaderSize, false}, // header + half the guards: too small
        {false, kLinkedHeapHeaderSize + kLinkedHeapGranule, true},
        {true, kLinkedHeapHeaderSize + kLinkedHeapGuardSize / 2, false},
        {true, kLinkedHeapHeaderSize + kLinkedHeapGuardSize, false}, // no room for the free-list link
        {true, kLinkedHeapHeaderSize + kLinkedHeapGuardSize + kLinkedHeapGranule, true},
    };
    for (const Case& c : cases)
    {
        // Each remainder is tried both with a live block behind and at the end of the chain, since
        // the bytes go to different places.
        for (const bool last : {false, true})
        {
            LinkedHeap heap(2048);
            heap.EnableBoundsCheck(c.guards);
            void* block = heap.Alloc(256, "shrunk");
            if (!last)
            {
                heap.Alloc(16, "after");
            }
            const u32 used = heap.GetUsedSize();
            const u32 untouched = heap.GetUntouchedSize();
            EXPECT_EQ(heap.Shrink(block, 256 - c.remainder), c.shrinks) << c.guards << " " << c.remainder;
            // The remainder's header is carved out of the old data, so the used size drops by
            // exactly the bytes cut off. At the end of the chain they join the untouched tail;
            // elsewhere they form a free block and count as unused.
            const u32 givenBack = c.shrinks ? c.remainder : 0;
            EXPECT_EQ(heap.GetUsedSize(), used - givenBack);
            EXPECT_EQ(heap.GetUntouchedSize(), untouched + (last ? givenBack : 0));
            EXPECT_EQ(heap.GetUnusedSize(), last ? 0 : givenBack);
            EXPECT_TRUE(ChainIsSound(heap));
            ReportCapture capture;
            heap.CheckBounds();
            EXPECT_TRUE(capture.Reports().empty());
        }
    }
}

TEST(LinkedHeap, ShrunkRemainderStaysSeparateUntilCoalesced)
{
    LinkedHeap heap(2048);
    void* shrunk = heap.Alloc(256, "shrunk");
    void* next = heap.Alloc(64, "next");
    heap.Alloc(16, "end");
    heap.Release(next);
    // The cut leaves a free block of 256 - 64 = 192 bytes directly in front of the free block
    // next. Shrink does not join the two, which is why the list has two entries until Coalesce
    // runs.
    ASSERT_TRUE(heap.Shrink(shrunk, 64));
    EXPECT_EQ(heap.GetFreeListCount(), 2u);
    heap.Coalesce();
    EXPECT_EQ(heap.GetFreeListCount(), 1u);
    EXPECT_EQ(heap.GetUnusedSize(), (256 - 64) + LinkedBlockSize(64, false));
    EXPECT_TRUE(ChainIsSound(heap));
}

TEST(LinkedHeap, BoundsCheckCanOnlyBeSwitchedWhileEmpty)
{
    LinkedHeap heap(1024);
    void* block = heap.Alloc(16, nullptr);
    ReportCapture capture;
    // Guards move the start of the data within a block, so switching them with a live block would
    // make the heap misread its layout. The request is reported and the setting stays as it was.
    heap.EnableBoundsCheck(true);
    EXPECT_TRUE(
        capture.HasMessage("You can only disable/enable bounds checking when a linked heap is empty."));
    EXPECT_FALSE(heap.IsBoundsCheckEnabled());
    heap.Release(block);
    heap.EnableBoundsCheck(true);
    EXPECT_TRUE(heap.IsBoundsCheckEnabled());
}

TEST(LinkedHeap, CheckBoundsReportsOverwrittenGuards)
{
    struct Case
    {
        int offset; // from the data start, or from the rounded data end
        bool atEnd;
        const char* expected;
    };
    const Case cases[] = {
        {0, true, "Bounds check failed at block end."},
        {-4, false, "Bounds check failed at block start. victim\n"},
    };
    for (const Case& c : cases)
    {
        LinkedHeap heap(1024);
        heap.EnableBoundsCheck(true);
        heap.Alloc(24, "before");
        u8* data = static_cast<u8*>(heap.Alloc(24, "victim"));
        heap.Alloc(24, "after");
        // The end guard begins after the rounded data and not after byte 24, so the write uses the
        // rounded size; a write into the padding would go unnoticed. Offset -4 hits the last word
        // of the guard in front of the data.
        WriteWord((c.atEnd ? data + RoundUp(24, kLinkedHeapGranule) : data) + c.offset, 0);
        ReportCapture capture;
        heap.CheckBounds();
        // The neighbours' guards are intact, so only the victim may be reported, and only once.
        EXPECT_EQ(capture.Panics(), 1u);
        EXPECT_TRUE(capture.HasMessage(c.expected)) << c.expected;
    }
}

TEST(LinkedHeap, ValidateReportsABrokenChain)
{
    LinkedHeap heap(1024);
    heap.Alloc(16, "a");
    u8* b = static_cast<u8*>(heap.Alloc(16, "b"));
    heap.Alloc(16, "c");
    EXPECT_TRUE(ChainIsSound(heap));
    // An underrun of b overwrites its previous-block link.
    void* bogus = nullptr;
    // Without guards the header ends where the data begins, and the previous-block link is its
    // first field. Writing a null there leaves a's forward link to b intact, so the check fails at
    // a, whose next block no longer points back.
    std::memcpy(b - kLinkedHeapHeaderSize, &bogus, sizeof(bogus));
    ReportCapture capture;
    heap.Validate();
    EXPECT_TRUE(capture.HasCondition("node->next->prev == node"));
}

TEST(LinkedHeap, IsValidBlockAcceptsLiveDataPointersOnly)
{
    LinkedHeap heap(1024);
    u8* a = static_cast<u8*>(heap.Alloc(32, nullptr));
    u8* b = static_cast<u8*>(heap.Alloc(32, nullptr));
    heap.Alloc(16, nullptr);
    heap.Release(b);
    EXPECT_TRUE(heap.IsValidBlock(a));
    EXPECT_FALSE(heap.IsValidBlock(b));
    EXPECT_FALSE(heap.IsValidBlock(a + kLinkedHeapGranule));
    EXPECT_FALSE(heap.IsValidBlock(nullptr));
    // Reset drops all blocks at once without individual releases, so every pointer handed out
    // earlier becomes invalid, even a, which was never released.
    heap.Reset();
    EXPECT_FALSE(heap.IsValidBlock(a));
    EXPECT_EQ(heap.GetUntouchedSize(), heap.GetSize());
}

TEST(LinkedHeap, ReportListsBlocksAndFreeList)
{
    LinkedHeap heap(1024);
    void* a = heap.Alloc(16, "Entity");
    void* b = heap.AllocFixed(32, nullptr);
    heap.Alloc(16, "Lists");
    heap.Release(a);
    ReportCapture capture;
    heap.PrintStats(true);

    const u32 blockA = LinkedBlockSize(16, false);
    const u32 blockB = LinkedBlockSize(32, false);
    const u32 used = blockB + LinkedBlockSize(16, false);
    // The heap's 1024 bytes minus all three blocks. This tail is far larger than the released
    // block, so it is the figure expected as the largest free block.
    const u32 untouched = 1024 - blockA - used;
    // The captured output has one newline after each printed message. Texts that already end in a
    // newline therefore show up with an empty line behind them.
    auto line = [](const std::string& text) { return text + "\n"; };
    auto sizeLine = [&](const char* label, u32 bytes)
    {
        // Sizes are split into whole KiB and the remaining bytes: 1024 gives "1K and 0 bytes".
        return line(std::string(label) + std::to_string(bytes / 1024) + "K and " +
                    std::to_string(bytes % 1024) + " bytes\n");
    };
    char pointerText[32];
    // The free list section prints addresses as 16 upper-case hexadecimal digits, while the block
    // list prints the same address in decimal.
    std::snprintf(pointerText, sizeof(pointerText), "0x%016llX", static_cast<unsigned long long>(Address(a)));
    // Blocks appear in address order. A released block loses its owner and reads "unnamed",
    // whereas a live one allocated with a null name reads "Unknown". Without guards, data
    // addresses of neighbours differ by the block size, which gives the third address. Headings
    // are padded with '=' to 89 characters, as in 13 + 76.
    const std::string expected =
        line("\nLinked heap: " + std::string(76, '=') + "\n") +
        line("Addr: " + std::to_string(Address(a)) + " State: Free    Block size: " + std::to_string(blockA) +
             " Data size: 16 Func: unnamed\n") +
        line("Addr: " + std::to_string(Address(b)) + " State: Fixed   Block size: " + std::to_string(blockB) +
             " Data size: 32 Func: Unknown\n") +
        line("Addr: " + std::to_string(Address(b) + blockB) + " State: Normal  Block size: " +
             std::to_string(LinkedBlockSize(16, false)) + " Data size: 16 Func: Lists\n") +
        line("\n") + line("Bounds check       : false\n") + sizeLine("Size used blocks   : ", used) +
        sizeLine("Size unused blocks : ", blockA) + sizeLine("Largest free block : ", untouched) +
        sizeLine("Heap size          : ", 1024) + line(std::string(89, '=') + "\n") +
        line("Free list entries: " + std::string(70, '=') + "\n") +
        line("Size : " + std::to_string(blockA) + ", Name: unnamed, Addr: " + pointerText + "\n") +
        line(std::string(89, '=') + "\n");
    EXPECT_EQ(capture.Output(), expected);
}

TEST(LinkedHeap, AllocationsAreGroupedByOwner)
{
    // All Entity requests pass this one pointer, so the result does not depend on whether owners
    // are compared by address or by text.
    static const char* const kEntity = "Entity";
    LinkedHeap heap(4096);
    void* freed = heap.Alloc(16, kEntity);
    heap.Alloc(16, kEntity);
    heap.Alloc(48, "Lists");
    heap.Alloc(32, kEntity);
    heap.Alloc(16, nullptr);
    heap.Release(freed);
    ReportCapture capture;
    heap.PrintAllocationsByType();
    // Groups come in the order of their first block in the chain. The released block leaves the
    // Entity group and forms "unnamed", so Entity keeps two blocks, for 16 and 32 bytes. A null
    // owner reads "<NULL>" here.
    const std::string expected =
        "Allocations by type: " + std::string(68, '=') + "\n\n" +
        "Allocations: 1 - Total size: " + std::to_string(LinkedBlockSize(16, false)) + " - 'unnamed'\n\n" +
        "Allocations: 2 - Total size: " +
        std::to_string(LinkedBlockSize(16, false) + LinkedBlockSize(32, false)) + " - 'Entity'\n\n" +
        "Allocations: 1 - Total size: " + std::to_string(LinkedBlockSize(48, false)) + " - 'Lists'\n\n" +
        "Allocations: 1 - Total size: " + std::to_string(LinkedBlockSize(16, false)) + " - '<NULL>'\n\n" +
        std::string(89, '=') + "\n\n";
    EXPECT_EQ(capture.Output(), expected);
}
