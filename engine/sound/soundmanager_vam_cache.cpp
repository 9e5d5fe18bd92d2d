// The process-wide cache of decoded effects, keyed by the lower-cased sound name.
#include "engine/sound/soundmanager_vam.h"

#include "engine/debug/debugreport.h"
#include "engine/file/filesystemmanager.h"
#include "engine/sound/vellumaudiomixer.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace Vellum
{
namespace
{
// Entries are never removed or replaced; an empty entry records a name that cannot be loaded.
struct SoundCache
{
    std::mutex lock; // guards the map only: loading runs outside it
    std::map<std::string, SmartPtr<Audio::ISoundDataSourceCache>> entries;
};

SoundCache& Cache()
{
    static SoundCache s_cache;
    return s_cache;
}

std::string CacheKey(const char* name)
{
    std::string key(name);
    for (char& c : key)
    {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return key;
}

// Formats format with name into path (SoundManagerVAM::kPathBufferSize bytes); false when it does not fit.
bool FormatSoundPath(char* path, const char* format, const char* name)
{
    const int length = std::snprintf(path, SoundManagerVAM::kPathBufferSize, format, name);
    return length >= 0 && u32(length) < SoundManagerVAM::kPathBufferSize;
}

SmartPtr<Audio::ISoundDataSourceCache> LoadEffect(const char* name)
{
    // Names come from game data: they must stay inside the sound folder.
    if (!Audio::IsSafeSoundPath(name))
    {
        DEBUG_LOG("GetSoundData> Refused the sound name '%s': it leaves the sound folder", name);
        return {};
    }
    char path[SoundManagerVAM::kPathBufferSize];
    if (!FormatSoundPath(path, "sound/%s.ogg", name))
    {
        DEBUG_LOG("GetSoundData> The sound name '%s' is too long for a path; treated as missing", name);
        return {};
    }
    SmartPtr<Audio::ISoundDataSourceCache> data;
    if (FileSystemManager::GetInstance()->FileExists(path, 0))
    {
        data = Audio::LoadSound(path, false, false);
    }
    if (!data && FormatSoundPath(path, "sfx/%s.wav.pcm", name))
    {
        data = Audio::LoadRawPcm(path);
    }
    return data;
}
} // namespace

SmartPtr<Audio::ISoundDataSourceCache> GetSoundData(const char* name)
{
    if (name == nullptr)
    {
        name = "";
    }
    const std::string key = CacheKey(name);
    SoundCache& cache = Cache();
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        auto found = cache.entries.find(key);
        if (found != cache.entries.end())
        {
            return found->second;
        }
    }
    SmartPtr<Audio::ISoundDataSourceCache> data = LoadEffect(name);
    std::lock_guard<std::mutex> guard(cache.lock);
    SmartPtr<Audio::ISoundDataSourceCache>& entry = cache.entries[key];
    // Another caller may have loaded the same name meanwhile: the first insertion wins.
    if (entry)
    {
        return entry;
    }
    entry = data;
    return data;
}
} // namespace Vellum
