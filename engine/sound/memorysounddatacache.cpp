/*
 * Copies a whole source into one sample array in the constructor, then answers reads and lends
 * pointers from that array. The frame count stays 0 unless the array was allocated, and Read
 * relies on this to copy nothing from an empty cache.
 */
#include "engine/sound/memorysounddatacache.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Vellum::Audio
{
MemorySoundDataCache::MemorySoundDataCache(ISoundDataSource* source)
{
    if (source == nullptr)
    {
        DEBUG_ASSERT(source != NULL);
        return;
    }
    m_sampleRate = source->SampleRate();
    m_channelCount = source->ChannelCount();
    m_loopStart = source->LoopStart();
    const u32 frames = source->FrameCount();
    // Multiplied in 64 bits, so a huge frame count cannot wrap to a small product and pass the
    // limit below.
    const u64 samples = u64(frames) * m_channelCount;
    if (samples == 0)
    {
        return;
    }
    if (samples > kMaxSamples)
    {
        DEBUG_LOG(
            "MemorySoundDataCache::MemorySoundDataCache> A sound of %u frames x %u channels is too long to "
            "hold in memory",
            frames, m_channelCount);
        return;
    }
    // Value-initialised: whatever the source fails to deliver plays as silence.
    m_samples.reset(new (std::nothrow) s16[size_t(samples)]());
    if (m_samples == nullptr)
    {
        DEBUG_LOG("MemorySoundDataCache::MemorySoundDataCache> Out of memory for %u frames", frames);
        return;
    }
    m_frameCount = frames;
    // The end value is simply the largest u32; the source clamps it to its own frame count, so
    // this asks for everything.
    source->Read(m_samples.get(), 0, kNoLoopPoint);
}

void MemorySoundDataCache::Read(s16* dest, u32 startFrame, u32 endFrame)
{
    startFrame = std::min(startFrame, m_frameCount);
    endFrame = std::min(endFrame, m_frameCount);
    if (startFrame < endFrame)
    {
        std::memcpy(dest, m_samples.get() + size_t(startFrame) * m_channelCount,
                    size_t(endFrame - startFrame) * m_channelCount * sizeof(s16));
    }
}

const s16* MemorySoundDataCache::GetFrames(u32 startFrame, u32 /*endFrame*/)
{
    if (m_samples == nullptr)
    {
        return nullptr;
    }
    // Frame 100 in stereo is sample 200. The end is not checked, so the caller must stay below the
    // frame count; a start at or past it gives the address just after the last sample, which must
    // not be read.
    return m_samples.get() + size_t(std::min(startFrame, m_frameCount)) * m_channelCount;
}
} // namespace Vellum::Audio
