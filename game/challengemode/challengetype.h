// A kind of challenge (its icon on the map), read from "xml/challengeTypes.xml".
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
struct ChallengeType
{
    static constexpr int kNameSize = 64;
    char name[kNameSize] = {};
    Vellum::u32 nameId = 0;
    int iconIndex = 0;
    bool showInRandom = true;
};

// The loaded types, in file order. Main thread only.
std::vector<ChallengeType*>& GetChallengeTypes();
// The largest icon index of the loaded types (0 without types).
int GetLargestChallengeIcon();
// Frees the types.
void ReleaseChallengeTypes();
// Replaces the types by those of root ("challengeTypes"): each "type" with a "name"; "iconIndex"; shown in
// random unless "dontShowInRandom" is exactly "true". A null root leaves no types.
void ReadChallengeTypes(const TiXmlElement* root);
// The type of that name id; the first type for an unknown name; null (reported) without types.
ChallengeType* FindChallengeType(Vellum::u32 nameId);
// The icon of a random type shown in random; 0 without types or when none is shown in random.
int GetRandomShownTypeIcon();
} // namespace Pulpstrike
