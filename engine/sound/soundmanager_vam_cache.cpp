// The process-wide cache of decoded effects, keyed by the lower-cased sound name.
#include "engine/sound/soundmanager_vam.h"

#include "engine/sound/vellumaudiomixer.h"

#include <cctype>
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
    SmartPtr<Audio::ISoundDataSourceCache> data = Audio::LoadNamedSound(name, false, "GetSoundData");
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
