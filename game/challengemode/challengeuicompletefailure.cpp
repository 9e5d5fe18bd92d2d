// The run's failure screen.
#include "game/challengemode/challengeuicompletefailure.h"

#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeuiparts.h"
#include "game/challengemode/componentchallengetotalscore.h"
#include "game/save/challengesavedata.h"

namespace Pulpstrike
{
namespace Parts = ChallengeUIParts;

namespace
{
// The counters' records name the text type as their parent, so the type test cannot find them.
ComponentChallengeTotalScore* AsTotal(Vellum::Component* component)
{
    // A dynamic_cast of null gives null, so a missing component and one of another type look the
    // same to the callers, which test only the result.
    return dynamic_cast<ComponentChallengeTotalScore*>(component);
}
} // namespace

// Fill runs before the animation starts, so the counter is already back at 0 with its new target
// when the screen begins to appear.
void ChallengeUICompleteFailure::Show()
{
    Parts::SetEnabled(m_screen, true);
    Fill();
    m_time = 0.0f;
    Parts::Play(m_screen, "animate_in");
    m_state = kStateAnimatingIn;
}

void ChallengeUICompleteFailure::Fill()
{
    Parts::Enable(m_screen, "scoreContainer", true);
    if (ComponentChallengeTotalScore* total = AsTotal(Find("@scoreCounterTotal")))
    {
        // Counts up from 0 to the run's total.
        total->SetDisplayedScore(0.0f);
        total->SetTarget(m_controller != nullptr ? m_controller->GetRunStats().GetTotal() : 0);
    }
}

void ChallengeUICompleteFailure::SaveState(ChallengeSaveData& save) const
{
    save.finaleFailScreenState = m_state;
    save.finaleFailScreenTime = m_time;
    // The counter is looked up again at each use instead of being kept in a field; when it is not
    // found, 0 is saved.
    const ComponentChallengeTotalScore* total = AsTotal(Find("@scoreCounterTotal"));
    save.finaleFailScreenDisplayScore = total != nullptr ? total->GetDisplayedScore() : 0.0f;
}

// Neither enables the screen nor gives the counter a target, so it relies on Show having run
// first. The displayed score is set afterwards because Fill, called by Show, puts it back to 0. In
// a state other than animating in or leaving, no animation is restarted and only the saved time is
// applied.
void ChallengeUICompleteFailure::RestoreState(const ChallengeSaveData& save)
{
    m_state = save.finaleFailScreenState;
    if (m_state == kStateAnimatingIn)
    {
        Parts::StopAll(m_screen);
        Parts::Play(m_screen, "animate_in");
    }
    else if (m_state == kStateLeaving)
    {
        Parts::StopAll(m_screen);
        Parts::Play(m_screen, "animate_out");
    }
    if (ComponentChallengeTotalScore* total = AsTotal(Find("@scoreCounterTotal")))
    {
        total->SetDisplayedScore(save.finaleFailScreenDisplayScore);
    }
    m_time = save.finaleFailScreenTime;
    if (m_screen != nullptr)
    {
        m_screen->UpdateAnimations(m_time);
    }
}
} // namespace Pulpstrike
