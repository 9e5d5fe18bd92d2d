// A condition on a run of fruit of one kind sliced one after another.
#pragma once

#include "game/challengemode/basecondition.h"

namespace Pulpstrike
{
class ConditionConsecutive final : public BaseCondition
{
public:
    // A run of another fruit than the counted one changes nothing.
    bool OnConsecutiveSlice(int count, Vellum::u32 fruitNameId) override
    {
        if (m_countingKey != 0 && m_countingKey != fruitNameId)
        {
            return false;
        }
        return SetReached(count >= GetTotal());
    }
    int GetConditionType() const override { return kConditionConsecutive; }
};
} // namespace Pulpstrike
