// The results the game flow puts at the HUD's back when a game ends. Until the menu screens arrive this is a
// logged HUD control without a screen of its own: the first tap after it appeared returns to the menus.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Pulpstrike
{
// Owned by the HUD once added. Main thread only.
class ResultsScreen : public HUDControl
{
public:
    // Logs "ResultsScreen::Init> the game is over (score N)".
    void Init() override;
    // A pointer press this frame (gameWork.pointerPressed) quits to the menus with the idle animation, once.
    void Update(float dt) override;
    bool HasQuit() const { return m_quit; }

private:
    bool m_quit = false;
};
} // namespace Pulpstrike
