// The two interfaces through which decoded sound data reaches the mixer: a source that copies any range of
// frames, and a cache that can also lend a pointer to a range.
//
// Sample format everywhere: signed 16-bit samples in the machine's byte order, interleaved by channel. A
// frame is one sample for every channel; positions, lengths and loop points are u32 frame counts.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum::Audio
{
// The loop start of a sound that does not loop.
inline constexpr u32 kNoLoopPoint = 0xFFFFFFFFu;

// Sound data as a sequence of frames. Held through SmartPtr.
class ISoundDataSource : public ReferenceCountedInterface
{
public:
    ~ISoundDataSource() override = default;

    // Frames per second.
    virtual u32 SampleRate() = 0;
    // Samples per frame.
    virtual u32 ChannelCount() = 0;
    // Frame at which a loop restarts, or kNoLoopPoint.
    virtual u32 LoopStart() = 0;
    // Length in frames.
    virtual u32 FrameCount() = 0;
    // Writes frames [startFrame, endFrame) to dest as interleaved samples; both bounds are first clamped
    // to the frame count, so dest needs room for (clamped end - clamped start) x ChannelCount samples.
    virtual void Read(s16* dest, u32 startFrame, u32 endFrame) = 0;
};

// A source that also lends its frames without a copy.
class ISoundDataSourceCache : public ISoundDataSource
{
public:
    ~ISoundDataSourceCache() override = default;

    // Makes room to lend ranges of that many frames.
    virtual void Reserve(u32 frames) = 0;
    // Lends the frames of [startFrame, endFrame). The pointer stays valid until the next GetFrames or
    // Reserve on the same object; null when the range cannot be lent.
    virtual const s16* GetFrames(u32 startFrame, u32 endFrame) = 0;
    // Returns a range lent by GetFrames.
    virtual void ReleaseFrames(const s16* frames) = 0;
};
} // namespace Vellum::Audio
