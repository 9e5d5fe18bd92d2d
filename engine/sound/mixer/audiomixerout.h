// The base of the mixers that feed a device or a file: it owns the master sub-mixer and the voice that plays
// it, carries a lock through which callers group several voice operations, and adds Stop and Start. Also the
// program's one shared output (GetAudioMixerOut).
#pragma once

#include "engine/sound/mixer/audiomixer.h"
#include "engine/threading/criticalsection.h"

namespace Vellum::Audio
{
// Held through SmartPtr.
class AudioMixerOut : public AudioMixerBase
{
public:
    // Output layout of the stereo outputs: left and right a quarter turn either side of the centre.
    static constexpr float kLeftAngle = -0.7853975f;
    static constexpr float kRightAngle = 0.7853975f;
    // Frames an output renders per block: a thirtieth of a second.
    static constexpr u32 kBlockFrames = 1470;

    // addMasterVoice: queue the master voice on this output at once (every output does).
    explicit AudioMixerOut(bool addMasterVoice);
    ~AudioMixerOut() override;

    const SmartPtr<AudioMixer>& GetMasterMixer() const { return m_masterMixer; }
    const SmartPtr<Voice>& GetMasterVoice() const { return m_masterVoice; }

    // Held by callers only, to group several voice operations (a music cross-fade); the mixer thread never
    // takes it.
    void Lock() { m_callerLock.Enter(); }
    void Unlock() { m_callerLock.Leave(); }

    // Halt and resume the output at once; a halted output mixes nothing and its voices do not move.
    virtual void Stop() = 0;
    virtual void Start() = 0;

protected:
    // Sets the stereo layout (kLeftAngle, kRightAngle).
    void SetStereoLayout();
    // One block on the calling thread: lends dest (frames x channel count samples) when not null, mixes,
    // adds the mono bus, takes dest back, advances and applies the queued changes. With dest null the mix
    // goes to the mixer's own channel buffer (GetOutputBuffer).
    void RenderBlock(s16* dest, u32 frames);

private:
    CriticalSection m_callerLock;
    SmartPtr<Voice> m_masterVoice;
    SmartPtr<AudioMixer> m_masterMixer;
};

// The shared output, created on first use with CreatePlatformAudioMixerOut; it stays until program exit or
// until SetAudioMixerOut replaces it. Never empty after the first call (a device that cannot be opened
// still gives an output: voices queue and nothing is heard).
SmartPtr<AudioMixerOut> GetAudioMixerOut();
// Replaces the shared output (tests and offline renderers); empty releases it.
void SetAudioMixerOut(const SmartPtr<AudioMixerOut>& output);
// The platform's device output, opened at 44,100 Hz stereo. Linux: engine/sound/mixer/linux/.
SmartPtr<AudioMixerOut> CreatePlatformAudioMixerOut();
} // namespace Vellum::Audio
