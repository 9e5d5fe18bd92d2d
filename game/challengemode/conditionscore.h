// A condition on the game's score, checked when the score achievements are and at the challenge's end.
#pragma once

#include "game/challengemode/basecondition.h"
#include "game/modes/gamescore.h"

namespace Pulpstrike
{
class ConditionScore final : public BaseCondition
{
public:
    bool OnChallengeEnd() override { return Evaluate(); }
    bool OnScoreCheck() override { return Evaluate(); }
    int GetConditionType() const override { return kConditionScore; }
    bool HasCount() const override { return true; }
    int GetCurrent() const override { return GetScore(); }
};
} // namespace Pulpstrike
