// The matrix stacks: the projection, orthographic and look-at builders, the stack operations, their misuse
// reports, and the hand-over of the tops to the shader manager.
#include "engine/display/gles2shadermanager.h"
#include "engine/containers/matrixbuilders.h"
#include "engine/display/matrixstack.h"
#include "engine/math/enginemath_common.h"
#include "tests/engine/display/pbufferdisplay.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// This margin absorbs float rounding in the builders. Checks on values that must come out exact
// use EXPECT_EQ instead, and elements much smaller than 1 need a tighter margin passed in.
constexpr float kMatrixTolerance = 1e-5f;

// EXPECT_NEAR does not stop at a mismatch, so one run lists all the wrong elements by index. The
// failure is reported at the line in this helper, not at the caller's.
void ExpectMatrixNear(const Matrix44& actual, const Matrix44& expected, float tolerance = kMatrixTolerance)
{
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_NEAR(actual.m[i], expected.m[i], tolerance) << "element " << i;
    }
}

// The elements run from start to start + 15, so Filled(2) holds 2 to 17. Small whole numbers are
// exact in a float, which lets tests compare with EXPECT_EQ, and two fills with different starts
// differ in all 16 places.
Matrix44 Filled(float start)
{
    Matrix44 m;
    for (int i = 0; i < 16; ++i)
    {
        m.m[i] = start + float(i);
    }
    return m;
}

// Leaves every stack as the game's initialisation does: nothing pushed, every top the identity.
class MatrixStackTest : public ::testing::Test
{
protected:
    // The stacks are one shared instance for the whole process. Restoring before a test shields it
    // from what ran earlier; restoring after it shields tests that do not use this fixture.
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }

    static void Restore()
    {
        MatrixStack& stacks = MatrixStack::GetInstance();
        for (int stack = 0; stack < MatrixStack::kStackCount; ++stack)
        {
            // Popping must come before the reset: resetting a stack that still has pushed matrices
            // raises an assertion report, as ResetWhilePushedReportsAndResetsAnyway shows.
            stacks.Pop(stacks.GetPushedCount(stack), stack);
        }
        stacks.ResetAll();
    }

    MatrixStack& stacks = MatrixStack::GetInstance();
    static constexpr int kWorld = MatrixStack::STACK_WORLD;
};
} // namespace

// ---- builders ---------------------------------------------------------------------------------------------

TEST(MatrixBuilders, PerspectiveOfThirtyDegreesAndAspectTwo)
{
    // The matrix starts with 50 to 65 in it, so an element that the builder forgets to write shows
    // up against the expected zeros.
    Matrix44 m = Filled(50.0f);
    G3_Perspective(0.5f, std::sqrt(3.0f) / 2.0f, 2.0f, 1.0f, 100.0f, 1.0f, &m);
    Matrix44 expected = Filled(0.0f);
    // Filled(0) is 0 to 15, not a zero matrix, so it has to be cleared before the five non-zero
    // elements are set.
    for (float& element : expected.m)
    {
        element = 0.0f;
    }
    // Sine 0.5 and cosine 0.866 give a focal factor of cos / sin = 1.732 for y; dividing by the
    // aspect of 2 gives 0.866 for x. With near 1 and far 100, the depth terms are -(100 + 1) / 99
    // and -(2 * 100 * 1) / 99.
    expected.m[0] = 0.8660254f;
    expected.m[5] = 1.7320508f;
    expected.m[10] = -101.0f / 99.0f;
    expected.m[11] = -1.0f;
    expected.m[14] = -200.0f / 99.0f;
    ExpectMatrixNear(m, expected);
    EXPECT_EQ(m.m[15], 0.0f);
}

// The scale also multiplies element 11, which produces w, so it cancels in the division by w and
// the projected point stays where it was. Here x gets 0.866 * 2 = 1.732, the value that y has
// without a scale.
TEST(MatrixBuilders, PerspectiveScaleMultipliesFocalAndDepthFactors)
{
    Matrix44 m;
    G3_Perspective(0.5f, std::sqrt(3.0f) / 2.0f, 2.0f, 1.0f, 100.0f, 2.0f, &m);
    EXPECT_NEAR(m.m[5], 2.0f * 1.7320508f, kMatrixTolerance);
    EXPECT_NEAR(m.m[0], 1.7320508f, kMatrixTolerance);
    EXPECT_NEAR(m.m[10], -202.0f / 99.0f, kMatrixTolerance);
    EXPECT_NEAR(m.m[14], -400.0f / 99.0f, kMatrixTolerance);
    EXPECT_EQ(m.m[11], -2.0f);
}

TEST(MatrixBuilders, PerspectiveMapsNearAndFarPlanesToMinusOneAndOne)
{
    Matrix44 m;
    G3_Perspective(0.5f, std::sqrt(3.0f) / 2.0f, 1.0f, 2.0f, 50.0f, 1.0f, &m);
    for (const float distance : {2.0f, 50.0f})
    {
        // The view looks down negative z, hence the minus sign. With near 2 and far 50, a point at
        // distance 2 gives z = (104 - 200) / 48 = -2 and w = 2, so -1; at distance 50, z = (2600 -
        // 200) / 48 = 50 and w = 50, so 1.
        const Vector4 clip = m.Transform(Vector4(0.0f, 0.0f, -distance, 1.0f));
        EXPECT_NEAR(clip.w, distance, kMatrixTolerance);
        EXPECT_NEAR(clip.z / clip.w, distance == 2.0f ? -1.0f : 1.0f, 1e-5f);
    }
}

TEST(MatrixBuilders, PerspectiveOutOfRangeReportsAndStillBuilds)
{
    struct Case
    {
        float fovySin, fovyCos, aspect;
        const char* condition;
        const char* message;
    };
    // Each row breaks a single check and keeps the other arguments in range, so exactly one report
    // is expected. The limits themselves are out of range: a sine of 0 or 1 and a cosine of 1 are
    // all reported.
    const Case cases[] = {
        {1.0f, 0.0f, 1.0f, "(fovySin > 0 && fovySin < 1)", "G3_Perspective: sine of fovy out of range."},
        {0.0f, 0.5f, 1.0f, "(fovySin > 0 && fovySin < 1)", "G3_Perspective: sine of fovy out of range."},
        {0.5f, 1.0f, 1.0f, "(fovyCos > -1 && fovyCos < 1)", "G3_Perspective: cosine of fovy out of range."},
        {0.5f, 0.5f, 0.0f, "(aspect != 0)", "G3_Perspective: aspect is 0."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.message);
        // A fresh capture for each row keeps the count of 1 from including the reports of earlier
        // rows.
        ReportCapture capture;
        Matrix44 m;
        G3_Perspective(c.fovySin, c.fovyCos, c.aspect, 1.0f, 100.0f, 1.0f, &m);
        EXPECT_EQ(capture.Assertions(), 1u);
        EXPECT_TRUE(capture.HasCondition(c.condition));
        EXPECT_TRUE(capture.HasMessage(c.message));
        // Element 11 is minus the scale and depends on neither angle nor aspect, so it shows that
        // the matrix was filled in even where another element divides by zero.
        EXPECT_EQ(m.m[11], -1.0f);
    }
    // A half angle of 90 degrees: sine 1, cosine 0, so the focal factor is 0.
    ReportCapture capture;
    Matrix44 m;
    G3_Perspective(1.0f, 0.0f, 1.0f, 1.0f, 100.0f, 1.0f, &m);
    EXPECT_EQ(m.m[5], 0.0f);
}

TEST(MatrixBuilders, OrthographicBoxOfAHalfSizedScreen)
{
    Matrix44 m = Filled(9.0f);
    // The planes are passed as top, bottom, left, right, near, far, then the scale. The width of
    // 480 gives 2 / 480 = 1/240, the height of 320 gives 2 / 320 = 1/160, and the depth of 1001
    // maps to a range of length 1.
    OrthoW(160.0f, -160.0f, -240.0f, 240.0f, -1.0f, 1000.0f, 1.0f, &m);
    Matrix44 expected = Matrix44::Identity;
    expected.m[0] = 1.0f / 240.0f;
    expected.m[5] = 1.0f / 160.0f;
    expected.m[10] = 1.0f / 1001.0f;
    expected.m[12] = 0.0f;
    expected.m[13] = 0.0f;
    expected.m[14] = 1.0f / 1001.0f;
    // The smallest expected elements are about 0.001, so the default margin of 0.00001 would let
    // them be 1% wrong.
    ExpectMatrixNear(m, expected, 1e-7f);
    EXPECT_EQ(m.m[15], 1.0f);
    // Depth 0 at the near plane, 1 at the far plane.
    EXPECT_NEAR(m.TransformPoint(Vector3(0.0f, 0.0f, -1.0f)).z, 0.0f, 1e-6f);
    EXPECT_NEAR(m.TransformPoint(Vector3(0.0f, 0.0f, 1000.0f)).z, 1.0f, 1e-6f);
}

// The box runs from 0 to 64 in x and 0 to 32 in y, so the translation row has to shift it: x = 0
// becomes 0 * 2/64 - 1 = -1, and x = 64 becomes 2 - 1 = 1.
TEST(MatrixBuilders, OrthographicBoxOffCentreMovesTheOrigin)
{
    Matrix44 m;
    OrthoW(32.0f, 0.0f, 0.0f, 64.0f, -1.0f, 1.0f, 1.0f, &m);
    const Vector3 corner = m.TransformPoint(Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 opposite = m.TransformPoint(Vector3(64.0f, 32.0f, 0.0f));
    EXPECT_NEAR(corner.x, -1.0f, kMatrixTolerance);
    EXPECT_NEAR(corner.y, -1.0f, kMatrixTolerance);
    EXPECT_NEAR(opposite.x, 1.0f, kMatrixTolerance);
    EXPECT_NEAR(opposite.y, 1.0f, kMatrixTolerance);
}

// All three pairs are checked in one call; the first bad pair does not end it. The matrix is still
// built, and the zero width makes element 0 infinite, so a caller that ignores the report gets
// unusable values.
TEST(MatrixBuilders, OrthographicEqualPlanesReportEachPair)
{
    ReportCapture capture;
    Matrix44 m;
    OrthoW(1.0f, 1.0f, 2.0f, 2.0f, 3.0f, 3.0f, 1.0f, &m);
    EXPECT_EQ(capture.Assertions(), 3u);
    EXPECT_TRUE(capture.HasMessage("OrthoW: 't' and 'b' clipping planes are equal."));
    EXPECT_TRUE(capture.HasMessage("OrthoW: 'l' and 'r' clipping planes are equal."));
    EXPECT_TRUE(capture.HasMessage("OrthoW: 'n' and 'f' clipping planes are equal."));
    EXPECT_TRUE(capture.HasCondition("(t != b)"));
    EXPECT_TRUE(std::isinf(m.m[0]));
}

TEST(MatrixBuilders, LookAtFromPlusZIsTheIdentityMovedBack)
{
    Matrix43 m;
    LookAtMatrix(Vector3(0, 0, 1), Vector3(0, 1, 0), Vector3(0, 0, 0), &m);
    // From (0, 0, 1) towards the origin the view already looks down negative z, so the axes stay
    // as they are and the last row moves the world back by 1.
    const Matrix43 expected(1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, -1);
    for (int i = 0; i < 12; ++i)
    {
        EXPECT_NEAR(m.m[i], expected.m[i], kMatrixTolerance) << "element " << i;
    }
}

TEST(MatrixBuilders, LookAtPutsTheTargetStraightAhead)
{
    Matrix43 m;
    const Vector3 eye(3.0f, 4.0f, 5.0f);
    const Vector3 target(-1.0f, 2.0f, 0.5f);
    LookAtMatrix(eye, Vector3(0, 1, 0), target, &m);
    const Matrix44 view = m.ToMatrix44();
    const Vector3 seen = view.TransformPoint(target);
    EXPECT_NEAR(seen.x, 0.0f, kMatrixTolerance);
    EXPECT_NEAR(seen.y, 0.0f, kMatrixTolerance);
    // The offset from eye to target is (-4, -2, -4.5), of length about 6.34, so the target lands
    // at about z = -6.34. The margin is wider because the larger value carries more rounding.
    EXPECT_NEAR(seen.z, -(target - eye).Length(), 1e-4f);
    const Vector3 eyeSeen = view.TransformPoint(eye);
    EXPECT_NEAR(eyeSeen.Length(), 0.0f, 1e-5f);
}

// ---- angles -----------------------------------------------------------------------------------------------

TEST(MatrixStackAngles, DegreesBecomeSixteenBitAnglesByTruncation)
{
    struct Case
    {
        float degrees;
        u16 angle;
    };
    // One degree counts as 182 units, the whole part of 65536 / 360. So 90 gives 16380, 11.3 gives
    // 2056.6 cut to 2056, and -1 wraps to 65536 - 182 = 65354. A full turn ends at 65520, 16 short
    // of wrapping to 0. Values too large for an integer, infinities and NaN must give 0, since
    // converting them directly is undefined in C++.
    const Case cases[] = {
        {0.0f, 0},
        {90.0f, 16380},
        {-1.0f, 65354},
        {11.3f, 2056},
        {360.0f, 0xFFF0},
        {0.004f, 0},
        {-0.004f, 0},
        {720.0f, 0xFFE0},
        {1e30f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 0},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(DegreesToAngle16(c.degrees), c.angle) << c.degrees;
    }
}

// ---- stack operations -------------------------------------------------------------------------------------

TEST_F(MatrixStackTest, EveryStackStartsAsTheIdentity)
{
    for (int stack = 0; stack < MatrixStack::kStackCount; ++stack)
    {
        EXPECT_EQ(stacks.GetTopMatrix(stack), Matrix44::Identity);
        EXPECT_EQ(stacks.GetPushedCount(stack), 0);
    }
}

TEST_F(MatrixStackTest, PopRestoresThePushedTopAndPushAloneChangesNothing)
{
    stacks.Translate(Vector3(1, 2, 3), kWorld);
    // This has to be a copy: GetTopMatrix returns a reference to the live top, which would change
    // along with the operations below.
    const Matrix44 before = stacks.GetTopMatrix(kWorld);
    stacks.Push(kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), before);
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 1);

    stacks.Translate(Vector3(10, 0, 0), kWorld);
    stacks.RotateZ(45.0f, kWorld);
    stacks.Pop(1, kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), before);
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 0);
}

// The pushes save the fills of 1, 2 and 3 in slots 0, 1 and 2. Popping two moves the index from 3
// to 1 and loads slot 1, the fill of 2; the matrices in between are skipped.
TEST_F(MatrixStackTest, PopOfSeveralReturnsToTheOldestOfThem)
{
    stacks.SetTopMatrix(Filled(1.0f), kWorld);
    stacks.Push(kWorld);
    stacks.SetTopMatrix(Filled(2.0f), kWorld);
    stacks.Push(kWorld);
    stacks.SetTopMatrix(Filled(3.0f), kWorld);
    stacks.Push(kWorld);
    stacks.Pop(2, kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Filled(2.0f));
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 1);
}

TEST_F(MatrixStackTest, StoreAndLoadAddressSlotsWithoutMovingTheIndex)
{
    stacks.SetTopMatrix(Filled(7.0f), kWorld);
    stacks.StoreMatrix(31, kWorld);
    // Overwriting the top proves that the load really brings the stored matrix back. Slot 31 is
    // the last valid one.
    stacks.SetTopMatrix(Matrix44::Identity, kWorld);
    stacks.LoadMatrix(31, kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Filled(7.0f));
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 0);
}

TEST_F(MatrixStackTest, StacksAreIndependent)
{
    stacks.Translate(Vector3(1, 1, 1), MatrixStack::STACK_TEXTURE);
    stacks.Push(MatrixStack::STACK_VIEW);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Matrix44::Identity);
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 0);
    EXPECT_EQ(stacks.GetPushedCount(MatrixStack::STACK_VIEW), 1);
}

TEST_F(MatrixStackTest, ResetWhilePushedReportsAndResetsAnyway)
{
    // The push saves this translation in slot 0, so the check of that slot at the end fails if the
    // reset clears just the top and the index.
    stacks.Translate(Vector3(4, 5, 6), kWorld);
    stacks.Push(kWorld);
    ReportCapture capture;
    stacks.Reset(kWorld);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("m_currentStackIndex == 0"));
    EXPECT_TRUE(capture.HasMessage("m_currentStackIndex == 0"));
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 0);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Matrix44::Identity);
    // Slot 0 is the identity again as well.
    stacks.LoadMatrix(0, kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Matrix44::Identity);
}

TEST_F(MatrixStackTest, ScaleAndTranslateActOnTheTranslationRow)
{
    stacks.Translate(Vector3(5, 0, 0), kWorld);
    stacks.Scale(Vector3(2, 2, 2), kWorld);
    // Points are row vectors and a new operation applies after those already in the top, so
    // scaling also doubles the earlier move: 5 becomes 10.
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Matrix44(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 10, 0, 0, 1));
    // Scale first, then move: the point is scaled and then moved.
    stacks.Reset(kWorld);
    stacks.Scale(Vector3(3, 3, 3), kWorld);
    stacks.Translate(Vector3(1, 2, 3), kWorld);
    const Vector3 p = stacks.GetTopMatrix(kWorld).TransformPoint(Vector3(1, 1, 1));
    EXPECT_EQ(p, Vector3(4, 5, 6));
}

TEST_F(MatrixStackTest, RotationsUseTheSixteenBitTableAngle)
{
    // 90 degrees is the angle 16380, table entry 1023 (about 89.91 degrees).
    stacks.Translate(Vector3(5, 0, 0), kWorld);
    stacks.RotateZ(90.0f, kWorld);
    const Matrix44& top = stacks.GetTopMatrix(kWorld);
    // Entry 1023 falls just short of a right angle, so its cosine is about 0.0015 and 5 * 0.0015
    // leaves 0.0077 in x. Code that needs an exact quarter turn cannot get it from RotateZ(90).
    EXPECT_NEAR(top.m[12], 0.0077f, 1e-4f);
    EXPECT_NEAR(top.m[13], 5.0f, 1e-4f);
    EXPECT_EQ(top.m[14], 0.0f);
    EXPECT_EQ(top.m[0], CosIdx(16380));
    EXPECT_EQ(top.m[1], SinIdx(16380));
}

TEST_F(MatrixStackTest, EachRotationTurnsItsPlaneCounterClockwise)
{
    struct Case
    {
        void (MatrixStack::*rotate)(float, int);
        Vector3 from;
        Vector3 to;
    };
    const Case cases[] = {
        {&MatrixStack::RotateX, Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {&MatrixStack::RotateY, Vector3(0, 0, 1), Vector3(1, 0, 0)},
        {&MatrixStack::RotateZ, Vector3(1, 0, 0), Vector3(0, 1, 0)},
    };
    for (const Case& c : cases)
    {
        // Without the reset, the turn would be combined with that of the previous row.
        stacks.Reset(kWorld);
        (stacks.*c.rotate)(90.0f, kWorld);
        const Vector3 turned = stacks.GetTopMatrix(kWorld).TransformVector(c.from);
        // The margin must exceed the table's cosine of about 0.0015 for 90 degrees, so the default
        // one would fail here.
        EXPECT_NEAR(turned.x, c.to.x, 0.002f);
        EXPECT_NEAR(turned.y, c.to.y, 0.002f);
        EXPECT_NEAR(turned.z, c.to.z, 0.002f);
    }
    // -1 degree is the angle 65354 (table entry 4084), the same turn backwards.
    stacks.Reset(kWorld);
    stacks.RotateZ(-1.0f, kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld).m[1], -stacks.GetTopMatrix(kWorld).m[4]);
    EXPECT_LT(stacks.GetTopMatrix(kWorld).m[1], 0.0f);
}

// ---- misuse -----------------------------------------------------------------------------------------------

TEST_F(MatrixStackTest, PushOntoAFullStackIsReportedAndIgnored)
{
    // The 32 pushes save fills 0 to 31 in the slots of the same number and leave the index at 32,
    // one past the last slot.
    for (int i = 0; i < MatrixStack::MAX_STACK_SIZE; ++i)
    {
        stacks.SetTopMatrix(Filled(float(i)), kWorld);
        stacks.Push(kWorld);
    }
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 32);
    ReportCapture capture;
    // The top lives outside the slots, so it can still be changed when the stack is full; only
    // saving it is refused.
    stacks.SetTopMatrix(Filled(100.0f), kWorld);
    stacks.Push(kWorld);
    EXPECT_TRUE(capture.HasCondition("m_currentStackIndex < MAX_STACK_SIZE"));
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 32);
    // Pop (0) on the full stack would read past the last slot: reported, top unchanged.
    stacks.Pop(0, kWorld);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Filled(100.0f));
    // The saved matrices are intact.
    stacks.Pop(1, kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Filled(31.0f));
    stacks.Pop(31, kWorld);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Filled(0.0f));
}

TEST_F(MatrixStackTest, PopPastTheBottomIsReportedAndIgnored)
{
    stacks.Push(kWorld);
    // The move makes the top differ from the matrix saved in slot 0, so a pop that went as far as
    // it could, instead of being refused whole, would be noticed.
    stacks.Translate(Vector3(1, 0, 0), kWorld);
    const Matrix44 before = stacks.GetTopMatrix(kWorld);
    ReportCapture capture;
    stacks.Pop(2, kWorld);
    EXPECT_TRUE(capture.HasCondition("m_currentStackIndex >= num"));
    EXPECT_EQ(stacks.GetPushedCount(kWorld), 1);
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), before);
}

TEST_F(MatrixStackTest, SlotsOutOfRangeAreReportedAndIgnored)
{
    stacks.SetTopMatrix(Filled(3.0f), kWorld);
    ReportCapture capture;
    // 32 is the first number past the last slot, which catches a check that is off by one.
    stacks.StoreMatrix(32, kWorld);
    stacks.LoadMatrix(255, kWorld);
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_TRUE(capture.HasCondition("num < MAX_STACK_SIZE"));
    EXPECT_EQ(stacks.GetTopMatrix(kWorld), Filled(3.0f));
    // The neighbouring stack's memory is untouched.
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_TEXTURE), Matrix44::Identity);
}

TEST_F(MatrixStackTest, UnknownStackIdsAreReportedAndTouchNoStack)
{
    ReportCapture capture;
    for (const int stack : {-1, 4, 1000})
    {
        stacks.Translate(Vector3(1, 2, 3), stack);
        stacks.Push(stack);
        stacks.SetTopMatrix(Filled(1.0f), stack);
        Matrix44& scratch = stacks.GetTopMatrix(stack);
        EXPECT_EQ(scratch, Matrix44::Identity);
        // The reference for an unknown id can be written to, but the next request must give the
        // identity again. The next pass of the loop checks that this fill did not stay.
        scratch = Filled(5.0f);
    }
    // Three ids times four calls, with one report from each call.
    EXPECT_EQ(capture.Assertions(), 12u);
    for (int stack = 0; stack < MatrixStack::kStackCount; ++stack)
    {
        EXPECT_EQ(stacks.GetTopMatrix(stack), Matrix44::Identity);
        EXPECT_EQ(stacks.GetPushedCount(stack), 0);
    }
}

// ---- hand-over to the shader manager ----------------------------------------------------------------------

TEST_F(MatrixStackTest, ApplyHandsTheTopsToTheShaderManager)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();
    // The shader manager is shared and keeps matrices from earlier tests, so known values are
    // needed to tell that Apply(true) leaves these two alone.
    shaders.SetViewMatrix(Matrix44::Identity);
    shaders.SetProjectionMatrix(Matrix44::Identity);

    stacks.SetTopMatrix(Filled(1.0f), MatrixStack::STACK_PROJECTION);
    stacks.SetTopMatrix(Filled(2.0f), MatrixStack::STACK_VIEW);
    stacks.Scale(Vector3(2, 3, 4), kWorld);
    stacks.SetTopMatrix(Filled(4.0f), MatrixStack::STACK_TEXTURE);

    // With true, the world and texture tops are handed over while projection and view are held
    // back; with false, those two go as well.
    stacks.Apply(true);
    EXPECT_EQ(shaders.GetProjectionMatrix(), Matrix44::Identity);
    EXPECT_EQ(shaders.GetViewMatrix(), Matrix44::Identity);
    EXPECT_EQ(shaders.GetWorldMatrix(), stacks.GetTopMatrix(kWorld));
    EXPECT_EQ(shaders.GetTextureMatrix(), Filled(4.0f));
    // The world rotation is derived from the world matrix: its rows normalised.
    EXPECT_EQ(shaders.GetWorldRotation()[4], 1.0f);

    stacks.Apply(false);
    EXPECT_EQ(shaders.GetProjectionMatrix(), Filled(1.0f));
    EXPECT_EQ(shaders.GetViewMatrix(), Filled(2.0f));
}

TEST_F(MatrixStackTest, BuildersFillTheProjectionAndViewTops)
{
    REQUIRE_PBUFFER_DISPLAY(display);
    GLES2ShaderManager& shaders = GLES2ShaderManager::GetInstance();

    Matrix44 built;
    stacks.Perspective(0.5f, std::sqrt(3.0f) / 2.0f, 2.0f, 1.0f, 100.0f, &built);
    Matrix44 expected;
    G3_Perspective(0.5f, std::sqrt(3.0f) / 2.0f, 2.0f, 1.0f, 100.0f, 1.0f, &expected);
    // Both results come from the same arithmetic with a scale of 1, so they must match exactly.
    // Perspective delivers its matrix to three places: the output argument, the projection top and
    // the shader manager, with no call to Apply.
    EXPECT_EQ(built, expected);
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION), expected);
    EXPECT_EQ(shaders.GetProjectionMatrix(), expected);

    stacks.Ortho(160.0f, -160.0f, -240.0f, 240.0f, -1.0f, 1000.0f);
    OrthoW(160.0f, -160.0f, -240.0f, 240.0f, -1.0f, 1000.0f, 1.0f, &expected);
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_PROJECTION), expected);
    EXPECT_EQ(shaders.GetProjectionMatrix(), expected);

    // LookAt fills the view top but does not apply it.
    shaders.SetViewMatrix(Matrix44::Identity);
    Matrix43 view;
    stacks.LookAt(Vector3(0, 0, 5), Vector3(0, 1, 0), Vector3(0, 0, 0), &view);
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_VIEW), view.ToMatrix44());
    // The eye is 5 in front of the origin on positive z, so the world moves back by 5. The shader
    // manager still has the old view until Apply(false) passes it on.
    EXPECT_EQ(stacks.GetTopMatrix(MatrixStack::STACK_VIEW).m[14], -5.0f);
    EXPECT_EQ(shaders.GetViewMatrix(), Matrix44::Identity);
}
