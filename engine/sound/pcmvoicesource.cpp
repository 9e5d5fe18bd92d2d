// The decoded-frames sound: what it accepts and the readers it hands out.
#include "engine/sound/pcmvoicesource.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/pcmvoiceadvancer.h"

namespace Vellum::Audio
{
PcmVoiceSource::PcmVoiceSource(const SmartPtr<ISoundDataSourceCache>& data) : m_data(data)
{
    if (!m_data)
    {
        DEBUG_LOG("PcmVoiceSource::PcmVoiceSource> Error: no sound data; the sound plays nothing");
        return;
    }
    // A copy, so a later SetLoopStart changes this source and not the data.
    m_loopStart.store(m_data->LoopStart(), std::memory_order_relaxed);
    m_frameCount = m_data->FrameCount();
    m_channelCount = m_data->ChannelCount();
    if (m_channelCount == 0 || m_channelCount > kMaxChannels)
    {
        DEBUG_LOG(
            "PcmVoiceSource::PcmVoiceSource> Error: %u channels refused (1 to %u); the sound plays nothing",
            m_channelCount, kMaxChannels);
        return;
    }
    // Set last: both early returns leave it false, which makes the advancers render nothing and
    // end.
    m_usable = true;
}

IVoiceAdvancer* PcmVoiceSource::CreateAdvancer()
{
    // The advancer holds an uncounted pointer to this source, so it must come back through
    // ReleaseAdvancer while the source lives. A refused source hands one out too.
    return new PcmVoiceAdvancer(this);
}

void PcmVoiceSource::ReleaseAdvancer(IVoiceAdvancer* advancer)
{
    delete advancer;
}
} // namespace Vellum::Audio
