// The integer mixing primitives and the queued addition and removal of voices.
#include "engine/sound/mixer/audiomixerbase.h"
#include "engine/sound/mixer/mixermath.h"

#include "tests/engine/sound/support/mixerprobes.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

using namespace Vellum;
using namespace Vellum::Audio;
using VellumTest::ProbeSource;
using VellumTest::ReportCapture;

namespace
{
constexpr u32 kBaseBlock = 1470;
constexpr float kLeft = -0.7853975f;
constexpr float kRight = 0.7853975f;

// A stereo mixer in the middle of a block: both buses prepared and cleared, the primitives called directly.
class MixerPrimitives : public ::testing::Test
{
protected:
    MixerPrimitives() : mixer(new AudioMixerBase())
    {
        const float angles[2] = {kLeft, kRight};
        mixer->SetChannelAngles(2, angles);
        // A voice that uses the mono bus makes the mixer prepare it.
        mixer->AddVoice(SmartPtr<Voice>(new Voice(SmartPtr<IVoiceSource>(new ProbeSource()))));
        mixer->ApplyPendingChanges();
        mixer->Mix(kBaseBlock, true);
    }
    s16 Left(u32 frame) const { return mixer->GetOutputBuffer()[frame * 2]; }
    s16 Right(u32 frame) const { return mixer->GetOutputBuffer()[frame * 2 + 1]; }
    void Mono(u32 frame, const s16* samples, float volume, u32 frames = 1, float fade = 0.0f)
    {
        mixer->MixMono(frame, frames, 1, samples, volume, fade, 1.0f, 0.0f);
    }

    SmartPtr<AudioMixerBase> mixer;
};
} // namespace

TEST_F(MixerPrimitives, SumsAreExactWithinTheKneeAndBentBelowFullScaleBeyondIt)
{
    // Three samples added in order: the sum is kept whole on the way, so a loud pair cancelled by a third
    // sample comes out exact, and only the final sum meets the limiter.
    struct Case
    {
        s16 a, b, c;
        s32 sum;
    };
    const Case cases[] = {{30000, 30000, 0, 60000},      {-30000, -30000, 0, -60000},
                          {30000, -20000, 0, 10000},     {-5, 7, 0, 2},
                          {20000, 20000, -20000, 20000}, {-32768, -32768, 32767, -32769},
                          {26624, 0, 0, 26624},          {-26624, 0, 0, -26624},
                          {32767, 32767, 32767, 98301}};
    u32 frame = 0;
    for (const Case& c : cases)
    {
        // Once through the channel buffer, once through the mono bus added into it.
        const float volumes[2] = {1.0f, 1.0f};
        const float fades[2] = {0.0f, 0.0f};
        for (const s16* sample : {&c.a, &c.b, &c.c})
        {
            const s16* both[2] = {sample, sample};
            mixer->MixChannels(frame, 1, 1, both, volumes, fades, 1.0f, 0.0f);
            Mono(frame + 100, sample, 1.0f);
        }
        ++frame;
    }
    mixer->AddMonoToChannels();
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.a << " + " << c.b << " + " << c.c);
        const s32 within = std::clamp(c.sum, -kLimiterKnee, kLimiterKnee);
        if (within == c.sum)
        {
            EXPECT_EQ(Left(u32(i)), c.sum);
        }
        else
        {
            // Past the knee on the sum's side, short of full scale.
            EXPECT_GT(std::abs(Left(u32(i))), kLimiterKnee);
            EXPECT_LE(std::abs(Left(u32(i))), kLimiterCeiling);
            EXPECT_EQ(Left(u32(i)) < 0, c.sum < 0);
        }
        EXPECT_EQ(Left(u32(i)), LimitSample(c.sum));
        EXPECT_EQ(Right(u32(i)), LimitSample(c.sum));
        EXPECT_EQ(Left(u32(i) + 100), LimitSample(c.sum)) << "mono";
        EXPECT_EQ(Right(u32(i) + 100), LimitSample(c.sum)) << "mono";
    }
}

TEST_F(MixerPrimitives, GainsAreSixteenSixteenWithAnArithmeticShift)
{
    const s16 samples[] = {1001, -1001, 32767, -32768};
    const s16 expected[] = {500, -501, 16383, -16384};
    for (u32 i = 0; i < 4; ++i)
    {
        Mono(i, &samples[i], 0.5f);
    }
    mixer->AddMonoToChannels();
    for (u32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(Left(i), expected[i]) << samples[i];
    }
}

TEST_F(MixerPrimitives, GainsStayInsideZeroToOneWithoutOverflow)
{
    ReportCapture capture; // the out-of-range volumes are reported
    const std::vector<s16> full(kBaseBlock, 32767);
    // Above 1 (accepted by the assertion up to 1.0001, clamped), a ramp running far past 1, a ramp far below
    // 0.
    Mono(0, full.data(), 1.0001f, 10);
    Mono(10, full.data(), 1.0f, 10, 44100.0f * 1000.0f);
    const std::vector<s16> small(kBaseBlock, 1000);
    Mono(20, small.data(), 0.5f, 100, -44100.0f * 100.0f);
    mixer->AddMonoToChannels();
    for (u32 i = 0; i < 20; ++i)
    {
        EXPECT_EQ(Left(i), LimitSample(32767)) << "frame " << i;
    }
    for (u32 i = 20; i < 120; ++i)
    {
        EXPECT_GE(Left(i), 0) << "frame " << i;
        EXPECT_LE(Left(i), 500) << "frame " << i;
    }
}

TEST_F(MixerPrimitives, EachSideOfAStereoSourceRampsFromItsFirstFrame)
{
    // An interleaved stereo source (stride 2): the left side fades up, the right side down, from gains 0.25
    // and 0.75 (16.16), each step added after its frame is mixed.
    std::vector<s16> source(2 * 64);
    for (u32 i = 0; i < 64; ++i)
    {
        source[2 * i] = s16(20000 - 300 * s32(i));
        source[2 * i + 1] = s16(-15000 + 200 * s32(i));
    }
    const s16* sides[2] = {&source[0], &source[1]};
    const float volumes[2] = {0.25f, 0.75f};
    const float fades[2] = {44100.0f / 256.0f, -44100.0f / 512.0f}; // steps of +256 and -128 per frame
    mixer->MixChannels(0, 64, 2, sides, volumes, fades, 1.0f, 0.0f);
    mixer->AddMonoToChannels();
    for (u32 i = 0; i < 64; ++i)
    {
        const s64 leftGain = 16384 + 256 * s64(i);
        const s64 rightGain = 49152 - 128 * s64(i);
        EXPECT_EQ(Left(i), s16((s64(source[2 * i]) * leftGain) >> 16)) << "frame " << i;
        EXPECT_EQ(Right(i), s16((s64(source[2 * i + 1]) * rightGain) >> 16)) << "frame " << i;
    }
}

namespace
{
// A gain ramp of exactly start + frame * step (16.16) as the mixing calls take it.
struct ExactRamp
{
    s32 start;
    s32 step;
    float Volume() const { return float(start) / 65536.0f; }
    float Fade() const { return 44100.0f * float(step) / 65536.0f; }
    s64 Gain(u32 frame) const { return s64(start) + s64(step) * frame; }
};

// The mixing rule for one sample: dest plus (sample * gain) >> 16, summed whole, then limited.
s16 Mixed(s16 dest, s16 sample, s64 gain)
{
    return LimitSample(s32(s64(dest) + ((s64(sample) * gain) >> 16)));
}
} // namespace

TEST_F(MixerPrimitives, PannedAndMonoSourcesFollowTheSampleRuleAtEveryGain)
{
    // Gains on both sides of 0.5 and up to 1 exactly, fixed and ramping; counts that leave a few frames over
    // a block of four or eight; loud samples and a full destination, so sums pass the limiter's knee.
    const ExactRamp ramps[] = {{0, 0},     {1, 0},     {32767, 0}, {32768, 0},   {32769, 0},
                               {65535, 0}, {65536, 0}, {32700, 1}, {32800, -1},  {65536, -16},
                               {0, 16},    {40000, 4}, {65280, 1}, {10000, 256}, {65536, -256}};
    std::mt19937 random(77);
    std::uniform_int_distribution<s32> anySample(-32768, 32767);
    const u32 count = 203;
    std::vector<s16> prefill(2 * count);
    std::vector<s16> source(2 * count);
    for (const ExactRamp& left : ramps)
    {
        const ExactRamp& right = ramps[random() % std::size(ramps)];
        SCOPED_TRACE(testing::Message() << "left " << left.start << "+" << left.step << ", right "
                                        << right.start << "+" << right.step);
        for (s16& value : prefill)
        {
            value = s16(anySample(random));
        }
        for (s16& value : source)
        {
            value = s16(anySample(random));
        }
        mixer->Mix(kBaseBlock, true);
        // The destination gets its values at gain 1, which copies them.
        const s16* fill[2] = {&prefill[0], &prefill[1]};
        const float unit[2] = {1.0f, 1.0f};
        const float still[2] = {0.0f, 0.0f};
        mixer->MixChannels(0, count, 2, fill, unit, still, 1.0f, 0.0f);
        // One channel of an interleaved stereo source, panned across both outputs.
        const s16* panned[2] = {&source[1], &source[1]};
        const float volumes[2] = {left.Volume(), right.Volume()};
        const float fades[2] = {left.Fade(), right.Fade()};
        mixer->MixChannels(0, count, 2, panned, volumes, fades, 1.0f, 0.0f);
        // A mono source over the mono bus, added into the channels from frame count on.
        Mono(count, prefill.data(), 1.0f, count);
        Mono(count, source.data(), left.Volume(), count, left.Fade());
        mixer->AddMonoToChannels();
        for (u32 f = 0; f < count; ++f)
        {
            ASSERT_EQ(Left(f), Mixed(prefill[2 * f], source[2 * f + 1], left.Gain(f))) << "frame " << f;
            ASSERT_EQ(Right(f), Mixed(prefill[2 * f + 1], source[2 * f + 1], right.Gain(f))) << "frame " << f;
            ASSERT_EQ(Left(count + f), Mixed(prefill[f], source[f], left.Gain(f))) << "mono frame " << f;
        }
    }
}

TEST_F(MixerPrimitives, PlaySpeedStepsThroughTheSourceInEightTwentyFour)
{
    std::vector<s16> source(4096);
    for (size_t i = 0; i < source.size(); ++i)
    {
        source[i] = s16(i);
    }
    // Speed 1.5 with stride 2: source indexes 0, 1, 3, 4, 6 frames in.
    mixer->MixMono(0, 5, 2, source.data(), 1.0f, 0.0f, 1.5f, 0.0f);
    // Speed 200 is clamped to 112 frames per output frame.
    mixer->MixMono(10, 3, 1, source.data(), 1.0f, 0.0f, 200.0f, 0.0f);
    mixer->AddMonoToChannels();
    const s16 expected[] = {0, 2, 6, 8, 12};
    for (u32 i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Left(i), expected[i]) << "frame " << i;
    }
    EXPECT_EQ(Left(10), 0);
    EXPECT_EQ(Left(11), 112);
    EXPECT_EQ(Left(12), 224);
}

TEST_F(MixerPrimitives, PiecesPastTheBlockEndAreCutThere)
{
    const std::vector<s16> ones(200, 1);
    Mono(1400, ones.data(), 1.0f, 200);
    mixer->AddMonoToChannels();
    u32 written = 0;
    for (u32 i = 0; i < kBaseBlock; ++i)
    {
        written += Left(i) == 1 ? 1 : 0;
    }
    EXPECT_EQ(written, 70u);
    EXPECT_EQ(Left(1469), 1);
}

TEST_F(MixerPrimitives, PannedStreamsLandOnTheirOwnChannel)
{
    const s16 sample = 10000;
    mixer->MixPanned(0, 1, 1, &sample, kLeft, 1.0f, 0.0f, 1.0f, 0.0f);
    mixer->MixPanned(1, 1, 1, &sample, kRight, 0.5f, 0.0f, 1.0f, 0.0f);
    mixer->AddMonoToChannels();
    EXPECT_EQ(Left(0), 10000);
    EXPECT_LT(Right(0), 50); // about 0.0036
    EXPECT_EQ(Right(1), 5000);
    EXPECT_LT(Left(1), 25);
}

namespace
{
class MixerQueues : public ::testing::Test
{
protected:
    SmartPtr<Voice> NewVoice(u32 length = 0)
    {
        return SmartPtr<Voice>(new Voice(SmartPtr<IVoiceSource>(new ProbeSource(length))));
    }
    void Block()
    {
        mixer->Mix(kBaseBlock, true);
        mixer->Advance(kBaseBlock);
        mixer->ApplyPendingChanges();
    }
    size_t Entries(const SmartPtr<Voice>& voice) const
    {
        return size_t(std::count(mixer->GetVoices().begin(), mixer->GetVoices().end(), voice));
    }

    SmartPtr<AudioMixerBase> mixer{new AudioMixerBase()};
};
} // namespace

TEST_F(MixerQueues, AddedThenRemovedBeforeTheApplyKeepsPlaying)
{
    SmartPtr<Voice> voice = NewVoice();
    mixer->AddVoice(voice);
    mixer->RemoveVoice(voice);
    EXPECT_TRUE(voice->IsActive());
    mixer->ApplyPendingChanges();
    EXPECT_EQ(Entries(voice), 1u);
    EXPECT_TRUE(voice->HasMixer());
    Block();
    EXPECT_EQ(Entries(voice), 1u);
}

TEST_F(MixerQueues, RemovedThenAddedWhilePlayingLeavesOneBlockLater)
{
    SmartPtr<Voice> voice = NewVoice();
    mixer->AddVoice(voice);
    mixer->ApplyPendingChanges();
    mixer->RemoveVoice(voice);
    mixer->AddVoice(voice);
    Block();
    EXPECT_EQ(Entries(voice), 1u);
    Block();
    EXPECT_EQ(Entries(voice), 0u);
    EXPECT_FALSE(voice->IsActive());
}

TEST_F(MixerQueues, RemoveAllThenAddLeavesOnlyTheNewVoice)
{
    SmartPtr<Voice> first = NewVoice();
    SmartPtr<Voice> second = NewVoice();
    mixer->AddVoice(first);
    mixer->AddVoice(second);
    mixer->ApplyPendingChanges();
    SmartPtr<Voice> fresh = NewVoice();
    mixer->RemoveAllVoices();
    mixer->AddVoice(fresh);
    mixer->ApplyPendingChanges();
    ASSERT_EQ(mixer->GetVoices().size(), 1u);
    EXPECT_EQ(mixer->GetVoices()[0], fresh);
    EXPECT_FALSE(first->HasMixer());
    EXPECT_FALSE(first->IsActive());
}

TEST_F(MixerQueues, RemoveAllAlsoWithdrawsTheAdditionsQueuedBeforeIt)
{
    SmartPtr<Voice> playing = NewVoice();
    mixer->AddVoice(playing);
    mixer->ApplyPendingChanges();
    SmartPtr<Voice> queued = NewVoice();
    mixer->AddVoice(queued);
    mixer->RemoveAllVoices();
    EXPECT_FALSE(queued->IsActive());
    EXPECT_TRUE(playing->IsActive()); // still on the mixer until the apply
    SmartPtr<Voice> after = NewVoice();
    mixer->AddVoice(after);
    mixer->ApplyPendingChanges();
    ASSERT_EQ(mixer->GetVoices().size(), 1u);
    EXPECT_EQ(mixer->GetVoices()[0], after);
    EXPECT_FALSE(playing->IsActive());
}

TEST_F(MixerQueues, AWithdrawnAdditionNeverPlays)
{
    SmartPtr<Voice> voice = NewVoice();
    EXPECT_FALSE(mixer->CancelAddition(voice));
    mixer->AddVoice(voice);
    EXPECT_TRUE(mixer->CancelAddition(voice));
    EXPECT_FALSE(voice->IsActive());
    EXPECT_EQ(mixer->GetVoiceCount(), 0u);
    mixer->ApplyPendingChanges();
    EXPECT_EQ(Entries(voice), 0u);
    // On the mixer and queued again: withdrawing the second addition leaves it playing.
    mixer->AddVoice(voice);
    mixer->ApplyPendingChanges();
    mixer->AddVoice(voice);
    EXPECT_TRUE(mixer->CancelAddition(voice));
    EXPECT_TRUE(voice->IsActive());
    Block();
    EXPECT_EQ(Entries(voice), 1u);
}

TEST_F(MixerQueues, ARemovalIsQueuedOnce)
{
    SmartPtr<Voice> voice = NewVoice();
    mixer->AddVoice(voice);
    mixer->ApplyPendingChanges();
    for (int i = 0; i < 10; ++i)
    {
        mixer->RemoveVoice(voice);
    }
    EXPECT_EQ(mixer->GetQueuedChangeCount(), 1u);
    mixer->ApplyPendingChanges();
    EXPECT_EQ(Entries(voice), 0u);
}

TEST_F(MixerQueues, AVoiceQueuedTwiceIsMixedOnce)
{
    SmartPtr<ProbeSource> probe(new ProbeSource());
    SmartPtr<Voice> voice(new Voice(SmartPtr<IVoiceSource>(probe.Get())));
    mixer->AddVoice(voice);
    mixer->AddVoice(voice);
    EXPECT_EQ(mixer->GetVoiceCount(), 1u);
    mixer->ApplyPendingChanges();
    // Queued again while it plays: still one entry.
    mixer->AddVoice(voice);
    Block();
    Block();
    EXPECT_EQ(Entries(voice), 1u);
    EXPECT_EQ(probe->pieces.size(), 2u); // one piece per block, two blocks
    EXPECT_EQ(probe->advances.size(), 2u);
}

TEST_F(MixerQueues, VoiceCountIncludesQueuedAdditions)
{
    mixer->AddVoice(NewVoice());
    mixer->AddVoice(NewVoice());
    EXPECT_EQ(mixer->GetVoiceCount(), 2u);
    mixer->ApplyPendingChanges();
    mixer->AddVoice(NewVoice());
    EXPECT_EQ(mixer->GetVoiceCount(), 3u);
}

TEST_F(MixerQueues, AnEmptyVoiceIsAPanicAndAddsNothing)
{
    ReportCapture capture;
    mixer->AddVoice(SmartPtr<Voice>());
    EXPECT_TRUE(capture.HasMessage("Trying to add a NULL voice to the mixer!"));
    EXPECT_EQ(mixer->GetVoiceCount(), 0u);
}

TEST_F(MixerQueues, AVoiceWhoseSoundEndsLeavesAtOnce)
{
    SmartPtr<Voice> voice = NewVoice(1000);
    mixer->AddVoice(voice);
    mixer->ApplyPendingChanges();
    mixer->Mix(kBaseBlock, true);
    mixer->Advance(kBaseBlock);
    EXPECT_EQ(Entries(voice), 0u);
    EXPECT_FALSE(voice->HasMixer());
    EXPECT_FALSE(voice->IsActive());
    mixer->ApplyPendingChanges(); // the removal it queued on its way out finds nothing to do
    EXPECT_EQ(mixer->GetVoiceCount(), 0u);
}

TEST(AudioMixerBase, MoreThanTwelveChannelsAreRefused)
{
    SmartPtr<AudioMixerBase> mixer(new AudioMixerBase());
    const float angles[13] = {};
    mixer->SetChannelAngles(2, angles);
    ReportCapture capture;
    mixer->SetChannelAngles(13, angles);
    EXPECT_TRUE(capture.MessageContains("AudioMixerBase::SetChannelAngles> Error: 13 channels refused"));
    EXPECT_EQ(mixer->GetChannelCount(), 2u);
    mixer->SetChannelAngles(12, angles);
    EXPECT_EQ(mixer->GetChannelCount(), 12u);
}
