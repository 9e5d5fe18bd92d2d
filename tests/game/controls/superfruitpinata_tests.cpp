// The pinata on the built data, headless with scripted slices: the hits a slice counts and their impact
// streaks, a cycle's end with its burst (twelve pieces and eight seeds 0.1 s later, a white flash), the next
// cycle at 80 %, the slow motion coming back to 1, the statistics, the HUD show factor, the challenge's
// reward and its end, and a burst without a fruit.
#include "tests/game/builddatamount.h"
#include "tests/game/controls/superfruittesting.h"

#include "game/challengemode/challengecontrol.h"
#include "game/controls/superfruitpinata.h"
#include "game/debug/developermenutargets.h"
#include "game/entities/jiblet.h"
#include "game/entities/sliceflash.h"
#include "game/gametask/gametask.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>

using Pulpstrike::SuperFruitControl;
using Pulpstrike::SuperFruitPinata;

namespace
{
constexpr float kPinataFrame = 1.0f / 60.0f;

// Runs the pinata against the built data with its particles and statics loaded. Tear-down goes the
// other way round, and the data mount is the last to go.
class SuperFruitPinataTest : public PulpstrikeTest::SuperFruitTest
{
protected:
    void SetUp() override
    {
        // Mounted before the base set-up and dropped after its tear-down, so the files are there
        // for whatever either of them reads.
        data = std::make_unique<PulpstrikeTest::BuildDataMount>("superfruitpinata_tests");
        SuperFruitTest::SetUp();
        ASSERT_TRUE(Pulpstrike::ParticleManager::GetInstance().Load("particles", "particles/particles_fast.xml"));
        SuperFruitPinata::LoadStatics();
        // Messages from loading must not satisfy the log checks in the tests.
        log.Clear();
    }
    void TearDown() override
    {
        SuperFruitPinata::UnloadStatics();
        // Before the entities go: the seeds' trails point back into their jiblets.
        Pulpstrike::ParticleManager::GetInstance().Unload();
        SuperFruitTest::TearDown();
        data.reset();
    }
    // A super pomegranate, which gets its pinata when it is set up.
    SuperFruitPinata* HangPinata()
    {
        // No cut is needed, unlike for the chest. The cast gives null when there is no control or
        // one of another kind, so callers assert on the result before using it.
        fruit = Hang(kPomegranate);
        return dynamic_cast<SuperFruitPinata*>(SuperFruitControl::Find(fruit));
    }
    // One stroke across the fruit, then frames enough for the hit heat to fall back to 0.
    void Slice()
    {
        // The previous stroke has to end first, or this would be the same stroke going on.
        EndStroke();
        Cut(fruit);
        // Eight frames are 0.133 s, in which the heat can fall by 17.5 x 0.133 = 2.33, more than
        // the 2 that a slice's two hits add. The same time also covers the burst delay of a tenth
        // of a second.
        Play(kPinataFrame, 8);
    }
    int Jiblets() const { return int(actors->GetCount(Pulpstrike::kEntityTypeJiblet)); }

    std::unique_ptr<PulpstrikeTest::BuildDataMount> data;
    Pulpstrike::Fruit* fruit = nullptr;
};
} // namespace

TEST_F(SuperFruitPinataTest, FifteenSlicesEndACycleWhoseBurstThrowsTwelvePiecesAndEightSeedsATenthLater)
{
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    // The set-up counts one hit of its own, so the first cycle runs through odd numbers: 1, 3, 5
    // up to 29 after fourteen slices.
    EXPECT_EQ(pinata->GetHits(), 1);
    EXPECT_TRUE(Pulpstrike::WaveManager::GetInstance().IsHalted()) << "spawning stops";
    ASSERT_NE(fruit->GetRope(), nullptr) << "the pomegranate hangs on a rope";
    EXPECT_EQ(Played("pome-rampdown"), 1u);

    for (int slice = 1; slice <= 14; ++slice)
    {
        Slice();
        EXPECT_EQ(pinata->GetHits(), 1 + 2 * slice) << "each slice counts two hits, slice " << slice;
    }
    EXPECT_LT(hud.m_showFactor, 0.01f) << "the HUD has slid away";
    // The tint falls from 1 towards 0.3 in step with the hits out of 30: at 29 hits it is 1 - 0.7
    // x 29 / 30, about 0.323.
    EXPECT_NEAR(hud.m_secondTint.x, 0.3f + 0.7f / 30.0f, 1e-4f) << "the scene darkens with the hits";
    // At 29 hits the cycle is one short of its 30, so the end time still holds the value that
    // means no end yet.
    EXPECT_EQ(pinata->GetEndTime(), 100000.0f);
    EXPECT_EQ(Jiblets(), 0);

    // Kept from before the burst, as the next cycle's size is checked against it.
    const Vector3 scale = fruit->m_scale;
    EndStroke();
    Cut(fruit);
    // The 30th hit ends the cycle, yet the second hit of the same slice still counts, giving 29 +
    // 2 = 31.
    EXPECT_EQ(pinata->GetHits(), 31);
    Play(kPinataFrame);
    const float end = pinata->GetEndTime();
    ASSERT_LT(end, 1000.0f) << "the cycle has ended";
    // Goes on while the next whole frame would still fall short of the burst time, so the single
    // frame after the loop is the one that crosses it.
    while (pinata->GetTime() + kPinataFrame < end + SuperFruitPinata::kBurstDelay)
    {
        Play(kPinataFrame);
        EXPECT_EQ(Jiblets(), 0) << "no burst before a tenth of a second, at " << pinata->GetTime() - end;
    }
    Play(kPinataFrame);
    EXPECT_TRUE(pinata->HasBurst());
    EXPECT_EQ(Jiblets(), SuperFruitPinata::kPieceCount + SuperFruitPinata::kSeedCount);
    EXPECT_EQ(Played("pome-burst"), 1u);
    EXPECT_EQ(save.GetStat("pinata_explosions"), 1);
    EXPECT_EQ(Pulpstrike::WaveManager::GetInstance().GetTimeMultiplier(), 0.1f) << "slow motion at the burst";

    // The burst came about 0.1 s after the end; eight more frames bring the clock to roughly 0.23
    // s, past the 0.2 s at which the next cycle starts.
    Play(kPinataFrame, 8);
    EXPECT_EQ(pinata->GetCycle(), 1) << "the next cycle 0.2 s after the end";
    // Later cycles start from 0, without the set-up's extra hit.
    EXPECT_EQ(pinata->GetHits(), 0);
    EXPECT_FALSE(pinata->HasBurst());
    EXPECT_NEAR(fruit->m_scale.x, scale.x * 0.8f, 1e-5f);
    // All 31 hits go into the statistics, including the one beyond the 30 needed.
    EXPECT_EQ(save.GetStat("super_fruit_hits"), 31);
    EXPECT_EQ(save.GetStat("super_fruit_gp_classic"), 31) << "a classic game counts the cycle's hits";
    EXPECT_EQ(pinata->GetRewardPaid(), 0) << "a classic burst pays nothing, so it shows no reward";

    // 150 frames are 2.5 s, long enough for both the slow motion and the shock wave to run out.
    Play(kPinataFrame, 150);
    EXPECT_EQ(Pulpstrike::WaveManager::GetInstance().GetTimeMultiplier(), 1.0f) << "slow motion runs back to 1";
    // A negative burst clock means that no shock wave is running.
    EXPECT_LT(pinata->GetBurstClock(), 0.0f) << "the shock wave is over";
    EXPECT_EQ(pinata->GetInnerRingRadius(), 0.0f);
    EXPECT_EQ(Played("pome-burst"), 1u) << "one burst a cycle";

    // A new cycle needs 30 counted hits: 15 more slices.
    for (int slice = 0; slice < 14; ++slice)
    {
        Slice();
    }
    // 14 slices from 0 give 28, so the fifteenth lands exactly on 30 this time, not on 31.
    EXPECT_EQ(pinata->GetHits(), 28);
    EXPECT_EQ(pinata->GetEndTime(), 100000.0f);
    // The burst's sound can be checked straight away because Slice plays on past the burst delay.
    Slice();
    EXPECT_EQ(Played("pome-burst"), 2u);
}

TEST_F(SuperFruitPinataTest, EveryCountedHitLeavesAStreakAlongTheCutAndEachBurstFlashesWhite)
{
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    Pulpstrike::SlashEntity* slash = nullptr;
    for (int cycle = 0; cycle < 2; ++cycle)
    {
        SCOPED_TRACE(cycle);
        // The first burst leaves its flash time set, which would break the check for no flash in
        // the second cycle.
        Pulpstrike::gameWork.critHitTime = 0.0f;
        // Emptied for each cycle, so that the number of streaks can be compared with the cycle's
        // own hits.
        Pulpstrike::ClearSliceFlashes();
        while (pinata->GetEndTime() == 100000.0f)
        {
            const int hits = pinata->GetHits();
            EndStroke();
            // Draws the blade directly instead of through Slice, because the test needs the slash
            // entity to ask about its drips.
            slash = DrawBladeAcross(fruit);
            // The set-up's own hit leaves no streak, so the first cycle has one fewer than its
            // hits: 3 hits and 2 streaks after the first slice. The second cycle starts at 0 and
            // the two numbers agree.
            ASSERT_EQ(pinata->GetHits(), hits + 2);
            // The streaks stay in the list until the game's flash passes run them out.
            ASSERT_EQ(Pulpstrike::GetActiveSliceFlashCount(), pinata->GetHits() - (cycle == 0 ? 1 : 0));
            EXPECT_EQ(slash->GetSplatsToDrop(), -1) << "the blade owes no drips for a pinata's hit";
            EXPECT_FLOAT_EQ(Pulpstrike::gameWork.critHitTime, 0.0f) << "no flash before the burst";
            Play(kPinataFrame, 8);
        }
        for (const Pulpstrike::SliceFlash* streak = Pulpstrike::GetFirstSliceFlash(); streak != nullptr;
             streak = streak->next)
        {
            EXPECT_EQ(streak->position.z, fruit->m_effectDepth - 5.0f);
            // The angle is in degrees: the arctangent of 1 / 2 is 26.57.
            EXPECT_NEAR(streak->angle, 26.57f, 0.5f) << "the blade moved along (2, 1)";
            EXPECT_GE(streak->size, 0.8f);
            EXPECT_LE(streak->size, 1.1f);
            EXPECT_FLOAT_EQ(streak->speed, 0.65f);
            EXPECT_EQ(streak->owner, nullptr);
        }
        // The eight frames after the last slice already span more than the burst delay, so this
        // wait may not run at all.
        while (!pinata->HasBurst())
        {
            Play(kPinataFrame);
        }
        EXPECT_FLOAT_EQ(Pulpstrike::gameWork.critHitTime, Pulpstrike::kCritHitDuration);
        EXPECT_EQ(Pulpstrike::GetCritHitColour(), Colour(255, 255, 255, 255));
        Play(kPinataFrame, 8);
        // The next turn counts on a cycle that starts at 0, so going on without one would make its
        // numbers meaningless.
        ASSERT_EQ(pinata->GetCycle(), cycle + 1);
    }
    // The game's two flash passes a frame run every streak out within a sixth of a second.
    for (int frame = 0; frame < 10; ++frame)
    {
        Pulpstrike::UpdateSliceFlashes(kPinataFrame, true);
        Pulpstrike::UpdateSliceFlashes(kPinataFrame, false);
    }
    EXPECT_EQ(Pulpstrike::GetActiveSliceFlashCount(), 0);
}

TEST_F(SuperFruitPinataTest, ADeliveryWhileTheHeatIsAboveOneAndAHalfIsIgnored)
{
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    EndStroke();
    Cut(fruit);
    EXPECT_EQ(pinata->GetHits(), 3);
    // Each counted hit adds 1 to the heat, which the set-up left at 0.
    EXPECT_EQ(pinata->GetHitHeat(), 2.0f);
    Cut(fruit);
    EXPECT_EQ(pinata->GetHits(), 3) << "too hot: both deliveries ignored";
    // 1/35 s takes 17.5 / 35 = 0.5 off the heat, from 2 to the limit of 1.5. The extra 0.0001 s
    // keeps rounding from leaving it just above.
    Play(1.0f / 35.0f + 1e-4f);
    Cut(fruit);
    EXPECT_EQ(pinata->GetHits(), 4) << "cooled to 1.5: the first delivery counts and heats it past again";
}

TEST_F(SuperFruitPinataTest, TheHudComesBackWhenTheShowIsReset)
{
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    // Half a second lets the HUD slide out fully, so the 1 after the reset is a jump back and not
    // a factor that never moved.
    Play(kPinataFrame, 30);
    EXPECT_LT(hud.m_showFactor, 0.01f);
    SuperFruitControl::ResetAll();
    EXPECT_EQ(hud.m_showFactor, 1.0f);
    EXPECT_FALSE(Pulpstrike::WaveManager::GetInstance().IsHalted());
    Play(kPinataFrame);
    EXPECT_EQ(SuperFruitControl::Find(fruit), nullptr);
    EXPECT_FALSE(SuperFruitControl::IsAnyActive());
}

TEST_F(SuperFruitPinataTest, AChallengeGetsTheRewardAndItsTextAndADecidedChallengeEndsTheShow)
{
    // The mode has to be set before the mode control is created, since a challenge control is what
    // the rest of the test relies on.
    Pulpstrike::gameWork.gameMode = 1;
    Pulpstrike::CreateModeControl();
    ASSERT_NE(Pulpstrike::ChallengeControl::GetCurrent(), nullptr);
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    // 0 stands for a challenge not yet decided, the state in which the pinata may go on.
    EXPECT_EQ(Pulpstrike::ChallengeControl::GetCurrent()->GetEvaluation(), 0);
    for (int slice = 0; slice < 15; ++slice)
    {
        Slice();
        ASSERT_TRUE(SuperFruitControl::IsAnyActive()) << slice;
    }
    Play(kPinataFrame, 8);
    EXPECT_EQ(pinata->GetCycle(), 1);
    EXPECT_EQ(save.GetStat("super_fruit_gp_classic"), 0) << "only a classic game counts it";
    EXPECT_EQ(save.GetStat("super_fruit_hits"), 31);
    Pulpstrike::ChallengeControl* challenge = Pulpstrike::ChallengeControl::GetCurrent();
    EXPECT_EQ(pinata->GetRewardPaid(), 50) << "the first burst pays 50, and its text shows it";
    EXPECT_EQ(challenge->GetRunStats().GetBonusPoints(), 50);
    // The second cycle's burst pays the next step of the challenge's table, and its text follows.
    for (int slice = 0; slice < 15; ++slice)
    {
        // The second cycle starts at 0 hits, so these fifteen slices reach exactly 30.
        Slice();
    }
    Play(kPinataFrame, 8);
    EXPECT_EQ(pinata->GetCycle(), 2);
    // The reward is that of the latest burst alone, while the bonus points add up: 50 + 100 = 150.
    EXPECT_EQ(pinata->GetRewardPaid(), 100);
    EXPECT_EQ(challenge->GetRunStats().GetBonusPoints(), 150);

    // No ResetAll follows: the pinata notices the decision within one frame and gives back the
    // waves and the HUD by itself.
    Pulpstrike::ChallengeControl::GetCurrent()->Fail();
    Play(kPinataFrame);
    EXPECT_FALSE(SuperFruitControl::IsAnyActive()) << "a decided challenge ends the pinata";
    EXPECT_FALSE(Pulpstrike::WaveManager::GetInstance().IsHalted());
    EXPECT_EQ(hud.m_showFactor, 1.0f);
}

TEST_F(SuperFruitPinataTest, AClassicPinataIgnoresAChallengesEvaluation)
{
    // Failed before the pinata is made, so it meets a decided evaluation from its first frame; in
    // a challenge one such frame ends it.
    Pulpstrike::ChallengeControl::GetConditions().Fail();
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    Play(kPinataFrame, 5);
    EXPECT_TRUE(SuperFruitControl::IsAnyActive());
    // The conditions are shared beyond this test, so the evaluation goes back to undecided.
    Pulpstrike::ChallengeControl::GetConditions().SetEvaluation(0);
}

TEST_F(SuperFruitPinataTest, ABurstWithoutItsFruitIsReportedAndThrowsNothing)
{
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    fruit->Kill(false);
    EXPECT_EQ(pinata->GetFruit(), nullptr) << "the pinata forgets a fruit that died";
    // Called directly, without playing a cycle to its end, to reach the burst with the fruit
    // pointer already null.
    pinata->Burst();
    // The burst counts as done even though nothing was thrown.
    EXPECT_TRUE(pinata->HasBurst());
    // The report may arrive as a recorded condition or as message text; either form will do.
    EXPECT_TRUE(log.HasCondition("m_fruit") || log.MessageContains("m_fruit"));
    EXPECT_EQ(Jiblets(), 0);
}

TEST_F(SuperFruitPinataTest, APomegranateRestoredMidPinataGetsItsPinataBackWithTheSavedValues)
{
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    for (int slice = 0; slice < 3; ++slice)
    {
        Slice();
    }
    TiXmlElement saved("ent");
    SuperFruitControl::SaveState(fruit, &saved);
    // A copy, since the pinata is gone after the reset and the update that follow.
    const Pulpstrike::SuperFruitSavedState before = pinata->GetSavedState();
    SuperFruitControl::ResetAll();
    hud.Update(0.0f);
    ASSERT_FALSE(SuperFruitControl::IsAnyActive());

    Pulpstrike::SuperFruitSavedState state;
    SuperFruitControl::LoadState(&state, saved.FirstChildElement("superFruitState"));
    // The restored fruit's set-up makes its pinata; the saved values go onto it.
    Pulpstrike::Fruit* restored = Hang(kPomegranate);
    auto* back = dynamic_cast<SuperFruitPinata*>(SuperFruitControl::Find(restored));
    ASSERT_NE(back, nullptr);
    // Null means that the fruit already had a control and the values went onto it, so there is
    // nothing to add to the HUD.
    EXPECT_EQ(SuperFruitControl::Restore(restored, state), nullptr);
    // 1 from the set-up and 3 x 2 from the slices; the new set-up's own hit is overwritten, not
    // added.
    EXPECT_EQ(back->GetHits(), 7);
    // The time went through text on its way, so it may lose its last digits.
    EXPECT_NEAR(back->GetTime(), before.time, 1e-4f);
    EXPECT_FLOAT_EQ(back->m_rotation, before.rot);
    EXPECT_EQ(back->GetEndTime(), 100000.0f);

    // Without one (the set-up made none), a pinata of the fruit's kind is built from the record.
    SuperFruitControl::ResetAll();
    hud.Update(0.0f);
    SuperFruitControl* rebuilt = SuperFruitControl::Restore(restored, state);
    ASSERT_NE(dynamic_cast<SuperFruitPinata*>(rebuilt), nullptr);
    // A control that Restore builds is not in the HUD yet; the caller has to add it.
    hud.AddControl(rebuilt, false);
    EXPECT_EQ(rebuilt->GetHits(), 7);
    EXPECT_TRUE(Pulpstrike::WaveManager::GetInstance().IsHalted());
}

TEST_F(SuperFruitPinataTest, TheSuspendSaveKeepsAPinataMidCycleAndTheResumeHangsItAgainWithItsValues)
{
    SuperFruitPinata* pinata = HangPinata();
    ASSERT_NE(pinata, nullptr);
    for (int slice = 0; slice < 3; ++slice)
    {
        Slice();
    }
    // A value set by hand, so that a rotation the new pinata started with cannot pass for the
    // saved one.
    pinata->m_rotation = 12.5f;
    const Pulpstrike::SuperFruitSavedState before = pinata->GetSavedState();
    Throw(kPlain, Vector3(-100.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)); // a plain fruit goes along

    ASSERT_TRUE(SuspendAndResume());
    ASSERT_EQ(resumed.entities.size(), 0u) << "the resume takes the records";
    EXPECT_EQ(actors->GetCount(Pulpstrike::kEntityTypeFruit), 2u);
    EXPECT_EQ(CountControls<SuperFruitPinata>(), 1) << "one pinata: the fruit's set-up's, with the saved values";
    // The pinata from before the suspend must not be used any more, so the new one is looked up in
    // the HUD.
    SuperFruitPinata* back = FindControl<SuperFruitPinata>();
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->GetFruit(), nullptr);
    EXPECT_EQ(SuperFruitControl::Find(back->GetFruit()), back);
    EXPECT_EQ(back->GetHits(), before.hits);
    EXPECT_EQ(back->GetHits(), 7);
    EXPECT_NEAR(back->GetTime(), before.time, 1e-4f);
    EXPECT_EQ(back->GetEndTime(), before.sliceTime);
    EXPECT_FLOAT_EQ(back->m_rotation, 12.5f);

    // It goes on counting: the cycle still ends at its 30th hit.
    fruit = back->GetFruit();
    // From 7 hits, eleven slices reach 29 and the twelfth 31. The bound is just enough and keeps a
    // cycle that never ends from looping forever.
    for (int slice = 0; slice < 12 && back->GetEndTime() == 100000.0f; ++slice)
    {
        Slice();
    }
    EXPECT_LT(back->GetEndTime(), 100000.0f);
    EXPECT_EQ(back->GetHits(), 31);
}

TEST_F(SuperFruitPinataTest, TheDeveloperMenusPinataThrowsAPomegranateThatHangsOnItsPinata)
{
    Pulpstrike::SpawnDeveloperFruit("super_pomegranate");
    ASSERT_EQ(actors->GetCount(Pulpstrike::kEntityTypeFruit), 1u);
    SuperFruitPinata* pinata = FindControl<SuperFruitPinata>();
    ASSERT_NE(pinata, nullptr) << "the thrown pomegranate's set-up made its pinata";
    ASSERT_NE(pinata->GetFruit(), nullptr);
    EXPECT_NE(pinata->GetFruit()->GetRope(), nullptr);
    // Frozen where it was thrown from until a stroke ends, even one that cut nothing.
    Play(kPinataFrame, 5);
    EXPECT_GT(pinata->GetFruit()->m_holdTime, 0.0f);
    // Raised for a single frame and lowered again, as a release is an event and not a lasting
    // state.
    Pulpstrike::gameWork.pointerReleased = true;
    Play(kPinataFrame);
    Pulpstrike::gameWork.pointerReleased = false;
    // Below 0 is the freed state, as opposed to the positive time of a fruit that is still held.
    EXPECT_LT(pinata->GetFruit()->m_holdTime, 0.0f) << "the pointer's release frees it to swing on its rope";

    Pulpstrike::SpawnDeveloperFruit("no_such_fruit");
    EXPECT_TRUE(log.MessageContains("spawn no_such_fruit"));
    EXPECT_EQ(actors->GetCount(Pulpstrike::kEntityTypeFruit), 1u) << "an unknown name throws nothing";
}
