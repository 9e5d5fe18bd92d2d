/*
 * Checks how a decoder stream becomes a source of 16-bit frames, and how such a source is held
 * whole in memory. The file source is opened on a scripted decoder, where each script entry is the
 * result of one read call, so short reads, the end of the stream and errors can be staged. The
 * memory cache is built on a table source that logs the ranges asked of it. Buffers given to the
 * file source are filled with a marker first, which shows any sample that was left alone.
 */
#include "engine/sound/memorysounddatacache.h"
#include "engine/sound/sounddatasource.h"

#include "tests/engine/sound/fakesoundsources.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Vellum::s16;
using Vellum::s32;
using Vellum::SmartPtr;
using Vellum::u32;
using Vellum::Audio::FileSoundDataSource;
using Vellum::Audio::kNoLoopPoint;
using Vellum::Audio::MemorySoundDataCache;
using VellumTest::ScriptedDecoder;
using VellumTest::TableSource;

TEST(FileSoundDataSource, TheFirstLoopSamplesCommentSetsTheLoopStart)
{
    struct Case
    {
        std::vector<std::string> comments;
        u32 loopStart;
    };
    // The key is matched in its exact case and from the start of the comment, and the first match
    // wins. The number may follow spaces and a plus sign and ends at the first other character; no
    // digits give 0, and a negative value means no loop.
    const Case cases[] = {
        {{"LOOPSAMPLES=22050"}, 22050},
        {{"TITLE=x", "LOOPSAMPLES=100", "LOOPSAMPLES=200"}, 100},
        {{"loopsamples=5"}, kNoLoopPoint},
        {{"LOOPSAMPLES="}, 0},
        {{"LOOPSAMPLES=  +42abc"}, 42},
        {{"LOOPSAMPLES=-1"}, kNoLoopPoint},
        {{"LOOPSAMPLE=7", "XLOOPSAMPLES=8"}, kNoLoopPoint},
        {{}, kNoLoopPoint},
    };
    for (const Case& c : cases)
    {
        SmartPtr<FileSoundDataSource> source(new FileSoundDataSource());
        ASSERT_TRUE(source->Open(new ScriptedDecoder(10, 1, {}, c.comments)));
        EXPECT_EQ(source->LoopStart(), c.loopStart) << (c.comments.empty() ? "" : c.comments.back());
    }
}

TEST(FileSoundDataSource, OpeningNoDecoderFails)
{
    SmartPtr<FileSoundDataSource> source(new FileSoundDataSource());
    EXPECT_FALSE(source->Open(static_cast<Vellum::Audio::AudioDecoderStream*>(nullptr)));
    EXPECT_EQ(source->FrameCount(), 0u);
}

TEST(FileSoundDataSource, AReadThatEndsEarlyOrFailsFillsTheRestWithSilence)
{
    struct Case
    {
        const char* what;
        // Bytes returned by successive decoder calls; 0 is the end of the stream and a negative
        // value an error.
        std::vector<s32> script;
        u32 delivered; // samples of 0x1111 before the silence
        int readCalls;
    };
    // 100 stereo frames are 200 samples or 400 bytes. After 100 bytes, a 0 or an error leaves 50
    // samples delivered, and the third entry is never asked for: two calls.
    const Case cases[] = {
        {"complete", {400}, 200, 1},
        {"in pieces", {100, 100, 200}, 200, 3},
        {"end of stream", {100, 0, 100}, 50, 2},
        {"decoder error", {100, -3, 100}, 50, 2},
        {"error at once", {-1, 400}, 0, 1},
    };
    for (const Case& c : cases)
    {
        SmartPtr<FileSoundDataSource> source(new FileSoundDataSource());
        // The plain pointer is kept to read the call count; the test does not delete the decoder
        // after handing it to Open.
        ScriptedDecoder* decoder = new ScriptedDecoder(1000, 2, c.script);
        ASSERT_TRUE(source->Open(decoder));
        std::vector<s16> dest(200 + 8, s16(0x7777)); // 100 stereo frames and a guard
        source->Read(dest.data(), 0, 100);
        EXPECT_EQ(decoder->readCalls, c.readCalls) << c.what;
        for (u32 i = 0; i < 200; ++i)
        {
            ASSERT_EQ(dest[i], i < c.delivered ? s16(0x1111) : s16(0)) << c.what << ", sample " << i;
        }
        for (u32 i = 200; i < dest.size(); ++i)
        {
            ASSERT_EQ(dest[i], s16(0x7777)) << c.what << ": written past the range";
        }
    }
}

TEST(FileSoundDataSource, RangesAreClampedToTheLength)
{
    VellumTest::ReportCapture capture;
    SmartPtr<FileSoundDataSource> source(new FileSoundDataSource());
    ScriptedDecoder* decoder = new ScriptedDecoder(10, 1, {20});
    ASSERT_TRUE(source->Open(decoder));
    std::vector<s16> dest(12, s16(0x7777));
    source->Read(dest.data(), 20, 30); // wholly past the end: nothing
    EXPECT_EQ(decoder->readCalls, 0);
    source->Read(dest.data(), 5, 2); // reversed: reported, nothing read
    EXPECT_EQ(decoder->readCalls, 0);
    EXPECT_EQ(capture.Assertions(), 1u);
    // The open end is cut to the 10 frames of the sound, which are the 20 bytes in the script.
    // That entry is still unused because the two reads before never reached the decoder.
    source->Read(dest.data(), 0, 0xFFFFFFFFu);
    EXPECT_EQ(dest[9], s16(0x1111));
    EXPECT_EQ(dest[10], s16(0x7777));
}

TEST(MemorySoundDataCache, HoldsTheWholeSourceAndLendsItInPlace)
{
    SmartPtr<TableSource> source(new TableSource(22050, 2, {1, 2, 3, 4, 5, 6}, 1));
    SmartPtr<MemorySoundDataCache> cache(new MemorySoundDataCache(source));
    EXPECT_EQ(cache->SampleRate(), 22050u);
    EXPECT_EQ(cache->ChannelCount(), 2u);
    EXPECT_EQ(cache->FrameCount(), 3u);
    EXPECT_EQ(cache->LoopStart(), 1u);
    // One read with an open end, made during construction, fetches everything.
    EXPECT_EQ(source->reads, (std::vector<std::pair<u32, u32>>{{0, 0xFFFFFFFFu}}));
    const s16* frames = cache->GetFrames(1, 3);
    ASSERT_NE(frames, nullptr);
    EXPECT_EQ(frames[0], 3);
    EXPECT_EQ(cache->GetFrames(7, 9), cache->GetFrames(3, 3)); // past the end: the end of the samples
    s16 out[4] = {};
    // The range is cut to frames 2 to 3, one stereo frame. Uncut, it would be 8 frames or 16
    // samples, far more than out can hold.
    cache->Read(out, 2, 10);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(out[1], 6);
    EXPECT_EQ(out[2], 0);
}

TEST(MemorySoundDataCache, ASoundTooLongForMemoryGivesAnEmptyCache)
{
    VellumTest::ReportCapture capture;
    // The length is only claimed, so the refusal must come before any read. Its 8 GiB of samples
    // would wrap to 0 in a 32-bit byte count.
    SmartPtr<TableSource> source(TableSource::Claiming(44100, 2, 0x80000000u));
    SmartPtr<MemorySoundDataCache> cache(new MemorySoundDataCache(source));
    EXPECT_EQ(cache->FrameCount(), 0u);
    EXPECT_EQ(cache->GetFrames(0, 100), nullptr);
    EXPECT_TRUE(source->reads.empty());
    EXPECT_TRUE(capture.MessageContains("too long to hold in memory"));
}
