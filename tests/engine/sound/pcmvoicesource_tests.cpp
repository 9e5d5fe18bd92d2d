// Decoded-frame sounds played through a voice reader: pieces, loop points, channels and refusal.
#include "engine/sound/pcmvoiceadvancer.h"
#include "engine/sound/pcmvoicesource.h"

#include "tests/engine/sound/support/mixerprobes.h"
#include "tests/engine/sound/support/testframecache.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Vellum;
using namespace Vellum::Audio;
using VellumTest::RecordingMixer;
using VellumTest::ReportCapture;
using VellumTest::TestFrameCache;

namespace
{
// A reader on its own sound, with a mixer to record what it renders.
struct Reader
{
    // The source shares the frame cache held in data, and the reader comes from that source, so
    // each test can compare sample pointers with data and read its release count.
    explicit Reader(const SmartPtr<TestFrameCache>& frames)
        : data(frames), source(new PcmVoiceSource(SmartPtr<ISoundDataSourceCache>(frames.Get()))),
          advancer(static_cast<PcmVoiceAdvancer*>(source->CreateAdvancer())), mixer(new RecordingMixer())
    {
        mixer->Mix(1470, true); // sets the block length the primitives are clamped to
    }
    // The reader is a raw pointer obtained from the source and has to go back to it. The
    // destructor body runs before the members are destroyed, so source is still alive here.
    ~Reader() { source->ReleaseAdvancer(advancer); }

    // Members are initialised in this order: source is built from data and advancer from source.
    // Moving advancer above source would call CreateAdvancer through a pointer not yet set.
    SmartPtr<TestFrameCache> data;
    SmartPtr<PcmVoiceSource> source;
    PcmVoiceAdvancer* advancer;
    SmartPtr<RecordingMixer> mixer;
};
} // namespace

TEST(PcmVoiceAdvancer, AdvanceEndsOrWrapsAtTheEnd)
{
    struct Case
    {
        u32 loopStart;
        // The three steps are applied in turn to one reader, so each position builds on the one
        // before. Without a loop, 600 + 399 = 999 is still alive, and one frame more reaches the
        // length of 1000 and ends it.
        u32 steps[3];
        u32 positions[3];
        bool alive[3];
    };
    const Case cases[] = {
        {kNoLoopPoint, {600, 399, 1}, {600, 999, 1000}, {true, true, false}},
        {200,
         {600, 500, 1700},
         {600, 300, 400},
         {true, true, true}}, // 1100 -> 200 + 100; 2000 -> wraps twice
        {0, {1000, 1, 0}, {0, 1, 1}, {true, true, true}},
    };
    for (const Case& c : cases)
    {
        Reader r(TestFrameCache::Ramp(1000, 1, c.loopStart));
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(r.advancer->Advance(c.steps[i]), c.alive[i]) << "loop " << c.loopStart << " step " << i;
            EXPECT_EQ(r.advancer->GetPosition(), c.positions[i]) << "loop " << c.loopStart << " step " << i;
        }
    }
}

TEST(PcmVoiceAdvancer, APieceAcrossTheLoopEndRendersTheRestFromTheLoopStart)
{
    Reader r(TestFrameCache::Ramp(1000, 1, 200));
    r.advancer->Advance(900);
    // 300 frames from 900 at a falling volume: 100 up to the end, 200 more from frame 200.
    r.advancer->Mix(r.mixer.Get(), 0, 300, 1.0f, -4.41f, 1.0f, 0.0f);
    ASSERT_EQ(r.mixer->calls.size(), 2u);
    const auto& first = r.mixer->calls[0];
    const auto& second = r.mixer->calls[1];
    EXPECT_TRUE(first.mono);
    EXPECT_EQ(first.startFrame, 0u);
    EXPECT_EQ(first.numFrames, 100u);
    // Comparing addresses shows that the cache's samples are rendered in place. With one channel,
    // frame 900 is also sample 900.
    EXPECT_EQ(first.samples, r.data->Data() + 900);
    EXPECT_FLOAT_EQ(first.volumes[0], 1.0f);
    EXPECT_EQ(second.startFrame, 100u);
    EXPECT_EQ(second.numFrames, 200u);
    EXPECT_EQ(second.samples, r.data->Data() + 200);
    // A slope of -4.41 over 44,100 frames is -0.0001 a frame, so 100 frames take off 0.01.
    EXPECT_NEAR(second.volumes[0], 0.99f, 1e-5); // carried on by 100 frames of the fade
    // Each piece is borrowed from the cache separately and handed back: two pieces, two releases.
    EXPECT_EQ(r.data->released, 2);
}

TEST(PcmVoiceAdvancer, ASoundWithoutLoopStopsAtItsLastFrame)
{
    Reader r(TestFrameCache::Ramp(1000, 1));
    r.advancer->Advance(900);
    r.advancer->Mix(r.mixer.Get(), 0, 1470, 1.0f, 0.0f, 1.0f, 0.0f);
    ASSERT_EQ(r.mixer->calls.size(), 1u);
    EXPECT_EQ(r.mixer->calls[0].numFrames, 100u);
    // Emptied so that the last check sees only what is rendered after the end has been passed.
    r.mixer->calls.clear();
    r.advancer->Advance(1470);
    r.advancer->Mix(r.mixer.Get(), 0, 1470, 1.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(r.mixer->calls.empty());
}

TEST(PcmVoiceAdvancer, ChannelsArePannedLeftAndRight)
{
    // 2000 frames outlast the block of 1470, so no piece is split and there is one call per
    // channel.
    Reader mono(TestFrameCache::Constant(2000, 1, 100));
    EXPECT_TRUE(mono.source->UsesMonoMix());
    EXPECT_FALSE(mono.source->UsesChannelMix());
    mono.advancer->Mix(mono.mixer.Get(), 0, 1470, 1.0f, 0.0f, 1.0f, 0.0f);
    ASSERT_EQ(mono.mixer->calls.size(), 1u);
    EXPECT_TRUE(mono.mixer->calls[0].mono);

    // Each stereo channel reaches MixChannels through MixPanned: full gain on its own side only.
    Reader stereo(TestFrameCache::Constant(2000, 2, 100));
    EXPECT_FALSE(stereo.source->UsesMonoMix());
    EXPECT_TRUE(stereo.source->UsesChannelMix());
    stereo.advancer->Mix(stereo.mixer.Get(), 0, 1470, 1.0f, 0.0f, 1.0f, 0.0f);
    ASSERT_EQ(stereo.mixer->calls.size(), 2u);
    // The channels are interleaved: each call starts at its own channel's first sample and skips
    // two samples per frame.
    EXPECT_EQ(stereo.mixer->calls[0].stride, 2u);
    EXPECT_EQ(stereo.mixer->calls[0].samples, stereo.data->Data());
    EXPECT_FLOAT_EQ(stereo.mixer->calls[0].volumes[0], 1.0f);
    EXPECT_LT(stereo.mixer->calls[0].volumes[1], 0.004f);
    EXPECT_EQ(stereo.mixer->calls[1].samples, stereo.data->Data() + 1);
    EXPECT_LT(stereo.mixer->calls[1].volumes[0], 0.004f);
    EXPECT_FLOAT_EQ(stereo.mixer->calls[1].volumes[1], 1.0f);
}

TEST(PcmVoiceSource, MoreThanTenChannelsAreRefused)
{
    // The refusal is reported while the source is being constructed, so the capture has to exist
    // before the reader.
    ReportCapture capture;
    Reader r(TestFrameCache::Constant(100, 11, 100));
    EXPECT_TRUE(capture.MessageContains("PcmVoiceSource::PcmVoiceSource> Error: 11 channels refused"));
    EXPECT_FALSE(r.source->IsUsable());
    EXPECT_FALSE(r.source->UsesMonoMix());
    EXPECT_FALSE(r.source->UsesChannelMix());
    // A refused source still hands out a reader, which renders nothing and reports its end on the
    // first advance.
    r.advancer->Mix(r.mixer.Get(), 0, 1470, 1.0f, 0.0f, 1.0f, 0.0f);
    EXPECT_TRUE(r.mixer->calls.empty());
    EXPECT_FALSE(r.advancer->Advance(1470));

    Reader ten(TestFrameCache::Constant(100, 10, 100));
    EXPECT_TRUE(ten.source->IsUsable());
}
