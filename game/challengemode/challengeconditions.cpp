// The challenge conditions' statistic hook without conditions.
#include "game/challengemode/challengeconditions.h"

namespace Pulpstrike
{
namespace
{
Vellum::u32 s_statsChanged = 0;
}

void ChallengeConditions::NotifyStatsChanged()
{
    ++s_statsChanged;
}

Vellum::u32 ChallengeConditions::GetStatsChangedCount()
{
    return s_statsChanged;
}
} // namespace Pulpstrike
