// The special challenges' offer and pick.
#include "game/challengemode/specialchallenges.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/tinyxml/xmlfile.h"
#include "game/challengemode/challengerun.h"

namespace Pulpstrike
{
// Loads one group of rare challenges from XML, decides tier by tier whether to offer one, and lets
// the group choose it. Read has to come first, because without a group ShouldOffer refuses and
// Pick returns null. Pick does not count the use itself: the caller reports it through CountUse,
// which blocks further offers until ResetUses, Release or a new Read sets the count back to 0.
SpecialChallenges& GetSpecialChallenges()
{
    static SpecialChallenges s_specials;
    return s_specials;
}

void SpecialChallenges::Release()
{
    delete m_group;
    m_group = nullptr;
    m_numPerGame = 0;
    m_usedThisGame = 0;
}

void SpecialChallenges::Read(const TiXmlElement* element)
{
    // Releasing first keeps a second Read from leaking the old group, and leaves the object empty
    // when element is null.
    Release();
    if (element == nullptr)
    {
        return;
    }
    element->QueryIntAttribute("numPerGame", &m_numPerGame);
    if (const TiXmlElement* groupElement = element->FirstChildElement("challengeGroup"))
    {
        m_group = new ChallengeTier::ChallengeGroup();
        if (!m_group->Read(groupElement, -1))
        {
            DEBUG_WARNING("SpecialChallenges::Read> the special challenges' group has no challenges");
            delete m_group;
            m_group = nullptr;
        }
    }
}

bool SpecialChallenges::ShouldOffer(int tierIndex) const
{
    if (m_numPerGame == 0 || m_group == nullptr || m_usedThisGame > 0 || tierIndex == 0)
    {
        return false;
    }
    if (tierIndex == 2)
    {
        return true;
    }
    static const float kChanceByMisses[3] = {0.2f, 0.5f, 0.8f};
    const ChallengeRun* run = GetChallengeRun();
    const int misses = run != nullptr ? run->GetRunMisses() : 0;
    // Three or more misses give a chance of 0; a missing run counts as no misses, so 0.2.
    const float chance = (misses >= 0 && misses < 3) ? kChanceByMisses[misses] : 0.0f;
    return Vellum::Math::GetGlobalRandom().GetRandomFloat(1.0f) < chance;
}

ChallengeInfo* SpecialChallenges::Pick()
{
    return m_group != nullptr ? m_group->SelectChallenge() : nullptr;
}
} // namespace Pulpstrike
