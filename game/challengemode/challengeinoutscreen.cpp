// The screens between challenges that animate in and then out.
#include "game/challengemode/challengeinoutscreen.h"

#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeuiparts.h"

namespace Pulpstrike
{
namespace Parts = ChallengeUIParts;

void ChallengeInOutScreen::Init(ChallengeControl* controller)
{
    Acquire(m_screenName, controller);
}

// A call makes at most one state change, so "animate_out" is first tested on the call after it was
// started.
void ChallengeInOutScreen::Update()
{
    m_time += 1.0f / 60.0f;
    if (m_state == kStateAnimatingIn && !Parts::IsPlaying(m_screen, "animate_in"))
    {
        m_state = kStateLeaving;
        Parts::Play(m_screen, "animate_out");
        m_time = 0.0f;
        // The state has already moved on, so this branch can't run again and Quit is called once
        // per showing.
        if (m_endsRun && m_controller != nullptr)
        {
            m_controller->Quit();
        }
    }
    else if (m_state == kStateLeaving && !Parts::IsPlaying(m_screen, "animate_out"))
    {
        m_state = kStateGone;
    }
}
} // namespace Pulpstrike
