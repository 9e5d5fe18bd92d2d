// One sound being played by a software mixer: the sound (IVoiceSource), the read position it handed out for
// this voice (IVoiceAdvancer) and the mixer that plays it, with the playing parameters callers change at any
// time.
//
// Callers write a pending parameter block; the mixer thread copies it into the active block once per block
// (ApplyPendingChanges), renders from the active block (Mix) and moves it on (Advance). The exchange between
// the two blocks happens under a short spin lock, so a setter's write is never lost: it either lands before
// an apply (and is copied) or after it (and waits for the next one).
#pragma once

#include "engine/sound/mixer/ivoicesource.h"
#include "engine/sound/mixer/voiceparams.h"
#include "engine/threading/spinlock.h"
#include "engine/types/referencecounter.h"

#include <atomic>

namespace Vellum::Audio
{
class AudioMixerBase;

// Held through SmartPtr; the mixer that plays it is observed through a WeakPtr.
class Voice : public virtual ReferenceCountedBase
{
public:
    // sound must not be empty: a voice without a sound renders nothing and reports the misuse.
    explicit Voice(const SmartPtr<IVoiceSource>& sound);
    // Gives the advancer back to the sound.
    ~Voice() override;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    // ---- any thread: these write the pending block only ----
    // Volume at once, 0..1 (values outside are reported and clamped).
    void SetVolume(float volume);
    // A linear ramp from start to end over seconds; seconds <= 0 warns and jumps to end.
    void SetVolume(float start, float end, float seconds);
    // A ramp from the volume the mixer has reached to end.
    void FadeTo(float end, float seconds);
    // Play speed at once; 1 is the sound's own pitch. Negative speeds are reported and clamped to 0.
    void SetPlaySpeed(float speed);
    void SetPlaySpeed(float start, float end, float seconds);
    // Speed 2^octaves: one octave up doubles the speed.
    void SetPitch(float octaves);
    void SetPitch(float startOctaves, float endOctaves, float seconds);
    // Takes effect at the next apply: a paused voice renders nothing and does not move.
    void SetPaused(bool paused);
    // The voice leaves its mixer once its active volume reaches 0 (a fade-out stop).
    void SetStopWhenSilent(bool stop);
    // The sound starts again from its beginning at the next apply. A fade-out stop still in force (stop when
    // silent set) is cancelled: the flag is cleared and the volume returns to the last level given to
    // SetVolume, so a restarted voice is heard again.
    void Restart();

    bool IsPaused() const;
    // The pending volume.
    float GetVolume() const;
    float GetPlaySpeed() const;
    bool GetStopWhenSilent() const { return m_stopWhenSilent.load(std::memory_order_relaxed); }
    // Queued for a mixer or in a mixer's list, and not paused.
    bool IsPlaying() const;
    // Queued for a mixer or in a mixer's list.
    bool IsActive() const { return m_active.load(std::memory_order_acquire); }
    // The owning mixer still lives.
    bool HasMixer() const;
    // The owner is that mixer (pointer comparison).
    bool IsOnMixer(const AudioMixerBase* mixer) const;
    bool UsesMonoMix() const;
    bool UsesChannelMix() const;
    const SmartPtr<IVoiceSource>& GetSound() const { return m_sound; }

    // ---- mixer thread ----
    // Queues this voice's removal on its old owner, tells the advancer and takes the new owner (possibly
    // empty); active follows whether there is a new owner.
    virtual void SetMixer(const SmartPtr<AudioMixerBase>& mixer);
    // Also called by AudioMixerBase::AddVoice on the caller's thread.
    virtual void SetActive(bool active);

    // Copies the pending block into the active block (volume and speed only when changed) and handles a
    // restart.
    void ApplyPendingChanges();
    // Renders numFrames output frames into mixer, split at ramp ends; moves neither the position nor the
    // ramps (a ramp that ends within two frames of the block start is completed here).
    void Mix(AudioMixerBase* mixer, u32 numFrames);
    // Moves the ramps and the position on by numFrames output frames; false when the voice has ended (sound
    // over, or silent with stop when silent set).
    bool Advance(u32 numFrames);

    // The active block; mixer thread only (tests read it between blocks).
    const VoiceParams& GetActiveParams() const { return m_activeParams; }

private:
    void SetVolumeLocked(float volume);
    // Writes a pending volume ramp (seconds <= 0 warns and jumps to end).
    void RampVolume(float start, float end, float seconds);
    void PublishActiveVolume() { m_activeVolume.store(m_activeParams.volume, std::memory_order_relaxed); }

    WeakPtr<AudioMixerBase> m_owner;                // under m_lock
    const AudioMixerBase* m_ownerPointer = nullptr; // under m_lock: m_owner's address, for IsOnMixer
    SmartPtr<IVoiceSource> m_sound;
    IVoiceAdvancer* m_advancer = nullptr; // owned by m_sound, given back in the destructor or on restart
    std::atomic<bool> m_active{false};
    bool m_restartRequested = false; // under m_lock
    VoiceParams m_activeParams;      // mixer thread only
    VoiceParams m_pending;           // under m_lock
    bool m_volumeChanged = false;    // under m_lock
    bool m_speedChanged = false;     // under m_lock
    std::atomic<bool> m_stopWhenSilent{false};
    float m_setVolume = 1.0f; // under m_lock: the last level given to SetVolume, restored by Restart
    // The active volume as the mixer thread last left it, for FadeTo on the caller's thread.
    std::atomic<float> m_activeVolume{1.0f};
    mutable SpinLock m_lock; // held for a few copies only, never around calls out of the voice
};
} // namespace Vellum::Audio
