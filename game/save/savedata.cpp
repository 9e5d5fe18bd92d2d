// The save record's defaults and its resume helpers.
#include "game/save/savedata.h"

namespace Pulpstrike
{
SaveData::SaveData() = default;

void SaveData::ResetBestCombo()
{
    best_combo.Clear();
}

void SaveData::DecrementWaveCounts()
{
    for (WaveCountMap& counts : waveCounts)
    {
        for (auto& [index, games] : counts)
        {
            (void)index;
            if (games >= 0)
            {
                --games;
            }
        }
    }
}
} // namespace Pulpstrike
