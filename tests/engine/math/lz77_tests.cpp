// The type-0x10 LZ77 codec: the exact stream the compressor writes, round trips, and damaged streams.
#include "engine/math/lz77.h"
#include "engine/math/random.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
std::vector<u8> Compress(const std::vector<u8>& source, u32& size)
{
    std::vector<u8> stream(LZ77CompressBound(u32(source.size())), 0xCD);
    size = LZ77Compress(source.data(), u32(source.size()), stream.data(), u32(stream.size()));
    return stream;
}

// Text with repeats near and far, so that both literals and back-references of every length appear.
std::vector<u8> SampleText()
{
    std::string text;
    for (int i = 0; i < 300; ++i)
    {
        text += "slice " + std::to_string(i % 37) + " melon; ";
        text += std::string(size_t(i % 23), char('a' + i % 5));
    }
    return std::vector<u8>(text.begin(), text.end());
}

// A good stream of 32 zero bytes: two literals, then 18 bytes at distance 2, then 12 at distance 20.
const std::vector<u8> kZeros32Stream = {0x10, 0x20, 0x00, 0x00, 0x30, 0x00,
                                        0x00, 0xF0, 0x01, 0x90, 0x13, 0x00};
} // namespace

TEST(LZ77, CompressesZerosIntoTheKnownStream)
{
    const std::vector<u8> zeros(32, 0);
    u32 size = 0;
    const std::vector<u8> stream = Compress(zeros, size);
    EXPECT_EQ(size, 11u);
    EXPECT_EQ(std::vector<u8>(stream.begin(), stream.begin() + 12), kZeros32Stream);
    EXPECT_EQ(LZ77GetDecompressedSize(stream.data(), size), 32u);

    std::vector<u8> out(32, 0xEE);
    EXPECT_TRUE(LZ77Decompress(stream.data(), size, out.data(), u32(out.size())));
    EXPECT_EQ(out, zeros);
}

TEST(LZ77, RoundTripsText)
{
    const std::vector<u8> text = SampleText();
    u32 size = 0;
    const std::vector<u8> stream = Compress(text, size);
    ASSERT_GT(size, 0u);
    EXPECT_LT(size, text.size() / 2);
    EXPECT_EQ(size % 4 == 0 ? 0u : stream[size], 0u); // padding is zero

    std::vector<u8> out(text.size());
    EXPECT_TRUE(LZ77Decompress(stream.data(), size, out.data(), u32(out.size())));
    EXPECT_EQ(out, text);
}

TEST(LZ77, GivesUpWhenTheStreamWouldNotBeSmaller)
{
    u8 dst[16] = {};
    EXPECT_EQ(LZ77Compress(nullptr, 0, dst, sizeof(dst)), 4u);
    EXPECT_EQ(dst[0], 0x10);
    for (u32 length = 1; length <= 7; ++length)
    {
        const u8 source[7] = {1, 1, 1, 1, 1, 1, 1};
        EXPECT_EQ(LZ77Compress(source, length, dst, sizeof(dst)), 0u) << length << " bytes";
    }
    // Bytes without repeats cannot shrink.
    std::vector<u8> distinct(200);
    for (size_t i = 0; i < distinct.size(); ++i)
    {
        distinct[i] = u8(i);
    }
    u32 size = 1;
    Compress(distinct, size);
    EXPECT_EQ(size, 0u);
}

TEST(LZ77, CompressRefusesATooSmallDestination)
{
    ReportCapture capture;
    const std::vector<u8> zeros(32, 0);
    u8 dst[33] = {};
    EXPECT_EQ(LZ77Compress(zeros.data(), 32, dst, sizeof(dst)), 0u);
    EXPECT_EQ(capture.Assertions(), 1u);
}

TEST(LZ77, RejectsDamagedStreamsWithinBounds)
{
    struct Case
    {
        const char* name;
        std::vector<u8> stream;
        u32 length; // bytes of the stream handed over
        const char* fault;
    };
    std::vector<u8> beforeStart = kZeros32Stream;
    beforeStart[8] = 0x02; // the first back-reference reaches 3 bytes back after 2 literals
    std::vector<u8> pastEnd = kZeros32Stream;
    pastEnd[9] = 0xF0; // the second back-reference asks for 18 bytes where 12 remain
    const Case cases[] = {
        {"back-reference before the start", beforeStart, 12, "before the start of the output"},
        {"back-reference past the end", pastEnd, 12, "runs past the declared size"},
        {"truncated in a back-reference", kZeros32Stream, 10, "ends before its declared size"},
        {"truncated after a block", kZeros32Stream, 4, "ends before its declared size"},
        {"truncated in a literal",
         {0x10, 0x04, 0x00, 0x00, 0x00, 0x41, 0x42},
         7,
         "ends before its declared size"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReportCapture capture;
        // Guard bytes on both sides of the declared 32 (or 4) bytes catch any stray write.
        std::vector<u8> out(40, 0xEE);
        const u32 declared = LZ77GetDecompressedSize(c.stream.data(), c.length);
        EXPECT_FALSE(LZ77Decompress(c.stream.data(), c.length, out.data() + 4, declared));
        EXPECT_TRUE(capture.MessageContains(c.fault));
        EXPECT_TRUE(capture.HasCondition("(out_buff-start_out_buff) == target_size"));
        EXPECT_TRUE(capture.HasMessage("Decompression error: Final decompressed data size doesn't match that "
                                       "of the original file size!"));
        for (u32 i = 0; i < 4; ++i)
        {
            EXPECT_EQ(out[i], 0xEE);
        }
        for (u32 i = 4 + declared; i < out.size(); ++i)
        {
            EXPECT_EQ(out[i], 0xEE);
        }
    }
}

TEST(LZ77, RejectsADestinationSmallerThanTheDeclaredSize)
{
    ReportCapture capture;
    std::vector<u8> out(31, 0xEE);
    EXPECT_FALSE(
        LZ77Decompress(kZeros32Stream.data(), u32(kZeros32Stream.size()), out.data(), u32(out.size())));
    EXPECT_EQ(out, std::vector<u8>(31, 0xEE));
    EXPECT_TRUE(capture.MessageContains("declares 32 bytes"));
    EXPECT_FALSE(LZ77Decompress(kZeros32Stream.data(), 3, out.data(), u32(out.size())));
    EXPECT_EQ(LZ77GetDecompressedSize(kZeros32Stream.data(), 3), 0u);
}

TEST(LZ77, WarnsAboutAnotherTypeAndDecodesAnyway)
{
    std::vector<u8> stream = kZeros32Stream;
    stream[0] = 0x1A;
    ReportCapture capture;
    EXPECT_EQ(LZ77GetDecompressedSize(stream.data(), u32(stream.size())), 32u);
    EXPECT_EQ(capture.Output(),
              "Data is not compressed with the NDS version of LZ77!\n (Compression type: 0x1A)\n");

    capture.Clear();
    stream[0] = 0x05;
    std::vector<u8> out(32, 0xEE);
    EXPECT_TRUE(LZ77Decompress(stream.data(), u32(stream.size()), out.data(), u32(out.size())));
    EXPECT_EQ(out, std::vector<u8>(32, 0));
    EXPECT_EQ(capture.Output(),
              "Data is not compressed with the NDS version of LZ77!\n (Compression type: 0x5)\n");
}

TEST(LZ77, RandomDamageNeverReachesOutsideTheBuffers)
{
    const std::vector<u8> text = SampleText();
    u32 size = 0;
    const std::vector<u8> good = Compress(text, size);
    ASSERT_GT(size, 0u);

    ReportCapture capture; // the damaged streams' reports stay quiet
    Math::Random random(20240601);
    const u32 guard = 16;
    for (int round = 0; round < 500; ++round)
    {
        // Damage a few bytes after the header and hand over a random prefix of the stream; the source is
        // copied into a block of exactly that length so that any read past it is caught by a sanitizer build.
        std::vector<u8> damaged(good.begin(), good.begin() + size);
        for (u32 flips = 1 + random.GetRandom(3); flips > 0; --flips)
        {
            damaged[kLZ77HeaderSize + random.GetRandom(size - kLZ77HeaderSize)] = u8(random.GetRandom(256));
        }
        damaged.resize(kLZ77HeaderSize + random.GetRandom(size - kLZ77HeaderSize + 1));
        std::vector<u8> out(text.size() + 2 * guard, 0xEE);
        LZ77Decompress(damaged.data(), u32(damaged.size()), out.data() + guard, u32(text.size()));
        for (u32 i = 0; i < guard; ++i)
        {
            ASSERT_EQ(out[i], 0xEE) << "round " << round;
            ASSERT_EQ(out[out.size() - 1 - i], 0xEE) << "round " << round;
        }
    }
}
