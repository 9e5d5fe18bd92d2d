// Small stand-ins for the sound tests: a sound source over a table of samples that records the ranges read
// from it, and a decoder that plays back scripted read results.
#pragma once

#include "engine/sound/audiodecoders/audiodecoderstream.h"
#include "engine/sound/isounddatasource.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace VellumTest
{
using Vellum::s16;
using Vellum::s32;
using Vellum::s64;
using Vellum::u32;

// Interleaved samples at a rate; Read clamps like every source and records [start, end) as asked.
class TableSource final : public Vellum::Audio::ISoundDataSource
{
public:
    TableSource(u32 rate, u32 channels, std::vector<s16> samples, u32 loopStart = Vellum::Audio::kNoLoopPoint)
        : m_rate(rate), m_channels(channels), m_samples(std::move(samples)), m_loopStart(loopStart),
          m_frames(channels != 0 ? u32(m_samples.size() / channels) : 0)
    {
    }
    // A source that claims a length without holding samples (reads write nothing).
    static TableSource* Claiming(u32 rate, u32 channels, u32 frames)
    {
        TableSource* source = new TableSource(rate, channels, {});
        source->m_frames = frames;
        return source;
    }

    u32 SampleRate() override { return m_rate; }
    u32 ChannelCount() override { return m_channels; }
    u32 LoopStart() override { return m_loopStart; }
    u32 FrameCount() override { return m_frames; }
    void Read(s16* dest, u32 startFrame, u32 endFrame) override
    {
        reads.emplace_back(startFrame, endFrame);
        startFrame = std::min(startFrame, m_frames);
        endFrame = std::min(endFrame, m_frames);
        if (startFrame < endFrame && !m_samples.empty())
        {
            std::memcpy(dest, m_samples.data() + size_t(startFrame) * m_channels,
                        size_t(endFrame - startFrame) * m_channels * sizeof(s16));
        }
    }

    std::vector<std::pair<u32, u32>> reads;

private:
    u32 m_rate;
    u32 m_channels;
    std::vector<s16> m_samples;
    u32 m_loopStart;
    u32 m_frames;
};

// A decoder whose Read results come from a script: a positive entry delivers that many bytes (of the value
// 0x1111 per sample), 0 ends the stream, a negative entry is an error. After the script, reads return 0.
class ScriptedDecoder final : public Vellum::Audio::AudioDecoderStream
{
public:
    ScriptedDecoder(u32 frames, u32 channels, std::vector<s32> script, std::vector<std::string> comments = {})
        : m_frames(frames), m_channels(channels), m_script(script.begin(), script.end()),
          m_comments(std::move(comments))
    {
    }

    s64 FrameCount() override { return m_frames; }
    s64 DurationMs() override { return s64(m_frames) * 1000 / 44100; }
    bool SeekFrame(u32 frame) override
    {
        m_position = frame;
        return true;
    }
    bool SeekFramePage(u32 frame) override { return SeekFrame(frame); }
    bool SeekMs(u32) override { return false; }
    bool SeekMsPage(u32) override { return false; }
    s64 TellFrame() override { return m_position; }
    s64 TellMs() override { return 0; }
    u32 SampleRate() override { return 44100; }
    u32 ChannelCount() override { return m_channels; }
    u32 CommentCount() override { return u32(m_comments.size()); }
    const char* Comment(u32 index) override
    {
        return index < m_comments.size() ? m_comments[index].c_str() : nullptr;
    }
    s32 Read(void* dest, u32 bytes) override
    {
        ++readCalls;
        if (m_script.empty())
        {
            return 0;
        }
        const s32 result = m_script.front();
        m_script.pop_front();
        if (result > 0)
        {
            const u32 n = std::min(u32(result), bytes);
            s16* out = static_cast<s16*>(dest);
            for (u32 i = 0; i < n / 2; ++i)
            {
                out[i] = 0x1111;
            }
            m_position += n / (2 * m_channels);
            return s32(n);
        }
        return result;
    }

    int readCalls = 0;

private:
    u32 m_frames;
    u32 m_channels;
    std::deque<s32> m_script;
    std::vector<std::string> m_comments;
    s64 m_position = 0;
};
} // namespace VellumTest
