// The shop's item manager as far as the save record and the blade need it so far: unlocking an item by play,
// counting the unlocked ones, and the equipped blade's sounds. No item list is loaded yet; every id is
// accepted and remembered, and no blade is ever equipped.
#pragma once

#include "engine/containers/vector3.h"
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
    // The equipped blade's slice sound (level weight, volume); true when it played one. No blade is
    // equipped: false, so the fruit plays its own impact sounds.
    bool PlayBladeSliceSound(float levelWeight, float volume)
    {
        (void)levelWeight;
        (void)volume;
        return false;
    }
    // The equipped blade's slice particles at position: none without a blade.
    void StartBladeSliceEffect(const Vector3& position) { (void)position; }
    // Forgets every unlock (a new list, or a test).
    void Reset() { m_unlocked.clear(); }

    // The equipped blade's swipe sound with its two settings; true when it played one. No blade is equipped:
    // false, so the caller plays the standard swipe.
    bool PlayBladeSwipeSound(float first, float second)
    {
        (void)first;
        (void)second;
        return false;
    }
    // The frame's strongest stroke, 0.5 to 1 (0 without one), which the blade's own sounds follow.
    void SetSlashIntensity(float intensity) { m_slashIntensity = intensity; }
    float GetSlashIntensity() const { return m_slashIntensity; }

private:
    std::set<Vellum::u32> m_unlocked;
    float m_slashIntensity = 0.0f;
};
} // namespace Pulpstrike
