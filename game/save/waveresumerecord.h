// What the save file keeps of the wave spawner's running waves when a game is left in the middle.
#pragma once

#include "engine/types/basictypes.h"

#include <vector>

namespace Pulpstrike
{
struct SpawnerResumeRecord
{
    float delay = 0.0f;
    Vellum::s32 toSpawn = 0;
};

struct WaveResumeRecord
{
    float inc = 0.0f; // written as a whole number (inc + 0.01, truncated)
    Vellum::s32 index = 0;
    std::vector<SpawnerResumeRecord> spawners;
};
} // namespace Pulpstrike
