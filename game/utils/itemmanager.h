// The shop's item manager as far as the save record needs it so far: unlocking an item by play and counting
// the unlocked ones. No item list is loaded yet; every id is accepted and remembered.
#pragma once

#include "engine/types/basictypes.h"

#include <set>

namespace Pulpstrike
{
// Main thread only.
class ItemManager
{
public:
    // The process's manager, built on first use and destroyed at exit.
    static ItemManager& GetInstance();

    // Marks the item unlocked and logs it; true (without a list every id is an item).
    bool UnlockItem(Vellum::u32 id);
    // Items unlocked so far.
    Vellum::u32 CountUnlockedItems() const { return Vellum::u32(m_unlocked.size()); }
    // Forgets every unlock (a new list, or a test).
    void Reset() { m_unlocked.clear(); }

private:
    std::set<Vellum::u32> m_unlocked;
};
} // namespace Pulpstrike
