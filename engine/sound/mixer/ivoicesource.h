// What a Voice is built from and mixes through: the shared sound (IVoiceSource) and one read position per
// voice (IVoiceAdvancer) that the sound hands out.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"

namespace Vellum::Audio
{
class AudioMixerBase;
class IVoiceAdvancer;

// A sound that voices can play. Held through SmartPtr; a voice keeps its source alive for as long as it
// holds an advancer from it.
class IVoiceSource : public ReferenceCountedInterface
{
public:
    ~IVoiceSource() override = default;

    // A new read position for one voice, at the start of the sound. Owned by this source until it is
    // given back with ReleaseAdvancer.
    virtual IVoiceAdvancer* CreateAdvancer() = 0;
    // Takes back (and destroys) an advancer that this source created.
    virtual void ReleaseAdvancer(IVoiceAdvancer* advancer) = 0;
    // Its advancers mix into the mixer's mono bus.
    virtual bool UsesMonoMix() = 0;
    // Its advancers mix into the mixer's channel buffer.
    virtual bool UsesChannelMix() = 0;
};

// One voice's position in a sound. Not reference counted: its source creates and destroys it. Called on
// the mixer thread only.
class IVoiceAdvancer
{
public:
    virtual ~IVoiceAdvancer() = default;

    // Moves the position on by that many source frames; false when the sound has ended.
    virtual bool Advance(u32 frames) = 0;
    // Called once per block before mixing; does nothing by default.
    virtual void ApplyPendingChanges() {}
    // Renders numFrames output frames into the mixer from output frame startFrame of the block, without
    // moving the position. Volumes in 0..1, speeds as play-speed factors, fades in units per second of
    // output time (44,100 output frames per second).
    virtual void Mix(AudioMixerBase* mixer, u32 startFrame, u32 numFrames, float startVolume,
                     float volumeFade, float startSpeed, float speedFade) = 0;
    // Tells the advancer which mixer plays it; does nothing by default.
    virtual void SetMixer(AudioMixerBase* /*mixer*/) {}
};
} // namespace Vellum::Audio
