/*
 * Checks which frames a streaming cache asks of its source as the requested range moves. A table
 * source logs its reads as start and end pairs, and the cache sits on top of it. The tests compare
 * that log with the ranges requested, and where frames come back, their values show that the
 * returned pointer starts at the requested frame.
 */
#include "engine/sound/streamingsounddatacache.h"

#include "tests/engine/sound/fakesoundsources.h"

#include <gtest/gtest.h>

using Vellum::s16;
using Vellum::SmartPtr;
using Vellum::u32;
using Vellum::Audio::StreamingSoundDataCache;
using VellumTest::TableSource;

namespace
{
// Frame j of the test sound holds j (mono, 44,100 Hz).
std::vector<s16> Numbered(u32 frames)
{
    std::vector<s16> samples(frames);
    for (u32 j = 0; j < frames; ++j)
    {
        // Values stay distinct only below 32,768 frames; the 10,000 used here at most keep a
        // misplaced frame detectable.
        samples[j] = s16(j);
    }
    return samples;
}
} // namespace

TEST(StreamingSoundDataCache, TheWindowReadsOnlyWhatItDoesNotHold)
{
    struct Case
    {
        u32 start;
        u32 end;
        std::vector<std::pair<u32, u32>> reads; // from the source, after the window holds [1024, 2048)
        u32 capacity;
    };
    // A partial overlap costs only the missing side: 1536..2560 keeps 1536..2048 and reads the
    // rest. 0..2000 exceeds the 1024 capacity, so the buffer grows to 2000 and the whole range is
    // read again, held frames included.
    const Case cases[] = {
        {1100, 1900, {}, 1024},
        {1536, 2560, {{2048, 2560}}, 1024},
        {512, 1536, {{512, 1024}}, 1024},
        {0, 2000, {{0, 2000}}, 2000},
        {3000, 3500, {{3000, 3500}}, 1024},
        {1024, 2048, {}, 1024},
        {4000, 9000, {{4000, 4096}}, 1024}, // clamped to the sound's 4096 frames
    };
    for (const Case& c : cases)
    {
        SmartPtr<TableSource> source(new TableSource(44100, 1, Numbered(4096)));
        SmartPtr<StreamingSoundDataCache> cache(new StreamingSoundDataCache(source));
        ASSERT_NE(cache->GetFrames(1024, 2048), nullptr);
        // Drops the read that filled the window, leaving only those the case itself causes.
        source->reads.clear();

        const s16* frames = cache->GetFrames(c.start, c.end);
        ASSERT_NE(frames, nullptr);
        EXPECT_EQ(source->reads, c.reads) << c.start << ".." << c.end;
        EXPECT_EQ(cache->Capacity(), c.capacity) << c.start << ".." << c.end;
        // Frames past the sound's end have no defined value to compare: 4000..9000 checks just 96.
        const u32 end = std::min(c.end, 4096u);
        for (u32 j = c.start; j < end; ++j)
        {
            ASSERT_EQ(frames[j - c.start], s16(j)) << "frame " << j << " of " << c.start << ".." << c.end;
        }
    }
}

TEST(StreamingSoundDataCache, PlayingForwardInBlocksReadsEachFrameOnce)
{
    SmartPtr<TableSource> source(new TableSource(44100, 1, Numbered(10000)));
    SmartPtr<StreamingSoundDataCache> cache(new StreamingSoundDataCache(source));
    u32 total = 0;
    // Each request overlaps the previous one by 735 frames, so re-reading held frames would push
    // the total above 10,000.
    for (u32 start = 0; start < 10000; start += 735)
    {
        const s16* frames = cache->GetFrames(start, start + 1470); // a block and the one after it
        ASSERT_NE(frames, nullptr);
        EXPECT_EQ(frames[0], s16(start));
    }
    for (const auto& read : source->reads)
    {
        total += std::min(read.second, 10000u) - read.first;
    }
    EXPECT_EQ(total, 10000u);
}

TEST(StreamingSoundDataCache, AnEmptyRangeReadsNothing)
{
    SmartPtr<TableSource> source(new TableSource(44100, 1, Numbered(100)));
    SmartPtr<StreamingSoundDataCache> cache(new StreamingSoundDataCache(source));
    // Clamped to 100 frames, 200..300 becomes empty; 50..50 is empty inside the sound.
    cache->GetFrames(200, 300); // both past the end
    cache->GetFrames(50, 50);
    EXPECT_TRUE(source->reads.empty());
}
