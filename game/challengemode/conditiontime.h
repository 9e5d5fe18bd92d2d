// A condition on time: reached once its time has run out and no fruit is left in play.
#pragma once

#include "game/challengemode/basecondition.h"

namespace Pulpstrike
{
class ConditionTime final : public BaseCondition
{
public:
    static constexpr float kDefaultTime = 10.0f;

    // Also the remaining time back to the full time.
    void Reset() override;
    // The base attributes, then "time" (seconds, 10 when absent).
    bool Load(const TiXmlElement* element) override;
    // Counts the time down (below 0 too) and follows the target.
    bool Update(float dt) override;
    int GetConditionType() const override { return kConditionTime; }
    bool IsTargetReached() const override;

    float GetTime() const { return m_time; }
    float GetRemainingTime() const { return m_remaining; }

private:
    float m_time = kDefaultTime;
    float m_remaining = kDefaultTime;
};
} // namespace Pulpstrike
