// Sound instances on the manager's effects mixer: playing, restarting, pausing, stopping with and without a
// fade, the voice limit and handing instances back.
#include "engine/sound/vellumsound.h"

#include "tests/engine/sound/support/soundmanagerfixture.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace Vellum;
using VellumTest::ReportCapture;
using VellumTest::SoundManagerTest;

namespace
{
using SoundInstanceTest = SoundManagerTest;
} // namespace

TEST_F(SoundInstanceTest, PlayQueuesTheVoiceOnceAndRestartsItWhilePlaying)
{
    VellumSound* sound = manager.CreateSound();
    sound->Load("long");
    ASSERT_TRUE(sound->IsLoaded());
    EXPECT_FALSE(sound->IsPlaying());
    // Twice before the mixer takes it in: queued once, or it would be mixed twice per block.
    sound->Play();
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    // The voice counts from the moment of Play, before any block has been mixed.
    EXPECT_EQ(manager.GetEffectsMixer()->GetVoiceCount(), 1u);
    Blocks(10);
    EXPECT_TRUE(sound->IsActive());
    const int heard = Peak();
    // Full level is about 32,767 x 0.5 x 0.8 = 13,107, so 8,000 tells an unfaded sound from a
    // faded or silent one with room to spare.
    EXPECT_GT(heard, 8000); // 0.5 of full scale through the 0.8 headroom
    sound->Play();
    // A restart takes no second place under the voice limit.
    EXPECT_EQ(manager.GetEffectsMixer()->GetVoiceCount(), 1u);
    Blocks(1);
    EXPECT_EQ(EffectVoices(), 1u);
    EXPECT_TRUE(sound->IsPlaying());
    manager.ReleaseSound(sound);
}

TEST_F(SoundInstanceTest, TheThirtyThirdInstanceStaysSilent)
{
    std::vector<VellumSound*> sounds;
    for (int i = 0; i < 33; ++i)
    {
        sounds.push_back(manager.CreateSound());
        manager.PlaySound("long", 0, sounds.back(), 64, 0.0f);
    }
    // Indices start at 0, so 31 is the thirty-second instance and the last that fits. The limit
    // already applies at Play, as no block has run yet.
    EXPECT_TRUE(sounds[31]->IsPlaying());
    EXPECT_FALSE(sounds[32]->IsPlaying());
    Blocks(1);
    EXPECT_EQ(EffectVoices(), 32u);
    // The refused Play is not kept waiting for a free place; the instance needs a new Play later.
    EXPECT_FALSE(sounds[32]->IsActive());
    // One released: the next Play finds room.
    manager.ReleaseSound(sounds[0]);
    Blocks(1);
    sounds[32]->Play();
    EXPECT_TRUE(sounds[32]->IsPlaying());
    // The instances are gone after this call, so the pointers left in the vector must not be used.
    // The sound count drops at once, but the voices leave the mixer only with the next block.
    manager.ReleaseAllSounds();
    EXPECT_EQ(manager.GetSoundCount(), 0);
    Blocks(1);
    EXPECT_EQ(EffectVoices(), 0u);
}

TEST_F(SoundInstanceTest, PauseAndResumeHoldTheSoundWhereItWas)
{
    VellumSound* sound = manager.CreateSound();
    manager.PlaySound("long", 0, sound, 64, 0.0f);
    Blocks(3);
    sound->Pause();
    // IsPlaying answers for the request at once, while the paused state is looked at only after
    // the mixer has run a block.
    EXPECT_FALSE(sound->IsPlaying());
    Blocks(1);
    EXPECT_TRUE(sound->IsPaused());
    // These blocks run wholly in the paused state, so the peak must be exactly 0.
    Blocks(2);
    EXPECT_EQ(Peak(), 0);
    sound->Resume();
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsPaused());
    Blocks(1);
    EXPECT_GT(Peak(), 8000);
}

TEST_F(SoundInstanceTest, AFadedStopEndsTheSoundAndALaterPlayIsHeardAtFullLevel)
{
    VellumSound* sound = manager.CreateSound();
    manager.PlaySound("long", 0, sound, 64, 0.0f);
    Blocks(2);
    sound->Stop(0.5f);
    // Half a second is 15 blocks; the voice leaves in the block in which it reaches silence.
    Blocks(8);
    // A fading sound still counts as playing. Eight of the fifteen blocks are done, so the level
    // must already be below the mark that full level clears.
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_LT(Peak(), 8000);
    // Makes 17 blocks since the stop, two more than the fade needs. The first of these nine still
    // sounded, so the zero peak below speaks for the latest output only.
    Blocks(9);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsActive());
    EXPECT_EQ(Peak(), 0);

    // Without a new Load: the fade-out stop no longer holds.
    sound->Play();
    Blocks(3);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_FLOAT_EQ(sound->GetVoice()->GetVolume(), 1.0f);
    EXPECT_FALSE(sound->GetVoice()->GetStopWhenSilent());
    EXPECT_GT(Peak(), 8000);
}

TEST_F(SoundInstanceTest, PlayDuringAFadedStopCancelsIt)
{
    VellumSound* sound = manager.CreateSound();
    manager.PlaySound("long", 0, sound, 64, 0.0f);
    // A level other than the default 1.0, so the last check can tell a restored volume from one
    // that was merely reset.
    sound->SetVolume(0.5f);
    Blocks(2);
    // 0.2 seconds are six blocks and Play comes after two. The twelve blocks that follow run well
    // past the fade's end, so a fade left in force would have silenced and removed the voice by
    // then.
    sound->Stop(0.2f);
    Blocks(2);
    sound->Play();
    Blocks(12);
    EXPECT_TRUE(sound->IsPlaying());
    // Back at the level last given, not the fade's.
    EXPECT_FLOAT_EQ(sound->GetVoice()->GetActiveParams().volume, 0.5f);
}

TEST_F(SoundInstanceTest, AnImmediateStopTakesTheVoiceOffAndPlayStartsAgain)
{
    VellumSound* sound = manager.CreateSound();
    manager.PlaySound("long", 0, sound, 64, 0.0f);
    Blocks(2);
    sound->Stop(0.0f);
    // Even a stop without a fade takes effect in the mixer only when the next block runs.
    Blocks(1);
    EXPECT_FALSE(sound->IsActive());
    EXPECT_EQ(EffectVoices(), 0u);
    sound->Play();
    Blocks(1);
    EXPECT_TRUE(sound->IsActive());
    EXPECT_GT(Peak(), 8000);
}

TEST_F(SoundInstanceTest, StoppingOrReleasingBeforeTheNextBlockMeansTheSoundIsNeverHeard)
{
    VellumSound* stopped = manager.CreateSound();
    manager.PlaySound("long", 0, stopped, 64, 0.0f);
    stopped->Stop(0.0f);
    VellumSound* released = manager.CreateSound();
    manager.PlaySound("long", 0, released, 64, 0.0f);
    manager.ReleaseSound(released);
    // Loaded afresh before the block: the first voice never plays.
    VellumSound* reloaded = manager.CreateSound();
    manager.PlaySound("long", 0, reloaded, 64, 0.0f);
    manager.PlaySound("beep", 0, reloaded, 64, 0.0f);
    Blocks(1);
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_FALSE(stopped->IsActive());
    // Four voices were asked for before this block, and only the last one, the beep, may reach the
    // mixer. The assertion is fatal because element 0 is read next.
    ASSERT_EQ(EffectVoices(), 1u);
    EXPECT_EQ(manager.GetEffectsMixer()->GetVoices()[0], reloaded->GetVoice());
    // A stopped instance plays again when asked.
    stopped->Play();
    Blocks(1);
    // The beep lasts three blocks and has had two, so it is still there beside the restarted
    // voice. Further blocks before this check would change the count.
    EXPECT_EQ(EffectVoices(), 2u);
}

TEST_F(SoundInstanceTest, AnUnloadedInstanceWarnsAndAnswersFalse)
{
    struct Case
    {
        const char* message;
        std::function<void(VellumSound&)> call;
    };
    // The whole output is compared, line break included, so an extra log line fails as well. Stop
    // is the one call here that must stay silent on an unloaded instance.
    const std::vector<Case> cases = {
        {"Warning: Trying to play a sound instance without a loaded sound!\n",
         [](VellumSound& s) { s.Play(); }},
        {"Warning: Trying to pause a sound instance without a loaded sound!\n",
         [](VellumSound& s) { s.Pause(); }},
        {"Warning: Trying to resume a sound instance without a loaded sound!\n",
         [](VellumSound& s) { s.Resume(); }},
        {"Warning: Trying to set the pitch of a sound instance without a loaded sound!\n",
         [](VellumSound& s) { s.SetPitch(1.0f); }},
        {"Warning: Trying to set the volume of a sound instance without a loaded sound!\n",
         [](VellumSound& s) { s.SetVolume(0.5f); }},
        {"", [](VellumSound& s) { s.Stop(0.5f); }},
    };
    VellumSound* sound = manager.CreateSound();
    // A name that cannot be loaded leaves the instance unloaded.
    sound->Load("no-such-effect");
    EXPECT_FALSE(sound->IsLoaded());
    for (const Case& c : cases)
    {
        ReportCapture capture;
        c.call(*sound);
        EXPECT_EQ(capture.Output(), c.message);
    }
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(sound->IsPaused());
    EXPECT_FALSE(sound->IsActive());
    Blocks(1);
    EXPECT_EQ(EffectVoices(), 0u);
}

TEST_F(SoundInstanceTest, ReleasingTakesTheVoiceOffButDeletingLetsItPlayOn)
{
    VellumSound* released = manager.CreateSound();
    manager.PlaySound("long", 0, released, 64, 0.0f);
    // Made with new instead of CreateSound, so the manager does not count it and the test has to
    // delete it. Its voice stays with the mixer after the delete, whereas ReleaseSound takes the
    // voice off.
    VellumSound* deleted = new VellumSound(&manager);
    manager.PlaySound("long", 0, deleted, 64, 0.0f);
    Blocks(1);
    ASSERT_EQ(EffectVoices(), 2u);
    manager.ReleaseSound(released);
    delete deleted;
    Blocks(1);
    EXPECT_EQ(EffectVoices(), 1u);
    EXPECT_EQ(manager.GetSoundCount(), 0);
}

TEST_F(SoundInstanceTest, ReleasingAnInstanceTwiceIsReportedNotFreedTwice)
{
    VellumSound* sound = manager.CreateSound();
    manager.ReleaseSound(sound);
    ReportCapture capture;
    manager.ReleaseSound(sound); // must not touch the deleted instance
    manager.ReleaseSound(nullptr);
    EXPECT_TRUE(capture.MessageContains("was not made by CreateSound or was released already"));
    // Exactly one log: the second release is reported, and releasing null adds nothing.
    EXPECT_EQ(capture.Logs(), 1u);
}

TEST_F(SoundInstanceTest, PlaySoundOnAPlayingInstanceStartsTheNewSound)
{
    VellumSound* sound = manager.CreateSound();
    manager.PlaySound("long", 0, sound, 64, 0.0f);
    Blocks(2);
    // Keeps the first voice alive after the instance has moved on to another, so its state can
    // still be asked below.
    const SmartPtr<Audio::Voice> first = sound->GetVoice();
    manager.PlaySound("beep", 0, sound, 64, 1.0f);
    EXPECT_NE(sound->GetVoice(), first);
    // The last argument of PlaySound was 1.0, which doubles the speed.
    EXPECT_FLOAT_EQ(sound->GetVoice()->GetPlaySpeed(), 2.0f);
    // One block only: at double speed the three-block beep lasts about a block and a half, and it
    // must still be in the mixer for the checks below.
    Blocks(1);
    EXPECT_FALSE(first->IsActive());
    ASSERT_EQ(EffectVoices(), 1u);
    EXPECT_EQ(manager.GetEffectsMixer()->GetVoices()[0], sound->GetVoice());
}

TEST_F(SoundInstanceTest, AOneShotPlaysToItsEndWithNobodyHoldingIt)
{
    manager.PlaySound("beep", 0, nullptr, 64, 0.0f);
    // With a null instance the manager records no sound, so there is nothing to release
    // afterwards.
    EXPECT_EQ(manager.GetSoundCount(), 0);
    Blocks(1);
    ASSERT_EQ(EffectVoices(), 1u);
    EXPECT_GT(Peak(), 8000);
    // A tenth of a second is three blocks.
    Blocks(4);
    EXPECT_EQ(EffectVoices(), 0u);
    Blocks(1);
    EXPECT_EQ(Peak(), 0);
}
