// The challenge screen's total: a counting score whose target is the chapter's running total, or the
// value the screen sets; on arriving it starts ":@scoreContainer.scoreCounterTotalDelay". Main thread only.
#pragma once

#include "game/challengemode/componentchallengescore.h"

namespace Pulpstrike
{
class ComponentChallengeTotalScore : public ComponentChallengeScore
{
public:
    static constexpr int kNoTargetOverride = -1;

    ComponentChallengeTotalScore();
    ~ComponentChallengeTotalScore() override = default;

    static const Vellum::ComponentType& GetStaticType();

    // The override when it is 0 or more, else the running total (the shown number without a controller).
    int GetTargetScore() override;
    void OnCountFinished() override;
    // Stores the target; a value above the shown number starts the count.
    virtual void SetTarget(int value);
    int GetTargetOverride() const { return m_targetOverride; }

private:
    int m_targetOverride = kNoTargetOverride;
};
} // namespace Pulpstrike
