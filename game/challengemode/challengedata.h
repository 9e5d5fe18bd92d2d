// The challenge mode's static data (its conditions and modifiers), loaded at the game task's bring-up and
// released at its exit.
#pragma once

namespace Pulpstrike
{
// The challenges have no data file yet: these only mark the data loaded and released.
void LoadChallengeData();
void ReleaseChallengeData();
bool IsChallengeDataLoaded();
} // namespace Pulpstrike
