// The challenge screens' total.
#include "game/components/componentchallengetotalscore.h"

namespace Pulpstrike
{
// Feeds an outside total to the counting score through its target override. SetTotal sets the
// override before StartCounting, which works out its rate from GetTarget: going from 300 to 500
// counts at 200 a second. A negative total brings back the challenge's score as the target.
const Vellum::ComponentType& ComponentChallengeTotalScore::GetStaticType()
{
    static const Vellum::ComponentType s_type(
        "ComponentChallengeTotalScore", Vellum::ComponentType::CustomTypeIdFor("ComponentChallengeTotalScore"),
        &ComponentChallengeScore::GetStaticType());
    return s_type;
}

ComponentChallengeTotalScore::ComponentChallengeTotalScore()
{
    m_typeInfo = &GetStaticType();
    SetTargetOverride(kNoTargetOverride);
}

void ComponentChallengeTotalScore::SetTotal(int value)
{
    SetTargetOverride(value);
    if (GetValue() < float(value))
    {
        StartCounting();
    }
}
} // namespace Pulpstrike
