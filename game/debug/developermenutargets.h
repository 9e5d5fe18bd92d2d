// What the developer menu's actions reach outside the menu: the challenge controller's current tier and its
// override, the challenge in play, the string tables, the miss counters and the wave manager's fruit.
#pragma once

#include <vector>

namespace Pulpstrike
{
// The challenge controller's state the menu shows: the current tier's name, the name of the challenge in
// play (null when none) and the tier's challenges, group by group in order, each by its name.
struct DeveloperChallengeTier
{
    const char* tierName = nullptr;
    const char* challengeInPlay = nullptr;
    std::vector<const char*> challenges;
};

// Fills tier and answers true when a challenge controller is active and has a current tier; false (tier
// untouched) otherwise.
bool GetDeveloperChallengeTier(DeveloperChallengeTier& tier);
// Sets the current tier's override challenge, by name (null switches the override off; a name the tier does
// not hold is logged and changes nothing); nothing without a challenge controller with a current tier.
void SetDeveloperChallengeOverride(const char* challenge);
// The game's string tables unloaded and loaded again for gameWork.language.
void ReloadStringTablesForLanguage();
// One miss taken off the active controller's count when it is above 0: the challenge controller's, else the
// classic controller's (with its extra-life sound and miss-counter animation). Nothing without a controller.
void GiveDeveloperHeart();
// One fruit of the named type thrown by the wave manager for player 0 without a spawn record; an unknown
// name is logged and throws nothing.
void SpawnDeveloperFruit(const char* fruitType);
} // namespace Pulpstrike
