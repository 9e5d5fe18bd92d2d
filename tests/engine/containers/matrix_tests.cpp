// Matrices with row vectors: in-place rotations, scales and translations, products, inverses and transforms.
#include "engine/containers/matrix.h"

#include <gtest/gtest.h>

namespace
{
// A matrix with distinct, exactly representable elements so that every row and column matters.
const Matrix44 kSample(1.0f, 2.0f, 3.0f, 0.0f, -4.0f, 5.0f, 6.0f, 0.0f, 7.0f, -8.0f, 9.0f, 0.0f, 10.0f, 11.0f,
                       -12.0f, 1.0f);

// Compares element by element with an absolute tolerance, for results that go through rounding.
// The other tests pick numbers that allow a direct comparison.
void ExpectNear(const Matrix44& actual, const Matrix44& expected, float tolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}
} // namespace

TEST(Matrix44, RotateZTurnsXTowardsY)
{
    Matrix44 m = Matrix44::Identity;
    // The arguments are sine and cosine, in that order, so (1, 0) is a quarter turn. With row
    // vectors, row 0 of the result is where the x axis ends up: (0, 1, 0).
    m.RotateZ(1.0f, 0.0f);
    EXPECT_EQ(m, Matrix44(0.0f, 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f,
                          0.0f, 1.0f));
    EXPECT_EQ(m.TransformPoint(Vector3(1.0f, 0.0f, 0.0f)), Vector3(0.0f, 1.0f, 0.0f));
}

TEST(Matrix44, RotationsEqualPostMultiplication)
{
    // 0.36 + 0.64 = 1, so the pair is a valid sine and cosine without calling a trigonometric
    // function.
    const float s = 0.6f;
    const float c = 0.8f;
    struct Case
    {
        void (Matrix44::*rotate)(float, float);
        Matrix44 rotation;
    };
    const Case cases[] = {
        {&Matrix44::RotateX, Matrix44(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1)},
        {&Matrix44::RotateY, Matrix44(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1)},
        {&Matrix44::RotateZ, Matrix44(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1)},
    };
    for (const Case& rotation : cases)
    {
        // Each rotation changes the matrix in place, so every case starts from its own copy. The
        // in-place result must equal the sample multiplied on the right by the rotation.
        Matrix44 m = kSample;
        (m.*rotation.rotate)(s, c);
        EXPECT_EQ(m, kSample * rotation.rotation);
    }
    EXPECT_EQ(MakeRotationXMatrix(s, c), cases[0].rotation);
}

TEST(Matrix44, ScaleAfterTranslateScalesTheTranslationRow)
{
    Matrix44 m = Matrix44::Identity;
    m.Translate(1.0f, 2.0f, 3.0f);
    // The scale acts after the move, so the translation row (1, 2, 3) becomes (2, 4, 6). Had the
    // scale been applied first, the row would have stayed (1, 2, 3).
    m.Scale(2.0f, 2.0f, 2.0f);
    EXPECT_EQ(m.m[12], 2.0f);
    EXPECT_EQ(m.m[13], 4.0f);
    EXPECT_EQ(m.m[14], 6.0f);
    EXPECT_EQ(m, Translation(Vector3(1.0f, 2.0f, 3.0f)) * MakeScaleMatrix(2.0f, 2.0f, 2.0f));
}

TEST(Matrix44, ProductAppliesTheLeftOperandFirst)
{
    const Matrix44 moveThenScale =
        Translation(Vector3(1.0f, 2.0f, 3.0f)) * MakeScaleMatrix(Vector3(2.0f, 3.0f, 4.0f));
    // Moving first gives (2, 3, 4), and scaling that by (2, 3, 4) gives (4, 9, 16). In the
    // opposite order below, each coordinate is scaled and then moved: 1 * 2 + 1 = 3, 1 * 3 + 2 =
    // 5, 1 * 4 + 3 = 7.
    EXPECT_EQ(moveThenScale.TransformPoint(Vector3(1.0f, 1.0f, 1.0f)), Vector3(4.0f, 9.0f, 16.0f));
    const Matrix44 scaleThenMove =
        MakeScaleMatrix(Vector3(2.0f, 3.0f, 4.0f)) * Translation(Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(scaleThenMove.TransformPoint(Vector3(1.0f, 1.0f, 1.0f)), Vector3(3.0f, 5.0f, 7.0f));
    // Directions ignore the translation row.
    EXPECT_EQ(scaleThenMove.TransformVector(Vector3(1.0f, 1.0f, 1.0f)), Vector3(2.0f, 3.0f, 4.0f));
    // With w = 0 the translation row is multiplied by zero, so the four-component form agrees with
    // TransformVector.
    EXPECT_EQ(scaleThenMove.Transform(Vector4(1.0f, 1.0f, 1.0f, 0.0f)), Vector4(2.0f, 3.0f, 4.0f, 0.0f));

    // The product may be stored into one of its operands.
    Matrix44 m = kSample;
    m *= Matrix44::Identity;
    EXPECT_EQ(m, kSample);
    m = m * m;
    // Row 0 times column 0: 1 - 8 + 21 = 14. The check after it is row 3 times column 1: 20 + 55 +
    // 96 + 11 = 182, where the last 11 is the translation element times the 1 in the corner.
    // Elements overwritten too early would spoil such sums.
    EXPECT_EQ(m.m[0], 1.0f * 1.0f + 2.0f * -4.0f + 3.0f * 7.0f);
    EXPECT_EQ(m.m[13], 10.0f * 2.0f + 11.0f * 5.0f + -12.0f * -8.0f + 11.0f);
}

TEST(Matrix44, InverseUndoesTheTransform)
{
    EXPECT_EQ(Translation(Vector3(1.0f, 2.0f, 3.0f)).Inverse(), Translation(Vector3(-1.0f, -2.0f, -3.0f)));
    // Powers of two have exact reciprocals in float, so no tolerance is needed here.
    EXPECT_EQ(MakeScaleMatrix(2.0f, 4.0f, 8.0f).Inverse(), MakeScaleMatrix(0.5f, 0.25f, 0.125f));
    EXPECT_EQ(kSample.Determinant(), kSample.Transposed().Determinant());

    Matrix44 transform = MakeScaleMatrix(2.0f, 3.0f, 0.5f);
    transform.RotateZ(0.6f, 0.8f);
    // 0.28 and 0.96 also form a unit pair: 0.0784 + 0.9216 = 1. The negative sine turns the other
    // way.
    transform.RotateX(-0.28f, 0.96f);
    transform.Translate(5.0f, -7.0f, 11.0f);
    ExpectNear(transform * transform.Inverse(), Matrix44::Identity, 1e-5f);
    // The sample's determinant is 240, so it can be inverted. The inverse stands on the left here
    // and on the right in the check before, which covers both orders.
    ExpectNear(kSample.Inverse() * kSample, Matrix44::Identity, 1e-5f);

    const Vector3 point(3.0f, -1.0f, 2.0f);
    const Vector3 back = transform.Inverse().TransformPoint(transform.TransformPoint(point));
    EXPECT_NEAR(back.x, point.x, 1e-5f);
    EXPECT_NEAR(back.y, point.y, 1e-5f);
    EXPECT_NEAR(back.z, point.z, 1e-5f);

    // A singular matrix has determinant 0; its inverse follows float rules.
    EXPECT_EQ(MakeScaleMatrix(1.0f, 0.0f, 1.0f).Determinant(), 0.0f);
}

TEST(Matrix44, ConvertsToAndFromFourByThree)
{
    const Matrix43 rows = kSample.ToMatrix43();
    // The fourth column is dropped, so each row takes three elements: index 3 starts row 1 and
    // index 9 starts the translation row. Converting back restores the sample because its fourth
    // column is 0, 0, 0, 1.
    EXPECT_EQ(rows.m[3], -4.0f);
    EXPECT_EQ(rows.m[9], 10.0f);
    EXPECT_EQ(rows.m[11], -12.0f);
    EXPECT_EQ(rows.ToMatrix44(), kSample);
    EXPECT_EQ(Matrix43::Identity.ToMatrix44(), Matrix44(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}
