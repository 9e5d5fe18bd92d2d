// The sound manager on the engine's software mixer: the mixer graph (the output, its master mixer, an effects
// sub-mixer on the output and a music sub-mixer on the master), the process-wide cache of decoded effects,
// the preload list, the volume settings and one streamed, looping music track with cross-fades.
//
//   output ─┬─ master mixer ── music voice ── music mixer ── track voice(s)
//           └─ effects voice ── effects mixer ── one voice per playing effect (at most 32)
//
// Every level the manager gives the effects and music voices carries 0.8 of headroom, so that a loud effect
// over loud music reaches the output's limiter less often.
#pragma once

#include "engine/sound/isounddatasource.h"
#include "engine/sound/mixer/audiomixerout.h"
#include "engine/sound/pcmvoicesource.h"
#include "engine/sound/soundmanager.h"
#include "engine/sound/vellumaudiomixer.h"

namespace Vellum
{
// The named effect ("sound/<name>.ogg") fully decoded at 44,100 Hz, from the process-wide cache: loaded on
// first use and kept until ClearSoundCache. The name (any case) resolves to the file the mounts give for it,
// and the data is kept per file, so two names of one file share it. A name that cannot be loaded (no such
// file, unsafe, too long for a path, not decodable) answers empty until the mounts change: then every name
// is looked up again, and the next lookup lets go of the data read from a file system that was unmounted
// (voices playing it keep theirs). Main thread (it loads through the file system); the maps themselves are
// locked.
SmartPtr<Audio::ISoundDataSourceCache> GetSoundData(const char* name);
// Lets go of everything the cache holds (SoundManagerVAM::Shutdown, and test fixtures that start afresh).
void ClearSoundCache();

class SoundManagerVAM : public SoundManager
{
public:
    // Headroom of the effects and music voices.
    static constexpr float kHeadroom = 0.8f;
    // Room for a formatted sound path, with its terminating zero; longer names count as missing.
    static constexpr u32 kPathBufferSize = Audio::kSoundPathBufferSize;

    SoundManagerVAM() = default;
    // Releases the graph (music voice, effects voice, music mixer, effects mixer, output).
    ~SoundManagerVAM() override;

    // Takes the shared output (GetAudioMixerOut), builds the graph and preloads "sfx/info.txt" (a missing
    // list is skipped). A second call while the graph exists changes nothing. Always true.
    bool Init(const char* name, s32 size, s32 flags) override;
    void Update(float /*seconds*/) override {}
    // Takes the group voices off the output, releases the graph and every instance; all sound stops.
    void Shutdown() override;
    bool IsInitialised() const { return bool(m_output); }

    void Preload(const char* name) override;
    // The level (0..1) is kept and given to the effects voice with headroom (this also ends a mute).
    void SetEffectsVolume(float level) override;
    float GetEffectsVolume() const override;
    void MuteEffects(bool mute) override;
    void PauseEffects() override;
    void ResumeEffects() override;
    SmartPtr<Audio::AudioMixer> GetEffectsMixer() const override { return m_effectsMixer; }

    void PlayMusic(const char* name, float crossFadeSeconds) override;
    using SoundManager::PlayMusic;
    void StopMusic() override;
    // The level (0..1) is kept across cross-fades: the music voice that a cross-fade creates takes it too.
    void SetMusicVolume(float level) override;
    float GetMusicVolume() const override;
    void PauseMusic() override;
    void ResumeMusic() override;

    void SuspendOutput() override;
    void ResumeOutput() override;

    // The graph, for diagnostics and tests; empty before Init.
    const SmartPtr<Audio::AudioMixerOut>& GetOutput() const { return m_output; }
    const SmartPtr<Audio::AudioMixer>& GetMusicMixer() const { return m_musicMixer; }
    const SmartPtr<Audio::Voice>& GetEffectsVoice() const { return m_effectsVoice; }
    const SmartPtr<Audio::Voice>& GetMusicVoice() const { return m_musicVoice; }

private:
    // Takes the effects and music voices off the output and releases the graph, voices first.
    void ReleaseGraph();
    // Reads "sfx/info.txt": names each ended by a comma, taken byte for byte (spaces and line breaks
    // included); bytes after the last comma are ignored.
    void PreloadList();
    // A looping voice source for "<name>.ogg", streamed; empty when it cannot be loaded.
    SmartPtr<Audio::PcmVoiceSource> LoadMusic(const char* name);
    void CrossFadeMusic(const SmartPtr<Audio::PcmVoiceSource>& source, float seconds);

    SmartPtr<Audio::AudioMixerOut> m_output;
    SmartPtr<Audio::AudioMixer> m_effectsMixer;
    SmartPtr<Audio::AudioMixer> m_musicMixer;
    SmartPtr<Audio::Voice> m_effectsVoice;
    SmartPtr<Audio::Voice> m_musicVoice;
    float m_effectsLevel = 1.0f;
    float m_musicLevel = 1.0f;
};
} // namespace Vellum
