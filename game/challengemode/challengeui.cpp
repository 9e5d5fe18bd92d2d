// The screens between challenges: which one is live, the run's lives on the shared background, and the
// resume of all of them.
#include "game/challengemode/challengeui.h"

#include "engine/sound/soundmanager.h"
#include "engine/types/asciistring.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/componentvisual.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeuiparts.h"
#include "game/components/componentbackgroundcontrol.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/modes/modecontrol.h"
#include "game/save/challengesavedata.h"
#include "game/save/savedata.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

#include <cstdio>

namespace Pulpstrike
{
namespace Parts = ChallengeUIParts;

namespace
{
// Life marker i (1 to 3) of the background.
Vellum::Component* Marker(Vellum::Component* background, int i)
{
    // Sized for the fixed path and a one-digit number.
    char path[32];
    std::snprintf(path, sizeof(path), "@misscounters.cross%d", i);
    return Parts::Find(background, path);
}

// A component's place on the UI screen in play-field units: x from the centre, y up.
Vector3 UIToPlayfieldPosition(Vellum::Component* component)
{
    auto* visual = component != nullptr ? component->Cast<Vellum::ComponentVisual>() : nullptr;
    if (visual == nullptr)
    {
        return Vector3(0.0f, 0.0f, 0.0f);
    }
    const Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    // Falls back to kScreenHeight, which makes the scale below 1, when there is no manager or its
    // height is not positive; this also rules out a division by zero.
    const float pixelsHigh = ui != nullptr && ui->GetScreenSize().y > 0.0f ? ui->GetScreenSize().y : kScreenHeight;
    // Pixels are scaled by height alone: on a screen twice kScreenHeight pixels high, a position
    // of (400, 300) becomes (200, 150). The next line then moves the origin to the centre and
    // flips y.
    const Vector3 at = visual->GetWorldPosition() * (kScreenHeight / pixelsHigh);
    return Vector3(at.x - GetScreenWidth() * 0.5f, GetScreenHeight() * 0.5f - at.y, 0.0f);
}
} // namespace

ChallengeUI::~ChallengeUI()
{
    // A marker still bursting would call back into this object once it is gone.
    for (int i = 1; i <= 3; ++i)
    {
        if (Vellum::Component* marker = Marker(m_background, i))
        {
            marker->m_onAnimationFinishedEvent.GetListeners().Clear();
        }
    }
    // Comes last because the markers are looked up through the background.
    Parts::Release(m_background);
}

// Without a controller no miss is counted, so all three markers count as present.
int ChallengeUI::GetMisses() const
{
    return m_controller != nullptr ? m_controller->GetRunStats().GetMisses() : 0;
}

// Sets up only the background and the map. The other screens wait for InitSubScreens, which Update
// calls once the map has moved on, or RestoreState calls straight away.
void ChallengeUI::Init(ChallengeControl* controller)
{
    m_controller = controller;
    m_time = 0.0f;
    m_background = Parts::AcquireHidden(kBackgroundName);
    m_map.Init(controller);
}

void ChallengeUI::InitSubScreens(ChallengeControl* controller)
{
    // Keeps Update from setting the screens up a second time while the map stays in its later
    // states.
    m_subScreensReady = true;
    m_score.Init(controller);
    m_complete.Init(controller);
    m_failure.Init(controller);
    m_instructions.Init(controller);
}

// The full entry to the map, with the background animated in and the clock restarted. ReturnToMap
// is the short form for when the background is already up.
void ChallengeUI::ShowMap()
{
    Parts::SetEnabled(m_background, true);
    Parts::Play(m_background, "animate_in");
    m_time = 0.0f;
    m_map.Show();
    m_state = kStateMap;
}

void ChallengeUI::ShowScore()
{
    Parts::SetEnabled(m_background, true);
    Parts::Play(m_background, "animate_in");
    m_time = 0.0f;
    // Not instant, so a life lost in the round just played bursts here, in view, after the
    // background has been enabled.
    UpdateMissCounters(false);
    if (Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance())
    {
        Parts::Play(ui->GetComponent(Vellum::AsciiString(kHudName)), "animate_out");
    }
    m_map.Hide();
    m_score.Show();
    m_complete.Hide();
    m_failure.Hide();
    m_state = kStateScore;
}

// Starts the animation whose end settleModeScreen jumps to when a finished run is resumed.
void ChallengeUI::PauseModeScreen()
{
    BaseModeControl* mode = GetModeControl();
    Parts::Play(mode != nullptr ? mode->GetScreen() : nullptr, "animate_out_pause");
}

void ChallengeUI::ShowComplete(ChallengeCompleteInfo info)
{
    m_score.Hide();
    m_map.Hide();
    m_complete.Show(info);
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->AddStat("NEW_MODE_complete", Vellum::HashStringNoCase("NEW_MODE_complete"), 1, true, true);
    }
    m_state = kStateComplete;
    PauseModeScreen();
}

void ChallengeUI::ShowFailure()
{
    if (Vellum::SoundManager* sound = Vellum::SoundManager::GetInstance())
    {
        sound->StopMusic();
    }
    m_score.Hide();
    m_map.Hide();
    m_complete.Hide();
    m_failure.Show();
    m_state = kStateFailure;
    PauseModeScreen();
}

// Covers the background, score and map only and leaves m_state alone, so a following Update still
// runs the live state. HideAll covers the remaining screens as well.
void ChallengeUI::Hide()
{
    Parts::SetEnabled(m_background, false);
    m_score.Hide();
    m_map.Hide();
}

void ChallengeUI::OnTouchBegan(ChallengeControl* controller)
{
    m_map.OnTouchBegan(controller);
    m_score.OnTouchBegan(controller);
    m_complete.OnTouchBegan(controller);
}

void ChallengeUI::ReturnToMap()
{
    m_map.Show();
    m_state = kStateMap;
}

void ChallengeUI::ShowInstructions()
{
    m_instructions.Show();
    m_state = kStateInstructions;
}

// Starts the departure; Update moves on to kStateDone once "animate_out" has ended. hideMap is
// false when a bonus tier leaves straight from the map, which then stays up until HideAll.
void ChallengeUI::AnimateOut(bool hideMap)
{
    if (m_background != nullptr)
    {
        m_background->StopAllAnimations(true);
    }
    Parts::Play(m_background, "animate_out");
    m_time = 0.0f;
    if (hideMap)
    {
        m_map.Hide();
    }
    // Must be taken before m_state is overwritten: it keeps the screen that was left, kStateMap
    // for a bonus tier's start and kStateInstructions for a regular challenge.
    m_result = m_state;
    m_state = kStateAnimatingOut;
}

void ChallengeUI::HideAll()
{
    Parts::SetEnabled(m_background, false);
    m_score.Hide();
    m_map.Hide();
    m_complete.Hide();
    m_failure.Hide();
    m_instructions.Hide();
}

// Advances the clock by one fixed step and updates the live screen only, then checks whether that
// screen has finished and which one follows. A null controller keeps the one already known.
void ChallengeUI::Update(ChallengeControl* controller)
{
    if (controller != nullptr)
    {
        m_controller = controller;
    }
    m_time += kStep;
    switch (m_state)
    {
    case kStateMap:
        m_map.Update();
        // The remaining screens are set up late, on the first update that finds the map past state
        // 2, and then kept hidden while the map runs on.
        if (m_map.GetState() > 2)
        {
            if (!m_subScreensReady)
            {
                InitSubScreens(ChallengeControl::GetCurrent() != nullptr ? ChallengeControl::GetCurrent() : m_controller);
            }
            m_score.Hide();
            m_complete.Hide();
        }
        if (m_map.GetState() == 9)
        {
            if (m_controller != nullptr && m_controller->IsBonusTier())
            {
                // A bonus tier's challenge has no instructions.
                AnimateOut(false);
            }
            else
            {
                ShowInstructions();
            }
        }
        break;
    case kStateScore:
        m_score.Update();
        if (m_score.GetState() == ChallengeUIScore::kStateFinished)
        {
            // The third miss ends the run: with 2 misses the map returns, with 3 the failure
            // screen shows. A bonus tier ends here whatever its misses.
            if (GetMisses() > 2 || (m_controller != nullptr && m_controller->IsBonusTier()))
            {
                ShowFailure();
            }
            else
            {
                ReturnToMap();
            }
        }
        break;
    case kStateInstructions:
        m_instructions.Update();
        if (m_instructions.GetState() == ChallengeUIInstructions::kStateFinished)
        {
            AnimateOut(true);
        }
        break;
    case kStateComplete:
        m_complete.Update();
        // Two stages: while the screen is leaving, the score and the background are hidden under
        // it; once it is gone, the departure starts. The failure state below works the same way.
        if (m_complete.GetState() == ChallengeUIComplete::kStateLeaving)
        {
            m_score.Hide();
            Parts::SetEnabled(m_background, false);
        }
        else if (m_complete.GetState() == ChallengeUIComplete::kStateGone)
        {
            m_complete.Hide();
            AnimateOut(true);
        }
        break;
    case kStateFailure:
        m_failure.Update();
        if (m_failure.GetState() == ChallengeUICompleteFailure::kStateLeaving)
        {
            m_score.Hide();
            Parts::SetEnabled(m_background, false);
        }
        else if (m_failure.GetState() == ChallengeUICompleteFailure::kStateGone)
        {
            m_failure.Hide();
            AnimateOut(true);
        }
        break;
    case kStateAnimatingOut:
        // AnimateOut started this animation on entering the state, so its end is the signal that
        // everything can be hidden.
        if (!Parts::IsPlaying(m_background, "animate_out"))
        {
            m_state = kStateDone;
            HideAll();
        }
        break;
    default:
        break;
    }
}

// Brings the three markers in line with the misses. When not instant, a regained life plays
// "get_life" and a lost one bursts, with OnHeartLost hiding the marker at the end; when instant,
// markers are simply switched on or off.
void ChallengeUI::UpdateMissCounters(bool instant)
{
    const int misses = GetMisses();
    for (int i = 1; i <= 3; ++i)
    {
        Vellum::Component* marker = Marker(m_background, i);
        if (marker == nullptr)
        {
            continue;
        }
        // Lives go from marker 1 upwards: with 1 miss, marker 1 is lost (1 < 1 fails) while 2 and
        // 3 remain.
        const bool present = misses < i;
        if (instant)
        {
            // No burst is pending after an instant change: a listener bound before (perhaps by an earlier
            // object on this screen) must not fire.
            marker->m_onAnimationFinishedEvent.GetListeners().Clear();
            marker->SetEnabled(present);
            continue;
        }
        if (present)
        {
            // A life regained during its burst must not be hidden by the OnHeartLost still bound
            // from that burst.
            marker->m_onAnimationFinishedEvent.GetListeners().Clear();
            if (!marker->IsEnabled())
            {
                marker->SetEnabled(true);
                Parts::Play(marker, "get_life");
            }
            else if (!Parts::IsPlaying(marker, "animate_idle", false))
            {
                Parts::Play(marker, "animate_idle");
            }
            continue;
        }
        // Both checks keep a loss to one burst: a marker already hidden is left alone, and one
        // still bursting does not get a second listener or effect.
        if (marker->IsEnabled() && !Parts::IsPlaying(marker, "animate_trigger", false))
        {
            Parts::PlayEffect("gank");
            Parts::Play(marker, "animate_trigger");
            marker->m_onAnimationFinishedEvent.Add(
                Vellum::Delegate3<void, Vellum::Component*, const Vellum::AsciiString&, bool&>(this, &ChallengeUI::OnHeartLost));
        }
    }
}

// Ends a marker's burst: places the particle effect where the marker stood and hides the marker.
// The animation's name is not checked, so the listener must be bound only while the burst plays.
void ChallengeUI::OnHeartLost(Vellum::Component* marker, const Vellum::AsciiString& animation, bool& remove)
{
    (void)animation;
    if (marker == nullptr)
    {
        return;
    }
    // Read while the marker is still enabled, before it is hidden below.
    Vector3 at = UIToPlayfieldPosition(marker);
    ParticleManager& particles = ParticleManager::GetInstance();
    EmitterInstance* emitter =
        particles.IsLoaded() ? particles.CreateEmitter(Vellum::HashStringNoCase("heartLost"), nullptr, false) : nullptr;
    if (emitter != nullptr)
    {
        at.z = 50.0f;
        emitter->m_position = at;
    }
    marker->SetEnabled(false);
    // Each burst binds its own listener, so this one is dropped after a single call.
    remove = true;
}

// m_result is not stored; for a departure under way, RestoreState calls AnimateOut again, which
// sets it anew.
void ChallengeUI::SaveState(ChallengeSaveData& save) const
{
    save.uistate = m_state;
    save.uiTime = m_time;
    m_map.SaveState(save);
    m_score.SaveState(save);
    m_instructions.SaveState(save);
    m_complete.SaveState(save);
    m_failure.SaveState(save);
}

// Works in three passes: the saved state's screen is brought up through the normal Show calls, the
// markers are set at once, and then each screen and the clock take their saved values. The last
// pass must follow the Show calls, as several of them restart m_time or play animations from the
// start.
void ChallengeUI::RestoreState(const ChallengeSaveData& save)
{
    ChallengeControl* current = ChallengeControl::GetCurrent() != nullptr ? ChallengeControl::GetCurrent() : m_controller;
    InitSubScreens(current);
    m_state = save.uistate;
    m_map.Hide();
    m_score.Hide();
    m_complete.Hide();
    // The saved challenge again, as the map had chosen it; a record without a choice keeps the map's own. A
    // round already in play is the controller's to restore: set up again here, it would lose its score and time.
    const auto restartChallenge = [this, &save, current]()
    {
        // Has to come before SelectChallenge below, so that the map's choice is in place when the
        // controller selects.
        if (save.currentChallenge >= 0)
        {
            m_map.SetSelectedChallenge(save.currentChallenge);
        }
        if (current != nullptr && current->IsInUi())
        {
            current->SelectChallenge(false, true);
            ChallengeTier* tier = current->GetCurrentTier();
            current->SetCurrentChallenge(tier != nullptr ? tier->GetCurrentChallenge() : nullptr);
            current->SetUpChallenge(true);
        }
    };
    const auto settleModeScreen = []()
    {
        BaseModeControl* mode = GetModeControl();
        if (Vellum::Component* screen = mode != nullptr ? mode->GetScreen() : nullptr)
        {
            // Jumps to the end of the pause animation that ShowComplete or ShowFailure has just
            // started, so a resumed run does not play it again.
            screen->StopAllAnimations(true);
            screen->JumpToAnimationEnd(Vellum::AsciiString("animate_out_pause"), true);
        }
    };
    // A fresh background is hidden; the map, the instructions, the departure for play and the failure
    // (which follows a score) show over it.
    if (m_state == kStateMap || m_state == kStateInstructions || m_state == kStateAnimatingOut ||
        m_state == kStateFailure)
    {
        Parts::SetEnabled(m_background, true);
    }
    switch (m_state)
    {
    case kStateMap:
        ReturnToMap();
        break;
    case kStateScore:
        ShowScore();
        break;
    case kStateInstructions:
        // The challenge is set up before its instructions are shown.
        restartChallenge();
        ShowInstructions();
        break;
    case kStateComplete:
        ShowComplete(ChallengeCompleteInfo{save.finaleScreenFinalTotal, save.finaleScreenFinalRoundScore,
                                           save.finaleScreenSpareLives, save.finaleScreenBonusPerLife});
        settleModeScreen();
        break;
    case kStateFailure:
        ShowFailure();
        settleModeScreen();
        break;
    case kStateAnimatingOut:
        restartChallenge();
        if (current != nullptr && current->IsBonusTier())
        {
            // A bonus tier's challenge leaves from the map without instructions, and its result is the map's:
            // the bonus round starts, not a regular challenge.
            m_state = kStateMap;
            AnimateOut(false);
        }
        else
        {
            // Called for the state it sets: AnimateOut then records kStateInstructions as
            // m_result, just as when a regular challenge leaves in Update.
            ShowInstructions();
            AnimateOut(true);
        }
        break;
    case kStateDone:
        HideAll();
        break;
    default:
        break;
    }
    // Instant, since ShowScore may just have started bursts for lives lost before the save; this
    // clears their listeners and sets the markers directly.
    UpdateMissCounters(true);
    m_map.RestoreState(save);
    m_score.RestoreState(save);
    m_instructions.RestoreState(save);
    m_complete.RestoreState(save);
    m_failure.RestoreState(save);
    // Comes after the switch because ShowScore and AnimateOut set m_time to 0. The background's
    // restarted animation is then brought forward by the saved time instead of playing from its
    // beginning.
    m_time = save.uiTime;
    if (m_background != nullptr)
    {
        m_background->UpdateAnimations(m_time);
        if (auto* control = dynamic_cast<ComponentBackgroundControl*>(Parts::Find(m_background, "@backgroundControl")))
        {
            control->ResetTracking();
        }
    }
}
} // namespace Pulpstrike
