// The spawn modifier ("spawn_mod"): while it runs, each of its own spawners launches one fruit every "delay"
// seconds of the modifier's time, the first after one full delay.
#pragma once

#include "game/powerups/gamemodifier.h"
#include "game/wavemanager/spawnerinfo.h"

#include <memory>
#include <vector>

namespace Pulpstrike
{
// Owns its spawner records; launches through the wave manager for player 0. Main thread only.
class SpawnModifier : public GameModifier
{
public:
    SpawnModifier() = default;
    ~SpawnModifier() override;

    void Reset() override {}
    // Advances the modifier's time; each spawner with a positive delay draws one of its types from the wave
    // generator and, when a whole delay has passed since the last tick, launches a fruit of it at once. A
    // spawner without type names draws and launches nothing. Never ends the modifier.
    bool Tick(float dt) override;
    int GetType() const override { return kTypeSpawn; }
    // One spawner per child named "Spawn", read as a wave list's spawner; others are ignored.
    void LoadParams(const TiXmlElement* element) override;
    // The elapsed time and copies of the spawners, each set up by the wave manager at level 0 (type names
    // resolved, timer from its delay).
    GameModifier* Clone() const override;

    const std::vector<std::unique_ptr<SPAWNER_INFO>>& GetSpawners() const { return m_spawners; }
    float GetElapsed() const { return m_elapsed; }

private:
    SpawnModifier(const SpawnModifier& other);

    std::vector<std::unique_ptr<SPAWNER_INFO>> m_spawners;
    float m_elapsed = 0.0f; // seconds since the first tick
};
} // namespace Pulpstrike
