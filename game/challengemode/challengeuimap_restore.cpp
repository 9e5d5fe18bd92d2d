// The chapter map saved with the game and restored into a fresh map: its state, its time and the progress
// of the chapter so far.
#include "game/challengemode/challengeuimap.h"

#include "engine/debug/debugreport.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengedata.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengetier.h"
#include "game/save/challengesavedata.h"

#include <cstdio>

namespace Pulpstrike
{
using Vellum::AsciiString;
using Vellum::Component;

namespace
{
// The path format of a node's part (the part's own format appended to the spinner's path).
const char* SpinnerFormat(const char* spinner, const char* part, char (&format)[96])
{
    std::snprintf(format, sizeof(format), "%s.%s", spinner, part);
    return format;
}

void Enable(Component* component)
{
    if (component != nullptr)
    {
        component->SetEnabled(true);
    }
}

bool IsKnownState(int state)
{
    return (state >= ChallengeUIMap::kStateOpening && state <= ChallengeUIMap::kStateBonusSpinning) ||
           (state >= ChallengeUIMap::kStateWaiting && state <= ChallengeUIMap::kStateLeft);
}
} // namespace

void ChallengeUIMap::SaveState(ChallengeSaveData& save) const
{
    save.uimapstate = m_state;
    save.uimapTime = m_stateTime;
}

void ChallengeUIMap::RestoreState(const ChallengeSaveData& save)
{
    SetContainers();
    m_state = save.uimapstate;
    m_stateTime = save.uimapTime;
    if (!IsKnownState(m_state))
    {
        // A damaged record: the intro leads on to a choice, where any other value would stall the run.
        DEBUG_LOG("ChallengeUIMap::RestoreState> unknown map state %d: the map restarts its intro", m_state);
        m_state = kStateIntro;
        m_stateTime = 0.0f;
    }
    if (!(m_stateTime >= 0.0f && m_stateTime < 3600.0f))
    {
        m_stateTime = 0.0f;
    }
    const float savedTime = m_stateTime;
    // Every state of a spin (up to the spin itself) spins again when restored.
    if (m_state <= kStateBonusSpinning)
    {
        m_spinPending = true;
    }

    Component* acts = Find("@actContainer");
    auto actIn = [acts]()
    {
        if (acts != nullptr)
        {
            acts->PlayAnimation(AsciiString("animate_in"), true);
            acts->UpdateAnimations(0.001f, 0);
        }
    };
    if (m_screen != nullptr)
    {
        m_screen->StopAllAnimations(true);
    }
    switch (m_state)
    {
    case kStateOpening:
        PlayOn("", "start_game");
        break;
    case kStateActChange:
        PlayOn("", "act_change");
        break;
    case kStateIntro:
        PlayOn("", "animate_in");
        PlayOn("", "map_in");
        break;
    case kStateMoving:
        actIn();
        AfterIntro();
        break;
    case kStateSpinning:
    case kStateBonusSpinning:
        actIn();
        break;
    case kStateWaiting:
        actIn();
        WaitForChoice();
        break;
    default: // leaving and left
        if (acts != nullptr)
        {
            acts->PlayAnimation(AsciiString("animate_in"), true);
        }
        AnimateOut();
        break;
    }
    m_stateTime = savedTime;
    RebuildProgress(save.uistate == 1);

    switch (m_state)
    {
    case kStateSpinning:
        StartSpin();
        m_stateTime = savedTime;
        m_spinTime = m_stateTime;
        break;
    case kStateBonusSpinning:
        StartSpin();
        m_stateTime = savedTime;
        // The bonus node settles in the first update.
        m_spinTime = kSpinTime;
        break;
    case kStateWaiting:
        MarkResult();
        break;
    case kStateLeaving:
    case kStateLeft:
        // Without a valid saved choice the previous one stays: nothing reads a round that is not there.
        if (save.currentChallenge >= 0 && save.currentChallenge < SelectedCount())
        {
            m_selectedChallenge = save.currentChallenge;
        }
        else
        {
            DEBUG_LOG("ChallengeUIMap::RestoreState> saved challenge %d is not a round of the tier",
                      int(save.currentChallenge));
        }
        // A round chosen but not yet begun is set up again here. Once it is in play (or in its bonus intro) the
        // controller's own restore sets it up, keeping its score, time and conditions: a second set-up here
        // would start the round afresh under them.
        if (m_controller != nullptr && m_selectedChallenge >= 0 && m_controller->IsInUi())
        {
            m_controller->SelectChallenge(false, true);
            if (ChallengeTier* tier = m_controller->GetCurrentTier())
            {
                m_controller->SetCurrentChallenge(tier->GetCurrentChallenge());
            }
            m_controller->SetUpChallenge(true);
        }
        break;
    default:
        break;
    }
    if (m_screen != nullptr)
    {
        m_screen->UpdateAnimations(m_stateTime, 0);
    }
}

void ChallengeUIMap::RebuildProgress(bool restoredPlayed)
{
    ChallengeTier* current = m_controller != nullptr ? m_controller->GetCurrentTier() : nullptr;
    if (current == nullptr)
    {
        return;
    }
    // The challenge just played is revealed by the map's own flow (intro or act change), not here.
    const bool justPlayedPending = m_state == kStateIntro || m_state == kStateActChange || restoredPlayed;
    const int justPlayed = justPlayedPending ? current->GetSelectedIndex() : -1;
    const bool spinning = m_state == kStateOpening || m_state == kStateActChange || m_state == kStateSpinning;

    const std::vector<ChallengeTier*>& tiers = GetChallengeTiers();
    for (size_t position = 0; position < tiers.size() && position < size_t(kActCount); ++position)
    {
        ChallengeTier* tier = tiers[position];
        const bool isCurrent = tier == current;
        const int a = int(position) + 1;
        const char* spinner =
            tier->GetBossId() != 0 ? "bossChallengeContainer.spinner" : "challengeContainer.spinner";
        const int rounds =
            tier->GetRoundsToComplete() < kNodeCount ? tier->GetRoundsToComplete() : kNodeCount;
        for (int i = 0; i < rounds; ++i)
        {
            const ChallengeTier::Selection* selection = tier->GetSelection(i);
            if (selection == nullptr)
            {
                break;
            }
            const int c = i + 1;
            const bool played = selection->result != 0 && !(isCurrent && i == justPlayed);
            if (!(isCurrent && spinning))
            {
                if (selection->challenge != nullptr)
                {
                    ShowIcon(Find("progressUIContainer.map.challenge_%d_%d.challenge", a, c),
                             selection->challenge);
                }
                if (isCurrent)
                {
                    char format[96];
                    Component* node = Find(SpinnerFormat(spinner, "adventureNode_%d", format), c);
                    ShowIcon(node, selection->challenge);
                    if (node != nullptr && played)
                    {
                        node->JumpToAnimationEnd(AsciiString("animate_trigger"), true);
                        node->SetInputEnabled(false);
                    }
                }
            }
            if (played)
            {
                const bool passed = selection->result == ChallengeControl::kPassed;
                Enable(Find(passed ? "progressUIContainer.map.challenge_%d_%d.pass"
                                   : "progressUIContainer.map.challenge_%d_%d.fail",
                            a, c));
                if (isCurrent)
                {
                    char format[96];
                    Enable(
                        Find(SpinnerFormat(spinner, passed ? "adventureNodePass_%d" : "adventureNodeFail_%d",
                                           format),
                             c));
                }
            }
        }
        if (isCurrent)
        {
            break;
        }
    }
    const int position = current->GetTierIndex();
    SetActLabel(position);
    if (Component* act = Find("progressUIContainer.map.act%d", position + 1))
    {
        act->JumpToAnimationEnd(AsciiString("animate_appear"), true);
    }
    // The character stands at the current act.
    if (Component* character = Find("progressUIContainer.map.moxyMap"))
    {
        char move[32];
        character->JumpToAnimationEnd(AsciiString(MoveAnimation(position + 1, move)), true);
    }
}
} // namespace Pulpstrike
