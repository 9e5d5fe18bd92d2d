// A mixer voice: the caller-side setters, the pending/active exchange and the per-block render and advance.
#include "engine/sound/mixer/voice.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/mixer/audiomixerbase.h"
#include "engine/sound/mixer/mixermath.h"

#include <cmath>
#include <mutex>

namespace Vellum::Audio
{
namespace
{
bool VolumeInRange(float volume)
{
    return volume >= -0.0001f && volume <= 1.0001f;
}

float ClampVolume(float volume)
{
    return volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume);
}

float ClampSpeed(float speed)
{
    return speed < 0.0f ? 0.0f : speed;
}

// A linear ramp from start to end over seconds; seconds <= 0 holds end at once.
void SetRamp(float& value, float& valueEnd, float& fade, float start, float end, float seconds)
{
    // A ramp from 0 to 1 over 2 seconds gives value 0, end 1 and a fade of 0.5 per second.
    value = seconds > 0.0f ? start : end;
    valueEnd = end;
    fade = seconds > 0.0f ? (end - start) / seconds : 0.0f;
}

// The frame, from the start of the block, at which a ramp from value to end reaches its end; -1 when it
// does not end in a way the block can use.
s64 RampEndFrame(float value, float end, float fade)
{
    // The per-second fade becomes a step per frame: going from 0 to 1 at 0.5 per second takes 1 /
    // (0.5 / 44100), about 88,200 frames. The test below is written so that NaN fails it too, and
    // it bounds the value before the cast to s64.
    const double frames = double(end - value) / (double(fade) / kMixerRate);
    if (!(frames >= -9.0e18 && frames <= 9.0e18))
    {
        return -1;
    }
    return s64(frames);
}
// Where a running ramp ends in the block about to be mixed, or noEnd when it does not end there. A ramp that
// ends within two frames of the block start is completed at once (value = end, no fade).
s64 RampEndInBlock(float& value, float end, float& fade, s64 noEnd)
{
    if (fade == 0.0f)
    {
        return noEnd;
    }
    const s64 frame = RampEndFrame(value, end, fade);
    if (frame >= 0 && frame <= 2)
    {
        value = end;
        fade = 0.0f;
    }
    // An end beyond the block is returned as it is; being larger than the block's length, it makes
    // no split in Mix.
    return frame <= 2 ? noEnd : frame;
}
} // namespace

Voice::Voice(const SmartPtr<IVoiceSource>& sound) : m_sound(sound)
{
    DEBUG_ASSERT_MSG(m_sound, "Voice::Voice> a voice needs a sound");
    if (m_sound)
    {
        m_advancer = m_sound->CreateAdvancer();
    }
}

Voice::~Voice()
{
    if (m_sound && m_advancer != nullptr)
    {
        m_sound->ReleaseAdvancer(m_advancer);
    }
    m_advancer = nullptr;
}

// Must be called with m_lock held, as SetVolume and Restart do. The changed flag is what makes
// ApplyPendingChanges copy the new ramp.
void Voice::SetVolumeLocked(float volume)
{
    SetRamp(m_pending.volume, m_pending.volumeEnd, m_pending.volumeFade, volume, volume, 0.0f);
    m_volumeChanged = true;
}

void Voice::SetVolume(float volume)
{
    DEBUG_ASSERT_MSG(VolumeInRange(volume), "volume should never be outside the {0, 1} range");
    volume = ClampVolume(volume);
    std::lock_guard<SpinLock> guard(m_lock);
    SetVolumeLocked(volume);
    // Remembered for Restart, which goes back to this level when it withdraws a stop-when-silent.
    m_setVolume = volume;
}

void Voice::SetVolume(float start, float end, float seconds)
{
    DEBUG_ASSERT_MSG(VolumeInRange(start), "volume should never be outside the {0, 1} range");
    DEBUG_ASSERT_MSG(VolumeInRange(end), "volume should never be outside the {0, 1} range");
    RampVolume(ClampVolume(start), ClampVolume(end), seconds);
    std::lock_guard<SpinLock> guard(m_lock);
    m_setVolume = ClampVolume(end);
}

// Starts from the volume last published by the mixer side, not from m_pending, and leaves
// m_setVolume alone, so Restart can return to the level set before the fade.
void Voice::FadeTo(float end, float seconds)
{
    DEBUG_ASSERT_MSG(VolumeInRange(end), "volume should never be outside the {0, 1} range");
    RampVolume(ClampVolume(m_activeVolume.load(std::memory_order_relaxed)), ClampVolume(end), seconds);
}

void Voice::RampVolume(float start, float end, float seconds)
{
    // Negated so that NaN is caught along with zero and negative times; end is then set at once.
    if (!(seconds > 0.0f))
    {
        DEBUG_WARNING("Seconds to Voice::SetVolume is %f - this makes no sense!", seconds);
        start = end;
    }
    std::lock_guard<SpinLock> guard(m_lock);
    SetRamp(m_pending.volume, m_pending.volumeEnd, m_pending.volumeFade, start, end, seconds);
    m_volumeChanged = true;
}

void Voice::SetPlaySpeed(float speed)
{
    DEBUG_ASSERT_MSG(speed >= 0, "PlaySpeed should never be < 0 (speed was %f)", speed);
    speed = ClampSpeed(speed);
    std::lock_guard<SpinLock> guard(m_lock);
    SetRamp(m_pending.speed, m_pending.speedEnd, m_pending.speedFade, speed, speed, 0.0f);
    m_speedChanged = true;
}

void Voice::SetPlaySpeed(float start, float end, float seconds)
{
    DEBUG_ASSERT_MSG(start >= 0, "PlaySpeed should never be < 0 (start was %f)", start);
    DEBUG_ASSERT_MSG(end >= 0, "PlaySpeed should never be < 0 (end was %f)", end);
    start = ClampSpeed(start);
    end = ClampSpeed(end);
    if (!(seconds > 0.0f))
    {
        DEBUG_WARNING("Seconds to Voice::SetPlaySpeed is %f - this makes no sense!", seconds);
        start = end;
    }
    std::lock_guard<SpinLock> guard(m_lock);
    SetRamp(m_pending.speed, m_pending.speedEnd, m_pending.speedFade, start, end, seconds);
    m_speedChanged = true;
}

void Voice::SetPitch(float octaves)
{
    SetPlaySpeed(std::pow(2.0f, octaves));
}

void Voice::SetPitch(float startOctaves, float endOctaves, float seconds)
{
    // The ramp is linear in speed, not in octaves: from 0 to 2 octaves the speed runs from 1 to 4
    // and is 2.5 halfway, where 1 octave would be 2.
    SetPlaySpeed(std::pow(2.0f, startOctaves), std::pow(2.0f, endOctaves), seconds);
}

void Voice::SetPaused(bool paused)
{
    std::lock_guard<SpinLock> guard(m_lock);
    m_pending.paused = paused;
}

void Voice::SetStopWhenSilent(bool stop)
{
    m_stopWhenSilent.store(stop, std::memory_order_relaxed);
}

// Only records the request; ApplyPendingChanges swaps the advancer, since that belongs to the
// mixer thread. A stop-when-silent is withdrawn, or the restarted voice could end again at volume
// 0. In that case the volume also goes back to m_setVolume: set to 0.8 and then taken to 0 by
// FadeTo, it restarts at 0.8.
void Voice::Restart()
{
    std::lock_guard<SpinLock> guard(m_lock);
    m_restartRequested = true;
    if (m_stopWhenSilent.exchange(false, std::memory_order_relaxed))
    {
        SetVolumeLocked(m_setVolume);
    }
}

bool Voice::IsPaused() const
{
    std::lock_guard<SpinLock> guard(m_lock);
    return m_pending.paused;
}

float Voice::GetVolume() const
{
    // Reads the pending copy: just after a ramp is set this is its start, and later the value as
    // of the last ApplyPendingChanges.
    std::lock_guard<SpinLock> guard(m_lock);
    return m_pending.volume;
}

float Voice::GetPlaySpeed() const
{
    std::lock_guard<SpinLock> guard(m_lock);
    return m_pending.speed;
}

bool Voice::IsPlaying() const
{
    return IsActive() && !IsPaused();
}

bool Voice::HasMixer() const
{
    WeakPtr<AudioMixerBase> owner;
    {
        std::lock_guard<SpinLock> guard(m_lock);
        owner = m_owner;
    }
    // Promoted outside the lock: if this became the mixer's last reference, releasing it would run
    // the mixer's destructor, which must not happen under the spin lock.
    return bool(owner.Lock());
}

bool Voice::IsOnMixer(const AudioMixerBase* mixer) const
{
    std::lock_guard<SpinLock> guard(m_lock);
    return mixer != nullptr && m_ownerPointer == mixer;
}

bool Voice::UsesMonoMix() const
{
    return m_sound && m_sound->UsesMonoMix();
}

bool Voice::UsesChannelMix() const
{
    return m_sound && m_sound->UsesChannelMix();
}

void Voice::SetMixer(const SmartPtr<AudioMixerBase>& mixer)
{
    WeakPtr<AudioMixerBase> old;
    {
        std::lock_guard<SpinLock> guard(m_lock);
        old = m_owner;
    }
    if (SmartPtr<AudioMixerBase> oldOwner = old.Lock())
    {
        oldOwner->RemoveVoice(SmartPtr<Voice>(this));
    }
    if (m_advancer != nullptr)
    {
        m_advancer->SetMixer(mixer.Get());
    }
    {
        std::lock_guard<SpinLock> guard(m_lock);
        m_owner = mixer;
        m_ownerPointer = mixer.Get();
    }
    SetActive(bool(mixer));
}

void Voice::SetActive(bool active)
{
    m_active.store(active, std::memory_order_release);
}

void Voice::ApplyPendingChanges()
{
    if (m_advancer != nullptr)
    {
        m_advancer->ApplyPendingChanges();
    }
    bool restart = false;
    {
        std::lock_guard<SpinLock> guard(m_lock);
        m_activeParams.paused = m_pending.paused;
        // m_pending holds the ramp as it stood at the last exchange, and Advance has moved
        // m_activeParams on since. Copying without the flag would set a running ramp back by a
        // block on each call.
        if (m_volumeChanged)
        {
            m_volumeChanged = false;
            m_activeParams.volume = m_pending.volume;
            m_activeParams.volumeEnd = m_pending.volumeEnd;
            m_activeParams.volumeFade = m_pending.volumeFade;
        }
        if (m_speedChanged)
        {
            m_speedChanged = false;
            m_activeParams.speed = m_pending.speed;
            m_activeParams.speedEnd = m_pending.speedEnd;
            m_activeParams.speedFade = m_pending.speedFade;
        }
        restart = m_restartRequested;
        m_restartRequested = false;
        // The pending copy follows the ramps as they progress.
        m_pending = m_activeParams;
    }
    PublishActiveVolume();
    // Done outside m_lock, so callers of the setters do not spin while the source destroys one
    // reader and creates another.
    if (restart && m_sound)
    {
        if (m_advancer != nullptr)
        {
            m_sound->ReleaseAdvancer(m_advancer);
        }
        m_advancer = m_sound->CreateAdvancer();
        // A mixer that already plays the voice keeps doing so; the new reader learns of it at once.
        WeakPtr<AudioMixerBase> owner;
        {
            std::lock_guard<SpinLock> guard(m_lock);
            owner = m_owner;
        }
        if (m_advancer != nullptr)
        {
            m_advancer->SetMixer(owner.Lock().Get());
        }
    }
}

// Splits the block where the volume or speed ramp ends, so each piece has constant fades. With
// 1,470 frames, a volume ramp ending at 500 and a speed ramp ending at 900, the advancer mixes
// 0-500, 500-900 and 900-1470. The read position moves only in Advance.
void Voice::Mix(AudioMixerBase* mixer, u32 numFrames)
{
    VoiceParams& p = m_activeParams;
    if (m_advancer == nullptr || p.paused)
    {
        return;
    }
    // Skips steady near-silence, but not a running fade, which may be rising. Advance still moves
    // the position, so the voice stays in time.
    if (p.volume <= 0.01f && p.volumeFade == 0.0f)
    {
        return;
    }
    // Ramp ends counted from the start of the block; a ramp that ends within two frames is completed now.
    const s64 noEnd = s64(numFrames) + 1;
    s64 c = RampEndInBlock(p.volume, p.volumeEnd, p.volumeFade, noEnd);
    s64 d = RampEndInBlock(p.speed, p.speedEnd, p.speedFade, noEnd);
    DEBUG_ASSERT_MSG(p.speed >= 0.0f && p.speed <= 1024.0f, "pitch is out of bounds");

    // Working copies: m_activeParams keeps its values from the block start, because Advance steps
    // the same frames afterwards.
    float volume = p.volume;
    float volumeFade = p.volumeFade;
    float speed = p.speed;
    float speedFade = p.speedFade;
    s64 offset = 0;
    while (c <= s64(numFrames) || d <= s64(numFrames))
    {
        // On a tie the speed goes first; the next pass then has no frames to mix and only ends the
        // volume ramp.
        const bool volumeEnds = c < d;
        const s64 e = volumeEnds ? c : d;
        if (e > offset)
        {
            m_advancer->Mix(mixer, u32(offset), u32(e - offset), volume, volumeFade, speed, speedFade);
        }
        const float pieceFrames = float(e - offset);
        if (volumeEnds)
        {
            volume = p.volumeEnd;
            volumeFade = 0.0f;
            c = noEnd;
            // Brings the other ramp up to the split: at 0.441 per second, 500 frames add 0.441 /
            // 44100 x 500 = 0.005.
            speed += speedFade / kMixerRate * pieceFrames;
        }
        else
        {
            speed = p.speedEnd;
            speedFade = 0.0f;
            d = noEnd;
            volume += volumeFade / kMixerRate * pieceFrames;
        }
        offset = e > offset ? e : offset;
    }
    if (s64(numFrames) > offset)
    {
        m_advancer->Mix(mixer, u32(offset), u32(s64(numFrames) - offset), ClampVolume(volume), volumeFade,
                        speed, speedFade);
    }
}

bool Voice::Advance(u32 numFrames)
{
    if (numFrames == 0)
    {
        return true;
    }
    const u32 consumed = m_activeParams.Advance(numFrames);
    bool alive = true;
    if (consumed > 0 && m_advancer != nullptr)
    {
        alive = m_advancer->Advance(consumed);
    }
    PublishActiveVolume();
    // Checked even when no source frames were consumed; the returned false is how a fade to 0 ends
    // the voice.
    if (m_activeParams.volume <= 0.0f && m_stopWhenSilent.load(std::memory_order_relaxed))
    {
        alive = false;
    }
    return alive;
}
} // namespace Vellum::Audio
