// The sound manager's music: one streamed, looping track on the music mixer, replaced at once or cross-faded.
#include "engine/sound/soundmanager_vam.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/vellumaudiomixer.h"

#include <cstdio>

namespace Vellum
{
using Audio::AudioMixer;
using Audio::IVoiceSource;
using Audio::PcmVoiceSource;
using Audio::Voice;

SmartPtr<PcmVoiceSource> SoundManagerVAM::LoadMusic(const char* name)
{
    char path[kPathBufferSize];
    const int length = std::snprintf(path, sizeof(path), "%s.ogg", name != nullptr ? name : "");
    if (length < 0 || u32(length) >= kPathBufferSize)
    {
        DEBUG_LOG(
            "SoundManagerVAM::PlayMusic> The music name '%s' is too long for a path; treated as missing",
            name);
        return {};
    }
    // Unsafe names are refused (and logged) by the loader.
    SmartPtr<Audio::ISoundDataSourceCache> data = Audio::LoadSound(path, true, false);
    if (!data)
    {
        return {};
    }
    SmartPtr<PcmVoiceSource> source(new PcmVoiceSource(data));
    // Music always loops: from the file's loop point when it has one, else from the beginning.
    if (source->GetLoopStart() >= source->GetFrameCount())
    {
        source->SetLoopStart(0);
    }
    return source;
}

void SoundManagerVAM::PlayMusic(const char* name, float crossFadeSeconds)
{
    if (!m_output)
    {
        DEBUG_LOG("SoundManagerVAM::PlayMusic> Error: the sound manager is not initialised; no music");
        return;
    }
    SmartPtr<PcmVoiceSource> source = LoadMusic(name);
    if (crossFadeSeconds > 0.0f)
    {
        CrossFadeMusic(source, crossFadeSeconds);
        return;
    }
    // The removal also withdraws a track queued earlier in this block, so only the new track remains.
    m_musicMixer->RemoveAllVoices();
    m_musicVoice->SetPaused(false);
    if (source)
    {
        SmartPtr<Voice> track = m_musicMixer->CreateVoice(SmartPtr<IVoiceSource>(source.Get()));
        track->SetVolume(1.0f);
    }
}

void SoundManagerVAM::CrossFadeMusic(const SmartPtr<PcmVoiceSource>& source, float seconds)
{
    m_output->Lock();
    const SmartPtr<AudioMixer>& master = m_output->GetMasterMixer();
    if (!m_musicVoice->IsOnMixer(master.Get()))
    {
        // The music mixer has not played a block yet (just after Init, a second cross-fade within a block,
        // or while the output is halted or has no device): nothing of it was heard, so there is nothing to
        // fade out. The new track fades in on the same mixer, and no level of nesting is added, which would
        // otherwise pile up without end while no block is mixed.
        m_musicMixer->RemoveAllVoices();
        m_musicVoice->SetPaused(false);
    }
    else
    {
        // The old music, with its whole mixer beneath it, fades out inside a new music mixer and leaves it
        // by itself once silent.
        SmartPtr<Voice> old = m_musicVoice;
        SmartPtr<AudioMixer> mixer(new AudioMixer());
        SmartPtr<Voice> voice = master->CreateVoice(SmartPtr<IVoiceSource>(mixer.Get()));
        // The user's level carries over to the new music voice (music switched off stays off). The old
        // voice, which carried that level until now, fades from full inside it, so the old music goes on
        // exactly as loud as it was.
        voice->SetVolume(m_musicLevel * kHeadroom);
        master->RemoveVoice(old);
        // Paused music is not heard, and a paused voice never fades to silence: it just leaves.
        if (!old->IsPaused())
        {
            old->SetVolume(1.0f, 0.0f, seconds);
            old->SetStopWhenSilent(true);
            mixer->AddVoice(old);
        }
        m_musicMixer = mixer;
        m_musicVoice = voice;
    }
    if (source)
    {
        SmartPtr<Voice> track = m_musicMixer->CreateVoice(SmartPtr<IVoiceSource>(source.Get()));
        track->SetVolume(0.0f, 1.0f, seconds);
    }
    m_output->Unlock();
}

void SoundManagerVAM::StopMusic()
{
    if (m_musicMixer)
    {
        m_musicMixer->RemoveAllVoices();
    }
}

void SoundManagerVAM::SetMusicVolume(float level)
{
    m_musicLevel = level;
    if (m_musicVoice)
    {
        m_musicVoice->SetVolume(level * kHeadroom);
    }
}

float SoundManagerVAM::GetMusicVolume() const
{
    return m_musicVoice ? m_musicVoice->GetVolume() : m_musicLevel * kHeadroom;
}

void SoundManagerVAM::PauseMusic()
{
    if (m_musicVoice)
    {
        m_musicVoice->SetPaused(true);
    }
}

void SoundManagerVAM::ResumeMusic()
{
    if (m_musicVoice)
    {
        m_musicVoice->SetPaused(false);
    }
}
} // namespace Vellum
