// The in-play control of one super fruit, as far as a resumed game needs it: made for a fruit restored from
// the save data with the super-fruit state it was saved with. Its sequence comes with the super fruit's
// in-play controls.
#pragma once

#include "game/hud/hudcontrol.h"
#include "game/superfruitsavedstate.h"

namespace Pulpstrike
{
class Fruit;

// Added to the HUD, which owns it. Main thread only.
class SuperFruitControl : public HUDControl
{
public:
    // fruit is the play field's (not owned); state is copied.
    SuperFruitControl(Fruit* fruit, const SuperFruitSavedState& state) : m_fruit(fruit), m_state(state) {}

    // Whether any super fruit's control is running; none runs until the super fruit's sequence arrives.
    static bool IsAnyActive() { return false; }

    Fruit* GetFruit() const { return m_fruit; }
    const SuperFruitSavedState& GetState() const { return m_state; }

private:
    Fruit* m_fruit;
    SuperFruitSavedState m_state;
};
} // namespace Pulpstrike
