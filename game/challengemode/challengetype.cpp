// The challenge types and the random icon.
#include "game/challengemode/challengetype.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/math/random.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/dataname.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Starts at 0 and only grows while types are read, so it never goes below 0 even when all the icon
// indices are negative.
int s_largestIcon = 0;
} // namespace

std::vector<ChallengeType*>& GetChallengeTypes()
{
    // Created on the first call, so callers don't depend on the initialisation order of other
    // statics. The list owns its types.
    static std::vector<ChallengeType*> s_types;
    return s_types;
}

int GetLargestChallengeIcon()
{
    return s_largestIcon;
}

// Pointers handed out earlier by FindChallengeType dangle after this, and so also after
// ReadChallengeTypes, which starts by calling it.
void ReleaseChallengeTypes()
{
    for (ChallengeType* type : GetChallengeTypes())
    {
        delete type;
    }
    GetChallengeTypes().clear();
    s_largestIcon = 0;
}

void ReadChallengeTypes(const TiXmlElement* root)
{
    ReleaseChallengeTypes();
    if (root == nullptr)
    {
        return;
    }
    for (const TiXmlElement* element = root->FirstChildElement("type"); element != nullptr;
         element = element->NextSiblingElement("type"))
    {
        const char* name = element->Attribute("name");
        if (name == nullptr)
        {
            continue;
        }
        auto* type = new ChallengeType();
        type->nameId = CopyDataName(type->name, ChallengeType::kNameSize, name, "challenge type");
        // A type without "iconIndex" keeps icon 0.
        element->QueryIntAttribute("iconIndex", &type->iconIndex);
        const char* hidden = element->Attribute("dontShowInRandom");
        type->showInRandom = !(hidden != nullptr && std::strcmp(hidden, "true") == 0);
        if (type->iconIndex > s_largestIcon)
        {
            s_largestIcon = type->iconIndex;
        }
        GetChallengeTypes().push_back(type);
    }
}

// With duplicate ids the first in file order is found. The fallback to the first type is silent,
// so a result does not prove that the name exists.
ChallengeType* FindChallengeType(Vellum::u32 nameId)
{
    const std::vector<ChallengeType*>& types = GetChallengeTypes();
    DEBUG_ASSERT_MSG(!types.empty(), "m_challengeTypes.size() > 0");
    if (types.empty())
    {
        return nullptr;
    }
    for (ChallengeType* type : types)
    {
        if (type->nameId == nameId)
        {
            return type;
        }
    }
    return types.front();
}

int GetRandomShownTypeIcon()
{
    const std::vector<ChallengeType*>& types = GetChallengeTypes();
    DEBUG_ASSERT_MSG(!types.empty(), "m_challengeTypes.size()");
    // Drawn among the shown types only, so a list without one ends at once.
    int shown = 0;
    for (const ChallengeType* type : types)
    {
        shown += type->showInRandom ? 1 : 0;
    }
    if (shown == 0)
    {
        return 0;
    }
    int pick = int(Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(shown)));
    for (const ChallengeType* type : types)
    {
        // Hidden types stop at the first condition and don't use up the pick. With A shown, B
        // hidden and C shown, a pick of 1 drops to 0 at A, stays 0 at B and returns C's icon.
        if (type->showInRandom && pick-- == 0)
        {
            return type->iconIndex;
        }
    }
    return 0;
}
} // namespace Pulpstrike
