// MemorySoundDataCache: a whole sound held decoded in memory, what the sound manager keeps for each effect.
#pragma once

#include "engine/sound/isounddatasource.h"

#include <memory>

namespace Vellum::Audio
{
// Complete at construction and read-only afterwards: any number of voices on any thread may read it at once.
class MemorySoundDataCache final : public ISoundDataSourceCache
{
public:
    // The most samples (frames x channels) one cache holds: 2^27, 256 MiB, over 25 minutes of 44,100 Hz
    // stereo. A source that claims more (a damaged or hostile length field) is refused and the cache is
    // empty.
    static constexpr u64 kMaxSamples = u64(1) << 27;

    // Reads every frame of the source now; the source is not kept. A source too long for memory gives an
    // empty cache (frame count 0, logged); frames the source could not deliver stay silent.
    explicit MemorySoundDataCache(ISoundDataSource* source);

    u32 SampleRate() override { return m_sampleRate; }
    u32 ChannelCount() override { return m_channelCount; }
    u32 LoopStart() override { return m_loopStart; }
    u32 FrameCount() override { return m_frameCount; }
    void Read(s16* dest, u32 startFrame, u32 endFrame) override;

    void Reserve(u32 /*frames*/) override {}
    // The samples in place from frame min(startFrame, frame count); null only for an empty cache.
    const s16* GetFrames(u32 startFrame, u32 endFrame) override;
    void ReleaseFrames(const s16* /*frames*/) override {}

private:
    std::unique_ptr<s16[]> m_samples; // frame count x channel count
    u32 m_sampleRate = 0;
    u32 m_channelCount = 0;
    u32 m_loopStart = kNoLoopPoint;
    u32 m_frameCount = 0;
};
} // namespace Vellum::Audio
