// The SDL2 output end to end on SDL's disk driver (the device writes what it plays to a file), and without
// any device.
#include "engine/sound/mixer/linux/sdlaudiomixerout.h"
#include "engine/sound/mixer/mixermath.h"

#include "engine/sound/pcmvoicesource.h"
#include "tests/engine/file/tempfolder.h"
#include "tests/engine/sound/support/testframecache.h"
#include "tests/support/reportcapture.h"
#include "tests/support/waituntil.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Vellum;
using namespace Vellum::Audio;
using VellumTest::TempFolder;
using VellumTest::TestFrameCache;
using VellumTest::WaitUntil;

namespace
{
constexpr u32 kDeviceFrames = 1024; // frames per disk-driver write
// The test sound counts 1..kPeriod and loops; it stays within the limiter's knee, so it plays exact.
constexpr s32 kPeriod = kLimiterKnee;

// A looping mono sound whose frame i holds i % kPeriod + 1: never 0, so silence and sound tell apart, and
// each frame says where in the sound it came from.
SmartPtr<TestFrameCache> CountingSound()
{
    std::vector<s16> samples(kPeriod);
    for (s32 i = 0; i < kPeriod; ++i)
    {
        samples[size_t(i)] = s16(i + 1);
    }
    return SmartPtr<TestFrameCache>(new TestFrameCache(std::move(samples), 1, 0));
}

// What the disk driver has written so far.
struct Played
{
    size_t frames = 0;       // all frames, silence included
    std::vector<s16> sounds; // the non-silent frames' left samples, in order
    bool channelsAgree = true;
};

class SdlDiskOutput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_file = m_folder.Path("device.raw");
        ::setenv("SDL_AUDIODRIVER", "disk", 1);
        ::setenv("SDL_DISKAUDIOFILE", m_file.c_str(), 1);
        ::unsetenv("SDL_DISKAUDIODELAY"); // the driver paces itself in real time
    }
    void TearDown() override
    {
        ::unsetenv("SDL_AUDIODRIVER");
        ::unsetenv("SDL_DISKAUDIOFILE");
    }

    Played Read() const
    {
        const std::string bytes = m_folder.Get("device.raw");
        Played played;
        played.frames = bytes.size() / 4;
        for (size_t frame = 0; frame < played.frames; ++frame)
        {
            const s16 left = s16(u16(u8(bytes[frame * 4])) | u16(u8(bytes[frame * 4 + 1])) << 8);
            const s16 right = s16(u16(u8(bytes[frame * 4 + 2])) | u16(u8(bytes[frame * 4 + 3])) << 8);
            played.channelsAgree = played.channelsAgree && left == right;
            if (left != 0)
            {
                played.sounds.push_back(left);
            }
        }
        return played;
    }
    // Frame k of the sounds continues frame k - 1 (the counting sound wraps from kPeriod to 1), except across
    // the gaps expected; returns the first break found, or -1.
    static long FirstBreak(const std::vector<s16>& sounds, s32 allowedGap = 0, int* gapsSeen = nullptr)
    {
        for (size_t k = 1; k < sounds.size(); ++k)
        {
            const s32 step = (s32(sounds[k]) - s32(sounds[k - 1]) + kPeriod) % kPeriod;
            if (step == 1)
            {
                continue;
            }
            if (allowedGap != 0 && step == (allowedGap + 1) % kPeriod && gapsSeen != nullptr)
            {
                ++*gapsSeen;
                continue;
            }
            return long(k);
        }
        return -1;
    }

    TempFolder m_folder;
    std::string m_file;
};

// An output whose device refuses some submits, as a lost device would.
class RefusingOutput : public SdlAudioMixerOut
{
public:
    explicit RefusingOutput(std::vector<u32> refused) : m_refused(std::move(refused)) {}
    ~RefusingOutput() override { Shutdown(); }

protected:
    bool SubmitBlock(u32 slot) override
    {
        const u32 submit = m_submits++;
        for (u32 refused : m_refused)
        {
            if (refused == submit)
            {
                return false;
            }
        }
        return SdlAudioMixerOut::SubmitBlock(slot);
    }

private:
    std::vector<u32> m_refused;
    u32 m_submits = 0;
};
} // namespace

TEST_F(SdlDiskOutput, PlaysTheMixersBlocksInOrderAndPausesAndResumes)
{
    SmartPtr<SdlAudioMixerOut> out(new SdlAudioMixerOut());
    out->GetMasterMixer()->CreateVoice(SmartPtr<IVoiceSource>(new PcmVoiceSource(CountingSound())));
    ASSERT_TRUE(out->Init(44100));
    EXPECT_TRUE(out->Init(44100)); // a second call changes nothing
    EXPECT_EQ(out->GetBlockFrames(), 1470u);

    ASSERT_TRUE(WaitUntil([&] { return Read().sounds.size() >= 20000; }));
    Played before = Read();
    ASSERT_GE(before.sounds.size(), 20000u);
    EXPECT_EQ(before.sounds[0], 1); // from the sound's first frame
    EXPECT_EQ(FirstBreak(before.sounds), -1);
    EXPECT_TRUE(before.channelsAgree);

    // Halted: the driver keeps writing, silence only (one buffer already filled may still land).
    out->Stop();
    const u64 renderedAtStop = out->GetBlocksRendered();
    const Played atStop = Read();
    ASSERT_TRUE(WaitUntil([&] { return Read().frames >= atStop.frames + 8 * kDeviceFrames; }));
    const Played paused = Read();
    EXPECT_LE(paused.sounds.size(), atStop.sounds.size() + kDeviceFrames);
    // Nothing is consumed, so at most the ring is refilled: the voices do not run on.
    EXPECT_LE(out->GetBlocksRendered(), renderedAtStop + SdlAudioMixerOut::kRingBlocks);

    // Resumed: the sound goes on from where it stopped, with no frame skipped.
    out->Start();
    ASSERT_TRUE(WaitUntil([&] { return Read().sounds.size() >= paused.sounds.size() + 20000; }));
    const Played after = Read();
    EXPECT_EQ(FirstBreak(after.sounds), -1);
    EXPECT_TRUE(after.channelsAgree);
    EXPECT_EQ(out->GetSubmitFailures(), 0u);
}

TEST_F(SdlDiskOutput, ARefusedSubmitDropsTheBlockAndTheSoundGoesOn)
{
    // Submits 0 to 2 fill the ring in Init; 4 and 5 are refused on the render thread.
    SmartPtr<RefusingOutput> out(new RefusingOutput({4, 5}));
    out->GetMasterMixer()->CreateVoice(SmartPtr<IVoiceSource>(new PcmVoiceSource(CountingSound())));
    VellumTest::ReportCapture capture;
    ASSERT_TRUE(out->Init(44100));
    ASSERT_TRUE(WaitUntil([&] { return Read().sounds.size() >= 6 * 1470 + 20000; }));
    out->Shutdown();
    EXPECT_EQ(out->GetSubmitFailures(), 2u);
    EXPECT_TRUE(capture.MessageContains("SdlAudioMixerOut::FillOneBlock> Failed call: submitting block"));

    // The two dropped blocks are missing from what was played, in one gap; everything else is in order.
    int gaps = 0;
    const Played played = Read();
    EXPECT_EQ(FirstBreak(played.sounds, 2 * 1470, &gaps), -1);
    EXPECT_EQ(gaps, 1);
}

TEST(SdlAudioMixerOut, WithoutADeviceInitFailsAndVoicesStillQueue)
{
    ::setenv("SDL_AUDIODRIVER", "no-such-audio-driver", 1);
    {
        VellumTest::ReportCapture capture;
        SmartPtr<SdlAudioMixerOut> out(new SdlAudioMixerOut());
        EXPECT_FALSE(out->Init(44100));
        EXPECT_FALSE(out->IsOpen());
        EXPECT_TRUE(capture.MessageContains("SdlAudioMixerOut::Init> Failed call: SDL_"));
        EXPECT_TRUE(capture.MessageContains("SDL error: "));

        SmartPtr<Voice> voice =
            out->GetMasterMixer()->CreateVoice(SmartPtr<IVoiceSource>(new PcmVoiceSource(CountingSound())));
        EXPECT_TRUE(voice->IsActive());
        EXPECT_EQ(out->GetMasterMixer()->GetVoiceCount(), 1u);
        out->Stop();
        out->Start();
        EXPECT_EQ(out->GetBlocksRendered(), 0u);
    }
    {
        // The shared device output exists even so, one at a time.
        VellumTest::ReportCapture capture;
        SmartPtr<AudioMixerOut> first = CreatePlatformAudioMixerOut();
        ASSERT_TRUE(first);
        EXPECT_EQ(CreatePlatformAudioMixerOut(), first);
        WeakPtr<AudioMixerOut> old = first;
        first = nullptr;
        EXPECT_FALSE(old.Lock());
        EXPECT_TRUE(CreatePlatformAudioMixerOut());
    }
    ::unsetenv("SDL_AUDIODRIVER");
}
