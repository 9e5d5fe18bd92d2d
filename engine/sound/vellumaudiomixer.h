// Loading sounds for the mixer: a sound file decoded and converted to 44,100 Hz, 16-bit, held whole in memory
// (effects) or streamed while it plays (music).
#pragma once

#include "engine/sound/isounddatasource.h"
#include "engine/sound/pcmvoicesource.h"
#include "engine/types/referencecounter.h"

namespace Vellum::Audio
{
// The mixer's only rate.
inline constexpr u32 kMixerSampleRate = 44100;
// Room for a sound path formatted from a name, with its terminating zero; longer names count as missing.
inline constexpr u32 kSoundPathBufferSize = 256;

// Whether a sound path named by data stays inside the folders it is looked up in: not empty, no leading
// separator ('/' or '\'), no ".." folder. Sound names come from game data, so everything that turns a name
// into a path checks it.
bool IsSafeSoundPath(const char* path);

// The sound at path (through the file system) as 44,100 Hz 16-bit data. stream: a streaming cache that
// decodes while the sound plays, else a memory cache decoded now. mono: mix the channels down to one. Empty
// (logged) when the path is unsafe, the file cannot be opened or decoded, or the sound has no channels or
// more than ten.
SmartPtr<ISoundDataSourceCache> LoadSound(const char* path, bool stream, bool mono);

// Raw PCM files are not supported: always empty; the path is not looked at.
SmartPtr<ISoundDataSourceCache> LoadRawPcm(const char* path);

// The path of the named sound's file, "sound/<name>.ogg", into path; false (logged with who, the caller's
// name, first) when the name leaves the sound folder or is too long for a path.
bool NamedSoundPath(const char* name, const char* who, char (&path)[kSoundPathBufferSize]);

// The named sound, looked up as the sound manager looks up effects: "sound/<name>.ogg" through LoadSound
// (mono off) when the file exists, else the raw "sfx/<name>.wav.pcm" (LoadRawPcm, so nothing). Empty when
// neither gives data; a name that leaves the sound folder or is too long for a path is refused with a log
// line that who (the caller's name) starts.
SmartPtr<ISoundDataSourceCache> LoadNamedSound(const char* name, bool stream, const char* who);

// The named sound (LoadNamedSound) as a voice source of its own, cached nowhere: stream selects a streaming
// cache, else the sound is decoded whole now. Empty when there is no such sound.
SmartPtr<PcmVoiceSource> LoadVoiceSource(const char* name, bool stream);
} // namespace Vellum::Audio
