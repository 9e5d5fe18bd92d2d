// The texture cache by file name.
#include "engine/texture/texturemanager.h"

#include "engine/debug/debugreport.h"
#include "engine/debug/lookuprecorder.h"
#include "engine/file/file.h"
#include "engine/file/filesystemmanager.h"
#include "engine/file/ifilesystem.h"
#include "engine/file/pathutil.h"
#include "engine/texture/texturefilenamedecoration.h"
#include "engine/texture/textureloader.h"
#include "engine/texture/texturesource.h"
#include "engine/texture/uvlistcache.h"
#include "engine/types/stringhash.h"

#include <algorithm>

namespace Vellum
{
namespace
{
// Answers texture requests by path from a table of weak references, and creates a texture when no
// live one is cached or when the name now resolves to another mount. Names are folded and hashed;
// FindEntry picks an entry from the hash's bucket and InsertFolded replaces or adds one, both with
// m_lock already held by the caller. Load releases the lock while it looks up files and creates
// the texture, then takes it again to store the result. The returned smart pointers keep a texture
// alive; the table does not.
bool IsEmptyName(const char* name)
{
    return name == nullptr || name[0] == '\0';
}
} // namespace

TextureManager& TextureManager::GetInstance()
{
    static TextureManager s_instance;
    return s_instance;
}

SmartPtr<Texture> TextureManager::Load(const char* name)
{
    // The null test has to come first, as the name is turned into a string here.
    // "textures/ui/../A.TEX" is normalised and then folded to "textures/a.tex", the name the entry
    // is stored under.
    const AsciiString path = IsEmptyName(name) ? AsciiString() : NormalisePath(AsciiString(name));
    if (path.IsEmpty())
    {
        DEBUG_WARNING("Failed to load a texture due to bad filename");
        return SmartPtr<Texture>();
    }
    const AsciiString folded = FoldFileName(path.c_str());
    const u32 key = HashFileName(path.c_str());
    FileSystemManager* files = FileSystemManager::GetInstance();
    // Read before the file lookup: if the mounts change while the texture loads, the entry keeps
    // the older generation and the next request checks it again.
    const u64 generation = files->GetMountGeneration();
    SmartPtr<Texture> cached;
    // 0 means there is nothing to check: either the generation still matches or the texture came
    // from no file. An entry with serial 7 and generation 3, asked for at generation 4, sets this
    // to 7 and goes on to the lookup below.
    u64 cachedMount = 0;
    {
        m_lock.Enter();
        Entry* entry = FindEntry(key, folded);
        if (entry != nullptr)
        {
            // Taking a strong reference under the lock keeps the texture alive for the rest of the
            // call, even if its last other holder lets go.
            cached = entry->texture.Lock();
            // Checked again only once the mounts have changed.
            cachedMount = entry->generation != generation ? entry->mountSerial : 0;
        }
        m_lock.Leave();
        if (cached && cachedMount == 0)
        {
            return cached;
        }
    }
    IFileSystem* source = files->FindFile(path.c_str(), 0);
    // The mounts changed, but the name still resolves to the mount the texture came from, so the
    // texture stays in use. Storing the new generation spares the next request this lookup.
    if (cached && source != nullptr && source->GetMountSerial() == cachedMount)
    {
        m_lock.Enter();
        // The entry is searched for again because the lock was released in between; another
        // insertion may have moved or removed it, so the earlier pointer cannot be reused.
        if (Entry* entry = FindEntry(key, folded))
        {
            entry->generation = generation;
        }
        m_lock.Leave();
        return cached;
    }
    // An empty file takes the same path as a missing one.
    if (source != nullptr && File::GetFileSize(path.c_str(), 0) > 0)
    {
        SmartPtr<Texture> texture = CreateTextureFromFile(path.c_str(), 1);
        m_lock.Enter();
        // This also runs when creation failed: the null texture replaces whatever was cached under
        // the name, and since a null reference never counts as a hit, the next request tries the
        // file again.
        InsertFolded(key, folded, texture, texture ? source->GetMountSerial() : 0, generation);
        m_lock.Leave();
        return texture;
    }
    if (cached)
    {
        // The file is gone with its mount: the cache no longer answers with what was read from it.
        m_lock.Enter();
        // The entry stays in the bucket with an empty reference and serial 0 until a later
        // insertion reuses or sweeps it.
        InsertFolded(key, folded, SmartPtr<Texture>());
        m_lock.Leave();
    }
    DEBUG_LOG("TextureManager::Load - MISSING TEXTURE %s", name);
    RecordLookupMiss(LookupKind::Texture, name);
    return SmartPtr<Texture>();
}

SmartPtr<Texture> TextureManager::Find(u32 key)
{
    SmartPtr<Texture> found;
    m_lock.Enter();
    const auto bucket = m_cache.find(key);
    if (key != 0 && bucket != m_cache.end())
    {
        for (const Entry& entry : bucket->second)
        {
            // Dead entries give null here and are passed over, so a live texture further along the
            // bucket is still found.
            found = entry.texture.Lock();
            if (found)
            {
                break;
            }
        }
    }
    m_lock.Leave();
    return found;
}

SmartPtr<Texture> TextureManager::Find(const char* name)
{
    if (IsEmptyName(name))
    {
        return SmartPtr<Texture>();
    }
    const AsciiString folded = FoldFileName(name);
    m_lock.Enter();
    Entry* entry = FindEntry(HashFileName(name), folded);
    SmartPtr<Texture> found = entry != nullptr ? entry->texture.Lock() : SmartPtr<Texture>();
    m_lock.Leave();
    return found;
}

void TextureManager::Insert(const char* name, const SmartPtr<Texture>& texture)
{
    if (IsEmptyName(name))
    {
        DEBUG_LOG("TextureManager::Insert> A texture without a name is not cached.");
        return;
    }
    const u32 key = HashFileName(name);
    m_lock.Enter();
    // The mount serial defaults to 0, so Load returns a texture cached this way for as long as it
    // lives, whatever happens to the mounts.
    InsertFolded(key, FoldFileName(name), texture);
    m_lock.Leave();
}

void TextureManager::Insert(u32 key, const SmartPtr<Texture>& texture)
{
    m_lock.Enter();
    // The empty name marks the entry as one that answers for the hash alone.
    InsertFolded(key, AsciiString(), texture);
    m_lock.Leave();
}

// The pointer is good only while the lock is held and the bucket is unchanged, since an insertion
// can move or erase entries. The exact name is tried over the whole bucket first, so a named entry
// wins over a nameless one stored before it.
TextureManager::Entry* TextureManager::FindEntry(u32 hash, const AsciiString& folded)
{
    const auto bucket = m_cache.find(hash);
    if (hash == 0 || bucket == m_cache.end())
    {
        return nullptr;
    }
    // A named entry must match the name; an entry inserted by hash alone answers any name of its hash.
    for (Entry& entry : bucket->second)
    {
        if (entry.name == folded)
        {
            return &entry;
        }
    }
    for (Entry& entry : bucket->second)
    {
        if (entry.name.IsEmpty())
        {
            return &entry;
        }
    }
    return nullptr;
}

void TextureManager::InsertFolded(u32 hash, const AsciiString& folded, const SmartPtr<Texture>& texture,
                                  u64 mountSerial, u64 generation)
{
    if (hash == 0)
    {
        DEBUG_LOG("TextureManager::Insert> '%s' has the name hash 0 and is not cached.", folded.c_str());
        return;
    }
    // Creates the bucket on the first insertion under this hash. The sweep below spares an entry
    // of the same name even when it is dead, because the loop after it overwrites that entry.
    std::vector<Entry>& bucket = m_cache[hash];
    // Dead entries of other names go, so that the bucket does not grow with names that come and go.
    bucket.erase(std::remove_if(bucket.begin(), bucket.end(),
                                [&](const Entry& entry)
                                { return !(entry.name == folded) && !entry.texture.Lock(); }),
                 bucket.end());
    for (Entry& entry : bucket)
    {
        if (entry.name == folded)
        {
            // Serial and generation are replaced along with the texture, so the entry cannot pair
            // a new texture with the mount of the old one.
            entry.texture = texture;
            entry.mountSerial = mountSerial;
            entry.generation = generation;
            return;
        }
    }
    bucket.push_back(Entry{folded, WeakPtr<Texture>(texture), mountSerial, generation});
}

SmartPtr<Texture> TextureManager::CreateTextureFromFile(const char* name, u32 fitMode)
{
    // The source is null when the plain loader finds no such file; CreateTexture is handed it as
    // it is.
    SmartPtr<TextureSource> source =
        UseTextureNameVariants() ? CreateTextureSource(name) : TextureLoader::CreateFromFile(name);
    return CreateTexture(source, fitMode);
}

SmartPtr<Texture> TextureManager::LoadFromSource(const char* name, SmartPtr<TextureSource> source)
{
    if (IsEmptyName(name))
    {
        DEBUG_WARNING("Failed to load a texture due to bad filename");
        return SmartPtr<Texture>();
    }
    // A live cached texture wins and the source goes unused, even when the source is null.
    if (SmartPtr<Texture> cached = Find(name))
    {
        return cached;
    }
    if (!source)
    {
        return SmartPtr<Texture>();
    }
    SmartPtr<Texture> texture = CreateTexture(source, 1);
    Insert(name, texture);
    return texture;
}

void TextureManager::AddBundledTexture(const char* name, const SmartPtr<Texture>& texture)
{
    DEBUG_LOG("BUNDLE: %s", name != nullptr ? name : "");
    // A null name is logged as empty text above and then turned down by Insert.
    Insert(name, texture);
}

void TextureManager::Reserve(u32 amount)
{
    (void)amount; // the cache grows as it needs on this platform
}

void TextureManager::ClearUVListCache()
{
    UVListCache::GetInstance().Clear();
}

u32 TextureManager::GetEntryCount()
{
    m_lock.Enter();
    u32 count = 0;
    for (const auto& [hash, bucket] : m_cache)
    {
        // Dead entries count until an insertion into their own bucket sweeps them: with three
        // names under different hashes and two of their textures released, the result is still 3.
        count += u32(bucket.size());
    }
    m_lock.Leave();
    return count;
}
} // namespace Vellum
