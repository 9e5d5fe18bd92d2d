// The game flow's new game, restart, quit, start from the menus and the resume of a saved game.
#include "game/gametask/gameflow.h"

#include "engine/debug/debugreport.h"
#include "engine/sound/vellumsound.h"
#include "engine/types/asciistring.h"
#include "engine/userinterface/component.h"
#include "engine/userinterface/components/componentbutton.h"
#include "game/components/componentbackgroundcontrol.h"
#include "game/controls/superfruitcontrol.h"
#include "game/controls/superfruitpinata.h"
#include "game/controls/timecontrol.h"
#include "game/core/gamework.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"
#include "game/gametask/gameflow_internal.h"
#include "game/gametask/gametask_internal.h"
#include "game/hud/hud.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/save/savedata.h"
#include "game/screens/mainscreen.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// A restart shortens every splat to at most this life, fading at this rate.
constexpr float kRestartSplatLife = 0.15f;
constexpr float kRestartSplatFade = 0.25f;

// The mode's in-game screen's pause button takes OnPauseButton as its only click callback.
// A name with '@' names the button the screen's data placed: the screen holds it under the name after the '@'.
void BindPauseButton(Vellum::Component* screen, const char* name)
{
    if (name[0] == '@')
    {
        // StartGame passes "pause" and ResumeSavedGame "@pause"; past the '@' both look up the
        // same child name.
        ++name;
    }
    Vellum::ComponentButton* button = dynamic_cast<Vellum::ComponentButton*>(screen->FindChild(name));
    // The cast gives null for a missing child and for a child of another type alike, so both end
    // in the log line and leave the screen without a bound button.
    if (button == nullptr)
    {
        DEBUG_LOG("BindPauseButton> the in-game screen has no button \"%s\"", name);
        return;
    }
    // Emptied before adding, so that callbacks from an earlier binding or from the screen itself
    // do not also run on a press.
    button->m_onButtonPressed.GetListeners().Clear();
    button->m_onButtonPressed.Add(Vellum::Delegate2<void, Vellum::Component*, bool&>(&OnPauseButton));
}

// The in-game screen's background follows the pointer afresh from where it stands.
void ResetBackgroundTracking(Vellum::Component* screen)
{
    // A null screen is accepted because RestoreGameState passes on RebuildModeControl's result
    // unchecked.
    Vellum::Component* found =
        screen != nullptr ? screen->GetComponent(Vellum::AsciiString("@backgroundControl")) : nullptr;
    if (auto* background = dynamic_cast<ComponentBackgroundControl*>(found))
    {
        background->ResetTracking();
    }
}

void HideMainScreen()
{
    if (gameWork.mainScreen != nullptr)
    {
        gameWork.mainScreen->Hide();
    }
}

// A new controller for gameWork.gameMode, restored from the save data; its in-game screen, or null.
Vellum::Component* RebuildModeControl()
{
    CreateModeControl();
    BaseModeControl* mode = GetModeControl();
    if (mode == nullptr)
    {
        return nullptr;
    }
    const SaveData* save = gameWork.saveData;
    const int modeState = save != nullptr ? save->gameStateData.modeState : 0;
    const float modeTime = save != nullptr ? save->gameStateData.modeTime : 0.0f;
    // Without save data the mode is restored from state 0, time 0 and a null save, so every
    // Restore has to cope with that null.
    mode->Restore(modeState, modeTime, save);
    return mode->GetScreen();
}
} // namespace

void StartNewGame()
{
    if (MainScreen* main = gameWork.mainScreen)
    {
        main->SetState(MainScreen::kStateReturning);
        main->SetTransition(0.5f);
    }
    gameWork.score = 0;
    ClearResultsFields();
    gameWork.levelStartCoins = gameWork.coins;
    // Must run while restartPending is still set: ClearPlayfield reads the flag to treat the fruit
    // as dropped. Clearing the flag first would make a restart handle them like the field of a cut
    // bomb.
    ClearPlayfield(false, false);
    KillBombBlasts();
    WaveManager::GetInstance().Reset(true);
    gameWork.menuTransition = 0.0f;
    gameWork.roundOver = false;
    gameWork.restartPending = false;
    HideMainScreen();
}

void RequestRestart()
{
    SuperFruitControl::ResetAll();
    gameWork.restartPending = true;
    // RestartPullIn turns what is left of this into a size. With 0.05 s left the share is 0.5, so
    // bombs and fruit keep 1 - 0.25 = 0.75 of their base scale; at 0 s nothing is left.
    gameWork.restartCountdown = kRestartCountdown;
    WaveManager::GetInstance().SetTimeFactor(1.0f);
    // Keeps a bomb cut or a game over from taking effect during the countdown, since both do
    // nothing while roundOver is set. StartNewGame clears it again.
    gameWork.roundOver = true;
    for (int i = 0; i < GetSplatPoolSize(); ++i)
    {
        SplatEntity* splat = GetSplat(i);
        // Only ever shortens: a splat with 2 s left drops to 0.15 s, one with 0.1 s left keeps its
        // 0.1 s.
        splat->m_life = std::min(splat->m_life, kRestartSplatLife);
        splat->m_fadeRate = kRestartSplatFade;
    }
    if (Vellum::VellumSound* fuse = HeldFuseSound())
    {
        // Only muted; the sound stays held until it is released elsewhere, as GameTaskExit does.
        fuse->SetVolume(0.0f);
    }
}

void QuitToMenu(bool startIdle)
{
    SuperFruitControl::ResetAll();
    WaveManager::GetInstance().SetTimeFactor(1.0f);
    gameWork.roundOver = true;
    // From here ResumeSavedGame returns at once, until StartGame sets the flag again.
    gameWork.resumeGame = false;
    DeleteModeControl();
    if (MainScreen* main = gameWork.mainScreen)
    {
        main->ReturnToMenus(startIdle);
    }
    gameWork.score = 0;
    gameWork.pointerExtra = false;
}

// Unlike QuitToMenu, this leaves resumeGame and the mode controller as they are.
void QuitGame()
{
    if (Vellum::VellumSound* fuse = HeldFuseSound())
    {
        fuse->SetVolume(0.0f);
    }
    gameWork.restartPending = false;
    WaveManager::GetInstance().StopSpawning();
    gameWork.roundOver = true;
    ClearAllSplats();
    ClearPlayfield(true, false);
    KillBombBlasts();
    gameWork.menuTransition = 0.0f;
}

// Uses the controller that already exists and creates none. Without one, or when its Start returns
// no screen, the waves are still reset but nothing is animated or bound.
void StartGame()
{
    gameWork.levelStartCoins = gameWork.coins;
    WaveManager& waves = WaveManager::GetInstance();
    waves.ResetForNewGame();
    waves.Reset(false);
    gameWork.roundOver = true;
    BaseModeControl* mode = GetModeControl();
    Vellum::Component* screen = mode != nullptr ? mode->Start() : nullptr;
    gameWork.resumeGame = true;
    DEBUG_LOG("StartGame> mode %d started", gameWork.gameMode);
    if (screen != nullptr)
    {
        screen->PlayAnimation("animate_in", false);
        BindPauseButton(screen, "pause");
    }
}

void ResumeSavedGame(bool rebuildMode)
{
    if (gameWork.paused || !gameWork.resumeGame)
    {
        return;
    }
    gameWork.menuTransition = 0.0f;
    HideMainScreen();
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->NotifyPauseChanged();
    }
    SuperFruitPinata::PreloadGlyphs();
    if (rebuildMode)
    {
        Vellum::Component* screen = RebuildModeControl();
        // BringUp leaves roundOver set, and the pause test below needs it clear, so a rebuilt game
        // would otherwise not come back paused.
        gameWork.roundOver = false;
        if (screen != nullptr)
        {
            BindPauseButton(screen, "@pause");
            ResetBackgroundTracking(screen);
        }
    }
    // A classic game restored with, say, 1.2 s on its game-over timer is not paused, so the
    // sequence runs on.
    const bool classicCanPause = gameWork.gameMode == 0 && gameWork.gameOverTime == 0.0f;
    const bool challengeCanPause = gameWork.gameMode == 1;
    const BaseModeControl* mode = GetModeControl();
    if (!gameWork.roundOver && (classicCanPause || challengeCanPause) && mode != nullptr && mode->CanPause())
    {
        ShowPauseScreen();
        gameWork.paused = true;
    }
}

void RestoreGameState(int reason, float reasonTime, float transition, float gameOverTime)
{
    if (IsModeTimeUp())
    {
        if (gameWork.saveData != nullptr)
        {
            // Zeroed before RebuildModeControl hands the same save data to the new controller.
            gameWork.saveData->timer = 0.0f;
        }
        if (gameWork.timeControl != nullptr)
        {
            gameWork.timeControl->SetRemaining(0.0f);
        }
    }
    HideMainScreen();
    gameWork.gameOverTime = gameOverTime;
    gameWork.menuTransition = transition;
    // GameOver does nothing while roundOver is set, and BringUp has set it, so it has to be
    // cleared before the call below.
    gameWork.roundOver = false;
    // A save with reason -1 and 1.2 s on the timer stopped in mid-sequence: it skips GameOver and
    // gets a controller instead, and the timer set above carries the sequence on.
    if (reason >= 0 && reasonTime > -1.0f)
    {
        GameOver(reason);
    }
    else if (gameWork.gameMode == 0)
    {
        ResetBackgroundTracking(RebuildModeControl());
    }
    else
    {
        // Outside classic play the controller starts fresh; Restore is not called on it here.
        CreateModeControl();
    }
    SetChallengeBombHit(false);
    if (gameWork.hud != nullptr)
    {
        gameWork.hud->NotifyPauseChanged();
    }
}
} // namespace Pulpstrike
