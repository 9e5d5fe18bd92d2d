// A sound instance: one effect on a voice of its own on the effects mixer.
#include "engine/sound/vellumsound.h"

#include "engine/debug/debugoutput.h"
#include "engine/sound/soundmanager.h"
#include "engine/sound/soundmanager_vam.h"

namespace Vellum
{
using Audio::AudioMixer;
using Audio::PcmVoiceSource;
using Audio::Voice;

VellumSound::VellumSound(SoundManager* manager) : m_manager(manager) {}

SmartPtr<AudioMixer> VellumSound::EffectsMixer() const
{
    SoundManager* manager = m_manager != nullptr ? m_manager : SoundManager::GetInstance();
    return manager->GetEffectsMixer();
}

void VellumSound::TakeVoiceOffMixer()
{
    // A voice that is neither queued nor on a mixer has nothing to leave; queuing its removal anyway would
    // only grow the mixer's queue while no block is mixed.
    if (!m_voice->IsActive())
    {
        return;
    }
    if (SmartPtr<AudioMixer> mixer = EffectsMixer())
    {
        // A voice still waiting to be added is withdrawn: a removal alone would come before the addition
        // at the apply, and the voice would play on.
        const bool withdrawn = mixer->CancelAddition(m_voice);
        if (!withdrawn || m_voice->HasMixer())
        {
            mixer->RemoveVoice(m_voice);
        }
    }
}

void VellumSound::Load(const char* name)
{
    if (m_voice)
    {
        TakeVoiceOffMixer();
        m_voice = nullptr;
    }
    m_source = nullptr;
    SmartPtr<Audio::ISoundDataSourceCache> data = GetSoundData(name);
    if (!data)
    {
        return;
    }
    // The data's own loop start: an effect without a loop point plays once.
    m_source = new PcmVoiceSource(data);
    m_voice = new Voice(SmartPtr<Audio::IVoiceSource>(m_source.Get()));
}

void VellumSound::Play()
{
    if (!IsLoaded())
    {
        DebugPrintMessage("Warning: Trying to play a sound instance without a loaded sound!\n");
        return;
    }
    // Also cancels a faded Stop still in force (stop when silent, volume 0).
    m_voice->Restart();
    SmartPtr<AudioMixer> mixer = EffectsMixer();
    // A voice queued for or on the mixer only restarts: queued a second time it would mix twice.
    if (mixer && !m_voice->IsActive() && mixer->GetVoiceCount() < kMaxEffectVoices)
    {
        mixer->AddVoice(m_voice);
    }
}

void VellumSound::Pause()
{
    if (!IsLoaded())
    {
        DebugPrintMessage("Warning: Trying to pause a sound instance without a loaded sound!\n");
        return;
    }
    m_voice->SetPaused(true);
}

void VellumSound::Resume()
{
    if (!IsLoaded())
    {
        DebugPrintMessage("Warning: Trying to resume a sound instance without a loaded sound!\n");
        return;
    }
    m_voice->SetPaused(false);
}

void VellumSound::Stop(float fadeSeconds)
{
    if (!IsLoaded())
    {
        return;
    }
    if (fadeSeconds > 0.0f)
    {
        // The voice leaves its mixer by itself at the first block after it becomes silent.
        m_voice->SetStopWhenSilent(true);
        m_voice->FadeTo(0.0f, fadeSeconds);
        return;
    }
    TakeVoiceOffMixer();
    m_voice->Restart();
}

void VellumSound::SetPitch(float octaves)
{
    if (!IsLoaded())
    {
        DebugPrintMessage("Warning: Trying to set the pitch of a sound instance without a loaded sound!\n");
        return;
    }
    m_voice->SetPitch(octaves);
}

void VellumSound::SetVolume(float volume)
{
    if (!IsLoaded())
    {
        DebugPrintMessage("Warning: Trying to set the volume of a sound instance without a loaded sound!\n");
        return;
    }
    m_voice->SetVolume(volume);
}

bool VellumSound::IsPlaying() const
{
    return IsLoaded() && m_voice->IsPlaying();
}

bool VellumSound::IsPaused() const
{
    return IsLoaded() && m_voice->IsPaused() && m_voice->HasMixer();
}

bool VellumSound::IsActive() const
{
    return IsLoaded() && m_voice->HasMixer();
}

void VellumSound::Release()
{
    if (m_voice)
    {
        TakeVoiceOffMixer();
        m_voice = nullptr;
    }
    m_source = nullptr;
}

void VellumSound::Detach()
{
    m_voice = nullptr;
    m_source = nullptr;
}
} // namespace Vellum
