// The sine and arctangent tables, the 16-bit angle helpers and the scalar and geometry helpers.
#include "engine/math/enginemath.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

using namespace Vellum;
using VellumTest::ReportCapture;

// Pins the lookup tables and the functions built on them to exact results, so most float checks
// use EXPECT_EQ without a tolerance. The tables come first because later angle tests expect values
// found in them, such as 4836, entry 64 of the arctangent table. Where a report is expected, a
// ReportCapture is created before the call, and the test checks both the report and the value
// handed back.
TEST(EngineMath, SineTableHoldsTheEngineValues)
{
    struct Case
    {
        u32 index;
        u32 bits;
    };
    // Exact single-precision bit patterns.
    const Case cases[] = {
        {0, 0x00000000u},    {1, 0x3AC90FCAu},    {512, 0x3F3504EBu},  {1024, 0x3F800000u},
        {2048, 0x36321480u}, {3000, 0xBF7E70A9u}, {3072, 0xBF800000u}, {4095, 0xBAC9C1DFu},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(std::bit_cast<u32>(g_SinTable[c.index]), c.bits) << "entry " << c.index;
    }
    // Entry 2048 is the float nearest 2.6536e-06, not sin(pi).
    EXPECT_EQ(g_SinTable[2048], 2.6536e-06f);

    // Every entry lies within a few units in the last place of the generating formula.
    for (u32 i = 0; i < kSinTableSize; ++i)
    {
        if (i == 2048)
        {
            continue;
        }
        // The expected value must use the short 3.14159. With full pi the two would drift apart by
        // up to about 5.3e-6 near the end of the table, far beyond the 1e-7 allowed.
        const float expected = float(std::sin(2.0 * 3.14159 * double(i) / 4096.0));
        EXPECT_NEAR(g_SinTable[i], expected, 1e-7f) << "entry " << i;
    }
}

TEST(EngineMath, ArctangentTableHoldsRoundedAngles)
{
    EXPECT_EQ(g_AtanTable[0], 0);
    EXPECT_EQ(g_AtanTable[1], 81);
    EXPECT_EQ(g_AtanTable[2], 163);
    EXPECT_EQ(g_AtanTable[64], 4836);
    EXPECT_EQ(g_AtanTable[128], 8192);
    for (u32 i = 0; i < kAtanTableSize; ++i)
    {
        // A half turn is 32768 units and the result is rounded, not cut. For entry 2, atan(2/128)
        // scales to 162.96 and so gives 163.
        EXPECT_EQ(g_AtanTable[i],
                  u16(std::lround(std::atan(double(i) / 128.0) * 32768.0 / 3.14159265358979)));
    }
}

TEST(EngineMath, TableSineCosineAndTangent)
{
    EXPECT_EQ(SinIdx(0x4000), 1.0f);
    EXPECT_EQ(CosIdx(0), 1.0f);
    EXPECT_EQ(SinIdx(0x8000), 2.6536e-06f);
    EXPECT_EQ(CosIdx(0x8000), -1.0f);
    // The cosines agree with reading the sine table a quarter turn ahead, wrapped to 16 bits:
    // 0xC000 + 0x4000 wraps to entry 0, and 0xFFFF + 0x4000 to 0x3FFF, which is entry 1023 without
    // its low four bits.
    EXPECT_EQ(CosIdx(0xC000), 0.0f);
    EXPECT_EQ(CosIdx(0xC00F), 0.0f);
    EXPECT_EQ(CosIdx(0xFFFF), g_SinTable[1023]);
    // At 0xC000 the cosine is exactly 0 and the tangent is a fixed 100000 instead of infinity. At
    // 0x4000 the cosine is entry 2048, which is not 0, so a plain division gives about 376846.
    EXPECT_EQ(TanIdx(0xC000), 100000.0f);
    EXPECT_EQ(TanIdx(0x4000), 1.0f / 2.6536e-06f);
    EXPECT_EQ(TanIdx(0), 0.0f);
    // The low four bits of the angle are ignored.
    EXPECT_EQ(SinIdx(0x400F), SinIdx(0x4000));
}

TEST(EngineMath, Atan2IdxFollowsTheOctants)
{
    struct Case
    {
        float y;
        float x;
        u16 angle;
    };
    // The 4836 rows add atan(1/2) to the nearest axis or take it away: y 2, x 1 gives 16384 - 4836
    // = 11548, and y -1, x 2 gives 65536 - 4836 = 60700.
    const Case cases[] = {
        {1, 0, 0x4000},
        {0, -1, 0x8000},
        {-1, 0, 0xC000},
        {0, 0, 0},
        {0, 5, 0},
        {1, 1, 0x2000},
        {-1, -1, 0xA000},
        {1, -1, 0x6000},
        {-1, 1, 0xE000},
        {1, 2, 4836},
        {2, 1, 0x4000 - 4836},
        {2, -1, 0x4000 + 4836},
        {1, -2, 0x8000 - 4836},
        {-1, -2, 0x8000 + 4836},
        {-2, -1, 0xC000 - 4836},
        {-2, 1, 0xC000 + 4836},
        {-1, 2, 0x10000 - 4836},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Atan2Idx(c.y, c.x), c.angle) << "y " << c.y << " x " << c.x;
    }
    EXPECT_EQ(Atan2Idx(NAN, 1.0f), 0);
    EXPECT_EQ(Atan2Idx(INFINITY, INFINITY), 0x2000);
}

TEST(EngineMath, AtanAsinAndAcosIndices)
{
    EXPECT_EQ(AtanIdx(1.0f), 0x2000);
    EXPECT_EQ(AtanIdx(-1.0f), 0xE000);
    EXPECT_EQ(AtanIdx(0.5f), 4836);
    EXPECT_EQ(AtanIdx(2.0f), 0x4000 - 4836);
    EXPECT_EQ(AtanIdx(-0.5f), 0x10000 - 4836);
    // Negative angles wrap into 16 bits: -11548 becomes 53988.
    EXPECT_EQ(AtanIdx(-2.0f), 4836 - 0x4000 + 0x10000);
    EXPECT_EQ(AtanIdx(0.0f), 0);

    EXPECT_EQ(AsinIdx(1.0f), 0x4000);
    EXPECT_EQ(AsinIdx(0.0f), 0);
    EXPECT_EQ(AsinIdx(-1.0f), 0xC000);
    EXPECT_EQ(AcosIdx(1.0f), 0);
    EXPECT_EQ(AcosIdx(-1.0f), 0x8000);
    // 2 is outside the arcsine's domain; the result is 0, not the quarter turn that clamping to 1
    // would give.
    EXPECT_EQ(AsinIdx(2.0f), 0);
}

TEST(EngineMath, ConstantsAndResultSlots)
{
    EXPECT_EQ(std::bit_cast<u32>(DegToRad), 0x3C8EFA35u);
    EXPECT_EQ(std::bit_cast<u32>(RadToDeg), 0x42652EE0u);
    EXPECT_EQ(Math::Sqrt(2.0f), std::sqrt(2.0f));
    EXPECT_EQ(Abs(-3), 3);
    EXPECT_EQ(Abs(-2.5f), 2.5f);

    SqrtAsync(16.0f);
    DivAsync(1.0f, 8.0f);
    EXPECT_EQ(SqrtAsyncGet(), 4.0f);
    EXPECT_EQ(DivAsyncGet(), 0.125f);
}

TEST(EngineMath, GcdReportsZeroAndReturnsTheOtherArgument)
{
    EXPECT_EQ(GCD(12, 18), 6u);
    EXPECT_EQ(GCD(44100, 22050), 22050u);
    EXPECT_EQ(GCD(7, 13), 1u);

    ReportCapture capture;
    EXPECT_EQ(GCD(0, 5), 5u);
    EXPECT_TRUE(capture.HasCondition("a != 0 && b != 0"));
    EXPECT_TRUE(capture.MessageContains("'0' doesn't make sense as input for the GCD function"));
}

TEST(EngineMath, WrapBringsValuesIntoAnInclusiveRange)
{
    EXPECT_EQ(Wrap(1.5 + 30, 1.0, 4.0), 1.5);
    EXPECT_EQ(Wrap(-1.5 - 30, -4.0, -1.0), -1.5);
    EXPECT_EQ(Wrap(4.0, 1.0, 4.0), 4.0);
    EXPECT_EQ(Wrap(4, 1, 4), 4);
    // The period is max - min, here 3, though both ends are valid results: 0 becomes 3, and 4
    // stays 4. A value from below that fits either end stops at the lower one, so -8 + 9 = 1.
    EXPECT_EQ(Wrap(0, 1, 4), 3);
    EXPECT_EQ(Wrap(-8, 1, 4), 1);
    EXPECT_EQ(Wrap(32, 1, 4), 2);
    // Ranges and distances far beyond int: no overflow and no long loop.
    EXPECT_EQ(Wrap(2147483647, -2147483647 - 1, 2147483647), 2147483647);
    EXPECT_EQ(Wrap(-2147483647 - 1, 0, 1), 0);
    EXPECT_EQ(Wrap(1e15 + 0.5, 0.0, 1.0), 0.5);

    ReportCapture capture;
    // Equal ends break both conditions. The reversed ends further down break only min < max, hence
    // the single assertion counted after Clear.
    EXPECT_EQ(Wrap(7, 3, 3), 3);
    EXPECT_TRUE(capture.HasCondition("min != max"));
    EXPECT_TRUE(capture.HasMessage("min and max should not be equal for wrap"));
    EXPECT_TRUE(capture.HasCondition("min < max"));
    capture.Clear();
    EXPECT_EQ(Wrap(7.0, 5.0, 1.0), 5.0);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_EQ(Wrap(INFINITY, 0.0, 1.0), 0.0);
}

TEST(EngineMath, LineIntersect2DOnClosedSegments)
{
    struct Case
    {
        Vector2 a1, a2, b1, b2;
        bool hit;
        Vector2 point;
    };
    // In the second row y = 10 + x and y = 20 - 2.5x meet at x = 2.86, past the second segment's
    // end at x = 2, so it is a miss.
    const Case cases[] = {
        {{5, 10}, {5, 20}, {0, 15}, {10, 15}, true, {5, 15}},
        {{0, 10}, {10, 20}, {0, 20}, {2, 15}, false, {}},
        {{0, 10}, {10, 10}, {5, 10}, {15, 10}, true, {5, 10}}, // collinear, overlapping
        {{0, 10}, {10, 10}, {5, 5}, {15, 5}, false, {}},       // parallel
        {{0, 10}, {10, 10}, {11, 10}, {15, 10}, false, {}},    // collinear, apart
        {{0, 0}, {10, 10}, {10, 0}, {0, 10}, true, {5, 5}},
        {{0, 0}, {4, 4}, {4, 4}, {8, 0}, true, {4, 4}}, // touching end points count
    };
    for (const Case& c : cases)
    {
        // A miss must leave the output alone, which this starting value makes visible.
        Vector2 result(-1.0f, -1.0f);
        EXPECT_EQ(LineIntersect2D(c.a1, c.a2, c.b1, c.b2, result), c.hit);
        EXPECT_EQ(result, c.hit ? c.point : Vector2(-1.0f, -1.0f));
    }

    Vector3 result3(0.0f, 0.0f, 0.0f);
    // The expected z is the first point's 7, not the 8 that lies halfway to the second.
    EXPECT_TRUE(LineIntersect2D(Vector3(5, 10, 7), Vector3(5, 20, 9), Vector3(0, 15, 0), Vector3(10, 15, 0),
                                result3));
    EXPECT_EQ(result3, Vector3(5, 15, 7));
}

TEST(EngineMath, PointOnPlaneSideGivesSignedDistance)
{
    float distance = 0.0f;
    EXPECT_TRUE(PointOnPlaneSide(Vector3(25, 35, 15), Vector3(15, 5, 10), Vector3(1, 0, 0), distance));
    EXPECT_EQ(distance, 10.0f);
    EXPECT_FALSE(PointOnPlaneSide(Vector3(25, 35, 15), Vector3(15, 5, 10), Vector3(-1, 0, 0), distance));
    EXPECT_EQ(distance, -10.0f);
    // A point on the plane has distance 0 and does not count as in front.
    EXPECT_FALSE(PointOnPlaneSide(Vector3(15, 0, 0), Vector3(15, 5, 10), Vector3(1, 0, 0), distance));
    EXPECT_EQ(distance, 0.0f);

    const Vector3 pos(25, 35, 15);
    const Vector3 v1(15, 5, 10);
    const Vector3 normal(1, 0, 0);
    float dist = 0.0f;
    EXPECT_TRUE(PointOnPlaneSide(&pos, &v1, &v1, &normal, &dist));
    EXPECT_EQ(dist, 10.0f);

    ReportCapture capture;
    dist = 99.0f;
    EXPECT_FALSE(PointOnPlaneSide(&pos, nullptr, nullptr, &normal, &dist));
    EXPECT_TRUE(capture.HasCondition("v1 != NULL"));
    EXPECT_TRUE(capture.HasCondition("v2 != NULL"));
    EXPECT_EQ(capture.Assertions(), 2u);
    EXPECT_EQ(dist, 99.0f);
    EXPECT_FALSE(PointOnPlaneSide(&pos, &v1, &v1, &normal, nullptr));
    EXPECT_TRUE(capture.HasCondition("dist != NULL"));
}

TEST(EngineMath, ClosestPointOnTheInfiniteLine)
{
    Vector2 out;
    EXPECT_EQ(ClosestPointOnLine(Vector2(0, 0), Vector2(10, 10), Vector2(10, 0), out), Vector2(5, 5));
    EXPECT_EQ(ClosestPointOnLine(Vector2(0, 3), Vector2(1, 3), Vector2(50, -2), out), Vector2(50, 3));
    EXPECT_EQ(ClosestPointOnLine(Vector2(2, 0), Vector2(2, 1), Vector2(-7, 9), out), Vector2(2, 9));

    Vector3 out3(0.0f, 0.0f, 4.0f);
    // The z of the inputs does not reach the result. This horizontal line keeps the 4 that out3
    // held before the call; the sloped line below gives 0.
    EXPECT_EQ(ClosestPointOnLine(Vector3(0, 3, 1), Vector3(1, 3, 1), Vector3(50, -2, 8), out3),
              Vector3(50, 3, 4));
    EXPECT_EQ(ClosestPointOnLine(Vector3(0, 0, 1), Vector3(10, 10, 1), Vector3(10, 0, 8), out3),
              Vector3(5, 5, 0));
}

TEST(EngineMath, CatmullRomPassesThroughTheInnerPoints)
{
    const Vector3 p0(0, 0, 0);
    const Vector3 p1(1, 2, 0);
    const Vector3 p2(3, 2, 1);
    const Vector3 p3(4, 0, 1);
    Vector3 out;
    EXPECT_EQ(CatmullRom(out, p0, p1, p2, p3, 0.0f), p1);
    EXPECT_EQ(CatmullRom(out, p0, p1, p2, p3, 1.0f), p2);
    // Halfway, the weights are -1, 9, 9 and -1 sixteenths: x is (9 + 27 - 4) / 16 = 2.
    EXPECT_EQ(CatmullRom(out, p0, p1, p2, p3, 0.5f), Vector3(2.0f, 2.25f, 0.5f));
}
