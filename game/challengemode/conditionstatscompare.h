// A condition comparing two statistics of the game in play: after every change, or only at the end.
#pragma once

#include "game/challengemode/basecondition.h"
#include "game/utils/comparison.h"

namespace Pulpstrike
{
class ConditionStatsCompare final : public BaseCondition
{
public:
    // The base attributes, then "specific_type2" and "comparison" (EQUAL when absent, and then the second
    // statistic is none, so the first is compared with 0).
    bool Load(const TiXmlElement* element) override;
    bool OnChallengeEnd() override { return m_evaluateOnEnd ? Evaluate() : false; }
    bool OnStatChanged() override { return m_evaluateOnEnd ? false : Evaluate(); }
    int GetConditionType() const override { return kConditionStatsCompare; }
    bool IsTargetReached() const override
    {
        return m_comparison.Compare(GetConditionStat(m_countingKey), GetConditionStat(m_secondKey));
    }
    virtual bool GetUnusedFlag() const { return false; }

    Vellum::u32 GetSecondKey() const { return m_secondKey; }
    int GetComparisonType() const { return m_comparison.GetType(); }

private:
    Vellum::u32 m_secondKey = 0;
    Comparison m_comparison;
};
} // namespace Pulpstrike
