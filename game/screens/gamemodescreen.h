// The mode choice behind the main menu's new-game fruit: the UI screen "gamemode" with three fruit, the
// classic game ("desperado"), the challenge game ("bandito", first chapter) and back. A choice replaces the
// mode controller, starts the new game once and eases the menu blend (gameWork.menuTransition) from the menu
// (-1) to play (0); once the blend has settled the game is in play (gameWork.roundOver clear) and the main
// screen is hidden, and the screen finishes when its "animate_out" has ended too. Made per visit by the
// main screen; the HUD owns and deletes it.
#pragma once

#include "game/hud/hudcontrolscreen.h"

namespace Pulpstrike
{
// Main thread only.
class GameModeScreen : public HUDControlScreen
{
public:
    static constexpr const char* kScreenName = "gamemode";
    static constexpr int kStateComingIn = 0;
    static constexpr int kStateShown = 2;
    static constexpr int kStateClassic = 3;
    static constexpr int kStateChallenge = 5;
    static constexpr int kStateBack = 14;

    // unused: the main screen passes 0.
    explicit GameModeScreen(int unused);
    ~GameModeScreen() override;

    void Init() override { Reset(); }
    void Release() override;
    void Update(float dt) override;
    // The screen has come in.
    bool IsShown() const { return m_blend > 0.999f; }
    // Starts play with the controller the choice made (StartGame).
    virtual void BeginPlay();

    void Build();
    void OnBack(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnClassic(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);
    void OnChallenge(Vellum::Component* fruit, const Vellum::AsciiString& name, bool& handled);

    int GetState() const { return m_state; }
    float GetBlend() const { return m_blend; }
    bool HasStartedPlay() const { return m_playStarted; }

private:
    // A choice made in this visit already (a mode or back): later choices are ignored.
    bool HasChosen() const;
    // False when a choice of this visit already stands.
    bool ChooseMode(int state, int mode);
    void UpdateGoingToPlay();

    float m_blend = 0.0f;
    int m_state = kStateComingIn;
    bool m_playStarted = false;
    bool m_menuHidden = false;
    bool m_outDone = false; // "animate_out" of a mode choice has ended
};
} // namespace Pulpstrike
