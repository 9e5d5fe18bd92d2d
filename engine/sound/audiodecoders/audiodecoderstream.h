// The interface of a compressed-sound decoder and of the byte stream it reads from. A decoder turns the
// stream's bytes into signed 16-bit PCM, channels interleaved, in the machine's byte order.
#pragma once

#include "engine/types/basictypes.h"

namespace Vellum::Audio
{
// A decoder. Owned by whoever created it (deleted directly, not reference counted). Used by one thread at a
// time; takes no lock.
class AudioDecoderStream
{
public:
    // The bytes a decoder reads. Deleted by the decoder when it was handed over with ownsStream.
    class InStream
    {
    public:
        virtual ~InStream() = default;

        virtual bool IsSeekable() = 0;
        // origin 0: from the start, 1: from the current position, 2: from the end. False (position
        // unchanged) for a position outside the stream or an unknown origin.
        virtual bool Seek(s32 offset, s32 origin) = 0;
        // Current position in bytes.
        virtual s32 Tell() = 0;
        // Bytes left from the position to the end.
        virtual s32 BytesReady() = 0;
        // Reads up to count items of size bytes into dest; returns the whole items read.
        virtual u32 Read(void* dest, u32 size, u32 count) = 0;
    };

    virtual ~AudioDecoderStream() = default;

    // Length in frames; negative when unknown.
    virtual s64 FrameCount() = 0;
    // Length in milliseconds; negative when unknown.
    virtual s64 DurationMs() = 0;
    // Exact seek to a frame; true on success.
    virtual bool SeekFrame(u32 frame) = 0;
    // Seek to the page that holds the frame (faster, less exact); true on success.
    virtual bool SeekFramePage(u32 frame) = 0;
    virtual bool SeekMs(u32 ms) = 0;
    virtual bool SeekMsPage(u32 ms) = 0;
    // The next frame Read decodes.
    virtual s64 TellFrame() = 0;
    virtual s64 TellMs() = 0;
    // Frames per second.
    virtual u32 SampleRate() = 0;
    // Samples per frame.
    virtual u32 ChannelCount() = 0;
    // The metadata comments ("KEY=value" texts).
    virtual u32 CommentCount() = 0;
    // The comment at index, zero-terminated and owned by the decoder; null when index is not below the count.
    virtual const char* Comment(u32 index) = 0;
    // Decodes up to bytes bytes of PCM into dest: the bytes written (whole frames), 0 at the end of the
    // stream, negative on a decoder error.
    virtual s32 Read(void* dest, u32 bytes) = 0;
};

// A decoder factory: a new decoder when it understands the stream, else null (the stream is then still the
// caller's, whatever ownsStream says). With ownsStream the decoder deletes the stream.
using AudioDecoderFactory = AudioDecoderStream* (*)(AudioDecoderStream::InStream* stream, bool ownsStream);
} // namespace Vellum::Audio
