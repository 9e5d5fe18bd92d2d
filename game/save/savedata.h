// The player's saved progress as the game-wide helpers and the frame driver use it so far: the two statistic
// maps, the best score per game mode and the per-frame service. The save file's reader and writer, the
// unlock queue and the online publishing are still to come, here.
#pragma once

#include "engine/types/basictypes.h"

#include <unordered_map>

namespace Pulpstrike
{
class HUD;

// Statistics are keyed by HashStringNoCase of their names. Main thread only.
class SaveData
{
public:
    // Adds amount to the statistic in the lifetime map (lifetime set) or the per-game map, creating it with
    // amount when missing, and returns the new value. name is not empty; an empty lifetime name is reported
    // and still counted. notify is accepted for the achievement checks, which do not exist yet.
    Vellum::s32 AddStat(const char* name, Vellum::u32 id, Vellum::s32 amount, bool lifetime, bool notify);
    // The per-game value when the id is there, else the lifetime value, else 0.
    Vellum::s32 GetStat(Vellum::u32 id) const;
    Vellum::s32 GetStat(const char* name) const;

    // The per-frame service, handed the scaled frame time in seconds and the HUD that will show unlock
    // pop-ups (not owned, may be null). So far it only adds dt to GetServicedTime.
    void Update(float dt, HUD* hud);
    // Seconds of frame time handed to Update since construction.
    float GetServicedTime() const { return m_servicedTime; }

    // Whether the game in play is in a state that the save on suspend writes as a resumable game; the game
    // task sets it every frame.
    bool hasGameState = false;
    // Best score per game mode (0 classic, 1 challenge).
    Vellum::s32 highScore[2] = {};

private:
    std::unordered_map<Vellum::u32, Vellum::s32> m_gameStats;
    std::unordered_map<Vellum::u32, Vellum::s32> m_lifetimeStats;
    float m_servicedTime = 0.0f;
};
} // namespace Pulpstrike
