// The first game's hints, gameWork.tutorialControl: a HUD control that shows nothing yet.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
// Main thread only.
class TutorialControl : public HUDControl
{
public:
    void Init() override { m_initialised = true; }
    // Stays through the new game's HUD::CloseAll: gameWork keeps it for the whole game task.
    bool Close() override { return false; }
    bool IsInitialised() const { return m_initialised; }

private:
    bool m_initialised = false;
};
} // namespace Pulpstrike
