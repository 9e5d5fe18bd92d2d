// The engine's software mixer: a list of playing voices, the queues through which callers on any thread add
// and remove them, and the integer mixing primitives the voices' advancers render through.
//
// Voices are summed in 32-bit integers, so a loud moment never wraps or saturates on the way; the block
// reaches the 16-bit channel buffer through the soft limiter (LimitSample: bit-exact within its knee, never
// at full scale). Volume ramps step in 16.16 fixed point (products formed in 64 bits) and play speed steps
// through the source in 8.24 fixed point (nearest earlier sample). Per block, on the mixer thread:
// (SetOutputBuffer), Mix, AddMonoToChannels, (SetOutputBuffer(nullptr)), Advance, ApplyPendingChanges. A
// voice added by a caller plays from the block after the next apply.
#pragma once

#include "engine/sound/mixer/voice.h"
#include "engine/threading/criticalsection.h"
#include "engine/types/referencecounter.h"

#include <atomic>
#include <vector>

namespace Vellum::Audio
{
class AudioMixerBase : public virtual ReferenceCountedBase
{
public:
    // Most output channels a mixer carries; SetChannelAngles refuses more.
    static constexpr u32 kMaxChannels = 12;

    AudioMixerBase() = default;
    // Frees the owned buffers (never a lent one) and releases the voices of all three lists without telling
    // them.
    ~AudioMixerBase() override;
    AudioMixerBase(const AudioMixerBase&) = delete;
    AudioMixerBase& operator=(const AudioMixerBase&) = delete;

    // ---- any thread ----
    // A new voice on sound, queued for addition.
    SmartPtr<Voice> CreateVoice(const SmartPtr<IVoiceSource>& sound);
    // Queues voice for addition and marks it active. An empty pointer is a panic; a voice already waiting
    // among the additions is not queued again (it would mix twice).
    void AddVoice(const SmartPtr<Voice>& voice);
    // Queues voice for removal at the next apply (once: a voice already queued for removal is not queued
    // again).
    void RemoveVoice(const SmartPtr<Voice>& voice);
    // Every voice leaves at the next apply, and the additions queued so far are withdrawn (those voices are
    // no longer active unless they are on a mixer); additions queued after this call still arrive.
    void RemoveAllVoices();
    // Withdraws voice from the queued additions; true when it was queued there. The voice is no longer
    // active unless it is on a mixer. (RemoveVoice alone does not stop a voice that is only queued: the
    // apply takes removals before additions.)
    bool CancelAddition(const SmartPtr<Voice>& voice);
    // Voices after the last apply plus those queued for addition.
    u32 GetVoiceCount();
    // Additions and removals waiting for the next apply (diagnostics: stays small while no block is mixed).
    u32 GetQueuedChangeCount();

    // The output layout: one angle (radians) per channel. More than kMaxChannels is refused with a logged
    // error and the layout stays as it was. Only while no block is being mixed.
    void SetChannelAngles(u32 count, const float* angles);
    u32 GetChannelCount() const { return m_channelCount; }
    const float* GetChannelAngles() const { return m_channelAngles.data(); }
    // The interleaved 16-bit channel buffer of the last block (owned or lent), written by AddMonoToChannels;
    // null when none.
    s16* GetOutputBuffer() const { return m_channelBuffer; }
    bool UsesMonoBus() const { return m_monoBusUsed; }
    bool UsesChannelBuffer() const { return m_channelBufferUsed; }

    // ---- mixer thread ----
    // Lends the destination of the next Mix: buffer holds numFrames x channel count samples and stays the
    // caller's. Null takes a lent buffer back.
    void SetOutputBuffer(s16* buffer, u32 numFrames);
    // Clears the sums in use (the channel sums always when forceChannels) and lets every voice render
    // numFrames frames into them.
    void Mix(u32 numFrames, bool forceChannels);
    // Finishes the block: adds the mono bus into every channel's sums and writes each sum through the
    // limiter into the channel buffer. Until it runs the channel buffer holds nothing of the block.
    void AddMonoToChannels();
    // Moves every voice on; a voice that ended is detached and erased at once.
    void Advance(u32 numFrames);
    // Applies the voices' pending parameters, then the queued removals and additions.
    void ApplyPendingChanges();

    // ---- mixing primitives, called by advancers during Mix ----
    // Frames are output frames of the current block; stride is the distance in samples between successive
    // source frames; volumes 0..1 and fades per second; speed in source frames per output frame, its fade per
    // second. A piece that reaches past the block end is cut there.
    // One source channel placed at angle, into every output channel at that channel's angular gain.
    virtual void MixPanned(u32 startFrame, u32 numFrames, u32 stride, const s16* samples, float angle,
                           float startVolume, float volumeFade, float speed, float speedFade);
    // One source channel into the mono bus.
    virtual void MixMono(u32 startFrame, u32 numFrames, u32 stride, const s16* samples, float startVolume,
                         float volumeFade, float speed, float speedFade);
    // One sample pointer, start volume and fade per output channel (GetChannelCount of each).
    virtual void MixChannels(u32 startFrame, u32 numFrames, u32 stride, const s16* const* channelSamples,
                             const float* startVolumes, const float* volumeFades, float speed,
                             float speedFade);

    // Mixer-thread view of the voice list, for tests and diagnostics.
    const std::vector<SmartPtr<Voice>>& GetVoices() const { return m_voices; }

protected:
    // Block frames of the block being mixed.
    u32 GetBlockFrames() const { return m_blockFrames; }

private:
    void FreeChannelBuffer();

    u32 m_channelCount = 0;
    u32 m_blockFrames = 0;
    u32 m_capacity = 0;
    s16* m_channelBuffer = nullptr;   // capacity x channel count samples: m_ownedChannels or a lent buffer
    std::vector<s16> m_ownedChannels; // the mixer's own channel buffer, once needed
    std::vector<s32> m_channelSums;   // capacity x channel count sums of the block, beside the channel buffer
    std::vector<s32> m_monoBus;       // capacity sums once a voice needed it
    std::vector<float> m_channelAngles;
    bool m_bufferLent = false;
    bool m_monoBusUsed = false;       // only ever turns on
    bool m_channelBufferUsed = false; // only ever turns on
    std::atomic<u32> m_voiceCount{0};
    bool m_removeAllRequested = false;               // under m_lock
    std::vector<SmartPtr<Voice>> m_pendingRemovals;  // under m_lock
    std::vector<SmartPtr<Voice>> m_pendingAdditions; // under m_lock
    CriticalSection m_lock;
    std::vector<SmartPtr<Voice>> m_voices; // mixer thread only
    // The queues taken over by an apply; kept so that steady blocks allocate nothing.
    std::vector<SmartPtr<Voice>> m_takenRemovals;
    std::vector<SmartPtr<Voice>> m_takenAdditions;
};
} // namespace Vellum::Audio
