// Test helper: a mode controller with the base's required operations answered plainly (no screen, never
// blocking, no misses), for tests' controllers that override only what they watch.
#pragma once

#include "game/basemodecontrol.h"

namespace PulpstrikeTest
{
class StubModeControl : public Pulpstrike::BaseModeControl
{
public:
    void Init() override {}
    Vellum::Component* Start() override { return m_screen; }
    bool IsSpawnBlocked() const override { return false; }
    void OnFruitSliced(Pulpstrike::Fruit* fruit, int points) override
    {
        (void)fruit;
        (void)points;
    }
    int GetMissCount() const override { return 0; }
};
} // namespace PulpstrikeTest
