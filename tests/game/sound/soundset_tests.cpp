// Blade sound sets and the swipe loop on the game's effect player over a device-less sound manager: the
// effects started (its "SFXPlay: <name>" lines), in order.
#include "game/sound/loopsound.h"
#include "game/sound/soundset.h"

#include "tests/game/utils/bladesoundtesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Pulpstrike::LoopSound;
using Pulpstrike::SoundSet;

namespace
{
using PulpstrikeTest::BladeSoundTest;

// Three sounds in a fixed order and no time_per_sound, so each trigger is heard at once and the
// order of the log can be foretold.
const char* kThree = "<swipeSounds play_sequentialy=\"true\"><sound>blade-bean-1</sound><sound>blade-bean-2</sound>"
                     "<sound>blade-bean-3</sound></swipeSounds>";
} // namespace

TEST_F(BladeSoundTest, ASequentialSetPlaysItsSoundsInTurn)
{
    SoundSet set;
    LoadSet(set, kThree);
    for (int i = 0; i < 5; ++i)
    {
        // Index -1 leaves the choice to the set. Five triggers over three sounds take positions 0,
        // 1, 2, 0, 1, which shows the wrap back to the first.
        EXPECT_TRUE(set.Trigger(-1, 1.0f, 1.0f));
    }
    EXPECT_EQ(Started(), (std::vector<std::string>{"blade-bean-1", "blade-bean-2", "blade-bean-3", "blade-bean-1",
                                                   "blade-bean-2"}));
}

TEST_F(BladeSoundTest, AnIndexPastTheEndPlaysTheLastSound)
{
    SoundSet set;
    LoadSet(set, kThree);
    // An index of 0 or more names the sound itself, even in a sequential set. 7 is cut to 2, the
    // last position, and the 0 that follows plays the first sound.
    set.Trigger(7, 1.0f, 1.0f);
    set.Trigger(0, 1.0f, 1.0f);
    EXPECT_EQ(Started(), (std::vector<std::string>{"blade-bean-3", "blade-bean-1"}));
}

TEST_F(BladeSoundTest, AnEmptySetLeavesTheDefaultSoundToTheCaller)
{
    SoundSet set;
    LoadSet(set, "<impactSounds play_sequentialy=\"true\" time_per_sound=\"0.5\"/>");
    // False tells the caller to play its default sound, for a chosen index as well as for -1.
    EXPECT_FALSE(set.Trigger(-1, 1.0f, 1.0f));
    EXPECT_FALSE(set.Trigger(0, 1.0f, 1.0f));
    // A full second is twice the set's interval, so a trigger wrongly queued by the empty set
    // would have come out by now.
    set.Update(1.0f);
    EXPECT_TRUE(Started().empty());
    // A set that plays on top of the default asks for it too; a sound without a name never plays.
    LoadSet(set, "<comboSounds play_ontop=\"true\"><sound/></comboSounds>");
    EXPECT_FALSE(set.Trigger(-1, 1.0f, 1.0f));
    EXPECT_TRUE(Started().empty());
}

TEST_F(BladeSoundTest, RandomPicksAvoidTheLastFewAndAreLimitedToTheSetSize)
{
    SoundSet set;
    LoadSet(set, "<s previous_sounds_to_avoid=\"5\"><sound>blade-fire-1</sound><sound>blade-fire-2</sound>"
                 "<sound>blade-fire-3</sound></s>");
    // Five are asked for, but only two of three sounds can be avoided if one is to stay free for
    // the next pick.
    EXPECT_EQ(set.GetHistoryCount(), 2);
    EXPECT_FALSE(set.IsSequential());
    for (int i = 0; i < 200; ++i)
    {
        const int pick = set.ChooseIndex();
        ASSERT_GE(pick, 0);
        ASSERT_LT(pick, 3);
    }
    // Avoiding one of two: a clash draws once more, so a repeat comes a quarter of the time, not a half.
    LoadSet(set, "<s previous_sounds_to_avoid=\"1\"><sound>blade-fire-1</sound><sound>blade-fire-2</sound></s>");
    int last = set.ChooseIndex();
    int repeats = 0;
    for (int i = 0; i < 2000; ++i)
    {
        const int pick = set.ChooseIndex();
        repeats += pick == last ? 1 : 0;
        last = pick;
    }
    // A repeat needs both draws to hit the last sound: 1/2 * 1/2 = 1/4, or 500 of 2000. The spread
    // is about 19, so a margin of 120 is wide enough for chance but still rules out the 1000
    // repeats of a plain draw.
    EXPECT_NEAR(repeats, 500, 120);
    // One sound needs no draw.
    LoadSet(set, "<s previous_sounds_to_avoid=\"3\"><sound>blade-fire-1</sound></s>");
    EXPECT_EQ(set.GetHistoryCount(), 0);
    EXPECT_EQ(set.ChooseIndex(), 0);
}

TEST_F(BladeSoundTest, VolumesComeFromTheSoundOrTheSet)
{
    SoundSet set;
    LoadSet(set, "<s vol=\"0.5\" time_per_sound=\"0.25\"><sound vol=\"0.2\">a</sound><sound>b</sound></s>");
    // The first sound's own vol wins over the set's 0.5; the second has none and takes the set's.
    EXPECT_FLOAT_EQ(set.GetVolume(0), 0.2f);
    EXPECT_FLOAT_EQ(set.GetVolume(1), 0.5f);
    EXPECT_FLOAT_EQ(set.GetTimePerSound(), 0.25f);
    EXPECT_TRUE(set.ReplacesDefault());
}

TEST_F(BladeSoundTest, QueuedTriggersComeOutOnePerInterval)
{
    SoundSet set;
    LoadSet(set, "<s play_sequentialy=\"true\" time_per_sound=\"0.5\"><sound>Sword-swipe-1</sound>"
                 "<sound>Sword-swipe-2</sound><sound>Sword-swipe-3</sound></s>");
    std::vector<float> startTimes;
    float time = 0.0f;
    // 150 frames of 0.01 s cover 1.5 s, enough for starts near 0, 0.5 and 1.0 s.
    for (int frame = 0; frame < 150; ++frame)
    {
        if (frame < 3)
        {
            set.Trigger(-1, 1.0f, 1.0f); // three triggers within the first 0.1 s
        }
        // Counted after the trigger and before the update. A sound that starts inside Trigger is
        // therefore already in the count, and the growth check below would miss it; the test for
        // frame 0 with one sound started catches that case and records it as time 0.
        const size_t before = Started().size();
        set.Update(0.01f);
        time += 0.01f;
        if (Started().size() > before || (frame == 0 && before == 1))
        {
            startTimes.push_back(frame == 0 && before == 1 ? 0.0f : time);
        }
    }
    EXPECT_EQ(Started(), (std::vector<std::string>{"Sword-swipe-1", "Sword-swipe-2", "Sword-swipe-3"}));
    ASSERT_EQ(startTimes.size(), 3u);
    // The tolerance is two frames, since a start can only be noticed at a frame's end.
    EXPECT_NEAR(startTimes[1] - startTimes[0], 0.5f, 0.02f);
    EXPECT_NEAR(startTimes[2] - startTimes[1], 0.5f, 0.02f);
    // Without an interval, every trigger plays at once.
    log.Clear();
    LoadSet(set, kThree);
    set.Trigger(-1, 1.0f, 1.0f);
    set.Trigger(-1, 1.0f, 1.0f);
    EXPECT_EQ(Started().size(), 2u);
}

TEST_F(BladeSoundTest, TheLoopRisesToFullInFourTenthsOfASecondAndIsReleasedAtSilence)
{
    LoopSound loop;
    loop.SetTarget(1.0f);
    EXPECT_FLOAT_EQ(loop.GetTarget(), 0.0f); // no name, no target
    loop.SetName("bean-lp");
    loop.SetTarget(1.0f);
    // The level rises by the elapsed time over 0.4 s: 0.1 s gives 0.25, the next 0.2 s bring it to
    // 0.75 and another 0.1 s to 1.
    loop.Update(0.1f);
    EXPECT_TRUE(loop.IsPlaying());
    EXPECT_EQ(Started(), std::vector<std::string>{"bean-lp"});
    EXPECT_TRUE(sounds->IsEffectPlaying("bean-lp"));
    loop.Update(0.2f);
    EXPECT_NEAR(loop.GetLevel(), 0.75f, 1e-5f);
    loop.Update(0.1f);
    EXPECT_FLOAT_EQ(loop.GetLevel(), 1.0f);
    // Another half second would add 1.25 if the level were not held at 1. The loop must also go on
    // as the same sound, hence the single start in the log.
    loop.Update(0.5f);
    EXPECT_FLOAT_EQ(loop.GetLevel(), 1.0f);
    EXPECT_EQ(Started().size(), 1u);

    loop.SetTarget(0.0f);
    // The way down takes the same 0.4 s. On reaching zero the loop gives its channel back, rather
    // than holding it with a silent sound.
    loop.Update(0.4f);
    EXPECT_FALSE(loop.IsPlaying());
    EXPECT_EQ(sounds->GetUsedChannelCount(), 0);
    // Release silences at once.
    loop.SetTarget(1.0f);
    loop.Update(0.1f);
    // The level stands at 0.25 here, so a drop to zero without an update shows that Release does
    // not fade.
    loop.Release();
    EXPECT_FLOAT_EQ(loop.GetLevel(), 0.0f);
    EXPECT_EQ(sounds->GetUsedChannelCount(), 0);
}
