// The challenge controller's play-side answers and its mod table.
#include "game/challengemode/challengecontrol.h"

#include "game/modecontrol.h"

namespace Pulpstrike
{
void ChallengeControl::OnEntityLaunched(Entity* entity)
{
    GetMods().OnEntityLaunched(entity);
}

void ChallengeControl::OnCriticalHit(Fruit* fruit)
{
    (void)fruit;
    ++m_criticals;
}

ChallengeMods& ChallengeControl::GetMods()
{
    static ChallengeMods s_mods;
    return s_mods;
}

ChallengeConditions& ChallengeControl::GetConditions()
{
    static ChallengeConditions s_conditions;
    return s_conditions;
}

ChallengeControl* ChallengeControl::GetCurrent()
{
    return static_cast<ChallengeControl*>(GetChallengeControl());
}

void ChallengeControl::FailCurrent()
{
    if (ChallengeControl* control = GetCurrent())
    {
        control->Fail();
    }
}
} // namespace Pulpstrike
