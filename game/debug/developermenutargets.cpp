// The developer menu's targets: the challenge controller's tiers (standing in until they exist, with a log of
// what was asked), the string-table loader, the modes' miss removal and the wave manager's single fruit.
#include "game/debug/developermenutargets.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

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
    const int type = fruitType != nullptr ? FruitTypeFromName(Vellum::HashStringNoCase(fruitType), false) : -1;
    if (type < 0)
    {
        DEBUG_LOG("DeveloperMenu> spawn %s: the fruit list has no such type", fruitType != nullptr ? fruitType : "(null)");
        return;
    }
    const bool thrown = WaveManager::GetInstance().SpawnFruit(1, type, nullptr, 0) != nullptr;
    DEBUG_LOG("DeveloperMenu> spawn %s: %s", fruitType, thrown ? "thrown" : "no fruit could be made");
}
} // namespace Pulpstrike
