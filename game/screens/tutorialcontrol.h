// The first game's hints, gameWork.tutorialControl: a HUD control that shows nothing yet.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
// Main thread only.
class TutorialControl : public HUDControl
{
public:
    void Init() { m_initialised = true; }
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
} // namespace Pulpstrike
