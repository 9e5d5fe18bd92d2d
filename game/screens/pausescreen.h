// The pause menu the game flow puts at the HUD's back while a game is paused. Until the menu screens arrive
// this is a logged HUD control without a screen of its own: the pause key resumes, and the control leaves the
// HUD when the pause ends.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
// Owned by the HUD once added. Main thread only.
class PauseScreen : public HUDControl
{
public:
    // Logs "PauseScreen::Init> the game is paused".
    void Init() override;
    // Finished once the game runs again: the HUD drops it.
    void Update(float dt) override;
};
} // namespace Pulpstrike
