// The stack heap: block layout, the full-heap boundary, marks, guard words, lite mode and the heap report.
#include "engine/memory/stackheap.h"
#include "tests/engine/memory/blockarithmetic.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

using namespace Vellum;
using VellumTest::Address;
using VellumTest::ReportCapture;
using VellumTest::RoundUp;
using VellumTest::WriteWord;

namespace
{
// A block's size for a request: header, guard areas and rounded data.
constexpr u32 StackBlockSize(u32 request, bool guards)
{
    // kStackHeapGuardSize covers both guard areas of a block, half before the data and half after
    // it, so it is added once. The padding from rounding belongs to the data.
    return kStackHeapHeaderSize + (guards ? kStackHeapGuardSize : 0) + RoundUp(request, kStackHeapGranule);
}

// The same sizes in the engine's 32-bit layout.
constexpr u32 StackBlockSize32(u32 request, bool guards)
{
    return kStackHeapHeaderSize32 + (guards ? kStackHeapGuardSize32 : 0) +
           RoundUp(request, kStackHeapGranule32);
}
static_assert(StackBlockSize32(5, false) == 16 && StackBlockSize32(5, true) == 24);
// With the asserts above this fixes the parts: the guards add 24 - 16 = 8 bytes, 4 on either side,
// so the header is 12 - 4 = 8 bytes and a 5-byte request takes 8 bytes of data.
static_assert(kStackHeapHeaderSize32 + kStackHeapGuardSize32 / 2 == 12);

} // namespace

TEST(StackHeap, TooSmallHeapIsReportedAndBuiltRoundedUp)
{
    // The constructor itself reports, so the capture has to exist before the heap does.
    ReportCapture capture;
    StackHeap heap(30, false);
    EXPECT_TRUE(
        capture.HasMessage("Requested stack heap size of 30 bytes is too small.\nThe minimum size is 32"));
    EXPECT_EQ(heap.GetSize(), RoundUp(30, kStackHeapGranule));
    EXPECT_EQ(heap.GetFreeSize(), heap.GetSize());
}

TEST(StackHeap, BlocksFollowEachOtherWithTheirHeaderAndGuards)
{
    for (const bool guards : {false, true})
    {
        StackHeap heap(1024, false);
        // Guards must be chosen before the first Alloc, because the switch is refused once the
        // heap holds a block.
        heap.EnableBoundsCheck(guards);
        void* first = heap.Alloc(5, "first");
        void* second = heap.Alloc(40, "second");
        EXPECT_EQ(Address(first) - Address(heap.GetBuffer()),
                  kStackHeapHeaderSize + (guards ? kStackHeapGuardSize / 2 : 0));
        // Both data pointers lie equally far into their blocks, so their distance is the whole
        // size of the first block, including its rear guard.
        EXPECT_EQ(Address(second) - Address(first), StackBlockSize(5, guards));
        EXPECT_EQ(heap.GetSize() - heap.GetFreeSize(),
                  StackBlockSize(5, guards) + StackBlockSize(40, guards));
        EXPECT_EQ(Address(first) % 16, 0u);
        EXPECT_EQ(Address(second) % 16, 0u);
    }
}

TEST(StackHeap, BlockMustEndBeforeTheBufferEnd)
{
    struct Case
    {
        u32 heapSize;
        bool secondFits;
    };
    // The second block ends exactly at the buffer end (refused), or one granule before it.
    const Case cases[] = {
        {2 * StackBlockSize(8, false), false},
        {2 * StackBlockSize(8, false) + kStackHeapGranule, true},
    };
    for (const Case& c : cases)
    {
        StackHeap heap(c.heapSize, false);
        ASSERT_NE(heap.Alloc(8, "first"), nullptr);
        // Started after the first allocation, so the output holds nothing but what the second one
        // prints.
        ReportCapture capture;
        void* second = heap.Alloc(8, "second");
        EXPECT_EQ(second != nullptr, c.secondFits) << c.heapSize;
        if (!c.secondFits)
        {
            // rfind with position 0 can match at the very start alone, which makes this a "starts
            // with" check. A refused allocation prints the heap report too, and its block list
            // names the block that took the room.
            EXPECT_EQ(capture.Output().rfind("ERROR!!\n\n\nStack heap: ", 0), 0u) << capture.Output();
            EXPECT_NE(capture.Output().find("Func: first"), std::string::npos);
        }
    }
}

TEST(StackHeap, LiteModePacksBareBlocks)
{
    StackHeap heap(64, true);
    u8* first = static_cast<u8*>(heap.Alloc(5, nullptr));
    u8* second = static_cast<u8*>(heap.Alloc(16, nullptr));
    EXPECT_EQ(first, heap.GetBuffer());
    // Without header or guards the blocks lie one granule apart: 5 bytes are rounded up and
    // nothing else is added.
    EXPECT_EQ(second, first + kStackHeapGranule);
    EXPECT_EQ(heap.Alloc(32, nullptr), nullptr) << "would end exactly at the buffer end";
    // Even a pointer the heap has just handed out is not recognised in lite mode, so IsValidBlock
    // cannot be used to check lite blocks.
    EXPECT_FALSE(heap.IsValidBlock(first));
}

TEST(StackHeap, PopMarkReleasesEverythingSinceTheMark)
{
    StackHeap heap(1024, false);
    heap.Alloc(16, nullptr);
    heap.PushMark();
    void* first = heap.Alloc(16, nullptr);
    heap.Alloc(48, nullptr);
    heap.PopMark();
    EXPECT_EQ(heap.GetMarkCount(), 0);
    // The larger request starts where the first block after the mark was, so both later blocks are
    // gone while the 16 bytes allocated before the mark are still held.
    EXPECT_EQ(heap.Alloc(100, nullptr), first);

    heap.PopMark(); // no mark left: empties the heap
    EXPECT_EQ(heap.GetFreeSize(), heap.GetSize());
    EXPECT_EQ(heap.GetMarkCount(), 0);
}

TEST(StackHeap, MarkBeyondTheLastSlotIsReportedAndNotStored)
{
    StackHeap heap(4096, false);
    // Fills all mark slots, with a block after each mark so that no two marks stand at the same
    // position.
    for (s32 i = 0; i < StackHeap::SH_STACK_SIZE; ++i)
    {
        heap.PushMark();
        heap.Alloc(16, nullptr);
    }
    const u32 freeAtLastMark = heap.GetFreeSize();
    ReportCapture capture;
    heap.PushMark();
    EXPECT_TRUE(capture.HasCondition("m_index < SH_STACK_SIZE"));
    EXPECT_EQ(heap.GetMarkCount(), StackHeap::SH_STACK_SIZE);
    // Returns to the last stored mark and so frees the one block allocated after it. Had the
    // surplus mark been stored, this pop would free nothing and the size below would not change.
    heap.PopMark();
    EXPECT_EQ(heap.GetFreeSize(), freeAtLastMark + StackBlockSize(16, false));
}

TEST(StackHeap, BoundsCheckCanOnlyBeSwitchedWhileEmpty)
{
    StackHeap heap(256, false);
    heap.Alloc(8, nullptr);
    ReportCapture capture;
    heap.EnableBoundsCheck(true);
    EXPECT_TRUE(capture.HasMessage("You can only enable bounds checking when a stack heap is empty."));
    EXPECT_FALSE(heap.IsBoundsCheckEnabled());

    // An empty heap is not enough: a lite heap has no guard areas, so the switch stays off here as
    // well.
    StackHeap lite(256, true);
    lite.EnableBoundsCheck(true);
    EXPECT_FALSE(lite.IsBoundsCheckEnabled());
}

TEST(StackHeap, CheckBoundsReportsOverwrittenGuards)
{
    struct Case
    {
        int offsetFromData; // where the stray word lands, relative to the data or its end
        bool atEnd;
        const char* expected;
    };
    // The first case hits the rear guard directly behind the data, the second the four bytes
    // directly in front of it.
    const Case cases[] = {
        {0, true, "Bounds check failed at block end."},
        {-4, false, "Bounds check failed at block start."},
    };
    for (const Case& c : cases)
    {
        StackHeap heap(512, false);
        heap.EnableBoundsCheck(true);
        // The damaged block has a neighbour on both sides, so CheckBounds must walk past intact
        // blocks and still name the right end of the right one.
        heap.Alloc(24, "before");
        u8* data = static_cast<u8*>(heap.Alloc(24, "victim"));
        heap.Alloc(24, "after");
        {
            // Proves that intact guards give no report. The inner scope ends this capture before
            // the one for the damaged heap begins.
            ReportCapture clean;
            heap.CheckBounds();
            EXPECT_TRUE(clean.Reports().empty());
        }
        // The rear guard follows the rounded data, not the 24 requested bytes. A write at data +
        // 24 could land in padding and go unnoticed.
        u8* target = (c.atEnd ? data + RoundUp(24, kStackHeapGranule) : data) + c.offsetFromData;
        WriteWord(target, 0);
        ReportCapture capture;
        heap.CheckBounds();
        // One damaged guard gives exactly one panic, so the neighbouring blocks are not blamed.
        EXPECT_EQ(capture.Panics(), 1u) << c.expected;
        EXPECT_TRUE(capture.HasMessage(c.expected));
    }
}

TEST(StackHeap, ZeroSizedBlockIsReportedAndHasNoData)
{
    StackHeap heap(256, false);
    ReportCapture capture;
    // The request is reported but not refused: a block consisting of a bare header is placed, and
    // the returned pointer counts as valid although there is no data behind it.
    void* empty = heap.Alloc(0, nullptr);
    EXPECT_TRUE(capture.HasMessage("A stack heap cannot allocate a zero sized block."));
    EXPECT_TRUE(heap.IsValidBlock(empty));
    EXPECT_EQ(heap.GetSize() - heap.GetFreeSize(), kStackHeapHeaderSize);
}

TEST(StackHeap, IsValidBlockAcceptsOnlyDataPointers)
{
    StackHeap heap(256, false);
    u8* first = static_cast<u8*>(heap.Alloc(32, nullptr));
    u8* second = static_cast<u8*>(heap.Alloc(32, nullptr));
    EXPECT_TRUE(heap.IsValidBlock(first));
    EXPECT_TRUE(heap.IsValidBlock(second));
    EXPECT_FALSE(heap.IsValidBlock(first + kStackHeapGranule));
    EXPECT_FALSE(heap.IsValidBlock(nullptr));
    // The buffer starts with the first block's header, so its address is not a data pointer.
    EXPECT_FALSE(heap.IsValidBlock(heap.GetBuffer()));
    heap.PopMark();
    EXPECT_FALSE(heap.IsValidBlock(first)) << "released by emptying the heap";
}

TEST(StackHeap, ReportListsEveryBlock)
{
    StackHeap heap(256, false);
    // Neither 5 nor 20 is a whole number of granules, so the report has to show the rounded data
    // sizes rather than the requested ones.
    void* hud = heap.Alloc(5, "Hud");
    void* unnamed = heap.Alloc(20, nullptr);
    heap.PushMark();
    ReportCapture capture;
    heap.PrintStats(true);

    const u32 used = StackBlockSize(5, false) + StackBlockSize(20, false);
    // The text is compared whole, so any change to PrintStats must be repeated here. The title
    // "Stack heap: " has 12 characters and 77 signs follow, which makes it as wide as the closing
    // line of 89. A block without a name is listed as Unknown.
    const std::string expected =
        "\nStack heap: " + std::string(77, '=') + "\n\n" + "\n\n" + "Start: " + std::to_string(Address(hud)) +
        ", Block size: " + std::to_string(StackBlockSize(5, false)) +
        ", Data size: " + std::to_string(RoundUp(5, kStackHeapGranule)) + ", Func: Hud\n\n" +
        "Start: " + std::to_string(Address(unnamed)) +
        ", Block size: " + std::to_string(StackBlockSize(20, false)) +
        ", Data size: " + std::to_string(RoundUp(20, kStackHeapGranule)) + ", Func: Unknown\n\n" + "\n\n" +
        "Marks placed : 1\n\n" + "Blocks used  : 2\n\n" + "Bounds check : false\n\n" +
        "Heap size    : 0 K and 256 bytes.\n\n" + "Used memory  : 0 K and " + std::to_string(used) +
        " bytes.\n\n" + "Free memory  : 0 K and " + std::to_string(256 - used) + " bytes.\n\n" +
        std::string(89, '=') + "\n\n";
    EXPECT_EQ(capture.Output(), expected);
}

TEST(StackHeap, ReportOfALiteHeapHasNoBlockList)
{
    StackHeap heap(2048, true);
    heap.Alloc(100, nullptr);
    ReportCapture capture;
    heap.PrintStats(true);
    // The block count is 0 despite the allocation above, since lite blocks carry no information to
    // count or list.
    EXPECT_NE(capture.Output().find(
                  "(heap in lite mode, no block info)\n\n\n\nMarks placed : 0\n\nBlocks used  : 0\n\n"),
              std::string::npos)
        << capture.Output();
    EXPECT_NE(capture.Output().find("Heap size    : 2 K and 0 bytes.\n"), std::string::npos);
}
