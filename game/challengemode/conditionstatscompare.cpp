// Reading the compare condition.
#include "game/challengemode/conditionstatscompare.h"

#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"

namespace Pulpstrike
{
// Reads the second statistic's key and the comparison after the base attributes, setting both anew
// on each load so that nothing stays from an earlier element.
bool ConditionStatsCompare::Load(const TiXmlElement* element)
{
    BaseCondition::Load(element);
    const char* second = element->Attribute("specific_type2");
    m_secondKey = second != nullptr ? Vellum::HashStringNoCase(second) : 0;
    m_comparison.SetType("EQUAL");
    if (const char* comparison = element->Attribute("comparison"))
    {
        m_comparison.SetType(comparison);
    }
    else
    {
        // Drops a "specific_type2" read above, which has no effect without a comparison.
        m_secondKey = 0;
    }
    return true;
}
} // namespace Pulpstrike
