// The game's input actions: the callbacks bound to the action names of "Input/Input.txt", which fill the
// table of 16 touch slots in gameWork.touches (its queries are in game/touchtable.h), the pointer flags, the
// cancel request, and the 16 blades the slots feed.
#pragma once

#include "game/core/touchtable.h"

namespace Vellum
{
struct InputEvent;
}

namespace Pulpstrike
{
class SlashEntity;

inline constexpr const char* kInputActionFile = "Input/Input.txt";

// Loads the action map, clears the slots, creates and initialises the 16 blades (through the actor manager)
// and binds every callback. Once, from the game task's bring-up.
void SetupInputActions();
// The game task's step before the input update: a pressed or held slot becomes released, a released one up.
void AgeTouchSlots();
// The blade of a slot (0 to 15); null outside them or before the set-up.
SlashEntity* GetSlashEntity(int slot);
// While paused, the blades alone keep moving: the ghosts' step with no time, then each slot's Update and
// UpdateAnimation with dt.
void UpdatePausedBlades(float dt);
// The trail pass: every slot's trail.
void DrawSlashTrails();

// The callbacks; each consumes its event (true).
bool OnTouchMove(Vellum::InputEvent* e);
bool OnTouchDown(Vellum::InputEvent* e);
bool OnPointerPressed(Vellum::InputEvent* e);
bool OnPointerReleased(Vellum::InputEvent* e);
bool OnPointerPressedX(Vellum::InputEvent* e);
bool OnRegressMenu(Vellum::InputEvent* e);
bool OnShowPauseMenu(Vellum::InputEvent* e);
bool OnPauseGame(Vellum::InputEvent* e);
bool OnShowDebug(Vellum::InputEvent* e);
// Return: the default button of the question on screen (not with Alt held, which switches full screen).
bool OnDialogAccept(Vellum::InputEvent* e);

// Once a frame, after the task's update: a question on screen pauses a game in play, and the answer given to
// it runs.
void StepGameDialogs();

// A pointer press this frame with exactly one active slot.
bool IsSingleTap();
// Returns whether pausing was locked; when it was not, sets gameWork.cancelRequested and locks pausing for
// half a second.
bool RequestCancel();
} // namespace Pulpstrike
