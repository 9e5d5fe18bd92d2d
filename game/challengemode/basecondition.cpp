// The condition base: reading a condition and following its target.
#include "game/challengemode/basecondition.h"

#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengerun.h"
#include "game/challengemode/dataname.h"
#include "game/modes/gamescore.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Reads a condition's target from XML and keeps its state in step with whether that target is
// reached, with "challengeFruit" standing in for a fruit that is known only once a challenge runs.
Vellum::u32 ChallengeFruitId()
{
    static const Vellum::u32 s_id = Vellum::HashStringNoCase("challengeFruit");
    return s_id;
}
} // namespace

void BaseCondition::Reset()
{
    m_state = EVAL_UNDECIDED;
    if (NamesChallengeFruit())
    {
        const ChallengeRun* run = GetChallengeRun();
        // Looked up afresh at each reset, since the fruit belongs to the run; without a run the
        // key is 0.
        m_countingKey = run != nullptr ? run->GetChallengeFruitNameId() : 0;
    }
}

bool BaseCondition::NamesChallengeFruit() const
{
    // Zero means no specific type was given.
    return m_specificType != 0 && m_specificType == ChallengeFruitId();
}

bool BaseCondition::Load(const TiXmlElement* element)
{
    static const Vellum::u32 s_fail = Vellum::HashStringNoCase("FAIL");
    m_nameId = CopyDataName(m_name, kNameSize, element->Attribute("name"), "condition");

    m_outcome = EVAL_PASSED;
    if (const char* result = element->Attribute("result"))
    {
        if (Vellum::HashStringNoCase(result) == s_fail)
        {
            m_outcome = EVAL_FAILED;
        }
    }
    // A missing total leaves the member as it was, 0 on a new condition.
    element->QueryIntAttribute("total", &m_total);
    const char* specific = element->Attribute("specific_type");
    m_specificType = specific != nullptr ? Vellum::HashStringNoCase(specific) : 0;
    m_countingKey = m_specificType;
    const char* onEnd = element->Attribute("evaluateOnEnd");
    // Only the exact text "true" counts, unlike "result", which ignores case.
    m_evaluateOnEnd = onEnd != nullptr && std::strcmp(onEnd, "true") == 0;
    return true;
}

bool BaseCondition::SetReached(bool reached)
{
    // A reached state can fall back to undecided if the target is lost again.
    const int state = reached ? m_outcome : EVAL_UNDECIDED;
    const bool changed = state != m_state;
    m_state = state;
    return changed;
}

int GetConditionStat(Vellum::u32 id)
{
    return GetGameStat(id);
}
} // namespace Pulpstrike
