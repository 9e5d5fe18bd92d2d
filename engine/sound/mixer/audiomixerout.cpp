// The output mixer base, its per-block render step and the shared output.
#include "engine/sound/mixer/audiomixerout.h"

#include <mutex>

namespace Vellum::Audio
{
AudioMixerOut::AudioMixerOut(bool addMasterVoice) : m_masterVoice(), m_masterMixer(new AudioMixer())
{
    // Wraps the master mixer as an ordinary sound, so that it plays through a voice like any
    // other. m_masterVoice is declared before m_masterMixer, so it is filled here, once the mixer
    // exists.
    m_masterVoice = new Voice(SmartPtr<IVoiceSource>(m_masterMixer.Get()));
    if (addMasterVoice)
    {
        AddVoice(m_masterVoice);
    }
}

AudioMixerOut::~AudioMixerOut()
{
    m_masterVoice = nullptr;
    m_masterMixer = nullptr;
}

void AudioMixerOut::SetStereoLayout()
{
    const float angles[2] = {kLeftAngle, kRightAngle};
    SetChannelAngles(2, angles);
}

void AudioMixerOut::RenderBlock(s16* dest, u32 frames)
{
    if (frames == 0)
    {
        return;
    }
    if (dest != nullptr)
    {
        SetOutputBuffer(dest, frames);
    }
    Mix(frames, dest == nullptr);
    AddMonoToChannels();
    if (dest != nullptr)
    {
        SetOutputBuffer(nullptr, 0);
    }
    // The voices move on only after their block is mixed, and changes queued meanwhile take effect
    // from the next block.
    Advance(frames);
    ApplyPendingChanges();
}

namespace
{
std::mutex& SharedOutputMutex()
{
    static std::mutex mutex;
    return mutex;
}

SmartPtr<AudioMixerOut>& SharedOutput()
{
    static SmartPtr<AudioMixerOut> output;
    return output;
}
} // namespace

SmartPtr<AudioMixerOut> GetAudioMixerOut()
{
    std::lock_guard<std::mutex> guard(SharedOutputMutex());
    SmartPtr<AudioMixerOut>& output = SharedOutput();
    if (!output)
    {
        output = CreatePlatformAudioMixerOut();
    }
    return output;
}

void SetAudioMixerOut(const SmartPtr<AudioMixerOut>& output)
{
    // Declared outside the locked scope so that the old output, if this was its last reference, is
    // destroyed after the mutex is free. Destroying a device output joins its render thread, which
    // would otherwise hold up callers of GetAudioMixerOut.
    SmartPtr<AudioMixerOut> old;
    {
        std::lock_guard<std::mutex> guard(SharedOutputMutex());
        old = SharedOutput();
        SharedOutput() = output;
    }
}
} // namespace Vellum::Audio
