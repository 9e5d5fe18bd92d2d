// The one object through which the game and the user interface play sounds and music by name, and the list
// of the sound instances it hands out. SoundManagerVAM (soundmanager_vam.h) is its implementation on the
// engine's software mixer.
#pragma once

#include "engine/containers/list.h"
#include "engine/sound/mixer/audiomixer.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class VellumSound;

// Main thread only: every operation only queues voice changes, which the mixer thread applies at its next
// block. Volumes are levels in 0..1; seconds are wall-clock seconds of sound.
class SoundManager
{
public:
    // The process-wide manager (a SoundManagerVAM), built on first use and destroyed at process exit.
    static SoundManager* GetInstance();

    SoundManager() = default;
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    // Frees the instance list's nodes only: instances still listed are not deleted (their holders may
    // outlive the manager at process exit).
    virtual ~SoundManager() = default;

    // ---- life cycle ----
    // Builds the mixer graph and preloads the effects listed in "sfx/info.txt"; true. The arguments (a
    // folder name, a size and flags) are accepted for callers written for other implementations.
    virtual bool Init(const char* name, s32 size, s32 flags) = 0;
    // Called every frame with the frame time in seconds.
    virtual void Update(float seconds) = 0;
    // Releases the mixer graph and every instance; sounds stop.
    virtual void Shutdown() = 0;

    // ---- effects ----
    // Plays the named effect ("sound/<name>.ogg") on instance, which then holds it, or as a one-shot that
    // plays to its end when instance is null. intArg and byteArg are accepted and ignored (callers pass 0 and
    // 64); pitch in octaves, 0 unchanged. Silent when the name cannot be loaded or 32 effects are playing.
    void PlaySound(const char* name, s32 intArg, VellumSound* instance, u8 byteArg, float pitch);
    // Not supported (there is nothing to index into): reported as a panic.
    void PlaySoundByIndex(s32 index, s32 intArg, VellumSound* instance, u8 byteArg, float pitch);
    // Keeps the named effect decoded in the sound cache.
    virtual void Preload(const char* name);
    virtual void SetEffectsVolume(float level) = 0;
    // The effects group's current volume (the level with its headroom, 0 while muted).
    virtual float GetEffectsVolume() const = 0;
    virtual void MuteEffects(bool mute) = 0;
    // Every effect pauses and continues at once.
    virtual void PauseEffects();
    virtual void ResumeEffects();
    // The mixer the instances play on; empty before Init and after Shutdown.
    virtual SmartPtr<Audio::AudioMixer> GetEffectsMixer() const = 0;

    // ---- music ----
    // Streams "<name>.ogg" (the name carries its folder, e.g. "Music/Music-bonus-lp"), looping; with
    // crossFadeSeconds > 0 the current music fades out while the new one fades in over that time, else it
    // replaces the current music at once. A name that loads nothing still stops (or fades out) the music.
    virtual void PlayMusic(const char* name, float crossFadeSeconds) = 0;
    void PlayMusic(const char* name) { PlayMusic(name, 0.0f); }
    // The trailing flag is accepted for callers written for other implementations and ignored.
    void PlayMusic(const char* name, bool /*ignored*/) { PlayMusic(name, 0.0f); }
    void PlayMusic(const char* name, float crossFadeSeconds, bool /*ignored*/)
    {
        PlayMusic(name, crossFadeSeconds);
    }
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float level) = 0;
    // The music group's current volume (the level with its headroom).
    virtual float GetMusicVolume() const = 0;
    virtual void PauseMusic() = 0;
    virtual void ResumeMusic() = 0;

    // ---- output ----
    // Halt and resume the device (the game suspends and resumes); nothing while there is no output.
    virtual void SuspendOutput();
    virtual void ResumeOutput();
    // Whether the platform took the sound away (a call, another app); the effect players put off resuming
    // their paused sounds while it is true.
    virtual bool IsInterrupted() const { return false; }

    // ---- instances ----
    // A new instance playing on this manager's effects mixer, kept in the instance list. Owned by the
    // manager: hand it back with ReleaseSound.
    VellumSound* CreateSound();
    // Takes instance out of the list, takes its voice off the mixer and deletes it; null is ignored.
    void ReleaseSound(VellumSound* instance);
    void ReleaseAllSounds();
    s32 GetSoundCount() const { return m_sounds.GetCount(); }

private:
    List<VellumSound*> m_sounds; // not owning: the nodes only
};
} // namespace Vellum
