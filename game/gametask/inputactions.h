// The game's input actions: the callbacks bound to the action names of "Input/Input.txt", the table of 16
// touch slots in gameWork.touches (x, y in virtual-screen units; z the slot state) with its queries for the
// HUD's widgets, the pointer flags, the cancel request, and the 16 blades the slots feed.
#pragma once

namespace Vellum
{
struct InputEvent;
}

namespace Pulpstrike
{
class SlashEntity;

inline constexpr const char* kInputActionFile = "Input/Input.txt";

// Slot states (gameWork.touches[i].z): pressed this frame, held, released this frame, up.
inline constexpr float kTouchPressed = 2.0f;
inline constexpr float kTouchHeld = 1.0f;
inline constexpr float kTouchReleased = 0.0f;
inline constexpr float kTouchUp = -1.0f;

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

// 2 pressed this frame, 1 held, else 0; 0 for a slot outside 0..15.
int GetTouchState(int slot);
// A pointer press this frame with exactly one active slot.
bool IsSingleTap();
// The preferred slot when it is active and inside the rectangle (edges included), else the lowest such slot;
// -1 when none.
int FindTouchInRect(float minX, float maxX, float minY, float maxY, int preferredSlot);
// Returns whether pausing was locked; when it was not, sets gameWork.cancelRequested and locks pausing for
// half a second.
bool RequestCancel();
} // namespace Pulpstrike
