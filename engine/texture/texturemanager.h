// The engine's one cache of textures by file name: game code, HUD controls, UI components, fonts and
// materials ask it for a texture by path and share one object per file while anyone holds it.
#pragma once

#include "engine/texture/texture.h"
#include "engine/threading/criticalsection.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"
#include "engine/types/smartptr.h"
#include "engine/types/weakptr.h"

#include <unordered_map>
#include <vector>

namespace Vellum
{
class TextureSource;

// Names are keyed by their text with letters folded to lower case and '\' read as '/' (the characters
// HashFileName does not tell apart); Load normalises the path first, so "textures/ui/../A.TEX",
// "textures\a.tex" and "textures/a.tex" share one texture. Two names whose hashes collide are two entries.
// The cache holds only weak references: a texture nobody holds dies and is loaded again on the next request.
// A hash of 0 is never cached. A texture Load read from a file remembers the mount it came from: once the
// mounts have changed, a name that no longer resolves to that mount (it was unmounted, or another mount now
// shadows the file) is loaded again from where it resolves now, or is missing; whoever still holds the old
// texture keeps it.
//
// Find and Insert hold the lock for their whole work; Load as a whole does not (two threads loading the same
// new name both create a texture, the later insertion wins). Loading happens on the main thread.
class TextureManager
{
public:
    static TextureManager& GetInstance();

    TextureManager() = default;
    TextureManager(const TextureManager&) = delete;
    TextureManager& operator=(const TextureManager&) = delete;

    // The texture of a file, shared while it lives, or null: a null or empty name gives a warning report
    // ("Failed to load a texture due to bad filename"); a file that is absent or empty gives the log line
    // "TextureManager::Load - MISSING TEXTURE <name>" and leaves the cache alone, so a file added later is
    // found; a file no reader takes gives null (reported by the loader) and the next load tries again.
    SmartPtr<Texture> Load(const char* name);

    // A live texture cached under this name hash; with several names of one hash, the first live one. Null
    // when there is none (and for 0).
    SmartPtr<Texture> Find(u32 key);
    // The live texture cached under exactly this name (letter case and separators as above, but "." and ".."
    // not resolved); null when there is none.
    SmartPtr<Texture> Find(const char* name);
    // Caches a weak reference to texture under the name (as Find (name) keys it), replacing an earlier one.
    // An empty name, or one whose hash is 0, is reported and not cached.
    void Insert(const char* name, const SmartPtr<Texture>& texture);
    // Caches texture under a hash without a name: such an entry answers Find (key) and every name of that
    // hash. A key of 0 is reported and not cached.
    void Insert(u32 key, const SmartPtr<Texture>& texture);

    // A new texture over the file (or its decorated variant when UseTextureNameVariants is on), null when it
    // cannot be made. fitMode as CreateTexture takes it. The cache is not touched.
    SmartPtr<Texture> CreateTextureFromFile(const char* name, u32 fitMode);
    // For pixels that come from no file of that name: the live texture cached under the name as passed, or
    // else a new scaled texture over source cached under it; null for a null source or a bad name.
    SmartPtr<Texture> LoadFromSource(const char* name, SmartPtr<TextureSource> source);
    // Logs "BUNDLE: <name>" and caches texture under the name as passed.
    void AddBundledTexture(const char* name, const SmartPtr<Texture>& texture);
    // Room for this many textures: nothing to do on this platform.
    void Reserve(u32 amount);
    // Empties the 2D renderer's clip-tree cache (UVListCache); called at shut-down.
    void ClearUVListCache();

    // Cache entries, live or dead (for tests and statistics).
    u32 GetEntryCount();

private:
    struct Entry
    {
        AsciiString name; // folded; empty for an entry inserted by hash alone
        WeakPtr<Texture> texture;
        u64 mountSerial = 0; // the mount Load read the file from; 0 for a texture from no file
        u64 generation = 0;  // the mount generation under which the name last resolved to that mount
    };

    // The entry for the folded name under hash, or null. Called with the lock held.
    Entry* FindEntry(u32 hash, const AsciiString& folded);
    void InsertFolded(u32 hash, const AsciiString& folded, const SmartPtr<Texture>& texture, u64 mountSerial = 0,
                      u64 generation = 0);

    std::unordered_map<u32, std::vector<Entry>> m_cache; // guarded by m_lock
    CriticalSection m_lock;
};
} // namespace Vellum
