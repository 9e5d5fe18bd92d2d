// FileSoundDataSource: a sound file loaded whole into memory and decoded on demand through the decoder that
// accepts it. The source under every sound the engine loads.
#pragma once

#include "engine/sound/isounddatasource.h"

namespace Vellum
{
class File;
}

namespace Vellum::Audio
{
class AudioDecoderStream;

// Not shared between threads: the loading thread while a memory cache is built, or the mixer thread while
// streamed music plays.
class FileSoundDataSource final : public ISoundDataSource
{
public:
    // The longest run of decoded PCM that one Read asks the decoder for, in bytes.
    static constexpr u32 kMaxDecodeBytes = 0x40000000u;

    FileSoundDataSource() = default;
    ~FileSoundDataSource() override;
    FileSoundDataSource(const FileSoundDataSource&) = delete;
    FileSoundDataSource& operator=(const FileSoundDataSource&) = delete;

    // Loads the file through the file system (any mount) and finds a decoder for it; reads the loop point
    // from a "LOOPSAMPLES=<frame>" comment. False when the file cannot be loaded or no decoder accepts it.
    bool Open(const char* path);
    // Adopts a ready decoder (owned from now on); false for null. Reads the loop point as above.
    bool Open(AudioDecoderStream* decoder);
    // Deletes the decoder (and its input stream), then the file and its bytes.
    void Close();

    // 0 without a decoder.
    u32 SampleRate() override;
    u32 ChannelCount() override;
    u32 FrameCount() override;
    // In frames at the file's own rate; kNoLoopPoint when the file has no loop comment.
    u32 LoopStart() override { return m_loopStart; }
    // Decodes the frames into dest. Where the stream ends early or the decoder fails, the rest of the range
    // is written as silence.
    void Read(s16* dest, u32 startFrame, u32 endFrame) override;

private:
    void ReadLoopPoint();

    File* m_file = nullptr;                  // owned; its bytes feed the decoder's input stream
    AudioDecoderStream* m_decoder = nullptr; // owned
    u32 m_loopStart = kNoLoopPoint;
};
} // namespace Vellum::Audio
