// SoundNormalizer: converts another sound source to the mixer's rate (44,100 Hz) in integer arithmetic, and
// can mix all its channels down to one. Downsampling averages groups of source frames; upsampling
// interpolates linearly with a 16.16 fixed-point phase that restarts every period output frames, so the
// rounding of the step never accumulates.
#pragma once

#include "engine/sound/isounddatasource.h"
#include "engine/types/referencecounter.h"

#include <memory>

namespace Vellum::Audio
{
// Not shared between threads (a memory cache uses it once while loading; a streaming cache on the mixer
// thread). Read allocates nothing.
class SoundNormalizer final : public ISoundDataSource
{
public:
    // Source frames per conversion step.
    static constexpr u32 READ_BUFFER_FRAME_COUNT = 2048;
    // The most channels a source may have.
    static constexpr u32 MAX_CHANNELS_FOR_NORMALIZE = 10;

    // Keeps the source for its whole life. A source it cannot convert (no channels, more than
    // MAX_CHANNELS_FOR_NORMALIZE, a rate of 0) is refused with a logged error: the normaliser is then an
    // empty sound (IsValid false).
    SoundNormalizer(ISoundDataSource* source, bool mono, u32 outputRate);

    bool IsValid() const { return m_valid; }

    // The output rate.
    u32 SampleRate() override { return m_sampleRate; }
    // 1 when mixing down, else the source's.
    u32 ChannelCount() override;
    // In output frames.
    u32 LoopStart() override { return m_loopStart; }
    u32 FrameCount() override { return m_frameCount; }
    // Writes output frames [startFrame, endFrame) to dest (clamped to the frame count).
    void Read(s16* dest, u32 startFrame, u32 endFrame) override;

    // n x output rate / source rate, truncated (saturating at the largest u32).
    u32 ToOutputFrames(u32 n) const;
    // n x source rate / output rate, truncated.
    u32 ToSourceFrames(u32 n) const;

    // The fixed-point phase step (source frames per output frame x 65536) and the output frames after which
    // the phase pattern repeats, for upsampling.
    u32 UpsampleStep() const;
    u32 UpsamplePeriod() const;

private:
    // One step of at most READ_BUFFER_FRAME_COUNT source frames.
    void ReadStep(s16* dest, u32 start, u32 end);
    void CopySameRate(s16* dest, u32 srcStart, u32 srcEnd, u32 extra);
    void Downsample(s16* dest, u32 srcStart, u32 readCount, u32 extra, u32 writeCount);
    void Upsample(s16* dest, u32 start, u32 srcStart, u32 readCount, u32 extra, u32 writeCount);

    SmartPtr<ISoundDataSource> m_source;
    std::unique_ptr<s16[]> m_readBuffer; // (READ_BUFFER_FRAME_COUNT + 1) x source channels
    u32 m_frameCount = 0;
    u32 m_loopStart = kNoLoopPoint;
    u32 m_sampleRate;
    bool m_mono;
    bool m_valid = false;
    u32 m_sourceRate = 0;
    u32 m_sourceChannels = 0;
    u32 m_sourceFrames = 0;
    bool m_saturated = false; // a mono downmix sample was clamped during this Read
};
} // namespace Vellum::Audio
