// The hooks through which the challenge mode's active conditions hear that a statistic or the score changed
// or that a run of equal fruit grew, as far as this build has them: no condition exists yet, so each is only
// counted.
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
    // Called with the new score, and with each run of equal fruit (its length and the fruit's name id),
    // while the challenge controller runs.
    static void NotifyScoreChanged();
    static void NotifyConsecutive(Vellum::s32 count, Vellum::u32 fruitNameId);
    // Notices heard since the process started.
    static Vellum::u32 GetStatsChangedCount();
    static Vellum::u32 GetScoreChangedCount();
    static Vellum::u32 GetConsecutiveCount();
};
} // namespace Pulpstrike
