// Sound data for the mixer tests: frames held in memory, lent in place, with a count of the ranges asked for.
#pragma once

#include "engine/sound/isounddatasource.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace VellumTest
{
using Vellum::s16;
using Vellum::s32;
using Vellum::u32;

class TestFrameCache : public Vellum::Audio::ISoundDataSourceCache
{
public:
    // samples: interleaved, channels per frame.
    TestFrameCache(std::vector<s16> samples, u32 channels, u32 loopStart = Vellum::Audio::kNoLoopPoint)
        : m_samples(std::move(samples)), m_channels(channels), m_loopStart(loopStart)
    {
    }

    // frames mono frames whose sample i is first + i (wrapping in 16 bits).
    static Vellum::SmartPtr<TestFrameCache> Ramp(u32 frames, s32 first = 1,
                                                 u32 loopStart = Vellum::Audio::kNoLoopPoint)
    {
        std::vector<s16> samples(frames);
        for (u32 i = 0; i < frames; ++i)
        {
            samples[i] = s16(first + s32(i));
        }
        return Vellum::SmartPtr<TestFrameCache>(new TestFrameCache(std::move(samples), 1, loopStart));
    }
    // frames frames of channels channels, every sample value.
    static Vellum::SmartPtr<TestFrameCache> Constant(u32 frames, u32 channels, s16 value)
    {
        return Vellum::SmartPtr<TestFrameCache>(
            new TestFrameCache(std::vector<s16>(size_t(frames) * channels, value), channels));
    }

    u32 SampleRate() override { return 44100; }
    u32 ChannelCount() override { return m_channels; }
    u32 LoopStart() override { return m_loopStart; }
    u32 FrameCount() override { return m_channels == 0 ? 0 : u32(m_samples.size() / m_channels); }
    void Read(s16* dest, u32 startFrame, u32 endFrame) override
    {
        startFrame = std::min(startFrame, FrameCount());
        endFrame = std::min(endFrame, FrameCount());
        if (startFrame < endFrame)
        {
            std::copy(m_samples.begin() + size_t(startFrame) * m_channels,
                      m_samples.begin() + size_t(endFrame) * m_channels, dest);
        }
    }
    void Reserve(u32) override {}
    const s16* GetFrames(u32 startFrame, u32 endFrame) override
    {
        ranges.emplace_back(startFrame, endFrame);
        return m_samples.data() + size_t(std::min(startFrame, FrameCount())) * m_channels;
    }
    void ReleaseFrames(const s16*) override { ++released; }

    const s16* Data() const { return m_samples.data(); }

    std::vector<std::pair<u32, u32>> ranges; // every GetFrames, in order
    int released = 0;

private:
    std::vector<s16> m_samples;
    u32 m_channels;
    u32 m_loopStart;
};
} // namespace VellumTest
