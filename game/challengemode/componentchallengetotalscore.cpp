// The challenge screen's total.
#include "game/challengemode/componentchallengetotalscore.h"

#include "game/challengemode/challengecontrol.h"

namespace Pulpstrike
{
const Vellum::ComponentType& ComponentChallengeTotalScore::GetStaticType()
{
    // Its parent is the text type, as the score's is.
    static const Vellum::ComponentType s_type(
        "ComponentChallengeTotalScore", Vellum::ComponentType::CustomTypeIdFor("ComponentChallengeTotalScore"),
        &Vellum::ComponentText::GetStaticType());
    return s_type;
}

ComponentChallengeTotalScore::ComponentChallengeTotalScore()
{
    m_typeInfo = &GetStaticType();
}

int ComponentChallengeTotalScore::GetTargetScore()
{
    if (m_targetOverride >= 0)
    {
        return m_targetOverride;
    }
    const ChallengeControl* control = ChallengeControl::GetCurrent();
    return control != nullptr ? control->GetRunningTotal() : int(m_displayedScore);
}

void ComponentChallengeTotalScore::OnCountFinished()
{
    // Only the score screen places the delay that follows the total's count.
    if (Vellum::Component* delay =
            GetComponentIfPresent(Vellum::AsciiString(":@scoreContainer.scoreCounterTotalDelay")))
    {
        delay->PlayAnimation(Vellum::AsciiString(kTriggerAnimation), true);
    }
    StopAnimation(Vellum::AsciiString(kTriggerAnimation), true);
}

void ComponentChallengeTotalScore::SetTarget(int value)
{
    m_targetOverride = value;
    if (m_displayedScore < float(value))
    {
        StartCount();
    }
}
} // namespace Pulpstrike
