// The binary streams over memory: byte order by endian marker, underruns and growth by doubling.
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Vellum;

TEST(DataStream, HostByteOrderIsTheMarkerThatLiesAsOneTwoThreeFour)
{
    const u32 marker = GetHostByteOrder();
    const u8* bytes = reinterpret_cast<const u8*>(&marker);
    EXPECT_EQ(std::vector<u8>(bytes, bytes + 4), (std::vector<u8>{1, 2, 3, 4}));
}

TEST(DataStream, MarkerChoosesTheByteOrderOfValues)
{
    DataStreamWriter big(16, kEndianMarkerBig);
    big << 0x11223344u;
    EXPECT_EQ(std::vector<u8>(big.GetData(), big.GetData() + 4), (std::vector<u8>{0x11, 0x22, 0x33, 0x44}));
    DataStreamWriter little(16, kEndianMarkerLittle);
    little << 0x11223344u;
    EXPECT_EQ(std::vector<u8>(little.GetData(), little.GetData() + 4),
              (std::vector<u8>{0x44, 0x33, 0x22, 0x11}));

    u32 same = 0;
    DataStreamReader sameOrder(big.GetData(), big.GetSize(), kEndianMarkerBig);
    sameOrder >> same;
    EXPECT_EQ(same, 0x11223344u);
    u32 reversed = 0;
    DataStreamReader otherOrder(big.GetData(), big.GetSize(), kEndianMarkerLittle);
    otherOrder >> reversed;
    EXPECT_EQ(reversed, 0x44332211u);
}

TEST(DataStream, UnderrunYieldsZeroMovesToTheEndAndStaysFailed)
{
    const u8 bytes[7] = {1, 2, 3, 4, 5, 6, 7};
    DataStreamReader reader(bytes, sizeof(bytes), kEndianMarkerBig);
    u32 value = 99;
    reader >> value;
    EXPECT_FALSE(reader.ReadError());
    reader >> value; // 3 bytes left
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.ReadError());
    EXPECT_EQ(reader.GetRemaining(), 0u);

    DataStreamReader raw(bytes, sizeof(bytes), kEndianMarkerBig);
    u8 destination[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    raw.Read(destination, 8);
    EXPECT_TRUE(raw.ReadError());
    EXPECT_EQ(destination[0], 0xEE); // nothing copied
    EXPECT_EQ(raw.GetRemaining(), 0u);

    DataStreamReader skipping(bytes, sizeof(bytes), kEndianMarkerBig);
    skipping.Skip(5);
    EXPECT_EQ(skipping.GetRemaining(), 2u);
    skipping.Skip(3);
    EXPECT_TRUE(skipping.ReadError());
    EXPECT_EQ(skipping.GetRemaining(), 0u);
}

TEST(DataStream, WriterDoublesItsCapacityUntilTheBytesFit)
{
    struct Case
    {
        u32 initial;
        u32 bytes;
        u32 capacity;
    };
    const Case cases[] = {{4, 4, 4}, {4, 5, 8}, {4, 20, 32}, {0, 6, 6}};
    const std::vector<u8> source(32, 0xAB);
    for (const Case& c : cases)
    {
        DataStreamWriter writer(c.initial, kEndianMarkerLittle);
        writer.Write(source.data(), c.bytes);
        EXPECT_EQ(writer.GetCapacity(), c.capacity) << c.initial << " + " << c.bytes;
        EXPECT_EQ(writer.GetSize(), c.bytes);
        EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + c.bytes),
                  std::vector<u8>(source.begin(), source.begin() + c.bytes));
        EXPECT_FALSE(writer.WriteError());
    }
}
