// The shop's item manager as far as the save record, the blade and the start-up need it so far: loading and
// saving the items, unlocking an item by play, counting the unlocked ones, the equipped background and the
// equipped blade's sounds. No item list exists yet: the load and the save have nothing to read or write,
// every id is accepted and remembered, and no blade or background is ever equipped.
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

    // Loads the shop's items (start-up); there is no item list yet, so nothing is loaded.
    void Load();
    // Writes the item save file; with no items there is nothing to write. True (nothing failed).
    bool Save();
    // Drops the item data (shut-down).
    void Release() { m_unlocked.clear(); }
    // The base texture name of the equipped background item (kind 1), or null when none is equipped.
    const char* GetEquippedBackground() const { return nullptr; }
    // Loads and saves so far (tests).
    int GetLoadCount() const { return m_loadCount; }
    int GetSaveCount() const { return m_saveCount; }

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
    void Reset()
    {
        m_unlocked.clear();
        m_loadCount = 0;
        m_saveCount = 0;
    }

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
    int m_loadCount = 0;
    int m_saveCount = 0;
};
} // namespace Pulpstrike
