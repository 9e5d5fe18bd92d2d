// The challenge controller's ends: a challenge's end with its tier result, bonuses and statistics, the score
// or complete screen that follows, and the run's quit.
#include "game/challengemode/challengecontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecompleteinfo.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeui.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/modes/gamescore.h"
#include "game/save/savedata.h"
#include "game/sound/musicplayer.h"
#include <map>

namespace Pulpstrike
{
using namespace ChallengeControlDetail;

// Settles a challenge and leads on to what follows. The evaluation is closed first, since the
// tier's result, the bonuses and the statistics all read it. Bonuses are computed before the run's
// score takes their total, and Finish then picks the score screen, or the complete screen after a
// bonus tier. Quit is the separate way out: it clears the playfield, puts the run's total back as
// the score and marks the run exited before reporting the game over.
void ChallengeControl::EndChallenge()
{
    Play(m_screen, "animate_out");
    ChallengeConditions& conditions = GetConditions();
    conditions.EndEvaluate();
    DEBUG_ASSERT_MSG(conditions.GetEvaluation() != kUndecided, "m_conditions.GetEvaluation() != EVAL_UNDECIDED");
    const int evaluation = conditions.GetEvaluation();
    // An undecided evaluation or a missing tier leaves the run as it was: no result, score or
    // statistic is written and Finish is not called.
    if (evaluation == kUndecided || m_currentTier == nullptr)
    {
        return;
    }
    m_currentTier->RecordRound(evaluation);
    m_currentTier->SetResult(evaluation);
    const bool bonusTier = IsBonusTier();
    if (!bonusTier)
    {
        m_scoreBonus.ComputeEndBonuses(conditions);
    }
    // A bonus tier takes this branch whatever its evaluation, so failing it neither records a
    // failure nor breaks the streaks.
    if (evaluation == kPassed || bonusTier)
    {
        if (bonusTier)
        {
            m_runStats.AddChallengeScore(m_runStats.BonusTotal());
            SetStat("bonus_round_score", m_runStats.GetBonusPoints(), false, true);
            if (m_runStats.RemainingLives() == 1)
            {
                SetStat("bandito_1_heart_finish", 1, false, true);
            }
        }
        else
        {
            m_runStats.AddChallengeScore(m_scoreBonus.GetBonusTotal());
            if (m_scoreBonus.GetBonus(ChallengeScoreBonus::kSlice) >= 100)
            {
                ChangeStat("full_slice_bonus_total", 1, true, true);
            }
            // Equal counts extend the streak, 0 and 0 included; one slash that did not score sets
            // it back to 0.
            if (GetGameStat(Vellum::HashStringNoCase("slashes")) == GetGameStat(Vellum::HashStringNoCase("slashesScoring")))
            {
                ChangeStat("no_misses_consecutive_total", 1, true, true);
            }
            else
            {
                SetStat("no_misses_consecutive_total", 0, true, true);
            }
            SetStat("bandito_round_score", m_runStats.GetLastScore(), false, true);
        }
        if (m_currentChallenge != nullptr && m_currentChallenge->IsHard())
        {
            ChangeStat("challenge_hard_pass", 1, true, true);
            ChangeStat("challenge_hard_pass_total", 1, true, true);
        }
    }
    else
    {
        m_runStats.RecordFailure();
        PlayEffect("gank");
        SetStat("consecutive_finales_total", 0, true, true);
        SetStat("no_misses_consecutive_total", 0, true, true);
    }
    if (m_currentChallenge != nullptr && gameWork.saveData != nullptr)
    {
        std::map<Vellum::u32, ChallengeSaveData::SelectionInfo>& plays = gameWork.saveData->challengeData.challenges;
        // Indexing the map adds the challenge on its first play. The loop then counts entries with
        // at least one play: plays of 3, 0 and 1 give 2.
        ++plays[m_currentChallenge->GetNameId()].plays;
        int played = 0;
        for (const auto& entry : plays)
        {
            played += entry.second.plays > 0 ? 1 : 0;
        }
        SetStat("different_challenges_played", played, true, true);
    }
    Finish(bonusTier);
}

void ChallengeControl::Finish(bool chapterEnded)
{
    m_state = kStateUi;
    if (IsBonusTier())
    {
        MusicPlayer::GetInstance().Play("Music-bonus-end");
    }
    Play(Child("instructionsText"), "instructions_out");
    Show(Child("Timer"), false);
    Show(Child("challengeMods"), false);
    if (m_ui == nullptr)
    {
        return;
    }
    if (!chapterEnded)
    {
        m_ui->ShowScore();
        return;
    }
    // The totals are read after EndChallenge has added the bonus tier's score, so the complete
    // screen shows the final figures.
    ChallengeCompleteInfo info;
    info.totalScore = m_runStats.GetTotal();
    info.finaleScore = m_runStats.GetBonusPoints();
    info.livesLeft = m_runStats.RemainingLives();
    info.pointsPerLife = kPointsPerLife;
    m_ui->ShowComplete(info);
}

void ChallengeControl::Quit()
{
    GetMods().Reset();
    GetGameTaskCalls().ClearPlayfield(false, true);
    if (m_backgroundSaved)
    {
        EquipBackground(m_savedBackground);
    }
    // SetUpChallenge zeroes the score for each challenge it sets up, so the whole run's total is
    // put back before the game over.
    SetScore(m_runStats.GetTotal());
    Show(m_screen, false);
    if (m_ui != nullptr)
    {
        // The complete or failure screen that ended the run goes too: the UI is not updated after the exit,
        // so it would never finish leaving and stay drawn over the results.
        m_ui->HideAll();
    }
    // Set ahead of the GameOver call, so whatever runs from it finds the run exited; SaveState
    // writes this state as 4.
    m_state = kStateExited;
    GetGameTaskCalls().GameOver(-1);
}

} // namespace Pulpstrike
