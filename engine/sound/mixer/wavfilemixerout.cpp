// The WAV file output: header, blocks appended as they are mixed, sizes fixed on close.
#include "engine/sound/mixer/wavfilemixerout.h"

#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/sound/mixer/mixermath.h"

#include <algorithm>
#include <cstring>

namespace Vellum::Audio
{
namespace
{
// Stores the low byte first, the order WAVE fields need, whatever the host's byte order. Bits
// above the low 16 are dropped, which PutU32 relies on for neither half: it masks or shifts first.
void PutU16(u8* out, u32 value)
{
    out[0] = u8(value);
    out[1] = u8(value >> 8);
}

void PutU32(u8* out, u32 value)
{
    PutU16(out, value & 0xFFFF);
    PutU16(out + 2, value >> 16);
}
} // namespace

WavFileMixerOut::WavFileMixerOut(const char* path, IFileSystem* fs)
    : AudioMixerOut(true), m_path(path != nullptr ? path : ""), m_fileSystem(fs)
{
    // The layout must be set before OpenFile, which writes the channel count into the header.
    SetStereoLayout();
    OpenFile();
}

WavFileMixerOut::~WavFileMixerOut()
{
    CloseFile();
}

void WavFileMixerOut::OpenFile()
{
    // An open file is kept, since opening again would truncate what has been rendered so far.
    if (m_file != nullptr)
    {
        return;
    }
    if (m_path.empty())
    {
        DEBUG_LOG("WavFileMixerOut::OpenFile> Error: no file name given, the mix is not written");
        return;
    }
    File* file = new File(m_path.c_str(), File::WRITE | File::CREATE | File::TRUNCATE);
    if (!file->Open(m_fileSystem))
    {
        DEBUG_LOG("WavFileMixerOut::OpenFile> Error: could not open '%s' for writing", m_path.c_str());
        delete file;
        return;
    }
    m_file = file;
    // The count restarts with each newly opened file, because CloseFile derives both size fields
    // from it.
    m_framesWritten = 0;

    const u32 channels = GetChannelCount();
    u8 header[kHeaderBytes];
    std::memcpy(header + 0, "RIFF", 4);
    PutU32(header + 4, 0);
    std::memcpy(header + 8, "WAVE", 4);
    std::memcpy(header + 12, "fmt ", 4);
    PutU32(header + 16, 16);
    PutU16(header + 20, 1);
    PutU16(header + 22, channels);
    PutU32(header + 24, kMixerRate);
    // Bytes per second, then bytes per frame below: stereo gives 2 * 44100 * 2 = 176400 and 4.
    PutU32(header + 28, channels * kMixerRate * 2);
    PutU16(header + 32, channels * 2);
    PutU16(header + 34, 16);
    std::memcpy(header + 36, "data", 4);
    PutU32(header + 40, 0);
    m_file->Write(header, kHeaderBytes);
}

bool WavFileMixerOut::CloseFile()
{
    if (m_file == nullptr)
    {
        return true;
    }
    const u32 dataBytes = GetChannelCount() * m_framesWritten * 2;
    u8 field[4];
    bool written = true;
    // The RIFF size leaves out its own first 8 bytes, so it is the data plus 44 - 8 = 36. For 441
    // stereo frames the data is 1764 bytes and this field 1800.
    PutU32(field, dataBytes + 36);
    // written stands last in the condition so that the second field is still attempted after the
    // first one failed, while the failure is kept for the result.
    written = m_file->Seek(FILESEEK_START, 4) && m_file->Write(field, 4) && written;
    PutU32(field, dataBytes);
    written = m_file->Seek(FILESEEK_START, 40) && m_file->Write(field, 4) && written;
    const bool closed = m_file->Close();
    if (!written || !closed)
    {
        DEBUG_LOG("WavFileMixerOut::CloseFile> Error: could not complete '%s'", m_path.c_str());
    }
    // The file is dropped even after a failure, so OpenFile can start anew and another CloseFile
    // returns true with nothing to do.
    delete m_file;
    m_file = nullptr;
    return written && closed;
}

void WavFileMixerOut::Render(u32 frames)
{
    const u32 channels = GetChannelCount();
    while (frames > 0)
    {
        const u32 chunk = std::min(frames, kBlockFrames);
        ApplyPendingChanges();
        Mix(chunk, true);
        AddMonoToChannels();
        // Without an open file the block is still mixed and advanced, so the voices move on and
        // end as usual.
        if (m_file != nullptr)
        {
            // The data chunk's size field is 32 bits: stop appending rather than wrap it.
            const u64 bytesAfter = (u64(m_framesWritten) + chunk) * channels * 2 + kHeaderBytes;
            if (bytesAfter <= 0xFFFFFFFFull)
            {
                m_file->Write(GetOutputBuffer(), chunk * channels * 2);
                m_framesWritten += chunk;
            }
        }
        // Comes after the mix and uses the same chunk: a voice's Mix leaves its position and ramps
        // alone, and the next block would otherwise repeat this one.
        Advance(chunk);
        ApplyPendingChanges();
        frames -= chunk;
    }
}
} // namespace Vellum::Audio
