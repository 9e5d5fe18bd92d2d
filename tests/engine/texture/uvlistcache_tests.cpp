// The cache of clipping trees of texture clip meshes: one entry per file name, built once, rebuilt when a
// different mesh arrives under the same name, never shared through a missing or colliding hash, emptied by
// Clear.
#include "engine/texture/textureclipmesh.h"
#include "engine/texture/uvlistcache.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Vellum::UVListCache;
using VellumTest::ReportCapture;

namespace
{
// Feeds small meshes to the cache and judges the result by two things: whether two requests return
// the same entry pointer, and how many indices the root of the entry's tree holds. The default
// mesh has 6 indices and the altered one 3, so the count tells which mesh a tree was built from.
// Hash and name are set independently, which lets a test give two names one hash. Entries for
// meshes with hash 0 are counted apart from the others.
struct TestMesh : Vellum::TextureClipMesh
{
    explicit TestMesh(Vellum::u32 hash, const char* name = "") : hash(hash), name(name)
    {
        // A unit square cut into two triangles along the diagonal from (0, 0) to (1, 1).
        m_clipVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m_clipIndices = {0, 1, 2, 0, 2, 3};
        // Comes back through GetRoot as the split value, which is how a test sees that it reached
        // the tree.
        m_clipValue = 3;
    }
    Vellum::u32 GetNameHash() const override { return hash; }
    Vellum::AsciiString GetFileName() const override { return name; }
    Vellum::u32 hash;
    Vellum::AsciiString name;
};

TEST(UVListCache, OneEntryPerHashBuiltOnce)
{
    UVListCache cache;
    TestMesh mesh(0x1234);
    Vellum::UVList_CacheData* entry = cache.GetCachedUVInformation(mesh);
    ASSERT_NE(entry, nullptr);
    Vellum::u32 split = 0;
    Vellum::TriClipperNode* root = entry->GetTree().GetRoot(&split);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->IndexCount(), 6u);
    EXPECT_EQ(split, 3u);
    EXPECT_EQ(entry->m_rendererValue0, 0u);
    EXPECT_FALSE(entry->m_rendererFlag);

    // Found again without a rebuild: nodes clipped in between survive.
    const Plane2D half = Vellum::Plane2DFromPoints({0.5f, 0}, {0.5f, 1});
    // Clips the square along the vertical line x = 0.5, which gives the tree a node that the mesh
    // alone did not.
    Vellum::TriClipperNode* clipped = entry->GetTree().Find(&half, 1, nullptr);
    EXPECT_EQ(cache.GetCachedUVInformation(mesh), entry);
    EXPECT_EQ(entry->GetTree().Find(&half, 1, nullptr), clipped);
    EXPECT_EQ(cache.GetEntryCount(), 1u);

    // Pointers into the cache taken above are not used past this point; the next request has to
    // build a new entry.
    cache.Clear();
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    EXPECT_NE(cache.GetCachedUVInformation(mesh), nullptr);
    EXPECT_EQ(cache.GetEntryCount(), 1u);
}

TEST(UVListCache, EntriesAreSharedOnlyByTheSameFileName)
{
    struct Case
    {
        TestMesh other;
        bool shared;
        const char* why;
    };
    // Each row is compared with a mesh of hash 0x1234 named "textures/fruit.tex". The second row
    // has that same hash, so the cache must compare names too before it shares an entry.
    const Case cases[] = {
        {TestMesh(0x1234, "Textures\\Fruit.tex"), true, "the same name, letter case and separators aside"},
        {TestMesh(0x1234, "textures/melon.tex"), false, "another name with a colliding hash"},
        {TestMesh(0x5678, "textures/fruit.tex"), false, "another hash"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // A new cache for each row, so the count starts at zero: 1 means shared, 2 means an entry
        // of its own.
        UVListCache cache;
        TestMesh first(0x1234, "textures/fruit.tex");
        Vellum::UVList_CacheData* entry = cache.GetCachedUVInformation(first);
        EXPECT_EQ(cache.GetCachedUVInformation(c.other) == entry, c.shared);
        EXPECT_EQ(cache.GetEntryCount(), c.shared ? 1u : 2u);
    }
}

TEST(UVListCache, AChangedMeshUnderTheSameNameRebuildsTheTree)
{
    UVListCache cache;
    TestMesh mesh(0x1234, "textures/fruit.tex");
    Vellum::UVList_CacheData* entry = cache.GetCachedUVInformation(mesh);
    mesh.m_clipIndices = {0, 1, 2};
    // The entry stays at its address while its tree is replaced, so a holder of the entry sees the
    // new tree.
    EXPECT_EQ(cache.GetCachedUVInformation(mesh), entry);
    EXPECT_EQ(entry->GetTree().GetRoot(nullptr)->IndexCount(), 3u);
}

TEST(UVListCache, MeshesWithoutAHashAreReportedAndNeverShareATree)
{
    UVListCache cache;
    TestMesh first(0);
    TestMesh second(0);
    // Three indices instead of six, so a tree shared by mistake would show in the counts below.
    second.m_clipIndices = {0, 1, 2};
    ReportCapture capture;
    Vellum::UVList_CacheData* entry = cache.GetCachedUVInformation(first);
    EXPECT_TRUE(capture.HasMessage("Error: Can not retrieve cache object with hash of 0"));
    Vellum::UVList_CacheData* other = cache.GetCachedUVInformation(second);
    EXPECT_NE(other, entry);
    EXPECT_EQ(entry->GetTree().GetRoot(nullptr)->IndexCount(), 6u);
    EXPECT_EQ(other->GetTree().GetRoot(nullptr)->IndexCount(), 3u);
    // Each mesh keeps its own tree, and nothing is cached under the hash 0.
    EXPECT_EQ(cache.GetCachedUVInformation(first), entry);
    // Two meshes were asked for three times in all, yet there are two unnamed entries: the
    // repeated request found its own.
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    EXPECT_EQ(cache.GetUnnamedEntryCount(), 2u);

    // An entry offered for a mesh without a hash is reported and stays the caller's.
    Vellum::UVList_CacheData offered(first);
    // The offered entry is a local of this test, so the cache must not keep a pointer to it.
    cache.Insert(first, &offered);
    EXPECT_TRUE(capture.HasMessage("Error: Has is not set correctly for this texture"));
    EXPECT_EQ(cache.GetEntryCount(), 0u);

    cache.Clear();
    EXPECT_EQ(cache.GetUnnamedEntryCount(), 0u);
}
} // namespace
