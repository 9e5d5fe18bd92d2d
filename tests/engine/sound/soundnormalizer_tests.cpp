/*
 * Checks the conversion of a source's 16-bit frames to 44,100 Hz, with or without folding the
 * channels to mono. Construction settles the step, the period, the length and the loop start, or
 * refuses the source; Read then takes a range of output frames and fetches the source frames it
 * needs. Many tests feed a ramp, because the expected value at an output frame is then its source
 * position times the slope. The table source logs each range read from it, which shows how the
 * work is divided.
 */
#include "engine/sound/soundnormalizer.h"

#include "tests/engine/sound/fakesoundsources.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

using Vellum::s16;
using Vellum::SmartPtr;
using Vellum::u32;
using Vellum::u64;
using Vellum::Audio::kNoLoopPoint;
using Vellum::Audio::SoundNormalizer;
using VellumTest::TableSource;

namespace
{
// The whole normalised sound.
std::vector<s16> ReadAll(SoundNormalizer& normalizer)
{
    std::vector<s16> out(size_t(normalizer.FrameCount()) * normalizer.ChannelCount());
    // An empty range is reported as an assertion by Read, so a sound without frames is not read at
    // all.
    if (!out.empty())
    {
        normalizer.Read(out.data(), 0, 0xFFFFFFFFu);
    }
    return out;
}

// A mono ramp: frame j holds j x scale.
std::vector<s16> Ramp(u32 frames, int scale)
{
    std::vector<s16> samples(frames);
    for (u32 j = 0; j < frames; ++j)
    {
        // The product has to stay within 32,767 or the ramp would wrap; the steepest use here,
        // 16,000 frames x 2, ends at 31,998.
        samples[j] = s16(int(j) * scale);
    }
    return samples;
}
} // namespace

TEST(SoundNormalizer, StepsAndPeriodsFollowTheRates)
{
    struct Case
    {
        u32 rate;
        // Source frames per output frame in 16.16 fixed point, rounded down: 32000 x 65536 / 44100
        // gives 47554.
        u32 step;
        // Output frames until the position falls on a whole source frame again: 44100 divided by
        // its greatest common divisor with the rate. For 32,000 Hz that is 44100 / 100 = 441.
        u32 period;
        u32 outputFramesPerStep; // of 2048 source frames
    };
    const Case cases[] = {
        {22050, 32768, 2, 4096},
        {32000, 47554, 441, 2822},
        {11025, 16384, 4, 8192},
        {8000, 11888, 441, 11289},
    };
    for (const Case& c : cases)
    {
        SmartPtr<TableSource> source(TableSource::Claiming(c.rate, 1, 1000));
        SoundNormalizer normalizer(source, false, 44100);
        EXPECT_EQ(normalizer.UpsampleStep(), c.step) << c.rate;
        EXPECT_EQ(normalizer.UpsamplePeriod(), c.period) << c.rate;
        EXPECT_EQ(normalizer.ToOutputFrames(2048), c.outputFramesPerStep) << c.rate;
        EXPECT_EQ(normalizer.FrameCount(), u32(u64(1000) * 44100 / c.rate)) << c.rate;
    }
}

TEST(SoundNormalizer, SameRateStereoIsCopiedUnchanged)
{
    std::vector<s16> samples(2 * 5000);
    // The samples run from -5000 to 4999 without a repeat, so a swapped channel or a shifted frame
    // would show.
    std::iota(samples.begin(), samples.end(), s16(-5000));
    SmartPtr<TableSource> source(new TableSource(44100, 2, samples, 1234));
    SoundNormalizer normalizer(source, false, 44100);
    EXPECT_EQ(normalizer.ChannelCount(), 2u);
    EXPECT_EQ(normalizer.LoopStart(), 1234u);
    EXPECT_EQ(ReadAll(normalizer), samples);
}

TEST(SoundNormalizer, MonoAveragesTheChannelsTruncatingTowardZero)
{
    SmartPtr<TableSource> source(
        new TableSource(44100, 2, {-3, 0, 3, 0, -32768, -32767, 32767, 32767, 5, 6}));
    SoundNormalizer normalizer(source, true, 44100);
    EXPECT_EQ(normalizer.ChannelCount(), 1u);
    // -3 / 2 gives -1, where a shift would give -2. The sum 32767 + 32767 needs more than 16 bits
    // before it is halved.
    EXPECT_EQ(ReadAll(normalizer), (std::vector<s16>{-1, 1, -32767, 32767, 5}));
}

TEST(SoundNormalizer, HalfRateGivesEachFrameThenTheMidpointAndRepeatsTheLast)
{
    SmartPtr<TableSource> source(new TableSource(22050, 1, {100, 200, -100, 7}));
    SoundNormalizer normalizer(source, false, 44100);
    ASSERT_EQ(normalizer.FrameCount(), 8u);
    // Interpolation rounds down, unlike the mono average: halfway from -100 to 7 is -46.5, which
    // becomes -47. The last frame has no neighbour to move towards, so 7 comes twice.
    EXPECT_EQ(ReadAll(normalizer), (std::vector<s16>{100, 150, 200, 50, -100, -47, 7, 7}));
}

TEST(SoundNormalizer, InterpolationAcrossFullScaleDoesNotOverflow)
{
    // 11,025 Hz: phases of a quarter, a half and three quarters between the two extremes.
    SmartPtr<TableSource> source(new TableSource(11025, 1, {-32768, 32767, 32767}));
    SoundNormalizer normalizer(source, false, 44100);
    const std::vector<s16> out = ReadAll(normalizer);
    ASSERT_GE(out.size(), 5u);
    // A quarter of the way is -32768 + 16383.75 = -16384.25, rounded down to -16385. The
    // difference of 65535 times the three-quarter phase of 49152 is about 3.2 billion, beyond a
    // signed 32-bit integer.
    EXPECT_EQ(std::vector<s16>(out.begin(), out.begin() + 5),
              (std::vector<s16>{-32768, -16385, -1, 16383, 32767}));
}

TEST(SoundNormalizer, ThirtyTwoKilohertzReturnsToASourceFrameEveryPeriod)
{
    SmartPtr<TableSource> source(new TableSource(32000, 1, Ramp(3000, 10)));
    SoundNormalizer normalizer(source, false, 44100);
    const std::vector<s16> out = ReadAll(normalizer);
    for (u32 m = 0; m * 441 < out.size(); ++m)
    {
        // 441 output frames span exactly 320 source frames. The rounded step alone falls short,
        // 441 x 47554 being 206 less than 320 x 65536, so the position must be set right at each
        // period or the value would come out below the ramp.
        EXPECT_EQ(out[m * 441], s16(m * 320 * 10)) << "period " << m;
    }
}

TEST(SoundNormalizer, EveryConversionStepStartsInStepWithAWholeConversion)
{
    // A ramp read whole (in steps of 2048 source frames) must sit on the line at every output frame, also at
    // the first frames of steps that begin between two source frames.
    for (u32 rate : {32000u, 24000u, 16000u, 22050u, 8000u})
    {
        SmartPtr<TableSource> source(new TableSource(rate, 1, Ramp(16000, 2)));
        SoundNormalizer normalizer(source, false, 44100);
        const std::vector<s16> out = ReadAll(normalizer);
        double worst = 0.0;
        for (size_t i = 0; i + 1 < out.size(); ++i)
        {
            // Worked out afresh from the output index, so an error that builds up from step to
            // step cannot hide in the expected value.
            const double position = double(i) * rate / 44100.0;
            // Beyond the last source frame the output repeats it and leaves the line, so the
            // comparison ends there.
            if (position > 15999.0)
            {
                break;
            }
            worst = std::max(worst, std::fabs(out[i] - 2.0 * position));
        }
        EXPECT_LT(worst, 1.5) << rate << " Hz"; // one step of the ramp is 2
    }
}

TEST(SoundNormalizer, FortyEightKilohertzAveragesTwoFramesAtTheRemainderCrossings)
{
    SmartPtr<TableSource> source(new TableSource(48000, 1, Ramp(2048, 4)));
    SoundNormalizer normalizer(source, false, 44100);
    std::vector<s16> out(60);
    normalizer.Read(out.data(), 0, 60);
    std::vector<u32> doubled; // output frames counted from 1
    u32 sourceFrame = 0;
    for (u32 i = 0; i < 60; ++i)
    {
        // Follows the source along with the output: a plain frame uses up one source frame, an
        // averaged one two.
        if (out[i] == s16(sourceFrame * 4))
        {
            sourceFrame += 1;
        }
        else
        {
            EXPECT_EQ(out[i], s16(sourceFrame * 4 + 2)) << i; // the mean of two neighbours
            doubled.push_back(i + 1);
            sourceFrame += 2;
        }
    }
    // Each output frame leaves a remainder of 48000 - 44100 = 3900, and a second source frame is
    // taken when the sum passes 44100. That is first so at frame 12 (46800), then at 23, since 23
    // x 3900 = 89700 passes 88200.
    EXPECT_EQ(doubled, (std::vector<u32>{12, 23, 34, 46, 57}));
}

TEST(SoundNormalizer, LoopStartIsConvertedToOutputFrames)
{
    SmartPtr<TableSource> source(new TableSource(22050, 1, std::vector<s16>(44100), 22050));
    SoundNormalizer normalizer(source, false, 44100);
    EXPECT_EQ(normalizer.LoopStart(), 44100u);
    SmartPtr<TableSource> noLoop(new TableSource(22050, 1, std::vector<s16>(10)));
    // The marker for no loop has to pass through unscaled; converted like a frame number it would
    // turn into a loop point.
    EXPECT_EQ(SoundNormalizer(noLoop, false, 44100).LoopStart(), kNoLoopPoint);
}

TEST(SoundNormalizer, AWholeReadConvertsInStepsOf2048SourceFrames)
{
    SmartPtr<TableSource> source(new TableSource(22050, 1, std::vector<s16>(10000)));
    SoundNormalizer normalizer(source, false, 44100);
    std::vector<s16> out(20000);
    normalizer.Read(out.data(), 0, 0xFFFFFFFFu);
    // Each step reads one frame more to interpolate towards, except at the end of the sound.
    const std::vector<std::pair<u32, u32>> expected = {
        {0, 2049}, {2048, 4097}, {4096, 6145}, {6144, 8193}, {8192, 10000}};
    EXPECT_EQ(source->reads, expected);
}

TEST(SoundNormalizer, SourcesItCannotConvertAreRefused)
{
    struct Case
    {
        u32 rate;
        u32 channels;
    };
    // Too many channels are refused below, above and at the output rate. A rate of zero would be a
    // divisor in the length, and zero channels leave nothing to convert.
    for (const Case& c : {Case{22050, 11}, Case{48000, 11}, Case{44100, 16}, Case{0, 2}, Case{22050, 0}})
    {
        VellumTest::ReportCapture capture;
        SmartPtr<TableSource> source(TableSource::Claiming(c.rate, c.channels, 5000));
        SoundNormalizer normalizer(source, false, 44100);
        EXPECT_FALSE(normalizer.IsValid());
        EXPECT_EQ(normalizer.FrameCount(), 0u);
        EXPECT_TRUE(capture.MessageContains("SoundNormalizer::SoundNormalizer> Cannot convert"))
            << c.channels;
        s16 guard[4] = {9, 9, 9, 9};
        // Reading from a refused normalizer neither touches the source nor writes to the buffer,
        // even with an open end.
        normalizer.Read(guard, 0, 0xFFFFFFFFu);
        EXPECT_TRUE(source->reads.empty());
        EXPECT_EQ(guard[0], 9);
    }
    // Ten channels is the most it converts.
    SmartPtr<TableSource> ten(TableSource::Claiming(22050, 10, 100));
    EXPECT_TRUE(SoundNormalizer(ten, false, 44100).IsValid());
}

TEST(SoundNormalizer, AnEmptyRangeIsReportedAndConvertsNothing)
{
    VellumTest::ReportCapture capture;
    SmartPtr<TableSource> source(new TableSource(22050, 1, std::vector<s16>(100)));
    SoundNormalizer normalizer(source, false, 44100);
    s16 out[2] = {5, 5};
    // Start equals end here; this is reported once and returns before any source frame is fetched.
    normalizer.Read(out, 10, 10);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(source->reads.empty());
}
