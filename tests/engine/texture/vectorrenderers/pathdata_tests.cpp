// The path recorder (bounds checked against a sampled reference of each curve): exact bounds of lines, curves and arcs, the current point rules, refused input and
// faithful replay.
#include "engine/texture/vectorrenderers/vectorimagedom.h"
#include "tests/engine/texture/vectorrenderers/recordingsink.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Vellum;
using namespace Vellum::VectorImageDOM;
using VectorImageTest::RecordingSink;
using VellumTest::ReportCapture;

namespace
{
using Rect4 = VellumRectangleT<float>;

// Compares the sides one by one with an absolute tolerance. The checks are not fatal, so one call
// reports every side that differs.
void ExpectRect(const Rect4& expected, const Rect4& actual, float tolerance = 1e-4f)
{
    EXPECT_NEAR(expected.left, actual.left, tolerance);
    EXPECT_NEAR(expected.top, actual.top, tolerance);
    EXPECT_NEAR(expected.right, actual.right, tolerance);
    EXPECT_NEAR(expected.bottom, actual.bottom, tolerance);
}

constexpr float kPi = 3.1415927f;
} // namespace

// The sink is replayed into before the move is added, so it sees a path with no commands at all.
TEST(PathData, EmptyPathHasZeroBoundsAndReplaysNothing)
{
    PathData path;
    EXPECT_TRUE(IsZero(path.GetBounds()));
    RecordingSink sink;
    path.Replay(sink);
    EXPECT_TRUE(sink.calls.empty());

    path.MoveTo(Vector2(10, 10));
    EXPECT_TRUE(IsZero(path.GetBounds())) << "a lone move is not measured";
}

TEST(PathData, SegmentBoundsMatchTheCurves)
{
    struct Case
    {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture. Each one gets a
        // fresh path and has to begin with its own MoveTo.
        void (*draw)(PathData&);
        // Left, top, right, bottom with y growing downwards: the line from (10, 10) to (20, 5) has
        // top 5 and bottom 10.
        Rect4 bounds;
    };
    // Arc arguments are radii, rotation in radians, large arc flag, sweep flag, end point. Radii
    // too short for the chord grow by one common factor. In "rotated ellipse" the half chord 10,
    // turned by 45 degrees, is (7.07, 7.07) in size along the axes, and 50/100 + 50/25 = 2.5, so
    // both radii grow by the root of 2.5 to 15.81 and 7.91. The full ellipse then reaches
    // sqrt((250 + 62.5) / 2) = 12.5 each way, but the half drawn ends at x = 10 and y = 0.
    const Case cases[] = {
        {"line", [](PathData& p) { p.MoveTo({10, 10}), p.LineTo({20, 5}); }, {10, 5, 20, 10}},
        {"quadratic with a y extremum", [](PathData& p) { p.MoveTo({0, 0}), p.QuadTo({10, 20}, {20, 0}); },
         {0, 0, 20, 10}},
        // The derivative has no square term in y: its linear root t = 0.5 gives the bulge 7.5.
        {"cubic with a linear derivative", [](PathData& p) { p.MoveTo({0, 0}), p.CubicTo({0, 10}, {10, 10}, {10, 0}); },
         {0, 0, 10, 7.5f}},
        {"cubic with one extremum inside", [](PathData& p) { p.MoveTo({0, 0}), p.CubicTo({0, 12}, {10, 6}, {10, 0}); },
         {0, 0, 10, 6.9282f}},
        {"cubic with both extrema inside", [](PathData& p) { p.MoveTo({0, 0}), p.CubicTo({10, -10}, {-10, 20}, {0, 10}); },
         {-2.88675f, -2.07107f, 2.88675f, 12.07107f}},
        {"arc with a zero radius", [](PathData& p) { p.MoveTo({0, 0}), p.ArcTo({0, 5}, 0, false, true, {20, 10}); },
         {0, 0, 20, 10}},
        {"half circle bulging up", [](PathData& p) { p.MoveTo({0, 0}), p.ArcTo({10, 10}, 0, false, true, {20, 0}); },
         {0, -10, 20, 0}},
        {"half circle bulging down", [](PathData& p) { p.MoveTo({0, 0}), p.ArcTo({10, 10}, 0, false, false, {20, 0}); },
         {0, 0, 20, 10}},
        {"radii too small are scaled up", [](PathData& p) { p.MoveTo({0, 0}), p.ArcTo({1, 1}, 0, false, true, {20, 0}); },
         {0, -10, 20, 0}},
        {"quarter turn rotation", [](PathData& p) { p.MoveTo({0, 0}), p.ArcTo({10, 5}, kPi / 2, false, true, {0, 20}); },
         {0, 0, 5, 20}},
        {"three quarter turn rotation",
         [](PathData& p) { p.MoveTo({0, 0}), p.ArcTo({10, 5}, 270.0f * kPi / 180.0f, false, true, {0, 20}); },
         {0, 0, 5, 20}},
        {"large arc of a circle", [](PathData& p) { p.MoveTo({0, 0}), p.ArcTo({10, 10}, 0, true, true, {10, 10}); },
         {0, -10, 20, 10}},
        {"rotated ellipse", [](PathData& p) { p.MoveTo({-10, 0}), p.ArcTo({10, 5}, kPi / 4, false, true, {10, 0}); },
         {-12.5f, -12.5f, 10, 0}},
        {"large rotated arc", [](PathData& p) { p.MoveTo({10, 40}), p.ArcTo({24, 10}, 30 * kPi / 180, true, true, {54, 24}); },
         {-8.6037f, 3.89203f, 54, 40}},
    };
    for (const Case& c : cases)
    {
        PathData path;
        c.draw(path);
        // A failure is reported from inside ExpectRect, which all cases share; the trace adds
        // which case it was.
        SCOPED_TRACE(c.what);
        // Ten times the default tolerance, as the expected numbers are rounded decimals compared
        // with float curve math.
        ExpectRect(c.bounds, path.GetBounds(), 1e-3f);
    }
}

TEST(PathData, ExtremaHelpersAnswerTheWorkedValues)
{
    float value = 0.0f;
    // Arguments are start, control and end on one axis. The peak is at t = 0.5: half of the
    // control value 20, so 10.
    EXPECT_TRUE(QuadraticExtremum(0, 20, 0, value));
    EXPECT_FLOAT_EQ(10.0f, value);
    EXPECT_FALSE(QuadraticExtremum(0, 10, 20, value)) << "monotonic";

    float low = 0.0f;
    float high = 0.0f;
    // The derivative is zero at t = 1 - 1/sqrt(3) = 0.423 and at 1.577. Only the first lies on the
    // curve, where the value is 4 * sqrt(3) = 6.9282.
    ASSERT_TRUE(CubicExtrema(0, 12, 6, 0, low, high));
    EXPECT_NEAR(4.0f * std::sqrt(3.0f), low, 1e-4f);
    // With a single extremum inside, both outputs hold it.
    EXPECT_EQ(low, high);
    // Evenly spaced values give a constant derivative, which has no root.
    EXPECT_FALSE(CubicExtrema(0, 1, 2, 3, low, high)) << "a straight cubic has no extremum";

    EXPECT_FLOAT_EQ(0.0f, VectorAngle(1, 0));
    EXPECT_FLOAT_EQ(kPi / 2, VectorAngle(0, 1));
    EXPECT_FLOAT_EQ(kPi, VectorAngle(-1, 0));
    // Angles run from 0 up to a full turn, so straight up in negative y is 3/2 pi and not -pi/2.
    EXPECT_FLOAT_EQ(3 * kPi / 2, VectorAngle(0, -1));
    EXPECT_FLOAT_EQ(0.0f, VectorAngle(0, 0)) << "no direction, no NaN";
}

TEST(PathData, DrawingBeforeAnyPointStartsAtTheOrigin)
{
    // With no MoveTo the current point is (0, 0), and the bounds include it.
    PathData path;
    path.LineTo(Vector2(10, 5));
    ExpectRect({0, 0, 10, 5}, path.GetBounds());
    PathData curve;
    curve.QuadTo(Vector2(10, 20), Vector2(20, 0));
    ExpectRect({0, 0, 20, 10}, curve.GetBounds());
}

TEST(PathData, ClosingReturnsTheCurrentPointToTheSubpathStart)
{
    PathData path;
    path.MoveTo(Vector2(10, 10));
    path.LineTo(Vector2(15, 10));
    path.LineTo(Vector2(15, 12));
    path.ClosePath();
    EXPECT_EQ(Vector2(10, 10), path.GetCurrentPoint());
    path.LineTo(Vector2(12, 30)); // measured from (10, 10), not from (15, 12)
    // The right edge 15 comes from the lines before the close and the bottom 30 from the one after
    // it: closing does not restart the bounds.
    ExpectRect({10, 10, 15, 30}, path.GetBounds());
}

TEST(PathData, ArcEndingWhereItStartsAddsNothing)
{
    PathData path;
    path.MoveTo(Vector2(5, 5));
    path.ArcTo(Vector2(10, 10), 0, true, true, Vector2(5, 5));
    EXPECT_TRUE(IsZero(path.GetBounds()));
    EXPECT_EQ(1u, path.GetCommands().size()) << "only the move is recorded";
    // ArcTo drops such an arc, so the helper is called directly here. It answers a rectangle of no
    // size at the shared point.
    ExpectRect({3, 4, 3, 4}, EllipticalArcBounds({3, 4}, {5, 5}, 0, false, true, {3, 4}));
}

TEST(PathData, NonFiniteCoordinatesAreRefused)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    ReportCapture capture;
    PathData path;
    path.MoveTo(Vector2(0, 0));
    path.LineTo(Vector2(nan, 1));
    path.CubicTo(Vector2(1, 1), Vector2(inf, 2), Vector2(3, 3));
    path.ArcTo(Vector2(5, 5), nan, false, true, Vector2(4, 4));
    path.QuadTo(Vector2(1, 1), Vector2(2, -inf));
    // A refused move leaves the current point at (0, 0), so the line that follows is measured from
    // there.
    path.MoveTo(Vector2(nan, nan));
    path.LineTo(Vector2(10, 10));
    // One warning for each refused call, however many of its numbers are bad: the move above has
    // two and counts once.
    EXPECT_EQ(5u, capture.Warnings());
    EXPECT_TRUE(capture.MessageContains("PathData::LineTo> Refused"));
    ExpectRect({0, 0, 10, 10}, path.GetBounds());
    // Refused calls leave no command behind, only the first move and the last line.
    EXPECT_EQ((std::vector<u8>{PC_MOVE_TO, PC_LINE_TO}), path.GetCommands());
}

TEST(PathData, ReplayGivesTheRecordedCallsAndAnIdenticalCopy)
{
    PathData path;
    path.MoveTo({1, 2});
    path.LineTo({3, 4});
    path.QuadTo({5, 6}, {7, 8});
    path.CubicTo({9, 10}, {11, 12}, {13, 14});
    path.ArcTo({5, 6}, 0.5f, true, false, {20, 21});
    path.ClosePath();
    path.EndPath();

    RecordingSink sink;
    path.Replay(sink);
    EXPECT_EQ((std::vector<std::string>{"MoveTo 1 2", "LineTo 3 4", "QuadTo 5 6 7 8", "CubicTo 9 10 11 12 13 14",
                                        "ArcTo 5 6 0.5 1 0 20 21", "ClosePath", "EndPath"}),
              sink.calls);

    // A PathData can itself receive a replay, so recording the calls a second time must rebuild
    // the same commands, coordinates and bounds, compared here without tolerance.
    PathData copy;
    path.Replay(copy);
    EXPECT_EQ(path.GetCommands(), copy.GetCommands());
    EXPECT_EQ(path.GetCoordinates(), copy.GetCoordinates());
    EXPECT_EQ(path.GetBounds(), copy.GetBounds());
}
