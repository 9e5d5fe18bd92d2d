// Clipping hulls: rectangle hulls, transforms (mirrored ones included), point containment, rectangle
// classification and the clipping of one hull by another.
#include "engine/userinterface/cliphull.h"
#include "engine/userinterface/uicomponenttransform.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
using Rect = VellumRectangleT<float>;
using V2 = Vector2T<float>;
using V3 = Vector3T<float>;

ClipHull RectHull(float left, float top, float right, float bottom)
{
    ClipHull hull;
    MakeRectHull(Rect(left, top, right, bottom), hull);
    return hull;
}

// Keeps x and y and drops the other vertex fields. The vertex order is kept as well, so comparing
// two results also compares where each hull starts and which way it runs.
std::vector<V2> Points(const ClipHull& hull)
{
    std::vector<V2> points;
    for (u32 i = 0; i < hull.Size(); ++i)
    {
        points.emplace_back(hull[i].x, hull[i].y);
    }
    return points;
}

// Gives the part of subject that lies inside clip. The output and scratch hulls are fresh on each
// call and share no memory with an input, so the aliasing test calls IntersectHulls directly.
std::vector<V2> Intersect(const ClipHull& clip, const ClipHull& subject)
{
    ClipHull out;
    ClipHull scratch;
    IntersectHulls(clip, subject, out, scratch);
    return Points(out);
}
} // namespace

TEST(ClipHull, RectHullRunsClockwiseFromTheTopLeftWithDefaultVertices)
{
    const ClipHull hull = RectHull(1, 2, 3, 4);
    EXPECT_EQ(Points(hull), (std::vector<V2>{V2(1, 2), V2(3, 2), V2(3, 4), V2(1, 4)}));
    QUADCUSTOMVERTEX expected = kDefaultQuadCustomVertex;
    expected.x = 3;
    expected.y = 4;
    EXPECT_EQ(hull[2], expected);
    // With y growing downwards, clockwise on the screen means a positive area; the mirror test
    // relies on the same sign.
    EXPECT_GT(hull.SignedArea(), 0.0f);
    EXPECT_TRUE(IsValidHull(hull));
    EXPECT_FALSE(IsValidHull(ClipHull::Empty()));
}

TEST(ClipHull, EdgeIteratorYieldsOneLinePerVertexWithInwardNormals)
{
    const ClipHull square = RectHull(0, 0, 10, 10);
    std::vector<V2> normals;
    for (ClipHullEdgeIterator edge(square); edge.IsValid(); edge.Next())
    {
        EXPECT_EQ(edge.GetIndex(), s32(normals.size()));
        normals.push_back(edge.GetLine().normal);
        EXPECT_EQ(edge.GetLine().Distance(5, 5), 5.0f); // the centre is 5 inside every edge
    }
    // Top, right, bottom, left. The top edge's normal is (0, 1), which points down into the square
    // because y grows downwards.
    EXPECT_EQ(normals, (std::vector<V2>{V2(0, 1), V2(-1, 0), V2(0, -1), V2(1, 0)}));

    EXPECT_FALSE(ClipHullEdgeIterator(ClipHull::Empty()).IsValid());
    // The one edge of a single vertex starts and ends at the same point. It has no direction, so
    // its normal is zero, and the iterator still ends after it.
    ClipHull single;
    single.Add(kDefaultQuadCustomVertex);
    ClipHullEdgeIterator edge(single);
    ASSERT_TRUE(edge.IsValid());
    EXPECT_EQ(edge.GetLine().normal, V2(0, 0));
    edge.Next();
    EXPECT_FALSE(edge.IsValid());
}

TEST(ClipHull, ContainsCountsTheBoundaryAsInside)
{
    const ClipHull square = RectHull(0, 0, 100, 100);
    struct Case
    {
        V2 p;
        bool inside;
    } const cases[] = {
        {V2(50, 50), true},      {V2(0, 50), true},    {V2(100, 100), true},
        {V2(-0.01f, 50), false}, {V2(50, 101), false}, {V2(150, 50), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(square.Contains(c.p), c.inside) << c.p.x << ", " << c.p.y;
    }
    // Two opposite corners make a line through (50, 50). Fewer than three vertices enclose no
    // area, so even a point on the line is not contained.
    ClipHull line;
    line.Add(square[0]);
    line.Add(square[2]);
    EXPECT_FALSE(line.Contains(V2(50, 50)));
}

TEST(ClipHull, TransformMovesEveryVertexAndCarriesTheOtherFields)
{
    ClipHull hull = RectHull(0, 0, 10, 20);
    hull[1].u = 1;
    hull[1].r = 7;
    ClipHull out;
    // The scale comes before the move: (10, 20) becomes (20, 40) and then (120, 90).
    TransformHull(hull, UIComponentTransform(V3(100, 50, 0), 0, V3(2, 2, 1)), out);
    EXPECT_EQ(Points(out), (std::vector<V2>{V2(100, 50), V2(120, 50), V2(120, 90), V2(100, 90)}));
    EXPECT_EQ(out[1].u, 1.0f);
    EXPECT_EQ(out[1].r, 7.0f);

    TransformHull(hull, UIComponentTransform(V3(5, 0, 0), 0, V3::One), hull); // in place
    EXPECT_EQ(Points(hull), (std::vector<V2>{V2(5, 0), V2(15, 0), V2(15, 20), V2(5, 20)}));
}

// Mirroring turns the winding over; the transform puts it back so the mirrored hull still takes hits and
// clips its children.
TEST(ClipHull, MirroredHullsStillContainAndClip)
{
    const ClipHull local = RectHull(0, 0, 100, 100);
    // One negative scale turns the winding over; two negative ones amount to a half turn and leave
    // it as it was. Both kinds must end with a positive area.
    const V3 mirrors[] = {V3(-1, 1, 1), V3(1, -1, 1), V3(-1, -1, 1), V3(-2, 0.5f, 1)};
    for (const V3& scale : mirrors)
    {
        ClipHull world;
        const UIComponentTransform m(V3(200, 200, 0), 0, scale);
        TransformHull(local, m, world);
        EXPECT_GT(world.SignedArea(), 0.0f) << scale.x << ", " << scale.y;
        const V2 centre = UIComponentTransform::TransformPoint2(m, V2(50, 50));
        EXPECT_TRUE(world.Contains(centre)) << scale.x << ", " << scale.y;
        // The mirrored hull is the clip here. For the scale (-2, 0.5) it spans x 0 to 200 and y
        // 200 to 250, which the 400 square covers, so the result has the mirrored hull's four
        // corners.
        EXPECT_EQ(Intersect(world, RectHull(0, 0, 400, 400)).size(), 4u) << scale.x << ", " << scale.y;
    }

    // A hull wound the other way by hand keeps outward normals: nothing is inside it.
    ClipHull reversed = local;
    reversed.ReverseWinding();
    EXPECT_FALSE(reversed.Contains(V2(50, 50)));
    EXPECT_TRUE(Intersect(reversed, RectHull(25, 25, 75, 75)).empty());
}

TEST(ClipHull, IntersectionKeepsThePartInsideTheClipHull)
{
    // The expected points are in output order, which need not start at the subject's first corner:
    // the overlapping case starts at (50, 100), where the clip's bottom edge cuts the subject's
    // left side. A subject that only shares an edge leaves a hull of two vertices, not an empty
    // one.
    struct Case
    {
        const char* name;
        Rect subject;
        std::vector<V2> expected;
    } const cases[] = {
        {"overlapping corner", Rect(50, 50, 150, 150), {V2(50, 100), V2(50, 50), V2(100, 50), V2(100, 100)}},
        {"shared edge only", Rect(100, 0, 200, 100), {V2(100, 0), V2(100, 100)}},
        {"inside", Rect(10, 20, 30, 40), {V2(10, 20), V2(30, 20), V2(30, 40), V2(10, 40)}},
        {"outside", Rect(200, 200, 300, 300), {}},
    };
    const ClipHull clip = RectHull(0, 0, 100, 100);
    for (const Case& c : cases)
    {
        EXPECT_EQ(Intersect(clip, RectHull(c.subject.left, c.subject.top, c.subject.right, c.subject.bottom)),
                  c.expected)
            << c.name;
    }
}

TEST(ClipHull, IntersectionOfARotatedSquareCutsItsCorners)
{
    ClipHull diamond;
    // Turning the square by 45 degrees puts its corners about 70.7 from the centre (50, 50), so
    // each reaches about 20.7 past one side of the clip square. Cutting a tip off replaces one
    // vertex by two, which turns 4 into 8.
    TransformHull(RectHull(-50, -50, 50, 50), UIComponentTransform(V3(50, 50, 0), 45, V3::One), diamond);
    ClipHull out;
    ClipHull scratch;
    IntersectHulls(RectHull(0, 0, 100, 100), diamond, out, scratch);
    EXPECT_EQ(out.Size(), 8u); // each of the four corners sticking out is cut off
    for (u32 i = 0; i < out.Size(); ++i)
    {
        EXPECT_GE(out[i].x, -0.001f);
        EXPECT_LE(out[i].x, 100.001f);
        EXPECT_EQ(out[i].nz, 1.0f);
    }
    EXPECT_TRUE(out.Contains(V2(50, 50)));
    // (2, 2) is inside the clip square but beyond the diamond's slanted side: 48 + 48 is more than
    // 70.7.
    EXPECT_FALSE(out.Contains(V2(2, 2)));
}

TEST(ClipHull, IntersectionInterpolatesTheRidingFields)
{
    ClipHull subject = RectHull(50, 0, 150, 10);
    subject[0].u = 0; // left edge
    subject[1].u = 1; // right edge
    subject[1].r = 0;
    ClipHull out;
    ClipHull scratch;
    IntersectHulls(RectHull(0, 0, 100, 10), subject, out, scratch);
    ASSERT_EQ(out.Size(), 4u);
    // The top edge runs from x 50 to 150 and is cut at 100, halfway. So u has gone from 0 to 0.5,
    // and r, on its way from the default 255 to 0, is at 127.5.
    EXPECT_EQ(out[1].x, 100.0f);
    EXPECT_FLOAT_EQ(out[1].u, 0.5f);
    EXPECT_FLOAT_EQ(out[1].r, 127.5f);
}

TEST(ClipHull, IntersectionAliasingAndEmptyHulls)
{
    const ClipHull square = RectHull(0, 0, 100, 100);
    EXPECT_EQ(Intersect(square, square), Points(square)); // clipped by itself: a copy
    EXPECT_TRUE(Intersect(ClipHull::Empty(), square).empty());
    EXPECT_TRUE(Intersect(square, ClipHull::Empty()).empty());

    // The output may be one of the inputs.
    ClipHull subject = RectHull(50, 50, 150, 150);
    ClipHull scratch;
    IntersectHulls(square, subject, subject, scratch);
    EXPECT_EQ(Points(subject), (std::vector<V2>{V2(50, 100), V2(50, 50), V2(100, 50), V2(100, 100)}));
    ClipHull clip = square;
    IntersectHulls(clip, RectHull(50, 50, 150, 150), clip, scratch);
    EXPECT_EQ(clip.Size(), 4u);

    // The scratch hull may be none of the others.
    ReportCapture capture;
    ClipHull out = square;
    // out starts as the square, so an empty result shows that the refused call clears the output
    // instead of leaving old vertices in it.
    IntersectHulls(square, RectHull(0, 0, 10, 10), out, out);
    EXPECT_TRUE(out.IsEmpty());
    EXPECT_EQ(capture.Panics(), 1u);
    EXPECT_TRUE(capture.MessageContains("must not occupy the same memory"));
}

TEST(ClipHull, ClassifyRectAgainstHull)
{
    // Edges count differently here than in Contains, where a point on an edge is inside. A
    // rectangle that covers the hull has no corner in it and is still a crossing, not outside.
    const ClipHull square = RectHull(0, 0, 100, 100);
    struct Case
    {
        Rect rect;
        HullClassification expected;
    } const cases[] = {
        {Rect(10, 10, 90, 90), HullInside},
        {Rect(200, 10, 300, 90), HullOutside},
        {Rect(50, 50, 150, 150), HullCrossing},
        {Rect(0, 10, 50, 90), HullCrossing},      // left edges touching: a corner on an edge is outside
        {Rect(-50, -50, 150, 150), HullCrossing}, // covering the hull
        {Rect(100, 10, 150, 90), HullOutside},    // touching from outside
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClassifyRectAgainstHull(square, c.rect), c.expected)
            << c.rect.left << " " << c.rect.top << " " << c.rect.right << " " << c.rect.bottom;
    }
}
