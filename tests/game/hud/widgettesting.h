// Test helpers for the HUD's small widgets: the game's touch table driven by hand, with the quad recorder
// (hudrecorder.h) and pictures of a given size (sizedtexture.h) they draw with.
#pragma once

#include "tests/game/hud/hudrecorder.h"
#include "tests/game/sizedtexture.h"

#include "game/core/gamework.h"
#include "game/core/touchtable.h"

#include <vector>

namespace PulpstrikeTest
{
// The touch table as the game's input leaves it for one frame.
inline void ClearTouches()
{
    for (Vector3& touch : Pulpstrike::gameWork.touches)
    {
        touch = Vector3(0.0f, 0.0f, Pulpstrike::kTouchUp);
    }
}
inline void PressTouch(int slot, float x, float y)
{
    Pulpstrike::gameWork.touches[slot] = Vector3(x, y, Pulpstrike::kTouchPressed);
}
inline void HoldTouch(int slot, float x, float y)
{
    Pulpstrike::gameWork.touches[slot] = Vector3(x, y, Pulpstrike::kTouchHeld);
}
// The slot's last frame: its position stays, its state says released.
inline void ReleaseTouch(int slot)
{
    Pulpstrike::gameWork.touches[slot].z = Pulpstrike::kTouchReleased;
}
} // namespace PulpstrikeTest
