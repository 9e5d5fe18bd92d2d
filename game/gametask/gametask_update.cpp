// The game task's update: every per-frame service in its fixed order, and the game's time scaling.
#include "engine/input/inputmanager.h"
#include "engine/network/networkmanager.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "engine/sound/soundmanager.h"
#include "engine/sound/vellumsound.h"
#include "engine/userinterface/userinterfacemanager.h"
#include "game/challengemode/challengecontrol.h"
#include "game/controls/superfruitpinata.h"
#include "game/core/fruitcamera.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/core/steptrace.h"
#include "game/debug/developermenu.h"
#include "game/debug/observer.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/slashghosts.h"
#include "game/entities/splatpool.h"
#include "game/gametask/frontend.h"
#include "game/gametask/gameflow.h"
#include "game/gametask/gametask_internal.h"
#include "game/gametask/inputactions.h"
#include "game/hud/hud.h"
#include "game/items/itemmanager.h"
#include "game/modes/basemodecontrol.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/save/savedata.h"
#include "game/sound/gamesound.h"
#include "game/sound/musicplayer.h"
#include "game/sound/vomanager.h"
#include "game/utils/particlemanager.h"
#include "game/wavemanager/wavemanager.h"

#include <algorithm>

namespace Pulpstrike
{
namespace
{
// The UI's update groups: every group, and the pause menu's alone.
constexpr Vellum::u32 kUpdateAllGroups = 0xFFFFFFFFu;
constexpr Vellum::u32 kUpdatePauseGroup = 2;
// The HUD's fixed step during the game-over slow motion, in seconds.
constexpr float kHudSlowMotionStep = 1.0f / 60.0f;
// The music of the menus, asked for once per run.
constexpr const char* kMenuMusicTrack = "Music-menu";
// The bomb fuse's looping effect, and the fast-forward's cap during the game-over sequence.
constexpr const char* kFuseEffect = "Bomb-Fuse";
constexpr float kMaxTimeScale = 5.0f;

void SetHasGameState(bool value)
{
    if (gameWork.saveData != nullptr)
    {
        gameWork.saveData->hasGameState = value;
    }
}

// The game-over sequence's frame: the timer runs (twice as fast in a challenge before its screen is in), the
// camera runs backwards before 1.55 s and at double speed after, and the play field stands still. A bomb cut
// in challenge mode runs it without slow motion and without telling the classic mode.
void UpdateGameOverTimer(float dt, float& cameraTime, float& entityTime)
{
    const bool challengeBomb = IsChallengeBombHit();
    if (!challengeBomb)
    {
        gameWork.slowMotionStep = true;
    }
    const float previous = gameWork.gameOverTime;
    gameWork.gameOverTime -= dt;
    if (gameWork.gameMode == 1 && gameWork.menuTransition < 1.0f)
    {
        gameWork.gameOverTime -= dt;
    }
    if (gameWork.gameOverTime <= kGameOverStepTime)
    {
        GameOverStep(previous);
        cameraTime *= 2.0f;
    }
    else
    {
        cameraTime = -cameraTime;
    }
    if (gameWork.gameOverTime <= kGameOverClearTime && previous > kGameOverClearTime && !gameWork.roundOver &&
        !challengeBomb)
    {
        if (OriginalModeControl* classic = GetOriginalModeControl())
        {
            classic->GameOverBegin();
        }
    }
    gameWork.gameOverTime = std::max(0.0f, gameWork.gameOverTime);
    entityTime = 0.0f;
}

// The sound manager and the game's players; the menu music is asked for once per run, on the first update
// in the menus with music on.
void UpdateAudio(float dt)
{
    GameTaskState& state = TaskState();
    Vellum::SoundManager::GetInstance()->Update(dt);
    if (gameWork.gameSound != nullptr)
    {
        gameWork.gameSound->Update();
    }
    if (gameWork.voManager != nullptr)
    {
        gameWork.voManager->Update(dt);
    }
    MusicPlayer::GetInstance().Update(dt);
    // The equipped blade's queued sounds and swipe loop.
    ItemManager::GetInstance().Update(dt);
    if (gameWork.musicOn && gameWork.menuTransition < 0.0f && state.menuMusicStarted == 0)
    {
        SuperFruitPinata::PreloadGlyphs();
        MusicPlayer::GetInstance().SetTrack(kMenuMusicTrack);
        state.menuMusicStarted = 1;
    }
    UpdateNotificationDelay(dt);
}

void UpdateHud(float hudTime)
{
    if (gameWork.hud == nullptr)
    {
        return;
    }
    if (!gameWork.slowMotionStep || hudTime <= 0.0f)
    {
        gameWork.hud->Update(gameWork.slowMotionStep ? 0.0f : hudTime);
        return;
    }
    for (float remaining = hudTime; remaining > 0.0f; remaining -= kHudSlowMotionStep)
    {
        gameWork.hud->Update(std::min(remaining, kHudSlowMotionStep));
    }
}

// The bomb fuse's loop follows the highest bomb that can still go off: silent without one, louder up to 100
// units above the screen's bottom.
void UpdateFuse()
{
    GameTaskState& state = TaskState();
    // A fuse whose channel was freed since the last frame is forgotten first (state.fuseSound becomes null).
    HeldFuseSound();
    const float level = gameWork.roundOver ? 0.0f : GetHighestBombLevel();
    // The challenge controller's screens between rounds (its state 3) silence the fuse too.
    const ChallengeControl* challenge = ChallengeControl::GetCurrent();
    const bool betweenRounds = challenge != nullptr && challenge->IsInUi();
    if (level > 0.0f && !gameWork.paused && !betweenRounds && gameWork.gameSound != nullptr)
    {
        if (state.fuseSound == nullptr)
        {
            state.fuseSound = gameWork.gameSound->PlaySFX(kFuseEffect, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
        }
        else if (!state.fuseSound->IsPlaying())
        {
            gameWork.gameSound->Release(state.fuseSound, kFuseEffect);
            state.fuseSound = gameWork.gameSound->PlaySFX(kFuseEffect, 1.0f, 1.0f, SoundFinishedCallback(), 0.0f);
        }
        if (state.fuseSound != nullptr)
        {
            state.fuseSound->SetVolume(gameWork.gameSound->GetEffectsLevel() * std::clamp(level / 100.0f, 0.0f, 1.0f));
        }
        return;
    }
    if (state.fuseSound != nullptr)
    {
        state.fuseSound->SetVolume(0.0f);
    }
}

// A restart pulls the field in over its countdown, then starts the new game.
void UpdateRestart(float dt)
{
    if (!gameWork.restartPending)
    {
        return;
    }
    if (gameWork.restartCountdown > 0.0f)
    {
        RestartPullIn();
        gameWork.restartCountdown -= dt;
    }
    else
    {
        StartNewGame();
        gameWork.restartCountdown = 0.0f;
    }
}
} // namespace

Vellum::VellumSound* HeldFuseSound()
{
    GameTaskState& state = TaskState();
    if (state.fuseSound != nullptr && gameWork.gameSound != nullptr &&
        !gameWork.gameSound->Holds(state.fuseSound, kFuseEffect))
    {
        state.fuseSound = nullptr;
    }
    return state.fuseSound;
}

void GameTaskUpdate(float dt, bool active)
{
    GameTaskState& state = TaskState();
    // 1. A waiting unlock pop-up joins the HUD.
    TraceStep("notification");
    if (state.pendingNotification != nullptr && gameWork.hud != nullptr)
    {
        gameWork.hud->AddControl(state.pendingNotification, false);
        state.pendingNotification = nullptr;
    }
    // 2.
    TraceStep("pauseLock");
    if (state.pauseLock)
    {
        state.pauseLockTime -= dt;
        state.pauseLock = state.pauseLockTime > 0.0f;
    }
    // 3.
    TraceStep("pointerFlags");
    gameWork.pointerPressed = false;
    gameWork.pointerReleased = false;
    AgeTouchSlots();
    // 4. The game's action callbacks run inside.
    TraceStep("input");
    Vellum::InputManager::GetInstance().Update(dt);
    // 5.
    TraceStep("background");
    gameWork.backgroundDelta = gameWork.backgroundCurrent - gameWork.backgroundLast;
    gameWork.backgroundLast = gameWork.backgroundCurrent;
    // 6.
    TraceStep("audio");
    if (IsFrontEndSoundOn())
    {
        UpdateAudio(dt);
    }
    // 7. While the developer menu is open it holds the game but for its frame steps.
    TraceStep("developerMenu");
    float cameraTime = dt;
    if (gameWork.developerMenu != nullptr)
    {
        gameWork.developerMenu->Update();
        gameWork.developerMenu->TakeFrameStep(active);
    }
    float entityTime = 0.0f;
    if (!active)
    {
        // 8. Paused: only the blade moves; the waves stand.
        TraceStep("paused");
        gameWork.slowMotionStep = false;
        if (gameWork.paused)
        {
            SetHasGameState(true);
        }
        UpdatePausedBlades(dt);
        WaveManager::GetInstance().Update(0.0f);
    }
    else
    {
        // 9.
        TraceStep("active");
        SetHasGameState(false);
        if (gameWork.critHitTime > 0.0f)
        {
            gameWork.critHitTime -= dt;
        }
        const float unscaledDt = dt;
        const float rate = gameWork.slowMotionStep ? 5.0f : 10.0f;
        state.timeScale = state.timeScale - dt * rate > 1.0f ? state.timeScale - dt * rate : 1.0f;
        dt *= state.timeScale;
        gameWork.scaledFrameTime *= state.timeScale;
        cameraTime *= state.timeScale;
        gameWork.slowMotionStep = false;
        UpdateSlashGhosts(unscaledDt);
        UpdateSplats(unscaledDt);
        if (gameWork.gameOverTime <= 0.0f)
        {
            TraceStep("waves");
            SetHasGameState(true);
            WaveManager& waves = WaveManager::GetInstance();
            waves.Update(dt);
            entityTime = dt * waves.GetDtScale(0);
        }
        else
        {
            TraceStep("gameOverSequence");
            UpdateGameOverTimer(dt, cameraTime, entityTime);
        }
        TraceStep("modeControl");
        if (BaseModeControl* mode = GetModeControl())
        {
            mode->Update(dt);
        }
        if (entityTime == 0.0f && gameWork.menuTransition < 0.0f)
        {
            entityTime = dt; // the menu's fruit keeps moving
        }
        TraceStep("actors");
        ActorManager::GetInstance()->Update(entityTime);
    }
    // 10. Particles slow down with the waves but never speed up.
    TraceStep("particles");
    state.particleFrameScale = 1.0f;
    float waveScale = WaveManager::GetInstance().GetDtScale(0);
    if (waveScale == 0.0f)
    {
        waveScale = 1.0f;
    }
    if (!gameWork.paused)
    {
        state.particleFrameScale = std::max(1.0f, 1.0f / waveScale);
    }
    ParticleManager::GetInstance().Update(dt / state.particleFrameScale, gameWork.paused);
    // 11.
    TraceStep("camera");
    if (gameWork.camera != nullptr)
    {
        gameWork.camera->Update(cameraTime);
    }
    // 12.
    TraceStep("hud");
    if (!IsDeveloperMenuOpen())
    {
        UpdateHud(dt);
    }
    // 13. A tap fast-forwards the game-over sequence.
    TraceStep("fastForward");
    if (gameWork.slowMotionStep && IsSingleTap())
    {
        state.timeScale = std::min(state.timeScale * 2.0f, kMaxTimeScale);
    }
    // 14.
    TraceStep("networks");
    Vellum::SocialNetworkManager::GetInstance().Update(dt);
    Vellum::NetworkManager::GetInstance().Update(dt);
    // 15.
    TraceStep("fuse");
    UpdateFuse();
    // 16.
    TraceStep("restart");
    UpdateRestart(dt);
    // 17.
    TraceStep("uiMask");
    Vellum::UserInterfaceManager* ui = Vellum::UserInterfaceManager::GetInstance();
    ui->SetUpdateMask(gameWork.paused ? kUpdatePauseGroup : kUpdateAllGroups);
    // 18.
    TraceStep("uiUpdate");
    const BaseModeControl* challenge = GetChallengeControl();
    const float uiScale = challenge != nullptr && !gameWork.roundOver ? challenge->GetDtScale() : 1.0f;
    ui->Update(dt * uiScale);
    Observer::ObserveFrame(dt);
}
} // namespace Pulpstrike
