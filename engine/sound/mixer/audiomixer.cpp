// The sub-mixer's sound and reader faces and its forwarding of the child voices' mixing calls.
#include "engine/sound/mixer/audiomixer.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/mixer/mixermath.h"

namespace Vellum::Audio
{
// Lets a whole mixer be played as one voice of another. Mix records the parent's piece, volume and
// speed, then runs the base mix, whose voices call back into MixMono and MixChannels here; these
// map each call onto the parent's frames and volumes and pass it on. That recorded state holds
// only while Mix runs.
IVoiceAdvancer* AudioMixer::CreateAdvancer()
{
    m_advancerHandedOut = true;
    return this;
}

void AudioMixer::ReleaseAdvancer(IVoiceAdvancer* adv)
{
    m_advancerHandedOut = false;
    DEBUG_ASSERT(adv == this);
}

bool AudioMixer::Advance(u32 frames)
{
    AudioMixerBase::Advance(frames);
    // True even with no voices left, so an emptied sub-mixer does not report an end.
    return true;
}

// The base method is not virtual, so this override is what connects it to the reader interface.
void AudioMixer::ApplyPendingChanges()
{
    AudioMixerBase::ApplyPendingChanges();
}

void AudioMixer::Mix(AudioMixerBase* parent, u32 startFrame, u32 numFrames, float startVolume,
                     float volumeFade, float startSpeed, float speedFade)
{
    // Must be set before the base mix, since the voices' callbacks read these fields.
    m_parent = parent;
    m_parentStartFrame = startFrame;
    m_parentFrameCount = numFrames;
    m_parentVolume = startVolume;
    m_parentVolumeFade = volumeFade;
    m_parentSpeed = startSpeed;
    m_parentSpeedFade = speedFade;
    const u32 frames = SourceFramesFor(numFrames, startSpeed, speedFade);
    AudioMixerBase::Mix(frames, false);
    // From here on, a forwarding call returns without mixing.
    m_parent = nullptr;
}

void AudioMixer::SetMixer(AudioMixerBase* mixer)
{
    // With null, the last layout stays.
    if (mixer != nullptr)
    {
        SetChannelAngles(mixer->GetChannelCount(), mixer->GetChannelAngles());
    }
}

void AudioMixer::ForwardVolume(float startVolume, float volumeFade, float& outStart, float& outFade) const
{
    // Change of the product over one second: child 1.0 fading by -0.5 under parent 0.8 fading by
    // -0.4 gives 0.8 and -0.6, reaching 0.5 * 0.4 = 0.2.
    outFade = volumeFade * m_parentVolume + (startVolume + volumeFade) * m_parentVolumeFade;
    outStart = startVolume * m_parentVolume;
}

void AudioMixer::MixMono(u32 startFrame, u32 numFrames, u32 stride, const s16* samples, float startVolume,
                         float volumeFade, float speed, float speedFade)
{
    if (m_parent == nullptr)
    {
        return;
    }
    const u32 start = OutputFramesFor(startFrame, m_parentSpeed, m_parentSpeedFade) + m_parentStartFrame;
    const u32 frames = OutputFramesFor(numFrames, m_parentSpeed, m_parentSpeedFade);
    float volume = 0.0f;
    float fade = 0.0f;
    ForwardVolume(startVolume, volumeFade, volume, fade);
    m_parent->MixMono(start, frames, stride, samples, volume, fade, speed, speedFade);
}

void AudioMixer::MixChannels(u32 startFrame, u32 numFrames, u32 stride, const s16* const* channelSamples,
                             const float* startVolumes, const float* volumeFades, float speed,
                             float speedFade)
{
    if (m_parent == nullptr)
    {
        return;
    }
    const u32 channels = GetChannelCount();
    // The parent reads one entry per channel of its own, so a differing count drops the piece
    // rather than misreading the arrays.
    if (channels != m_parent->GetChannelCount())
    {
        return;
    }
    const u32 start = OutputFramesFor(startFrame, m_parentSpeed, m_parentSpeedFade) + m_parentStartFrame;
    const u32 frames = OutputFramesFor(numFrames, m_parentSpeed, m_parentSpeedFade);
    // Large enough because SetChannelAngles refuses higher counts.
    float volumes[kMaxChannels];
    float fades[kMaxChannels];
    for (u32 i = 0; i < channels; ++i)
    {
        ForwardVolume(startVolumes[i], volumeFades[i], volumes[i], fades[i]);
    }
    m_parent->MixChannels(start, frames, stride, channelSamples, volumes, fades, speed, speedFade);
}
} // namespace Vellum::Audio
