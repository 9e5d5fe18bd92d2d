// The super-fruit registry: which super fruit has a running in-play control. The fruit code asks it whether
// any control runs (a dropped fruit then counts no miss) and the controls enter and leave it; it lives beside
// the fruit so that the fruit code needs nothing of the HUD.
#pragma once

#include "game/core/superfruitsavedstate.h"

#include <map>

namespace Pulpstrike
{
class Fruit;
class HUDControl;
class SuperFruitControl;

// One entry per super fruit that has a control, keyed by the fruit as it was when the control took it (the
// key stays valid as a key after the fruit is gone; it is never dereferenced here). Entries are not owned:
// the HUD owns the controls. Main thread only.
class SuperFruitRegistry
{
public:
    using Map = std::map<const Fruit*, SuperFruitControl*>;

    // The control of fruit, or null.
    static SuperFruitControl* Find(const Fruit* fruit);
    // Enters or replaces fruit's control; a null fruit or control is refused with a log.
    static void Add(const Fruit* fruit, SuperFruitControl* control);
    // Removes fruit's entry when it belongs to control; false when there was none of that control.
    static bool Remove(const Fruit* fruit, const SuperFruitControl* control);
    static bool IsEmpty() { return Entries().empty(); }
    // The entries in key order (a copy, so a visit may change the registry).
    static Map Snapshot() { return Entries(); }

    // The waves' resume reaches the controls through these two, which the super-fruit control installs before
    // main runs: the saved state of a control, and the control of a restored fruit (an existing control takes
    // the saved values and null comes back; otherwise a new control, which the caller hands to the HUD). Until
    // they are installed a control saves an empty state and nothing is restored.
    using SavedStateCall = SuperFruitSavedState (*)(const SuperFruitControl* control);
    using RestoreCall = HUDControl* (*)(Fruit* fruit, const SuperFruitSavedState& state);
    static void SetResumeCalls(SavedStateCall savedState, RestoreCall restore);
    static SuperFruitSavedState SavedStateOf(const SuperFruitControl* control);
    static HUDControl* RestoreControl(Fruit* fruit, const SuperFruitSavedState& state);

private:
    static Map& Entries();
};
} // namespace Pulpstrike
