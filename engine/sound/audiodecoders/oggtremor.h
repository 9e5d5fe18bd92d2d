// The Ogg Vorbis decoder, on the Tremor integer decoder's file-level interface. Reads one logical stream;
// files with several are reported and decoded as far as Tremor allows.
//
// The decoder keeps its own position (the next frame Read decodes), taken from Tremor whenever Tremor's state
// holds one and answered from there: Tremor's tell functions are unsafe after a seek that failed part-way
// (ov_time_tell then indexes before its stream table and divides by what it finds). A failed seek leaves the
// position where it was: the decoder seeks Tremor back to it, and when even that fails, reads fail (negative)
// until a seek succeeds.
#pragma once

#include "engine/sound/audiodecoders/audiodecoderstream.h"

#include <memory>

namespace Vellum::Audio
{
class OggTremor final : public AudioDecoderStream
{
public:
    OggTremor();
    // Clears Tremor's state; deletes the stream when it was handed over with ownsStream.
    ~OggTremor() override;
    OggTremor(const OggTremor&) = delete;
    OggTremor& operator=(const OggTremor&) = delete;

    // Reads the stream's headers. False (logged with Tremor's error code) when it is not Ogg Vorbis; the
    // stream is then not taken, whatever ownsStream says.
    bool Open(InStream* stream, bool ownsStream);

    s64 FrameCount() override;
    s64 DurationMs() override;
    bool SeekFrame(u32 frame) override;
    bool SeekFramePage(u32 frame) override;
    bool SeekMs(u32 ms) override;
    bool SeekMsPage(u32 ms) override;
    s64 TellFrame() override;
    s64 TellMs() override;
    u32 SampleRate() override;
    u32 ChannelCount() override;
    u32 CommentCount() override;
    const char* Comment(u32 index) override;
    s32 Read(void* dest, u32 bytes) override;

private:
    struct TremorFile; // Tremor's OggVorbis_File, kept out of this header

    // True (the position taken from Tremor) for a seek whose Tremor call returned 0; otherwise Tremor is sent
    // back to the position the decoder had.
    bool FinishSeek(int result);
    // The milliseconds of a frame: those of the whole links before its own, then its frames into its link at
    // that link's rate.
    s64 MsOfFrame(s64 frame);

    std::unique_ptr<TremorFile> m_file;
    s64 m_frame = 0;             // the next frame Read decodes
    bool m_positionKnown = true; // false after a failed seek that could not go back
    InStream* m_stream = nullptr;
    bool m_ownsStream = false;
    bool m_opened = false;
};

// The factory for the registry: an opened OggTremor, or null when the stream is not Ogg Vorbis.
AudioDecoderStream* CreateOggTremorDecoder(AudioDecoderStream::InStream* stream, bool ownsStream);
} // namespace Vellum::Audio
