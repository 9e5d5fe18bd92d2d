// The wave-list files: the "waveManagerFile" reader that fills a mode's waves, the "Spawn" element reader
// (also used for the spawn modifier's own spawners), coin-chance tables, exclude tags and freeing a wave.
#pragma once

#include "game/wavemanager/waveinfo.h"

#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
// The five wave-list files: classic, an unused one, challenge chapters 0 to 2.
constexpr int kWaveListFileCount = 5;
extern const char* const kWaveListFiles[kWaveListFileCount];

// What a wave list's file sets besides its waves.
struct WaveListSettings
{
    WaveDefaults defaults;
    CoinChanceTable coinChances;
    float globalDtInc = 0.0f;
    float globalDtStart = 1.0f;
    float globalDtMax = 1.0f;
};

// Appends the waves of the file to waves (owned pointers) and updates settings from its "defaults" and
// "coin_chances" elements; mode only names the list in the log lines. A file that does not open or parse is
// logged and changes nothing. Afterwards every wave without an until ends where the next higher waveNo begins.
void LoadWaveList(const char* fileName, int mode, std::vector<WAVE_INFO*>& waves, WaveListSettings& settings);
// Fills spawner from a "Spawn" element; false, nothing read, for an element of any other name.
bool ReadSpawner(const TiXmlElement* element, SPAWNER_INFO* spawner);
// Fills table from the "coin_chance" children of element; a null table is reported and false.
bool ReadCoinChances(CoinChanceTable* table, const TiXmlElement* element);
// Whether the two tag lists share a tag; false when either is null or empty.
bool TagsOverlap(const std::vector<Vellum::u32>* a, const std::vector<Vellum::u32>* b);
// Frees the wave and everything it owns; null is ignored.
void DeleteWave(WAVE_INFO* wave);
// The placement side of a name (BOTTOM for an unknown or empty name).
int PlacementFromName(const char* name);
} // namespace Pulpstrike
