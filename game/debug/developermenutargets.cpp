// The developer menu's targets, standing in for the challenge controller's tiers, the string-table loader,
// the modes' miss removal and the wave manager's spawning until they exist: each logs what it was asked.
#include "game/debug/developermenutargets.h"

#include "engine/debug/debugreport.h"
#include "game/gamework.h"
#include "game/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/utils/stringtables.h"

namespace Pulpstrike
{
bool GetDeveloperChallengeTier(DeveloperChallengeTier& tier)
{
    (void)tier;
    // The challenge controller keeps no tiers yet: every controller answers as one without a current tier.
    return false;
}

void SetDeveloperChallengeOverride(const char* challenge)
{
    if (GetChallengeControl() == nullptr)
    {
        return;
    }
    DEBUG_LOG("DeveloperMenu> challenge override %s: the challenge controller has no tiers yet",
              challenge != nullptr ? challenge : "off");
}

void ReloadStringTablesForLanguage()
{
    UnloadStringTables();
    InitStringTables();
    LoadStringTables();
}

void GiveDeveloperHeart()
{
    if (OriginalModeControl* classic = GetOriginalModeControl())
    {
        DEBUG_LOG("DeveloperMenu> give heart: %s", classic->GrantExtraLife() ? "a miss is taken back" : "no miss to take back");
        return;
    }
    if (GetChallengeControl() != nullptr)
    {
        DEBUG_LOG("DeveloperMenu> give heart: the challenge has no misses to take back");
    }
}

void SpawnDeveloperFruit(const char* fruitType)
{
    DEBUG_LOG("DeveloperMenu> spawn %s: the wave manager cannot spawn single fruit yet", fruitType);
}
} // namespace Pulpstrike
