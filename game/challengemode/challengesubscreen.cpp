// The challenge UI's screens between challenges: their shared screen handling.
#include "game/challengemode/challengesubscreen.h"

#include "game/challengemode/challengeuiparts.h"

namespace Pulpstrike
{
namespace Parts = ChallengeUIParts;

// Gives back the screen that Acquire stored; m_screen is still null if a derived class never
// called it.
ChallengeSubScreen::~ChallengeSubScreen()
{
    Parts::Release(m_screen);
}

void ChallengeSubScreen::Acquire(const char* screenName, ChallengeControl* controller)
{
    m_screen = Parts::AcquireHidden(screenName);
    // OnSkip is virtual, so the press reaches a derived screen's override even though the base
    // method is named here.
    Parts::BindPress(m_screen, "skipButton", this, &ChallengeSubScreen::OnSkip);
    m_controller = controller;
}

Vellum::Component* ChallengeSubScreen::Find(const char* path) const
{
    return Parts::Find(m_screen, path);
}

void ChallengeSubScreen::OnSkip(Vellum::Component* button, bool& handled)
{
    (void)button;
    handled = true;
}

// Only the screen is switched off; state and time keep their values.
void ChallengeSubScreen::Hide()
{
    Parts::SetEnabled(m_screen, false);
}
} // namespace Pulpstrike
