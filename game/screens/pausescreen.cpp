// The pause menu: continue, retry, quit through the white flash, and the audio toggles.
#include "game/screens/pausescreen.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/component.h"
#include "game/core/gamehelpers.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/core/screencache.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/screens/menuwiring.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"

namespace Pulpstrike
{
namespace
{
// Runs the pause menu as a small state machine. The button handlers accept the player's choice
// while the menu is open, record it in m_state and start an exit animation; Update waits for that
// animation and then asks the game task to resume or restart. Quitting has an extra stage: the
// white flash ends, OnExitFlash moves the state on, and the next Update saves and clears the field
// before the last animation finishes. If the pause ends some other way, Update notices it and only
// takes the menu away.
const Vellum::AsciiString& ScreenName()
{
    static const Vellum::AsciiString s_name(PauseScreen::kScreenName);
    return s_name;
}

} // namespace

PauseScreen::PauseScreen()
{
    Build();
}

PauseScreen::~PauseScreen()
{
    PauseScreen::Release();
}

void PauseScreen::Release()
{
    m_texture = nullptr;
}

void PauseScreen::Build()
{
    // The state is set before the buttons are bound, since their handlers test it.
    m_state = kStateOpen;
    m_screen = gameWork.screenCache != nullptr ? gameWork.screenCache->AcquireScreen(kScreenName, true) : nullptr;
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Vellum::AsciiString("animate_in"), true);
    }
    BindButton(m_screen, "animation_wrapper.quit", ButtonHandler(this, &PauseScreen::OnQuit));
    BindButton(m_screen, "animation_wrapper.continue", ButtonHandler(this, &PauseScreen::OnContinue));
    BindButton(m_screen, "animation_wrapper.retry", ButtonHandler(this, &PauseScreen::OnRetry));
    // Each row ties a toggle to its handler and to the option's present value, so a new audio
    // option needs only one more row.
    const struct
    {
        const char* path;
        void (PauseScreen::*handler)(bool&);
        bool on;
    } toggles[] = {
        {"animation_wrapper.audio.sound_toggle", &PauseScreen::OnSoundToggle, gameWork.soundOn},
        {"animation_wrapper.audio.music_toggle", &PauseScreen::OnMusicToggle, gameWork.musicOn},
        {"animation_wrapper.audio.vo_toggle", &PauseScreen::OnVoToggle, gameWork.voOn},
    };
    for (const auto& toggle : toggles)
    {
        if (BindToggle(m_screen, toggle.path, ToggleHandler(this, toggle.handler)) != nullptr)
        {
            // Shows the saved choice without raising the toggle's event; otherwise opening the
            // menu would apply the options again.
            SetToggle(m_screen, toggle.path, toggle.on);
        }
    }
}

Vellum::Component* PauseScreen::ModeScreen()
{
    BaseModeControl* mode = GetModeControl();
    // There may be no mode controller, so callers have to test the result.
    return mode != nullptr ? mode->GetScreen() : nullptr;
}

void PauseScreen::Init()
{
    DEBUG_LOG("PauseScreen::Init> the game is paused");
    if (Vellum::Component* screen = ModeScreen())
    {
        screen->PlayAnimation(Vellum::AsciiString("animate_out_pause"), true);
    }
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->PauseAll();
    }
    Reset();
}

// Shared by the continue button and by a pause that ended elsewhere. Sounds resume even when no
// in-game screen exists.
void PauseScreen::ResumePlayScreen()
{
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->ResumeAll();
    }
    if (Vellum::Component* screen = ModeScreen())
    {
        screen->PlayAnimation(Vellum::AsciiString("animate_in_pause"), true);
        ResetBackgroundTracking(screen, "backgroundControl");
    }
}

void PauseScreen::OnContinue(Vellum::Component* button, bool& handled)
{
    (void)button;
    (void)handled;
    if (m_state == kStateOpen)
    {
        // Leaving kStateOpen keeps Update from treating the end of the pause as the pause key's
        // doing and resuming the play screen twice.
        m_state = kStateContinuing;
        if (gameWork.gameSound != nullptr)
        {
            gameWork.gameSound->PlaySFX("Unpause", 0.0f, 1.0f, SoundFinishedCallback(), 0.0f);
        }
        ResumePlayScreen();
        // A game restored from the save goes on with random numbers seeded from the clock, while
        // one merely paused keeps its sequence. The flag is cleared afterwards, so a later pause
        // of the same game does not reseed.
        if (gameWork.resumedFromSave)
        {
            ReseedSharedRandom();
        }
        gameWork.resumedFromSave = false;
    }
    PlayScreenAnimation(ScreenName(), Vellum::AsciiString("animate_out"), false, false);
}

void PauseScreen::OnRetry(Vellum::Component* button, bool& handled)
{
    (void)button;
    (void)handled;
    if (m_state != kStateOpen)
    {
        return;
    }
    // The time is read before the new game starts. A retry at 10.4 seconds counts and one at 10.5
    // does not. The statistic is a lifetime one, so the reset of the per-game statistics below
    // does not touch it.
    if (gameWork.gameTime < kQuickRetryTime)
    {
        AddMenuStat("retries_in_a_row", true);
    }
    CreateModeControl();
    ReseedSharedRandom();
    gameWork.resumedFromSave = false;
    ResetGameStats();
    ClearResumeState();
    m_state = kStateRetrying;
    GetGameTaskCalls().StartGame();
    PlayScreenAnimation(ScreenName(), Vellum::AsciiString("animate_out"), false, false);
}

void PauseScreen::OnQuit(Vellum::Component* button, bool& handled)
{
    (void)button;
    handled = true;
    if (m_state != kStateOpen)
    {
        return;
    }
    MusicPlayer::GetInstance().Play("Music-menu");
    ResetGameStats();
    ClearResumeState();
    // Must be set before the flash can end, because OnExitFlash ignores an end that arrives in
    // another state.
    m_state = kStateQuitting;
    gameWork.resumedFromSave = false;
    Vellum::Component* flash = m_screen != nullptr ? m_screen->GetComponent(Vellum::AsciiString("whiteflash")) : nullptr;
    if (m_screen != nullptr)
    {
        m_screen->PlayAnimation(Vellum::AsciiString("animate_exit"), true);
    }
    if (flash != nullptr && flash->HasAnimation(Vellum::AsciiString("animate_exit")))
    {
        // The screen comes from a cache and may be reused; clearing commands and listeners leaves
        // this page's handler as the only one.
        flash->m_onAnimationFinishedEvent.ClearCommands();
        flash->m_onAnimationFinishedEvent.GetListeners().Clear();
        flash->m_onAnimationFinishedEvent.Add(this, &PauseScreen::OnExitFlash);
        return;
    }
    // Without the flash the quit goes on at once rather than waiting for an end that never comes.
    DEBUG_WARNING("PauseScreen::OnQuit> the pause screen has no \"whiteflash\" with \"animate_exit\"; quitting "
                  "without the flash");
    bool ignored = false;
    // Passes the name and relies on the state that OnExitFlash tests, so both paths go through the
    // same code.
    OnExitFlash(flash, Vellum::AsciiString("animate_exit"), ignored);
}

void PauseScreen::OnExitFlash(Vellum::Component* component, const Vellum::AsciiString& animation, bool& handled)
{
    (void)component;
    if (!(animation == Vellum::AsciiString("animate_exit")) || m_state != kStateQuitting)
    {
        return;
    }
    PlayScreenAnimation(ScreenName(), Vellum::AsciiString("animate_exit2"), false, false);
    // Only the state changes here; the save and the clearing of the field wait for Update instead
    // of running inside the flash's event.
    m_state = kStateExitFlashDone;
    handled = true;
}

void PauseScreen::LeaveToMenu()
{
    // A challenge gives the player's own background back first, so that the save keeps it equipped.
    if (BaseModeControl* mode = GetModeControl())
    {
        mode->Shutdown();
    }
    // Back to quitting, so that LeaveToMenu runs once and the end of "animate_exit2" reaches the
    // quitting case in Update.
    m_state = kStateQuitting;
    // Saved after the mode's shutdown and before the field is cleared.
    SaveGameWithoutResume();
    GetGameTaskCalls().ClearPlayfield(true, true);
    GetGameTaskCalls().QuitToMenu(true);
}

void PauseScreen::Update(float dt)
{
    if (m_state == kStateOpen && gameWork.paused && BackRequested())
    {
        // The back key on the open pause menu is its continue.
        bool handled = false;
        // This moves the state to continuing, so the pause-key branch below is skipped in the same
        // pass.
        OnContinue(nullptr, handled);
    }
    if (m_state == kStateOpen && !gameWork.paused)
    {
        // The pause key resumed the game: the menu only goes away.
        m_state = kStateLeaving;
        ResumePlayScreen();
        PlayScreenAnimation(ScreenName(), Vellum::AsciiString("animate_out"), true, true);
        // An end noted before now belongs to an earlier animation and must not count for this one.
        m_animationDone = false;
    }
    HUDControlScreen::Update(dt);
    // Tested ahead of the animation check, because the save and the menu's return do not wait for
    // "animate_exit2" to finish.
    if (m_state == kStateExitFlashDone)
    {
        LeaveToMenu();
    }
    if (!m_animationDone)
    {
        return;
    }
    m_animationDone = false;
    switch (m_state)
    {
    case kStateContinuing:
    case kStateQuitting:
        // Continue and quit end alike: the game task is asked to lift the pause, then this control
        // reports itself finished.
        GetGameTaskCalls().RequestResume();
        m_finished = true;
        break;
    case kStateRetrying:
        // A retry lifts the pause itself and asks for a restart where the case above asks for a
        // resume.
        gameWork.paused = false;
        SaveGameWithoutResume();
        GetGameTaskCalls().RequestRestart();
        m_finished = true;
        break;
    // The opening animation's end and the pause-key exit land here; neither needs a request, as
    // the game is still paused or already running.
    default:
        break;
    }
}

void PauseScreen::OnSoundToggle(bool& on)
{
    SetSoundOption(on);
}

void PauseScreen::OnMusicToggle(bool& on)
{
    SetMusicOption(on);
}

void PauseScreen::OnVoToggle(bool& on)
{
    SetVoiceOption(on);
}
} // namespace Pulpstrike
