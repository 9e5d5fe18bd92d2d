// The index layout of a static mesh: the octant lists end to end, their byte offsets and lengths, and the
// octant order shared with the scene graph.
#include "engine/renderer/scenegraph/zephrane/staticindexlayout.h"
#include "engine/renderer/scenegraph/scenegraph.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// A finalised mesh of vertexCount vertices spread along a diagonal, so every list differs from the next.
BinModelFileMesh DiagonalMesh(u32 vertexCount)
{
    BinModelFileMesh mesh;
    mesh.m_vertices.resize(vertexCount);
    for (u32 i = 0; i < vertexCount; ++i)
    {
        const float f = float(i);
        mesh.m_vertices[i].position = Vector3T<float>(f, -0.5f * f, 0.25f * f * f);
    }
    EXPECT_TRUE(mesh.Finalise());
    return mesh;
}
} // namespace

TEST(StaticIndexLayout, OctantListsLieEndToEndInOctantOrder)
{
    const BinModelFileMesh mesh = DiagonalMesh(600);
    const StaticIndexLayout layout(mesh);
    EXPECT_EQ(layout.GetByteSize(), 16u * 600u);
    EXPECT_EQ(layout.GetByteOffset(5), 6000u) << "octant 5 of 600 vertices";
    for (int octant = 0; octant < 8; ++octant)
    {
        EXPECT_EQ(layout.GetByteOffset(octant), u32(octant) * 1200u);
        ASSERT_EQ(layout.GetIndexCount(octant), 600u);
        const BinModelTriangle& last = mesh.m_sortedTriangles[octant].back();
        const u32 end = (layout.GetByteOffset(octant) / 2) + layout.GetIndexCount(octant);
        EXPECT_EQ(layout.GetIndices()[end - 1], last.index[2]) << octant;
    }
}

TEST(StaticIndexLayout, EachListKeepsItsOwnLength)
{
    // 601 vertices: the last one belongs to no whole triangle, so each list holds 600 indices, not 601.
    const StaticIndexLayout partial(DiagonalMesh(601));
    EXPECT_EQ(partial.GetIndexCount(7), 600u);
    EXPECT_EQ(partial.GetByteOffset(7), 7u * 1200u);
    EXPECT_EQ(partial.GetIndices().size(), 8u * 600u);

    // A mesh whose lists were never built draws nothing.
    BinModelFileMesh unsorted;
    unsorted.m_vertices.resize(9);
    const StaticIndexLayout empty(unsorted);
    EXPECT_EQ(empty.GetByteSize(), 0u);
    EXPECT_EQ(empty.GetIndexCount(3), 0u);
}

TEST(StaticIndexLayout, OctantOutsideTheEightIsReportedAndDrawsNothing)
{
    ReportCapture capture;
    const StaticIndexLayout layout(DiagonalMesh(30));
    EXPECT_EQ(layout.GetIndexCount(8), 0u);
    EXPECT_EQ(layout.GetByteOffset(-1), 0u);
    EXPECT_EQ(capture.Assertions(), 2u);
}

TEST(StaticIndexLayout, MeshListOrderIsTheSceneGraphsOctantOrder)
{
    // The list a surface draws is picked by the scene graph's octant index.
    for (u32 k = 0; k < 8; ++k)
    {
        EXPECT_EQ(BinModelFileMesh::GetSortDirection(k), SceneGraph::kOctantSigns[k]) << k;
        EXPECT_EQ(SceneGraph::OctantOf(SceneGraph::kOctantSigns[k]), int(k));
    }
}
