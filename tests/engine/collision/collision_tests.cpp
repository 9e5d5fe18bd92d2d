// Collision shapes: the pair tests' hits and push-out vectors through the virtual dispatch, the collided
// mark, the unimplemented operations and the debug drawing's world transform.
#include "engine/collision/colaabb.h"
#include "engine/collision/colline.h"
#include "engine/collision/colsphere.h"
#include "engine/display/matrixstack.h"
#include "engine/renderer/scenegraph/zephrane/gamescenezephrane.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// One row of the pair table. Both shapes are held as the base type, so each call goes through the
// virtual Collide. A row needs shapes of its own, because a hit marks both of them and the mark
// outlasts the call.
struct Case
{
    const char* name;
    std::shared_ptr<ColShape> shape;
    std::shared_ptr<ColShape> other;
    bool hit;
    Vector3 out; // the vector shape->Collide(other) writes
};

std::shared_ptr<ColShape> Sphere(Vector3 centre, float radius)
{
    return std::make_shared<ColSphere>(centre, radius);
}
std::shared_ptr<ColShape> Line(Vector3 start, Vector3 end)
{
    return std::make_shared<ColLine>(start, end);
}
std::shared_ptr<ColShape> Box(Vector3 centre, Vector3 halfExtents)
{
    return std::make_shared<ColAABB>(centre, halfExtents);
}

// Compares each component within 1e-5, since the push-out vectors come from float arithmetic that
// may be off in the last digits.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// Used as half extents, so a box built with it reaches from -1 to 1 around its centre on each
// axis.
const Vector3 kUnit(1.0f, 1.0f, 1.0f);
} // namespace

TEST(Collision, PairTestsGiveTheirPushOutVectors)
{
    // Starting value of the out vector, which tells a pair test that writes nothing from one that
    // writes zero. On the misses below, box-box, line-line and sphere-line leave it alone,
    // sphere-sphere and sphere-box write zero, and line-box turns it into (-7, -7, -7).
    const Vector3 untouched(7.0f, 7.0f, 7.0f);
    // The depth is reach minus distance: two spheres of radius 1 with centres 1.5 apart give 1 + 1
    // - 1.5 = 0.5, pointing from the first shape to the second. At a distance of 2 the depth is 0,
    // and touching counts as a miss. Two boxes use the axis of least overlap, and a tie goes to
    // the later axis: x and y tied gives y, all three tied gives z.
    const Case cases[] = {
        {"spheres overlapping", Sphere({0, 0, 0}, 1), Sphere({1.5f, 0, 0}, 1), true, {0.5f, 0, 0}},
        {"spheres touching", Sphere({0, 0, 0}, 1), Sphere({2, 0, 0}, 1), false, {0, 0, 0}},
        {"spheres sharing a centre", Sphere({3, 3, 3}, 1), Sphere({3, 3, 3}, 2), true, {0, 0, 0}},
        {"boxes overlapping on x", Box({0, 0, 0}, kUnit), Box({1.5f, 0, 0}, kUnit), true, {0.5f, 0, 0}},
        {"boxes tied on x and y", Box({0, 0, 0}, kUnit), Box({1.5f, 1.5f, 0}, kUnit), true, {0, 0.5f, 0}},
        {"boxes tied on all axes",
         Box({0, 0, 0}, kUnit),
         Box({-1.5f, -1.5f, -1.5f}, kUnit),
         true,
         {0, 0, -0.5f}},
        {"boxes touching", Box({0, 0, 0}, kUnit), Box({2, 0, 0}, kUnit), false, untouched},
        {"lines crossing", Line({0, 0, 0}, {10, 0, 0}), Line({5, -5, 0}, {5, 5, 0}), true, {-5, 0, 0}},
        {"lines crossing near the start",
         Line({0, 0, 0}, {10, 0, 0}),
         Line({2, -5, 0}, {2, 5, 0}),
         true,
         {2, 0, 0}},
        {"lines apart", Line({0, 0, 0}, {10, 0, 0}), Line({5, 1, 0}, {5, 5, 0}), false, untouched},
        {"sphere beyond the segment's end",
         Sphere({5, 0.5f, 0}, 1),
         Line({0, 0, 0}, {1, 0, 0}),
         true,
         {0, -0.5f, 0}},
        {"line against that sphere",
         Line({0, 0, 0}, {1, 0, 0}),
         Sphere({5, 0.5f, 0}, 1),
         true,
         {0, -0.5f, 0}},
        {"sphere clear of the line", Sphere({5, 2, 0}, 1), Line({0, 0, 0}, {1, 0, 0}), false, untouched},
        // Centre inside the box: along the axis of least coarse overlap, from the sphere towards the box.
        {"sphere centre in box", Sphere({0.5f, 0, 0}, 1), Box({0, 0, 0}, {2, 2, 2}), true, {-2.5f, 0, 0}},
        {"box around sphere centre", Box({0, 0, 0}, {2, 2, 2}), Sphere({0.5f, 0, 0}, 1), true, {2.5f, 0, 0}},
        {"sphere against box face", Sphere({1.5f, 0, 0}, 1), Box({0, 0, 0}, kUnit), true, {-0.5f, 0, 0}},
        {"sphere off the box corner", Sphere({1.9f, 1.9f, 0}, 1), Box({0, 0, 0}, kUnit), false, {0, 0, 0}},
        {"line through box", Line({-5, 0.5f, 0}, {5, 0.5f, 0}), Box({0, 0, 0}, kUnit), true, {0, 0.5f, 0}},
        {"box through line", Box({0, 0, 0}, kUnit), Line({-5, 0.5f, 0}, {5, 0.5f, 0}), true, {0, 0.5f, 0}},
        // Overlaps the box on x, y and z but passes its corner: only the segment's normal separates them.
        {"line past box corner", Line({0, 3, 0}, {3, 0, 0}), Box({0, 0, 0}, kUnit), false, {-7, -7, -7}},
        {"line across box diagonal", Line({-3, -3, 0}, {3, 3, 0}), Box({0, 0, 0}, kUnit), true, {-1, 1, 0}},
        {"box without extent", Line({-5, 0, 0}, {5, 0, 0}), Box({0, 0, 0}, {0, 0, 0}), false, {-7, -7, -7}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Vector3 out = untouched;
        EXPECT_EQ(c.shape->Collide(c.other.get(), &out), c.hit);
        ExpectNear(out, c.out);
        // Both shapes start unmarked, so after this one call the mark equals the result on each
        // side. The call with a null vector has to come later, as it can set the marks too.
        EXPECT_EQ(c.shape->m_collided, c.hit);
        EXPECT_EQ(c.other->m_collided, c.hit);
        // Without an out vector the answer is the same.
        EXPECT_EQ(c.shape->Collide(c.other.get(), nullptr), c.hit);
    }
}

TEST(Collision, TypeCodesAndDefaults)
{
    const ColSphere sphere;
    const ColLine line;
    const ColAABB box;
    // The codes are compared as plain numbers, so renumbering the shape types fails here.
    EXPECT_EQ(box.GetType(), 0);
    EXPECT_EQ(sphere.GetType(), 1);
    EXPECT_EQ(line.GetType(), 2);
    EXPECT_EQ(sphere.m_position, Vector3::Zero);
    EXPECT_EQ(sphere.m_radius, 1.0f);
    EXPECT_EQ(line.m_end, Vector3(1, 0, 0));
    EXPECT_EQ(box.m_halfExtents, Vector3(1, 1, 1));
    EXPECT_EQ(box.m_corners[0], Vector3(1, 1, 1));
    EXPECT_FALSE(sphere.m_collided || line.m_collided || box.m_collided);

    // Centre and extents differ on every axis, so mixed-up axes show. Corner 0 is (10 + 1, 20 + 2,
    // 30 + 3). Corners 0 to 3 lie on the +z face, and 4 to 7 repeat the same x and y order on the
    // -z face.
    const ColAABB placed(Vector3(10, 20, 30), Vector3(1, 2, 3));
    const Vector3 corners[8] = {{11, 22, 33}, {11, 18, 33}, {9, 18, 33}, {9, 22, 33},
                                {11, 22, 27}, {11, 18, 27}, {9, 18, 27}, {9, 22, 27}};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ(placed.m_corners[i], corners[i]) << "corner " << i;
    }
}

TEST(Collision, CollidedStaysSetUntilTheBoxIsSetAgain)
{
    ColAABB box(Vector3(0, 0, 0), kUnit);
    ColSphere sphere(Vector3(1.5f, 0, 0), 1.0f);
    EXPECT_TRUE(sphere.Collide(&box, nullptr));
    // The centres are now 10 apart against a reach of 2. The miss returns false but clears neither
    // mark, so m_collided tells of an earlier hit and not of the latest answer.
    sphere.m_position = Vector3(10, 0, 0);
    EXPECT_FALSE(sphere.Collide(&box, nullptr));
    EXPECT_TRUE(sphere.m_collided);
    EXPECT_TRUE(box.m_collided);

    // Set moves the box, drops its mark and works out the corners again: corner 6 is 1 - 2 = -1 on
    // each axis.
    box.Set(Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_FALSE(box.m_collided);
    EXPECT_EQ(box.m_corners[6], Vector3(-1, -1, -1));

    // A copied sphere keeps its mark.
    const ColSphere copy = sphere;
    EXPECT_TRUE(copy.m_collided);
    EXPECT_EQ(copy.m_radius, 1.0f);
}

TEST(Collision, LineAgainstBoxNegatesTheVectorEvenOnAMiss)
{
    const ColLine line(Vector3(10, 10, 0), Vector3(20, 10, 0));
    const ColAABB box(Vector3(0, 0, 0), kUnit);
    // Each call flips the sign of whatever was passed in, whichever shape comes first: (1, 2, 3)
    // becomes (-1, -2, -3) and then (1, 2, 3) again. A caller may use the vector only when Collide
    // returned true.
    Vector3 out(1, 2, 3);
    EXPECT_FALSE(line.Collide(&box, &out));
    EXPECT_EQ(out, Vector3(-1, -2, -3));
    EXPECT_FALSE(box.Collide(&line, &out));
    EXPECT_EQ(out, Vector3(1, 2, 3));
}

TEST(Collision, ContainsPointWarnsOnEveryCall)
{
    ReportCapture capture;
    const ColAABB box(Vector3(0, 0, 0), Vector3(2, 4, 8));
    Vector3 out(9, 9, 9);
    // x = 3 lies beyond the half extent of 2, so the point is outside and the vector keeps its
    // nines.
    EXPECT_FALSE(box.ContainsPoint(Vector3(3, 0, 0), &out));
    EXPECT_EQ(out, Vector3(9, 9, 9));
    EXPECT_TRUE(box.ContainsPoint(Vector3(1, 1, 1), nullptr));
    EXPECT_TRUE(box.ContainsPoint(Vector3(2, -4, 8), nullptr)); // faces are inside
    // The distance to the face on the point's side, along the axis where it is largest.
    EXPECT_TRUE(box.ContainsPoint(Vector3(1.5f, -1, 7), &out));
    // The point is 0.5, 3 and 1 away from the faces on its side. y is the largest and its face
    // lies at -4, so the vector holds -4 - (-1) = -3.
    EXPECT_EQ(out, Vector3(0, -3, 0));
    EXPECT_TRUE(box.ContainsPoint(Vector3(-1, 3, 0), &out));
    // A coordinate of 0 counts as the negative side: z gives -8 - 0 = -8, which outweighs the
    // distance of 1 on x and on y.
    EXPECT_EQ(out, Vector3(0, 0, -8));
    EXPECT_EQ(capture.Warnings(), 5u);
    EXPECT_TRUE(
        capture.HasMessage("This code is untested. Please don't rely on it working - when you want to use "
                           "it, please test/fix it and remove this warning."));
}

TEST(Collision, UnimplementedOperationsReportAndReturnFalse)
{
    ReportCapture capture;
    const ColSphere sphere;
    const ColLine line;
    Vector3 out(0, 0, 0);
    EXPECT_FALSE(sphere.ContainsPoint(Vector3(0, 0, 0), &out));
    EXPECT_FALSE(line.ContainsPoint(Vector3(0, 0, 0), &out));
    // The count adds up over the whole test: two here, a third after Intersect, and seven after
    // the four debug model calls.
    EXPECT_EQ(capture.Panics(), 2u);
    EXPECT_TRUE(capture.HasMessage("This is just a stub.  It requires implementation."));
    EXPECT_FALSE(sphere.Intersect(Vector3(0, 0, 0), Vector3(1, 1, 1)));
    EXPECT_TRUE(capture.HasMessage("Feature Not Implemented"));
    EXPECT_EQ(capture.Panics(), 3u);

    // Only a sphere has a debug model: a line and a box report and leave the scene alone.
    GameScene_Zephrane scene(AsciiString(""), AsciiString(""), 1.0f);
    ColLine segment;
    ColAABB box;
    segment.AddDebugModel(scene);
    box.AddDebugModel(scene);
    segment.RemoveDebugModel(scene);
    box.RemoveDebugModel(scene);
    EXPECT_EQ(capture.Panics(), 7u);
    EXPECT_TRUE(scene.GetBinModels().empty());
}

TEST(Collision, DebugDrawSetsTheWorldTransform)
{
    // The stacks belong to one shared instance, so a matrix set by an earlier draw stays on top.
    // Each comparison therefore follows a draw of its own.
    MatrixStack& stacks = MatrixStack::GetInstance();
    const int world = MatrixStack::STACK_WORLD;

    const ColAABB box(Vector3(5, 6, 7), Vector3(1, 2, 3));
    box.DebugDraw();
    // The half extents stand on the diagonal as the scale, and the centre stands in the last row.
    EXPECT_EQ(stacks.GetTopMatrix(world), Matrix44(1, 0, 0, 0, 0, 2, 0, 0, 0, 0, 3, 0, 5, 6, 7, 1));

    ColSphere sphere(Vector3(1, 2, 3), 4.0f);
    // The change count shows that a draw which is switched off leaves the stack alone, whatever
    // matrix is on top.
    const u32 changes = stacks.GetChangeCount(world);
    sphere.DebugDraw(); // debug drawing is off for this sphere
    EXPECT_EQ(stacks.GetChangeCount(world), changes);
    sphere.SetDebugDraw(true);
    sphere.DebugDraw();
    EXPECT_EQ(stacks.GetTopMatrix(world), Matrix44(4, 0, 0, 0, 0, 4, 0, 0, 0, 0, 4, 0, 1, 2, 3, 1));

    const ColLine line(Vector3(1, 1, 1), Vector3(2, 2, 2));
    line.DebugDraw();
    EXPECT_EQ(stacks.GetTopMatrix(world), Matrix44::Identity);
}
