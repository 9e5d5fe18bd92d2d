// A sound that voices play from decoded 16-bit frames held by a data cache: the shared half of a playing
// effect or music track. Each voice gets its own PcmVoiceAdvancer from it.
#pragma once

#include "engine/sound/isounddatasource.h"
#include "engine/sound/mixer/ivoicesource.h"

#include <atomic>

namespace Vellum::Audio
{
// Held through SmartPtr. Sounds with more than kMaxChannels channels are refused at construction (logged):
// such a source renders nothing and its voices end at their first block.
class PcmVoiceSource : public IVoiceSource
{
public:
    static constexpr u32 kMaxChannels = 10;

    // Keeps data and copies its loop start.
    explicit PcmVoiceSource(const SmartPtr<ISoundDataSourceCache>& data);
    ~PcmVoiceSource() override = default;

    IVoiceAdvancer* CreateAdvancer() override;
    void ReleaseAdvancer(IVoiceAdvancer* advancer) override;
    // Exactly one channel: the voices mix into the mono bus.
    bool UsesMonoMix() override { return m_usable && m_channelCount == 1; }
    // Any other usable channel count: the voices mix into the channel buffer.
    bool UsesChannelMix() override { return m_usable && m_channelCount != 1; }

    // Frame at which a loop restarts, or kNoLoopPoint. The owner may change it (0 loops a whole track).
    // Any thread: the mixer thread reads it at every piece.
    u32 GetLoopStart() const { return m_loopStart.load(std::memory_order_relaxed); }
    void SetLoopStart(u32 loopStart) { m_loopStart.store(loopStart, std::memory_order_relaxed); }
    u32 GetFrameCount() const { return m_frameCount; }
    u32 GetChannelCount() const { return m_channelCount; }
    // False when the data was refused (none, no channels or too many).
    bool IsUsable() const { return m_usable; }
    // The data's lending of frame ranges (mixer thread).
    const s16* GetFrames(u32 startFrame, u32 endFrame) { return m_data->GetFrames(startFrame, endFrame); }
    void ReleaseFrames(const s16* frames) { m_data->ReleaseFrames(frames); }

private:
    SmartPtr<ISoundDataSourceCache> m_data;
    std::atomic<u32> m_loopStart{kNoLoopPoint};
    u32 m_frameCount = 0;
    u32 m_channelCount = 0;
    bool m_usable = false;
};
} // namespace Vellum::Audio
