// A classic-mode controller with the required operations answered plainly: no screen of its own, no misses,
// and the waves never blocked. The developer's wave demo and the benchmarks play under it, and tests derive
// their watching controllers from it.
#pragma once

#include "game/modes/basemodecontrol.h"

namespace Pulpstrike
{
// Main thread only.
class FreePlayModeControl : public BaseModeControl
{
public:
    int GetGameMode() const override { return 0; }
    void Init() override {}
    Vellum::Component* Start() override { return m_screen; }
    bool IsSpawnBlocked() const override { return false; }
    void OnFruitSliced(Fruit* fruit, int points) override
    {
        (void)fruit;
        (void)points;
    }
    int GetMissCount() const override { return 0; }
};
} // namespace Pulpstrike
