#include "engine/sound/vellumaudiomixer.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/memorysounddatacache.h"
#include "engine/sound/sounddatasource.h"
#include "engine/sound/soundnormalizer.h"
#include "engine/sound/streamingsounddatacache.h"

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
        return {};
    }
    SmartPtr<SoundNormalizer> normalizer(new SoundNormalizer(file, mono, kMixerSampleRate));
    if (!normalizer->IsValid())
    {
        DEBUG_LOG("LoadSound> failed while loading: %s", path);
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
} // namespace Vellum::Audio
