// A challenge run saved and restored into a fresh controller, as a resumed game does it: the state, tiers,
// selection and statistics come back, the HUD shows what the state shows, the record's round count guards
// the selection, and the mods' fix-ups attach ropes and balloons again, turn a bomb into a fruit and bring a
// snake back small and out of the blade's reach but for its three oldest segments.
#include "tests/game/challengemode/challengecontroltesting.h"

#include "game/challengemode/challengeui.h"
#include "game/challengemode/challengeuimap.h"
#include "game/entities/rope.h"
#include "game/gametask/gameflow.h"
#include "game/modes/gamescore.h"
#include "game/save/savedata.h"
#include "game/wavemanager/wavemanager.h"

#include <vector>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ChallengeRunTest;

class ChallengeResumeTest : public ChallengeRunTest
{
protected:
    // The run saved, its controller deleted and a fresh one made and restored from the copy.
    void SaveAndRestore()
    {
        saved = SaveData();
        Control()->SaveState(saved);
        CreateModeControl();
        Control()->RestoreState(saved);
    }
    static Bomb* PlaceBomb(Vector3 position)
    {
        auto* bomb = static_cast<Bomb*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeBomb));
        EXPECT_NE(bomb, nullptr);
        bomb->Init(0, 0, 0);
        bomb->m_position = position;
        bomb->m_velocity = Vector3(0.0f, 0.0f, 0.0f);
        bomb->m_launchDelay = 0.0f;
        return bomb;
    }

    SaveData saved;
};

TEST_F(ChallengeResumeTest, EachControllerStateComesBackWithItsTierSelectionStatisticsAndHud)
{
    const struct
    {
        int state;
        bool hudShown;
        bool timerShown;
    } cases[] = {
        {ChallengeControl::kStateUi, false, false},
        {ChallengeControl::kStatePlaying, true, true},
        {ChallengeControl::kStateBonusIntro, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.state);
        CreateModeControl();
        const bool bonus = c.state == ChallengeControl::kStateBonusIntro;
        ChallengeTier* tier = bonus ? BonusTier() : TierAt(1);
        ChallengeControl* control = Control();
        control->Start();
        control->SetCurrentTier(tier);
        tier->ResetRounds();
        TierAt(0)->SetSelectedIndex(1);
        TierAt(0)->SetResult(2);
        const int round = bonus ? 0 : 2;
        tier->SetSelectedIndex(round);
        ChallengeInfo* challenge = tier->GetCurrentChallenge();
        ASSERT_NE(challenge, nullptr);
        control->SetCurrentChallenge(challenge);
        control->SetUpChallenge(false);
        control->GetRunStats().AddChallengeScore(250);
        control->GetRunStats().RecordFailure();
        const int fruit = control->GetChallengeFruit();
        if (c.state != ChallengeControl::kStateUi)
        {
            control->OnUiFinished(bonus ? 0 : 2);
        }
        if (c.state == ChallengeControl::kStatePlaying)
        {
            for (int i = 0; i < 30; ++i)
            {
                control->Update(1.0f / 60.0f);
            }
        }
        ASSERT_EQ(control->GetState(), c.state);
        const float timer = control->GetTimer();

        SaveAndRestore();
        control = Control();
        EXPECT_TRUE(saved.challengeData.hasData);
        EXPECT_EQ(control->GetState(), c.state);
        EXPECT_EQ(control->GetCurrentTier(), tier);
        EXPECT_EQ(tier->GetSelectedIndex(), round);
        EXPECT_EQ(control->GetCurrentChallenge(), challenge);
        EXPECT_EQ(control->GetChallengeFruit(), fruit);
        EXPECT_EQ(control->GetRunStats().GetTotal(), 250);
        EXPECT_EQ(control->GetRunStats().GetMisses(), 1);
        EXPECT_EQ(control->GetRunStats().GetLastScore(), 250);
        ASSERT_NE(TierAt(0)->GetSelection(1), nullptr);
        EXPECT_EQ(TierAt(0)->GetSelection(1)->result, 2) << "an earlier tier's result";
        EXPECT_EQ(control->GetScreen()->IsEnabled(), c.hudShown);
        EXPECT_EQ(Hud("Timer")->IsEnabled(), c.timerShown);
        EXPECT_FALSE(control->IsActMusicStarted()) << "\"act-change\" first, then the tier's music";
        if (c.state == ChallengeControl::kStatePlaying)
        {
            EXPECT_FLOAT_EQ(control->GetTimer(), timer);
            EXPECT_FALSE(control->CanSlice() == false);
        }
    }
}

TEST_F(ChallengeResumeTest, ARoundRestoredInPlayStillEndsWhenItsWavesAreDoneAndTheFieldIsClear)
{
    CreateModeControl();
    BeginChallenge("PushOff", true);
    const int waves = Control()->GetWaveLimit();
    ASSERT_GE(waves, 2);
    Control()->OnNextWave();
    WaveManager::GetInstance().SetWavesSinceReset(waves);
    Control()->Update(1.0f / 60.0f);
    SaveAndRestore();
    ASSERT_EQ(Control()->GetState(), ChallengeControl::kStatePlaying);
    // The last wave ends after the resume: no wave starts again.
    WaveManager::GetInstance().SetWavesSinceReset(waves + 1);
    Control()->Update(1.0f / 60.0f);
    EXPECT_EQ(Control()->GetState(), ChallengeControl::kStateUi);
}

TEST_F(ChallengeResumeTest, ARoundInPlayKeepsItsScoreTimeAndWaveBehindTheMapItLeft)
{
    // The map a round was chosen on stays behind it in its left state, and the screens may still be leaving for
    // play; the resumed game's score is restored before the controller.
    const struct
    {
        int uiState;
        int mapState;
    } cases[] = {
        {ChallengeUI::kStateDone, ChallengeUIMap::kStateLeaving},
        {ChallengeUI::kStateDone, ChallengeUIMap::kStateLeft},
        {ChallengeUI::kStateAnimatingOut, ChallengeUIMap::kStateLeft},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.uiState * 10 + c.mapState);
        CreateModeControl();
        BeginChallenge("QuickPoints", true);
        for (int i = 0; i < 30; ++i)
        {
            Control()->Update(1.0f / 60.0f);
        }
        SetScore(1);
        const float timer = Control()->GetTimer();
        const int waves = WaveManager::GetInstance().GetWaveCount(0);
        const int wavesSinceReset = WaveManager::GetInstance().GetWavesSinceReset();
        saved = SaveData();
        Control()->SaveState(saved);
        saved.challengeData.uimapstate = c.mapState;
        saved.challengeData.uistate = c.uiState;
        CreateModeControl();
        Control()->RestoreState(saved);
        EXPECT_EQ(Control()->GetState(), ChallengeControl::kStatePlaying);
        EXPECT_EQ(GetScore(), 1);
        EXPECT_FLOAT_EQ(Control()->GetTimer(), timer);
        EXPECT_EQ(WaveManager::GetInstance().GetWaveCount(0), waves);
        EXPECT_EQ(WaveManager::GetInstance().GetWavesSinceReset(), wavesSinceReset);
    }
}

TEST_F(ChallengeResumeTest, TheTimerEntersWithItsAnimationOnlyWhenNoTimeWasUsed)
{
    for (const int frames : {0, 30})
    {
        SCOPED_TRACE(frames);
        CreateModeControl();
        BeginChallenge("QuickPoints", true);
        for (int i = 0; i < frames; ++i)
        {
            Control()->Update(1.0f / 60.0f);
        }
        SaveAndRestore();
        Vellum::Component* timer = Hud("Timer");
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->IsAnimationPlaying(Vellum::AsciiString("animate_in"), true), frames == 0);
        EXPECT_TRUE(Control()->IsTimed());
    }
}

TEST_F(ChallengeResumeTest, TheRecordsRoundCountGuardsTheSelectionAndSavedIndicesNeverOverrunIt)
{
    ChallengeTier* tier = TierOf(FindChallenge("HangingAround"));
    ASSERT_NE(tier, nullptr);
    const int drawn = tier->GetNumRoundsMax();
    const struct
    {
        int roundCount;
        int savedSelection;
        int rounds;
        int selection;
    } cases[] = {
        {2, 1, 2, 1},              // the recorded count, not the tier's
        {2, 3, 2, 1},              // a selection past the rounds is clamped
        {0, drawn + 2, drawn, drawn - 1}, // an older record: the drawn count, the extra entries dropped
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.roundCount * 10 + c.savedSelection);
        CreateModeControl();
        BeginChallenge("HangingAround", false);
        saved = SaveData();
        Control()->SaveState(saved);
        ChallengeSaveData& record = saved.challengeData;
        record.roundCount = c.roundCount;
        record.currentChallenge = c.savedSelection;
        record.tiers.clear();
        for (int i = 0; i < drawn + 3; ++i)
        {
            ChallengeSaveData::TierInfo info;
            std::snprintf(info.name, sizeof(info.name), "%s", "HangingAround");
            info.index = 1;
            info.challengeIndex = i;
            info.result = i == 0 ? 1 : 0;
            record.tiers.push_back(info);
        }
        ChallengeSaveData::TierInfo outside;
        outside.index = 99;
        record.tiers.push_back(outside);
        CreateModeControl();
        Control()->RestoreState(saved);
        EXPECT_EQ(Control()->GetCurrentTier(), tier) << "tier 99 is ignored";
        EXPECT_EQ(tier->GetRoundsToComplete(), c.rounds);
        EXPECT_EQ(tier->GetSelectedIndex(), c.selection);
        EXPECT_EQ(tier->GetCurrentChallenge(), FindChallenge("HangingAround"));
        EXPECT_EQ(tier->GetPlayed(), 1) << "the one saved result";
    }
}

TEST_F(ChallengeResumeTest, RestoredFruitAndBombsGetTheirRopesBackAndFruitOrderTurnsOneBombIntoTheFruit)
{
    BeginChallenge("HangingAround", true);
    Control()->OnNextWave();
    Control()->SaveState(saved);
    CreateModeControl();
    Fruit* fruit = PlaceFruit(0, Vector3(10.0f, 20.0f, 0.0f));
    Bomb* bomb = PlaceBomb(Vector3(-10.0f, 20.0f, 0.0f));
    ASSERT_EQ(fruit->GetRope(), nullptr);
    Control()->RestoreState(saved);
    EXPECT_NE(fruit->GetRope(), nullptr);
    EXPECT_NE(bomb->m_rope, nullptr);

    DeleteModeControl();
    KillPlayfield();
    gameWork.gameMode = 1;
    CreateModeControl();
    BeginChallenge("InOrder", true);
    saved = SaveData();
    Control()->SaveState(saved);
    CreateModeControl();
    KillPlayfield();
    PlaceBomb(Vector3(-40.0f, 20.0f, 0.0f));
    PlaceBomb(Vector3(40.0f, 20.0f, 0.0f));
    ASSERT_EQ(Live(kEntityTypeFruit), 0);
    Control()->RestoreState(saved);
    EXPECT_EQ(Live(kEntityTypeFruit), 1);
    EXPECT_EQ(Live(kEntityTypeBomb), 1);
    ActorManager::Iterator it;
    for (Entity* e = ActorManager::GetInstance()->GetFirst(kEntityTypeFruit, it); e != nullptr;
         e = ActorManager::GetInstance()->GetNext(kEntityTypeFruit, it))
    {
        if ((e->m_flags & Entity::FLAG_DEAD) == 0)
        {
            EXPECT_EQ(static_cast<Fruit*>(e)->GetFruitType(), Control()->GetChallengeFruit());
        }
    }
}
TEST_F(ChallengeResumeTest, ASnakeRoundComesBackWithSmallUncuttableSegmentsUntilTheSnakeStepGrowsThem)
{
    gameWork.mainScreen->Hide(); // the game is in play: the title's intro would take the mode back to classic
    BeginChallenge("SnakeCharmer", true);
    Control()->OnNextWave();
    Control()->SaveState(saved);
    CreateModeControl();
    KillPlayfield();
    WaveManager::GetInstance().SetHalted(true); // only the snake's own step throws from here
    // The wave manager's resume rebuilds the segments at their saved sizes, each with its collision: two at
    // their own size, four of the small ones.
    std::vector<Fruit*> segments;
    for (int i = 0; i < 6; ++i)
    {
        Fruit* fruit = PlaceFruit(0, Vector3(-100.0f + 40.0f * float(i), 0.0f, 0.0f));
        fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        if (i >= 2)
        {
            fruit->m_scale = fruit->m_baseScale * 0.33f;
        }
        segments.push_back(fruit);
    }
    Control()->RestoreState(saved);
    const auto grown = [&segments]
    {
        int n = 0;
        for (Fruit* fruit : segments)
        {
            const bool whole = (fruit->m_flags & Entity::FLAG_DEAD) == 0 && !fruit->IsSliced();
            n += whole && fruit->m_scale == fruit->m_baseScale ? 1 : 0;
        }
        return n;
    };
    // Three at their own size, which the blade can cut; the rest a third of it, out of its reach.
    for (size_t i = 0; i < segments.size(); ++i)
    {
        const Fruit* fruit = segments[i];
        const bool big = i < 3; // the oldest come first in the list
        EXPECT_EQ(fruit->m_scale, big ? fruit->m_baseScale : fruit->m_baseScale * (1.0f / 3.0f)) << i;
        EXPECT_EQ(fruit->m_shape != nullptr, big) << i;
    }
    EXPECT_EQ(grown(), 3);

    // A cut segment's snake step grows the oldest small one back and adds a small one at the snake's head.
    const Vector3 stroke(30.0f, 0.0f, 0.0f);
    segments[0]->Slice(nullptr, 0, 0, &stroke);
    for (int frame = 0; frame < 30 && (segments[0]->m_flags & Entity::FLAG_DEAD) == 0; ++frame)
    {
        Frames(1);
    }
    ASSERT_NE(segments[0]->m_flags & Entity::FLAG_DEAD, 0u) << "the cut segment's step ran";
    EXPECT_EQ(grown(), 3);
    EXPECT_EQ(segments[3]->m_scale, segments[3]->m_baseScale);
    EXPECT_NE(segments[3]->m_shape, nullptr);
    EXPECT_EQ(Live(kEntityTypeFruit), 6) << "five restored segments and the new head";
    WaveManager::GetInstance().SetHalted(false);
}

TEST_F(ChallengeResumeTest, ABalloonRoundsRestoredFruitAndBombsStartTheirFirstFrameUnheld)
{
    BeginChallenge("UpAndAway", true);
    Control()->OnNextWave();
    Control()->SaveState(saved);
    CreateModeControl();
    KillPlayfield();
    Fruit* fruit = PlaceFruit(0, Vector3(10.0f, 20.0f, 0.0f));
    Bomb* bomb = PlaceBomb(Vector3(-10.0f, 20.0f, 0.0f));
    Control()->RestoreState(saved);
    EXPECT_EQ(Live(kEntityTypeBalloon), 2) << "the resume hangs each on a balloon again";
    EXPECT_FALSE(fruit->m_heldThisFrame);
    EXPECT_FALSE(bomb->m_heldThisFrame);
}
} // namespace
