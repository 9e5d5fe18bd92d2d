/*
 * Converts 16-bit sound to another sample rate, and to mono if asked, while it is being read. Read
 * takes a range in output frames and cuts it into steps whose source frames fit the read buffer;
 * ReadStep maps each step to source frames and passes it on to a plain copy, to averaging when the
 * rate falls or to linear interpolation when it rises. Unless the constructor accepted the
 * source's format, Read writes nothing. The read buffer and the saturation flag belong to the
 * object, so two reads on one object must not overlap in time.
 */
#include "engine/sound/soundnormalizer.h"

#include "engine/debug/debugreport.h"
#include "engine/math/enginemath.h"

#include <algorithm>

namespace Vellum::Audio
{
namespace
{
// Sets saturated when it has to clamp but never clears it, so one flag can gather the result of
// many samples.
s16 ClampSample(s64 value, bool& saturated)
{
    if (value > 32767)
    {
        saturated = true;
        return 32767;
    }
    if (value < -32768)
    {
        saturated = true;
        return -32768;
    }
    return s16(value);
}

// The mean of a frame's channels, truncated toward zero.
s32 MonoValue(const s16* frame, u32 channels)
{
    s32 sum = 0;
    for (u32 c = 0; c < channels; ++c)
    {
        sum += frame[c];
    }
    // The cast keeps the division signed; an unsigned divisor would turn a negative sum into a
    // huge positive one. The samples 3 and -6 give -3 / 2 = -1.
    return sum / s32(channels);
}
} // namespace

SoundNormalizer::SoundNormalizer(ISoundDataSource* source, bool mono, u32 outputRate)
    : m_source(source), m_sampleRate(outputRate), m_mono(mono)
{
    DEBUG_ASSERT(source != NULL);
    if (source == nullptr)
    {
        return;
    }
    m_sourceRate = source->SampleRate();
    m_sourceChannels = source->ChannelCount();
    if (m_sourceChannels == 0 || m_sourceChannels > MAX_CHANNELS_FOR_NORMALIZE || m_sourceRate == 0 ||
        outputRate == 0)
    {
        DEBUG_LOG(
            "SoundNormalizer::SoundNormalizer> Cannot convert a sound of %u channels at %u Hz (at most %u "
            "channels)",
            m_sourceChannels, m_sourceRate, MAX_CHANNELS_FOR_NORMALIZE);
        return;
    }
    // One frame more than a step's usual count: interpolation looks one frame ahead, and the last
    // averaged group may reach one frame further.
    m_readBuffer.reset(new s16[size_t(READ_BUFFER_FRAME_COUNT + 1) * m_sourceChannels]());
    m_sourceFrames = source->FrameCount();
    const u32 sourceLoop = source->LoopStart();
    // kNoLoopPoint is a marker, not a position, so it is passed on unscaled. Both rates must be
    // set before these conversions.
    m_loopStart = sourceLoop != kNoLoopPoint ? ToOutputFrames(sourceLoop) : kNoLoopPoint;
    m_frameCount = ToOutputFrames(m_sourceFrames);
    m_valid = true;
}

u32 SoundNormalizer::ChannelCount()
{
    return (m_mono && m_valid) ? 1 : m_sourceChannels;
}

u32 SoundNormalizer::ToOutputFrames(u32 n) const
{
    if (m_sourceRate == 0)
    {
        return 0;
    }
    // 64 bits are needed early: 100,000 frames from 48,000 to 44,100 Hz multiply to 4,410,000,000,
    // past 32 bits, before the division gives 91,875.
    const u64 frames = u64(n) * m_sampleRate / m_sourceRate;
    return frames > 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(frames);
}

u32 SoundNormalizer::ToSourceFrames(u32 n) const
{
    if (m_sampleRate == 0)
    {
        return 0;
    }
    // Both conversions round down, so a round trip can lose a frame: at 48,000 to 44,100 Hz,
    // output frame 1 maps to source frame 1, which maps back to output frame 0.
    const u64 frames = u64(n) * m_sourceRate / m_sampleRate;
    return frames > 0xFFFFFFFFu ? 0xFFFFFFFFu : u32(frames);
}

u32 SoundNormalizer::UpsampleStep() const
{
    // The source distance per output frame in 1/65536 of a frame, rounded down: 22,050 to 44,100
    // Hz gives 32,768.
    return m_sampleRate != 0 ? u32(u64(m_sourceRate) * 65536 / m_sampleRate) : 0;
}

u32 SoundNormalizer::UpsamplePeriod() const
{
    // The number of output frames after which both rates meet on a whole source frame: 44,100 to
    // 48,000 Hz gives 48,000 / 300 = 160, spanning 147 source frames.
    return (m_sampleRate != 0 && m_sourceRate != 0) ? m_sampleRate / GCD(m_sampleRate, m_sourceRate) : 1;
}

void SoundNormalizer::Read(s16* dest, u32 start, u32 end)
{
    if (start >= end)
    {
        DEBUG_ASSERT_MSG(start < end, "startframe < endframe");
        return;
    }
    // Frames past the sound's end are cut off, and dest keeps what it held there.
    start = std::min(start, m_frameCount);
    end = std::min(end, m_frameCount);
    if (start >= end || !m_valid)
    {
        return;
    }
    m_saturated = false;
    const u32 writeChannels = ChannelCount();
    // At least 1, so that the loop below moves forward at every turn.
    const u32 stepFrames = std::max(ToOutputFrames(READ_BUFFER_FRAME_COUNT), 1u);
    while (ToSourceFrames(end) - ToSourceFrames(start) > READ_BUFFER_FRAME_COUNT)
    {
        ReadStep(dest, start, start + stepFrames);
        dest += size_t(writeChannels) * stepFrames;
        start += stepFrames;
    }
    ReadStep(dest, start, end);
    if (m_saturated)
    {
        DEBUG_WARNING("SoundNormalizer::Read> Normalized sound is over saturated!");
    }
}

void SoundNormalizer::ReadStep(s16* dest, u32 start, u32 end)
{
    // Both ends come from absolute output positions, so the next step starts at exactly the source
    // frame where this one ends.
    const u32 srcStart = ToSourceFrames(start);
    const u32 srcEnd = ToSourceFrames(end);
    u32 readCount = srcEnd - srcStart;
    const u32 writeCount = end - start;
    // The look-ahead frame exists only while the range stops short of the source's end.
    const u32 extra = srcEnd < m_sourceFrames ? 1 : 0;
    DEBUG_ASSERT_MSG(readCount <= READ_BUFFER_FRAME_COUNT, "readFrameCount <= READ_BUFFER_FRAME_COUNT");
    readCount = std::min(readCount, READ_BUFFER_FRAME_COUNT); // the buffer's size, whatever the arithmetic

    if (m_sourceRate == m_sampleRate)
    {
        DEBUG_ASSERT_MSG(readCount == writeCount, "readFrameCount == (endframe - startframe)");
        CopySameRate(dest, srcStart, srcStart + std::min(readCount, writeCount), extra);
    }
    else if (m_sourceRate > m_sampleRate)
    {
        Downsample(dest, srcStart, readCount, extra, writeCount);
    }
    else
    {
        Upsample(dest, start, srcStart, readCount, extra, writeCount);
    }
}

void SoundNormalizer::CopySameRate(s16* dest, u32 srcStart, u32 srcEnd, u32 extra)
{
    const u32 channels = m_sourceChannels;
    // A source that is already mono takes the direct path below, which skips the read buffer.
    if (m_mono && channels != 1)
    {
        m_source->Read(m_readBuffer.get(), srcStart, srcEnd + extra);
        const s16* frame = m_readBuffer.get();
        for (u32 i = srcStart; i < srcEnd; ++i, frame += channels)
        {
            *dest++ = ClampSample(MonoValue(frame, channels), m_saturated);
        }
    }
    else if (srcStart < srcEnd)
    {
        m_source->Read(dest, srcStart, srcEnd);
    }
}

void SoundNormalizer::Downsample(s16* dest, u32 srcStart, u32 readCount, u32 extra, u32 writeCount)
{
    const u32 channels = m_sourceChannels;
    const u32 writeChannels = ChannelCount();
    m_source->Read(m_readBuffer.get(), srcStart, srcStart + readCount + extra);

    // At 48,000 to 44,100 Hz, q is 1 and r is 3,900: the twelfth group brings acc to 46,800, takes
    // two frames and leaves 2,700.
    const u32 q = m_sourceRate / m_sampleRate;
    const u32 r = m_sourceRate % m_sampleRate;
    u32 acc = 0;
    u32 position = 0; // in frames of the read buffer
    s16* out = dest;
    for (u32 i = 0; i < writeCount && readCount - position >= q; ++i)
    {
        // q frames, and one more each time the remainder adds up past a whole output frame. The last group
        // ends at most one frame past readCount: inside the buffer's READ_BUFFER_FRAME_COUNT + 1 frames.
        u32 group = q;
        acc += r;
        if (acc > m_sampleRate)
        {
            ++group;
            acc -= m_sampleRate;
        }
        const s16* frames = m_readBuffer.get() + size_t(position) * channels;
        if (m_mono)
        {
            // All samples of the group go into one sum, so rounding happens once, not per frame
            // and again per channel.
            s64 sum = 0;
            for (u32 s = 0; s < group * channels; ++s)
            {
                sum += frames[s];
            }
            *out++ = ClampSample(sum / s64(group * channels), m_saturated);
        }
        else
        {
            s64 sums[MAX_CHANNELS_FOR_NORMALIZE] = {};
            for (u32 f = 0; f < group; ++f)
            {
                for (u32 c = 0; c < channels; ++c)
                {
                    sums[c] += frames[f * channels + c];
                }
            }
            bool ignored = false; // only a mono downmix counts as over-saturation
            for (u32 c = 0; c < channels; ++c)
            {
                *out++ = ClampSample(sums[c] / s64(group), ignored);
            }
        }
        position += group;
    }
    const u32 written = u32(out - dest);
    DEBUG_ASSERT_MSG(written == writeCount * writeChannels,
                     "Failed to write the correct amount during sound normalization (wrote %i, expected %i)",
                     int(written), int(writeCount * writeChannels));
}

void SoundNormalizer::Upsample(s16* dest, u32 start, u32 srcStart, u32 readCount, u32 extra, u32 writeCount)
{
    const u32 channels = m_sourceChannels;
    const u32 available = readCount + extra; // frames in the read buffer
    m_source->Read(m_readBuffer.get(), srcStart, srcStart + available);
    // With nothing read there is no frame to start prev and cur from.
    if (available == 0)
    {
        return;
    }

    const u32 step = UpsampleStep();
    const u32 period = UpsamplePeriod();
    // Restores the phase that a conversion from the sound's start would have here. At 22,050 to
    // 44,100 Hz, start 3 gives k = 1, a reset after one frame and phase 32,768.
    const u32 k = start % period;
    u32 nextReset = period - k;
    u32 phase = u32((u64(k) * step) & 0xFFFF);

    s32 prev[MAX_CHANNELS_FOR_NORMALIZE];
    s32 cur[MAX_CHANNELS_FOR_NORMALIZE];
    s32 prevMono = 0;
    s32 curMono = 0;
    u32 next = 0; // the buffer frame that becomes cur at the next phase wrap
    auto takeFrame = [&]()
    {
        const s16* frame = m_readBuffer.get() + size_t(next) * channels;
        for (u32 c = 0; c < channels; ++c)
        {
            cur[c] = frame[c];
        }
        curMono = MonoValue(frame, channels);
        ++next;
    };
    auto shift = [&]()
    {
        std::copy(cur, cur + channels, prev);
        prevMono = curMono;
    };
    takeFrame();
    shift();
    // A step that begins between two source frames (the phase has not just wrapped) starts interpolating
    // from the buffer's first frame towards its second, as a conversion from the sound's start would at this
    // output frame; otherwise the whole step would lag one source frame behind.
    const u32 fixedFrame = ToSourceFrames(start - k) + u32((u64(k) * step) >> 16);
    if (phase >= step && fixedFrame == srcStart && next < available)
    {
        takeFrame();
    }

    s16* out = dest;
    for (u32 i = 0; i < writeCount; ++i)
    {
        // Clears the error of the rounded-down step. At 44,100 to 48,000 Hz the phase would be
        // 65,504 instead of 0 after 160 frames, and the next source frame would come one output
        // frame late.
        if (i >= nextReset)
        {
            nextReset += period;
            phase = 0;
        }
        // A phase below step means that the last addition wrapped, or that a period begins: move
        // on one source frame.
        if (phase < step)
        {
            shift();
            // At the end of the buffer cur stays, so prev equals it and the last value is held.
            if (next < available)
            {
                takeFrame();
            }
        }
        if (m_mono)
        {
            *out++ = s16(prevMono + s32((s64(curMono - prevMono) * phase) >> 16));
        }
        else
        {
            // The product needs 64 bits, as a difference can reach 65,535. From 100 to 200 at
            // phase 32,768 the result is 150; it lies between its two neighbours, so it fits s16
            // without clamping.
            for (u32 c = 0; c < channels; ++c)
            {
                *out++ = s16(prev[c] + s32((s64(cur[c] - prev[c]) * phase) >> 16));
            }
        }
        phase = (phase + step) & 0xFFFF;
    }
}
} // namespace Vellum::Audio
