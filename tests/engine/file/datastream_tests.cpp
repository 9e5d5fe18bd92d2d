// The binary streams over memory and files: byte order by endian marker, every value type, containers,
// underruns and growth by doubling.
#include "engine/file/datastreamreader.h"
#include "engine/file/datastreamwriter.h"
#include "engine/file/file.h"
#include "tests/engine/file/memorymount.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::MemoryMount;
using VellumTest::ReportCapture;

// The marker's value depends on the host, since a little-endian machine must return 0x04030201 and
// a big-endian one 0x01020304 for the bytes in memory to read 1, 2, 3, 4. Comparing bytes instead
// of the number lets the test hold on both.
TEST(DataStream, HostByteOrderIsTheMarkerThatLiesAsOneTwoThreeFour)
{
    const u32 marker = GetHostByteOrder();
    const u8* bytes = reinterpret_cast<const u8*>(&marker);
    EXPECT_EQ(std::vector<u8>(bytes, bytes + 4), (std::vector<u8>{1, 2, 3, 4}));
}

// Expected bytes are spelled out for both markers, so the result does not depend on the host. One
// of the two orders differs from the host's, which means the swapping path runs on every machine.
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
    // The marker is not stored in the stream, so a reader has to be given the one the writer used.
    // Here the bytes 11 22 33 44 are taken with the lowest byte first, which makes 0x44332211.
    DataStreamReader otherOrder(big.GetData(), big.GetSize(), kEndianMarkerLittle);
    otherOrder >> reversed;
    EXPECT_EQ(reversed, 0x44332211u);
}

TEST(DataStream, UnderrunYieldsZeroMovesToTheEndAndStaysFailed)
{
    // Seven bytes hold one whole u32 and leave three, so the second read runs out in the middle of
    // a value.
    const u8 bytes[7] = {1, 2, 3, 4, 5, 6, 7};
    DataStreamReader reader(bytes, sizeof(bytes), kEndianMarkerBig);
    u32 value = 99;
    reader >> value;
    EXPECT_FALSE(reader.ReadError());
    // The variable holds 0x01020304 from the first read, so a zero afterwards can only come from
    // the failed read itself.
    reader >> value; // 3 bytes left
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.ReadError());
    EXPECT_EQ(reader.GetRemaining(), 0u);

    DataStreamReader raw(bytes, sizeof(bytes), kEndianMarkerBig);
    u8 destination[8] = {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    // A raw Read that does not fit leaves its destination as it was, while operator>> stores zero.
    // Callers of Read must therefore look at ReadError before they use the buffer.
    raw.Read(destination, 8);
    EXPECT_TRUE(raw.ReadError());
    EXPECT_EQ(destination[0], 0xEE); // nothing copied
    EXPECT_EQ(raw.GetRemaining(), 0u);

    DataStreamReader skipping(bytes, sizeof(bytes), kEndianMarkerBig);
    skipping.Skip(5);
    EXPECT_EQ(skipping.GetRemaining(), 2u);
    // Two bytes are left and three are asked for. The failed skip does not stay at offset 5 but
    // moves to the end, like a failed read.
    skipping.Skip(3);
    EXPECT_TRUE(skipping.ReadError());
    EXPECT_EQ(skipping.GetRemaining(), 0u);
}

// Capacity doubles from its initial value until the bytes fit: for 20 bytes it goes 4, 8, 16, 32.
// An exact fit does not grow, and a capacity of zero, which doubling would leave at zero, becomes
// the size asked for, here 6.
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
    // Written as bytes, or into room taken for them and filled afterwards.
    for (const bool extend : {false, true})
    {
        for (const Case& c : cases)
        {
            DataStreamWriter writer(c.initial, kEndianMarkerLittle);
            if (extend)
            {
                // Extend grows the buffer and counts the room as written before it returns, so the
                // size checked below is the same as after Write. The writer was empty, hence the
                // room starts at GetData.
                u8* room = writer.Extend(c.bytes);
                ASSERT_EQ(room, writer.GetData());
                std::memcpy(room, source.data(), c.bytes);
            }
            else
            {
                writer.Write(source.data(), c.bytes);
            }
            // Both branches share these checks, because the two ways of adding bytes must follow
            // the same growth rule.
            EXPECT_EQ(writer.GetCapacity(), c.capacity)
                << c.initial << " + " << c.bytes << (extend ? " extended" : "");
            EXPECT_EQ(writer.GetSize(), c.bytes);
            EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + c.bytes),
                      std::vector<u8>(source.begin(), source.begin() + c.bytes));
            EXPECT_FALSE(writer.WriteError());
        }
    }
}

TEST(DataStream, AClearedWriterStartsAgainInItsBufferAndAnOverwriteStaysInsideWhatWasWritten)
{
    DataStreamWriter writer(8, kEndianMarkerBig);
    // Twelve bytes do not fit the initial eight, so the buffer has already grown when its address
    // and capacity are noted. Clear is thereby tested on a grown buffer.
    writer << u32(0x01020304) << u32(0x05060708) << u32(0x090A0B0C);
    const u32 capacity = writer.GetCapacity();
    const u8* buffer = writer.GetData();
    writer.Clear();
    EXPECT_EQ(writer.GetSize(), 0u);
    // Five bytes fit the kept capacity, so neither the address nor the capacity may change.
    writer << u32(0xA1A2A3A4) << u8(0xB1);
    EXPECT_EQ(writer.GetData(), buffer);
    EXPECT_EQ(writer.GetCapacity(), capacity);

    const u8 patch[2] = {0xC1, 0xC2};
    // The first argument is an offset from the start of the data. 3 + 2 equals the size of 5, the
    // furthest an overwrite of two bytes may reach.
    writer.Overwrite(3, patch, 2); // up to the last byte written
    EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize()),
              (std::vector<u8>{0xA1, 0xA2, 0xA3, 0xC1, 0xC2}));
    ReportCapture capture;
    writer.Overwrite(4, patch, 2); // one byte past the end
    // In 32 bits this offset plus 2 wraps round to 1, so a bounds check that simply added the two
    // would let it pass. It has to be refused like the one before.
    writer.Overwrite(0xFFFFFFFFu, patch, 2);
    EXPECT_EQ(capture.Assertions(), 2u);
    // A refused overwrite writes nothing, not even the part that fits: byte 4 still holds 0xC2,
    // although 0xC1 could have been stored there.
    EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize()),
              (std::vector<u8>{0xA1, 0xA2, 0xA3, 0xC1, 0xC2}));
}

// ---- every value type in both byte orders
// ------------------------------------------------------------------

namespace
{
// A value written with one marker lies in the stream in that order and reads back unchanged.
template <typename T> void ExpectRoundTrip(T value, u32 marker, const std::vector<u8>& bigEndianBytes)
{
    // A capacity of 2 is too small for the four- and eight-byte types, so these also grow the
    // buffer while a single value is being written.
    DataStreamWriter writer(2, marker);
    writer << value;
    // A failed ASSERT returns from this helper alone. The calling test goes on with its next type.
    ASSERT_EQ(writer.GetSize(), sizeof(T));
    std::vector<u8> expected = bigEndianBytes;
    if (marker == kEndianMarkerLittle)
    {
        // Callers state the big-endian form and the little-endian one is its mirror image: 0x1234
        // is passed as 12 34 and expected here as 34 12.
        expected.assign(bigEndianBytes.rbegin(), bigEndianBytes.rend());
    }
    EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize()), expected)
        << "marker " << std::hex << marker << " size " << sizeof(T);

    DataStreamReader reader(writer.GetData(), writer.GetSize(), marker);
    T back{};
    reader >> back;
    EXPECT_FALSE(reader.ReadError());
    // Comparing memory demands the same bit pattern, which is stricter than == for float and
    // double, where 0.0 equals -0.0.
    EXPECT_EQ(std::memcmp(&back, &value, sizeof(T)), 0)
        << "marker " << std::hex << marker << " size " << sizeof(T);
    EXPECT_EQ(reader.GetRemaining(), 0u);
}
} // namespace

// Every value wider than one byte has a byte pattern that changes when reversed, so a missing swap
// cannot go unnoticed.
TEST(DataStream, EveryValueTypeRoundTripsInBothByteOrders)
{
    for (u32 marker : {kEndianMarkerBig, kEndianMarkerLittle})
    {
        ExpectRoundTrip<s8>(-2, marker, {0xFE});
        ExpectRoundTrip<u8>(0xA5, marker, {0xA5});
        ExpectRoundTrip<s16>(-2, marker, {0xFF, 0xFE});
        ExpectRoundTrip<u16>(0x1234, marker, {0x12, 0x34});
        ExpectRoundTrip<s32>(-2, marker, {0xFF, 0xFF, 0xFF, 0xFE});
        ExpectRoundTrip<u32>(0x01020304u, marker, {1, 2, 3, 4});
        // 1.0f is 0x3F800000 in IEEE 754: sign 0, biased exponent 127 and an empty fraction. The
        // double below has a biased exponent of 1023, which gives 3F F0 and six zero bytes.
        ExpectRoundTrip<float>(1.0f, marker, {0x3F, 0x80, 0x00, 0x00});
        ExpectRoundTrip<s64>(-2, marker, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE});
        ExpectRoundTrip<u64>(0x0102030405060708ull, marker, {1, 2, 3, 4, 5, 6, 7, 8});
        ExpectRoundTrip<double>(1.0, marker, {0x3F, 0xF0, 0, 0, 0, 0, 0, 0});
    }
}

TEST(DataStream, OneByteValuesAreNeverSwapped)
{
    const u8 bytes[2] = {0x81, 0x7F};
    // Zero is neither of the two markers. Single bytes must come through even then, because there
    // is nothing in them to reorder.
    for (u32 marker : {kEndianMarkerBig, kEndianMarkerLittle, 0u})
    {
        DataStreamReader reader(bytes, sizeof(bytes), marker);
        u8 a = 0;
        s8 b = 0;
        reader >> a >> b;
        EXPECT_EQ(a, 0x81);
        EXPECT_EQ(b, 0x7F);
    }
}

namespace
{
// Reads one value over a non-zero one and tells whether the read left zero.
template <typename T> bool ReadsZero(DataStreamReader& reader)
{
    T value = T(7);
    reader >> value;
    return value == T(0);
}

bool ReadsEmptyString(DataStreamReader& reader)
{
    // Starts non-empty, so an empty result shows that the failed read cleared the string.
    std::string value = "x";
    reader >> value;
    return value.empty();
}
} // namespace

TEST(DataStream, ShortReadsYieldZeroSetTheErrorAndLeaveNothing)
{
    struct Case
    {
        const char* name;
        u32 available;
        // A plain function pointer lets one table hold reads of different types, since each
        // template instance has the same signature.
        bool (*readIsZero)(DataStreamReader&);
    };
    const Case cases[] = {
        {"u16 from 1 byte", 1, ReadsZero<u16>},
        {"s32 from 3 bytes", 3, ReadsZero<s32>},
        {"float from 2 bytes", 2, ReadsZero<float>},
        {"u64 from 7 bytes", 7, ReadsZero<u64>},
        {"double from 0 bytes", 0, ReadsZero<double>},
        {"u8 from 0 bytes", 0, ReadsZero<u8>},
        {"string longer than the rest", 7, ReadsEmptyString},
    };
    // For the string case the first four bytes are the length. Big-endian they say 5 while only 3
    // of the 7 available bytes remain, and little-endian they say 0x05000000, so the string is too
    // long under both markers.
    const u8 bytes[8] = {0, 0, 0, 5, 'a', 'b', 'c', 'd'};
    for (const Case& c : cases)
    {
        for (u32 marker : {kEndianMarkerBig, kEndianMarkerLittle})
        {
            DataStreamReader reader(bytes, c.available, marker);
            EXPECT_TRUE(c.readIsZero(reader)) << c.name;
            EXPECT_TRUE(reader.ReadError()) << c.name;
            EXPECT_EQ(reader.GetRemaining(), 0u) << c.name;
            // The error sticks: a later read that would have fit still fails and yields zero.
            u8 after = 9;
            reader >> after;
            EXPECT_EQ(after, 0) << c.name;
            EXPECT_TRUE(reader.ReadError()) << c.name;
        }
    }
}

TEST(DataStream, StringsAndContainersRoundTrip)
{
    for (u32 marker : {kEndianMarkerBig, kEndianMarkerLittle})
    {
        // Starting from a single byte makes the writer grow repeatedly in the middle of the
        // containers.
        DataStreamWriter writer(1, marker);
        const std::vector<u16> shorts = {1, 0x8000, 0xFFFF};
        // An empty string between other data checks that its length alone keeps the stream
        // aligned. 300 is 0x012C, a length that needs two non-zero bytes and so depends on their
        // order.
        const std::vector<std::string> names = {"", "alpha", std::string(300, 'z')};
        const float matrix[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
        writer << std::string("head") << shorts << names << matrix;
        EXPECT_FALSE(writer.WriteError());

        DataStreamReader reader(writer.GetData(), writer.GetSize(), marker);
        std::string head;
        // The old element must be replaced by what is read, not kept in front of it.
        std::vector<u16> shortsBack = {42};
        std::vector<std::string> namesBack;
        float matrixBack[12] = {};
        // Nothing in the stream names a type, so values have to be read in the order in which they
        // were written.
        reader >> head >> shortsBack >> namesBack >> matrixBack;
        EXPECT_FALSE(reader.ReadError());
        EXPECT_EQ(reader.GetRemaining(), 0u);
        EXPECT_EQ(head, "head");
        EXPECT_EQ(shortsBack, shorts);
        EXPECT_EQ(namesBack, names);
        EXPECT_EQ(std::vector<float>(matrixBack, matrixBack + 12), std::vector<float>(matrix, matrix + 12));
    }
}

TEST(DataStream, VectorCutShortKeepsTheElementsReadAndReportsOnePanic)
{
    DataStreamWriter writer(64, kEndianMarkerBig);
    // The first number is the element count. It promises five elements, but three follow.
    writer << u32(5) << u32(10) << u32(20) << u32(30);
    DataStreamReader reader(writer.GetData(), writer.GetSize(), kEndianMarkerBig);
    // Seven old elements are more than the three delivered and the five promised, so leftovers of
    // either kind would show up in the comparison.
    std::vector<u32> values = {1, 2, 3, 4, 5, 6, 7};
    ReportCapture capture;
    reader >> values;
    EXPECT_EQ(values, (std::vector<u32>{10, 20, 30}));
    EXPECT_TRUE(reader.ReadError());
    // Two elements are missing, yet the vector reports once, because it stops at the first one
    // that fails.
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.HasMessage("DataStreamReader(std::vector): Unexpected end of stream!"));
    EXPECT_EQ(capture.Assertions(), 0u);
}

TEST(DataStream, DamagedVectorCountNeverAllocatesBeyondTheStream)
{
    // A count of four billion over eight bytes: the vector stops at what is there.
    const u8 bytes[12] = {0xFF, 0xFF, 0xFF, 0xF0, 1, 2, 3, 4, 5, 6, 7, 8};
    DataStreamReader reader(bytes, sizeof(bytes), kEndianMarkerBig);
    std::vector<u8> values;
    ReportCapture capture;
    reader >> values;
    EXPECT_EQ(values, (std::vector<u8>{1, 2, 3, 4, 5, 6, 7, 8}));
    // Reserving by the count of 0xFFFFFFF0 would ask for almost 4 GB. The limit is loose on
    // purpose of the check: it leaves room for ordinary growth and still rules out trusting the
    // count.
    EXPECT_LE(values.capacity(), 65536u);
    EXPECT_TRUE(reader.ReadError());
    EXPECT_EQ(capture.Panics(), 1u);
}

TEST(DataStream, VectorWhoseCountIsMissingIsReportedAndEmpty)
{
    // Two bytes cannot hold the four-byte count, so the failure comes before any element and is
    // reported through a condition of its own.
    const u8 bytes[2] = {0, 1};
    DataStreamReader reader(bytes, sizeof(bytes), kEndianMarkerBig);
    std::vector<u32> values = {9};
    ReportCapture capture;
    reader >> values;
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(capture.HasCondition("!reader.ReadError()"));
}

TEST(DataStream, FixedArrayCutShortZeroesTheRest)
{
    DataStreamWriter writer(64, kEndianMarkerLittle);
    // A fixed array has no count in the stream. Its length comes from the type being read, so two
    // bare values are a valid beginning for an array of four.
    writer << s32(-1) << s32(-2);
    DataStreamReader reader(writer.GetData(), writer.GetSize(), kEndianMarkerLittle);
    s32 values[4] = {7, 7, 7, 7};
    ReportCapture capture;
    reader >> values;
    // The missing elements become zero instead of keeping their old 7, so the caller never sees
    // stale values mixed with fresh ones.
    EXPECT_EQ(std::vector<s32>(values, values + 4), (std::vector<s32>{-1, -2, 0, 0}));
    EXPECT_EQ(capture.Panics(), 1u);
}

TEST(DataStream, EmptyStringIsFourZeroBytes)
{
    DataStreamWriter writer(16, kEndianMarkerBig);
    // The four bytes are the length. No terminator follows, as the size of exactly 4 shows.
    writer << std::string();
    ASSERT_EQ(writer.GetSize(), 4u);
    EXPECT_EQ(std::vector<u8>(writer.GetData(), writer.GetData() + 4), (std::vector<u8>{0, 0, 0, 0}));
    DataStreamReader reader(writer.GetData(), writer.GetSize(), kEndianMarkerBig);
    std::string back = "old";
    reader >> back;
    EXPECT_TRUE(back.empty());
    // A string read past the end is empty too, so ReadError is what tells a genuine empty string
    // from a failed read.
    EXPECT_FALSE(reader.ReadError());
}

// ---- straight from a file
// ---------------------------------------------------------------------------------

TEST(DataStream, FileBackedReaderReadsWhatIsLeftOfTheFileAndStopsAtItsEnd)
{
    // Declared before the File and the reader, and therefore destroyed after both.
    MemoryMount mount;
    DataStreamWriter writer(16, kEndianMarkerBig);
    writer << u32(0xCAFEF00D) << u16(0x0102) << std::string("tail");
    mount.Add("streams/data.bin", writer.GetData(), writer.GetSize());

    File file("streams/data.bin");
    ASSERT_TRUE(file.Open());
    u8 skipped[2] = {};
    ASSERT_TRUE(file.Read(skipped, 2)); // a caller may consume a header first
    DataStreamReader reader(file, kEndianMarkerBig);
    EXPECT_TRUE(reader.IsFileBacked());
    // The writer made 4 + 2 + 4 + 4 = 14 bytes. The reader starts at the file's current position,
    // so 12 remain after the two read above.
    EXPECT_EQ(reader.GetRemaining(), writer.GetSize() - 2);
    // Passes over F0 0D, the second half of the first u32, and leaves the position at the u16.
    reader.Skip(2);
    u16 middle = 0;
    std::string tail;
    reader >> middle >> tail;
    EXPECT_EQ(middle, 0x0102);
    EXPECT_EQ(tail, "tail");
    EXPECT_FALSE(reader.ReadError());
    u32 past = 5;
    reader >> past;
    EXPECT_EQ(past, 0u);
    EXPECT_TRUE(reader.ReadError());
}

TEST(DataStream, FileBackedReaderOverAClosedFileIsReportedAndEmpty)
{
    File file("streams/none.bin");
    ReportCapture capture;
    // The file was never opened. The constructor reports that once and the reader then behaves
    // like an empty stream, so reads fail in the usual way.
    DataStreamReader reader(file, kEndianMarkerBig);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(reader.GetRemaining(), 0u);
    u32 value = 3;
    reader >> value;
    EXPECT_EQ(value, 0u);
    EXPECT_TRUE(reader.ReadError());
}
