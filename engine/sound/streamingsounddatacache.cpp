/*
 * Keeps the last requested run of frames in one buffer, so that an overlapping request reads just
 * the frames it lacks. GetFrames clamps the request, calls Reserve for room, moves the usable
 * overlap to its new place and fills the gap through ReadInto. The capacity and the window bounds
 * describe that buffer, so they must change along with it. A pointer from GetFrames can be
 * overwritten or freed by the next GetFrames or Reserve.
 */
#include "engine/sound/streamingsounddatacache.h"

#include "engine/debug/debugreport.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace Vellum::Audio
{
StreamingSoundDataCache::StreamingSoundDataCache(ISoundDataSource* source) : m_source(source)
{
    DEBUG_ASSERT(source != NULL);
}

void StreamingSoundDataCache::Read(s16* dest, u32 startFrame, u32 endFrame)
{
    if (m_source != nullptr)
    {
        m_source->Read(dest, startFrame, endFrame);
    }
}

void StreamingSoundDataCache::Reserve(u32 frames)
{
    if (m_capacity >= frames && (m_window != nullptr || frames == 0))
    {
        return;
    }
    // The old buffer is freed before the new one is requested, so the two never exist together and
    // no frames carry over.
    m_window.reset();
    m_capacity = 0;
    m_windowStart = 0;
    m_windowEnd = 0;
    const u64 samples = u64(frames) * ChannelCount();
    if (samples == 0 || samples > size_t(-1) / sizeof(s16))
    {
        return;
    }
    m_window.reset(new (std::nothrow) s16[size_t(samples)]);
    if (m_window == nullptr)
    {
        DEBUG_LOG("StreamingSoundDataCache::Reserve> Out of memory for a window of %u frames", frames);
        return;
    }
    m_capacity = frames;
}

// Needs storage, which implies a source: without one the channel count is 0 and Reserve allocates
// nothing.
void StreamingSoundDataCache::ReadInto(u32 at, u32 startFrame, u32 endFrame)
{
    if (startFrame < endFrame)
    {
        m_source->Read(m_window.get() + size_t(at) * ChannelCount(), startFrame, endFrame);
    }
}

const s16* StreamingSoundDataCache::GetFrames(u32 startFrame, u32 endFrame)
{
    const u32 total = FrameCount();
    const u32 start = std::min(startFrame, total);
    const u32 end = std::max(start, std::min(endFrame, total));
    const size_t channels = ChannelCount();

    if (m_window != nullptr && m_windowStart <= start && end <= m_windowEnd)
    {
        return m_window.get() + (start - m_windowStart) * channels;
    }
    Reserve(end - start); // may empty the window
    if (m_window == nullptr)
    {
        return nullptr;
    }
    const u32 ws = m_windowStart;
    const u32 we = m_windowEnd;
    s16* window = m_window.get();
    // With the window at [100, 200) and a request for [150, 250), keep is 50: frames 150 to 199
    // move to the front and [200, 250) is read behind them.
    if (ws <= start && start < we)
    {
        // Starts inside the window and runs past its end: keep the tail, read what follows.
        const u32 keep = we - start;
        if (ws < start)
        {
            std::memmove(window, window + (start - ws) * channels, keep * channels * sizeof(s16));
        }
        ReadInto(keep, we, end);
    }
    else if (ws >= end || we < end)
    {
        // No usable overlap.
        ReadInto(0, start, end);
    }
    else
    {
        // Ends inside the window and begins before it: shift the head up, read what precedes it.
        std::memmove(window + (ws - start) * channels, window, (end - ws) * channels * sizeof(s16));
        ReadInto(0, start, ws);
    }
    m_windowStart = start;
    m_windowEnd = end;
    return window;
}
} // namespace Vellum::Audio
