// The queries of the game's table of 16 touch slots, gameWork.touches (x, y in virtual-screen units, z the
// slot's state), which the game's input callbacks fill and the HUD's widgets poll.
#pragma once

namespace Pulpstrike
{
// Slot states (gameWork.touches[i].z): pressed this frame, held, released this frame, up.
inline constexpr float kTouchPressed = 2.0f;
inline constexpr float kTouchHeld = 1.0f;
inline constexpr float kTouchReleased = 0.0f;
inline constexpr float kTouchUp = -1.0f;

// Whether slot is one of the table's 0..15.
bool IsTouchSlot(int slot);
// 2 pressed this frame, 1 held, else 0; 0 for a slot outside 0..15.
int GetTouchState(int slot);
// The preferred slot when it is active and inside the rectangle (edges included), else the lowest such slot;
// -1 when none.
int FindTouchInRect(float minX, float maxX, float minY, float maxY, int preferredSlot);
} // namespace Pulpstrike
