// The model box: growth, the world box under a matrix, overlap, the near corner and the depth order.
#include "engine/renderer/binmodel/binmodelbounds.h"

#include <gtest/gtest.h>

using namespace Vellum;

namespace
{
using V = Vector3T<float>;

// Fills in the local corners alone. The world corners come from Transform, so tests that read them
// use WorldBox instead.
BinModelBounds Box(const V& min, const V& max)
{
    BinModelBounds box;
    box.AddPoint(min);
    box.AddPoint(max);
    return box;
}

// A box whose world box is the given one (under the identity).
BinModelBounds WorldBox(const V& min, const V& max)
{
    BinModelBounds box = Box(min, max);
    box.Transform(Matrix44T<float>::Identity);
    return box;
}
} // namespace

TEST(BinModelBounds, OnePointOnAResetBoxSetsBothCorners)
{
    BinModelBounds box = Box(V(1, 2, 3), V(4, 5, 6));
    box.Transform(Matrix44T<float>::Identity);
    box.Reset();
    EXPECT_TRUE(box.dirty);
    EXPECT_EQ(box.worldMax, V(4, 5, 6)) << "Reset leaves the world box";
    // The point lies outside the old box on each axis, and both corners must equal it. Had an old
    // corner survived Reset, max.x would still be 4.
    box.AddPoint(V(-2, 7, 0.5f));
    EXPECT_EQ(box.min, V(-2, 7, 0.5f));
    EXPECT_EQ(box.max, V(-2, 7, 0.5f));
}

TEST(BinModelBounds, TransformGivesTheSmallestWorldBoxHoldingTheLocalBox)
{
    Matrix44T<float> turnAndMove = Matrix44T<float>::Identity;
    // The arguments 1 and 0 are the sine and cosine of a quarter turn.
    turnAndMove.RotateZ(1.0f, 0.0f); // a quarter turn: x goes to y, y to -x
    // Together the two steps take (x, y, z) to (10 - y, 20 + x, 30 + z). For y from 2 to 5 the
    // world x runs from 5 to 8, so the old maximum gives the new minimum.
    turnAndMove.Translate(10, 20, 30);
    Matrix44T<float> mirror = Matrix44T<float>::Identity;
    // x from 1 to 4 becomes -2 to -8, so the corners have to be sorted again after the matrix is
    // applied.
    mirror.Scale(-2, 1, 1);
    struct Case
    {
        const char* what;
        BinModelBounds local;
        Matrix44T<float> world;
        V min, max, origin;
    } cases[] = {
        {"identity", Box(V(1, 2, 3), V(4, 5, 6)), Matrix44T<float>::Identity, V(1, 2, 3), V(4, 5, 6), V(0, 0, 0)},
        {"turned and moved", Box(V(1, 2, 3), V(4, 5, 6)), turnAndMove, V(5, 21, 33), V(8, 24, 36),
         V(10, 20, 30)},
        {"mirrored x swaps the corners", Box(V(1, 2, 3), V(4, 5, 6)), mirror, V(-8, 2, 3), V(-2, 5, 6),
         V(0, 0, 0)},
        {"empty box covers everything", BinModelBounds(), Matrix44T<float>::Identity, V(-1e9f, -1e9f, -1e9f),
         V(1e9f, 1e9f, 1e9f), V(0, 0, 0)},
    };
    for (Case& c : cases)
    {
        // An empty box gets a world box of 1e9 either way on each axis, so it overlaps any
        // ordinary box instead of none.
        c.local.Transform(c.world);
        EXPECT_EQ(c.local.worldMin, c.min) << c.what;
        EXPECT_EQ(c.local.worldMax, c.max) << c.what;
        EXPECT_EQ(c.local.worldOrigin, c.origin) << c.what;
        EXPECT_FALSE(c.local.dirty) << c.what;
    }
}

TEST(BinModelBounds, OverlapNeedsEveryAxisAndTouchingIsNotEnough)
{
    const BinModelBounds a = WorldBox(V(0, 0, 0), V(2, 2, 2));
    EXPECT_TRUE(a.Overlaps(WorldBox(V(1, 1, 1), V(3, 3, 3))));
    EXPECT_TRUE(a.Overlaps(WorldBox(V(0.5f, 0.5f, 0.5f), V(1, 1, 1)))) << "inside";
    // Here one box ends at x = 2 where the other begins. The comparison is strict, so equal edges
    // do not overlap.
    EXPECT_FALSE(a.Overlaps(WorldBox(V(2, 0, 0), V(4, 2, 2)))) << "a shared face";
    EXPECT_FALSE(a.Overlaps(WorldBox(V(1, 1, 5), V(3, 3, 6)))) << "apart on z only";
    EXPECT_FALSE(WorldBox(V(2, 0, 0), V(4, 2, 2)).Overlaps(a));
}

TEST(BinModelBounds, NearCornerLiesLeastFarAlongTheDirection)
{
    const BinModelBounds box = WorldBox(V(0, 1, 2), V(3, 4, 5));
    EXPECT_EQ(box.NearCorner(V(1, 1, 1)), V(0, 1, 2));
    // Each axis is chosen by the sign of the direction: a negative part takes the maximum, giving
    // x = 3 and z = 5, while zero takes the minimum, y = 1.
    EXPECT_EQ(box.NearCorner(V(-1, 0, -0.5f)), V(3, 1, 5));
}

TEST(BinModelBounds, DepthOrderPutsTheNearerFirstAndTiesByIndex)
{
    const V eye(0, 0, 0);
    const V forward(0, 0, -1);
    const BinModelBounds near = WorldBox(V(-1, -1, -3), V(1, 1, -1)); // centre depth 2
    const BinModelBounds far = WorldBox(V(5, 5, -11), V(7, 7, -9));   // centre depth 10, off the axis
    const BinModelBounds farToo = WorldBox(V(-1, -1, -11), V(1, 1, -9));
    // The nearer box wins although its index, 7, is the higher one: the index matters just when
    // the depths are equal.
    EXPECT_TRUE(near.CompareDepth(far, eye, forward, 7, 3));
    EXPECT_FALSE(far.CompareDepth(near, eye, forward, 3, 7));
    // Depth is measured along forward, not as a distance. The centre (6, 6, -10) is about 13.1
    // from the eye but has depth 10, the same as (0, 0, -10).
    EXPECT_TRUE(far.CompareDepth(farToo, eye, forward, 1, 2)) << "equal depths: the lower index first";
    EXPECT_FALSE(far.CompareDepth(farToo, eye, forward, 2, 1));
    // From an eye at z = 1 the centre at z = -10 is 11 units along forward.
    EXPECT_EQ(far.Depth(V(0, 0, 1), forward), 11.0f);
}
