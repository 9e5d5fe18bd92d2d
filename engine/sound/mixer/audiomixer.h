// A sub-mixer: a mixer that is at the same time a sound, so that a Voice on another mixer plays all of its
// voices at once. Its voices render straight into the parent's buffers, scaled by the parent voice's volume
// and mapped through the parent voice's speed; that gives group volumes, fades and pauses.
#pragma once

#include "engine/sound/mixer/audiomixerbase.h"
#include "engine/sound/mixer/ivoicesource.h"

namespace Vellum::Audio
{
// Held through SmartPtr. Played by at most one voice at a time: a sub-mixer is its own single reader. All
// IVoiceSource/IVoiceAdvancer operations run on the mixer thread, inside the parent's apply, mix and advance.
class AudioMixer : public AudioMixerBase, public IVoiceSource, public IVoiceAdvancer
{
public:
    AudioMixer() = default;
    ~AudioMixer() override = default;

    // ---- as a sound ----
    // This sub-mixer's own reader face, every time.
    IVoiceAdvancer* CreateAdvancer() override;
    // Reports an advancer that is not this sub-mixer's own ("adv == this").
    void ReleaseAdvancer(IVoiceAdvancer* advancer) override;
    // Which of the parent's buffers the voices write into.
    bool UsesMonoMix() override { return UsesMonoBus(); }
    bool UsesChannelMix() override { return UsesChannelBuffer(); }

    // ---- as a reader ----
    // Moves the voices on; a sub-mixer never ends.
    bool Advance(u32 frames) override;
    void ApplyPendingChanges() override;
    // Lets every voice render the sub-mixer's frames for this piece of the parent's block.
    void Mix(AudioMixerBase* parent, u32 startFrame, u32 numFrames, float startVolume, float volumeFade,
             float startSpeed, float speedFade) override;
    // Takes the parent's channel layout.
    void SetMixer(AudioMixerBase* mixer) override;

    // ---- forwarding primitives: map the child's frames and volumes onto the parent's ----
    void MixMono(u32 startFrame, u32 numFrames, u32 stride, const s16* samples, float startVolume,
                 float volumeFade, float speed, float speedFade) override;
    void MixChannels(u32 startFrame, u32 numFrames, u32 stride, const s16* const* channelSamples,
                     const float* startVolumes, const float* volumeFades, float speed,
                     float speedFade) override;

    bool IsAdvancerHandedOut() const { return m_advancerHandedOut; }

private:
    // A child's volume line multiplied by the parent's: the start and the slope per second of the product.
    void ForwardVolume(float startVolume, float volumeFade, float& outStart, float& outFade) const;

    u32 m_parentStartFrame = 0;
    u32 m_parentFrameCount = 0;
    float m_parentVolume = 1.0f;
    float m_parentVolumeFade = 0.0f;
    float m_parentSpeed = 1.0f;
    float m_parentSpeedFade = 0.0f;
    AudioMixerBase* m_parent = nullptr; // set only during Mix
    bool m_advancerHandedOut = false;
};
} // namespace Vellum::Audio
