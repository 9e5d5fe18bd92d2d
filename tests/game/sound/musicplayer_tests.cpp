// The music player: the stored track, its start with music on, the fades that follow the music setting,
// a new track and a restart while music plays.
#include "game/sound/musicplayer.h"

#include "tests/game/sound/gamesoundfixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace Vellum;
using Pulpstrike::MusicPlayer;

namespace
{
// A sixty-fourth of a second: sixteen frames make the 0.25 s of a whole fade, exactly.
constexpr float kFrame = 1.0f / 64;
// The sound manager's music volume at the player's full level (the manager adds its headroom).
constexpr float kFullMusicVolume = MusicPlayer::kFullVolume * SoundManagerVAM::kHeadroom;

class MusicPlayerTest : public PulpstrikeTest::GameSoundTest
{
protected:
    void SetUp() override
    {
        PulpstrikeTest::GameSoundTest::SetUp();
        music.SetMusicOnQuery(Delegate0<bool>(this, &MusicPlayerTest::IsMusicOn));
    }

    bool IsMusicOn() { return musicOn; }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            music.Update(kFrame);
        }
        Blocks(1);
    }
    // The track voice on the music mixer, or null. Held, so that a later track cannot take its address.
    SmartPtr<Audio::Voice> Track() const
    {
        const auto& voices = manager.GetMusicMixer()->GetVoices();
        return voices.size() == 1 ? voices[0] : SmartPtr<Audio::Voice>();
    }

    MusicPlayer music{&manager};
    bool musicOn = true;
};
} // namespace

TEST_F(MusicPlayerTest, NothingHappensBeforeATrackIsSet)
{
    manager.SetMusicVolume(0.7f);
    Frames(20);
    EXPECT_FALSE(Track());
    EXPECT_EQ(music.GetLevel(), 0.0f);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), 0.7f * SoundManagerVAM::kHeadroom);
}

TEST_F(MusicPlayerTest, SetTrackNamesTheMusicFolderAndCutsLongNames)
{
    EXPECT_EQ(music.SetTrack("Music-menu"), HashStringNoCase("music/music-menu"));
    EXPECT_STREQ(music.GetTrackPath(), "Music/Music-menu");
    const std::string longName(300, 'x');
    EXPECT_EQ(music.SetTrack(longName.c_str()),
              HashStringNoCase(("Music/" + longName.substr(0, 249)).c_str()));
    EXPECT_EQ(std::string(music.GetTrackPath()).size(), 255u);
}

TEST_F(MusicPlayerTest, WithMusicOffTheTrackWaitsAndSwitchingOnFadesItIn)
{
    musicOn = false;
    music.SetTrack("Music-menu");
    Frames(30);
    EXPECT_FALSE(Track());
    EXPECT_FALSE(music.IsStarted());

    musicOn = true;
    Frames(1);
    ASSERT_TRUE(Track());
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), kFullMusicVolume / 16);
    Frames(14);
    EXPECT_LT(manager.GetMusicVolume(), kFullMusicVolume);
    Frames(1);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), kFullMusicVolume);
    EXPECT_EQ(music.GetLevel(), -1.0f);
}

TEST_F(MusicPlayerTest, SwitchingOffFadesOutWhileTheTrackRunsOn)
{
    music.SetTrack("background");
    Frames(16);
    const SmartPtr<Audio::Voice> track = Track();
    ASSERT_TRUE(track);
    musicOn = false;
    Frames(8);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), kFullMusicVolume / 2);
    Frames(8);
    EXPECT_EQ(manager.GetMusicVolume(), 0.0f);
    EXPECT_EQ(Track(), track);
    // Switched on again, the same track comes back: it is not started anew.
    musicOn = true;
    Frames(16);
    EXPECT_EQ(Track(), track);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), kFullMusicVolume);
}

TEST_F(MusicPlayerTest, ANewTrackOrARestartStartsAtOnceAtTheCurrentVolume)
{
    music.SetTrack("Music-act1");
    Frames(16);
    const SmartPtr<Audio::Voice> first = Track();
    ASSERT_TRUE(first);

    music.SetTrack("Music-act2");
    Frames(1);
    const SmartPtr<Audio::Voice> second = Track();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_FLOAT_EQ(manager.GetMusicVolume(), kFullMusicVolume);

    music.Restart();
    EXPECT_FALSE(music.IsStarted());
    Frames(1);
    EXPECT_TRUE(music.IsStarted());
    EXPECT_NE(Track(), second);
}
