// Test doubles around the mixer: a sound whose reader records what the voice asks of it, and a mixer that
// records the primitive calls it receives instead of mixing them.
#pragma once

#include "engine/sound/mixer/audiomixerbase.h"
#include "engine/sound/mixer/ivoicesource.h"

#include <vector>

namespace VellumTest
{
using Vellum::s16;
using Vellum::u32;

// One IVoiceAdvancer::Mix call.
struct MixPiece
{
    u32 startFrame;
    u32 numFrames;
    float volume;
    float volumeFade;
    float speed;
    float speedFade;
};

// A sound of a given length (frames; 0: endless) whose readers record their Mix pieces and Advance counts.
// It reports the mono bus, so a mixer prepares it.
class ProbeSource : public Vellum::Audio::IVoiceSource
{
public:
    class Reader : public Vellum::Audio::IVoiceAdvancer
    {
    public:
        explicit Reader(ProbeSource& source) : m_source(source) {}
        bool Advance(u32 frames) override
        {
            m_source.advances.push_back(frames);
            position += frames;
            return m_source.length == 0 || position < m_source.length;
        }
        void Mix(Vellum::Audio::AudioMixerBase*, u32 startFrame, u32 numFrames, float volume,
                 float volumeFade, float speed, float speedFade) override
        {
            m_source.pieces.push_back({startFrame, numFrames, volume, volumeFade, speed, speedFade});
        }
        u32 position = 0;

    private:
        ProbeSource& m_source;
    };

    explicit ProbeSource(u32 lengthFrames = 0) : length(lengthFrames) {}
    Vellum::Audio::IVoiceAdvancer* CreateAdvancer() override
    {
        ++created;
        current = new Reader(*this);
        return current;
    }
    void ReleaseAdvancer(Vellum::Audio::IVoiceAdvancer* advancer) override
    {
        ++released;
        if (advancer == current)
        {
            current = nullptr;
        }
        delete advancer;
    }
    bool UsesMonoMix() override { return true; }
    bool UsesChannelMix() override { return false; }

    u32 length;
    int created = 0;
    int released = 0;
    Reader* current = nullptr;
    std::vector<MixPiece> pieces;
    std::vector<u32> advances;
};

// One primitive call that reached a RecordingMixer (per channel volumes for MixChannels).
struct PrimitiveCall
{
    bool mono;
    u32 startFrame;
    u32 numFrames;
    u32 stride;
    const s16* samples;
    std::vector<float> volumes;
    std::vector<float> fades;
    float speed;
    float speedFade;
};

// A stereo mixer that records the primitives called on it (MixPanned still turns into MixChannels).
class RecordingMixer : public Vellum::Audio::AudioMixerBase
{
public:
    RecordingMixer()
    {
        const float angles[2] = {-0.7853975f, 0.7853975f};
        SetChannelAngles(2, angles);
    }
    void MixMono(u32 startFrame, u32 numFrames, u32 stride, const s16* samples, float startVolume,
                 float volumeFade, float speed, float speedFade) override
    {
        calls.push_back(
            {true, startFrame, numFrames, stride, samples, {startVolume}, {volumeFade}, speed, speedFade});
    }
    void MixChannels(u32 startFrame, u32 numFrames, u32 stride, const s16* const* channelSamples,
                     const float* startVolumes, const float* volumeFades, float speed,
                     float speedFade) override
    {
        calls.push_back({false, startFrame, numFrames, stride, channelSamples[0],
                         std::vector<float>(startVolumes, startVolumes + GetChannelCount()),
                         std::vector<float>(volumeFades, volumeFades + GetChannelCount()), speed, speedFade});
    }
    std::vector<PrimitiveCall> calls;
};
} // namespace VellumTest
