/*
 * Checks a stream that reads from a fixed block of memory: how reads are cut to whole items, how
 * seeks move from each origin, and what is refused. Each case builds a new stream over the same 16
 * bytes, so no position carries over between cases. Positions 0 to 16 are valid, the last being
 * the end, and a refused seek leaves the position unchanged.
 */
#include "engine/sound/audiodecoders/memoryinstream.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>

using Vellum::s32;
using Vellum::u32;
using Vellum::u8;
using Vellum::Audio::MemoryInStream;

namespace
{
// Each byte equals its offset, so a value read shows where it came from.
const u8 kBytes[16] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
}

TEST(MemoryInStream, ReadsWholeItemsOnly)
{
    MemoryInStream stream(kBytes, 16);
    ASSERT_TRUE(stream.Seek(6, 0));
    u8 out[12] = {};
    // 0xEE does not occur in the block, so bytes that Read leaves alone can be recognised.
    std::memset(out, 0xEE, sizeof(out));
    EXPECT_EQ(stream.Read(out, 4, 3), 2u); // 10 bytes left: 2 items of 4
    EXPECT_EQ(stream.Tell(), 14);
    EXPECT_EQ(out[0], 6);
    EXPECT_EQ(out[7], 13);
    EXPECT_EQ(out[8], 0xEE); // nothing written past the items read
    EXPECT_EQ(stream.BytesReady(), 2);
}

TEST(MemoryInStream, ItemCountsThatOverflowThirtyTwoBitsReadWhatIsThere)
{
    MemoryInStream stream(kBytes, 16);
    u8 out[16] = {};
    // 0x10000 x 0x10000 wraps to 0 in 32 bits; the stream still reads no more than it has.
    EXPECT_EQ(stream.Read(out, 0x10000, 0x10000), 0u);
    // The read above took nothing, so all 16 bytes are still there for this one.
    EXPECT_EQ(stream.Read(out, 1, 0xFFFFFFFFu), 16u);
    EXPECT_EQ(stream.BytesReady(), 0);
}

TEST(MemoryInStream, SeeksFromEachOriginAndRefusesOutsideTheBlock)
{
    struct Case
    {
        s32 from;
        s32 offset;
        s32 origin;
        bool ok;
        s32 position;
    };
    // Origin 0 counts from the start, 1 from the current position and 2 from the end. From 5, an
    // offset of 11 reaches 16 and is accepted, while 12 would give 17 and is refused. The last
    // case would overflow a signed 32-bit sum.
    const Case cases[] = {
        {5, 0, 2, true, 16},   {5, 3, 0, true, 3},           {5, -2, 1, true, 3}, {5, 11, 1, true, 16},
        {5, 12, 1, false, 5},  {5, -1, 0, false, 5},         {5, 1, 2, false, 5}, {5, -16, 2, true, 0},
        {5, -17, 2, false, 5}, {5, 0x7FFFFFFF, 1, false, 5},
    };
    for (const Case& c : cases)
    {
        MemoryInStream stream(kBytes, 16);
        ASSERT_TRUE(stream.Seek(c.from, 0));
        EXPECT_EQ(stream.Seek(c.offset, c.origin), c.ok) << c.offset << " from origin " << c.origin;
        EXPECT_EQ(stream.Tell(), c.position) << c.offset << " from origin " << c.origin;
    }
}

TEST(MemoryInStream, AtTheEndNothingIsReady)
{
    MemoryInStream stream(kBytes, 16);
    ASSERT_TRUE(stream.Seek(0, 2));
    EXPECT_EQ(stream.BytesReady(), 0);
    u8 out[4];
    EXPECT_EQ(stream.Read(out, 1, 4), 0u);
}

TEST(MemoryInStream, AnUnknownOriginIsReportedAndRefused)
{
    VellumTest::ReportCapture capture;
    MemoryInStream stream(kBytes, 16);
    // Offset 0 is valid from each known origin, so only the origin can cause the refusal.
    EXPECT_FALSE(stream.Seek(0, 3));
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_TRUE(capture.HasMessage("Unknown seek command!"));
}
