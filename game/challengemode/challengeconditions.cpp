// The challenge conditions' hooks without conditions.
#include "game/challengemode/challengeconditions.h"

namespace Pulpstrike
{
namespace
{
Vellum::u32 s_statsChanged = 0;
Vellum::u32 s_scoreChanged = 0;
Vellum::u32 s_consecutive = 0;
} // namespace

void ChallengeConditions::NotifyStatsChanged()
{
    ++s_statsChanged;
}

void ChallengeConditions::NotifyScoreChanged()
{
    ++s_scoreChanged;
}

void ChallengeConditions::NotifyConsecutive(Vellum::s32 count, Vellum::u32 fruitNameId)
{
    (void)count;
    (void)fruitNameId;
    ++s_consecutive;
}

Vellum::u32 ChallengeConditions::GetScoreChangedCount()
{
    return s_scoreChanged;
}

Vellum::u32 ChallengeConditions::GetConsecutiveCount()
{
    return s_consecutive;
}

Vellum::u32 ChallengeConditions::GetStatsChangedCount()
{
    return s_statsChanged;
}
} // namespace Pulpstrike
