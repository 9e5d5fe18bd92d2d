// The DATA copies of editor message objects: deep copies of exactly the bytes given, and the freed block
// each thread keeps for the next copy.
#include "engine/userinterface/comms/messageblock.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vellum;

namespace
{
std::vector<u8> Bytes(const MessageBlock& block)
{
    return block.empty() ? std::vector<u8>() : std::vector<u8>(block.data(), block.data() + block.size());
}
} // namespace

TEST(MessageBlock, CopiesAreDeepAndEmptyBlocksHoldNoBytes)
{
    std::vector<u8> source = {1, 2, 3, 4, 5};
    MessageBlock block;
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(block.data(), nullptr);
    block.Assign(source.data(), u32(source.size()));
    source[0] = 99;
    EXPECT_EQ(Bytes(block), (std::vector<u8>{1, 2, 3, 4, 5}));

    MessageBlock copy(block);
    MessageBlock assigned;
    assigned = block;
    block.Assign(source.data(), 2);
    EXPECT_EQ(Bytes(block), (std::vector<u8>{99, 2}));
    EXPECT_EQ(Bytes(copy), (std::vector<u8>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Bytes(assigned), (std::vector<u8>{1, 2, 3, 4, 5}));

    MessageBlock moved(std::move(copy));
    EXPECT_EQ(Bytes(moved), (std::vector<u8>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(copy.empty());
    moved = moved; // self-assignment keeps the bytes
    EXPECT_EQ(Bytes(moved), (std::vector<u8>{1, 2, 3, 4, 5}));

    // Its own later bytes, a null block and a size of 0.
    moved.Assign(moved.data() + 2, 3);
    EXPECT_EQ(Bytes(moved), (std::vector<u8>{3, 4, 5}));
    moved.Assign(nullptr, 4);
    EXPECT_TRUE(moved.empty());
    assigned.Assign(source.data(), 0);
    EXPECT_TRUE(assigned.empty());
    EXPECT_EQ(assigned.data(), nullptr);
}

TEST(MessageBlock, ABlockFreedIsTakenByTheNextCopyItCanHold)
{
    const std::vector<u8> large(4096, 7);
    const u8* freed = nullptr;
    {
        MessageBlock first;
        first.Assign(large.data(), u32(large.size()));
        freed = first.data();
    }
    MessageBlock next;
    next.Assign(large.data(), 1000);
    EXPECT_EQ(next.data(), freed);
    EXPECT_EQ(Bytes(next), std::vector<u8>(1000, 7));

    // A block above the spare's limit is copied whole all the same.
    const std::vector<u8> huge(MessageBlock::kSpareLimit + 1, 9);
    MessageBlock big;
    big.Assign(huge.data(), u32(huge.size()));
    EXPECT_EQ(Bytes(big), huge);
}
