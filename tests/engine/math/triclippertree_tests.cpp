// The clipping tree of opaque-region meshes: triangles split by lines, clipped versions cached per set of
// lines, shared and deduplicated vertices, and the limits of 16-bit indices.
#include "engine/math/triclippertree.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using Vellum::Plane2DFlipped;
using Vellum::Plane2DFromPoints;
using Vellum::TriClipperNode;
using Vellum::TriClipperTree;
using Vellum::u16;
using Vellum::u32;
using VellumTest::ReportCapture;

namespace
{
// Builds small meshes, clips them with Find and compares the areas and index counts of the
// resulting nodes with values worked out by hand or by a separate polygon clipper. SetVerts
// creates the root node; Find then returns the node for the part inside all given lines, and a
// newly made node's next pointer leads to its outside sibling. Nodes hold only indices into the
// tree's one vertex list, so the area helpers need both tree and node. A split position divides a
// node's indices into translucent ones first and opaque ones after.
float TriangleArea(const Vector2& a, const Vector2& b, const Vector2& c)
{
    // Half the cross product of two edges. The absolute value makes winding irrelevant, so pieces
    // add up instead of cancelling.
    return std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
}

// The area of the node's triangles from index first to end.
float Area(const TriClipperTree& tree, const TriClipperNode& node, u32 first, u32 end)
{
    const auto& v = tree.GetVertices();
    const auto& idx = node.indices.values;
    float area = 0.0f;
    // Comparing i + 2 with end avoids the unsigned wrap that end - 2 would have for an empty node.
    for (u32 i = first; i + 2 < end; i += 3)
    {
        area += TriangleArea(v[idx[i]], v[idx[i + 1]], v[idx[i + 2]]);
    }
    return area;
}

// Unit square (0,0)-(1,1) as two opaque triangles.
struct SquareTree : testing::Test
{
    void SetUp() override
    {
        tree.onVertsChanged.Add(this, &SquareTree::OnVertsChanged);
        tree.SetVerts({0, 1, 2, 0, 2, 3}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 0);
        // SetVerts has already notified the listener, so the count restarts here and the tests see
        // only changes made by Find.
        changes = 0;
    }
    void OnVertsChanged(TriClipperTree* changed)
    {
        EXPECT_EQ(changed, &tree);
        ++changes;
    }

    TriClipperTree tree;
    int changes = 0;
};

TEST(TriClipperPlanes, LinesFromCornerPairsFaceIntoTheRectangle)
{
    // The normal is the direction turned clockwise, (dy, -dx): going up gives (1, 0), going right
    // gives (0, -1). The distance is the normal times a point on the line, so top has -1 * 0.75 =
    // -0.75.
    const Plane2D left = Plane2DFromPoints({0.25f, 0.0f}, {0.25f, 1.0f});
    EXPECT_FLOAT_EQ(left.normal.x, 1.0f);
    EXPECT_FLOAT_EQ(left.normal.y, 0.0f);
    EXPECT_FLOAT_EQ(left.distance, 0.25f);
    const Plane2D top = Plane2DFromPoints({0.0f, 0.75f}, {1.0f, 0.75f});
    EXPECT_FLOAT_EQ(top.normal.y, -1.0f);
    EXPECT_FLOAT_EQ(top.distance, -0.75f);
    EXPECT_GT(Vellum::Plane2DSignedDistance(top, {0.5f, 0.5f}), 0.0f);
    // Normal and distance must change sign together. With only the normal negated, the line would
    // move to y = -0.75.
    const Plane2D flipped = Plane2DFlipped(top);
    EXPECT_FLOAT_EQ(flipped.normal.y, 1.0f);
    EXPECT_FLOAT_EQ(flipped.distance, 0.75f);
}

TEST_F(SquareTree, FindKeepsThePartInsideAndCachesBothHalves)
{
    const Plane2D half = Plane2DFromPoints({0.5f, 0.0f}, {0.5f, 1.0f});
    u32 split = 99;
    TriClipperNode* node = tree.Find(&half, 1, &split);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(split, 0u);
    EXPECT_NEAR(Area(tree, *node, 0, node->IndexCount()), 0.5f, 1e-6f);
    for (u16 index : node->indices.values)
    {
        EXPECT_GE(tree.GetVertices()[index].x, 0.5f - 1e-6f);
    }
    // Root and two children, the inside child first, the root last.
    ASSERT_EQ(tree.GetNodeCount(), 3u);
    EXPECT_EQ(tree.GetHead(), node);
    EXPECT_EQ(node->next->next, tree.GetRoot(nullptr));
    EXPECT_NEAR(Area(tree, *node->next, 0, node->next->IndexCount()), 0.5f, 1e-6f);
    EXPECT_EQ(node->maxIdx, 65535);
    // The cut adds points on the bottom edge, the diagonal and the top edge, yet one Find gives
    // one notification.
    EXPECT_EQ(changes, 1);
}

TEST_F(SquareTree, RepeatedFindReusesTheNodeWithoutNewVertices)
{
    const Plane2D half = Plane2DFromPoints({0.5f, 0.0f}, {0.5f, 1.0f});
    TriClipperNode* first = tree.Find(&half, 1, nullptr);
    const size_t vertices = tree.GetVertices().size();
    // A rebuild would show as another pointer, more vertices, two more nodes or a second
    // notification.
    EXPECT_EQ(tree.Find(&half, 1, nullptr), first);
    EXPECT_EQ(tree.GetVertices().size(), vertices);
    EXPECT_EQ(tree.GetNodeCount(), 3u);
    EXPECT_EQ(changes, 1);
}

TEST_F(SquareTree, PlaneOrderDoesNotMatterAndLevelsAreReused)
{
    const Plane2D p = Plane2DFromPoints({0.5f, 0.0f}, {0.5f, 1.0f});   // keeps x >= 0.5, distance 0.5
    const Plane2D r = Plane2DFromPoints({0.75f, 1.0f}, {0.75f, 0.0f}); // keeps x <= 0.75, distance -0.75
    TriClipperNode* onlyR = tree.Find(&r, 1, nullptr);
    ASSERT_NE(onlyR, nullptr);
    ASSERT_EQ(tree.GetNodeCount(), 3u);

    // r sorts before p (smaller distance): [r] matches at offset 0 and one level appends p.
    const Plane2D pr[2] = {p, r};
    TriClipperNode* both = tree.Find(pr, 2, nullptr);
    ASSERT_NE(both, nullptr);
    // The root and the two children for r are reused, and cutting by p adds two: 3 + 2 = 5.
    // Starting again from the root would add more.
    EXPECT_EQ(tree.GetNodeCount(), 5u);
    ASSERT_EQ(both->planes.Count(), 2u);
    EXPECT_TRUE(Vellum::Plane2DIsNear(both->planes[0], r, 1e-6f));
    EXPECT_TRUE(Vellum::Plane2DIsNear(both->planes[1], p, 1e-6f));
    EXPECT_TRUE(Vellum::Plane2DIsNear(both->next->planes[1], Plane2DFlipped(p), 1e-6f));
    EXPECT_NEAR(Area(tree, *both, 0, both->IndexCount()), 0.25f, 1e-6f);

    const Plane2D rp[2] = {r, p};
    EXPECT_EQ(tree.Find(rp, 2, nullptr), both);
    EXPECT_EQ(tree.GetNodeCount(), 5u);
}

TEST_F(SquareTree, PrependingBuildsTheMissingLeadingPlane)
{
    const Plane2D p = Plane2DFromPoints({0.5f, 0.0f}, {0.5f, 1.0f});   // distance 0.5
    const Plane2D r = Plane2DFromPoints({0.75f, 1.0f}, {0.75f, 0.0f}); // distance -0.75, sorts first
    ASSERT_NE(tree.Find(&p, 1, nullptr), nullptr);
    const Plane2D both[2] = {p, r};
    // Only [p] is cached, but the sorted set is [r, p]. The cached node therefore matches the
    // tail, and one new level cuts it by r and puts r in front, again adding two nodes.
    TriClipperNode* node = tree.Find(both, 2, nullptr);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(tree.GetNodeCount(), 5u);
    EXPECT_TRUE(Vellum::Plane2DIsNear(node->planes[0], r, 1e-6f));
    EXPECT_TRUE(Vellum::Plane2DIsNear(node->next->planes[0], Plane2DFlipped(r), 1e-6f));
    EXPECT_NEAR(Area(tree, *node, 0, node->IndexCount()), 0.25f, 1e-6f);
}

TEST_F(SquareTree, ZeroPlanesGiveTheRoot)
{
    // With a count of 0 there are no planes to read, so a null pointer is accepted.
    EXPECT_EQ(tree.Find(nullptr, 0, nullptr), tree.GetRoot(nullptr));
    EXPECT_EQ(tree.GetNodeCount(), 1u);
}

TEST(TriClipperTree, CutThroughAVertexAddsOnePointAndTwoTriangles)
{
    TriClipperTree tree;
    tree.SetVerts({0, 1, 2}, {{0, 0}, {2, 0}, {0, 2}}, 0);
    const Plane2D diagonal = Plane2DFromPoints({0, 0}, {1, 1});
    TriClipperNode* inside = tree.Find(&diagonal, 1, nullptr);
    ASSERT_NE(inside, nullptr);
    // The line leaves through (1, 1) on the opposite edge, the only new point. It halves the
    // triangle's area of 2.
    EXPECT_EQ(tree.GetVertices().size(), 4u);
    EXPECT_EQ(inside->IndexCount(), 3u);
    EXPECT_EQ(inside->next->IndexCount(), 3u);
    EXPECT_NEAR(Area(tree, *inside, 0, 3), 1.0f, 1e-6f);
}

TEST(TriClipperTree, CutThroughTwoEdgesGivesOneAndTwoPieces)
{
    TriClipperTree tree;
    tree.SetVerts({0, 1, 2}, {{0, 0}, {2, 0}, {0, 2}}, 0);
    const Plane2D cut = Plane2DFromPoints({0.5f, 0.0f}, {0.5f, 1.0f}); // keeps x >= 0.5
    TriClipperNode* inside = tree.Find(&cut, 1, nullptr);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(tree.GetVertices().size(), 5u);
    // (2, 0) is alone inside: one piece there, two outside.
    EXPECT_EQ(inside->IndexCount(), 3u);
    EXPECT_EQ(inside->next->IndexCount(), 6u);
    // The inside piece is a right triangle with legs of 1.5, so 1.125; the outside keeps 2 - 1.125
    // = 0.875.
    EXPECT_NEAR(Area(tree, *inside, 0, 3), 1.125f, 1e-5f);
    EXPECT_NEAR(Area(tree, *inside->next, 0, 6), 0.875f, 1e-5f);
}

TEST(TriClipperTree, TriangleOnTheLineGoesInside)
{
    TriClipperTree tree;
    tree.SetVerts({0, 1, 2}, {{0, 0}, {1, 1}, {2, 2}}, 0);
    const Plane2D line = Plane2DFromPoints({0, 0}, {1, 1});
    TriClipperNode* inside = tree.Find(&line, 1, nullptr);
    ASSERT_NE(inside, nullptr);
    // Distance 0 counts as inside. The outside child is still created, but empty.
    EXPECT_EQ(inside->IndexCount(), 3u);
    EXPECT_EQ(inside->next->IndexCount(), 0u);
}

TEST(TriClipperTree, TranslucentPiecesLeadEachChild)
{
    // Two translucent triangles, then the first one again as opaque; the cut splits the first into three.
    TriClipperTree tree;
    // The last argument counts indices, not triangles: 6 makes the first two triangles
    // translucent. Both children must keep that order when triangles are cut, since a single
    // position marks the border.
    tree.SetVerts({0, 1, 2, 3, 4, 5, 0, 1, 2}, {{0, 0}, {2, 0}, {0, 2}, {3, 0}, {4, 0}, {3, 1}}, 6);
    const Plane2D cut = Plane2DFromPoints({1.5f, 1.0f}, {1.5f, 0.0f}); // keeps x <= 1.5
    u32 split = 0;
    TriClipperNode* inside = tree.Find(&cut, 1, &split);
    ASSERT_NE(inside, nullptr);
    // Inside: two pieces of the first triangle, translucent, then the same two opaque.
    EXPECT_EQ(split, 6u);
    EXPECT_EQ(inside->IndexCount(), 12u);
    // Outside: one piece of the first and the whole second triangle, then one opaque piece.
    EXPECT_EQ(inside->next->splitIdx, 6u);
    EXPECT_EQ(inside->next->IndexCount(), 9u);
}

TEST(TriClipperTree, NearbyVerticesShareAnIndex)
{
    TriClipperTree tree;
    tree.SetVerts({0, 1, 2}, {{0, 0}, {1, 0}, {0, 1}}, 0);
    ReportCapture capture;
    // An offset of 0.5e-5 is merged with vertex 1, while 2e-5 gets the new index 3. Floats near 1
    // are about 1.2e-7 apart, so both offsets survive rounding.
    EXPECT_EQ(tree.AddVertex({1.0f + 0.5e-5f, 0.0f}), 1);
    EXPECT_EQ(tree.AddVertex({1.0f + 2e-5f, 0.0f}), 3);
    EXPECT_EQ(tree.GetVertices().size(), 4u);
    EXPECT_EQ(capture.Assertions(), 0u);
}

// The area of triangle (a, b, c) inside the rectangle, by clipping it as a polygon against each edge.
float ClippedArea(Vector2 a, Vector2 b, Vector2 c, float x0, float x1, float y0, float y1)
{
    std::vector<Vector2> poly = {a, b, c};
    // Walks the polygon's edges, keeping each inside corner and adding a crossing where an edge
    // changes sides. An empty polygon skips the loop, so the modulo never divides by zero.
    auto clip = [&poly](auto inside, auto cross)
    {
        std::vector<Vector2> out;
        for (size_t i = 0; i < poly.size(); ++i)
        {
            const Vector2 p = poly[i];
            const Vector2 q = poly[(i + 1) % poly.size()];
            if (inside(p))
            {
                out.push_back(p);
            }
            if (inside(p) != inside(q))
            {
                out.push_back(cross(p, q));
            }
        }
        poly = out;
    };
    // The divisor is not zero, because cross is called only when p and q lie on different sides of
    // the bound. From x 0 to x 2 with a bound at 0.5, the factor is 0.25.
    auto atX = [](float x)
    { return [x](Vector2 p, Vector2 q) { return p + (q - p) * ((x - p.x) / (q.x - p.x)); }; };
    auto atY = [](float y)
    { return [y](Vector2 p, Vector2 q) { return p + (q - p) * ((y - p.y) / (q.y - p.y)); }; };
    clip([x0](Vector2 p) { return p.x >= x0; }, atX(x0));
    clip([x1](Vector2 p) { return p.x <= x1; }, atX(x1));
    clip([y0](Vector2 p) { return p.y >= y0; }, atY(y0));
    clip([y1](Vector2 p) { return p.y <= y1; }, atY(y1));
    float area = 0.0f;
    // A convex polygon can be summed as a fan from its first corner. Fewer than three corners
    // leave the area at 0.
    for (size_t i = 2; i < poly.size(); ++i)
    {
        area += TriangleArea(poly[0], poly[i - 1], poly[i]);
    }
    return area;
}

TEST(TriClipperTree, RandomRectangleClipsMatchPolygonClipping)
{
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<Vector2> vertices;
    std::vector<u16> indices;
    for (int t = 0; t < 12; ++t)
    {
        for (int k = 0; k < 3; ++k)
        {
            // The index is taken before the vertex is added, so it equals the new vertex's
            // position. No two triangles share an index.
            indices.push_back(u16(vertices.size()));
            vertices.push_back({unit(random), unit(random)});
        }
    }
    const u32 translucent = 18;
    TriClipperTree tree;
    tree.SetVerts(indices, vertices, translucent);

    // The same tree serves all rounds, so later clips run against the nodes and vertices cached by
    // earlier ones.
    for (int round = 0; round < 40; ++round)
    {
        // The halves do not overlap, so x0 cannot exceed x1, nor y0 exceed y1.
        const float x0 = unit(random) * 0.5f, x1 = 0.5f + unit(random) * 0.5f;
        const float y0 = unit(random) * 0.5f, y1 = 0.5f + unit(random) * 0.5f;
        const Vector2 c0(x0, y0), c1(x0, y1), c2(x1, y1), c3(x1, y0);
        // The corner order matters: c0 to c1 goes up and keeps x >= x0, c1 to c2 goes right and
        // keeps y <= y1, and so on round. The opposite order would keep the outer side of each
        // edge.
        const Plane2D planes[4] = {Plane2DFromPoints(c0, c1), Plane2DFromPoints(c1, c2),
                                   Plane2DFromPoints(c2, c3), Plane2DFromPoints(c3, c0)};
        u32 split = 0;
        TriClipperNode* inside = tree.Find(planes, 4, &split);
        ASSERT_NE(inside, nullptr);
        for (u16 index : inside->indices.values)
        {
            const Vector2 v = tree.GetVertices()[index];
            EXPECT_TRUE(v.x >= x0 - 1e-4f && v.x <= x1 + 1e-4f && v.y >= y0 - 1e-4f && v.y <= y1 + 1e-4f);
        }
        float expectedTranslucent = 0.0f;
        float expectedOpaque = 0.0f;
        for (u32 i = 0; i < indices.size(); i += 3)
        {
            const float area = ClippedArea(vertices[indices[i]], vertices[indices[i + 1]],
                                           vertices[indices[i + 2]], x0, x1, y0, y1);
            (i < translucent ? expectedTranslucent : expectedOpaque) += area;
        }
        // The two parts are compared separately, so a piece filed on the wrong side of split fails
        // even when the total area is right.
        EXPECT_NEAR(Area(tree, *inside, 0, split), expectedTranslucent, 1e-4f) << "round " << round;
        EXPECT_NEAR(Area(tree, *inside, split, inside->IndexCount()), expectedOpaque, 1e-4f)
            << "round " << round;
    }
}

TEST(TriClipperTree, MisuseAndBadMeshesAreReported)
{
    TriClipperTree empty;
    ReportCapture capture;
    const Plane2D line = Plane2DFromPoints({0, 0}, {0, 1});
    u32 split = 7;
    // Without SetVerts there is no root to match. The result is null, and split is overwritten
    // with 0.
    EXPECT_EQ(empty.Find(&line, 1, &split), nullptr);
    EXPECT_EQ(split, 0u);
    EXPECT_TRUE(capture.HasCondition("match != NULL"));

    // An index past the vertex list drops its triangle, so nothing reads past the vertices.
    TriClipperTree tree;
    tree.SetVerts({0, 1, 2, 0, 1, 9, 0, 2, 1}, {{0, 0}, {1, 0}, {0, 1}}, 6);
    // The triangle with index 9 was among the translucent ones, so dropping it takes 3 from both
    // the index count and the split: 9 to 6 and 6 to 3.
    EXPECT_EQ(tree.GetRoot(&split)->IndexCount(), 6u);
    EXPECT_EQ(split, 3u);
    EXPECT_EQ(capture.Assertions(), 2u);

    tree.BeginUpdate();
    tree.BeginUpdate();
    // The update state is a flag and not a depth counter: the nested begin is reported, and so is
    // the second end.
    EXPECT_TRUE(capture.HasCondition("m_inUpdate == false"));
    tree.EndUpdate();
    tree.EndUpdate();
    EXPECT_TRUE(capture.HasCondition("m_inUpdate == true"));
}

// Changes the tree from inside its own notification. The position depends on calls, so a repeated
// call would add a new point instead of merging with an earlier one.
struct ChangingListener
{
    TriClipperTree* tree;
    int calls = 0;
    void OnChanged(TriClipperTree*)
    {
        ++calls;
        tree->AddVertex({float(calls) * 10.0f, 5.0f});
    }
};

TEST(TriClipperTree, ChangesFromTheChangeListenerAreReportedNotAnnounced)
{
    TriClipperTree tree;
    ChangingListener listener{&tree};
    tree.onVertsChanged.Add(&listener, &ChangingListener::OnChanged);
    ReportCapture capture;
    tree.SetVerts({0, 1, 2}, {{0, 0}, {1, 0}, {0, 1}}, 0);
    // The nested AddVertex does not call the listener again; otherwise the two would call each
    // other without end.
    EXPECT_EQ(listener.calls, 1);
    EXPECT_TRUE(capture.HasMessage("Verts were change in a callback informing of a previous change, this is "
                                   "disregarded as it could cause infinite loops!"));
}

TEST(TriClipperTree, ClipNeedingTooManyVerticesIsRefused)
{
    // A full vertex list: any clip that needs a new point is refused and nothing is cached.
    std::vector<Vector2> vertices;
    for (u32 i = 0; i < Vellum::kTriClipperMaxVertices; ++i)
    {
        vertices.push_back({float(i % 256) / 256.0f, float(i / 256) / 256.0f});
    }
    // The first three entries become the triangle to clip. The fourth is the middle of its long
    // edge, ready for the last cut of this test.
    vertices[0] = {0.0f, 0.0f};
    vertices[1] = {2.0f, 0.0f};
    vertices[2] = {0.0f, 2.0f};
    vertices[3] = {1.0f, 1.0f};
    TriClipperTree tree;
    tree.SetVerts({0, 1, 2}, vertices, 0);
    // The cut runs halfway between two grid columns, 1/512 (about 0.002) from the nearest
    // vertices. That is far beyond the distance at which points merge, so new points are needed.
    const Plane2D cut = Plane2DFromPoints({0.5f + 1.0f / 512.0f, 0.0f}, {0.5f + 1.0f / 512.0f, 1.0f});
    ReportCapture capture;
    u32 split = 5;
    EXPECT_EQ(tree.Find(&cut, 1, &split), nullptr);
    EXPECT_EQ(split, 0u);
    EXPECT_TRUE(capture.HasMessage("Far too many indices allocated for this index type"));
    // Only the root remains, so the refused clip left no half-built children behind.
    EXPECT_EQ(tree.GetNodeCount(), 1u);
    EXPECT_EQ(tree.GetVertices().size(), size_t(Vellum::kTriClipperMaxVertices));

    // A clip whose points all exist already still works.
    const Plane2D onVertices = Plane2DFromPoints({0, 0}, {1, 1});
    // The line runs from corner (0, 0) to the existing vertex (1, 1), so the split triangle reuses
    // indices and the full list does not matter.
    EXPECT_NE(tree.Find(&onVertices, 1, nullptr), nullptr);
}
} // namespace
