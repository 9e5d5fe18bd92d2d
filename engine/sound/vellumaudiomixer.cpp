/*
 * Turns a sound path or name from game data into a cache the mixer can read. The path is checked
 * first, then the file is opened, wrapped in the converter to the mixer's rate and put behind a
 * streaming or a memory cache. A streaming cache keeps the converter, and through it the file,
 * alive while it plays. Named lookups build a path and take the same route, and a failed step
 * comes back as an empty pointer.
 */
#include "engine/sound/vellumaudiomixer.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/file/filesystemmanager.h"
#include "engine/sound/memorysounddatacache.h"
#include "engine/sound/sounddatasource.h"
#include "engine/sound/soundnormalizer.h"
#include "engine/sound/streamingsounddatacache.h"

#include <cstdio>

namespace Vellum::Audio
{
bool IsSafeSoundPath(const char* path)
{
    if (path == nullptr || path[0] == '\0' || path[0] == '/' || path[0] == '\\')
    {
        return false;
    }
    // Look at every folder name between separators.
    const char* part = path;
    // The loop runs through the terminating zero, so a last folder name without a separator is
    // checked too: "a/.." is refused, while "a..b" passes because only a part of exactly two dots
    // counts.
    for (const char* c = path;; ++c)
    {
        if (*c == '/' || *c == '\\' || *c == '\0')
        {
            if (c - part == 2 && part[0] == '.' && part[1] == '.')
            {
                return false;
            }
            if (*c == '\0')
            {
                return true;
            }
            part = c + 1;
        }
    }
}

SmartPtr<ISoundDataSourceCache> LoadSound(const char* path, bool stream, bool mono)
{
    if (!IsSafeSoundPath(path))
    {
        DEBUG_LOG("LoadSound> Refused the sound path '%s': it leaves the sound folders",
                  path != nullptr ? path : "");
        return {};
    }
    SmartPtr<FileSoundDataSource> file(new FileSoundDataSource());
    if (!file->Open(path))
    {
        DEBUG_LOG("LoadSound> failed while loading: %s", path);
        RecordLookupMiss(LookupKind::Sound, path);
        return {};
    }
    SmartPtr<SoundNormalizer> normalizer(new SoundNormalizer(file, mono, kMixerSampleRate));
    // The constructor cannot return a failure, so a source it cannot convert shows up here, before
    // a cache is built on it.
    if (!normalizer->IsValid())
    {
        DEBUG_LOG("LoadSound> failed while loading: %s", path);
        RecordLookupMiss(LookupKind::Sound, path);
        return {};
    }
    if (stream)
    {
        return SmartPtr<ISoundDataSourceCache>(new StreamingSoundDataCache(normalizer));
    }
    // The normaliser and the file source go once the whole sound is converted.
    return SmartPtr<ISoundDataSourceCache>(new MemorySoundDataCache(normalizer));
}

SmartPtr<ISoundDataSourceCache> LoadRawPcm(const char* /*path*/)
{
    return {};
}

namespace
{
// Formats format with name into path (kSoundPathBufferSize bytes); false when it does not fit.
bool FormatSoundPath(char* path, const char* format, const char* name)
{
    // snprintf returns the length the whole text needs, without the zero, so 255 fits the 256
    // bytes and 256 means a cut-off path.
    const int length = std::snprintf(path, kSoundPathBufferSize, format, name);
    return length >= 0 && u32(length) < kSoundPathBufferSize;
}
} // namespace

bool NamedSoundPath(const char* name, const char* who, char (&path)[kSoundPathBufferSize])
{
    // Names come from game data: they must stay inside the sound folder.
    if (!IsSafeSoundPath(name))
    {
        DEBUG_LOG("%s> Refused the sound name '%s': it leaves the sound folder", who,
                  name != nullptr ? name : "");
        return false;
    }
    if (!FormatSoundPath(path, "sound/%s.ogg", name))
    {
        DEBUG_LOG("%s> The sound name '%s' is too long for a path; treated as missing", who, name);
        return false;
    }
    return true;
}

SmartPtr<ISoundDataSourceCache> LoadNamedSound(const char* name, bool stream, const char* who)
{
    char path[kSoundPathBufferSize];
    if (!NamedSoundPath(name, who, path))
    {
        return {};
    }
    SmartPtr<ISoundDataSourceCache> data;
    // Checking first lets a missing file fall through quietly, without LoadSound logging and
    // recording a miss.
    if (FileSystemManager::GetInstance()->FileExists(path, 0))
    {
        data = LoadSound(path, stream, false);
    }
    // The path buffer is reused. This pattern adds 12 characters against 10 for the first, so a
    // name of 244 or 245 characters fits there but not here.
    if (!data && FormatSoundPath(path, "sfx/%s.wav.pcm", name))
    {
        data = LoadRawPcm(path);
    }
    return data;
}

SmartPtr<PcmVoiceSource> LoadVoiceSource(const char* name, bool stream)
{
    SmartPtr<ISoundDataSourceCache> data = LoadNamedSound(name, stream, "LoadVoiceSource");
    if (!data)
    {
        return {};
    }
    return SmartPtr<PcmVoiceSource>(new PcmVoiceSource(data));
}
} // namespace Vellum::Audio
