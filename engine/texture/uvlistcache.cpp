// The cache of clipping trees of texture clip meshes.
#include "engine/texture/uvlistcache.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/textureclipmesh.h"

namespace Vellum
{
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

UVList_CacheData* UVListCache::GetCachedUVInformation(const TextureClipMesh& mesh)
{
    const u32 hash = mesh.GetNameHash();
    DEBUG_ASSERT_MSG(hash != 0, "Error: Can not retrieve cache object with hash of 0");
    const auto found = m_entries.find(hash);
    if (found != m_entries.end())
    {
        UVList_CacheData* entry = found->second;
        if (!entry->IsBuiltFrom(mesh))
        {
            DEBUG_WARNING(
                "UVListCache::GetCachedUVInformation> two clip meshes share the hash %u; the tree is "
                "rebuilt for the one asked for.",
                hash);
            entry->Rebuild(mesh);
        }
        return entry;
    }
    UVList_CacheData* entry = new UVList_CacheData(mesh);
    Insert(mesh, entry);
    return entry;
}

void UVListCache::Insert(const TextureClipMesh& mesh, UVList_CacheData* entry)
{
    const u32 hash = mesh.GetNameHash();
    DEBUG_ASSERT_MSG(hash != 0, "Error: Has is not set correctly for this texture");
    if (entry != nullptr)
    {
        m_entries.emplace(hash, entry);
    }
}

void UVListCache::Clear()
{
    for (auto& [hash, entry] : m_entries)
    {
        delete entry;
    }
    m_entries.clear();
}
} // namespace Vellum
