// One voice's read position in a PcmVoiceSource: renders pieces of the sound through the mixer's primitives
// and moves on, wrapping to the loop start of a looping sound.
#pragma once

#include "engine/sound/mixer/ivoicesource.h"

namespace Vellum::Audio
{
class PcmVoiceSource;

// Created and destroyed by its PcmVoiceSource; mixer thread only.
class PcmVoiceAdvancer : public IVoiceAdvancer
{
public:
    // source is not counted: the voice holds it, and it outlives the advancer.
    explicit PcmVoiceAdvancer(PcmVoiceSource* source) : m_source(source) {}

    // False once a sound without a loop point has passed its end (or the source was refused).
    bool Advance(u32 frames) override;
    // Mono sounds go to the mono bus; channel 0 is panned left and channel 1 right, further channels
    // alternate left and right.
    void Mix(AudioMixerBase* mixer, u32 startFrame, u32 numFrames, float startVolume, float volumeFade,
             float startSpeed, float speedFade) override;

    u32 GetPosition() const { return m_position; }

    // The pan angle (radians) of a source channel.
    static float ChannelAngle(u32 channel);

private:
    PcmVoiceSource* m_source;
    u32 m_position = 0; // next source frame to play
};
} // namespace Vellum::Audio
