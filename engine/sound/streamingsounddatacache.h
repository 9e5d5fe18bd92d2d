// StreamingSoundDataCache: a window of frames read from its source on demand, for music that is decoded
// while it plays. Consecutive requests reuse the frames they share.
#pragma once

#include "engine/sound/isounddatasource.h"
#include "engine/types/referencecounter.h"

#include <memory>

namespace Vellum::Audio
{
// Serves one voice, on the mixer thread; takes no lock.
class StreamingSoundDataCache final : public ISoundDataSourceCache
{
public:
    // Keeps the source (a reference) for its whole life; the window starts empty.
    explicit StreamingSoundDataCache(ISoundDataSource* source);

    u32 SampleRate() override { return m_source != nullptr ? m_source->SampleRate() : 0; }
    u32 ChannelCount() override { return m_source != nullptr ? m_source->ChannelCount() : 0; }
    u32 LoopStart() override { return m_source != nullptr ? m_source->LoopStart() : kNoLoopPoint; }
    u32 FrameCount() override { return m_source != nullptr ? m_source->FrameCount() : 0; }
    // Straight from the source; the window is not touched.
    void Read(s16* dest, u32 startFrame, u32 endFrame) override;

    // Grows the window to hold that many frames; a new window starts empty. When the memory cannot be had,
    // the window is left without storage and GetFrames gives null until a later Reserve succeeds.
    void Reserve(u32 frames) override;
    // Moves the window to [startFrame, endFrame) (clamped to the frame count), reading from the source only
    // the frames it did not hold. Null when the window has no storage.
    const s16* GetFrames(u32 startFrame, u32 endFrame) override;
    void ReleaseFrames(const s16* /*frames*/) override {}

    // The frames the window holds, [WindowStart, WindowEnd), and how many it can hold.
    u32 WindowStart() const { return m_windowStart; }
    u32 WindowEnd() const { return m_windowEnd; }
    u32 Capacity() const { return m_capacity; }

private:
    // Reads [startFrame, endFrame) from the source into the window from frame offset `at`.
    void ReadInto(u32 at, u32 startFrame, u32 endFrame);

    SmartPtr<ISoundDataSource> m_source;
    std::unique_ptr<s16[]> m_window; // capacity x channel count samples
    u32 m_capacity = 0;
    u32 m_windowStart = 0;
    u32 m_windowEnd = 0;
};
} // namespace Vellum::Audio
