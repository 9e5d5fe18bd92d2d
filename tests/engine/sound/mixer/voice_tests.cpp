// A voice's parameters, its pieces per block, its advance and the exchange between caller and mixer thread.
#include "engine/sound/mixer/voice.h"

#include "tests/engine/sound/support/mixerprobes.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Vellum;
using namespace Vellum::Audio;
using VellumTest::MixPiece;
using VellumTest::ProbeSource;
using VellumTest::ReportCapture;

namespace
{
// At 44100 frames per second this is 1/30 of a second.
constexpr u32 kVoiceBlock = 1470;

// Drives one voice by hand, without a mixer or a device, over a probe source that records the
// pieces and advances it is asked for. Setters act on the caller's side, and GetActiveParams shows
// what the mixer side uses, so most tests call ApplyPendingChanges between setting a value and
// checking it there.
class VoiceTest : public ::testing::Test
{
protected:
    VoiceTest() : source(new ProbeSource()), voice(new Voice(SmartPtr<IVoiceSource>(source.Get()))) {}

    // One block as the mixer runs it: mix, advance, apply.
    bool Block(u32 frames = kVoiceBlock)
    {
        // No output buffer is needed, since the tests look at what the probe recorded and not at
        // samples.
        voice->Mix(nullptr, frames);
        // The result is taken before the apply, so it tells whether the voice survived this block
        // under the parameters it was mixed with.
        const bool alive = voice->Advance(frames);
        voice->ApplyPendingChanges();
        return alive;
    }

    // Declared before the voice because the constructor's initializer for the voice reads it. The
    // tests keep this pointer to inspect the probe.
    SmartPtr<ProbeSource> source;
    SmartPtr<Voice> voice;
};
} // namespace

TEST_F(VoiceTest, RampSetterWithNoTimeWarnsAndJumpsToTheEnd)
{
    ReportCapture capture;
    voice->SetVolume(0.2f, 0.8f, 0.0f);
    EXPECT_TRUE(capture.HasMessage("Seconds to Voice::SetVolume is 0.000000 - this makes no sense!"));
    voice->ApplyPendingChanges();
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volume, 0.8f);
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volumeEnd, 0.8f);
    EXPECT_EQ(voice->GetActiveParams().volumeFade, 0.0f);

    voice->SetPlaySpeed(1.0f, 2.0f, -1.0f);
    EXPECT_TRUE(capture.HasMessage("Seconds to Voice::SetPlaySpeed is -1.000000 - this makes no sense!"));
    // Read without an apply: the getter gives the caller's side, which changes at once.
    EXPECT_FLOAT_EQ(voice->GetPlaySpeed(), 2.0f);
}

TEST_F(VoiceTest, PitchInOctavesSetsThePlaySpeed)
{
    // Speed is 2 to the power of the octaves, so -1 gives 0.5 and 2 gives 4.
    const float cases[][2] = {{1.0f, 2.0f}, {-1.0f, 0.5f}, {0.0f, 1.0f}, {2.0f, 4.0f}};
    for (const auto& c : cases)
    {
        voice->SetPitch(c[0]);
        EXPECT_FLOAT_EQ(voice->GetPlaySpeed(), c[1]) << "octaves " << c[0];
    }
    // Only the ends are converted from octaves; the ramp between them is linear in speed. Going
    // from 0 to 1 octave in 2 seconds is speed 1 to 2, a fade of 0.5 per second.
    voice->SetPitch(0.0f, 1.0f, 2.0f);
    voice->ApplyPendingChanges();
    EXPECT_FLOAT_EQ(voice->GetActiveParams().speed, 1.0f);
    EXPECT_FLOAT_EQ(voice->GetActiveParams().speedEnd, 2.0f);
    EXPECT_FLOAT_EQ(voice->GetActiveParams().speedFade, 0.5f);
}

TEST_F(VoiceTest, OutOfRangeValuesAreReportedAndClamped)
{
    ReportCapture capture;
    voice->SetVolume(1.5f);
    EXPECT_TRUE(capture.HasMessage("volume should never be outside the {0, 1} range"));
    EXPECT_FLOAT_EQ(voice->GetVolume(), 1.0f);
    // Both ends of a ramp are clamped separately: -0.5 becomes 0 and 2 becomes 1.
    voice->SetVolume(-0.5f, 2.0f, 1.0f);
    voice->ApplyPendingChanges();
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volume, 0.0f);
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volumeEnd, 1.0f);
    voice->SetPlaySpeed(-2.0f);
    EXPECT_TRUE(capture.HasMessage("PlaySpeed should never be < 0 (speed was -2.000000)"));
    EXPECT_FLOAT_EQ(voice->GetPlaySpeed(), 0.0f);
}

// A volume of 0.005 is too low to be worth rendering, but the source must still move on by the
// full 1470 frames, or the sound would be late when the volume comes back up.
TEST_F(VoiceTest, SilentVoiceRendersNothingButStillAdvances)
{
    voice->SetVolume(0.005f);
    voice->ApplyPendingChanges();
    EXPECT_TRUE(Block());
    EXPECT_TRUE(source->pieces.empty());
    ASSERT_EQ(source->advances.size(), 1u);
    EXPECT_EQ(source->advances[0], kVoiceBlock);
}

TEST_F(VoiceTest, PausedVoiceNeitherRendersNorAdvances)
{
    // No mixer owns this voice, so the test marks it active itself.
    voice->SetActive(true);
    EXPECT_TRUE(voice->IsPlaying());
    voice->SetPaused(true);
    EXPECT_FALSE(voice->IsPlaying()); // at once, before any apply
    EXPECT_TRUE(voice->IsPaused());
    voice->ApplyPendingChanges();
    // A paused voice still counts as alive; returning false here would end it instead of holding
    // its place.
    EXPECT_TRUE(Block());
    EXPECT_TRUE(source->pieces.empty());
    EXPECT_TRUE(source->advances.empty());
}

// A block is cut wherever a ramp ends, so that within a piece each parameter either ramps steadily
// or stays constant. In the last case the volume ends after 441 frames and the speed after 882,
// which leaves 588 of the 1470 frames for the third piece.
TEST_F(VoiceTest, RampsSplitTheBlockAtTheirEnds)
{
    struct Case
    {
        const char* what;
        float volume, volumeEnd, volumeSeconds; // seconds 0: no volume ramp
        float speed, speedEnd, speedSeconds;
        std::vector<std::pair<u32, u32>> pieces; // start frame, frames
    };
    // 1 / 44100 per frame: a ramp of 0.1 over 1 s ends after 4410 frames; over 0.01 s after 441.
    const Case cases[] = {
        {"no ramp", 1, 1, 0, 1, 1, 0, {{0, 1470}}},
        {"volume ramp past the block", 0.2f, 1, 1, 1, 1, 0, {{0, 1470}}},
        {"volume ramp ends inside", 1, 0.9f, 0.01f, 1, 1, 0, {{0, 441}, {441, 1029}}},
        {"both ramps end inside", 1, 0.9f, 0.01f, 1, 1.2f, 0.02f, {{0, 441}, {441, 441}, {882, 588}}},
    };
    for (const Case& c : cases)
    {
        SmartPtr<ProbeSource> probe(new ProbeSource());
        SmartPtr<Voice> v(new Voice(SmartPtr<IVoiceSource>(probe.Get())));
        // Zero seconds stands for no ramp in the table. Passing it to the setter would raise the
        // warning and jump to the end value.
        if (c.volumeSeconds > 0)
        {
            v->SetVolume(c.volume, c.volumeEnd, c.volumeSeconds);
        }
        if (c.speedSeconds > 0)
        {
            v->SetPlaySpeed(c.speed, c.speedEnd, c.speedSeconds);
        }
        v->ApplyPendingChanges();
        v->Mix(nullptr, kVoiceBlock);
        ASSERT_EQ(probe->pieces.size(), c.pieces.size()) << c.what;
        // Split frames may land one off the exact ramp end (single-precision ramps); the pieces always tile
        // the block.
        u32 next = 0;
        for (size_t i = 0; i < c.pieces.size(); ++i)
        {
            EXPECT_NEAR(double(probe->pieces[i].startFrame), double(c.pieces[i].first), 1.0)
                << c.what << " " << i;
            EXPECT_NEAR(double(probe->pieces[i].numFrames), double(c.pieces[i].second), 1.0)
                << c.what << " " << i;
            // Unlike the split positions, the joins are exact: a gap or an overlap of one frame
            // would be heard.
            EXPECT_EQ(probe->pieces[i].startFrame, next) << c.what << " piece " << i;
            next = probe->pieces[i].startFrame + probe->pieces[i].numFrames;
        }
        EXPECT_EQ(next, kVoiceBlock) << c.what;
        if (c.pieces.size() >= 2)
        {
            // After the volume end the piece plays at the end volume with no fade.
            const MixPiece& last = probe->pieces.back();
            EXPECT_FLOAT_EQ(last.volume, c.volumeEnd) << c.what;
            EXPECT_EQ(last.volumeFade, 0.0f) << c.what;
        }
    }
}

TEST_F(VoiceTest, RampEndingWithinTwoFramesIsCompletedAtTheBlockStart)
{
    // 0.5 -> 0.4 at -2205 per second: 0.05 per frame, the end is 2 frames in.
    voice->SetVolume(0.5f, 0.4f, 0.1f / 2205.0f);
    voice->ApplyPendingChanges();
    voice->Mix(nullptr, kVoiceBlock);
    // One piece and not two: instead of cutting off a tiny piece of 2 frames, the voice takes the
    // end volume for the whole block.
    ASSERT_EQ(source->pieces.size(), 1u);
    EXPECT_FLOAT_EQ(source->pieces[0].volume, 0.4f);
    EXPECT_EQ(source->pieces[0].volumeFade, 0.0f);
    EXPECT_EQ(source->pieces[0].numFrames, kVoiceBlock);
}

TEST(VoiceParams, SpeedRampEndingInsideConsumesItsAverageThenTheEndSpeed)
{
    struct Case
    {
        VoiceParams params;
        u32 frames;
        u32 consumed;
        float speedAfter;
    };
    VoiceParams rampEnds;
    rampEnds.speed = 1.0f;
    rampEnds.speedEnd = 2.0f;
    rampEnds.speedFade = 44100.0f / 1000.0f; // ends after 1000 frames
    VoiceParams rampRuns = rampEnds;
    rampRuns.speedFade = 44100.0f / 2940.0f; // ends after 2940 frames
    VoiceParams plain;
    plain.speed = plain.speedEnd = 1.5f;
    VoiceParams paused = plain;
    paused.paused = true;
    const Case cases[] = {
        {rampEnds, 1470, 1500 + 940, 2.0f}, // 1000 frames at 1.5, 470 at 2
        {rampRuns, 1470, u32(1470 * 1.25), 1.5f}, {plain, 1470, 2205, 1.5f}, {paused, 1470, 0, 1.5f},
        {VoiceParams(), 1470, 1470, 1.0f},
    };
    for (const Case& c : cases)
    {
        // Advance changes the parameters it is called on, so each case works on a copy.
        VoiceParams p = c.params;
        EXPECT_EQ(p.Advance(c.frames), c.consumed);
        EXPECT_FLOAT_EQ(p.speed, c.speedAfter);
    }
}

TEST_F(VoiceTest, AdvanceByNothingChangesNothing)
{
    voice->SetVolume(1.0f, 0.0f, 1.0f);
    voice->ApplyPendingChanges();
    // Zero frames must not look like the end of the sound, and the source is not called at all.
    EXPECT_TRUE(voice->Advance(0));
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volume, 1.0f);
    EXPECT_TRUE(source->advances.empty());
}

TEST_F(VoiceTest, FadedStopEndsTheVoiceInTheBlockThatReachesSilence)
{
    voice->ApplyPendingChanges();
    voice->SetStopWhenSilent(true);
    voice->FadeTo(0.0f, 0.5f); // 22050 frames: 15 blocks
    voice->ApplyPendingChanges();
    // 1 - 2/44100 per frame reaches 0 after 15 blocks, or 16 when single precision leaves a crumb.
    int blocks = 1;
    float before = voice->GetActiveParams().volume;
    // Block returns false in the block that reaches silence, and the body is skipped for it.
    // Counting from 1 therefore includes that block: 14 true results and one false give 15. The
    // limit of 100 keeps a voice that never ends from hanging the test.
    while (Block() && blocks < 100)
    {
        EXPECT_GT(voice->GetActiveParams().volume, 0.0f) << "block " << blocks;
        before = voice->GetActiveParams().volume;
        ++blocks;
    }
    EXPECT_GT(before, 0.0f);
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volume, 0.0f);
    EXPECT_GE(blocks, 15);
    EXPECT_LE(blocks, 16);
}

// The restart is only a request until the apply, where the old playing sound is released and a new
// one is created at position 0.
TEST_F(VoiceTest, RestartStartsTheSoundAgainAtTheNextApply)
{
    voice->ApplyPendingChanges();
    Block();
    Block();
    ASSERT_EQ(source->current->position, 2 * kVoiceBlock);
    voice->Restart();
    EXPECT_EQ(source->created, 1); // nothing happens before the apply
    voice->ApplyPendingChanges();
    EXPECT_EQ(source->created, 2);
    EXPECT_EQ(source->released, 1);
    EXPECT_EQ(source->current->position, 0u);
}

// The level to return to is the 0.6 given to SetVolume, not the 0 that FadeTo reached. Restart
// also clears the stop flag at once; the ten blocks afterwards check that the voice is not ended
// again.
TEST_F(VoiceTest, RestartAfterAFadedStopPlaysAgainAtTheSetLevel)
{
    voice->SetVolume(0.6f);
    voice->ApplyPendingChanges();
    voice->SetStopWhenSilent(true);
    voice->FadeTo(0.0f, 0.1f);
    voice->ApplyPendingChanges();
    while (Block())
    {
    }
    ASSERT_FLOAT_EQ(voice->GetActiveParams().volume, 0.0f);

    voice->Restart();
    EXPECT_FALSE(voice->GetStopWhenSilent());
    voice->ApplyPendingChanges();
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volume, 0.6f);
    EXPECT_EQ(voice->GetActiveParams().volumeFade, 0.0f);
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_TRUE(Block()) << "block " << i;
    }
    EXPECT_FALSE(source->pieces.empty());
}

TEST_F(VoiceTest, RestartOfAPlayingVoiceKeepsItsVolume)
{
    voice->SetVolume(0.3f, 0.7f, 1.0f);
    voice->ApplyPendingChanges();
    Block();
    // After one block, 1/30 of a second into a ramp of 0.4 per second, the volume is about 0.313.
    // The restart must keep both this value and the running fade, unlike a restart after a faded
    // stop.
    const float reached = voice->GetActiveParams().volume;
    voice->Restart();
    voice->ApplyPendingChanges();
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volume, reached);
    EXPECT_GT(voice->GetActiveParams().volumeFade, 0.0f);
}

TEST_F(VoiceTest, ASettersWriteIsNeverLostToAConcurrentApply)
{
    // The mixer thread applies and advances a volume ramp continuously while the caller sets volumes; the
    // last one set must be the one the voice ends with.
    std::atomic<bool> done{false};
    std::thread mixer(
        [&]
        {
            while (!done.load())
            {
                // A ramp of 0.001 seconds lasts about 44 frames, so one advance of 64 can finish
                // it. The mixer side thus writes the volume itself while the caller is setting it.
                voice->Advance(64);
                voice->ApplyPendingChanges();
            }
        });
    for (int round = 0; round < 2000; ++round)
    {
        voice->SetVolume(0.0f, 1.0f, 0.001f);
        // Replaces the ramp just set, possibly before the mixer thread has picked it up. The
        // levels run from 0 to 0.99.
        voice->SetVolume(float(round % 100) / 100.0f);
    }
    voice->SetVolume(0.25f);
    done = true;
    mixer.join();
    // The thread may see the flag and leave before it has applied the last volume, so the test
    // applies once more. After the join nothing else touches the voice.
    voice->ApplyPendingChanges();
    EXPECT_FLOAT_EQ(voice->GetActiveParams().volume, 0.25f);
    EXPECT_FLOAT_EQ(voice->GetVolume(), 0.25f);
}
