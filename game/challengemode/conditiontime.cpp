// The time condition.
#include "game/challengemode/conditiontime.h"

#include "engine/tinyxml/xmlfile.h"
#include "game/challengemode/challengerun.h"

namespace Pulpstrike
{
namespace
{
// Counts the time down in Update but holds the condition back until the last fruit is gone: at 0
// seconds with two fruit in play it is not reached. Without a counting service the fruit count is
// 0, so the time alone decides.
int CountLiveFruit()
{
    const ChallengeWaveServices& services = GetChallengeWaveServices();
    return services.countLiveFruit != nullptr ? services.countLiveFruit() : 0;
}
} // namespace

void ConditionTime::Reset()
{
    BaseCondition::Reset();
    m_remaining = m_time;
}

bool ConditionTime::Load(const TiXmlElement* element)
{
    BaseCondition::Load(element);
    m_time = kDefaultTime;
    // The query leaves the value untouched when the attribute is absent, so the default has to be
    // set first.
    element->QueryFloatAttribute("time", &m_time);
    m_remaining = m_time;
    return true;
}

bool ConditionTime::Update(float dt)
{
    m_remaining -= dt;
    return Evaluate();
}

bool ConditionTime::IsTargetReached() const
{
    return m_remaining <= 0.0f && CountLiveFruit() == 0;
}
} // namespace Pulpstrike
