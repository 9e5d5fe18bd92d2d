// Sub-mixers: a mixer played as a voice, with the child voices' calls forwarded to the parent.
#include "engine/sound/mixer/audiomixer.h"

#include "engine/sound/mixer/nullaudiomixerout.h"
#include "engine/sound/pcmvoicesource.h"
#include "tests/engine/sound/support/mixerprobes.h"
#include "tests/engine/sound/support/testframecache.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Vellum;
using namespace Vellum::Audio;
using VellumTest::ProbeSource;
using VellumTest::RecordingMixer;
using VellumTest::ReportCapture;
using VellumTest::TestFrameCache;

namespace
{
// Plays one mixer as a voice source inside another and checks what reaches the parent. In the
// fixture tests the child voice's mixing calls pass through the sub-mixer, pick up the group
// voice's volume and land in the parent's list of recorded calls. Added voices wait in a queue, so
// pending changes are applied on the parent before a block is mixed, and the voices move on only
// once the parent is advanced as well. The null output test works on rendered samples instead,
// compared one by one with the source data.
constexpr u32 kBlock = 1470;

// parent <- group voice <- sub-mixer <- child voice (a mono sound of constant samples).
class SubMixerTest : public ::testing::Test
{
protected:
    SubMixerTest()
        : parent(new RecordingMixer()), sub(new AudioMixer()),
          group(new Voice(SmartPtr<IVoiceSource>(sub.Get()))),
          child(new Voice(SmartPtr<IVoiceSource>(new PcmVoiceSource(
              SmartPtr<ISoundDataSourceCache>(TestFrameCache::Constant(100000, 1, 1000))))))
    {
        parent->AddVoice(group);
        sub->AddVoice(child);
    }
    // Clearing after the apply and before the mix leaves exactly one block's calls to inspect.
    // Nothing is advanced here, so a test that needs time to pass calls Advance itself.
    void MixOnce()
    {
        parent->ApplyPendingChanges();
        parent->calls.clear();
        parent->Mix(kBlock, false);
    }

    SmartPtr<RecordingMixer> parent;
    SmartPtr<AudioMixer> sub;
    SmartPtr<Voice> group;
    SmartPtr<Voice> child;
};
} // namespace

TEST_F(SubMixerTest, ChildVolumesAreComposedWithTheGroupVoice)
{
    struct Case
    {
        const char* what;
        float childStart, childEnd; // over one second
        float groupStart, groupEnd;
        // Expected gain at the block's first frame and its change per second. With the child going
        // from 1.0 to 0.5 under a group at 0.8, the start is 1.0 * 0.8 = 0.8 and the fade is -0.5
        // * 0.8 = -0.4.
        float start, fade;
    };
    const Case cases[] = {
        {"steady levels multiply", 0.5f, 0.5f, 0.8f, 0.8f, 0.4f, 0.0f},
        {"child fading", 1.0f, 0.5f, 0.8f, 0.8f, 0.8f, -0.4f},
        {"group fading", 1.0f, 1.0f, 0.8f, 0.0f, 0.8f, -0.8f},
    };
    for (const Case& c : cases)
    {
        child->SetVolume(c.childStart, c.childEnd, 1.0f);
        group->SetVolume(c.groupStart, c.groupEnd, 1.0f);
        // Equal ends mean a steady level, so the one-argument call replaces the ramp set just
        // above.
        if (c.childStart == c.childEnd)
        {
            child->SetVolume(c.childStart);
        }
        if (c.groupStart == c.groupEnd)
        {
            group->SetVolume(c.groupStart);
        }
        MixOnce();
        ASSERT_EQ(parent->calls.size(), 1u) << c.what;
        const VellumTest::PrimitiveCall& call = parent->calls[0];
        EXPECT_TRUE(call.mono) << c.what;
        EXPECT_NEAR(call.volumes[0], c.start, 1e-6) << c.what;
        EXPECT_NEAR(call.fades[0], c.fade, 1e-6) << c.what;
        EXPECT_EQ(call.startFrame, 0u) << c.what;
        EXPECT_EQ(call.numFrames, kBlock) << c.what;
    }
}

TEST_F(SubMixerTest, AtSpeedOneChildFramesMapOntoTheParentShiftedByThePiece)
{
    parent->ApplyPendingChanges();
    parent->calls.clear();
    parent->Mix(kBlock, false); // block length for the parent's clamp
    // Drops the calls of the full block, so that only the direct call below is counted.
    parent->calls.clear();
    // Asks for a piece of 200 frames at parent frame 100. The child's sound is far longer, so the
    // piece alone sets the length.
    static_cast<IVoiceAdvancer*>(sub.Get())->Mix(parent.Get(), 100, 200, 1.0f, 0.0f, 1.0f, 0.0f);
    ASSERT_EQ(parent->calls.size(), 1u);
    EXPECT_EQ(parent->calls[0].startFrame, 100u);
    EXPECT_EQ(parent->calls[0].numFrames, 200u);
}

TEST_F(SubMixerTest, APausedGroupRendersNothingAndHoldsItsVoices)
{
    SmartPtr<ProbeSource> probe(new ProbeSource());
    sub->AddVoice(SmartPtr<Voice>(new Voice(SmartPtr<IVoiceSource>(probe.Get()))));
    group->SetPaused(true);
    MixOnce();
    parent->Advance(kBlock);
    EXPECT_TRUE(parent->calls.empty());
    EXPECT_TRUE(probe->advances.empty());
    EXPECT_TRUE(probe->pieces.empty());

    group->SetPaused(false);
    // Two blocks have gone by, but the probe must show one piece and one advance, both from this
    // block.
    MixOnce();
    parent->Advance(kBlock);
    EXPECT_EQ(probe->pieces.size(), 1u);
    EXPECT_EQ(probe->advances.size(), 1u);
}

TEST_F(SubMixerTest, AnEmptySubMixerNeverEnds)
{
    sub->RemoveAllVoices();
    for (int i = 0; i < 5; ++i)
    {
        MixOnce();
        parent->Advance(kBlock);
    }
    // Lets a removal queued during the five blocks take effect, so that it would show in the
    // checks below.
    parent->ApplyPendingChanges();
    EXPECT_TRUE(group->HasMixer());
    EXPECT_EQ(parent->GetVoiceCount(), 1u);
}

TEST(AudioMixer, IsItsOwnSingleReader)
{
    SmartPtr<AudioMixer> sub(new AudioMixer());
    IVoiceAdvancer* first = sub->CreateAdvancer();
    EXPECT_EQ(first, static_cast<IVoiceAdvancer*>(sub.Get()));
    EXPECT_EQ(sub->CreateAdvancer(), first);
    EXPECT_TRUE(sub->IsAdvancerHandedOut());

    SmartPtr<ProbeSource> other(new ProbeSource());
    ProbeSource::Reader foreign(*other);
    // Has to exist before the mismatched release, whose report it catches.
    ReportCapture capture;
    sub->ReleaseAdvancer(&foreign);
    EXPECT_TRUE(capture.HasCondition("adv == this"));
    // The mark is cleared even though the released pointer was not the mixer's own.
    EXPECT_FALSE(sub->IsAdvancerHandedOut());
}

TEST(AudioMixer, TakesTheParentsChannelLayout)
{
    SmartPtr<RecordingMixer> parent(new RecordingMixer());
    SmartPtr<AudioMixer> sub(new AudioMixer());
    parent->AddVoice(SmartPtr<Voice>(new Voice(SmartPtr<IVoiceSource>(sub.Get()))));
    parent->ApplyPendingChanges();
    // Nothing here sets a layout on the sub-mixer, so its two channels can only come from the
    // parent.
    ASSERT_EQ(sub->GetChannelCount(), 2u);
    EXPECT_EQ(sub->GetChannelAngles()[0], parent->GetChannelAngles()[0]);
    EXPECT_EQ(sub->GetChannelAngles()[1], parent->GetChannelAngles()[1]);
}

TEST(NullAudioMixerOut, RendersTheWholeTreeOnRequest)
{
    // out <- master voice <- master mixer <- group voice (0.8) <- sub-mixer <- child (0.5): gain 0.4.
    SmartPtr<NullAudioMixerOut> out(new NullAudioMixerOut());
    SmartPtr<AudioMixer> sub(new AudioMixer());
    SmartPtr<Voice> group(new Voice(SmartPtr<IVoiceSource>(sub.Get())));
    group->SetVolume(0.8f);
    out->GetMasterMixer()->AddVoice(group);
    SmartPtr<TestFrameCache> data = TestFrameCache::Ramp(10000, 1);
    // CreateVoice also puts the voice on the sub-mixer, so no AddVoice follows.
    SmartPtr<Voice> child = sub->CreateVoice(SmartPtr<IVoiceSource>(new PcmVoiceSource(data)));
    child->SetVolume(0.5f);

    // The product is cut to a 16.16 integer: 0.4 * 65536 = 26214.4 becomes 26214. A sample of 1000
    // then gives 26214000 >> 16 = 399, not 400.
    const s64 gain = s64(0.5f * 0.8f * 65536.0f);
    // Runs on across blocks, so a frame skipped or repeated at a block boundary fails the
    // comparison.
    u32 frame = 0;
    for (int block = 0; block < 3; ++block)
    {
        const s16* samples = out->Render(kBlock);
        ASSERT_NE(samples, nullptr);
        for (u32 i = 0; i < kBlock; ++i, ++frame)
        {
            const s16 expected = s16((s64(data->Data()[frame]) * gain) >> 16);
            ASSERT_EQ(samples[2 * i], expected) << "frame " << frame;
            ASSERT_EQ(samples[2 * i + 1], expected) << "frame " << frame;
        }
    }
    EXPECT_EQ(out->GetFramesRendered(), 3u * kBlock);

    out->Stop();
    // A stopped output returns null and must not move the voices on, which the frame rendered
    // after Start confirms.
    EXPECT_EQ(out->Render(kBlock), nullptr);
    out->Start();
    const s16* resumed = out->Render(1);
    ASSERT_NE(resumed, nullptr);
    // After three blocks of 1470, frame is 4410, still inside the ramp of 10000.
    EXPECT_EQ(resumed[0], s16((s64(data->Data()[frame]) * gain) >> 16)); // on where it stopped
}

TEST(AudioMixerOut, TheSharedOutputCanBeReplaced)
{
    SmartPtr<AudioMixerOut> offline(new NullAudioMixerOut());
    SetAudioMixerOut(offline);
    EXPECT_EQ(GetAudioMixerOut(), offline);
    EXPECT_EQ(GetAudioMixerOut(), offline);
    SetAudioMixerOut(SmartPtr<AudioMixerOut>());
    // Only the local pointer is left, so setting an empty output has released the shared
    // reference.
    EXPECT_EQ(offline->GetReferenceCount(), 1);
}
