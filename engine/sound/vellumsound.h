// A handle on one playable effect that a caller keeps and controls: it loads a sound by name from the sound
// cache, plays it on the sound manager's effects mixer through a voice of its own, and pauses, resumes,
// stops (optionally fading out), pitches and sets its volume. The game's effect players keep them as
// channels; the sound manager uses a temporary one for every one-shot effect.
#pragma once

#include "engine/sound/mixer/audiomixer.h"
#include "engine/sound/mixer/voice.h"
#include "engine/sound/pcmvoicesource.h"

namespace Vellum
{
class SoundManager;

// Main thread only; every operation only queues voice changes, which the mixer applies at its next block.
// States: unloaded; loaded and idle (a voice on no mixer); queued or playing on the effects mixer.
class VellumSound
{
public:
    // At most this many voices play on the effects mixer at once (playing and queued); Play does nothing
    // beyond it.
    static constexpr u32 kMaxEffectVoices = 32;

    // manager: whose effects mixer the instance plays on (not owned); null means SoundManager::GetInstance.
    explicit VellumSound(SoundManager* manager = nullptr);
    // Drops the two references only: a voice still on the effects mixer plays on until its sound ends.
    virtual ~VellumSound() = default;
    VellumSound(const VellumSound&) = delete;
    VellumSound& operator=(const VellumSound&) = delete;

    // Loads the named effect from the sound cache, replacing (and taking off the mixer) whatever was loaded.
    // A name that cannot be loaded leaves the instance unloaded.
    void Load(const char* name);
    // Starts the loaded sound from its beginning, or restarts it when it plays. A faded Stop still in force
    // is cancelled (full level again). Warns when nothing is loaded.
    void Play();
    void Pause();
    void Resume();
    // At once, or fading out over fadeSeconds when fadeSeconds > 0; a later Play starts from the beginning.
    void Stop(float fadeSeconds);
    // Play speed 2^octaves.
    void SetPitch(float octaves);
    // At once, 0..1.
    void SetVolume(float volume);

    // Loaded, queued for or on the mixer, and not paused.
    bool IsPlaying() const;
    // Loaded, paused and on a live mixer.
    bool IsPaused() const;
    // Loaded and on a live mixer.
    bool IsActive() const;
    bool IsLoaded() const { return bool(m_source); }

    // Takes the voice off the effects mixer and forgets voice and sound.
    void Release();
    // Forgets voice and sound without touching the mixer: a playing voice plays on to its end.
    void Detach();

    const SmartPtr<Audio::Voice>& GetVoice() const { return m_voice; }

private:
    SmartPtr<Audio::AudioMixer> EffectsMixer() const;
    // Queues the voice's removal when it is queued for or on a mixer (otherwise there is nothing to remove).
    void TakeVoiceOffMixer();

    SmartPtr<Audio::Voice> m_voice;
    SmartPtr<Audio::PcmVoiceSource> m_source;
    SoundManager* m_manager; // not owned
};
} // namespace Vellum
