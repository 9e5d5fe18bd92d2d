// The challenge screens' total: a counting score whose target is set from outside (SetTotal) instead of
// being the challenge's score. Until the first SetTotal it counts towards the challenge's score like its
// base. Main thread only.
#pragma once

#include "game/components/componentchallengescore.h"

namespace Pulpstrike
{
class ComponentChallengeTotalScore : public ComponentChallengeScore
{
public:
    ComponentChallengeTotalScore();
    ~ComponentChallengeTotalScore() override = default;

    static const Vellum::ComponentType& GetStaticType();

    // The target becomes value. When the shown value is below it, the count starts again and arrives with
    // its animation once more; otherwise only the target changes.
    virtual void SetTotal(int value);
};
} // namespace Pulpstrike
