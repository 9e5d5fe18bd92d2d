// Evaluating the 39 easing curves, and the sampled curves' samples.
#include "engine/userinterface/lerpfunctiontable.h"
#include "engine/userinterface/sampledlerpcurves.h"
#include "engine/userinterface/uianimationlerp.h"

#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>

using namespace Vellum;
using VellumTest::ReportCapture;

namespace
{
// Evaluates curves by number and compares the results with tables: quarter points for the formula
// curves, byte samples for the five sampled curves, 4 to 8. The sampled curves are checked both as
// objects from MakeSampledCurve and through UIAnimationLerp::Evaluate, so the stored bytes and the
// blending between them are covered separately. Other tests cover end points, the extremes of the
// back curves, t outside 0 to 1, and unknown curve numbers. That last case depends on state kept
// for the whole process, because a bad number is reported just once.
struct CurvePoints
{
    s32 value;
    std::array<float, 5> atQuarters; // at t = 0, 0.25, 0.5, 0.75 and 1
};

// The formula curves, worked out in double precision from their definitions.
const CurvePoints kFormulaCurves[] = {
    {0, {0.0000000f, 0.2500000f, 0.5000000f, 0.7500000f, 1.0000000f}},
    {1, {0.0000000f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {2, {0.0024726f, 0.0474259f, 0.5000000f, 0.9525741f, 0.9975274f}},
    {3, {0.0000000f, 0.0000000f, 0.0000000f, 0.0000000f, 0.0000000f}},
    {9, {0.0000000f, 0.0761205f, 0.2928932f, 0.6173166f, 1.0000000f}},
    {10, {0.0000000f, 0.0156250f, 0.1250000f, 0.4218750f, 1.0000000f}},
    {11, {0.0000000f, 0.0009766f, 0.0312500f, 0.2373047f, 1.0000000f}},
    {12, {0.0000000f, 0.0317542f, 0.1339746f, 0.3385622f, 1.0000000f}},
    {13, {0.0000000f, -0.0641366f, -0.0876975f, 0.1825903f, 1.0000000f}},
    {14, {0.0000000f, 0.0625000f, 0.2500000f, 0.5625000f, 1.0000000f}},
    {15, {0.0000000f, 0.0039062f, 0.0625000f, 0.3164062f, 1.0000000f}},
    {16, {0.0000000f, 0.0055243f, 0.0312500f, 0.1767767f, 1.0000000f}},
    {17, {0.0000000f, -0.0055243f, -0.0156250f, 0.0883883f, 1.0000000f}},
    {18, {0.0000000f, 0.0273438f, 0.2343750f, 0.5273438f, 1.0000000f}},
    {19, {0.0000000f, 0.3826834f, 0.7071068f, 0.9238795f, 1.0000000f}},
    {20, {0.0000000f, 0.5781250f, 0.8750000f, 0.9843750f, 1.0000000f}},
    {21, {0.0000000f, 0.7626953f, 0.9687500f, 0.9990234f, 1.0000000f}},
    {22, {0.0000000f, 0.6614378f, 0.8660254f, 0.9682458f, 1.0000000f}},
    {23, {0.0000000f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0000000f}},
    {24, {0.0000000f, 0.4375000f, 0.7500000f, 0.9375000f, 1.0000000f}},
    {25, {0.0000000f, 0.6835938f, 0.9375000f, 0.9960938f, 1.0000000f}},
    {26, {0.0000000f, 0.8232233f, 0.9687500f, 0.9944757f, 1.0000000f}},
    {27, {0.0000000f, 0.9116117f, 1.0156250f, 1.0055243f, 1.0000000f}},
    {28, {0.0000000f, 0.4726562f, 0.7656250f, 0.9726562f, 1.0000000f}},
    {29, {0.0000000f, 0.1464466f, 0.5000000f, 0.8535534f, 1.0000000f}},
    {30, {0.0000000f, 0.0625000f, 0.5000000f, 0.9375000f, 1.0000000f}},
    {31, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {32, {0.0000000f, 0.0669873f, 0.5000000f, 0.9330127f, 1.0000000f}},
    {33, {0.0000000f, -0.0996818f, 0.5000000f, 1.0996818f, 1.0000000f}},
    {34, {0.0000000f, 0.1250000f, 0.5000000f, 0.8750000f, 1.0000000f}},
    {35, {0.0000000f, 0.0312500f, 0.5000000f, 0.9687500f, 1.0000000f}},
    {36, {0.0000000f, 0.0156250f, 0.5000000f, 0.9843750f, 1.0000000f}},
    {37, {0.0000000f, 0.0119694f, 0.5000000f, 0.9880306f, 1.0000000f}},
    {38, {0.0000000f, 0.1171875f, 0.5000000f, 0.8828125f, 1.0000000f}},
};

// Every tenth sample and the last, of the curves 4 to 8.
const std::array<u16, 11> kKeyIndices = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99};
// Row r belongs to curve 4 + r and column k to sample kKeyIndices[k], so the rows must stay in the
// order of the curve numbers. For example, row 1, column 8 says that sample 80 of curve 5 is 83.
const std::array<std::array<u8, 11>, 5> kKeySamples = {{
    {0, 6, 18, 38, 71, 135, 191, 222, 241, 251, 255},
    {0, 0, 1, 5, 11, 20, 33, 53, 83, 133, 255},
    {0, 3, 11, 23, 43, 71, 109, 147, 185, 223, 255},
    {0, 130, 176, 204, 224, 237, 245, 250, 254, 255, 255},
    {0, 39, 77, 116, 154, 192, 216, 233, 245, 251, 255},
}};

// Builds the curve object directly instead of going through Evaluate, so a test can read its raw
// samples; the caller owns the result. A number other than 4 to 7 falls to the default and gives
// curve 8, so a wrong argument yields a wrong curve, not an error.
std::unique_ptr<SampledLerpCurve> MakeSampledCurve(s32 value)
{
    switch (value)
    {
    case UIAnimationLerp::EaseOutEaseIn:
        return std::make_unique<EaseOutEaseInLerpCurve>();
    case UIAnimationLerp::EaseOutHardIn:
        return std::make_unique<EaseOutHardInLerpCurve>();
    case UIAnimationLerp::EaseOutLinearIn:
        return std::make_unique<EaseOutLinearInLerpCurve>();
    case UIAnimationLerp::HardOutEaseIn:
        return std::make_unique<HardOutEaseInLerpCurve>();
    default:
        return std::make_unique<LinearOutEaseInLerpCurve>();
    }
}
} // namespace

TEST(UIAnimationLerp, FormulaCurvesAtQuarterPoints)
{
    for (const CurvePoints& curve : kFormulaCurves)
    {
        for (int i = 0; i < 5; ++i)
        {
            // Quarters are exact in binary floating point, so t itself brings in no rounding
            // error.
            const float t = float(i) * 0.25f;
            // The table's seven decimals are off by at most 5e-8; the rest of the tolerance is
            // room for float arithmetic inside the curve.
            EXPECT_NEAR(UIAnimationLerp::Evaluate(curve.value, t), curve.atQuarters[size_t(i)], 2e-6f)
                << UIAnimationLerp::GetName(curve.value).c_str() << " at " << t;
        }
    }
}

TEST(UIAnimationLerp, ExactPointsOfTheCurves)
{
    // These points are compared exactly, where the loop below allows 1e-6.
    EXPECT_EQ(UIAnimationLerp::Evaluate(UIAnimationLerp::SCurve, 0.5f), 0.5f);
    EXPECT_EQ(UIAnimationLerp::Evaluate(UIAnimationLerp::Snap, 1.0f), 0.0f);
    EXPECT_EQ(UIAnimationLerp::Evaluate(UIAnimationLerp::EaseInElastic, 1.0f), 1.0f);
    EXPECT_EQ(UIAnimationLerp::Evaluate(UIAnimationLerp::EaseOutElastic, 0.0f), 0.0f);
    EXPECT_EQ(UIAnimationLerp::Evaluate(UIAnimationLerp::EaseInOutElastic, 1.0f), 1.0f);
    EXPECT_EQ(UIAnimationLerp::Evaluate(UIAnimationLerp::EaseInExpo, 0.0f), 0.0f);
    EXPECT_EQ(UIAnimationLerp::Evaluate(UIAnimationLerp::EaseOutExpo, 1.0f), 1.0f);
    // Every curve but SCurve and Snap runs from 0 to 1.
    for (s32 value = 0; value < UIAnimationLerp::kCount; ++value)
    {
        // SCurve starts at about 0.0025 and ends at about 0.9975, and Snap is still 0 at t = 1, so
        // neither would meet the bounds below.
        if (value == UIAnimationLerp::SCurve || value == UIAnimationLerp::Snap)
        {
            continue;
        }
        EXPECT_NEAR(UIAnimationLerp::Evaluate(value, 0.0f), 0.0f, 1e-6f) << value;
        EXPECT_NEAR(UIAnimationLerp::Evaluate(value, 1.0f), 1.0f, 1e-6f) << value;
    }
}

TEST(UIAnimationLerp, BackCurvesUndershootAndOvershoot)
{
    // The starting values lie where the curves will replace them: EaseInBack gives 0 at t = 0,
    // already below 1, and EaseOutBack soon rises above 0.
    float lowest = 1.0f;
    float lowestAt = 0.0f;
    float highest = 0.0f;
    float highestAt = 0.0f;
    for (int i = 0; i <= 1000; ++i)
    {
        // Steps of 0.001 are ten times finer than the 0.01 allowed below for the position of an
        // extreme.
        const float t = float(i) / 1000.0f;
        const float in = UIAnimationLerp::Evaluate(UIAnimationLerp::EaseInBack, t);
        const float out = UIAnimationLerp::Evaluate(UIAnimationLerp::EaseOutBack, t);
        if (in < lowest)
        {
            lowest = in;
            lowestAt = t;
        }
        if (out > highest)
        {
            highest = out;
            highestAt = t;
        }
    }
    EXPECT_NEAR(lowest, -0.1f, 0.002f);
    EXPECT_NEAR(lowestAt, 0.42f, 0.01f);
    // The two curves mirror each other, out(t) = 1 - in(1 - t), so a low of -0.1 at 0.42 becomes a
    // high of 1.1 at 0.58.
    EXPECT_NEAR(highest, 1.1f, 0.002f);
    EXPECT_NEAR(highestAt, 0.58f, 0.01f);
}

TEST(UIAnimationLerp, SampledCurvesPassThroughTheirKeySamples)
{
    for (s32 curve = 0; curve < 5; ++curve)
    {
        const std::unique_ptr<SampledLerpCurve> sampled =
            MakeSampledCurve(UIAnimationLerp::EaseOutEaseIn + curve);
        // An ASSERT, because the loops below read samples up to index 99 and make no sense on a
        // shorter curve.
        ASSERT_EQ(sampled->GetCount(), 100);
        for (size_t k = 0; k < kKeyIndices.size(); ++k)
        {
            EXPECT_EQ(sampled->GetSample(kKeyIndices[k]), kKeySamples[size_t(curve)][k])
                << "curve " << curve << " sample " << kKeyIndices[k];
        }
        for (u16 i = 1; i < 100; ++i)
        {
            // Neighbours may be equal, since the curves have flat stretches, but a sample must
            // never be lower than the one before it.
            EXPECT_LE(sampled->GetSample(u16(i - 1)), sampled->GetSample(i))
                << "curve " << curve << " at " << i;
        }
        // Through the table, t = i / 99 lands on sample i.
        for (size_t k = 0; k < kKeyIndices.size(); ++k)
        {
            const float t = float(kKeyIndices[k]) / 99.0f;
            // i / 99 is rounded, so t can miss the sample by a hair and blend in a little of its
            // neighbour. The tolerance allows for that, yet stays far below one byte step, 1 / 255
            // or about 0.004.
            EXPECT_NEAR(UIAnimationLerp::Evaluate(UIAnimationLerp::EaseOutEaseIn + curve, t),
                        float(kKeySamples[size_t(curve)][k]) / 255.0f, 1e-4f);
        }
    }
}

TEST(UIAnimationLerp, SampledCurvesKeepTheirTellingSamples)
{
    struct Telling
    {
        s32 value;
        std::vector<std::pair<u16, u8>> samples;
    };
    // The key samples lie about ten apart, so a wrong byte between them could go unnoticed as long
    // as the curve kept rising. These entries pin such places, mostly near the ends, where the
    // curves are flattest or steepest.
    const Telling cases[] = {
        {UIAnimationLerp::EaseOutEaseIn,
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {49, 126}, {95, 253}, {96, 254}, {97, 254}, {98, 255}}},
        {UIAnimationLerp::EaseOutHardIn, {{17, 0}, {95, 176}, {96, 189}, {97, 203}, {98, 223}}},
        {UIAnimationLerp::HardOutEaseIn, {{1, 34}, {2, 54}, {3, 69}, {4, 81}, {83, 255}, {91, 255}}},
        {UIAnimationLerp::LinearOutEaseIn, {{1, 4}, {2, 8}, {3, 12}, {4, 16}, {49, 189}}},
    };
    for (const Telling& c : cases)
    {
        const std::unique_ptr<SampledLerpCurve> sampled = MakeSampledCurve(c.value);
        for (const auto& [index, value] : c.samples)
        {
            EXPECT_EQ(sampled->GetSample(index), value) << c.value << " sample " << index;
        }
    }
    // Samples 0 to 17 are all 0, so this curve does not leave 0 before t = 17 / 99, about 0.17.
    const std::unique_ptr<SampledLerpCurve> hardIn = MakeSampledCurve(UIAnimationLerp::EaseOutHardIn);
    for (u16 i = 0; i <= 17; ++i)
    {
        EXPECT_EQ(hardIn->GetSample(i), 0) << i;
    }
}

TEST(UIAnimationLerp, SampledCurvesClampT)
{
    // 0.5 * 99 = 49.5 lies halfway between sample 49, which is 126, and sample 50, which is 135.
    // The result is therefore their mean, 130.5, divided by 255.
    EXPECT_NEAR(UIAnimationLerp::Evaluate(UIAnimationLerp::EaseOutEaseIn, 0.5f), (126.0f + 135.0f) / 2 / 255,
                1e-5f);
    for (s32 value = UIAnimationLerp::EaseOutEaseIn; value <= UIAnimationLerp::LinearOutEaseIn; ++value)
    {
        // t = 1 falls on the last sample, 99, which has no right-hand neighbour to blend with; the
        // result must be exactly 255 / 255.
        EXPECT_EQ(UIAnimationLerp::Evaluate(value, 1.0f), 1.0f);
        EXPECT_EQ(UIAnimationLerp::Evaluate(value, 7.0f), 1.0f);
        EXPECT_EQ(UIAnimationLerp::Evaluate(value, -0.5f), 0.0f);
        // A float this large does not fit an integer, and converting it would be undefined
        // behaviour, so t has to be limited before it becomes a sample index.
        EXPECT_EQ(UIAnimationLerp::Evaluate(value, -1e30f), 0.0f);
        // NaN fails every ordered comparison, so a clamp must be written with it in mind; here it
        // counts as the start of the curve.
        EXPECT_EQ(UIAnimationLerp::Evaluate(value, std::numeric_limits<float>::quiet_NaN()), 0.0f);
        EXPECT_EQ(UIAnimationLerp::Evaluate(value, std::numeric_limits<float>::infinity()), 1.0f);
    }
}

TEST(UIAnimationLerp, AnInvalidCurveIsReportedOnceAndActsLinear)
{
    // The table answers null just outside 0 to 38. Evaluate must therefore deal with a missing
    // function itself, and does so by returning t unchanged, as the checks below show.
    EXPECT_EQ(LerpFunctionTable::Get(-1), nullptr);
    EXPECT_EQ(LerpFunctionTable::Get(39), nullptr);
    EXPECT_NE(LerpFunctionTable::Get(38), nullptr);
    // Each value is reported once in the life of the process (values no other test uses): a repeated run of
    // this test sees no report at all.
    static bool s_firstRun = true;
    // Expected reports per bad value: 1 on the first run in this process, 0 when the test is
    // repeated. The checks below are written in terms of it so that both runs pass.
    const size_t once = s_firstRun ? 1u : 0u;
    s_firstRun = false;
    // Created before the first bad Evaluate, because later calls with the same number report
    // nothing.
    ReportCapture capture;
    EXPECT_EQ(UIAnimationLerp::Evaluate(4000, 0.3f), 0.3f);
    EXPECT_EQ(capture.Panics(), once);
    // The text carries the name that an unknown number gets, Invalid, and not the number itself.
    EXPECT_EQ(capture.HasMessage("Sorry, lerpType Invalid not implemented."), once == 1u);
    // An animation evaluates its curve again and again; the count must not grow with the calls.
    for (int frame = 0; frame < 10; ++frame)
    {
        EXPECT_EQ(UIAnimationLerp::Evaluate(4000, 0.7f), 0.7f);
    }
    EXPECT_EQ(capture.Panics(), once);
    EXPECT_EQ(UIAnimationLerp::Evaluate(-4000, 0.2f), 0.2f);
    // Reports are kept apart by number, so -4000 adds one of its own: 2 in total on a first run, 0
    // on a repeat.
    EXPECT_EQ(capture.Panics(), 2 * once);
}
