// The sound manager's music: replacing the track, stopping, cross-fades and their levels, looping and
// missing tracks.
#include "engine/sound/soundmanager_vam.h"

#include "tests/engine/sound/support/soundmanagerfixture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <utility>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::SoundManagerTest;

namespace
{
// Full level of the test tracks through the music headroom: 0.5 of full scale x 0.8.
constexpr int kFullMusic = 13107;

class MusicTest : public SoundManagerTest
{
protected:
    // The larger sample of each channel in the last block: the "left" track plays on the left only, the
    // "right" track on the right only.
    std::pair<int, int> Peaks() const
    {
        int left = 0;
        int right = 0;
        const s16* samples = LastBlock();
        for (u32 frame = 0; samples != nullptr && frame < Audio::AudioMixerOut::kBlockFrames; ++frame)
        {
            left = std::max(left, std::abs(int(samples[2 * frame])));
            right = std::max(right, std::abs(int(samples[2 * frame + 1])));
        }
        return {left, right};
    }
    int Left() const { return Peaks().first; }
    int Right() const { return Peaks().second; }
    u32 Tracks() const { return u32(manager.GetMusicMixer()->GetVoices().size()); }
    // What leaks onto the silent side: the other channel's angular gain and the encoder's noise.
    static constexpr int kQuiet = 300;
};
} // namespace

TEST_F(MusicTest, ANewTrackReplacesTheOldAtTheNextBlockAtTheLevelSetBefore)
{
    manager.SetMusicVolume(0.5f);
    manager.PlayMusic("Music/left");
    Blocks(2);
    EXPECT_NEAR(Left(), kFullMusic / 2, 600);
    EXPECT_LT(Right(), kQuiet);
    manager.PlayMusic("Music/right");
    Blocks(1);
    EXPECT_LT(Left(), kQuiet);
    EXPECT_NEAR(Right(), kFullMusic / 2, 600);
    EXPECT_EQ(Tracks(), 1u);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.4f);
}

TEST_F(MusicTest, OnlyTheLastRequestOfABlockCounts)
{
    // Two tracks started within one block: only the second plays.
    manager.PlayMusic("Music/left");
    manager.PlayMusic("Music/right");
    Blocks(1);
    EXPECT_EQ(Tracks(), 1u);
    EXPECT_LT(Left(), kQuiet);
    EXPECT_GT(Right(), kFullMusic - 600);
    // Started and stopped within one block: nothing plays.
    manager.PlayMusic("Music/left");
    manager.StopMusic();
    Blocks(1);
    EXPECT_EQ(Tracks(), 0u);
    EXPECT_EQ(Peaks(), std::make_pair(0, 0));
}

TEST_F(MusicTest, ACrossFadeRampsTheOldTrackDownAndTheNewOneUpOverItsTime)
{
    manager.PlayMusic("Music/left");
    Blocks(3);
    manager.PlayMusic("Music/right", 2.0f);
    // Sixty blocks make two seconds; at each block's start the old track stands at 1 - t/2, the new at t/2.
    for (int block = 0; block < 60; ++block)
    {
        Blocks(1);
        const double t = block / 30.0;
        EXPECT_NEAR(Left(), kFullMusic * (1.0 - t / 2.0), 500) << block;
        EXPECT_NEAR(Right(), kFullMusic * (t + 1.0 / 30.0) / 2.0, 500) << block;
    }
    Blocks(2);
    EXPECT_LT(Left(), kQuiet);
    EXPECT_GT(Right(), kFullMusic - 600);
    // The faded track left by itself, and with it the extra level of mixing.
    EXPECT_EQ(Tracks(), 1u);
    EXPECT_EQ(output->GetMasterMixer()->GetVoices().size(), 1u);
}

TEST_F(MusicTest, ACrossFadeKeepsTheUsersLevel)
{
    manager.SetMusicVolume(0.5f);
    manager.PlayMusic("Music/left");
    Blocks(2);
    manager.PlayMusic("Music/right", 1.0f);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.4f);
    Blocks(35);
    EXPECT_NEAR(Right(), kFullMusic / 2, 600);
}

TEST_F(MusicTest, MusicSwitchedOffStaysSilentThroughEveryChange)
{
    manager.SetMusicVolume(0.0f);
    manager.PlayMusic("Music/left");
    Blocks(2);
    manager.PlayMusic("Music/right", 0.5f);
    for (int block = 0; block < 30; ++block)
    {
        Blocks(1);
        ASSERT_EQ(Peaks(), std::make_pair(0, 0)) << block;
    }
    manager.PlayMusic("Music/left");
    Blocks(2);
    EXPECT_EQ(Peaks(), std::make_pair(0, 0));
    manager.SetMusicVolume(1.0f);
    Blocks(1);
    EXPECT_GT(Left(), kFullMusic - 600);
}

TEST_F(MusicTest, ACrossFadeBeforeAnyBlockAddsNoLevelOfMixing)
{
    const SmartPtr<Audio::AudioMixer> music = manager.GetMusicMixer();
    manager.PlayMusic("Music/left");
    manager.PlayMusic("Music/right", 1.0f);
    EXPECT_EQ(manager.GetMusicMixer(), music);
    Blocks(1);
    EXPECT_EQ(Tracks(), 1u);
    EXPECT_LT(Left(), kQuiet);
    EXPECT_EQ(output->GetMasterMixer()->GetVoices().size(), 1u);
}

TEST_F(MusicTest, MusicLoopsFromItsLoopPointOrFromTheStart)
{
    const struct
    {
        const char* name;
        u32 loopStart;
    } cases[] = {{"Music/left", 22050}, {"Music/right", 0}};
    for (const auto& c : cases)
    {
        manager.PlayMusic(c.name);
        Blocks(1);
        ASSERT_EQ(Tracks(), 1u);
        const auto* source =
            static_cast<Audio::PcmVoiceSource*>(manager.GetMusicMixer()->GetVoices()[0]->GetSound().Get());
        EXPECT_EQ(source->GetLoopStart(), c.loopStart) << c.name;
        // Past the end of the one-second track it goes on.
        Blocks(40);
        EXPECT_EQ(Tracks(), 1u);
        EXPECT_GT(std::max(Left(), Right()), kFullMusic - 600) << c.name;
    }
}

TEST_F(MusicTest, AMissingTrackStopsTheMusicOrFadesItOut)
{
    manager.PlayMusic("Music/left");
    Blocks(2);
    {
        ReportCapture capture;
        manager.PlayMusic("Music/none");
        EXPECT_TRUE(capture.MessageContains("failed while loading: Music/none.ogg"));
    }
    Blocks(1);
    EXPECT_EQ(Peaks(), std::make_pair(0, 0));

    manager.PlayMusic("Music/left");
    Blocks(2);
    {
        ReportCapture capture;
        manager.PlayMusic("Music/none", 0.5f);
    }
    Blocks(5);
    EXPECT_GT(Left(), kFullMusic / 2);
    Blocks(12);
    EXPECT_EQ(Peaks(), std::make_pair(0, 0));
}

TEST_F(MusicTest, PausedMusicHoldsAndANewTrackStartsItAgain)
{
    manager.PlayMusic("Music/left");
    Blocks(2);
    manager.PauseMusic();
    Blocks(1);
    EXPECT_EQ(Peaks(), std::make_pair(0, 0));
    manager.ResumeMusic();
    Blocks(1);
    EXPECT_GT(Left(), kFullMusic - 600);
    manager.PauseMusic();
    Blocks(1);
    // A cross-fade from paused music: nothing to fade, the new track rises from silence.
    manager.PlayMusic("Music/right", 0.5f);
    Blocks(20);
    EXPECT_LT(Left(), kQuiet);
    EXPECT_GT(Right(), kFullMusic - 600);
    EXPECT_EQ(Tracks(), 1u);
}
