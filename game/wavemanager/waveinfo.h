// One wave of a wave list and the records it owns: its spawners, its coin-chance table and its exclude tags,
// with the per-mode defaults that every new wave copies.
#pragma once

#include "engine/types/basictypes.h"
#include "game/wavemanager/spawnerinfo.h"

#include <string>
#include <vector>

namespace Pulpstrike
{
struct CoinChance
{
    int max = 1;
    int min = 1;
    int chance = 100;
};

// Stored with the waves and the modes; nothing in play reads it.
struct CoinChanceTable
{
    std::vector<CoinChance> entries;
};

// The values a mode's new waves start from (a file's "defaults" element changes them).
struct WaveDefaults
{
    int waveChance = 10;
    float waveChanceRegrowth = 0.25f;
    float criticalChance = 1.0f;
    float dt = 1.0f;
    float dtInc = 0.0f;
    float dtSpInc = 0.0f;
    float beforeDelay = 2.0f; // seconds
    float beforeDelayInc = 0.0f;
    float nextDelay = 0.0f;
    float nextDelayInc = 0.0f;
    float nextDelaySpInc = 0.0f;
    bool waitForEntities = true;
    bool waitForProcessing = true;
    float speedLoss = 0.0f;
    int overideProbabiltyPool = 100;
    int players[2] = {0, -1};
};

// Wave until values besides a wave number.
constexpr int kWaveUntilNotGiven = -1;
constexpr int kWaveUntilForever = -2;

struct WAVE_INFO
{
    static constexpr int kNameSize = 64;

    int from = 0;
    int until = kWaveUntilNotGiven;
    char name[kNameSize] = {};
    std::vector<SPAWNER_INFO> spawners;
    float dt = 1.0f;
    float dtInc = 0.0f;
    float dtSpInc = 0.0f;
    float speedLoss = 0.0f;
    float beforeDelay = 2.0f;
    float beforeDelayInc = 0.0f;
    float nextDelay = 0.0f;
    float nextDelayInc = 0.0f;
    float nextDelaySpInc = 0.0f;
    float repeatLevel = 0.0f; // 1 at a new game, +1 each time the wave is replaced
    bool waitForEntities = true;
    bool waitForProcessing = true;
    int chance = 10;
    int currentChance = 0;
    float chanceRegrowth = 0.25f;
    float currentChanceRegrowth = 0.25f;
    int gamesMin = -1;
    int gamesMax = -1;
    std::vector<std::string> chooseFrom;
    float criticalChance = 1.0f;
    int index = 0; // position among the file's waves
    CoinChanceTable* coinChances = nullptr; // owned, may be null
    int overideProbabiltyPool = 100;
    int expectedFruit = 0;
    int timesCompleted = 0;
    int ignoreTimes = 0;
    std::vector<Vellum::u32>* excludeTags = nullptr; // owned, may be null: HashStringNoCase of each tag

    int GetSpawnerCount() const { return int(spawners.size()); }
    int GetChooseFromCount() const { return int(chooseFrom.size()); }
};
} // namespace Pulpstrike
