// Vectors, colours, rectangles and the 32-bit boolean: arithmetic, normalising and packing.
#include "engine/containers/bool32.h"
#include "engine/containers/colour.h"
#include "engine/containers/plane2d.h"
#include "engine/containers/rectangle.h"
#include "engine/containers/vector2.h"
#include "engine/containers/vector3.h"
#include "engine/containers/vector4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

// Pins down the results of the small value types: vectors, colour, rectangle, 32-bit boolean and
// plane. Each test builds its own values and shares no state with the others, so they can run in
// any order. Scalar results are compared with EXPECT_EQ, without a tolerance, so a change in how a
// length or product is rounded can fail here.
TEST(Vector3, NormaliseReturnsTheOldLength)
{
    struct Case
    {
        Vector3 input;
        // What Normalise returns, which is not a reliable sign of a zero vector: the 1e-30 case
        // returns 0 and still ends up as a unit vector.
        float length;
        Vector3 result;
    };
    const Case cases[] = {
        {{0.0f, 0.0f, 0.0f}, 0.0f, {0.0f, 0.0f, 0.0f}},
        {{3.0f, 4.0f, 0.0f}, 5.0f, {0.6f, 0.8f, 0.0f}},
        // The square underflows: scaled up, normalised, and 0 returned.
        {{1e-30f, 0.0f, 0.0f}, 0.0f, {1.0f, 0.0f, 0.0f}},
        {{0.0f, -2.0f, 0.0f}, 2.0f, {0.0f, -1.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        // A copy, because Normalise writes into its object and the untouched input is needed again
        // for Normalised.
        Vector3 v = c.input;
        EXPECT_EQ(v.Normalise(), c.length);
        EXPECT_EQ(v, c.result);
        EXPECT_EQ(Normalised(c.input), c.result);
    }
}

TEST(Vector3, ArithmeticIsComponentWise)
{
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(4.0f, -5.0f, 6.0f);
    EXPECT_EQ(a + b, Vector3(5.0f, -3.0f, 9.0f));
    EXPECT_EQ(a - b, Vector3(-3.0f, 7.0f, -3.0f));
    EXPECT_EQ(a * b, Vector3(4.0f, -10.0f, 18.0f));
    EXPECT_EQ(a * 2.0f, Vector3(2.0f, 4.0f, 6.0f));
    EXPECT_EQ(b / 2.0f, Vector3(2.0f, -2.5f, 3.0f));
    EXPECT_EQ(Dot(a, b), 12.0f);
    EXPECT_EQ(a.LengthSquared(), 14.0f);
    EXPECT_EQ(Cross(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f)), Vector3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Lerp(a, b, 0.5f), Vector3(2.5f, -1.5f, 4.5f));
    EXPECT_EQ(a.ToVector2(), Vector2(1.0f, 2.0f));
    EXPECT_NE(a, Vector3(1.0f, 2.0f, 3.5f));

    // Unary minus turns a zero component into -0.
    const Vector3 negated = -Vector3::Zero;
    // -0 == 0 holds for floats, so only the sign bit can tell the two apart.
    EXPECT_TRUE(std::signbit(negated.x));

    // Traced: (1, 2, 3) becomes (5, -3, 9), then (4, -5, 6), then (8, -10, 12), and the division
    // gives (2, -2.5, 3).
    Vector3 c = a;
    c += b;
    c -= a;
    c *= 2.0f;
    c /= 4.0f;
    EXPECT_EQ(c, Vector3(2.0f, -2.5f, 3.0f));
}

TEST(Vector2, EqualsIsInclusiveWithinTheTolerance)
{
    const Vector2 v(5.0f, 15.0f);
    EXPECT_TRUE(Vector2(5.00005f, 14.99995f).Equals(v, 0.0001f));
    EXPECT_FALSE(Vector2(5.0002f, 15.0f).Equals(v, 0.0001f));
    // Both components differ by exactly 1, so the limit itself passes. The distance is about 1.41,
    // which shows that each component is tested separately.
    EXPECT_TRUE(Vector2(6.0f, 14.0f).Equals(v, 1.0f));

    Vector2 n(0.0f, 0.0f);
    EXPECT_EQ(n.Normalise(), 0.0f);
    EXPECT_EQ(n, Vector2::Zero);
    Vector2 m(-6.0f, 8.0f);
    EXPECT_EQ(m.Normalise(), 10.0f);
    EXPECT_EQ(m, Vector2(-0.6f, 0.8f));
}

TEST(Vector4, SetFromARGBUnpacksChannelsWithoutScaling)
{
    Vector4 v;
    // Alpha is the top byte but lands in w: 0x80 is 128, 0xFF is 255 in x, 0x00 is 0 in y and 0x10
    // is 16 in z.
    v.SetFromARGB(0x80FF0010u);
    EXPECT_EQ(v, Vector4(255.0f, 0.0f, 16.0f, 128.0f));
}

TEST(Colour, BytesReadAsOnePackedWord)
{
    const Colour colour(0x11, 0x22, 0x33, 0x44);
    // The constructor takes red, green, blue, alpha, while the packed word has alpha in its top
    // byte, then red, green and blue.
    EXPECT_EQ(colour.GetRGBA(), 0x44112233u);
    Vellum::u32 word;
    std::memcpy(&word, &colour, sizeof(word));
    EXPECT_EQ(word, 0x44112233u);
    EXPECT_EQ(Colour::FromRGBA(0x44112233u), colour);
    EXPECT_EQ(ToVector4(colour), Vector4(17.0f, 34.0f, 51.0f, 68.0f));

    EXPECT_EQ(Colour(), Colour::Black);
    // A default colour is opaque black, not an all-zero word.
    EXPECT_EQ(Colour().GetRGBA(), 0xFF000000u);
    EXPECT_EQ(Colour::White.GetRGBA(), 0xFFFFFFFFu);
    EXPECT_EQ(Colour::Red.GetRGBA(), 0xFFFF0000u);
    EXPECT_EQ(Colour::Green.GetRGBA(), 0xFF00FF00u);
    EXPECT_EQ(Colour::Blue.GetRGBA(), 0xFF0000FFu);
    EXPECT_EQ(Colour::Yellow.GetRGBA(), 0xFFFFFF00u);
    EXPECT_EQ(Colour::Magenta.GetRGBA(), 0xFFFF00FFu);
    EXPECT_EQ(Colour::Cyan.GetRGBA(), 0xFF00FFFFu);
    EXPECT_NE(Colour(1, 2, 3, 4), Colour(1, 2, 3, 5));
}

TEST(VellumRectangle, WidthHeightAndScale)
{
    const VellumRectangleT<Vellum::s32> pixels(10, 20, 110, 70);
    EXPECT_EQ(pixels.Width(), 100);
    EXPECT_EQ(pixels.Height(), 50);

    VellumRectangleT<float> bounds(1.0f, 2.0f, 3.0f, 5.0f);
    // Scaling multiplies the edges, so the position moves along with the size: x from 1 to 3
    // becomes 2 to 6.
    bounds.Scale(2.0f, 10.0f);
    EXPECT_EQ(bounds, VellumRectangleT<float>(2.0f, 20.0f, 6.0f, 50.0f));
    bounds.Scale(0.5f);
    EXPECT_EQ(bounds.Width(), 2.0f);
    EXPECT_EQ(bounds.Height(), 15.0f);
}

TEST(Bool32, StoresZeroOrOneInAFullWord)
{
    Bool32 flag;
    EXPECT_FALSE(flag);
    EXPECT_EQ(flag.GetValue(), 0u);
    // The assignment's own result must also read as true.
    EXPECT_TRUE(flag = true);
    EXPECT_EQ(flag.GetValue(), 1u);
    const Bool32 copy = flag;
    EXPECT_TRUE(copy);
    EXPECT_EQ(Bool32(false).GetValue(), 0u);

    const Plane2D plane(Vector2(0.0f, 1.0f), 4.0f);
    const Plane2D planeCopy(plane);
    EXPECT_EQ(planeCopy.normal, Vector2(0.0f, 1.0f));
    EXPECT_EQ(planeCopy.distance, 4.0f);
}
