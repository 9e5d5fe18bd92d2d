// A screen between challenges that comes and goes by itself: it plays its "animate_in", then its
// "animate_out", and is gone; its skip button cannot cut it short. The instructions and the run's failure
// screen are such screens.
#pragma once

#include "game/challengemode/challengesubscreen.h"

namespace Pulpstrike
{
class ChallengeControl;

// Owned by the challenge UI. Main thread only; a missing screen is skipped.
class ChallengeInOutScreen : public ChallengeSubScreen
{
public:
    // The states; a saved game keeps the number.
    static constexpr int kStateAnimatingIn = 0;
    static constexpr int kStateLeaving = 1;
    static constexpr int kStateGone = 2;

    // Takes the screen (hidden) from the screen cache and binds its skip button.
    void Init(ChallengeControl* controller);
    // One fixed step of 1/60 s: the time advances; once "animate_in" has finished (children included) the
    // screen starts "animate_out" from time 0 (and, when it ends the run, the controller's Quit), and once
    // "animate_out" has finished it is gone.
    void Update();

protected:
    // endsRun: leaving ends the run through the controller.
    ChallengeInOutScreen(const char* screenName, bool endsRun)
        : ChallengeSubScreen(kStateGone), m_screenName(screenName), m_endsRun(endsRun)
    {
    }

private:
    const char* m_screenName;
    bool m_endsRun;
};
} // namespace Pulpstrike
