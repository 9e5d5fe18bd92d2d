// The hooks through which the challenge mode's active conditions hear that a statistic changed, as far as
// this build has them: no condition exists yet, so a change is only counted.
#pragma once

#include "engine/types/basictypes.h"

namespace Pulpstrike
{
// Main thread only.
class ChallengeConditions
{
public:
    // Called after every statistic change while the challenge controller runs.
    static void NotifyStatsChanged();
    // Changes heard since the process started.
    static Vellum::u32 GetStatsChangedCount();
};
} // namespace Pulpstrike
