// What the folders below the game task ask of it: the moves of the game flow (starting a game, the pause,
// resume and restart, the game over, the quit to the menus, clearing the field) and a few of the task's services
// (the save of the whole game, the preferred network, the menu fruit's scatter, the achievement pop-up). The
// screens, the modes, the waves and the HUD call through here, so that they never include the game task; the
// game task installs its answers before main runs (game/gametask/installedcalls.cpp). Each operation
// is the game task's function of the same name in game/gametask/gameflow.h or gametaskservices.h, which says
// what it does. Main thread only.
#pragma once

#include "engine/containers/vector3.h"
#include "game/core/installedinstance.h"

namespace Pulpstrike
{
class GameTaskCalls
{
public:
    virtual ~GameTaskCalls() = default;

    // ---- the game flow ----
    virtual void StartGame() = 0;
    virtual void QuitToMenu(bool startIdle) = 0;
    virtual void RequestRestart() = 0;
    virtual void RequestResume() = 0;
    virtual void Unpause() = 0;
    virtual void BlockPauseFor(float seconds) = 0;
    virtual bool IsGameOverFlashDone() = 0;
    virtual void GameOver(int reason) = 0;
    virtual void OnBombHit(const Vector3& point) = 0;
    virtual void ClearPlayfield(bool dropFruit, bool force) = 0;
    virtual void KillPlayfield() = 0;

    // ---- the game task's services ----
    virtual bool SaveGame(bool saveState) = 0;
    virtual int GetPreferredNetworkIndex() = 0;
    virtual void SetPreferredNetwork(int network, bool onlyIfUnset) = 0;
    virtual void ScatterMenuFruit() = 0;
    virtual void OnAchievementPopup(void* achievement, int state) = 0;
};

// The game task's answers.
inline GameTaskCalls& GetGameTaskCalls()
{
    return InstalledInstance<GameTaskCalls>::Get();
}
} // namespace Pulpstrike
