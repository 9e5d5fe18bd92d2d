// The cache of clipping trees of texture clip meshes.
#include "engine/texture/uvlistcache.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/textureclipmesh.h"
#include "engine/types/stringhash.h"

#include <cstring>

namespace Vellum
{
// Keeps one clipping tree per texture clip mesh and rebuilds it when the mesh's clip data changes.
// GetCachedUVInformation looks an entry up by name hash and folded file name, or by the mesh's
// address when the hash is 0, and creates it on a miss. Refresh compares the entry with the mesh
// on each request. The cache owns its entries, so returned pointers last until Clear.
UVList_CacheData::UVList_CacheData(const TextureClipMesh& mesh)
{
    // The cache itself needs no news of clipping; the listener keeps the tree's change path exercised.
    m_tree.onVertsChanged.Add(this, &UVList_CacheData::OnTreeChanged);
    Rebuild(mesh);
}

void UVList_CacheData::OnTreeChanged(TriClipperTree*) {}

bool UVList_CacheData::IsBuiltFrom(const TextureClipMesh& mesh) const
{
    return m_sourceClipValue == mesh.m_clipValue && m_sourceIndices == mesh.m_clipIndices &&
           m_sourceVertices == mesh.m_clipVertices;
}

// The three recorded values must be the ones IsBuiltFrom compares, or a changed mesh would go
// unnoticed.
void UVList_CacheData::Rebuild(const TextureClipMesh& mesh)
{
    m_sourceVertices = mesh.m_clipVertices;
    m_sourceIndices = mesh.m_clipIndices;
    m_sourceClipValue = mesh.m_clipValue;
    m_tree.SetVerts(mesh.m_clipIndices, mesh.m_clipVertices, mesh.m_clipValue);
}

UVListCache& UVListCache::GetInstance()
{
    static UVListCache s_instance;
    return s_instance;
}

UVListCache::~UVListCache()
{
    Clear();
}

bool UVListCache::Key::operator<(const Key& other) const
{
    if (hash != other.hash)
    {
        return hash < other.hash;
    }
    // Names decide only between equal hashes, so two files whose hashes collide keep separate
    // entries.
    return std::strcmp(name.c_str(), other.name.c_str()) < 0;
}

UVListCache::Key UVListCache::MakeKey(const TextureClipMesh& mesh)
{
    return Key{mesh.GetNameHash(), FoldFileName(mesh.GetFileName().c_str())};
}

void UVListCache::Refresh(UVList_CacheData* entry, const TextureClipMesh& mesh)
{
    if (!entry->IsBuiltFrom(mesh))
    {
        entry->Rebuild(mesh);
    }
}

UVList_CacheData* UVListCache::GetCachedUVInformation(const TextureClipMesh& mesh)
{
    const Key key = MakeKey(mesh);
    if (key.hash == 0)
    {
        DEBUG_ASSERT_MSG(key.hash != 0, "Error: Can not retrieve cache object with hash of 0");
        // The reference is to the map's own slot, which starts as null, so assigning to it stores
        // the new entry.
        UVList_CacheData*& own = m_meshesWithoutHash[&mesh];
        if (own == nullptr)
        {
            own = new UVList_CacheData(mesh);
        }
        // Needed even for a known address, since the mesh there may now have different clip data.
        Refresh(own, mesh);
        return own;
    }
    const auto found = m_entries.find(key);
    if (found != m_entries.end())
    {
        Refresh(found->second, mesh);
        return found->second;
    }
    UVList_CacheData* entry = new UVList_CacheData(mesh);
    Insert(mesh, entry);
    return entry;
}

void UVListCache::Insert(const TextureClipMesh& mesh, UVList_CacheData* entry)
{
    const Key key = MakeKey(mesh);
    DEBUG_ASSERT_MSG(key.hash != 0, "Error: Has is not set correctly for this texture");
    if (entry != nullptr && key.hash != 0)
    {
        // emplace does not replace an entry with an equal key; the caller above inserts only after
        // its lookup failed.
        m_entries.emplace(key, entry);
    }
}

void UVListCache::Clear()
{
    for (auto& [key, entry] : m_entries)
    {
        delete entry;
    }
    // Emptying the map after the deletes lets Clear run again, as the destructor does, without
    // freeing anything twice.
    m_entries.clear();
    for (auto& [mesh, entry] : m_meshesWithoutHash)
    {
        delete entry;
    }
    m_meshesWithoutHash.clear();
}
} // namespace Vellum
