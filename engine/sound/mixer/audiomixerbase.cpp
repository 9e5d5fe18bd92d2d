// The software mixer: voice queues, the per-block steps, the integer mixing primitives and the limited
// output.
#include "engine/sound/mixer/audiomixerbase.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/mixer/mixermath.h"
#include "engine/threading/scopedcriticalsection.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Vellum::Audio
{
namespace
{
constexpr s64 kMaxStep = s64(112) << 24; // play speed +-112 source frames per output frame
constexpr s64 kUnityGain = 65536;        // 1.0 in 16.16

bool VolumeInRange(float volume)
{
    return volume >= -0.0001f && volume <= 1.0001f;
}

// A volume ramp as 16.16 gains per output frame, kept inside 0..1 over count frames: the start is clamped
// and the step shortened so that the last frame stays in range too.
struct GainRamp
{
    s64 gain;
    s64 step;
};

GainRamp MakeGainRamp(float startVolume, float volumeFade, u32 count)
{
    const float start = std::clamp(startVolume, 0.0f, 1.0f);
    GainRamp ramp{s64(start * 65536.0f), s64(volumeFade / kMixerRate * 65536.0f)};
    if (count > 1 && ramp.step != 0)
    {
        const s64 last = ramp.gain + ramp.step * s64(count - 1);
        if (last < 0 || last > kUnityGain)
        {
            const s64 target = last < 0 ? 0 : kUnityGain;
            ramp.step = (target - ramp.gain) / s64(count - 1);
        }
    }
    return ramp;
}

// Steps through the source in 8.24 fixed point: nearest earlier sample, or plain stride steps at speed 1.
struct SourceStepper
{
    bool resample;
    s64 step;
    s64 stepFade;
    s64 fraction = 0;
    size_t index = 0;

    SourceStepper(float speed, float speedFade)
    {
        resample = !(speed >= 0.9999f && speed <= 1.0001f && speedFade >= -0.0001f && speedFade <= 0.0001f);
        step = std::clamp(s64(double(speed) * 16777216.0), -kMaxStep, kMaxStep);
        stepFade = std::clamp(s64(double(speedFade) / kMixerRate * 16777216.0), -kMaxStep, kMaxStep);
    }

    void Next(u32 stride)
    {
        if (!resample)
        {
            index += stride;
            return;
        }
        fraction += step;
        index += size_t(stride) * size_t(fraction >> 24);
        fraction &= 0xFFFFFF;
        step = std::clamp(step + stepFade, s64(0), kMaxStep);
    }
};

// One sample at a 16.16 gain added to a 32-bit sum: (sample * gain) >> 16, formed in 64 bits.
inline s32 MixSample(s32 dest, s16 sample, s64 gain)
{
    return dest + s32((s64(sample) * gain) >> 16);
}

// Whether every gain of the ramp over count frames lies in 0 to 1 (16.16), as the eight-lane mixing needs.
bool RampStaysInUnitRange(const GainRamp& ramp, u32 count)
{
    const s64 last = ramp.gain + ramp.step * s64(count == 0 ? 0 : count - 1);
    return ramp.gain >= 0 && ramp.gain <= kUnityGain && last >= 0 && last <= kUnityGain;
}

#if defined(__SSE2__)
// MixSample in eight 16-bit lanes, exactly. With a gain g of 0 to 65536, (sample * g) >> 16 is the high half
// of sample times g's low 16 bits taken as signed, plus the sample itself where g >= 32768 (then g is that
// signed value plus 65536); it always fits 16 bits. The scaled lanes are then widened and added to eight
// 32-bit sums.
struct LaneGains
{
    __m128i multiplier;
    __m128i addSample;
};

// Lanes 0-3 from low, 4-7 from high: four 32-bit gains each, every one 0 to 65536.
inline LaneGains SplitGains(__m128i low, __m128i high)
{
    const __m128i limit = _mm_set1_epi32(32767);
    const __m128i lowBits0 = _mm_srai_epi32(_mm_slli_epi32(low, 16), 16);
    const __m128i lowBits1 = _mm_srai_epi32(_mm_slli_epi32(high, 16), 16);
    return {_mm_packs_epi32(lowBits0, lowBits1),
            _mm_packs_epi32(_mm_cmpgt_epi32(low, limit), _mm_cmpgt_epi32(high, limit))};
}

inline void MixLanes(s32* dest, __m128i samples, const LaneGains& gains)
{
    const __m128i scaled =
        _mm_add_epi16(_mm_mulhi_epi16(samples, gains.multiplier), _mm_and_si128(samples, gains.addSample));
    const __m128i sign = _mm_srai_epi16(scaled, 15);
    __m128i* out = reinterpret_cast<__m128i*>(dest);
    _mm_storeu_si128(out, _mm_add_epi32(_mm_loadu_si128(out), _mm_unpacklo_epi16(scaled, sign)));
    _mm_storeu_si128(out + 1, _mm_add_epi32(_mm_loadu_si128(out + 1), _mm_unpackhi_epi16(scaled, sign)));
}

// One source channel read at a stride of 2 into both channels of a stereo block, each with its own ramp
// starting at frame 0; returns the frames mixed (a multiple of 4, leaving at least one for the caller so
// that no load reads past the last frame's sample).
u32 MixPannedStereoLanes(s32* dest, const s16* samples, u32 count, const GainRamp& left,
                         const GainRamp& right)
{
    const s32 gl = s32(left.gain);
    const s32 gr = s32(right.gain);
    const s32 sl = s32(left.step);
    const s32 sr = s32(right.step);
    // Lanes in frame order: left, right of frame f, then of f + 1 (and f + 2, f + 3 in the high half).
    __m128i low = _mm_set_epi32(gr + sr, gl + sl, gr, gl);
    __m128i high = _mm_set_epi32(gr + 3 * sr, gl + 3 * sl, gr + 2 * sr, gl + 2 * sl);
    const __m128i advance = _mm_set_epi32(4 * sr, 4 * sl, 4 * sr, 4 * sl);
    u32 frame = 0;
    for (; frame + 4 < count; frame += 4)
    {
        // Samples 0, 2, 4, 6 of the eight loaded, each twice.
        __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + size_t(frame) * 2));
        source = _mm_shufflelo_epi16(source, _MM_SHUFFLE(2, 2, 0, 0));
        source = _mm_shufflehi_epi16(source, _MM_SHUFFLE(2, 2, 0, 0));
        MixLanes(dest + size_t(frame) * 2, source, SplitGains(low, high));
        low = _mm_add_epi32(low, advance);
        high = _mm_add_epi32(high, advance);
    }
    return frame;
}

// A contiguous mono source into a mono block with one ramp starting at frame 0; returns the frames mixed (a
// multiple of 8).
u32 MixMonoLanes(s32* dest, const s16* samples, u32 count, const GainRamp& ramp)
{
    const s32 g = s32(ramp.gain);
    const s32 step = s32(ramp.step);
    __m128i low = _mm_set_epi32(g + 3 * step, g + 2 * step, g + step, g);
    __m128i high = _mm_add_epi32(low, _mm_set1_epi32(4 * step));
    const __m128i advance = _mm_set1_epi32(8 * step);
    u32 frame = 0;
    for (; frame + 8 <= count; frame += 8)
    {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(samples + frame));
        MixLanes(dest + frame, source, SplitGains(low, high));
        low = _mm_add_epi32(low, advance);
        high = _mm_add_epi32(high, advance);
    }
    return frame;
}
#else
u32 MixPannedStereoLanes(s32*, const s16*, u32, const GainRamp&, const GainRamp&)
{
    return 0;
}

u32 MixMonoLanes(s32*, const s16*, u32, const GainRamp&)
{
    return 0;
}
#endif
} // namespace

AudioMixerBase::~AudioMixerBase()
{
    FreeChannelBuffer();
}

void AudioMixerBase::FreeChannelBuffer()
{
    if (!m_bufferLent)
    {
        m_channelBuffer = nullptr;
    }
    std::vector<s16>().swap(m_ownedChannels);
}

SmartPtr<Voice> AudioMixerBase::CreateVoice(const SmartPtr<IVoiceSource>& sound)
{
    SmartPtr<Voice> voice(new Voice(sound));
    AddVoice(voice);
    return voice;
}

void AudioMixerBase::AddVoice(const SmartPtr<Voice>& voice)
{
    if (!voice)
    {
        DEBUG_PANIC("Trying to add a NULL voice to the mixer!");
        return;
    }
    voice->SetActive(true);
    ScopedCriticalSection guard(m_lock);
    if (std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), voice) == m_pendingAdditions.end())
    {
        m_pendingAdditions.push_back(voice);
    }
}

void AudioMixerBase::RemoveVoice(const SmartPtr<Voice>& voice)
{
    if (!voice)
    {
        return;
    }
    ScopedCriticalSection guard(m_lock);
    // A second removal of the same voice would change nothing at the apply; while no block is mixed (no
    // device, output stopped) repeating it would only grow the queue.
    if (std::find(m_pendingRemovals.begin(), m_pendingRemovals.end(), voice) == m_pendingRemovals.end())
    {
        m_pendingRemovals.push_back(voice);
    }
}

void AudioMixerBase::RemoveAllVoices()
{
    ScopedCriticalSection guard(m_lock);
    m_removeAllRequested = true;
    // Voices queued before this call leave too: they were never heard, and letting them in at the apply
    // would, for instance, keep two music tracks that were started one after the other within a block.
    for (const SmartPtr<Voice>& voice : m_pendingAdditions)
    {
        if (!voice->HasMixer())
        {
            voice->SetActive(false);
        }
    }
    m_pendingAdditions.clear();
    m_pendingRemovals.clear();
}

bool AudioMixerBase::CancelAddition(const SmartPtr<Voice>& voice)
{
    ScopedCriticalSection guard(m_lock);
    auto queued = std::find(m_pendingAdditions.begin(), m_pendingAdditions.end(), voice);
    if (queued == m_pendingAdditions.end())
    {
        return false;
    }
    m_pendingAdditions.erase(queued);
    if (!voice->HasMixer())
    {
        voice->SetActive(false);
    }
    return true;
}

u32 AudioMixerBase::GetQueuedChangeCount()
{
    ScopedCriticalSection guard(m_lock);
    return u32(m_pendingAdditions.size() + m_pendingRemovals.size());
}

u32 AudioMixerBase::GetVoiceCount()
{
    ScopedCriticalSection guard(m_lock);
    return m_voiceCount.load(std::memory_order_relaxed) + u32(m_pendingAdditions.size());
}

void AudioMixerBase::SetChannelAngles(u32 count, const float* angles)
{
    if (count > kMaxChannels)
    {
        DEBUG_LOG("AudioMixerBase::SetChannelAngles> Error: %u channels refused, a mixer carries at most %u",
                  count, kMaxChannels);
        return;
    }
    if (count > 0 && angles == nullptr)
    {
        DEBUG_LOG("AudioMixerBase::SetChannelAngles> Error: no angles given for %u channels", count);
        return;
    }
    if (count != m_channelCount)
    {
        // The channel buffer's size depends on the count: an owned one is rebuilt at the next Mix.
        FreeChannelBuffer();
        m_channelCount = count;
    }
    m_channelAngles.assign(angles, angles + count);
}

void AudioMixerBase::SetOutputBuffer(s16* buffer, u32 numFrames)
{
    if (buffer != nullptr && numFrames == 0)
    {
        DEBUG_ASSERT_MSG(buffer == NULL, "numFrames must be > 0!");
        buffer = nullptr;
    }
    if (buffer != nullptr)
    {
        std::vector<s16>().swap(m_ownedChannels);
        if (m_capacity < numFrames)
        {
            std::vector<s32>().swap(m_monoBus);
        }
        m_capacity = numFrames;
        m_channelBuffer = buffer;
        m_bufferLent = true;
        return;
    }
    if (m_bufferLent)
    {
        m_channelBuffer = nullptr;
        m_bufferLent = false;
    }
}

void AudioMixerBase::Mix(u32 numFrames, bool forceChannels)
{
    if (m_capacity < numFrames)
    {
        FreeChannelBuffer();
        std::vector<s32>().swap(m_monoBus);
        m_capacity = numFrames;
    }
    if (m_monoBusUsed)
    {
        if (m_monoBus.size() < m_capacity)
        {
            m_monoBus.assign(m_capacity, 0);
        }
        std::memset(m_monoBus.data(), 0, size_t(numFrames) * sizeof(s32));
    }
    if ((m_channelBufferUsed || forceChannels || m_channelBuffer != nullptr) && m_channelCount > 0)
    {
        if (m_channelBuffer == nullptr)
        {
            m_ownedChannels.assign(size_t(m_capacity) * m_channelCount, 0);
            m_channelBuffer = m_ownedChannels.data();
        }
        if (m_channelSums.size() < size_t(m_capacity) * m_channelCount)
        {
            m_channelSums.assign(size_t(m_capacity) * m_channelCount, 0);
        }
        // The channel buffer itself is written whole by AddMonoToChannels.
        std::memset(m_channelSums.data(), 0, size_t(numFrames) * m_channelCount * sizeof(s32));
    }
    m_blockFrames = numFrames;
    for (const SmartPtr<Voice>& voice : m_voices)
    {
        voice->Mix(this, numFrames);
    }
}

void AudioMixerBase::AddMonoToChannels()
{
    const size_t samples = size_t(m_blockFrames) * m_channelCount;
    if (m_channelBuffer == nullptr || samples == 0 || m_channelSums.size() < samples)
    {
        return;
    }
    s32* sums = m_channelSums.data();
    if (m_monoBusUsed && m_monoBus.size() >= m_blockFrames)
    {
        for (u32 frame = 0; frame < m_blockFrames; ++frame)
        {
            const s32 mono = m_monoBus[frame];
            for (u32 channel = 0; channel < m_channelCount; ++channel, ++sums)
            {
                *sums += mono;
            }
        }
        sums = m_channelSums.data();
    }
    for (size_t i = 0; i < samples; ++i)
    {
        m_channelBuffer[i] = LimitSample(sums[i]);
    }
}

void AudioMixerBase::Advance(u32 numFrames)
{
    if (numFrames == 0)
    {
        return;
    }
    for (size_t i = 0; i < m_voices.size();)
    {
        if (m_voices[i]->Advance(numFrames))
        {
            ++i;
            continue;
        }
        SmartPtr<Voice> ended = m_voices[i];
        m_voices.erase(m_voices.begin() + std::ptrdiff_t(i));
        ended->SetMixer(SmartPtr<AudioMixerBase>());
    }
    m_voiceCount.store(u32(m_voices.size()), std::memory_order_relaxed);
}

void AudioMixerBase::ApplyPendingChanges()
{
    bool monoUsed = m_monoBusUsed;
    bool channelsUsed = m_channelBufferUsed;
    for (const SmartPtr<Voice>& voice : m_voices)
    {
        voice->ApplyPendingChanges();
        monoUsed = monoUsed || voice->UsesMonoMix();
        channelsUsed = channelsUsed || voice->UsesChannelMix();
    }

    bool removeAll = false;
    m_takenAdditions.clear();
    m_takenRemovals.clear();
    {
        ScopedCriticalSection guard(m_lock);
        m_takenAdditions.swap(m_pendingAdditions);
        m_takenRemovals.swap(m_pendingRemovals);
        removeAll = m_removeAllRequested;
        m_removeAllRequested = false;
    }

    const SmartPtr<AudioMixerBase> self(this);
    if (removeAll)
    {
        for (const SmartPtr<Voice>& voice : m_voices)
        {
            if (voice->IsOnMixer(this))
            {
                voice->SetMixer(SmartPtr<AudioMixerBase>());
            }
        }
        m_voices.clear();
    }
    else
    {
        for (const SmartPtr<Voice>& voice : m_takenRemovals)
        {
            if (voice->IsOnMixer(this))
            {
                voice->SetMixer(SmartPtr<AudioMixerBase>());
            }
            m_voices.erase(std::remove(m_voices.begin(), m_voices.end(), voice), m_voices.end());
        }
    }
    for (const SmartPtr<Voice>& voice : m_takenAdditions)
    {
        // A voice that is still in the list would be mixed and advanced twice per block.
        if (std::find(m_voices.begin(), m_voices.end(), voice) != m_voices.end())
        {
            continue;
        }
        voice->SetMixer(self);
        voice->ApplyPendingChanges();
        m_voices.push_back(voice);
        monoUsed = monoUsed || voice->UsesMonoMix();
        channelsUsed = channelsUsed || voice->UsesChannelMix();
    }
    m_takenAdditions.clear();
    m_takenRemovals.clear();

    m_voiceCount.store(u32(m_voices.size()), std::memory_order_relaxed);
    m_monoBusUsed = monoUsed;
    m_channelBufferUsed = channelsUsed;
}

void AudioMixerBase::MixPanned(u32 startFrame, u32 numFrames, u32 stride, const s16* samples, float angle,
                               float startVolume, float volumeFade, float speed, float speedFade)
{
    DEBUG_ASSERT_MSG(VolumeInRange(startVolume),
                     "volume should never be outside the {0, 1} range, startVolume: %f", startVolume);
    const float endVolume = startVolume + volumeFade / kMixerRate * float(numFrames);
    DEBUG_ASSERT_MSG(VolumeInRange(endVolume),
                     "volume should never be outside the {0, 1} range, endVolume: %f", endVolume);
    const s16* pointers[kMaxChannels];
    float volumes[kMaxChannels];
    float fades[kMaxChannels];
    for (u32 i = 0; i < m_channelCount; ++i)
    {
        const float angularVolume = AngularGain(angle, m_channelAngles[i]);
        DEBUG_ASSERT_MSG(
            VolumeInRange(angularVolume),
            "Something is wrong with the angular volume formula, it should not fall outside the {0,1} "
            "range, currently: %f",
            angularVolume);
        volumes[i] = angularVolume * startVolume;
        fades[i] = angularVolume * volumeFade;
        pointers[i] = samples;
    }
    MixChannels(startFrame, numFrames, stride, pointers, volumes, fades, speed, speedFade);
}

void AudioMixerBase::MixMono(u32 startFrame, u32 numFrames, u32 stride, const s16* samples, float startVolume,
                             float volumeFade, float speed, float speedFade)
{
    DEBUG_ASSERT_MSG(VolumeInRange(startVolume), "volume should never be outside the {0, 1} range");
    DEBUG_ASSERT_MSG(VolumeInRange(startVolume + volumeFade / kMixerRate * float(numFrames)),
                     "volume should never be outside the {0, 1} range");
    if (samples == nullptr || startFrame >= m_blockFrames || m_monoBus.size() < m_blockFrames)
    {
        return;
    }
    const u32 count = std::min(numFrames, m_blockFrames - startFrame);
    s32* dest = m_monoBus.data() + startFrame;
    GainRamp ramp = MakeGainRamp(startVolume, volumeFade, count);
    SourceStepper source(speed, speedFade);
    if (!source.resample)
    {
        // Source stepped by its stride: the gain ramps (or stays, with step 0) on its own.
        const u32 done =
            stride == 1 && RampStaysInUnitRange(ramp, count) ? MixMonoLanes(dest, samples, count, ramp) : 0;
        s64 gain = ramp.gain + ramp.step * s64(done);
        for (u32 i = done; i < count; ++i)
        {
            dest[i] = MixSample(dest[i], samples[size_t(i) * stride], gain);
            gain += ramp.step;
        }
        return;
    }
    for (u32 i = 0; i < count; ++i)
    {
        dest[i] = MixSample(dest[i], samples[source.index], ramp.gain);
        ramp.gain += ramp.step;
        source.Next(stride);
    }
}

void AudioMixerBase::MixChannels(u32 startFrame, u32 numFrames, u32 stride, const s16* const* channelSamples,
                                 const float* startVolumes, const float* volumeFades, float speed,
                                 float speedFade)
{
    const u32 channels = m_channelCount;
    for (u32 i = 0; i < channels; ++i)
    {
        DEBUG_ASSERT_MSG(VolumeInRange(startVolumes[i]), "volume should never be outside the {0, 1} range");
        DEBUG_ASSERT_MSG(VolumeInRange(startVolumes[i] + volumeFades[i] / kMixerRate * float(numFrames)),
                         "volume should never be outside the {0, 1} range");
    }
    if (m_channelBuffer == nullptr || channels == 0 || startFrame >= m_blockFrames ||
        m_channelSums.size() < size_t(m_blockFrames) * channels)
    {
        return;
    }
    const u32 count = std::min(numFrames, m_blockFrames - startFrame);
    s32* dest = m_channelSums.data() + size_t(startFrame) * channels;
    GainRamp ramps[kMaxChannels];
    for (u32 i = 0; i < channels; ++i)
    {
        ramps[i] = MakeGainRamp(startVolumes[i], volumeFades[i], count);
    }
    SourceStepper source(speed, speedFade);
    if (!source.resample && channels == 2)
    {
        // The common stereo case: source stepped by its stride, each side's gain ramping (or fixed, with step
        // 0) on its own.
        const s16* left = channelSamples[0];
        const s16* right = channelSamples[1];
        const s64 leftStep = ramps[0].step;
        const s64 rightStep = ramps[1].step;
        // One source channel panned across both (a stereo voice's channel, read at a stride of 2) mixes
        // eight lanes at a time.
        const u32 done = left == right && stride == 2 && RampStaysInUnitRange(ramps[0], count) &&
                                 RampStaysInUnitRange(ramps[1], count)
                             ? MixPannedStereoLanes(dest, left, count, ramps[0], ramps[1])
                             : 0;
        s64 leftGain = ramps[0].gain + leftStep * s64(done);
        s64 rightGain = ramps[1].gain + rightStep * s64(done);
        dest += size_t(done) * 2;
        for (u32 frame = done; frame < count; ++frame, dest += 2)
        {
            const size_t index = size_t(frame) * stride;
            dest[0] = MixSample(dest[0], left[index], leftGain);
            dest[1] = MixSample(dest[1], right[index], rightGain);
            leftGain += leftStep;
            rightGain += rightStep;
        }
        return;
    }
    for (u32 frame = 0; frame < count; ++frame)
    {
        for (u32 i = 0; i < channels; ++i, ++dest)
        {
            *dest = MixSample(*dest, channelSamples[i][source.index], ramps[i].gain);
            ramps[i].gain += ramps[i].step;
        }
        source.Next(stride);
    }
}
} // namespace Vellum::Audio
