// The game flow's helpers shared by its source files.
#pragma once

namespace Pulpstrike
{
// A new pause screen at the HUD's back (dropped when there is no HUD).
void ShowPauseScreen();
// The save data's four results fields back to -1.
void ClearResultsFields();
} // namespace Pulpstrike
