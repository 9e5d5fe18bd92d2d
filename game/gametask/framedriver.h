// The game's per-frame entry, called by the game object's update and render: it clamps and scales the frame
// time, keeps gameWork's millisecond clock and runs the task machine, whose tables say which operations
// enter, update, draw and leave each of the three tasks.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Task indices run 0 to kTaskCount - 1.
inline constexpr int kTaskCount = 3;
// The longest frame the game sees, before scaling, in seconds; and the share of real time the game runs at.
inline constexpr float kMaxFrameTime = 0.1f;
inline constexpr float kFrameTimeScale = 0.94f;

// One task's operations as the tables hold them; a null entry is skipped. Enter gets 0; update gets the
// scaled frame time and whether the game runs (false while paused); render gets the time since the last
// render and true.
struct TaskOperations
{
    void (*enter)(int) = nullptr;
    void (*update)(float dt, bool active) = nullptr;
    void (*render)(float dt, bool draw) = nullptr;
    void (*exit)() = nullptr;
};

// Puts ops at taskIndex in the four tables. The game task fills all three indices, so every request runs
// it. An index outside 0 to kTaskCount - 1 is reported and ignored.
void SetTaskOperations(int taskIndex, const TaskOperations& ops);

// The driver's update; dt is the platform's frame time in seconds, any value (it is clamped to 0 .. 0.1
// and scaled by 0.94). Enters the task gameWork.taskIndex asks for on the first call and updates it from
// the next; a changed request runs only the old task's exit in that frame. The very first call also runs
// one update at once. Returns the low 32 bits of gameWork.clockMs.
Vellum::u32 UpdateGame(float dt);
// The driver's render: draws the active task with the time accumulated since the last render, once it has
// been updated at least once since it was entered.
void RenderGame();
// Runs the entered task's exit, if one is entered; the next update enters the requested task again.
void ExitGameTask();
// Sets gameWork.cancelRequested, which stays set until the start of the next update.
void SetCancelRequested();
// The driver back to its state at process start: no task entered, no render time, the first frame still
// to come. The tables are kept. For a new run of the main loop, and for tests.
void ResetFrameDriver();
} // namespace Pulpstrike
