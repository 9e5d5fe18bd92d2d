// The challenge controller's round flow: the tiers, choosing a challenge on the map, setting it up (fruit,
// conditions, mods, waves), and the bonus intro and play that follow the UI.
#include "game/challengemode/challengecontrol.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/soundmanager.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol_internal.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengeui.h"
#include "game/components/componentgametimer.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/modes/gamescore.h"
#include "game/save/savedata.h"
#include "game/sound/musicplayer.h"

namespace Pulpstrike
{
using Vellum::AsciiString;
using namespace ChallengeControlDetail;

namespace ChallengeControlDetail
{
// A draw among the fruit of a challenge's size (any size: the one drawn stays).
int FruitOfSize(int size, int drawn)
{
    // Starts as the fruit already drawn, which is what a size without a case of its own returns.
    int type = drawn;
    switch (size)
    {
    case ChallengeInfo::kFruitSizeSmall:
        type = RandomFruitTypeSmall(false);
        break;
    case ChallengeInfo::kFruitSizeMedium:
        type = RandomFruitTypeRound(false);
        break;
    case ChallengeInfo::kFruitSizeBig:
        type = RandomFruitTypeLong(false);
        break;
    default:
        break;
    }
    // A negative type means the draw found no fruit of that size, and the earlier one is kept.
    return type >= 0 ? type : drawn;
}
} // namespace ChallengeControlDetail

// Compares pointers and gives -1 when there is no current tier or it is not in the chapter's list.
int ChallengeControl::GetCurrentTierIndex() const
{
    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    for (std::size_t i = 0; i < tiers.size(); ++i)
    {
        if (tiers[i] == m_currentTier)
        {
            return int(i);
        }
    }
    return -1;
}

void ChallengeControl::TierBegin()
{
    if (m_currentTier == nullptr)
    {
        return;
    }
    // The chapter's first tier stops the music and plays the act's opening, with its timing from
    // 0. Later tiers leave the music running.
    if (GetCurrentTierIndex() == 0)
    {
        if (Vellum::SoundManager* sound = Vellum::SoundManager::GetInstance())
        {
            sound->StopMusic();
        }
        PlayActChange();
        m_actMusicStarted = false;
        m_actChangeTime = 0.0f;
    }
    if (m_currentTier->GetBackground() != 0)
    {
        EquipBackground(m_currentTier->GetBackground());
    }
    // Rebuilds the tier's rounds, so a tier begun again, as AdvanceTier does for a forced
    // challenge, loses its earlier selections.
    m_currentTier->ResetRounds();
}

void ChallengeControl::EnterUi()
{
    m_state = kStateUi;
    if (m_ui != nullptr)
    {
        m_ui->ShowMap();
    }
}

// Takes the map's choice, or moves to the next tier when the current one is complete and neither
// flag holds the run there. Just the call from the map goes on to set the challenge up.
void ChallengeControl::SelectChallenge(bool fromMap, bool stayInTier)
{
    m_firstRound = false;
    if (m_currentTier == nullptr)
    {
        return;
    }
    const bool groupLeft = !m_currentTier->IsComplete();
    if (fromMap || groupLeft || stayInTier)
    {
        // Without a UI, or with nothing chosen, this is -1 and the tier keeps the index it had.
        const int chosen = m_ui != nullptr ? m_ui->GetSelectedChallenge() : -1;
        DEBUG_ASSERT_MSG(chosen >= 0, "Challenge not selected!!!");
        if (chosen >= 0)
        {
            m_currentTier->SetSelectedIndex(chosen);
        }
    }
    else
    {
        AdvanceTier();
    }
    if (!fromMap || m_state == kStateExited)
    {
        return;
    }
    DEBUG_ASSERT_MSG(!m_currentTier->GetGroups().empty(), "m_currentTier->m_challengeGroups.size()");
    if (m_currentTier->GetGroups().empty())
    {
        return;
    }
    // Read after SetSelectedIndex, so it is the challenge just chosen.
    m_currentChallenge = m_currentTier->GetCurrentChallenge();
    SetUpChallenge(false);
}

void ChallengeControl::AdvanceTier()
{
    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    const int index = GetCurrentTierIndex();
    const bool forced = m_currentTier != nullptr && m_currentTier->HasForcedChallenge();
    // From tier 1 of three this gives 2, or 1 again when a challenge is forced. From tier 2 it
    // gives 3, which is past the end, so the run quits. With no current tier the index is -1 and
    // the first tier comes next.
    const int next = forced ? index : index + 1;
    if (next >= 0 && next < int(tiers.size()))
    {
        m_currentTier = tiers[std::size_t(next)];
        TierBegin();
        return;
    }
    // Past the last tier nothing is left to choose: the run ends and its results follow.
    DEBUG_PANIC("Finished Last Tier.");
    Quit();
}

// The fruit is settled first and the conditions are started next, because StartChallengeRules
// builds the instructions and the time limit from both. With keepFruit the playfield and the fruit
// stay as they are.
void ChallengeControl::SetUpChallenge(bool keepFruit)
{
    if (m_currentChallenge == nullptr)
    {
        DEBUG_LOG("ChallengeControl::SetUpChallenge> no challenge is selected");
        return;
    }
    if (!keepFruit)
    {
        GetGameTaskCalls().KillPlayfield();
        m_challengeFruit = RandomFruitTypeNotBanana(false);
    }
    SetScore(0);
    if (!keepFruit)
    {
        // Narrows the general draw above to the challenge's size; that draw stands when the size
        // asks for nothing special.
        m_challengeFruit = FruitOfSize(m_currentChallenge->GetChallengeFruitSize(), m_challengeFruit);
    }
    m_timer = 0.0f;
    m_wavesStarted = false;
    // A run of one fruit counts from the round's own first cut: the last round's run does not carry over.
    ResetFruitSliceState();
    ChallengeConditions& conditions = GetConditions();
    conditions.Reset();
    conditions.Start(m_currentChallenge->GetConditions());
    StartChallengeRules(true);
}

// Shared by a new challenge and a resumed one. The current challenge must not be null here, which
// both callers check.
void ChallengeControl::StartChallengeRules(bool setWave)
{
    m_scoreBonus.Reset(!IsBonusTier(), m_currentChallenge->GetBonusMods());
    if (setWave)
    {
        // The waves count afresh for the challenge's own.
        if (GetChallengeWaveServices().setWavesSinceReset != nullptr)
        {
            GetChallengeWaveServices().setWavesSinceReset(1);
        }
        m_currentChallenge->SetWave();
    }
    // The old mods are cleared before the new ones start, and both steps come before SetUpHud,
    // whose icons show which mods are active.
    GetMods().Reset();
    GetMods().Start(m_currentChallenge->GetMods(), Child("challengeMods"));
    GetMods().OnChallengeStart();
    m_runStats.ResetChallengeBonus();
    // Must come before SetUpHud, which copies the finished text into its label.
    BuildInstructions();
    SetUpHud();
}

// Shows the bonus tier's intro and changes the music. The clock is still disabled at this point;
// BeginPlay brings it in.
void ChallengeControl::BeginBonus()
{
    m_state = kStateBonusIntro;
    if (m_bonusIntro != nullptr)
    {
        m_bonusIntro->SetEnabled(true);
        m_bonusIntro->PlayAnimation(AsciiString("play"), true);
    }
    MusicPlayer::GetInstance().Play("Music-bonus");
}

void ChallengeControl::BeginPlay()
{
    m_state = kStatePlaying;
    if (IsBonusTier())
    {
        // Counts finales reached in a row; EndChallenge sets it back to 0 when an ordinary
        // challenge is failed.
        ChangeStat("consecutive_finales_total", 1, true, true);
    }
    if (gameWork.saveData != nullptr)
    {
        // The game statistics start afresh each round, so the slash counts EndChallenge compares
        // are this round's own.
        gameWork.saveData->ResetGameStats();
    }
    if (auto* timer = dynamic_cast<ComponentGameTimer*>(Child("Timer")))
    {
        timer->SetEnabled(true);
        timer->StopAllAnimations(true);
        timer->PlayAnimation(AsciiString("animate_in"), true);
        timer->PlayProgress();
    }
    if (m_bonusCheer != nullptr)
    {
        m_bonusCheer->SetEnabled(true);
        m_bonusCheer->PlayAnimation(AsciiString("animate_in"), true);
    }
}

// Turns the UI's result into the next state: 2 starts play, 0 starts the bonus intro, and anything
// else marks the run exited. That last case sets just the state and does not call Quit.
void ChallengeControl::OnUiFinished(int result)
{
    if (result == 2)
    {
        BeginPlay();
    }
    else if (result == 0)
    {
        DEBUG_ASSERT_MSG(IsBonusTier(), "IsBonusTier()");
        BeginBonus();
    }
    else
    {
        m_state = kStateExited;
    }
}
} // namespace Pulpstrike
