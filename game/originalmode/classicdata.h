// The classic mode's static data, loaded once at the game task's bring-up.
#pragma once

namespace Pulpstrike
{
// Loads the classic mode's settings; the mode has no data file yet, so this only marks the data loaded.
void LoadClassicData();
bool IsClassicDataLoaded();
} // namespace Pulpstrike
