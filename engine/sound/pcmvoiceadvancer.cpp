// A voice's reader over decoded frames: the mixing of one piece, across the loop point, and the advance.
#include "engine/sound/pcmvoiceadvancer.h"

#include "engine/sound/mixer/audiomixerbase.h"
#include "engine/sound/mixer/mixermath.h"
#include "engine/sound/pcmvoicesource.h"

namespace Vellum::Audio
{
float PcmVoiceAdvancer::ChannelAngle(u32 channel)
{
    return (channel % 2) == 0 ? -0.7853975f : 0.7853975f;
}

bool PcmVoiceAdvancer::Advance(u32 frames)
{
    if (!m_source->IsUsable())
    {
        return false;
    }
    const u32 frameCount = m_source->GetFrameCount();
    const u32 loopStart = m_source->GetLoopStart();
    const u64 position = u64(m_position) + frames;
    if (loopStart < frameCount && position >= frameCount)
    {
        const u64 loopLength = frameCount - loopStart;
        m_position = u32(loopStart + (position - frameCount) % loopLength);
    }
    else
    {
        m_position = position > 0xFFFFFFFFull ? 0xFFFFFFFFu : u32(position);
    }
    return m_position < frameCount;
}

void PcmVoiceAdvancer::Mix(AudioMixerBase* mixer, u32 startFrame, u32 numFrames, float volume,
                           float volumeFade, float speed, float speedFade)
{
    if (mixer == nullptr || !m_source->IsUsable() || numFrames == 0)
    {
        return;
    }
    const u32 frameCount = m_source->GetFrameCount();
    const u32 loopStart = m_source->GetLoopStart();
    const u32 channels = m_source->GetChannelCount();
    const bool loops = loopStart < frameCount;
    u64 src = u64(m_position) + startFrame;
    u64 need = SourceFramesFor(numFrames, speed, speedFade);
    if (src >= frameCount && !loops)
    {
        return;
    }
    // Each pass renders up to the end of the sound; a looping sound goes on from the loop start. The count
    // of passes is bounded by the frames still to render, each pass rendering at least one output frame.
    while (numFrames > 0)
    {
        if (loops && src >= frameCount)
        {
            src = loopStart + (src - frameCount) % (frameCount - loopStart);
        }
        u64 end = src + need;
        u32 out = numFrames;
        if (end > frameCount)
        {
            end = frameCount;
            out = OutputFramesFor(u32(frameCount - src), speed, speedFade);
            out = out < numFrames ? out : numFrames;
        }
        numFrames -= out;
        const s16* frames = m_source->GetFrames(u32(src), u32(end));
        if (frames != nullptr && out > 0)
        {
            if (channels == 1)
            {
                mixer->MixMono(startFrame, out, 1, frames, volume, volumeFade, speed, speedFade);
            }
            else
            {
                for (u32 c = 0; c < channels; ++c)
                {
                    mixer->MixPanned(startFrame, out, channels, frames + c, ChannelAngle(c), volume,
                                     volumeFade, speed, speedFade);
                }
            }
        }
        if (frames != nullptr)
        {
            m_source->ReleaseFrames(frames);
        }
        startFrame += out;
        if (src + need <= frameCount || !loops)
        {
            return;
        }
        // The piece ran over the end of a looping sound: the rest plays from the loop start, with volume and
        // speed carried on by their fades.
        if (volumeFade != 0.0f)
        {
            volume += float(out) * volumeFade / kMixerRate;
        }
        if (speedFade != 0.0f)
        {
            speed += float(out) * speedFade / kMixerRate;
        }
        need -= (end - src);
        src = loopStart;
    }
}
} // namespace Vellum::Audio
