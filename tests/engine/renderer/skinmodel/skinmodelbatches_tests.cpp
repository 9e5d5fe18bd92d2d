// Splitting skinned meshes into draw batches within a bone limit: first fit, contiguous runs, weights named
// by palette slot, and the vertices that belong to no triangle.
#include "engine/renderer/skinmodel/skinmodelfile.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A model of boneCount bones (the root and bones 1.. under it) and one mesh.
std::unique_ptr<SkinModelFile> ModelWithBones(u32 boneCount)
{
    std::unique_ptr<SkinModelFile> model = std::make_unique<SkinModelFile>();
    model->AddRootBone();
    for (u32 b = 1; b < boneCount; ++b)
    {
        model->GetBones().emplace_back(AsciiString("b") + AsciiString(std::to_string(b).c_str()),
                                       AsciiString(SkinModelFile::kSceneRootName));
    }
    model->GetMeshes().push_back(std::make_unique<SkinModelFileMesh>());
    return model;
}

// A triangle whose corners are weighted to the given bones (each corner to up to three of them, evenly);
// the corners' x positions are the triangle's number, so moved triangles can be recognised.
void AddTriangle(SkinModelFileMesh& mesh, const std::vector<std::vector<u32>>& cornerBones)
{
    const float number = float(mesh.m_vertices.size() / 3);
    for (const std::vector<u32>& bones : cornerBones)
    {
        SkinModelVertex vertex;
        vertex.position = Vector3T<float>(number, 0.0f, 0.0f);
        for (u32 bone : bones)
        {
            vertex.weights.push_back(SkinModelBoneIndex{1.0f / float(bones.size()), bone});
        }
        mesh.m_vertices.push_back(vertex);
    }
}

// Every vertex of every batch names a slot of its palette; returns the model bones each vertex names, in
// vertex order, so a test can compare them with what the triangles asked for.
std::vector<std::vector<s32>> BonesThroughPalettes(const SkinModelFileMesh& mesh)
{
    std::vector<std::vector<s32>> bones(mesh.m_vertices.size());
    u32 next = 0;
    for (const std::unique_ptr<SkinModelDrawBatch>& batch : mesh.m_drawBatches)
    {
        EXPECT_EQ(batch->firstVertex, next);
        next += batch->vertexCount;
        for (u32 v = batch->firstVertex; v < batch->firstVertex + batch->vertexCount; ++v)
        {
            for (const SkinModelBoneIndex& weight : mesh.m_vertices[v].weights)
            {
                EXPECT_LT(weight.boneIndex, batch->palette.size());
                bones[v].push_back(batch->palette[weight.boneIndex]);
            }
        }
    }
    return bones;
}
} // namespace

TEST(SkinModelBatches, TwelveBonesSplitIntoPalettesOfAtMostNine)
{
    std::unique_ptr<SkinModelFile> model = ModelWithBones(13);
    SkinModelFileMesh& mesh = *model->GetMeshes()[0];
    // Alternating triangles of two groups of six bones.
    for (u32 t = 0; t < 8; ++t)
    {
        const u32 base = t % 2 == 0 ? 1 : 7;
        AddTriangle(mesh, {{base, base + 1}, {base + 2, base + 3}, {base + 4, base + 5}});
    }
    model->BuildDrawBatches(9);
    ASSERT_EQ(mesh.m_drawBatches.size(), 2u);
    for (const std::unique_ptr<SkinModelDrawBatch>& batch : mesh.m_drawBatches)
    {
        EXPECT_LE(batch->palette.size(), 9u);
        EXPECT_EQ(batch->vertexCount, 12u);
    }
    const std::vector<std::vector<s32>> bones = BonesThroughPalettes(mesh);
    for (u32 v = 0; v < mesh.m_vertices.size(); ++v)
    {
        // Triangles keep their order within a batch: the first batch holds the even ones.
        const u32 triangle = u32(mesh.m_vertices[v].position.x);
        const s32 base = triangle % 2 == 0 ? 1 : 7;
        EXPECT_EQ(triangle % 2, v < 12 ? 0u : 1u);
        EXPECT_EQ(bones[v][0], base + s32(v % 3) * 2) << "vertex " << v;
    }
}

TEST(SkinModelBatches, AmpleLimitKeepsOneBatchInVertexOrder)
{
    std::unique_ptr<SkinModelFile> model = ModelWithBones(5);
    SkinModelFileMesh& mesh = *model->GetMeshes()[0];
    AddTriangle(mesh, {{3}, {1}, {3}});
    AddTriangle(mesh, {{4}, {2}, {1}});
    // A seventh vertex belongs to no triangle.
    mesh.m_vertices.push_back(SkinModelVertex());
    mesh.m_vertices.back().position = Vector3T<float>(99.0f, 0.0f, 0.0f);
    mesh.m_vertices.back().weights = {{1.0f, 4}};
    model->BuildDrawBatches(44);
    ASSERT_EQ(mesh.m_drawBatches.size(), 1u);
    EXPECT_EQ(mesh.m_drawBatches[0]->firstVertex, 0u);
    EXPECT_EQ(mesh.m_drawBatches[0]->vertexCount, 6u);
    EXPECT_EQ(mesh.m_drawBatches[0]->palette, (std::vector<s32>{3, 1, 4, 2}));
    EXPECT_EQ(mesh.m_vertices[3].position.x, 1.0f);
    EXPECT_EQ(mesh.m_vertices[6].position.x, 99.0f);
    EXPECT_EQ(mesh.m_vertices[6].weights[0].boneIndex, 4u) << "outside every batch, never renamed";
}

TEST(SkinModelBatches, TriangleThatDoesNotFitLeavesItsFirstNewBoneBehind)
{
    std::unique_ptr<SkinModelFile> model = ModelWithBones(12);
    SkinModelFileMesh& mesh = *model->GetMeshes()[0];
    // Eight bones in the first batch, then a triangle needing bones 9 and 10.
    AddTriangle(mesh, {{1, 2, 3}, {4, 5, 6}, {7, 8}});
    AddTriangle(mesh, {{9}, {10}, {9}});
    model->BuildDrawBatches(9);
    ASSERT_EQ(mesh.m_drawBatches.size(), 2u);
    EXPECT_EQ(mesh.m_drawBatches[0]->palette, (std::vector<s32>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(mesh.m_drawBatches[0]->vertexCount, 3u);
    EXPECT_EQ(mesh.m_drawBatches[1]->palette, (std::vector<s32>{9, 10}));
    EXPECT_EQ(mesh.m_drawBatches[1]->firstVertex, 3u);
}

TEST(SkinModelBatches, TriangleBeyondAnyPaletteIsReportedAndLeftOut)
{
    std::unique_ptr<SkinModelFile> model = ModelWithBones(10);
    SkinModelFileMesh& mesh = *model->GetMeshes()[0];
    AddTriangle(mesh, {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}});
    ReportCapture capture;
    model->BuildDrawBatches(4);
    EXPECT_EQ(capture.Assertions(), 1u);
    u32 batched = 0;
    for (const std::unique_ptr<SkinModelDrawBatch>& batch : mesh.m_drawBatches)
    {
        EXPECT_LE(batch->palette.size(), 4u);
        batched += batch->vertexCount;
    }
    EXPECT_EQ(batched, 0u);
}
