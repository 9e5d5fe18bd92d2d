// An output that plays to a file: on request it renders frames of the whole mix and appends them to a
// 16-bit stereo PCM WAVE file at 44,100 Hz, for examining the mix offline. It has no thread and no timer.
#pragma once

#include "engine/sound/mixer/audiomixerout.h"

#include <string>

namespace Vellum
{
class File;
class IFileSystem;
} // namespace Vellum

namespace Vellum::Audio
{
// Held through SmartPtr (its render step hands itself to voices as their mixer). Main thread, like File.
class WavFileMixerOut : public AudioMixerOut
{
public:
    // Size of the canonical PCM WAVE header in front of the samples.
    static constexpr u32 kHeaderBytes = 44;

    // Opens path (created or truncated) through fs, or through the file-system manager's mounts when fs is
    // null. When it cannot be opened the output still mixes, and writes nothing.
    explicit WavFileMixerOut(const char* path, IFileSystem* fs = nullptr);
    // Closes the file (fixing its size fields).
    ~WavFileMixerOut() override;

    // Opens the file and writes the header with both size fields 0; nothing when a file is open already.
    void OpenFile();
    // Writes the size fields and closes; the file's contents are committed here. False when the file could
    // not be completed; true also when nothing was open.
    bool CloseFile();
    bool IsFileOpen() const { return m_file != nullptr; }

    // Renders frames frames in blocks of at most kBlockFrames and appends them, in order and without gaps.
    void Render(u32 frames);
    u32 GetFramesWritten() const { return m_framesWritten; }

    void Stop() override {}
    void Start() override {}

private:
    File* m_file = nullptr; // owned while open
    u32 m_framesWritten = 0;
    std::string m_path;
    IFileSystem* m_fileSystem; // not owned
};
} // namespace Vellum::Audio
