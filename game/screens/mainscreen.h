// The title menu, gameWork.mainScreen: the hub every other menu screen is reached from. It shows the UI
// screen "mainscreen", binds its menu fruit and buttons, opens the next screen once its out-animation has
// started, keeps the menu blend (gameWork.menuTransition) settled while the menu is up, polls for news and
// performs the quit. Exactly one exists: the game task makes it on its first entry, keeps it for the whole
// run (not owned by the HUD) and deletes it at its exit. It draws nothing itself.
#pragma once

#include "game/hud/hudcontrolscreen.h"

namespace Vellum
{
class Component;
}

namespace Pulpstrike
{
// Main thread only. Other screens steer it through SetState: 8 rebuilds the menu, 18 hides it, 0 returns to
// it.
class MainScreen : public HUDControlScreen
{
public:
    // The UI screen's name.
    static constexpr const char* kScreenName = "mainscreen";
    // The menu states.
    static constexpr int kStateReturning = 0; // the intro: the blend settles, then idle
    static constexpr int kStateMenu = 1;      // idle
    static constexpr int kStateShopOpening = 4;
    static constexpr int kStateRebuild = 8;
    static constexpr int kStateModeOpening = 14;
    static constexpr int kStateExtrasOpening = 15;
    static constexpr int kStateHidden = 18;
    static constexpr int kStateQuitRequested = 22;
    static constexpr int kStateQuitting = 23;
    // The news request's hold-off: counted down by kNewsHoldOffStep per idle update.
    static constexpr float kNewsHoldOff = 60.0f;
    static constexpr float kNewsHoldOffStep = 0.013f;
    // Seconds the intro holds the blend at 0 after a return to the menu.
    static constexpr float kIntroHold = 0.5f;

    // Builds the menu, then plays "start_idle".
    MainScreen();
    ~MainScreen() override;

    void Init() override { Reset(); }
    void Release() override;
    // Stays through the HUD's close-all: the game keeps it for the whole game task.
    bool Close() override { return false; }
    void Update(float dt) override;

    // (Re)acquires "mainscreen" and wires it: the handlers, the news and new-item badges, "animate_in".
    void Build();
    // Plays the looping idle "start_idle" when there is a screen.
    void PlayStartIdle();
    // Moves the control off screen, state 18, and lets go of the UI screen (disabled and reset).
    void Hide();
    // The game flow's return to the menu: state 0 with the intro hold, the menu rebuilt, "start_idle" with
    // startIdle.
    void ReturnToMenus(bool startIdle);
    // The preferred social network changed: nothing in the menu depends on it; counted for tests.
    void RefreshNetwork() { ++m_networkRefreshes; }
    int GetNetworkRefreshCount() const { return m_networkRefreshes; }

    // What the stash fruit opens (the shop's maker, the shop screen unless a test sets another); without one
    // the menu is rebuilt.
    using ScreenFactory = HUDControl* (*)();
    static void SetShopFactory(ScreenFactory factory);

    int GetState() const { return m_state; }
    void SetState(int state) { m_state = state; }
    float GetIntroTimer() const { return m_introTimer; }
    void SetIntroTimer(float seconds) { m_introTimer = seconds; }
    // The older names of the intro timer.
    float GetTransition() const { return m_introTimer; }
    void SetTransition(float value) { m_introTimer = value; }
    int GetSavedState() const { return m_savedState; }
    bool IsNewsRequestActive() const { return m_newsRequestActive; }
    bool IsNewsCheckPending() const { return m_newsCheckPending; }
    Vellum::Component* GetScreen() const { return m_screen; }

    // The handlers Build binds.
    void OnNewGame(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnStash(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnExtras(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnMoreGames(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnPrivacy(Vellum::Component* button, bool& handled);
    void OnQuit(Vellum::Component* button, bool& handled);
    void OnNews(Vellum::Component* button, bool& handled);

private:
    void AnimateOut(bool& handled);
    void UpdateIntro(float dt);
    void UpdateIdle();
    // Shows child at path exactly while shown is set.
    void ShowChild(const char* path, bool shown);

    bool m_newsRequestActive = false;
    bool m_newsCheckPending = true;
    float m_newsHoldOff = 0.0f;
    int m_state = kStateReturning;
    int m_savedState = 0;
    float m_introTimer = 0.0f;
    int m_networkRefreshes = 0;
};
} // namespace Pulpstrike
