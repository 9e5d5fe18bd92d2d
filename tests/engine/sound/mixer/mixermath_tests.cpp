// The mixer's frame arithmetic, panning gain, saturation and soft limiter.
#include "engine/sound/mixer/mixermath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace Vellum;
using namespace Vellum::Audio;

TEST(MixerMath, SourceAndOutputFramesFollowThePlaySpeed)
{
    struct Case
    {
        bool source; // SourceFramesFor, else OutputFramesFor
        u32 frames;
        float speed;
        float fade;
        u32 expected;
    };
    const Case cases[] = {
        {true, 1470, 1.0f, 0.0f, 1470}, {true, 1470, 2.0f, 0.0f, 2941},  {true, 0, 1.0f, 0.0f, 0},
        {true, 0, 2.0f, 0.0f, 1},       {true, 1470, 0.5f, 0.0f, 736},   {false, 2941, 2.0f, 0.0f, 1470},
        {false, 0, 2.0f, 0.0f, 0},      {false, 1470, 1.0f, 0.0f, 1470}, {false, 736, 0.5f, 0.0f, 1470},
    };
    for (const Case& c : cases)
    {
        const u32 got = c.source ? SourceFramesFor(c.frames, c.speed, c.fade)
                                 : OutputFramesFor(c.frames, c.speed, c.fade);
        EXPECT_EQ(got, c.expected) << (c.source ? "SourceFramesFor(" : "OutputFramesFor(") << c.frames << ", "
                                   << c.speed << ", " << c.fade << ")";
    }
}

TEST(MixerMath, OutputFramesInvertSourceFramesUnderASpeedRamp)
{
    // p(n) = n (speed + n fade / 44100): the inverse lands on the same output frame count, give or take one.
    const float ramps[][2] = {{1.0f, 0.5f}, {1.0f, -0.3f}, {0.5f, 2.0f}, {2.0f, -1.0f}};
    for (const auto& ramp : ramps)
    {
        for (u32 n : {1u, 100u, 1470u, 10000u})
        {
            const u32 m = SourceFramesFor(n, ramp[0], ramp[1]);
            const u32 back = OutputFramesFor(m, ramp[0], ramp[1]);
            EXPECT_NEAR(double(back), double(n), 1.0)
                << "speed " << ramp[0] << " fade " << ramp[1] << " n " << n;
        }
    }
}

TEST(MixerMath, AngularGainIsAGaussianOfTheWrappedAngle)
{
    EXPECT_FLOAT_EQ(AngularGain(0.7853975f, 0.7853975f), 1.0f);
    EXPECT_NEAR(AngularGain(0.0f, 0.7853975f), 0.0036, 0.0002);
    EXPECT_LT(AngularGain(-0.7853975f, 0.7853975f), 1e-9f);
    // 3.0 against -3.0 is about -0.283 apart once wrapped, not 6.0.
    EXPECT_NEAR(AngularGain(3.0f, -3.0f), std::exp(-std::pow(0.28318 / 0.234112, 2.0) / 2.0), 1e-4);
    EXPECT_GT(AngularGain(3.0f, -3.0f), 0.4f);
}

TEST(MixerMath, ClampSampleSaturatesAtTheSixteenBitLimits)
{
    EXPECT_EQ(ClampSample(60000), 32767);
    EXPECT_EQ(ClampSample(-60000), -32768);
    EXPECT_EQ(ClampSample(32767), 32767);
    EXPECT_EQ(ClampSample(-32768), -32768);
    EXPECT_EQ(ClampSample(10000), 10000);
}

TEST(MixerMath, TheLimiterKeepsSumsWithinItsKneeAndBendsTheRestBelowFullScale)
{
    // Every sum within the knee is itself.
    for (s32 sum = -kLimiterKnee; sum <= kLimiterKnee; ++sum)
    {
        ASSERT_EQ(LimitSample(sum), sum);
    }
    // Beyond it: odd-symmetric, rising without a jump (a slope of at most 1, so each step of the sum moves
    // the output by 0 or 1), never at full scale, up to the largest sums 32 voices can make and beyond.
    s32 previous = kLimiterKnee;
    for (s32 sum = kLimiterKnee + 1; sum <= 32 * 32768; ++sum)
    {
        const s32 out = LimitSample(sum);
        ASSERT_EQ(LimitSample(-sum), -out) << sum;
        ASSERT_GE(out - previous, 0) << sum;
        ASSERT_LE(out - previous, 1) << sum;
        ASSERT_LE(out, kLimiterCeiling) << sum;
        previous = out;
    }
    EXPECT_GT(LimitSample(32767), 29000); // a full-scale sum loses about 1 dB
    EXPECT_EQ(LimitSample(std::numeric_limits<s32>::max()), kLimiterCeiling);
    EXPECT_EQ(LimitSample(std::numeric_limits<s32>::min()), -kLimiterCeiling);
}
