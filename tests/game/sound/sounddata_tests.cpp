// The game's sound data as the build makes it: every preloaded effect and every music track is an Ogg file of
// the right rate and channels, only the looping ones carry a loop point (below their length), and the
// engine's decoder agrees with oggdec on them.
#include "game/sound/preloadsounds.h"

#include "engine/sound/sounddatasource.h"
#include "tests/game/sound/gamesoundfixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace Vellum;

namespace
{
using SoundDataTest = PulpstrikeTest::GameSoundTest;

// The effects that must carry a loop point. Names are matched exactly, case included, so each has
// to be spelled as GetPreloadSoundNames spells it. A looping effect added to the preload list must
// be added here too, or the test takes it for a one-shot and fails on its loop point.
const char* const kLoopingEffects[] = {"Bomb-Fuse", "slot_spin_lp", "bean-lp", "pome-lp"};
const char* const kTracks[] = {"Music-menu",  "Music-act1",      "Music-act2", "Music-act3",
                               "Music-bonus", "Music-bonus-end", "background"};

bool IsLoopingEffect(const std::string& name)
{
    for (const char* loop : kLoopingEffects)
    {
        if (name == loop)
        {
            return true;
        }
    }
    return false;
}

std::string EffectPath(const std::string& name)
{
    return "sound/" + name + ".ogg";
}

std::string TrackPath(const std::string& track)
{
    return "Music/" + track + ".ogg";
}

// Frames [start, end) of the sound, interleaved.
std::vector<s16> ReadFrames(Audio::FileSoundDataSource& sound, u32 start, u32 end)
{
    // One sample per channel and frame: 100 stereo frames need 200 samples. The subtraction is
    // unsigned, so start must not lie past end, or the size wraps to a huge number.
    std::vector<s16> samples(size_t(end - start) * sound.ChannelCount());
    sound.Read(samples.data(), start, end);
    return samples;
}
} // namespace

TEST_F(SoundDataTest, ThePreloadListNamesTheGamesEffectsInOrder)
{
    const std::vector<std::string> names = Pulpstrike::GetPreloadSoundNames();
    // Stops the test on a wrong count, because the fixed positions below, up to 161, are read
    // without a bounds check.
    ASSERT_EQ(names.size(), 172u);
    EXPECT_EQ(names.front(), "achievement");
    EXPECT_EQ(names[153], "VO_Life_3");
    EXPECT_EQ(names[154], "Sword-swipe-1");
    EXPECT_EQ(names[161], "Visceral-impact-1");
    EXPECT_EQ(names.back(), "Combo-8");
    std::set<u32> ids;
    for (const std::string& name : names)
    {
        // The set holds hashes that ignore case, so two names that differ only in case count as a
        // duplicate as well.
        EXPECT_TRUE(ids.insert(HashStringNoCase(name.c_str())).second) << name << " is listed twice";
    }
}

TEST_F(SoundDataTest, EveryPreloadedEffectIsAMonoOggAndOnlyTheLoopsLoop)
{
    for (const std::string& name : Pulpstrike::GetPreloadSoundNames())
    {
        Audio::FileSoundDataSource sound;
        ASSERT_TRUE(sound.Open(EffectPath(name).c_str())) << name;
        EXPECT_EQ(sound.SampleRate(), 44100u) << name;
        EXPECT_EQ(sound.ChannelCount(), 1u) << name;
        EXPECT_GT(sound.FrameCount(), 0u) << name;
        // Less than ten seconds, or 441000 frames at 44100 Hz.
        EXPECT_LT(sound.FrameCount(), 10u * 44100) << name;
        if (IsLoopingEffect(name))
        {
            // The loop has to begin before the last frame, otherwise there would be nothing left
            // to repeat.
            EXPECT_LT(sound.LoopStart(), sound.FrameCount()) << name;
        }
        else
        {
            // A one-shot with a loop point would never end.
            EXPECT_EQ(sound.LoopStart(), Audio::kNoLoopPoint) << name;
        }
    }
}

TEST_F(SoundDataTest, EveryTrackIsAStereoLoopOfTwentyToFortySeconds)
{
    for (const char* track : kTracks)
    {
        Audio::FileSoundDataSource sound;
        ASSERT_TRUE(sound.Open(TrackPath(track).c_str())) << track;
        EXPECT_EQ(sound.SampleRate(), 44100u) << track;
        EXPECT_EQ(sound.ChannelCount(), 2u) << track;
        EXPECT_GE(sound.FrameCount(), 20u * 44100) << track;
        EXPECT_LE(sound.FrameCount(), 40u * 44100) << track;
        // Above zero means that the track has an opening that is heard once, before the part that
        // repeats.
        EXPECT_GT(sound.LoopStart(), 0u) << track;
        EXPECT_LT(sound.LoopStart(), sound.FrameCount()) << track;
    }
}

TEST_F(SoundDataTest, TheEngineDecodesTheSoundsAsOggdecDoes)
{
    // The engine opens the relative path through the mounted build folder. The external oggdec
    // knows nothing of that mount and needs the folder put in front.
    const std::string folder = PulpstrikeTest::BuildFolder();
    for (const std::string& path : {EffectPath("Bomb-Fuse"), EffectPath("VO_Combo_1"),
                                    EffectPath("Impact-Apple"), TrackPath("Music-bonus-end")})
    {
        Audio::FileSoundDataSource sound;
        ASSERT_TRUE(sound.Open(path.c_str())) << path;
        const std::vector<s16> engine = ReadFrames(sound, 0, sound.FrameCount());
        const std::string raw = s_sounds->Path("reference.raw");
        // Headerless 16-bit, little-endian, signed samples, so that the file can be compared with
        // the engine's s16 buffer directly. Each sound overwrites the same raw file, and the
        // assertion keeps a failed run from being compared with the previous sound's output.
        ASSERT_TRUE(VellumTest::RunCommand("oggdec -Q -R -b 16 -e 0 -s 1 -o '" + raw + "' '" + folder + "/" +
                                           path + "'"))
            << path;
        const std::vector<int16_t> reference = VellumTest::ReadRawPcm(raw);
        EXPECT_EQ(engine.size(), reference.size()) << path;
        // Two decoders may round differently, so the samples need not be identical. 60 dB allows
        // an error of about a thousandth of the signal's amplitude.
        EXPECT_GE(VellumTest::SnrDb(reference, std::vector<int16_t>(engine.begin(), engine.end())), 60.0)
            << path;
    }
}
