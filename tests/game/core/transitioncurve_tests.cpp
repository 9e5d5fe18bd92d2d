// The animation curves: the range mapping, every easing on the engine's sine table, the repeating curve's
// timing and the rate timer's clamped steps.
#include "game/core/transitioncurve.h"
#include "game/utils/periodictransition.h"
#include "game/utils/ratetimer.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Pulpstrike;

namespace
{
// One row of an easing table: fn is called directly with t and param, with no curve's range
// mapping in between, and the answer is held against expected. The shape test and the
// degenerate-parameter test share the type but compare with different tolerances. The mapping is
// tested apart from the easings, through whole TransitionCurve objects.
struct EaseCase
{
    const char* name;
    EaseFunction fn;
    float t;
    // What param means depends on the easing: degrees for SineEase, a factor for ScaledLinear, the
    // length of each ramp for Plateau. CosineEase and the quadratic easings are given odd values
    // such as 7 and 9 to show that they ignore it.
    float param;
    float expected;
};
} // namespace

// Evaluate clamps the input, eases it and then maps it out. For scaled, 15 lies halfway between 10
// and 20, squares to 0.25 and comes out as 100 + 0.25 * 100 = 125, while 5 and 25 stop at 100 and
// 200. An input range that runs backwards works too: 0.25 is three quarters of the way from 1 to
// 0.
TEST(TransitionCurve, MapsTheClampedInputRangeOntoTheOutputRange)
{
    struct Case
    {
        // Held by value, so a row takes its curve as it stands when the table is built. The ranges
        // of scaled and reversed must be set before that.
        TransitionCurve curve;
        float x;
        float expected;
    };
    TransitionCurve scaled(TransitionCurve::QuadEaseIn, 0.0f);
    scaled.inMin = 10.0f;
    scaled.inMax = 20.0f;
    scaled.outMin = 100.0f;
    scaled.outMax = 200.0f;
    TransitionCurve reversed;
    reversed.inMin = 1.0f;
    reversed.inMax = 0.0f;
    const Case cases[] = {
        {TransitionCurve(), -1.0f, 0.0f}, {TransitionCurve(), 0.3f, 0.3f}, {TransitionCurve(), 2.0f, 1.0f},
        {scaled, 15.0f, 125.0f},          {scaled, 5.0f, 100.0f},          {scaled, 25.0f, 200.0f},
        {reversed, 0.25f, 0.75f},
    };
    for (const Case& c : cases)
    {
        EXPECT_FLOAT_EQ(c.curve.Evaluate(c.x), c.expected) << c.x;
    }
}

// The expected values can be worked out by hand. SineEase divides by the sine of its full angle:
// 0.78 of 115 degrees is 89.7, and 1 / sin(115) is about 1.103, hence the overshoot. Plateau with
// ramps of 0.2 is halfway up at 0.1 and halfway down at 0.9. PlateauOvershoot at 0.156 is 0.78 of
// the way up its ramp, so it matches the SineEase row for 115 degrees.
TEST(TransitionCurve, EasingsFollowTheirShapes)
{
    // The sine table has 4096 steps: values off its exact entries are within a step of the true sine.
    const EaseCase cases[] = {
        {"ConstantOne", TransitionCurve::ConstantOne, 0.3f, 0.0f, 1.0f},
        {"CosineEase 0", TransitionCurve::CosineEase, 0.0f, 0.0f, 0.0f},
        {"CosineEase 0.5", TransitionCurve::CosineEase, 0.5f, 7.0f, 0.5f},
        {"CosineEase 1", TransitionCurve::CosineEase, 1.0f, 0.0f, 1.0f},
        {"SineEase 90 at 0.5", TransitionCurve::SineEase, 0.5f, 90.0f, 0.70711f},
        {"SineEase 115 at 1", TransitionCurve::SineEase, 1.0f, 115.0f, 1.0f},
        {"SineEase 115 at 0.78", TransitionCurve::SineEase, 0.78f, 115.0f, 1.1031f},
        {"QuadEaseIn", TransitionCurve::QuadEaseIn, 0.5f, 9.0f, 0.25f},
        {"QuadEaseOut", TransitionCurve::QuadEaseOut, 0.5f, 9.0f, 0.75f},
        {"ScaledLinear", TransitionCurve::ScaledLinear, 0.25f, 2.0f, 0.5f},
        {"ScaledLinear capped", TransitionCurve::ScaledLinear, 0.75f, 2.0f, 1.0f},
        {"ScaledLinear floored", TransitionCurve::ScaledLinear, 0.5f, -1.0f, 0.0f},
        {"SineArc peak", TransitionCurve::SineArc, 0.25f, 2.0f, 1.0f},
        {"SineArc end", TransitionCurve::SineArc, 1.0f, 1.0f, 0.0f},
        {"Plateau rise", TransitionCurve::Plateau, 0.1f, 0.2f, 0.5f},
        {"Plateau hold", TransitionCurve::Plateau, 0.5f, 0.2f, 1.0f},
        {"Plateau fall", TransitionCurve::Plateau, 0.9f, 0.2f, 0.5f},
        {"Plateau rise wins", TransitionCurve::Plateau, 0.5f, 0.6f, 0.83333f},
        {"PlateauOvershoot hold", TransitionCurve::PlateauOvershoot, 0.5f, 0.2f, 1.0f},
        {"PlateauOvershoot peak", TransitionCurve::PlateauOvershoot, 0.156f, 0.2f, 1.1031f},
        {"BounceBack up", TransitionCurve::BounceBack, 0.25f, 0.5f, 1.0f},
        {"BounceBack dip", TransitionCurve::BounceBack, 0.75f, 0.5f, -0.2f},
        {"DampedWobble start", TransitionCurve::DampedWobble, 0.0f, 2.0f, 0.0f},
        {"DampedWobble middle", TransitionCurve::DampedWobble, 0.5f, 2.0f, 0.42336f},
    };
    for (const EaseCase& c : cases)
    {
        // A full turn cut into 4096 steps moves about 0.00153 radians at a time, and a sine
        // changes by no more than that, so 2e-3 leaves room for one step.
        EXPECT_NEAR(c.fn(c.t, c.param), c.expected, 2e-3f) << c.name;
    }
}

// Compared without a tolerance, unlike the shapes above: a quarter-turn ease has to begin and
// finish on exactly 0 and 1.
TEST(TransitionCurve, SineEaseOfAQuarterTurnIsExactAtItsEnds)
{
    EXPECT_EQ(TransitionCurve::SineEase(0.0f, 90.0f), 0.0f);
    EXPECT_EQ(TransitionCurve::SineEase(1.0f, 90.0f), 1.0f);
}

// Each row uses a parameter that leaves some part of the curve with no length or no angle, where a
// plain division would be by zero. A SineEase of 0 degrees must fall back to t itself, and a
// Plateau without ramps must hold 1 even at its very end.
TEST(TransitionCurve, DegenerateParametersStayFinite)
{
    const EaseCase cases[] = {
        {"SineEase of no angle is linear", TransitionCurve::SineEase, 0.25f, 0.0f, 0.25f},
        {"Plateau without ramps holds", TransitionCurve::Plateau, 0.5f, 0.0f, 1.0f},
        {"Plateau without ramps at the end", TransitionCurve::Plateau, 1.0f, 0.0f, 1.0f},
        {"BounceBack without a rise", TransitionCurve::BounceBack, 0.0f, 0.0f, 0.0f},
        {"BounceBack without a dip", TransitionCurve::BounceBack, 1.0f, 1.0f, 0.0f},
        {"PlateauOvershoot without ramps", TransitionCurve::PlateauOvershoot, 0.0f, 0.0f, 1.0f},
    };
    for (const EaseCase& c : cases)
    {
        const float value = c.fn(c.t, c.param);
        // Checked first and fatally, so that an infinity or a NaN is named as such instead of
        // showing up as a failed comparison.
        ASSERT_TRUE(std::isfinite(value)) << c.name;
        EXPECT_NEAR(value, c.expected, 1e-5f) << c.name;
    }
}

TEST(TransitionCurve, CosineEaseReportsAnInputAboveOneAndStillAnswers)
{
    // Created before either call so that it sees both. The count after the first call shows that
    // exactly 1 is still within the accepted range.
    VellumTest::ReportCapture capture;
    EXPECT_NEAR(TransitionCurve::CosineEase(1.0f, 0.0f), 1.0f, 1e-4f);
    EXPECT_EQ(capture.Assertions(), 0u);
    const float value = TransitionCurve::CosineEase(1.5f, 0.0f);
    EXPECT_TRUE(capture.HasCondition("value <= 1.0f"));
    EXPECT_NEAR(value, 0.5f, 2e-3f); // three quarters of a turn
}

TEST(PeriodicTransition, RepeatsBetweenStartAndARealEnd)
{
    // The identity curve: the value is the phase within the period.
    const PeriodicTransition forever(nullptr, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 2.0f, 1.0f, 0.0f);
    // The last three arguments are start, period and end. An end of 0 that does not lie after the
    // start means no end, so forever still repeats at 107.5: 105.5 periods after its start at 2,
    // the phase is 0.5. The start itself still gives the resting 1, whereas the end at 3 is still
    // active, with phase 0. A period of 0 gives 1.
    const PeriodicTransition bounded(nullptr, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 3.0f);
    const PeriodicTransition noPeriod(nullptr, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 0.0f, 3.0f);
    struct Case
    {
        const PeriodicTransition* transition;
        float time;
        float expected;
    };
    const Case cases[] = {
        {&forever, 1.5f, 1.0f}, {&forever, 2.0f, 1.0f}, {&forever, 2.25f, 0.25f}, {&forever, 107.5f, 0.5f},
        {&bounded, 2.5f, 0.5f}, {&bounded, 3.0f, 0.0f}, {&bounded, 3.5f, 1.0f},   {&noPeriod, 1.5f, 1.0f},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(c.transition->Evaluate(c.time), c.expected, 1e-4f) << c.time;
    }
}

TEST(PeriodicTransition, SetAloneGivesTheConstantPulseWhileActive)
{
    EXPECT_EQ(PeriodicTransition().Evaluate(5.0f), 1.0f);
    PeriodicTransition transition(nullptr, 0.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f);
    // The first and last arguments bound the active stretch, 1 to 4. The two times inside it, 1.3
    // and 3.9, give the same 1.25, so the pulse does not vary with the phase, and the times
    // outside give the rest value of 1.
    transition.Set(1.0f, 0.5f, 4.0f);
    EXPECT_EQ(transition.restValue, 1.0f);
    EXPECT_EQ(transition.Evaluate(0.5f), 1.0f);
    EXPECT_EQ(transition.Evaluate(1.3f), 1.25f);
    EXPECT_EQ(transition.Evaluate(3.9f), 1.25f);
    EXPECT_EQ(transition.Evaluate(4.1f), 1.0f);
}

TEST(RateTimer, StepsAreClampedToAFrameAndTheValueStopsAtZero)
{
    RateTimer timer;
    // A whole second counts as a sixtieth, so one long frame cannot make the timer jump.
    EXPECT_FLOAT_EQ(timer.Advance(1.0f), 0.0166667f);
    EXPECT_FLOAT_EQ(timer.GetValue(), 0.0166667f);
    timer.SetRate(2.0f);
    // The result is this step alone, 0.01 * 2 = 0.02, and not a sum with the earlier 0.0166667.
    EXPECT_FLOAT_EQ(timer.Advance(0.01f), 0.02f);

    RateTimer falling;
    falling.SetValue(0.01f);
    // The step back is larger than the 0.01 held, so the value stops at 0 instead of turning
    // negative, and the call answers 0 as well.
    EXPECT_EQ(falling.Advance(-1.0f), 0.0f);
    EXPECT_EQ(falling.GetValue(), 0.0f);
    // The same floor is tried from the other side, with a negative rate and a positive time,
    // starting from a value that is already 0.
    falling.SetRate(-1.0f);
    EXPECT_EQ(falling.Advance(0.01f), 0.0f);
    EXPECT_EQ(falling.GetValue(), 0.0f);
}
