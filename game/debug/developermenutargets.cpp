// The developer menu's targets: the challenge controller's current tier and its override, the string-table
// loader, the modes' miss removal and the wave manager's single fruit.
#include "game/debug/developermenutargets.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengetier.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/utils/stringtables.h"
#include "game/wavemanager/wavemanager.h"

#include <cstring>

namespace Pulpstrike
{
// Carries out the menu's actions on whichever controller, tables or wave manager the game has at
// that moment. Nothing is kept here between calls: each function looks its target up afresh and
// copes with a missing one by returning early or doing nothing. Challenges are passed by name, so
// a name listed by GetDeveloperChallengeTier can be handed back to SetDeveloperChallengeOverride,
// which searches the current tier again.
bool GetDeveloperChallengeTier(DeveloperChallengeTier& tier)
{
    const ChallengeControl* challenge = ChallengeControl::GetCurrent();
    const ChallengeTier* current = challenge != nullptr ? challenge->GetCurrentTier() : nullptr;
    if (current == nullptr)
    {
        return false;
    }
    tier.tierName = current->GetName();
    const ChallengeInfo* inPlay = challenge->GetCurrentChallenge();
    tier.challengeInPlay = inPlay != nullptr ? inPlay->GetName() : nullptr;
    // The caller may reuse one struct; without this, the last call's names would stay in front of
    // the new ones.
    tier.challenges.clear();
    for (const ChallengeTier::ChallengeGroup* group : current->GetGroups())
    {
        for (const ChallengeInfo* info : group->GetChallenges())
        {
            tier.challenges.push_back(info->GetName());
        }
    }
    return true;
}

void SetDeveloperChallengeOverride(const char* challenge)
{
    const ChallengeControl* control = ChallengeControl::GetCurrent();
    ChallengeTier* tier = control != nullptr ? control->GetCurrentTier() : nullptr;
    if (tier == nullptr)
    {
        return;
    }
    ChallengeInfo* chosen = nullptr;
    if (challenge != nullptr)
    {
        for (const ChallengeTier::ChallengeGroup* group : tier->GetGroups())
        {
            for (ChallengeInfo* info : group->GetChallenges())
            {
                // The loops run to the end, but once chosen is set it is kept, so the first of two
                // equal names wins. The comparison is case-sensitive.
                chosen = chosen == nullptr && std::strcmp(info->GetName(), challenge) == 0 ? info : chosen;
            }
        }
        if (chosen == nullptr)
        {
            DEBUG_LOG("DeveloperMenu> challenge override %s: the tier %s has no such challenge", challenge,
                      tier->GetName());
            return;
        }
    }
    // chosen is null here only when challenge was null, which is how the override is switched off.
    tier->SetForcedChallenge(chosen);
    DEBUG_LOG("DeveloperMenu> challenge override %s", challenge != nullptr ? challenge : "off");
}

void ReloadStringTablesForLanguage()
{
    // The old tables go before the new ones are set up and loaded; the three calls must stay in
    // this order.
    UnloadStringTables();
    InitStringTables();
    LoadStringTables();
}

void GiveDeveloperHeart()
{
    // The classic controller is asked first and ends the call even with no miss to take back.
    if (OriginalModeControl* classic = GetOriginalModeControl())
    {
        DEBUG_LOG("DeveloperMenu> give heart: %s", classic->GrantExtraLife() ? "a miss is taken back" : "no miss to take back");
        return;
    }
    if (ChallengeControl* challenge = ChallengeControl::GetCurrent())
    {
        ChallengeRunStats& run = challenge->GetRunStats();
        // Read before GainLife, since the log tells what the count was beforehand.
        const int misses = run.GetMisses();
        run.GainLife();
        DEBUG_LOG("DeveloperMenu> give heart: %s",
                  misses > 0 ? "a miss is taken back" : "no miss to take back");
    }
}

void SpawnDeveloperFruit(const char* fruitType)
{
    // A null name skips the hash and becomes -1, the same path as an unknown one.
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
