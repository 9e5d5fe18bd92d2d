// The challenge controller's side of the game's calls: what the waves, spawner and pause ask of it, and the
// hooks the play reports to it (waves, slices, combos, hits, touches) for its score bonus and mods.
#include "game/challengemode/challengecontrol.h"

#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeui.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/entities/slashentity.h"

namespace Pulpstrike
{
bool ChallengeControl::IsSpawnBlocked() const
{
    if (m_state == kStatePlaying)
    {
        return IsSurvivalTimeUp();
    }
    // Outside play, spawning is blocked unless the current challenge is startActive and its
    // evaluation is still 0. Once that becomes 1 or 2, the block returns.
    const bool startActive = m_currentChallenge != nullptr && m_currentChallenge->GetStartActive();
    return !(startActive && GetConditions().GetEvaluation() == kUndecided);
}

bool ChallengeControl::IsSurvivalTimeUp() const
{
    // A limit of 0 means no TIME condition, so a timer resting at 0 does not count as time up.
    // With a limit of 60, the result turns true when the timer reaches 0, except in the bonus
    // tier.
    return m_state == kStatePlaying && !IsBonusTier() && GetConditions().GetTimeLimit() > 0.0f && m_timer <= 0.0f;
}

bool ChallengeControl::CanPause() const
{
    if (m_ui == nullptr)
    {
        return true;
    }
    const int state = m_ui->GetState();
    return state != ChallengeUI::kStateComplete && state != ChallengeUI::kStateFailure;
}

float ChallengeControl::GetDtScale() const
{
    return m_currentTier != nullptr ? m_currentTier->GetDtScale() : 1.0f;
}

bool ChallengeControl::IsTimed() const
{
    if (m_state != kStatePlaying)
    {
        return false;
    }
    // Either clock is enough: a challenge with its own timeLimit is timed even when the
    // conditions' limit is 0.
    return GetConditions().GetTimeLimit() > 0.0f || (m_currentChallenge != nullptr && m_currentChallenge->GetTimeLimit() > 0);
}

int ChallengeControl::GetWaveLimit() const
{
    return m_currentChallenge != nullptr ? m_currentChallenge->GetNumWaves() : 0;
}

Vellum::u32 ChallengeControl::GetChallengeFruitNameId() const
{
    return GetFruitNameId(m_challengeFruit);
}

void ChallengeControl::OnNextWave()
{
    // Later waves stop here, so the mods get one OnWaveReset for as long as the flag stays set.
    if (m_wavesStarted)
    {
        return;
    }
    m_wavesStarted = true;
    GetMods().OnWaveReset();
}

void ChallengeControl::OnFruitSliced(Fruit* fruit, int points)
{
    (void)points;
    // During the game-over time neither the score bonus nor the mods hear of the cut.
    if (fruit == nullptr || gameWork.gameOverTime > 0.0f)
    {
        return;
    }
    // The feedback is for the fruit in play the blade can cut: not the menu's, not a snake's small segment.
    if (!fruit->m_isMenuFruit && fruit->m_shape != nullptr)
    {
        m_scoreBonus.OnFruitSliced(fruit->m_timeOnScreen, fruit->m_position.x, fruit->m_position.y, GetConditions());
    }
    // Outside the feedback test on purpose of scope: the mods also hear of menu fruit and fruit
    // without a shape.
    GetMods().OnFruitSliced(fruit);
}

void ChallengeControl::TrackSliceTime(Fruit* fruit)
{
    // Unlike OnFruitSliced, this records the time even during the game-over time and for menu
    // fruit.
    if (fruit != nullptr)
    {
        m_scoreBonus.RecordReactionTime(fruit->m_timeOnScreen);
    }
}

void ChallengeControl::OnEntityUpdate(Entity* entity)
{
    GetMods().OnEntityLaunched(entity);
}

void ChallengeControl::OnCombo(SlashEntity* slash)
{
    if (slash != nullptr)
    {
        m_scoreBonus.OnCombo(slash->GetComboCount(), slash->m_position.x, slash->m_position.y);
    }
}

void ChallengeControl::OnSlashScored(SlashEntity* slash)
{
    if (slash != nullptr)
    {
        m_scoreBonus.OnSlashScored(slash->GetComboCount(), slash->m_position.x, slash->m_position.y);
    }
}

void ChallengeControl::OnCriticalHit(Fruit* fruit)
{
    (void)fruit;
    // Counts the hit without looking at the fruit, so null counts too.
    ++m_criticals;
}

void ChallengeControl::OnBombHit(Vector3 point)
{
    BaseModeControl::OnBombHit(point);
    // Written directly, so it replaces even a pass already stored. Evaluate folds states only
    // while undecided, so the failure then stands until the evaluation is set again or reset.
    GetConditions().SetEvaluation(kFailed);
}

void ChallengeControl::OnTouchBegan()
{
    if (m_ui != nullptr)
    {
        m_ui->OnTouchBegan(this);
    }
}

} // namespace Pulpstrike
