// Evaluating vector tracks: the step curve, the quadratic B-spline and its neighbours of other degrees, the
// values held outside the keys, and tracks that cannot be evaluated.
#include "engine/mesh/animtrackgroup.h"
#include "tests/engine/mesh/animationtestsupport.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Vellum;
using VellumTest::MakeTrack;
using VellumTest::ReportCapture;
using VellumTest::TenToFortyTrack;

namespace
{
using Track = AnimTrackGroup::VectorTrack;

// Returns component 0 only. The check is EXPECT and not ASSERT because ASSERT needs a function
// returning void, so a failed evaluation is reported and the test carries on.
float ValueAt(const Track& track, float time)
{
    float result[Track::kMaxDimensions] = {};
    EXPECT_TRUE(track.Evaluate(time, result)) << "at " << time;
    return result[0];
}

struct TimeValue
{
    float time;
    float value;
};

TEST(AnimTrackGroup, StepTakesTheKeyAtOrAfterTheTime)
{
    const Track track = TenToFortyTrack("step", 0);
    // The expected values fit keys 10, 20, 30 and 40 at 0, 1, 2 and 3 s. A time exactly on a key
    // takes that key (2.0 gives 30), and the slightest step past it takes the next (2.01 gives
    // 40).
    const TimeValue cases[] = {{-1.0f, 10}, {0.0f, 10},  {0.5f, 20}, {1.0f, 20},
                               {2.0f, 30},  {2.01f, 40}, {3.5f, 40}, {100.0f, 40}};
    for (const TimeValue& c : cases)
    {
        EXPECT_FLOAT_EQ(ValueAt(track, c.time), c.value) << "at " << c.time;
    }
}

TEST(AnimTrackGroup, QuadraticCurveFollowsTheClampedBSpline)
{
    const Track track = TenToFortyTrack("curve", 2);
    // The first span follows 10 + 5t², so 0.25 gives 10.3125 and 1 gives 15, halfway between two
    // keys. The last span, with s = t - 2, follows 25 + 10s + 5s², so 2.5 gives 31.25. Inner keys
    // are approached and not passed through.
    const TimeValue cases[] = {{0.0f, 10}, {0.25f, 10.3125f}, {1.0f, 15},       {1.5f, 20},
                               {2.0f, 25}, {2.5f, 31.25f},    {2.75f, 35.3125f}};
    for (const TimeValue& c : cases)
    {
        EXPECT_FLOAT_EQ(ValueAt(track, c.time), c.value) << "at " << c.time;
    }
}

TEST(AnimTrackGroup, CurveHoldsItsEndValuesOutsideTheKeys)
{
    const Track track = TenToFortyTrack("curve", 2);
    EXPECT_FLOAT_EQ(ValueAt(track, -5.0f), 10);
    EXPECT_FLOAT_EQ(ValueAt(track, 3.0f), 40);
    EXPECT_FLOAT_EQ(ValueAt(track, 1000.0f), 40);
    // The hold meets the curve: just before the last key it is already close to the last value.
    EXPECT_NEAR(ValueAt(track, 2.9999f), 40.0f, 0.01f);
    // A NaN time holds the first key instead of producing NaN.
    EXPECT_FLOAT_EQ(ValueAt(track, std::numeric_limits<float>::quiet_NaN()), 10);
}

TEST(AnimTrackGroup, LinearCurveInterpolatesBetweenNeighbouringKeys)
{
    // Uneven key times show that the fraction is taken over each span's own length: from 1 s to 3
    // s the value goes from 20 to 60, so 2.5 s is three quarters of the way and gives 50.
    const Track track = MakeTrack("linear", 1, 1, {0, 1, 3}, {10, 20, 60});
    const TimeValue cases[] = {{0.0f, 10}, {0.5f, 15}, {1.0f, 20}, {2.0f, 40}, {2.5f, 50}, {3.0f, 60}};
    for (const TimeValue& c : cases)
    {
        EXPECT_FLOAT_EQ(ValueAt(track, c.time), c.value) << "at " << c.time;
    }
}

TEST(AnimTrackGroup, HigherDegreesKeepConstantsAndMeetBothEnds)
{
    for (u16 degree = 3; degree <= Track::kMaxDegree; ++degree)
    {
        const Track constant = MakeTrack("constant", degree, 1, {0, 1, 2, 3, 4, 5, 6}, {7, 7, 7, 7, 7, 7, 7});
        const Track ramp = MakeTrack("ramp", degree, 1, {0, 1, 2, 3, 4, 5, 6}, {0, 10, 20, 30, 40, 50, 60});
        // Starts below the ramp's first value, so the strict comparison also holds for the first
        // sample, which is 0.
        float previous = -1.0f;
        // The step of 0.125 is exact in binary, so t gathers no rounding error and the last sample
        // is 5.875, still inside the keys.
        for (float t = 0.0f; t < 6.0f; t += 0.125f)
        {
            EXPECT_NEAR(ValueAt(constant, t), 7.0f, 1e-4f) << "degree " << degree << " at " << t;
            const float value = ValueAt(ramp, t);
            EXPECT_GT(value, previous) << "degree " << degree << " at " << t;
            previous = value;
        }
        EXPECT_FLOAT_EQ(ValueAt(ramp, 0.0f), 0.0f) << "degree " << degree;
        EXPECT_NEAR(ValueAt(ramp, 5.9999f), 60.0f, 0.05f) << "degree " << degree;
    }
}

TEST(AnimTrackGroup, EveryComponentOfAKeyIsEvaluated)
{
    // Two components, key-major: (0, 100) at 0 s, (10, 200) at 1 s, (20, 300) at 2 s.
    const Track step = MakeTrack("pair", 0, 2, {0, 1, 2}, {0, 100, 10, 200, 20, 300});
    float result[Track::kMaxDimensions] = {};
    // The step curve takes the key at 1 s for both components. ASSERT stops the test here because
    // the next lines read the result.
    ASSERT_TRUE(step.Evaluate(0.5f, result));
    EXPECT_FLOAT_EQ(result[0], 10);
    EXPECT_FLOAT_EQ(result[1], 200);

    const Track linear = MakeTrack("pair", 1, 2, {0, 1, 2}, {0, 100, 10, 200, 20, 300});
    // Halfway between the keys at 1 s and 2 s. The buffer still holds 10 and 200 from the step
    // track, so stale values could not pass for 15 and 250.
    ASSERT_TRUE(linear.Evaluate(1.5f, result));
    EXPECT_FLOAT_EQ(result[0], 15);
    EXPECT_FLOAT_EQ(result[1], 250);
}

TEST(AnimTrackGroup, RepeatedAndSingleKeysGiveFiniteValues)
{
    // Three keys share the time 1, which gives spans of zero length where a division by the span
    // would fail. The samples hit 1.0 exactly, and only finiteness is required, not a particular
    // value.
    const Track repeated = MakeTrack("repeated", 2, 1, {0, 1, 1, 1, 2}, {0, 10, 20, 30, 40});
    for (float t = -0.5f; t <= 2.5f; t += 0.25f)
    {
        EXPECT_TRUE(std::isfinite(ValueAt(repeated, t))) << "at " << t;
    }
    // One key is fewer than a quadratic needs for a span, so its value must hold before, at and
    // after its time.
    const Track single = MakeTrack("single", 2, 1, {1}, {42});
    EXPECT_FLOAT_EQ(ValueAt(single, 0.0f), 42);
    EXPECT_FLOAT_EQ(ValueAt(single, 1.0f), 42);
    EXPECT_FLOAT_EQ(ValueAt(single, 9.0f), 42);
}

TEST(AnimTrackGroup, TracksThatCannotBeEvaluatedWriteNothing)
{
    struct Case
    {
        const char* what;
        Track track;
        const char* report;
    };
    // The last row has two keys of two components, which need four values, but gets three. It is
    // reported with the same words as a track without keys.
    const Case cases[] = {
        {"degree 6", TenToFortyTrack("deg", 6),
         "The current animation system doesn't support a curve degree of '6'!"},
        {"33 components", MakeTrack("wide", 2, 33, {0}, std::vector<float>(33, 1.0f)), "has 33 components"},
        {"no keys", MakeTrack("empty", 2, 3, {}, {}), "has no keys"},
        {"no components", MakeTrack("flat", 0, 0, {0, 1}, {}), "has no keys"},
        {"values short of the keys", MakeTrack("short", 0, 2, {0, 1}, {1, 2, 3}), "has no keys"},
    };
    for (const Case& c : cases)
    {
        ReportCapture capture;
        float result[Track::kMaxDimensions];
        // A marker value no track here contains, so any write to the buffer by a failed evaluation
        // shows up below.
        for (float& value : result)
        {
            value = -7.0f;
        }
        EXPECT_FALSE(c.track.Evaluate(0.5f, result)) << c.what;
        EXPECT_TRUE(capture.MessageContains(c.report)) << c.what;
        // Exactly one report per failure. The sum accepts either a panic or an assertion, so the
        // test does not fix which kind is raised.
        EXPECT_EQ(capture.Panics() + capture.Assertions(), 1u) << c.what;
        for (float value : result)
        {
            EXPECT_EQ(value, -7.0f) << c.what;
        }
    }
}
} // namespace
