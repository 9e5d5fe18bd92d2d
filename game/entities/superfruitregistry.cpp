// The super-fruit registry's one map.
#include "game/entities/superfruitregistry.h"

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
namespace
{
// Constant-initialised: the super-fruit control installs its calls from a static initialiser.
SuperFruitRegistry::SavedStateCall s_savedState = nullptr;
SuperFruitRegistry::RestoreCall s_restore = nullptr;
} // namespace

void SuperFruitRegistry::SetResumeCalls(SavedStateCall savedState, RestoreCall restore)
{
    s_savedState = savedState;
    s_restore = restore;
}

SuperFruitSavedState SuperFruitRegistry::SavedStateOf(const SuperFruitControl* control)
{
    // A null control never reaches the installed call; it gives the default state instead.
    return s_savedState != nullptr && control != nullptr ? s_savedState(control) : SuperFruitSavedState();
}

HUDControl* SuperFruitRegistry::RestoreControl(Fruit* fruit, const SuperFruitSavedState& state)
{
    return s_restore != nullptr ? s_restore(fruit, state) : nullptr;
}

SuperFruitRegistry::Map& SuperFruitRegistry::Entries()
{
    // Built on first use, so a call made while other statics are still being initialised finds a
    // constructed map.
    static Map entries;
    return entries;
}

SuperFruitControl* SuperFruitRegistry::Find(const Fruit* fruit)
{
    if (fruit == nullptr)
    {
        return nullptr;
    }
    const Map& entries = Entries();
    // A lookup with operator[] would enter a null control for an unknown fruit, and IsEmpty would
    // then be false.
    const auto found = entries.find(fruit);
    return found != entries.end() ? found->second : nullptr;
}

void SuperFruitRegistry::Add(const Fruit* fruit, SuperFruitControl* control)
{
    if (fruit == nullptr || control == nullptr)
    {
        DEBUG_LOG("SuperFruitRegistry::Add> no %s", fruit == nullptr ? "fruit" : "control");
        return;
    }
    Entries()[fruit] = control;
}

bool SuperFruitRegistry::Remove(const Fruit* fruit, const SuperFruitControl* control)
{
    Map& entries = Entries();
    const auto found = entries.find(fruit);
    // The control is compared as well as the fruit because Add replaces an entry. If A and then B
    // are added for one fruit, Remove with A finds B, returns false and leaves B entered; Remove
    // with B then erases it.
    if (found == entries.end() || found->second != control)
    {
        return false;
    }
    entries.erase(found);
    return true;
}
} // namespace Pulpstrike
