// The cache of clipping trees of texture clip meshes: one entry per name hash, built once, rebuilt when a
// different mesh arrives under the same hash, emptied by Clear.
#include "engine/texture/textureclipmesh.h"
#include "engine/texture/uvlistcache.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using Vellum::UVListCache;
using VellumTest::ReportCapture;

namespace
{
struct TestMesh : Vellum::TextureClipMesh
{
    explicit TestMesh(Vellum::u32 hash) : hash(hash)
    {
        m_clipVertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        m_clipIndices = {0, 1, 2, 0, 2, 3};
        m_clipValue = 3;
    }
    Vellum::u32 GetNameHash() const override { return hash; }
    Vellum::u32 hash;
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
    Vellum::TriClipperNode* clipped = entry->GetTree().Find(&half, 1, nullptr);
    EXPECT_EQ(cache.GetCachedUVInformation(mesh), entry);
    EXPECT_EQ(entry->GetTree().Find(&half, 1, nullptr), clipped);
    EXPECT_EQ(cache.GetEntryCount(), 1u);

    cache.Clear();
    EXPECT_EQ(cache.GetEntryCount(), 0u);
    EXPECT_NE(cache.GetCachedUVInformation(mesh), nullptr);
    EXPECT_EQ(cache.GetEntryCount(), 1u);
}

TEST(UVListCache, MeshesWithoutAHashAreReportedAndShareOneEntry)
{
    UVListCache cache;
    TestMesh first(0);
    TestMesh second(0);
    second.m_clipIndices = {0, 1, 2};
    ReportCapture capture;
    Vellum::UVList_CacheData* entry = cache.GetCachedUVInformation(first);
    EXPECT_TRUE(capture.HasMessage("Error: Can not retrieve cache object with hash of 0"));
    EXPECT_TRUE(capture.HasMessage("Error: Has is not set correctly for this texture"));

    // The same entry, but its tree now describes the mesh asked for.
    EXPECT_EQ(cache.GetCachedUVInformation(second), entry);
    EXPECT_EQ(entry->GetTree().GetRoot(nullptr)->IndexCount(), 3u);
    EXPECT_EQ(capture.Warnings(), 1u);
}
} // namespace
