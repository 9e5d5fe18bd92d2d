// The sound manager on the software mixer: the graph, the preload list, the effect volumes and the output.
#include "engine/sound/soundmanager_vam.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"

namespace Vellum
{
using Audio::AudioMixer;
using Audio::IVoiceSource;

// Unlike Shutdown, this leaves the sound cache and the listed instances as they are.
SoundManagerVAM::~SoundManagerVAM()
{
    ReleaseGraph();
}

bool SoundManagerVAM::Init(const char* /*name*/, s32 /*size*/, s32 /*flags*/)
{
    if (m_output)
    {
        return true;
    }
    m_output = Audio::GetAudioMixerOut();
    m_effectsMixer = new AudioMixer();
    m_musicMixer = new AudioMixer();
    m_effectsVoice = m_output->CreateVoice(SmartPtr<IVoiceSource>(m_effectsMixer.Get()));
    m_musicVoice = m_output->GetMasterMixer()->CreateVoice(SmartPtr<IVoiceSource>(m_musicMixer.Get()));
    // The kept levels reach the voices here, so a level set before Init takes effect now: 0.5
    // becomes 0.5 * 0.8 = 0.4.
    m_effectsVoice->SetVolume(m_effectsLevel * kHeadroom);
    m_musicVoice->SetVolume(m_musicLevel * kHeadroom);
    PreloadList();
    return true;
}

void SoundManagerVAM::PreloadList()
{
    File list("sfx/info.txt", 0, 0);
    if (!list.Load())
    {
        return;
    }
    // The text is cut up inside the file's own buffer. "a,,b,c" loads "a" and "b": the empty name
    // between two commas is skipped, and "c" has no comma to end it.
    char* bytes = static_cast<char*>(list.Data());
    const u32 size = list.GetSize();
    u32 start = 0;
    for (u32 i = 0; i < size; ++i)
    {
        if (bytes[i] != ',')
        {
            continue;
        }
        // The comma ends the name in place.
        bytes[i] = '\0';
        if (i > start)
        {
            GetSoundData(bytes + start);
        }
        start = i + 1;
    }
}

void SoundManagerVAM::ReleaseGraph()
{
    // Taken off the output too: released alone they would keep playing on the shared output.
    if (m_output && m_effectsVoice)
    {
        m_output->RemoveVoice(m_effectsVoice);
    }
    if (m_output && m_musicVoice)
    {
        m_output->GetMasterMixer()->RemoveVoice(m_musicVoice);
    }
    m_musicVoice = nullptr;
    m_effectsVoice = nullptr;
    m_musicMixer = nullptr;
    m_effectsMixer = nullptr;
    m_output = nullptr;
}

void SoundManagerVAM::Shutdown()
{
    // The cache is cleared last, once ReleaseAllSounds has deleted the instances. The levels are
    // not reset, so a later Init starts with them.
    ReleaseGraph();
    ReleaseAllSounds();
    ClearSoundCache();
}

void SoundManagerVAM::Preload(const char* name)
{
    // The returned data is dropped here; the cache's own reference keeps it.
    GetSoundData(name);
}

void SoundManagerVAM::SetEffectsVolume(float level)
{
    m_effectsLevel = level;
    if (m_effectsVoice)
    {
        m_effectsVoice->SetVolume(level * kHeadroom);
    }
}

float SoundManagerVAM::GetEffectsVolume() const
{
    // Without a voice, the answer is the volume that Init would give it.
    return m_effectsVoice ? m_effectsVoice->GetVolume() : m_effectsLevel * kHeadroom;
}

void SoundManagerVAM::MuteEffects(bool mute)
{
    if (m_effectsVoice)
    {
        // m_effectsLevel stays untouched, so unmuting brings back the level set last.
        m_effectsVoice->SetVolume(mute ? 0.0f : m_effectsLevel * kHeadroom);
    }
}

void SoundManagerVAM::PauseEffects()
{
    // The group stops at its one voice; the pause states of the instances' own voices are not
    // touched.
    if (m_effectsVoice)
    {
        m_effectsVoice->SetPaused(true);
    }
}

void SoundManagerVAM::ResumeEffects()
{
    if (m_effectsVoice)
    {
        m_effectsVoice->SetPaused(false);
    }
}

void SoundManagerVAM::SuspendOutput()
{
    if (m_output)
    {
        m_output->Stop();
    }
}

void SoundManagerVAM::ResumeOutput()
{
    if (m_output)
    {
        m_output->Start();
    }
}
} // namespace Vellum
