// Quaternion products, normalising, matrices and spherical interpolation.
#include "engine/containers/quaternion.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

namespace
{
// Sine and cosine of 45 degrees. A quaternion stores half the angle, so using this value for both
// z and w describes a quarter turn about z.
constexpr float kHalfRoot2 = 0.70710678f;

// Compares component by component, so a quaternion and its negation count as different here
// although they describe the same rotation.
void ExpectQuaternionNear(const Quaternion& actual, const Quaternion& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
    EXPECT_NEAR(actual.w, expected.w, 1e-5f);
}
} // namespace

TEST(Quaternion, DefaultIsTheIdentity)
{
    EXPECT_EQ(Quaternion(), Quaternion(0.0f, 0.0f, 0.0f, 1.0f));
    Quaternion q(1.0f, 2.0f, 3.0f, 4.0f);
    q.SetIdentity();
    EXPECT_EQ(q, Quaternion());
}

TEST(Quaternion, NormaliseFallsBackToIdentityWhenWIsZero)
{
    // The length is 2, not 0, so it is the zero w that leads to the identity; plain division by
    // the length would have given (1, 0, 0, 0).
    Quaternion q(2.0f, 0.0f, 0.0f, 0.0f);
    q.Normalise();
    EXPECT_EQ(q, Quaternion());

    Quaternion r(0.0f, 0.0f, 3.0f, 4.0f);
    EXPECT_EQ(r.Length(), 5.0f);
    r.Normalise();
    EXPECT_EQ(r, Quaternion(0.0f, 0.0f, 0.6f, 0.8f));
}

TEST(Quaternion, ProductComposesRotations)
{
    // Two quarter turns about z make a half turn.
    const Quaternion quarter(0.0f, 0.0f, kHalfRoot2, kHalfRoot2);
    // z is 2 * 0.7071 * 0.7071 = 1 and w is 0.5 - 0.5 = 0, up to rounding of the constant, hence
    // the tolerance.
    ExpectQuaternionNear(quarter * quarter, Quaternion(0.0f, 0.0f, 1.0f, 0.0f));
    const Quaternion a(1.0f, 2.0f, 3.0f, 4.0f);
    const Quaternion b(-5.0f, 6.0f, 7.0f, -8.0f);
    // Small whole numbers keep the product exact: (-32, -14, 20, -60). Swapping the operands would
    // flip the sign of the cross terms, so the check also fixes the order.
    EXPECT_EQ(a * b, Quaternion(4 * -5 + 1 * -8 + 2 * 7 - 3 * 6, 4 * 6 + -8 * 2 + -5 * 3 - 1 * 7,
                                4 * 7 + -8 * 3 + 1 * 6 - -5 * 2, 4 * -8 - 1 * -5 - 2 * 6 - 3 * 7));
    EXPECT_EQ(a * Quaternion(), a);
}

TEST(Quaternion, ToMatrix33GivesTheColumnVectorRotation)
{
    Matrix33 m;
    Quaternion().ToMatrix33(m);
    EXPECT_EQ(m.m[0], 1.0f);
    EXPECT_EQ(m.m[4], 1.0f);
    EXPECT_EQ(m.m[8], 1.0f);
    EXPECT_EQ(m.m[1], 0.0f);

    // A quarter turn about z, (0, 0, 1, 1) unnormalised to keep the arithmetic exact: the matrix turns a
    // column vector x into y, so its row 0 holds -y (scaled by the squared length 2).
    Quaternion(0.0f, 0.0f, 1.0f, 1.0f).ToMatrix33(m);
    const float expected[9] = {0, -2, 0, 2, 0, 0, 0, 0, 2};
    for (int i = 0; i < 9; ++i)
    {
        EXPECT_EQ(m.m[i], expected[i]) << "element " << i;
    }
}

TEST(Quaternion, SlerpTakesTheShorterArc)
{
    const Quaternion identity;
    // The dot product with the identity is about -0.7071. The negative sign means that the short
    // way leads to the negated end point, which is the same rotation.
    const Quaternion negatedQuarter(0.0f, 0.0f, -kHalfRoot2, -kHalfRoot2);
    // Halfway towards (0, 0, 0.7071, 0.7071): an eighth turn about z.
    ExpectQuaternionNear(Quaternion::Slerp(identity, negatedQuarter, 0.5f),
                         Quaternion(0.0f, 0.0f, 0.38268343f, 0.92387953f));

    EXPECT_EQ(Quaternion::Slerp(identity, negatedQuarter, 0.0f), identity);
    EXPECT_EQ(Quaternion::Slerp(identity, negatedQuarter, -1.0f), identity);
    // At 1 the end point comes back with the signs it was given, not negated for the short way.
    // Values at or below 0 give the start.
    EXPECT_EQ(Quaternion::Slerp(identity, negatedQuarter, 1.0f), negatedQuarter);

    // Nearly equal rotations blend linearly.
    const Quaternion near(0.0f, 0.0f, 0.001f, 1.0f);
    Quaternion out;
    Quaternion::Slerp(out, identity, near, 0.5f);
    EXPECT_EQ(out, Quaternion(0.0f, 0.0f, 0.0005f, 1.0f));
}

TEST(Quaternion, SlerpReportsInputsThatAreNotUnitLength)
{
    VellumTest::ReportCapture capture;
    const Quaternion big(0.0f, 0.0f, 0.0f, 2.0f);
    const Quaternion out = Quaternion::Slerp(Quaternion(), big, 0.5f);
    EXPECT_TRUE(capture.HasCondition("cosOmega < 1.1f"));
    // The dot product is 2, which breaks the limit in the reported condition. The blend still runs
    // and is linear, giving w = (1 + 2) / 2 = 1.5 with no normalising afterwards.
    EXPECT_EQ(out, Quaternion(0.0f, 0.0f, 0.0f, 1.5f));
}
