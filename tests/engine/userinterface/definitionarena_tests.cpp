// The definition arena: blocks come from the open scope's arena or the heap, each is freed on its own, and
// an arena lives until its scope has closed and its last block is gone.
#include "engine/userinterface/definitionarena.h"

#include "engine/userinterface/uistringvaluemap.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <thread>
#include <utility>
#include <vector>

using namespace Vellum;

namespace
{
bool Aligned(const void* block)
{
    return reinterpret_cast<std::uintptr_t>(block) % DefinitionArena::kAlignment == 0;
}
} // namespace

TEST(DefinitionArena, BlocksComeFromTheOpenScopeAndFromTheHeapOutsideIt)
{
    void* outside = DefinitionArena::Allocate(24);
    EXPECT_EQ(DefinitionArena::OwnerOf(outside), nullptr);
    std::vector<void*> inside;
    const DefinitionArena* arena = nullptr;
    {
        const DefinitionArena::Scope scope;
        arena = scope.GetArena();
        ASSERT_EQ(DefinitionArena::Current(), arena);
        // Sizes from nothing to past the first chunk: each block aligned, writable and apart from the rest.
        for (size_t bytes : {size_t(0), size_t(1), size_t(15), size_t(16), size_t(100), size_t(40000)})
        {
            void* block = DefinitionArena::Allocate(bytes);
            EXPECT_TRUE(Aligned(block)) << bytes;
            EXPECT_EQ(DefinitionArena::OwnerOf(block), arena) << bytes;
            std::memset(block, 0xAB, bytes);
            inside.push_back(block);
        }
        for (size_t i = 1; i < inside.size(); ++i)
        {
            EXPECT_NE(inside[i], inside[i - 1]);
        }
        {
            // A suspended scope sends blocks to the heap; the arena is open again after it.
            const DefinitionArena::Scope heap(nullptr);
            void* suspended = DefinitionArena::Allocate(8);
            EXPECT_EQ(DefinitionArena::OwnerOf(suspended), nullptr);
            DefinitionArena::Free(suspended);
        }
        EXPECT_EQ(DefinitionArena::Current(), arena);
        EXPECT_EQ(arena->GetLiveBlocks(), inside.size());
    }
    EXPECT_EQ(DefinitionArena::Current(), nullptr);
    // Closed, the arena still serves the blocks it gave; they go one by one, in any order.
    EXPECT_EQ(arena->GetLiveBlocks(), inside.size());
    EXPECT_GE(arena->GetReservedBytes(), size_t(40000));
    DefinitionArena::Free(inside[2]);
    EXPECT_EQ(arena->GetLiveBlocks(), inside.size() - 1);
    DefinitionArena::Free(nullptr);
    for (size_t i = 0; i < inside.size(); ++i)
    {
        if (i != 2)
        {
            DefinitionArena::Free(inside[i]);
        }
    }
    DefinitionArena::Free(outside);
}

TEST(DefinitionArena, NestedScopesHaveTheirOwnArenasAndAnEmptyScopeLeavesNothing)
{
    const DefinitionArena::Scope outer;
    void* a = DefinitionArena::Allocate(32);
    {
        const DefinitionArena::Scope inner;
        EXPECT_NE(inner.GetArena(), outer.GetArena());
        void* b = DefinitionArena::Allocate(32);
        EXPECT_EQ(DefinitionArena::OwnerOf(b), inner.GetArena());
        DefinitionArena::Free(b);
    }
    {
        // Nothing taken: the arena goes with its scope.
        const DefinitionArena::Scope unused;
    }
    EXPECT_EQ(DefinitionArena::Current(), outer.GetArena());
    EXPECT_EQ(DefinitionArena::OwnerOf(a), outer.GetArena());
    DefinitionArena::Free(a);
}

// Most of a tree's typed tables stay empty: they must take no block until their first entry, and the table's
// bookkeeping then lives in that first block, kept through clears and erasures until the table goes.
TEST(DefinitionArena, ATableTakesNoBlockUntilItsFirstEntryAndOneBlockForItsFirstFew)
{
    static_assert(sizeof(UIStringValueMap<int>) == sizeof(void*), "an empty table is one pointer");
    const DefinitionArena::Scope scope;
    const DefinitionArena* arena = scope.GetArena();
    {
        UIStringValueMap<int> empty;
        UIStringValueMap<int> copy = empty;
        UIStringValueMap<int> moved = std::move(copy);
        moved.Clear();
        moved.Reserve(0);
        EXPECT_EQ(empty.Find("missing"), empty.end());
        EXPECT_FALSE(empty.Erase(AsciiString("missing")));
        EXPECT_EQ(empty.begin(), empty.end());
        EXPECT_EQ(moved.Size(), 0u);
        EXPECT_EQ(arena->GetLiveBlocks(), 0u);

        empty["a"] = 1;
        empty["b"] = 2;
        EXPECT_EQ(arena->GetLiveBlocks(), 1u);
        EXPECT_EQ(std::prev(empty.end())->second, 2);
        EXPECT_EQ(std::next(empty.begin(), 2), empty.end());
        empty.Clear();
        EXPECT_EQ(empty.begin(), empty.end());
        empty["c"] = 3;
        EXPECT_EQ(empty.Erase(empty.begin()), empty.end());
        EXPECT_EQ(arena->GetLiveBlocks(), 1u);
        moved = std::move(empty);
        EXPECT_TRUE(moved.IsEmpty());
        moved["d"] = 4;
        EXPECT_EQ(moved.begin()->second, 4);
        EXPECT_EQ(arena->GetLiveBlocks(), 1u);
    }
    EXPECT_EQ(arena->GetLiveBlocks(), 0u);
}

TEST(DefinitionArena, ATableFilledInAScopeOutlivesItAndMovesFreely)
{
    UIStringValueMap<int> kept;
    const DefinitionArena* arena = nullptr;
    {
        const DefinitionArena::Scope scope;
        arena = scope.GetArena();
        UIStringValueMap<int> table;
        for (int i = 0; i < 20; ++i) // past the size from which the table keeps a hash index
        {
            table[AsciiString("name") + std::to_string(i).c_str()] = i;
        }
        kept = std::move(table);
        EXPECT_GT(arena->GetLiveBlocks(), 0u);
    }
    // After the scope: found by name, added to (from the heap), copied, erased from.
    EXPECT_EQ(kept.Find("name13")->second, 13);
    kept["late"] = 99;
    const UIStringValueMap<int> copy = kept;
    EXPECT_EQ(copy.Size(), 21u);
    EXPECT_TRUE(kept.Erase(AsciiString("name4")));
    EXPECT_EQ(kept.Find("late")->second, 99);
    EXPECT_EQ(copy.Find("name4")->second, 4);
}

TEST(DefinitionArena, ABlockFreedTwiceIsReportedAndTheArenaStaysForTheBlocksStillInUse)
{
    void* twice = nullptr;
    void* kept = nullptr;
    const DefinitionArena* arena = nullptr;
    {
        const DefinitionArena::Scope scope;
        arena = scope.GetArena();
        twice = DefinitionArena::Allocate(32);
        kept = DefinitionArena::Allocate(32);
    }
    DefinitionArena::Free(twice);
    {
        VellumTest::ReportCapture capture;
        DefinitionArena::Free(twice);
        EXPECT_EQ(capture.Panics(), 1u);
    }
    // Counted twice, the second free would have let the arena go under this block.
    EXPECT_EQ(arena->GetLiveBlocks(), 1u);
    std::memset(kept, 0x5A, 32);
    DefinitionArena::Free(kept);
}

TEST(DefinitionArena, ABlockMayBeFreedOnAnotherThread)
{
    // The last of these frees the arena, on whichever thread that happens.
    std::vector<void*> blocks;
    {
        const DefinitionArena::Scope scope;
        for (int i = 0; i < 1000; ++i)
        {
            blocks.push_back(DefinitionArena::Allocate(48));
        }
    }
    std::thread other(
        [&]
        {
            for (size_t i = 0; i < blocks.size(); i += 2)
            {
                DefinitionArena::Free(blocks[i]);
            }
        });
    for (size_t i = 1; i < blocks.size(); i += 2)
    {
        DefinitionArena::Free(blocks[i]);
    }
    other.join();
}

TEST(DefinitionArena, BlocksAreCountedExactlyThroughManyTakesAndFreesWhileTheScopeIsOpen)
{
    // Enough blocks to cross the arena's batched counting several times, some freed before the scope closes.
    std::vector<void*> live;
    const DefinitionArena* arena = nullptr;
    {
        const DefinitionArena::Scope scope;
        arena = scope.GetArena();
        for (int i = 0; i < 700; ++i)
        {
            void* block = DefinitionArena::Allocate(24);
            if (i % 3 == 0)
            {
                DefinitionArena::Free(block);
            }
            else
            {
                live.push_back(block);
            }
            ASSERT_EQ(arena->GetLiveBlocks(), live.size()) << i;
        }
    }
    EXPECT_EQ(arena->GetLiveBlocks(), live.size());
    for (size_t i = 0; i + 1 < live.size(); ++i)
    {
        DefinitionArena::Free(live[i]);
    }
    EXPECT_EQ(arena->GetLiveBlocks(), 1u);
    DefinitionArena::Free(live.back()); // the arena goes with its last block
}
