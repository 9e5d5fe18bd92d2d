// The game's virtual screen (320 units high, origin at the centre, y up) and display pixels (origin at the
// top-left corner, y down), converted both ways.
#pragma once

#include "engine/containers/vector3.h"

namespace Pulpstrike
{
// Pixels of the UI manager's screen size; z is scaled with x and y. Without a UI manager, or with an empty
// screen, the scale is 1 (a display 320 pixels high).
void VirtualToScreen(const Vector3& in, Vector3& out);
void ScreenToVirtual(const Vector3& in, Vector3& out);
} // namespace Pulpstrike
