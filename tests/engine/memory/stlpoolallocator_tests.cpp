// The pool allocator: group and block layout, splitting and merging, growth, misuse reports, the leak check
// and standard containers running on it.
#include "engine/memory/stlpoolallocator.h"
#include "tests/engine/memory/blockarithmetic.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <vector>

using namespace Vellum;
using VellumTest::Address;
using VellumTest::ReportCapture;
using VellumTest::RoundUp;

namespace
{
// Counts one block header, that of the single free block a new group starts with. Headers of
// blocks split off later are taken out of the payload.
constexpr u32 GroupSize(u32 payload)
{
    return RoundUp(payload, kStlPoolPayloadGranule) + kStlPoolGroupHeaderSize + kStlPoolBlockHeaderSize;
}

// The engine's 32-bit layout: a 512-byte group is 548 bytes, its first data lies 36 bytes in, and an
// 8-byte allocation leaves a free block of 488 bytes.
static_assert(RoundUp(512, kStlPoolPayloadGranule) + kStlPoolGroupHeaderSize32 + kStlPoolBlockHeaderSize32 ==
              548);
static_assert(kStlPoolGroupHeaderSize32 + kStlPoolBlockHeaderSize32 == 36);
static_assert(512 - RoundUp(8, kStlPoolGranule32) - kStlPoolBlockHeaderSize32 == 488);

// A failed lookup marks the test as failed but does not stop it; the caller then gets the zeroed
// info.
StlPoolGroupInfo Group(const StlPoolAllocatorPool& pool, u32 index)
{
    StlPoolGroupInfo info{};
    EXPECT_TRUE(pool.GetGroupInfo(index, info));
    return info;
}

// Holds one reference for the test, as the texture cache's entries do.
class StlPoolTest : public ::testing::Test
{
protected:
    // Call it once per test: TearDown releases just the pool held in m_pool, so a second call
    // would lose the first one.
    StlPoolAllocatorPool& MakePool(u32 groupSize, bool canGrow)
    {
        m_pool = new StlPoolAllocatorPool(groupSize, canGrow);
        // A new pool starts without references, so this makes the test its sole owner.
        m_pool->AddRef();
        return *m_pool;
    }
    void TearDown() override
    {
        if (m_pool != nullptr)
        {
            // Drops the last reference and thereby deletes the pool, which reports blocks that are
            // still allocated. The tests therefore free theirs before they end. TearDown also runs
            // when a failed ASSERT has left the test body early.
            m_pool->Release();
        }
    }
    StlPoolAllocatorPool* m_pool = nullptr;
};
} // namespace

TEST_F(StlPoolTest, FirstAllocationCreatesAGroupAndSplitsItsBlock)
{
    StlPoolAllocatorPool& pool = MakePool(512, true);
    void* data = pool.Allocate(8);
    ASSERT_EQ(pool.GetGroupCount(), 1u);
    const StlPoolGroupInfo group = Group(pool, 0);
    EXPECT_EQ(group.size, GroupSize(512));
    EXPECT_EQ(Address(data) - Address(group.address), kStlPoolGroupHeaderSize + kStlPoolBlockHeaderSize);
    // The used block and the free rest. The rest pays for its own header, which is why its data
    // size below is smaller by one header than the bytes left over.
    EXPECT_EQ(group.numBlocksTotal, 2u);
    EXPECT_EQ(group.numBlocksFree, 1u);
    EXPECT_EQ(group.largestFreeDataSize, 512 - RoundUp(8, kStlPoolGranule) - kStlPoolBlockHeaderSize);
    pool.Free(data);
}

TEST_F(StlPoolTest, BlockTooSmallToSplitIsTakenWhole)
{
    StlPoolAllocatorPool& pool = MakePool(512, false);
    // The rest after a request must hold a block header and one granule of data.
    const u32 largestSplitting = 512 - kStlPoolBlockHeaderSize - kStlPoolGranule;
    struct Case
    {
        u32 request;
        u32 blocks;
    };
    // The first request leaves exactly one header and one granule, so the block is split. One byte
    // more is rounded up by a whole granule and leaves room for a bare header, so the block is
    // handed out whole.
    const Case cases[] = {{largestSplitting, 2}, {largestSplitting + 1, 1}, {512, 1}};
    for (const Case& c : cases)
    {
        void* data = pool.Allocate(c.request);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Group(pool, 0).numBlocksTotal, c.blocks) << c.request;
        // Gives the group back as one free block, so the next case starts from the same state.
        pool.Free(data);
    }
}

TEST_F(StlPoolTest, FreeingNeighboursMergesTheGroupBackIntoOneBlock)
{
    StlPoolAllocatorPool& pool = MakePool(512, false);
    void* a = pool.Allocate(32);
    void* b = pool.Allocate(32);
    void* c = pool.Allocate(32);
    // Three allocated blocks and the free rest behind them.
    EXPECT_EQ(Group(pool, 0).numBlocksTotal, 4u);
    // Both neighbours are still in use, so b cannot merge and becomes a second free block beside
    // the rest.
    pool.Free(b);
    EXPECT_EQ(Group(pool, 0).numBlocksFree, 2u);
    pool.Free(a); // merges with b
    pool.Free(c); // merges with the rest on both sides
    const StlPoolGroupInfo group = Group(pool, 0);
    EXPECT_EQ(group.numBlocksTotal, 1u);
    EXPECT_EQ(group.numBlocksFree, 1u);
    // Merging also wins back the headers made by splitting, so the full payload is available
    // again.
    EXPECT_EQ(group.largestFreeDataSize, 512u);
}

TEST_F(StlPoolTest, DoubleAndForeignFreesAreReportedAndChangeNothing)
{
    StlPoolAllocatorPool& pool = MakePool(512, false);
    u8* a = static_cast<u8*>(pool.Allocate(32));
    u8* b = static_cast<u8*>(pool.Allocate(32));
    void* c = pool.Allocate(32);
    pool.Free(b);
    pool.Free(a); // a absorbs b: b's header is stale now
    // Taken after the valid frees, as the state that the four bad ones below must leave untouched.
    const StlPoolGroupInfo before = Group(pool, 0);

    ReportCapture capture;
    pool.Free(a);
    EXPECT_TRUE(capture.HasCondition("prevFree == NULL"));
    // This address was a block once but now lies inside the free block that starts at a; the next
    // call passes an address that never was one.
    pool.Free(b);
    pool.Free(a + kStlPoolGranule);
    alignas(16) u8 elsewhere[64] = {};
    // Memory of no group at all. The offset keeps the place where a block header would be inside
    // the array.
    pool.Free(elsewhere + kStlPoolBlockHeaderSize);
    // One assertion for each of the four bad frees.
    EXPECT_EQ(capture.Assertions(), 4u);

    const StlPoolGroupInfo after = Group(pool, 0);
    EXPECT_EQ(after.numBlocksTotal, before.numBlocksTotal);
    EXPECT_EQ(after.numBlocksFree, before.numBlocksFree);
    EXPECT_EQ(after.largestFreeDataSize, before.largestFreeDataSize);
    // The free list still works: the merged block at a is found and handed out again.
    EXPECT_EQ(pool.Allocate(32), a);
    pool.Free(a);
    pool.Free(c);
}

TEST_F(StlPoolTest, GrowingPoolMakesAGroupLargeEnoughForTheRequest)
{
    StlPoolAllocatorPool& pool = MakePool(512, true);
    void* small = pool.Allocate(16);
    void* large = pool.Allocate(600);
    ASSERT_NE(large, nullptr);
    ASSERT_EQ(pool.GetGroupCount(), 2u);
    // 600 bytes do not fit the configured 512, so the new group is sized by the request, rounded
    // up to 608.
    EXPECT_EQ(Group(pool, 0).size, GroupSize(608)) << "the newest group comes first";
    // A pool that can grow answers with this fixed limit, a fixed pool with its group size, as the
    // next test shows.
    EXPECT_EQ(pool.GetMaxSize(), 0x7FFFFFFFu);
    pool.Free(small);
    pool.Free(large);
}

TEST_F(StlPoolTest, FixedPoolWithoutRoomReturnsNullAfterTheReport)
{
    StlPoolAllocatorPool& pool = MakePool(512, false);
    void* first = pool.Allocate(400);
    ReportCapture capture;
    // The 400 bytes leave at most 112 of 512, and a fixed pool may not add a group. The report
    // does not end the call, so callers must expect null.
    EXPECT_EQ(pool.Allocate(200), nullptr);
    EXPECT_TRUE(capture.HasMessage("Not enough memory for node memory pool"));
    EXPECT_EQ(pool.GetGroupCount(), 1u);
    EXPECT_EQ(pool.GetMaxSize(), 512u);
    pool.Free(first);
}

TEST_F(StlPoolTest, OversizedFirstRequestOfAFixedPoolIsReported)
{
    StlPoolAllocatorPool& pool = MakePool(256, false);
    ReportCapture capture;
    // Groups are made on the first allocation, so the pool first creates its 256-byte group and
    // then finds 300 bytes too many for it. That is why several reports come from one call.
    EXPECT_EQ(pool.Allocate(300), nullptr);
    EXPECT_TRUE(capture.HasCondition("size <= newSize"));
    EXPECT_TRUE(capture.HasMessage("Can't allocate a contiguous block of the requested size!"));
    EXPECT_TRUE(capture.HasMessage("Not enough memory for node memory pool"));
    // Drops the reports above, so that the check for an empty list speaks for the second request
    // alone.
    capture.Clear();
    void* fits = pool.Allocate(200); // the group made on the way serves smaller requests
    EXPECT_NE(fits, nullptr);
    EXPECT_TRUE(capture.Reports().empty());
    pool.Free(fits);
}

TEST_F(StlPoolTest, EveryBlockIsSixteenByteAligned)
{
    StlPoolAllocatorPool& pool = MakePool(1024, true);
    std::vector<void*> blocks;
    // Sizes below and between multiples of 16 would push the following block out of line if they
    // were not rounded up.
    for (u32 size : {1u, 7u, 8u, 12u, 24u, 40u, 100u})
    {
        blocks.push_back(pool.Allocate(size));
        EXPECT_EQ(Address(blocks.back()) % 16, 0u) << size;
    }
    for (void* block : blocks)
    {
        pool.Free(block);
    }
}

TEST(StlPoolAllocator, DeletingThePoolWithALiveBlockReportsTheLeak)
{
    ReportCapture capture;
    {
        // An allocator built without a pool makes its own and holds the sole reference, so leaving
        // this scope deletes the pool with the block from allocate still in it.
        StlPoolAllocator<int, 256> allocator;
        allocator.allocate(4);
        EXPECT_EQ(allocator.GetPool()->GetRefCount(), 1);
    }
    EXPECT_TRUE(capture.HasCondition("head->numBlocksFree == head->numBlocksTotal"));
    EXPECT_TRUE(
        capture.HasMessage("Memory leak detected, not all allocations have been freed while trying to "
                           "delete the current group!"));
}

TEST(StlPoolAllocator, CopiesShareOnePool)
{
    StlPoolAllocatorPool* pool = new StlPoolAllocatorPool(512, true);
    StlPoolAllocator<float, 512> floats(pool);
    {
        StlPoolAllocator<u16, 512> shorts(floats);
        StlPoolAllocator<float, 512> copy = floats;
        // One reference each for floats, shorts and copy; the test itself holds none, so the pool
        // must not be deleted by hand.
        EXPECT_EQ(pool->GetRefCount(), 3);
        EXPECT_TRUE(shorts == floats);
        u16* p = shorts.allocate(3);
        // A block may go back through another allocator, even one for another type, as long as
        // both share the pool. The count of 1 does not match the three values allocated; the
        // pool's Free takes nothing but the pointer.
        copy.deallocate(reinterpret_cast<float*>(p), 1);
    }
    EXPECT_EQ(pool->GetRefCount(), 1);
    // The limit is in elements: the pool's byte limit divided by 4 gives 536870911 floats.
    EXPECT_EQ(floats.max_size(), 0x7FFFFFFFu / sizeof(float));
}

TEST(StlPoolAllocator, StandardContainersRunOnThePool)
{
    ReportCapture capture;
    StlPoolAllocatorPool* pool = new StlPoolAllocatorPool(512, true);
    {
        using Allocator = StlPoolAllocator<u16, 512>;
        // The extra parentheses are needed: without them the line would declare a function with a
        // parameter named pool. The same holds for the map below.
        std::vector<u16, Allocator> indices((Allocator(pool)));
        // 1000 values need 2000 bytes in one piece, far more than a 512-byte group, so the pool
        // has to grow while the vector does.
        for (u16 i = 0; i < 1000; ++i)
        {
            indices.push_back(i);
        }
        using PairAllocator = StlPoolAllocator<std::pair<const int, float>, 512>;
        std::map<int, float, std::less<int>, PairAllocator> table((PairAllocator(pool)));
        for (int i = 0; i < 300; ++i)
        {
            // 37 and 300 share no factor, so the keys 0 to 299 come up once each in scattered
            // order. For i = 9 the key is 333 % 300 = 33 and the value 9.
            table[(i * 37) % 300] = float(i);
        }
        for (int i = 0; i < 300; i += 2)
        {
            // Removes the even keys, which frees nodes scattered among live ones and leaves 150
            // entries.
            table.erase(i);
        }
        std::vector<u16, Allocator> copy = indices;
        EXPECT_EQ(copy.size(), 1000u);
        for (u16 i = 0; i < 1000; ++i)
        {
            ASSERT_EQ(copy[i], i);
        }
        EXPECT_EQ(table.size(), 150u);
        for (const auto& [key, value] : table)
        {
            ASSERT_EQ(key % 2, 1);
            // Recomputes the key from the stored value, so a node overwritten by a neighbour would
            // show up: value 9 must sit under key 33.
            ASSERT_EQ((int(value) * 37) % 300, key);
        }
        EXPECT_GE(pool->GetGroupCount(), 2u);
    }
    // Every block came back: the pool went with its last container without a leak report.
    EXPECT_TRUE(capture.Reports().empty());
}
