// One achievement (or shop item unlocked by play) of the achievement list, as the achievement manager keeps
// it while it is still to be earned, and as the unlock pop-up shows it.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/basictypes.h"
#include "engine/types/referencecounter.h"
#include "game/core/specifictypesequence.h"

#include <memory>
#include <string>

namespace Pulpstrike
{
// Owned by the achievement manager. Main thread only.
class AchievementInfo
{
public:
    static constexpr size_t kTextSize = 64; // the id and the display name hold at most 63 bytes

    // Copies text into the id (or the display name), cut to 63 bytes at a character boundary with a log line
    // naming what was cut.
    void SetId(const char* text);
    void SetDisplayName(const char* text);

    char displayName[kTextSize] = {}; // the localised text of the name key
    char id[kTextSize] = {};
    Vellum::u32 idHash = 0;
    Vellum::SmartPtr<Vellum::Texture> texture; // the badge; empty when its file is missing
    // The key derived from the name key ("ACHIEVEMENT_DESC_07"), empty when the name gives none, and its
    // localised text (a copy, so it outlives a reload of the string table).
    std::string descriptionKey;
    std::string description;
    Vellum::s32 total = 0;
    float totalF = 0.0f;
    Vellum::u32 score = 0;     // points
    Vellum::s32 type = -1;     // AchievementManager::Type, -1 when the list names no known type
    Vellum::s32 modeMask = -1; // bit m for game mode m; -1 every mode
    bool isGameOver = false;
    std::unique_ptr<SpecificTypeSequence> sequence; // null when the achievement has none
};
} // namespace Pulpstrike
