// A condition on one statistic of the game in play, checked after every statistic change and at the end.
#pragma once

#include "game/challengemode/basecondition.h"

namespace Pulpstrike
{
class ConditionStats final : public BaseCondition
{
public:
    bool OnChallengeEnd() override { return Evaluate(); }
    bool OnStatChanged() override { return Evaluate(); }
    int GetConditionType() const override { return kConditionStats; }
    bool HasCount() const override { return true; }
    int GetCurrent() const override { return GetConditionStat(m_countingKey); }
};
} // namespace Pulpstrike
