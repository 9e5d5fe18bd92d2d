// The challenge mode's static data: the challenge types, the condition and mod definitions and the chapter
// list (tiers, groups, challenges, special challenges), loaded at the game task's first entry and released
// at its exit.
#pragma once

#include <vector>

namespace Pulpstrike
{
class ChallengeTier;

inline constexpr int kChallengeChapterTotal = 3;
// The chapter lists by chapter; only the first is read (the others do not ship).
extern const char* const kChallengeListFiles[kChallengeChapterTotal];

// In order: "xml/challengeTypes.xml", "xml/challengeConditions.xml", "xml/challengeMods.xml" and the chapter
// list. A file that is missing or broken is reported and read as empty; loading again first releases.
void LoadStaticData();
// Releases the types, conditions, mods, tiers and special challenges.
void UnloadStaticData();
bool IsStaticDataLoaded();

// The tiers of the chapter list in file order.
const std::vector<ChallengeTier*>& GetChallengeTiers();

// The readers behind LoadStaticData, by file name (tests give files of their own).
void LoadChallengeTypes(const char* fileName);
void LoadChallengeConditions(const char* fileName);
void LoadChallengeMods(const char* fileName);
void LoadChallengeList(const char* fileName);
} // namespace Pulpstrike
