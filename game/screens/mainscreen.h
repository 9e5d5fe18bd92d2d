// The main menu, gameWork.mainScreen: a persistent HUD control over the UI screen "mainscreen" (the game's
// title), which it acquires through the screen cache. Its menus and transitions come with the game's screens;
// until then a tap on the title starts a classic game.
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
    // State values: going back to the menus, shown in the menus, and hidden.
    static constexpr int kStateReturning = 0;
    static constexpr int kStateMenu = 1;
    static constexpr int kStateHidden = 18;

    // Acquires "mainscreen" visible through gameWork.screenCache. Without a cache or a screen the failure is
    // reported by them and the main screen stays hidden.
    void Init() override;
    // Stays through the new game's HUD::CloseAll: the game keeps it for the whole game task.
    bool Close() override { return false; }
    // Hides the UI screen (state 18); Show brings it back (state 1).
    void Hide();
    void Show();

    // In the menus, a pointer press on the title (in the UI's pointer position) hides the screen and starts a
    // classic game.
    void Update(float dt) override;
    // The flows' return to the menus: state 0 with the transition value 0.5, then shown again (menuTransition
    // back to -1); startIdle starts the idle animation.
    void ReturnToMenus(bool startIdle);
    // The preferred social network changed: the network button shows the new one once the menus have it;
    // until then the refresh is only counted.
    void RefreshNetwork() { ++m_networkRefreshes; }
    int GetNetworkRefreshCount() const { return m_networkRefreshes; }

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    float GetTransition() const { return m_transition; }
    void SetTransition(float value) { m_transition = value; }
    Vellum::Component* GetScreen() const { return m_screen; }

private:
    Vellum::Component* m_screen = nullptr; // the UI manager's
    int m_state = kStateHidden;
    float m_transition = 0.0f;
    int m_networkRefreshes = 0;
};
} // namespace Pulpstrike
