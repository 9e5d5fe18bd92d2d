// The pause menu over a game in play: the UI screen "pause" with continue, retry and quit, and the three
// audio toggles (sound effects, music, voice-over), which change the options at once; the game task writes
// them to the save file as "soundOff", "musicOff" and "voOff". The game flow makes it when the player pauses
// and when a saved game resumes behind a pause; the HUD owns and deletes it.
#pragma once

#include "game/hud/hudcontrolscreen.h"

namespace Pulpstrike
{
// Main thread only.
class PauseScreen : public HUDControlScreen
{
public:
    static constexpr const char* kScreenName = "pause";
    static constexpr int kStateOpen = 3;
    static constexpr int kStateContinuing = 4;
    static constexpr int kStateRetrying = 5;
    static constexpr int kStateExitFlashDone = 6;
    static constexpr int kStateQuitting = 7;
    // The pause ended by other means (the pause key): the menu only goes away.
    static constexpr int kStateLeaving = 9;
    // Play shorter than this (seconds) before a retry counts "retries_in_a_row".
    static constexpr float kQuickRetryTime = 10.5f;

    // Builds the menu.
    PauseScreen();
    ~PauseScreen() override;

    // Logs "PauseScreen::Init> the game is paused"; the in-game screen plays "animate_out_pause" and every
    // playing effect pauses.
    void Init() override;
    void Release() override;
    void Update(float dt) override;
    // Stays through the HUD's close-all.
    bool Close() override { return false; }

    void Build();
    void OnQuit(Vellum::Component* button, bool& handled);
    void OnContinue(Vellum::Component* button, bool& handled);
    void OnRetry(Vellum::Component* button, bool& handled);
    void OnSoundToggle(bool& on);
    void OnMusicToggle(bool& on);
    void OnVoToggle(bool& on);
    void OnExitFlash(Vellum::Component* component, const Vellum::AsciiString& animation, bool& handled);

    int GetState() const { return m_state; }

private:
    // The in-game screen of the mode controller, or null.
    static Vellum::Component* ModeScreen();
    // The sounds and the in-game screen come back.
    void ResumePlayScreen();
    // After the flash: the challenge run ends, the game is saved without resume state, the field is
    // cleared and the main menu comes back.
    void LeaveToMenu();

    int m_state = kStateOpen;
};
} // namespace Pulpstrike
