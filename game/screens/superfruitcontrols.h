// The super fruit's in-play controls as the game task and the game flow ask for them. Until the super fruit
// arrives none is ever active and their reset has nothing to do.
#pragma once

namespace Pulpstrike
{
// Whether a super fruit's control is running (it hides the fruit shadows).
inline bool IsSuperFruitActive()
{
    return false;
}
// Every super-fruit control back to its start (a restart or a quit to the menus).
inline void ResetSuperFruitControls() {}
} // namespace Pulpstrike
