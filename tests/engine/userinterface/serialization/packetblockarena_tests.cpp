// The packet arrays' arena: aligned blocks from growing chunks, scopes that nest, and arrays that take
// their blocks from the open arena and give them up safely.
#include "engine/userinterface/serialization/packetblockarena.h"
#include "engine/userinterface/serialization/serializedpacketarray.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

using namespace Vellum::QuillUI::Serialization;
using Vellum::u32;

TEST(PacketBlockArena, BlocksAreAlignedDisjointAndMayExceedAChunk)
{
    PacketBlockArena arena;
    struct Case
    {
        size_t bytes;
        size_t alignment;
    };
    const Case cases[] = {{1, 1}, {3, 4}, {16, 16}, {1, 8}, {40000, 8}, {5, 2}, {200000, 16}};
    std::vector<std::pair<std::byte*, size_t>> blocks;
    for (const Case& c : cases)
    {
        auto* block = static_cast<std::byte*>(arena.Allocate(c.bytes, c.alignment));
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % c.alignment, 0u) << c.bytes;
        std::memset(block, 0xAB, c.bytes); // the whole block is writable (a bad size shows under a checker)
        for (const auto& [other, size] : blocks)
        {
            EXPECT_TRUE(block + c.bytes <= other || other + size <= block) << c.bytes << " overlaps " << size;
        }
        blocks.emplace_back(block, c.bytes);
    }
    EXPECT_GE(arena.GetReservedBytes(), 240000u);
}

TEST(PacketBlockArena, ArraysTakeTheOpenArenasBlockAndKeepItThroughMoves)
{
    EXPECT_EQ(PacketBlockArena::Current(), nullptr);
    PacketBlockArena outer;
    PacketBlockArena inner;
    SerializedPacketArray<SerializedPacketArray<u32>> kept;
    SerializedPacketArray<SerializedPacketString> copied;
    {
        const PacketBlockArena::Scope outerScope(outer);
        {
            const PacketBlockArena::Scope innerScope(inner);
            EXPECT_EQ(PacketBlockArena::Current(), &inner);
        }
        EXPECT_EQ(PacketBlockArena::Current(), &outer);
        SerializedPacketArray<SerializedPacketArray<u32>> nested(3);
        nested[1] = SerializedPacketArray<u32>(2);
        EXPECT_TRUE(nested.inArena);
        EXPECT_TRUE(nested[1].inArena);
        EXPECT_EQ(nested[1][0], 0u);
        kept.Move(nested);
        EXPECT_FALSE(nested.inArena);
        SerializedPacketArray<SerializedPacketString> names(1);
        names[0] = "title";
        copied = names;
        EXPECT_TRUE(copied.inArena); // made under the scope
    }
    EXPECT_EQ(PacketBlockArena::Current(), nullptr);
    EXPECT_EQ(inner.GetReservedBytes(), 0u);
    EXPECT_TRUE(kept.inArena);
    EXPECT_EQ(kept[1].count, 2u);
    // A copy made with no scope open is a heap array of its own.
    const SerializedPacketArray<SerializedPacketString> onHeap = copied;
    EXPECT_FALSE(onHeap.inArena);
    EXPECT_STREQ(onHeap[0].GetData(), "title");
    kept.Clear();
    EXPECT_FALSE(kept.inArena);
    EXPECT_EQ(kept.data, nullptr);
}
