// The frame driver and its task machine.
#include "game/gametask/framedriver.h"

#include "engine/debug/debugreport.h"
#include "engine/network/socialnetworking/socialnetworkmanager.h"
#include "game/core/gamework.h"
#include "game/gametask/inputactions.h"
#include "game/save/savedata.h"

namespace Pulpstrike
{
namespace
{
TaskOperations s_tasks[kTaskCount];

int s_activeTask = 0; // the task that was entered
bool s_taskEntered = false;
bool s_taskUpdated = false; // an update has run since the last enter
float s_renderTime = 0.0f;  // scaled frame time accumulated since the last render
bool s_firstFrame = true;

// Whether a social-network provider holds this frame; the providers' frame hook then runs alone. None of
// this build's providers ever does.
bool SocialProviderHoldsFrame()
{
    Vellum::SocialNetworkManager& social = Vellum::SocialNetworkManager::GetInstance();
    if (social.GetPausingProviderTypes() == 0)
    {
        return false;
    }
    social.Update();
    return true;
}

float ClampAndScale(float dt)
{
    float clamped = dt;
    if (!(dt > 0.0f))
    {
        clamped = 0.0f; // also a NaN
    }
    else if (dt >= kMaxFrameTime)
    {
        clamped = kMaxFrameTime;
    }
    return clamped * kFrameTimeScale;
}

// The requested task, when it names one; otherwise the request is reported and replaced by the active task
// (the tables have kTaskCount entries).
int RequestedTask()
{
    if (gameWork.taskIndex >= kTaskCount)
    {
        DEBUG_ASSERT_MSG(gameWork.taskIndex < kTaskCount,
                         "Requested task %d does not exist; staying in task %d", int(gameWork.taskIndex),
                         s_activeTask);
        gameWork.taskIndex = Vellum::u8(s_activeTask);
    }
    return gameWork.taskIndex;
}
} // namespace

void SetTaskOperations(int taskIndex, const TaskOperations& ops)
{
    if (taskIndex < 0 || taskIndex >= kTaskCount)
    {
        DEBUG_ASSERT_MSG(taskIndex >= 0 && taskIndex < kTaskCount, "No task table entry %d", taskIndex);
        return;
    }
    s_tasks[taskIndex] = ops;
}

Vellum::u32 UpdateGame(float dt)
{
    if (SocialProviderHoldsFrame())
    {
        return Vellum::u32(gameWork.clockMs);
    }

    gameWork.rawFrameTime = dt;
    const float scaled = ClampAndScale(dt);
    s_renderTime += scaled;
    gameWork.scaledFrameTime = scaled;
    gameWork.cancelRequested = false;

    const int requested = RequestedTask();
    if (s_taskEntered)
    {
        if (requested != s_activeTask)
        {
            // The exit may ask for another task; the request that ended this one stands.
            ExitGameTask();
            gameWork.taskIndex = Vellum::u8(requested);
            s_activeTask = requested;
        }
        else
        {
            s_taskUpdated = true;
            if (gameWork.gameOverTime <= 0.0f && gameWork.saveData != nullptr)
            {
                gameWork.saveData->Update(scaled, gameWork.hud);
            }
            if (s_tasks[s_activeTask].update != nullptr)
            {
                s_tasks[s_activeTask].update(scaled, !gameWork.paused);
            }
        }
    }
    else
    {
        s_activeTask = requested;
        if (s_tasks[s_activeTask].enter != nullptr)
        {
            s_tasks[s_activeTask].enter(0);
        }
        s_taskEntered = true;
        if (s_firstFrame)
        {
            // The first frame both enters and updates, the update's time scaled a second time.
            s_firstFrame = false;
            UpdateGame(scaled);
        }
    }

    StepGameDialogs();
    gameWork.clockMs += Vellum::u64(scaled * 1000.0f);
    return Vellum::u32(gameWork.clockMs);
}

void RenderGame()
{
    gameWork.scaledFrameTime = s_renderTime;
    if (gameWork.taskIndex == s_activeTask && s_taskUpdated && s_tasks[s_activeTask].render != nullptr)
    {
        s_tasks[s_activeTask].render(s_renderTime, true);
    }
    s_renderTime = 0.0f;
}

void ExitGameTask()
{
    if (!s_taskEntered)
    {
        return;
    }
    if (s_tasks[s_activeTask].exit != nullptr)
    {
        s_tasks[s_activeTask].exit();
    }
    s_taskEntered = false;
    s_taskUpdated = false;
}

void SetCancelRequested()
{
    gameWork.cancelRequested = true;
}

void ResetFrameDriver()
{
    s_activeTask = 0;
    s_taskEntered = false;
    s_taskUpdated = false;
    s_renderTime = 0.0f;
    s_firstFrame = true;
}
} // namespace Pulpstrike
