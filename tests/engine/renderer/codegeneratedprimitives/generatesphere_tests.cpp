// The generated sphere: its counts, its first corners, winding, normals, colours and the counts it refuses.
#include "engine/renderer/codegeneratedprimitives/generatesphere.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vellum;
using VellumTest::ReportCapture;

TEST(GenerateSphere, EightByEightSphereHasTheExpectedTriangles)
{
    const std::unique_ptr<BinModelFile> file = GenerateSphere(1.0f, 8, 8);
    ASSERT_NE(file, nullptr);
    EXPECT_STREQ(file->GetName().c_str(), "CodeGenSphere");
    ASSERT_EQ(file->GetMeshCount(), 1u);
    const BinModelFileMesh& mesh = *file->GetMesh(0);
    EXPECT_TRUE(mesh.m_name.IsEmpty());
    EXPECT_STREQ(mesh.m_material.GetName().c_str(), "defaultMaterial");
    // The count is (rings - 1) * segments * 6: 7 * 8 * 6 = 336 vertices, three for each of the 112
    // triangles, with none shared.
    ASSERT_EQ(mesh.m_vertices.size(), 336u);
    EXPECT_EQ(mesh.m_centres.size(), 112u);
    // Each sorted list holds all the triangles in its own order, so none may be shorter than the
    // full count.
    for (const std::vector<BinModelTriangle>& list : mesh.m_sortedTriangles)
    {
        EXPECT_EQ(list.size(), 112u);
    }
    EXPECT_TRUE(mesh.m_bounds.IsEmpty()) << "bounds are only computed when a file is read";

    u32 flat = 0;
    u32 outward = 0;
    for (u32 t = 0; t < 112; ++t)
    {
        const Vector3T<float>& a = mesh.m_vertices[3 * t].position;
        const Vector3T<float> ab = mesh.m_vertices[3 * t + 1].position - a;
        const Vector3T<float> ac = mesh.m_vertices[3 * t + 2].position - a;
        // The cross product of two edges. Its length is twice the triangle's area, and its
        // direction follows the winding, not the stored normals.
        const Vector3T<float> normal(ab.y * ac.z - ab.z * ac.y, ab.z * ac.x - ab.x * ac.z,
                                     ab.x * ac.y - ab.y * ac.x);
        // Flat triangles must be set aside first, since a near-zero cross product has no useful
        // direction.
        if (normal.Length() < 1e-5f)
        {
            ++flat;
        }
        else if (normal.Dot(mesh.m_centres[t]) > 0.0f)
        {
            ++outward;
        }
    }
    // 28 + 84 = 112, the full count, so no triangle faces inward.
    EXPECT_EQ(flat, 28u);
    EXPECT_EQ(outward, 84u);
}

TEST(GenerateSphere, CornersNormalsTexCoordsAndColours)
{
    // The radius is not 1 and the two counts differ, so a missing scale or swapped counts would
    // show: swapped, 8 * 6 * 6 = 288 vertices instead of 270.
    const float radius = 2.5f;
    const std::unique_ptr<BinModelFile> file = GenerateSphere(radius, 6, 9);
    ASSERT_NE(file, nullptr);
    const std::vector<BinModelVertex>& v = file->GetMesh(0)->m_vertices;
    ASSERT_EQ(v.size(), 5u * 6u * 9u);
    // The first triangle starts and ends at the lower pole and reaches row 1.
    EXPECT_NEAR(v[0].position.y, -radius, 1e-5f);
    EXPECT_NEAR(v[2].position.y, -radius, 1e-5f);
    // Sums the absolute values so that x and z cannot cancel out; both must be near zero at the
    // pole.
    EXPECT_NEAR(std::abs(v[0].position.x) + std::abs(v[0].position.z), 0.0f, 1e-5f);
    EXPECT_GT(v[1].position.y, -radius + 0.1f);
    EXPECT_EQ(v[0].texCoord, Vector2T<float>(0, 0));
    EXPECT_EQ(v[1].texCoord, Vector2T<float>(1, 1));
    EXPECT_EQ(v[2].texCoord, Vector2T<float>(1, 0));
    for (const BinModelVertex& vertex : v)
    {
        EXPECT_NEAR(vertex.normal.Length(), 1.0f, 1e-5f);
        // Position equals normal times radius only if the sphere is centred on the origin and its
        // normals point outward.
        EXPECT_NEAR((vertex.position - vertex.normal * radius).Length(), 0.0f, 1e-5f);
        EXPECT_TRUE(vertex.texCoord.x == 0.0f || vertex.texCoord.x == 1.0f);
        EXPECT_TRUE(vertex.texCoord.y == 0.0f || vertex.texCoord.y == 1.0f);
        // White is 255 in each component here, not 1 as in the vertices of the converted models.
        EXPECT_EQ(vertex.colour, Vector4T<float>(255, 255, 255, 255));
    }
}

TEST(GenerateSphere, CountsThatCannotMakeASphereAreRefused)
{
    struct Case
    {
        u32 rings;
        u32 segments;
        const char* logged;
    };
    // The first two cases each break one of the minimum counts. The third passes them, but 199 *
    // 200 * 6 = 238800 vertices are too many.
    for (const Case c :
         {Case{1, 8, "at least 2 rings and 2 segments"}, Case{8, 0, "at least 2 rings and 2 segments"},
          Case{200, 200, "more vertices than one mesh holds"}})
    {
        // A fresh capture for each case, so a message from an earlier one cannot satisfy the
        // check.
        ReportCapture capture;
        EXPECT_EQ(GenerateSphere(1.0f, c.rings, c.segments), nullptr) << c.rings << " x " << c.segments;
        EXPECT_TRUE(capture.MessageContains(c.logged)) << c.rings << " x " << c.segments;
    }
    // The smallest counts allowed, showing that the limit of 2 is itself accepted.
    EXPECT_NE(GenerateSphere(1.0f, 2, 2), nullptr);
}
