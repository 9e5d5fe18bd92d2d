// The main menu, gameWork.mainScreen: a persistent HUD control over the UI screen "mainscreen" (the game's
// title), which it acquires through the screen cache. Its menus and transitions come with the game's screens.
#pragma once

#include "game/hud/hudcontrol.h"

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// Main thread only.
class MainScreen : public HUDControl
{
public:
    // The UI screen's name.
    static constexpr const char* kScreenName = "mainscreen";
    // State values: shown in the menus, and hidden.
    static constexpr int kStateMenu = 1;
    static constexpr int kStateHidden = 18;

    // Acquires "mainscreen" visible through gameWork.screenCache. Without a cache or a screen the failure is
    // reported by them and the main screen stays hidden.
    void Init();
    // Hides the UI screen (state 18); Show brings it back (state 1).
    void Hide();
    void Show();

    // The preferred social network changed: the network button shows the new one once the menus have it;
    // until then the refresh is only counted.
    void RefreshNetwork() { ++m_networkRefreshes; }
    int GetNetworkRefreshCount() const { return m_networkRefreshes; }

    int GetState() const { return m_state; }
    Vellum::Component* GetScreen() const { return m_screen; }

private:
    Vellum::Component* m_screen = nullptr; // the UI manager's
    int m_state = kStateHidden;
    int m_networkRefreshes = 0;
};
} // namespace Pulpstrike
