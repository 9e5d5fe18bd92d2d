// The game's sound-effect player: gameplay, HUD and mode code play effects by name through it. One-shot
// effects go straight to the sound manager; the looping effects play on one of 32 channels that it owns, so
// that they can be found again by name, paused, resumed, re-levelled and released.
#pragma once

#include "game/sound/soundcommon.h"

#include "engine/types/basictypes.h"

namespace Vellum
{
class SoundManager;
class VellumSound;
} // namespace Vellum

namespace Pulpstrike
{
// Main thread only. Volumes are levels 0..1; pitch is in octaves (0 plays the sound as recorded).
//
// A channel's volume is (1 - (1 - effects level) x level weight) x volume: a weight of 0 ignores the effects
// level, a weight of 1 multiplies by it.
class GameSound
{
public:
    static constexpr int kChannelCount = 32;

    // Creates the 32 channels' instances on manager (null: SoundManager::GetInstance()), which must outlive
    // this player.
    explicit GameSound(Vellum::SoundManager* manager = nullptr);
    // Hands every channel's instance back to the sound manager, which unloads and deletes it.
    ~GameSound();
    GameSound(const GameSound&) = delete;
    GameSound& operator=(const GameSound&) = delete;

    // Plays an effect. A looping effect ("Bomb-Fuse", "slot_spin_lp", "bean-lp", "pome-lp") takes the first
    // free channel and its instance is returned, owned by this player: hand it back with Release or let it be
    // freed when it stops by itself. Any other effect plays once and the result is null; the weight, volume,
    // callback and pitch then do not apply. A combo call ("combo-N") is held on a free channel while it plays
    // so that the next one can stop it; the others are forgotten. Null too while disabled, when every channel
    // is taken, or when the effect cannot be loaded (a missing sound file is silent, without a log).
    Vellum::VellumSound* PlayEffect(const char* effectName, float levelWeight, float volume,
                                    const SoundFinishedCallback& onFinished, float pitch);
    // PlayEffect, logged as "SFXPlay: <name>", and nothing at all while the silence query (below) says so.
    Vellum::VellumSound* PlaySFX(const char* effectName, float levelWeight, float volume,
                                 const SoundFinishedCallback& onFinished, float pitch);

    // Once per frame: applies a pending resume, levels the playing channels again by the volume rule, and
    // frees the channels whose effect has stopped by itself. A finished callback that answers true keeps its
    // channel and ends the update for this frame.
    void Update();

    // Pauses every playing channel and marks it paused by the game; ResumeAll resumes those. While the
    // platform has taken the sound away (SoundManager::IsInterrupted), the resume waits for Update.
    void PauseAll();
    void ResumeAll();
    // Stops and frees every channel at once.
    void StopAll();
    // Frees the channel that plays sound under effectName (stopping it at once); logs
    // "GameSound::Release failed (<name>)" and changes nothing when no channel matches.
    void Release(Vellum::VellumSound* sound, const char* effectName);

    // Whether a used channel holds sound under effectName. A looping effect's instance outlives its channel's
    // freeing (by Release, StopAll or the effect stopping by itself), but it then belongs to whichever loop
    // takes that channel next: a caller that keeps the instance asks this before using it again.
    bool Holds(const Vellum::VellumSound* sound, const char* effectName) const;
    // Whether the first channel holding the effect is playing; false when none holds it.
    bool IsEffectPlaying(const char* effectName) const;
    // Pauses the first channel holding the effect (by name, or by its HashStringNoCase id) when it plays;
    // true when a channel held it.
    bool PauseEffect(const char* effectName);
    bool PauseEffect(Vellum::u32 nameId);
    // Stops and frees at once every channel holding the effect (by name, or by its HashStringNoCase id); true
    // when one held it. A newer combo call cuts the one before it short this way.
    bool StopEffectByName(const char* effectName);
    bool StopEffectById(Vellum::u32 nameId);

    // The player's sound setting: while false nothing is played (StopAll silences what already plays).
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    // The factor of the volume rule (1.0 at first); the game also levels the bomb fuse by it.
    void SetEffectsLevel(float level) { m_effectsLevel = level; }
    float GetEffectsLevel() const { return m_effectsLevel; }
    bool IsResumePending() const { return m_resumePending; }
    // Asked by PlaySFX: true while the game wants its effects held back (the challenge mode's screens
    // between challenges). Empty (never) at first.
    void SetSilenceQuery(const Vellum::Delegate0<bool>& query) { m_silenceQuery = query; }
    // How many channels hold an effect.
    int GetUsedChannelCount() const;

private:
    struct Channel
    {
        Vellum::VellumSound* sound = nullptr; // owned by the sound manager, kept for this player's lifetime
        Vellum::u32 nameId = 0;
        bool free = true;
        bool pausedByGame = false;
        float levelWeight = 1.0f;
        float volume = 1.0f;
        SoundFinishedCallback onFinished;
    };

    float ChannelVolume(const Channel& channel) const;
    // Unloads the channel's instance and makes the channel free.
    void FreeChannel(Channel& channel);
    Channel* FindFreeChannel();
    Channel* FindChannel(Vellum::u32 nameId);
    const Channel* FindChannel(Vellum::u32 nameId) const;
    // The used channel that plays sound under the name id, or null.
    Channel* FindChannel(const Vellum::VellumSound* sound, Vellum::u32 nameId);

    Vellum::SoundManager* m_manager; // not owned
    Channel m_channels[kChannelCount];
    Vellum::Delegate0<bool> m_silenceQuery;
    float m_effectsLevel = 1.0f;
    bool m_resumePending = false;
    bool m_enabled = true;
};
} // namespace Pulpstrike
