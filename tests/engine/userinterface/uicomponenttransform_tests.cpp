// Component transforms: the tags the builder and products give, inverses, point transforms, angle, scale
// and the text form.
#include "engine/userinterface/uicomponenttransform.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Vellum;
using T = UIComponentTransform;

namespace
{
using V3 = Vector3T<float>;
using V2 = Vector2T<float>;

// Checks a 4x4 transform stored as 16 floats together with a type tag that says what kind of
// transform it is. Transforms are built from a position, an angle in degrees and a scale, then
// multiplied, inverted, read back or printed. Points are treated as row vectors, so the left side
// of a product acts first. Many tests check the tag as well as the numbers, because the two can
// disagree: elements may form an identity while the tag says General.
void ExpectMatrixNear(const T& m, const float (&expected)[16])
{
    for (u32 i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(m[i], expected[i], 1e-5f) << "element " << i;
    }
}
} // namespace

TEST(UIComponentTransform, BuilderPicksTheTagFromWhatTheValuesDo)
{
    // The tag follows from how many parts have an effect: none gives Identity, one gives that
    // part's own tag, and two or more give General. Tiny amounts, such as an angle of 0.00005 or a
    // scale of 1.00005, count as no effect.
    struct Case
    {
        V3 position;
        float angle;
        V3 scale;
        s32 type;
    } const cases[] = {
        {V3(0, 0, 0), 0.00005f, V3(1.00005f, 1, 1), T::Identity},
        {V3(10, 0, 0), 0, V3(1, 1, 1), T::Translation},
        {V3(0, 0, 0), 30, V3(1, 1, 1), T::Rotation},
        {V3(0, 0, 0), 0, V3(2, 3, 1), T::Scale},
        {V3(0, 0, 0), 0, V3(2, 2, 2), T::Scale}, // never UniformScale
        {V3(0, 0, 0), 30, V3(2, 2, 1), T::General},
        {V3(5, 0, 0), 30, V3(1, 1, 1), T::General},
        {V3(5, 0, 0), 0, V3(2, 1, 1), T::General},
        {V3(0, 0, 0), NAN, V3(1, 1, 1), T::Rotation}, // NaN is never nearly 0
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(T(c.position, c.angle, c.scale).GetType(), c.type)
            << c.position.x << " " << c.angle << " " << c.scale.x << "," << c.scale.y << "," << c.scale.z;
    }
    // The translation is the fourth row, so x, y and z sit at elements 12, 13 and 14.
    EXPECT_EQ(T(V3(10, 0, 0), 0, V3::One)[12], 10.0f);
}

TEST(UIComponentTransform, ScaleThenRotationThenTranslation)
{
    const T m(V3(0, 0, 0), 90, V3(2, 2, 1));
    // Each row is the image of one axis: (1, 0) doubled and turned by 90 degrees is (0, 2), and
    // (0, 1) becomes (-2, 0).
    ExpectMatrixNear(m, {0, 2, 0, 0, -2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const V2 p = T::TransformPoint2(m, V2(1, 0));
    EXPECT_NEAR(p.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);

    // (1, 0) scaled by 3 gives (3, 0), turned by 90 degrees (0, 3), moved by (10, 20, 5).
    const V3 q = T::TransformPoint3(T(V3(10, 20, 5), 90, V3(3, 3, 1)), V3(1, 0, 0));
    EXPECT_NEAR(q.x, 10.0f, 1e-5f);
    EXPECT_NEAR(q.y, 23.0f, 1e-5f);
    EXPECT_NEAR(q.z, 5.0f, 1e-5f);
}

TEST(UIComponentTransform, ProductTagsFollowTheTable)
{
    T general;
    // Writing an element through [] leaves the tag at General, even though these numbers amount to
    // a plain scale by 2 in x.
    general[0] = 2;
    T translation(V3(1, 2, 0), 0, V3::One);
    T rotation(V3::Zero, 45, V3::One);
    T scale(V3::Zero, 0, V3(2, 3, 1));
    struct Case
    {
        T a, b;
        s32 type;
    } const cases[] = {
        {translation, translation, T::Translation},
        {rotation, rotation, T::Rotation},
        {scale, scale, T::Scale},
        {rotation, translation, T::General},
        {translation, scale, T::General},
        {general, translation, T::General},
    };
    // A product keeps a tag when both sides share it; two different kinds give General.
    for (const Case& c : cases)
    {
        EXPECT_EQ(T::Multiply(c.a, c.b).GetType(), c.type) << c.a.GetType() << " x " << c.b.GetType();
    }
    // Translations add; the identity on either side returns the other side untouched, tag included.
    EXPECT_EQ(T::Multiply(translation, translation).GetTranslation(), V3(2, 4, 0));
    EXPECT_EQ(T::Multiply(T(), scale).GetType(), T::Scale);
    EXPECT_EQ(T::Multiply(rotation, T()), rotation);
    // Equality ignores the tag, so the tag needs this check of its own.
    EXPECT_EQ(T::Multiply(rotation, T()).GetType(), T::Rotation);
}

TEST(UIComponentTransform, ProductAppliesTheLeftSideFirst)
{
    const T scale(V3::Zero, 0, V3(2, 2, 1));
    const T move(V3(10, 0, 0), 0, V3::One);
    // Scaling first gives (2, 2), then (12, 2). In the other order the point moves to (11, 1) and
    // doubles to (22, 2), so the offset is scaled too.
    EXPECT_EQ(T::TransformPoint2(T::Multiply(scale, move), V2(1, 1)), V2(12, 2));
    EXPECT_EQ(T::TransformPoint2(T::Multiply(move, scale), V2(1, 1)), V2(22, 2));
}

TEST(UIComponentTransform, InverseUndoesTheTransform)
{
    const T cases[] = {
        T(V3(10, -20, 3), 0, V3::One),
        T(V3(0, 0, 0), 37, V3::One),
        T(V3(0, 0, 0), 0, V3(-2, 0.5f, 1)),
        T(V3(100, 50, 0), -130, V3(3, -1.5f, 1)),
    };
    for (const T& m : cases)
    {
        T inverse;
        ASSERT_TRUE(T::Invert(m, inverse)) << m.ToString().c_str();
        // Even the inverse of a pure translation is tagged General, so an inverse's tag does not
        // tell its kind. The identity, checked last, is the exception.
        EXPECT_EQ(inverse.GetType(), T::General);
        const T product = T::Multiply(m, inverse);
        ExpectMatrixNear(product, {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
        const V2 there = T::TransformPoint2(m, V2(7, -3));
        const V2 back = T::TransformPoint2(inverse, there);
        EXPECT_NEAR(back.x, 7.0f, 1e-4f);
        EXPECT_NEAR(back.y, -3.0f, 1e-4f);
    }
    T inverse;
    EXPECT_TRUE(T::Invert(T(), inverse));
    EXPECT_TRUE(inverse.IsIdentity());
}

TEST(UIComponentTransform, SingularTransformsHaveNoInverse)
{
    T flat;
    // A zero scale in x flattens the plane onto a line, and no inverse can bring x back. This case
    // is refused with the tag Scale, the all-zero matrix below with the tag General.
    EXPECT_FALSE(T::Invert(T(V3::Zero, 0, V3(0, 1, 1)), flat));
    T zero;
    for (u32 i = 0; i < 16; ++i)
    {
        zero[i] = 0;
    }
    T out;
    EXPECT_FALSE(T::Invert(zero, out));
}

TEST(UIComponentTransform, ScaleAndAngleAreReadBack)
{
    EXPECT_EQ(T(V3::Zero, 90, V3::One).GetScale(), V3::One); // a rotation carries no scale
    const V3 scale = T(V3::Zero, 90, V3(2, 2, 1)).GetScale();
    EXPECT_NEAR(scale.x, 2.0f, 1e-5f);
    EXPECT_NEAR(scale.y, 2.0f, 1e-5f);
    EXPECT_NEAR(scale.z, 1.0f, 1e-5f);
    EXPECT_EQ(T(V3::Zero, 0, V3(-3, 4, 1)).GetScale(), V3(3, 4, 1)); // lengths lose the mirror

    struct Case
    {
        T m;
        // The angle expected on reading back, in degrees. Half a degree reads as 0, so rebuilding
        // a transform from GetAngle loses very small turns.
        float angle;
    } const cases[] = {
        {T(V3::Zero, 0.5f, V3::One), 0},                                      // below the threshold
        {T(V3::Zero, -90, V3::One), -90}, {T(V3::Zero, 45, V3(3, 3, 1)), 45}, // scale does not disturb it
        {T(V3::Zero, 170, V3::One), 170}, {T(V3(4, 4, 0), 0, V3::One), 0},    // a translation never rotates
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.m.GetAngle(), c.angle, 1e-3f) << c.m.ToString().c_str();
    }
}

TEST(UIComponentTransform, SetScaleKeepsRotationAndTranslation)
{
    T m(V3(5, 6, 0), 30, V3(2, 2, 1));
    // SetScale replaces the scale and does not multiply it: 2 becomes 4, not 8.
    m.SetScale(V3(4, 0.5f, 1));
    EXPECT_EQ(m.GetType(), T::General);
    EXPECT_NEAR(m.GetScale().x, 4.0f, 1e-5f);
    EXPECT_NEAR(m.GetScale().y, 0.5f, 1e-5f);
    EXPECT_NEAR(m.GetAngle(), 30.0f, 1e-3f);
    EXPECT_EQ(m.GetTranslation(), V3(5, 6, 0));

    T unscaled(V3(5, 0, 0), 0, V3::One);
    unscaled.SetScale(V3(1.00001f, 1, 1)); // nearly one on a transform without scale: nothing changes
    EXPECT_EQ(unscaled.GetType(), T::Translation);
    T rotation(V3::Zero, 90, V3::One);
    rotation.SetScale(V3(2, 2, 1)); // rows are not normalised for a type without scale
    EXPECT_NEAR(rotation.GetScale().x, 2.0f, 1e-5f);
}

TEST(UIComponentTransform, EqualityComparesElementsNotTags)
{
    T built;
    for (u32 i = 0; i < 16; ++i)
    {
        // Indices 0, 5, 10 and 15 are the diagonal, so the elements are exactly an identity.
        // IsIdentity still says no, because it goes by the tag.
        built[i] = (i % 5 == 0) ? 1.0f : 0.0f;
    }
    EXPECT_EQ(built.GetType(), T::General);
    EXPECT_FALSE(built.IsIdentity());
    EXPECT_EQ(built, T::SharedIdentity());
    // NaN differs from itself, so a transform holding one is not even equal to itself; a shortcut
    // for comparing an object with itself would break this.
    built[3] = NAN;
    EXPECT_NE(built, built);
}

TEST(UIComponentTransform, TextFormListsTheRows)
{
    EXPECT_STREQ(T(V3(1, 2, 3), 0, V3::One).ToString().c_str(),
                 "UIComponentTransform [ \n|1.000000, 0.000000, 0.000000, 0.000000, | \n"
                 "|0.000000, 1.000000, 0.000000, 0.000000, | \n"
                 "|0.000000, 0.000000, 1.000000, 0.000000, | \n"
                 "|1.000000, 2.000000, 3.000000, 1.000000, | ]");
}
