/*
 * Serves ranges of 16-bit frames decoded on demand, either from a file loaded whole into memory or
 * from a decoder passed in. Both ways of opening first close what was open, then look through the
 * stream's comments for a loop point. Reads share the decoder's single position, so consecutive
 * ranges decode straight on and other ranges cost a seek. Without a decoder the queries return 0
 * and a read does nothing.
 */
#include "engine/sound/sounddatasource.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/sound/audiodecoders/audiodecoders.h"
#include "engine/sound/audiodecoders/memoryinstream.h"

#include <climits>
#include <cstring>

namespace Vellum::Audio
{
namespace
{
constexpr char kLoopKey[] = "LOOPSAMPLES=";
// Leaves out the terminating zero (13 - 1 = 12), so that strncmp matches the key as a prefix of
// the comment.
constexpr size_t kLoopKeyLength = sizeof(kLoopKey) - 1;
} // namespace

FileSoundDataSource::~FileSoundDataSource()
{
    Close();
}

bool FileSoundDataSource::Open(const char* path)
{
    Close();
    m_file = new File(path, 0, 0);
    if (!m_file->Load())
    {
        return false;
    }
    // The stream takes a signed 32-bit length, and a larger size would turn negative in the cast
    // below.
    if (m_file->GetSize() > u32(INT_MAX))
    {
        DEBUG_LOG("FileSoundDataSource::Open> '%s' is too large to decode (%u bytes)", path,
                  m_file->GetSize());
        return false;
    }
    AudioDecoderStream::InStream* stream = new MemoryInStream(m_file->Data(), s32(m_file->GetSize()));
    m_decoder = CreateAudioDecoder(stream, true);
    if (m_decoder == nullptr)
    {
        // The loaded file stays in m_file until the next Close; with no decoder the source already
        // behaves as empty.
        return false;
    }
    ReadLoopPoint();
    return true;
}

bool FileSoundDataSource::Open(AudioDecoderStream* decoder)
{
    Close();
    // Ownership passes to this object: Close deletes the decoder.
    m_decoder = decoder;
    if (m_decoder == nullptr)
    {
        return false;
    }
    ReadLoopPoint();
    return true;
}

void FileSoundDataSource::Close()
{
    delete m_decoder; // first: its input stream reads the file's bytes
    m_decoder = nullptr;
    delete m_file;
    m_file = nullptr;
}

u32 FileSoundDataSource::SampleRate()
{
    return m_decoder != nullptr ? m_decoder->SampleRate() : 0;
}

u32 FileSoundDataSource::ChannelCount()
{
    return m_decoder != nullptr ? m_decoder->ChannelCount() : 0;
}

u32 FileSoundDataSource::FrameCount()
{
    if (m_decoder == nullptr)
    {
        return 0;
    }
    const s64 frames = m_decoder->FrameCount();
    return frames > 0 ? u32(frames) : 0; // negative: unknown length (an error code)
}

void FileSoundDataSource::ReadLoopPoint()
{
    const u32 count = m_decoder->CommentCount();
    for (u32 i = 0; i < count; ++i)
    {
        const char* comment = m_decoder->Comment(i);
        // The match is case-sensitive and the first one wins: "LOOPSAMPLES=44100" sets the loop
        // start to frame 44100.
        if (comment != nullptr && std::strncmp(comment, kLoopKey, kLoopKeyLength) == 0)
        {
            // Like atoi: blanks, a sign, digits up to the first other character, 0 without digits.
            m_loopStart = u32(ParseInt(comment + kLoopKeyLength));
            return;
        }
    }
}

void FileSoundDataSource::Read(s16* dest, u32 startFrame, u32 endFrame)
{
    const u32 total = FrameCount();
    // Both ends are clamped to the length: 900 to 1100 of a 1000-frame sound becomes 900 to 1000,
    // and dest beyond those 100 frames is left untouched. Without a decoder the length is 0, so
    // the equal ends return before m_decoder is used.
    startFrame = startFrame < total ? startFrame : total;
    endFrame = endFrame < total ? endFrame : total;
    if (startFrame == endFrame)
    {
        return;
    }
    if (startFrame > endFrame)
    {
        DEBUG_ASSERT_MSG(startFrame < endFrame, "startframe < endframe");
        return;
    }
    const u64 bytes = u64(endFrame - startFrame) * ChannelCount() * sizeof(s16);
    // Seeks only when the decoder is elsewhere, so reading in order goes on from where the last
    // read stopped.
    if (m_decoder->TellFrame() != s64(startFrame))
    {
        m_decoder->SeekFrame(startFrame);
    }
    u8* out = reinterpret_cast<u8*>(dest);
    u64 got = 0;
    while (got < bytes)
    {
        const u64 wanted = bytes - got;
        const s32 n =
            m_decoder->Read(out + (got & ~u64(1)), u32(wanted < kMaxDecodeBytes ? wanted : kMaxDecodeBytes));
        if (n <= 0)
        {
            // 0: the stream ended early; negative: a decoder error. Either way nothing more comes.
            break;
        }
        // Capped at what was wanted, so got cannot pass bytes and the subtraction below cannot
        // wrap.
        got += u64(n) < wanted ? u64(n) : wanted;
    }
    if (got < bytes)
    {
        // The missing tail becomes silence: if 100 stereo frames (400 bytes) were wanted and 300
        // bytes came, the last 25 frames are zero.
        std::memset(out + got, 0, size_t(bytes - got));
    }
}
} // namespace Vellum::Audio
