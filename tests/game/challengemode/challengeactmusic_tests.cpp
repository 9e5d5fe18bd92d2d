// The act music with a real audio device and the game's effect player, as start-up makes it: SDL's disk
// driver (which writes the mix into a file) and its dummy driver both play at the pace of a sound card, so
// "act-change" takes its true length and the act's music must wait for it (not for the controller's
// fallback, which only covers an effect that never reports its end).
#include "tests/game/challengemode/challengecontroltesting.h"

#include "engine/sound/mixer/audiomixerout.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/sound/preloadsounds.h"
#include "tests/game/gamewindowtesting.h"
#include "tests/support/xsession.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

namespace
{
using namespace Pulpstrike;

class ChallengeDeviceAudioTest : public PulpstrikeTest::ChallengeRunTest,
                                 public testing::WithParamInterface<const char*>
{
protected:
    void SetUp() override
    {
        m_samples = (std::filesystem::temp_directory_path() /
                     ("challengeactmusic-" + std::to_string(getpid()) + ".raw"))
                        .string();
        setenv("SDL_AUDIODRIVER", GetParam(), 1);
        setenv("SDL_DISKAUDIOFILE", m_samples.c_str(), 1);
        // The program's output is made once and kept: an earlier test's (perhaps without a device) goes, so
        // the sound manager opens the driver named above.
        Vellum::Audio::SetAudioMixerOut({});
        ChallengeRunTest::SetUp();
        PreloadSounds();
        gameWork.gameSound = new GameSound();
    }
    void TearDown() override
    {
        delete gameWork.gameSound;
        gameWork.gameSound = nullptr;
        ChallengeRunTest::TearDown();
        Vellum::Audio::SetAudioMixerOut({});
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::filesystem::remove(m_samples);
    }

    std::string m_samples;
};

TEST_P(ChallengeDeviceAudioTest, TheActMusicBeginsWhenActChangeHasPlayedOutOnTheDevice)
{
    ChallengeControl* control = Control();
    MusicPlayer::GetInstance().Play("Music-menu");
    control->Start();
    ASSERT_FALSE(control->IsActMusicStarted());
    // Frames at the device's pace, for at most 3 s (the fallback would wait 4 s of frames).
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    bool heard = false;
    int frames = 0;
    for (; frames < 180 && !control->IsActMusicStarted(); ++frames)
    {
        const bool playing = control->IsActChangePlaying();
        heard = heard || playing;
        Frames(1);
        if (control->IsActChangePlaying())
        {
            EXPECT_FALSE(control->IsActMusicStarted()) << "never while the effect plays (frame " << frames << ")";
        }
        std::this_thread::sleep_for(std::chrono::microseconds(16667));
    }
    EXPECT_TRUE(heard) << "the device plays \"act-change\"";
    ASSERT_TRUE(control->IsActMusicStarted()) << "the music follows the effect's end, not the fallback";
    EXPECT_LT(frames, 60 * int(ChallengeControl::kActChangeLongest)) << "before the fallback";
    EXPECT_GT(elapsed(), 0.5) << "not before the effect's 0.6 s have played";
    EXPECT_EQ(MusicPlayer::GetInstance().GetTrackId(), Vellum::HashStringNoCase("Music/Music-act1"));
    if (std::string(GetParam()) == "disk")
    {
        // The mix reached the device.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_TRUE(PulpstrikeTest::HasSound(VellumTest::ReadFile(m_samples), 0)) << "the disk driver's samples";
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, ChallengeDeviceAudioTest, testing::Values("disk", "dummy"));
} // namespace
