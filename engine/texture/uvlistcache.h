// The cache of clipping trees of texture clip meshes: one TriClipperTree per clip mesh, found again by the
// mesh's name hash, so that the 2D renderer clips a sprite's part of a mesh once and then reuses it.
#pragma once

#include "engine/containers/vector2.h"
#include "engine/math/triclippertree.h"
#include "engine/types/asciistring.h"
#include "engine/types/basictypes.h"

#include <map>
#include <vector>

namespace Vellum
{
class TextureClipMesh;

// One entry: the tree built from one clip mesh. Owned by the cache.
class UVList_CacheData
{
public:
    // Builds the tree from the mesh's clip indices, vertices and clip value.
    explicit UVList_CacheData(const TextureClipMesh& mesh);
    UVList_CacheData(const UVList_CacheData&) = delete;
    UVList_CacheData& operator=(const UVList_CacheData&) = delete;

    TriClipperTree& GetTree() { return m_tree; }
    // True when the tree was built from a mesh equal to this one.
    bool IsBuiltFrom(const TextureClipMesh& mesh) const;
    // Rebuilds the tree from another mesh (every clipped node is dropped).
    void Rebuild(const TextureClipMesh& mesh);

    // Reserved for the 2D renderer; zero at creation, never changed by the cache.
    u32 m_rendererValue0 = 0;
    u32 m_rendererValue1 = 0;
    bool m_rendererFlag = false;

private:
    void OnTreeChanged(TriClipperTree* tree);

    TriClipperTree m_tree;
    // The mesh the tree was built from, to tell a different mesh under the same hash.
    std::vector<Vector2> m_sourceVertices;
    std::vector<u16> m_sourceIndices;
    u32 m_sourceClipValue = 0;
};

// Process-wide, created on first use, emptied by Clear (the texture manager's shut-down) and at exit. Main
// thread only; no lock.
class UVListCache
{
public:
    static UVListCache& GetInstance();

    UVListCache() = default;
    ~UVListCache();
    UVListCache(const UVListCache&) = delete;
    UVListCache& operator=(const UVListCache&) = delete;

    // The entry for the mesh's name hash and file name, built on first request; never null. Meshes whose
    // names differ get entries of their own even when their hashes collide. A mesh with hash 0 (a texture
    // without a file) is reported and never cached by that hash: it gets a tree of its own, kept for that
    // mesh object. An entry whose tree was built from a different mesh than the one asked for (a file
    // loaded again with a new mesh, or a new mesh object at a freed one's address) is rebuilt from the mesh
    // asked for, so the tree always describes that mesh.
    UVList_CacheData* GetCachedUVInformation(const TextureClipMesh& mesh);
    // Enters entry under the mesh's hash and name unless they are present (then entry is not entered and
    // stays the caller's). A hash of 0 is reported and not entered.
    void Insert(const TextureClipMesh& mesh, UVList_CacheData* entry);
    // Deletes every entry.
    void Clear();

    // Entries cached by name, and trees kept for meshes without a hash.
    size_t GetEntryCount() const { return m_entries.size(); }
    size_t GetUnnamedEntryCount() const { return m_meshesWithoutHash.size(); }

private:
    struct Key
    {
        u32 hash;
        AsciiString name; // folded as HashFileName folds it

        bool operator<(const Key& other) const;
    };
    static Key MakeKey(const TextureClipMesh& mesh);
    // Rebuilds entry from mesh when it was built from another mesh.
    static void Refresh(UVList_CacheData* entry, const TextureClipMesh& mesh);

    std::map<Key, UVList_CacheData*> m_entries;                              // owned
    std::map<const TextureClipMesh*, UVList_CacheData*> m_meshesWithoutHash; // owned
};
} // namespace Vellum
