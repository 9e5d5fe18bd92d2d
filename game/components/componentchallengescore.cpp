// The challenge screens' counting score.
#include "game/components/componentchallengescore.h"

#include "game/gamework.h"
#include "game/modecontrol.h"

#include <algorithm>

namespace Pulpstrike
{
// Counts a shown number towards a target at a fixed rate and starts an animation on arrival.
// StartCounting sets the rate from the distance at that moment, Update moves m_value by it, and
// Arrive ends the count, whether reached through Update, SetValue or Finish. The target is read
// again on each step, so it may change during a count while the rate stays as it was.
const Vellum::ComponentType& ComponentChallengeScore::GetStaticType()
{
    static const Vellum::ComponentType s_type("ComponentChallengeScore",
                                              Vellum::ComponentType::CustomTypeIdFor("ComponentChallengeScore"),
                                              &Vellum::ComponentText::GetStaticType());
    return s_type;
}

ComponentChallengeScore::ComponentChallengeScore()
{
    m_typeInfo = &GetStaticType();
}

int ComponentChallengeScore::GetTarget() const
{
    if (m_targetOverride >= 0)
    {
        return m_targetOverride;
    }
    return GetChallengeControl() != nullptr ? gameWork.score : 0;
}

void ComponentChallengeScore::Update(float dt)
{
    if (m_counting && dt > 0.0f)
    {
        const float target = float(GetTarget());
        // The min and max stop the step from passing the target, so the equality test below is
        // certain to match on arrival. A value already at the target takes the second branch and
        // arrives at once.
        m_value = m_value < target ? std::min(target, m_value + m_countRate * dt)
                                   : std::max(target, m_value - m_countRate * dt);
        if (m_value == target)
        {
            Arrive();
        }
    }
    ShowValue();
    Vellum::ComponentText::Update(dt);
}

void ComponentChallengeScore::Reset()
{
    m_value = 0.0f;
    m_counting = false;
    m_finished = false;
    ShowValue();
}

void ComponentChallengeScore::StartCounting()
{
    const float distance = float(GetTarget()) - m_value;
    // From 0 to 500 the rate is 500 a second; a distance of 4 uses the minimum of 10 and takes 0.4
    // seconds.
    m_countRate = std::max(kMinCountRate, (distance < 0.0f ? -distance : distance) / kCountSeconds);
    m_counting = true;
    m_finished = false;
}

void ComponentChallengeScore::StopCounting()
{
    m_counting = false;
}

void ComponentChallengeScore::Finish()
{
    m_value = float(GetTarget());
    Arrive();
    ShowValue();
}

void ComponentChallengeScore::SetValue(float value)
{
    m_value = value;
    if (m_counting && m_value == float(GetTarget()))
    {
        Arrive();
    }
    ShowValue();
}

void ComponentChallengeScore::Arrive()
{
    m_counting = false;
    // Repeated calls, such as Finish after a completed count, start no second animation until
    // StartCounting, Reset or SetFinished clears the flag.
    if (m_finished)
    {
        return;
    }
    m_finished = true;
    ++m_triggerCount;
    PlayAnimation(Vellum::AsciiString(kTriggerAnimation), false);
}

void ComponentChallengeScore::ShowValue()
{
    const int shown = int(m_value);
    // The text is rebuilt only when the whole number changes; 99.2 and 99.9 both show 99.
    if (shown == m_shown)
    {
        return;
    }
    m_shown = shown;
    Vellum::AsciiString text;
    text.Append(shown);
    SetText(text);
}
} // namespace Pulpstrike
