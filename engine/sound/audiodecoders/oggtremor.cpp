/*
 * Adapts a byte stream to Tremor's file callbacks and hands out the PCM it decodes. Open must
 * succeed first; until then seeks and reads fail. Seeks pass through FinishSeek and reads update
 * the same frame position, so the tell methods answer from that stored value instead of asking
 * Tremor. When a failed seek cannot be undone, reads are refused until a later seek succeeds.
 */
#include "engine/sound/audiodecoders/oggtremor.h"

#include "engine/debug/debugreport.h"

#include <tremor/ivorbisfile.h>

#include <climits>
#include <cstring>

namespace Vellum::Audio
{
struct OggTremor::TremorFile
{
    OggVorbis_File file;
};

namespace
{
size_t ReadCallback(void* ptr, size_t size, size_t nmemb, void* source)
{
    // The stream counts in 32 bits; a larger size or count would be cut to a different value, so
    // nothing is read.
    if (size > UINT_MAX || nmemb > UINT_MAX)
    {
        return 0;
    }
    return static_cast<AudioDecoderStream::InStream*>(source)->Read(ptr, u32(size), u32(nmemb));
}

// 0 on success, -2 on failure, -1 for a stream that cannot seek.
int SeekCallback(void* source, ogg_int64_t offset, int whence)
{
    AudioDecoderStream::InStream* stream = static_cast<AudioDecoderStream::InStream*>(source);
    // Tremor probes with a seek when it opens the file and takes exactly -1 to mean a stream that
    // cannot seek, which is why the other failures return a different value.
    if (!stream->IsSeekable())
    {
        return -1;
    }
    // An offset that does not fit the stream's 32-bit positions would wrap to some other place: refused.
    if (offset < INT_MIN || offset > INT_MAX)
    {
        return -2;
    }
    // The whence values 0, 1 and 2 (SEEK_SET, SEEK_CUR, SEEK_END) match the stream's origins and
    // pass through unchanged.
    return stream->Seek(s32(offset), whence) ? 0 : -2;
}

// The stream's life is the decoder's business.
int CloseCallback(void*)
{
    return 0;
}

long TellCallback(void* source)
{
    return static_cast<AudioDecoderStream::InStream*>(source)->Tell();
}
} // namespace

OggTremor::OggTremor() : m_file(new TremorFile)
{
    // The destructor runs ov_clear even on a decoder that was never opened, so the structure must
    // hold zeros rather than stray pointers.
    std::memset(&m_file->file, 0, sizeof(m_file->file));
}

OggTremor::~OggTremor()
{
    // Tremor goes first, because its state still refers to the stream that may be deleted next.
    ov_clear(&m_file->file);
    if (m_ownsStream)
    {
        delete m_stream;
    }
}

bool OggTremor::Open(InStream* stream, bool ownsStream)
{
    if (stream == nullptr || m_opened)
    {
        return false;
    }
    ov_callbacks callbacks;
    callbacks.read_func = &ReadCallback;
    callbacks.seek_func = &SeekCallback;
    callbacks.close_func = &CloseCallback;
    callbacks.tell_func = &TellCallback;

    // Opening has two stages: this call checks the first headers, and ov_test_open then completes
    // the open, which for a seekable stream includes finding its links and lengths.
    int result = ov_test_callbacks(stream, &m_file->file, nullptr, 0, callbacks);
    if (result == 0)
    {
        result = ov_test_open(&m_file->file);
    }
    if (result != 0)
    {
        DEBUG_LOG("OggTremor::Open> Failed to init OggTremor Decoder, reason: %i", result);
        return false;
    }
    DEBUG_ASSERT_MSG(ov_streams(&m_file->file) <= 1,
                     "Multi-stream ogg files aren't supported at the moment!");
    // The stream is recorded only after both stages succeed. After a failure m_ownsStream is still
    // false, so destroying the decoder leaves the stream to the caller.
    m_stream = stream;
    m_ownsStream = ownsStream;
    m_opened = true;
    // Where decoding starts: 0, or later when the first pages are damaged.
    const ogg_int64_t start = ov_pcm_tell(&m_file->file);
    m_frame = start > 0 ? start : 0;
    return true;
}

s64 OggTremor::FrameCount()
{
    return ov_pcm_total(&m_file->file, -1);
}

s64 OggTremor::DurationMs()
{
    // Tremor's time functions use whole milliseconds, unlike the floating-point seconds of the
    // libvorbisfile interface, so no conversion is needed here or in the seeks by time.
    return ov_time_total(&m_file->file, -1);
}

bool OggTremor::SeekFrame(u32 frame)
{
    return m_opened && FinishSeek(ov_pcm_seek(&m_file->file, ogg_int64_t(frame)));
}

bool OggTremor::SeekFramePage(u32 frame)
{
    return m_opened && FinishSeek(ov_pcm_seek_page(&m_file->file, ogg_int64_t(frame)));
}

bool OggTremor::SeekMs(u32 ms)
{
    return m_opened && FinishSeek(ov_time_seek(&m_file->file, ogg_int64_t(ms)));
}

bool OggTremor::SeekMsPage(u32 ms)
{
    return m_opened && FinishSeek(ov_time_seek_page(&m_file->file, ogg_int64_t(ms)));
}

// Runs after the Tremor seek, whose result is its argument. On success the stored position is
// replaced by the frame really reached, which for a page seek can be earlier than the one asked
// for.
bool OggTremor::FinishSeek(int result)
{
    OggVorbis_File* const file = &m_file->file;
    if (result == 0)
    {
        const ogg_int64_t frame = ov_pcm_tell(file);
        m_frame = frame >= 0 ? frame : 0;
        m_positionKnown = frame >= 0;
        return true;
    }
    // A seek refused before it started leaves Tremor where it was; one that failed part-way leaves it at no
    // position (-1) or somewhere else.
    if (m_positionKnown && ov_pcm_tell(file) != m_frame)
    {
        // A zero result is not enough: Tremor must also report the old frame. If a seek fails at
        // frame 48000 and leaves Tremor at -1, reads go on only when this brings it back to
        // exactly 48000.
        m_positionKnown = ov_pcm_seek(file, m_frame) == 0 && ov_pcm_tell(file) == m_frame;
        if (!m_positionKnown)
        {
            DEBUG_LOG(
                "OggTremor::Seek> A failed seek left the stream at no known place, and it could not go back "
                "to frame %lld: reads fail until a seek succeeds",
                static_cast<long long>(m_frame));
        }
    }
    return false;
}

s64 OggTremor::TellFrame()
{
    return m_frame;
}

s64 OggTremor::TellMs()
{
    return MsOfFrame(m_frame);
}

s64 OggTremor::MsOfFrame(s64 frame)
{
    OggVorbis_File* const file = &m_file->file;
    if (m_opened && ov_seekable(file))
    {
        // Whole links before the frame's link, then the frames into it at its own rate.
        const long links = ov_streams(file);
        s64 linkStartFrame = 0;
        s64 linkStartMs = 0;
        for (int link = 0; link < links; ++link)
        {
            const ogg_int64_t frames = ov_pcm_total(file, link);
            const vorbis_info* info = ov_info(file, link);
            if (frames < 0 || info == nullptr || info->rate <= 0)
            {
                break;
            }
            // The last link also takes frames at or past its end. With a link of 44100 frames at
            // 44100 Hz before one at 22050 Hz, frame 55125 is 1000 ms plus 11025 * 1000 / 22050 =
            // 500 ms, so 1500 ms.
            if (frame < linkStartFrame + frames || link == links - 1)
            {
                return linkStartMs + (frame - linkStartFrame) * 1000 / info->rate;
            }
            linkStartFrame += frames;
            linkStartMs += ov_time_total(file, link);
        }
    }
    // Reached for a stream that cannot seek, or when a link's data is unusable: the whole position
    // is converted at the current link's rate, and a rate of 0 gives 0 instead of a division by
    // zero.
    const u32 rate = SampleRate();
    return rate > 0 ? frame * 1000 / s64(rate) : 0;
}

u32 OggTremor::SampleRate()
{
    const vorbis_info* info = ov_info(&m_file->file, -1);
    return (info != nullptr && info->rate > 0 && info->rate <= long(UINT_MAX)) ? u32(info->rate) : 0;
}

u32 OggTremor::ChannelCount()
{
    const vorbis_info* info = ov_info(&m_file->file, -1);
    return (info != nullptr && info->channels > 0) ? u32(info->channels) : 0;
}

u32 OggTremor::CommentCount()
{
    const vorbis_comment* comment = ov_comment(&m_file->file, -1);
    return (comment != nullptr && comment->comments > 0) ? u32(comment->comments) : 0;
}

const char* OggTremor::Comment(u32 index)
{
    const vorbis_comment* comment = ov_comment(&m_file->file, -1);
    if (comment == nullptr || comment->user_comments == nullptr || index >= CommentCount())
    {
        return nullptr;
    }
    return comment->user_comments[index];
}

// One call can return far less than was asked for, since ov_read hands out at most one decoded
// packet's worth; a caller that wants a full buffer repeats the call until it gets 0 or a negative
// value.
s32 OggTremor::Read(void* dest, u32 bytes)
{
    if (!m_opened || dest == nullptr || !m_positionKnown)
    {
        return -1;
    }
    const int length = bytes > u32(INT_MAX) ? INT_MAX : int(bytes);
    int bitstream = 0;
    const long result = ov_read(&m_file->file, static_cast<char*>(dest), length, &bitstream);
    // Tremor's position follows the file's own time line (it skips what a damaged page lost); frames are
    // counted only where it has none.
    const ogg_int64_t frame = ov_pcm_tell(&m_file->file);
    // Two bytes for each channel's sample: in stereo a frame is 4 bytes, so 4096 bytes advance the
    // counted position by 1024 frames.
    const u32 frameBytes = 2 * ChannelCount();
    if (frame >= 0)
    {
        m_frame = frame;
    }
    else if (result > 0 && frameBytes > 0)
    {
        m_frame += result / long(frameBytes);
    }
    return result > INT_MAX ? INT_MAX : s32(result);
}

AudioDecoderStream* CreateOggTremorDecoder(AudioDecoderStream::InStream* stream, bool ownsStream)
{
    OggTremor* decoder = new OggTremor();
    if (!decoder->Open(stream, ownsStream))
    {
        delete decoder; // does not delete the stream: the decoder never took it
        return nullptr;
    }
    return decoder;
}
} // namespace Vellum::Audio
