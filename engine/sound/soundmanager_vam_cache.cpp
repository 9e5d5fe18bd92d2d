// The process-wide cache of decoded effects: each name resolves, under the current mounts, to the file it
// is read from, and each file's data is kept once.
#include "engine/sound/soundmanager_vam.h"

#include "engine/file/filesystemmanager.h"
#include "engine/file/ifilesystem.h"
#include "engine/sound/vellumaudiomixer.h"

#include <cctype>
#include <map>
#include <mutex>
#include <string>

namespace Vellum
{
namespace
{
struct CachedFile
{
    u64 mountSerial = 0; // the mount the data was read from
    SmartPtr<Audio::ISoundDataSourceCache> data;
};

struct SoundCache
{
    std::mutex lock; // guards the maps only: loading runs outside it
    // The mount generation the names were resolved under.
    u64 generation = 0;
    // Lower-cased name to the key of its file; an empty key records a name that cannot be loaded under
    // these mounts.
    std::map<std::string, std::string> names;
    // "<mount serial>:<path>" to what was decoded from it.
    std::map<std::string, CachedFile> files;
};

SoundCache& Cache()
{
    static SoundCache s_cache;
    return s_cache;
}

std::string LowerCase(const char* text)
{
    std::string lower(text);
    for (char& c : lower)
    {
        c = char(std::tolower(static_cast<unsigned char>(c)));
    }
    return lower;
}

bool IsMounted(const FileSystemManager& manager, u64 serial)
{
    for (u32 i = 0; i < manager.GetMountCount(); ++i)
    {
        if (manager.GetMount(i)->GetMountSerial() == serial)
        {
            return true;
        }
    }
    return false;
}

// Once the mounts have changed, every name is resolved again (a sound that was missing may be there now,
// or come from another mount) and the data of unmounted file systems goes. Caller holds the lock.
void ForgetStaleLookups(SoundCache& cache, const FileSystemManager& manager)
{
    if (cache.generation == manager.GetMountGeneration())
    {
        return;
    }
    cache.generation = manager.GetMountGeneration();
    cache.names.clear();
    for (auto it = cache.files.begin(); it != cache.files.end();)
    {
        it = IsMounted(manager, it->second.mountSerial) ? std::next(it) : cache.files.erase(it);
    }
}
} // namespace

SmartPtr<Audio::ISoundDataSourceCache> GetSoundData(const char* name)
{
    if (name == nullptr)
    {
        name = "";
    }
    const std::string nameKey = LowerCase(name);
    FileSystemManager& manager = *FileSystemManager::GetInstance();
    SoundCache& cache = Cache();
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        ForgetStaleLookups(cache, manager);
        auto known = cache.names.find(nameKey);
        if (known != cache.names.end())
        {
            if (known->second.empty())
            {
                return {};
            }
            auto file = cache.files.find(known->second);
            if (file != cache.files.end())
            {
                return file->second.data;
            }
        }
    }
    char path[Audio::kSoundPathBufferSize];
    IFileSystem* mount = nullptr;
    if (Audio::NamedSoundPath(name, "GetSoundData", path))
    {
        mount = manager.FindFile(path, 0);
    }
    std::string fileKey;
    if (mount != nullptr)
    {
        fileKey = std::to_string(mount->GetMountSerial()) + ":" + LowerCase(path);
        std::lock_guard<std::mutex> guard(cache.lock);
        auto file = cache.files.find(fileKey);
        if (file != cache.files.end())
        {
            cache.names[nameKey] = fileKey;
            return file->second.data;
        }
    }
    SmartPtr<Audio::ISoundDataSourceCache> data;
    if (mount != nullptr)
    {
        data = Audio::LoadSound(path, false, false);
    }
    std::lock_guard<std::mutex> guard(cache.lock);
    if (!data)
    {
        cache.names[nameKey] = std::string();
        return {};
    }
    cache.names[nameKey] = fileKey;
    // Another caller may have loaded the same file meanwhile: the first insertion wins.
    CachedFile& entry = cache.files[fileKey];
    if (!entry.data)
    {
        entry.mountSerial = mount->GetMountSerial();
        entry.data = data;
    }
    return entry.data;
}

void ClearSoundCache()
{
    SoundCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.names.clear();
    cache.files.clear();
}
} // namespace Vellum
