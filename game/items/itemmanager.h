// The shop's items: the blades and backgrounds of "xml/itemList.xml", which of them the player owns, has
// seen and has equipped (with the coin counters) in "ItemSave.xml" on the save mount, buying, unlocking and
// equipping, and the equipped blade's sound and particle hooks for the slash and fruit code.
//
// An item's coins is its state: above 0 its price, 0 free, -1 owned. Slot 0 holds the blade, slot 1 the
// background; the first item of each type is equipped until the save says otherwise.
#pragma once

#include "game/entities/bladeeffects.h"
#include "game/items/iteminfo.h"

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

#include <map>
#include <memory>
#include <vector>

namespace Pulpstrike
{
class SlashModInfo;

// Main thread only. The equipped blade's effects of game/entities/bladeeffects.h are this manager's.
class ItemManager final : public BladeEffects
{
public:
    static constexpr int kSlotCount = kItemTypeCount;
    static constexpr const char* kItemListFile = "xml/itemList.xml";
    static constexpr const char* kItemSaveFile = "ItemSave.xml";

    // Shows the background texture base name (null: the game's default); onlyWhenUnset asks to leave a
    // background that is already set alone.
    using BackgroundSetter = void (*)(const char* texture, bool onlyWhenUnset);

    // The process's manager, built on first use and destroyed at exit.
    static ItemManager& GetInstance();
    ~ItemManager();

    // Reads the item list (mounted file systems) and the item save (save mount), then applies the equipment.
    // A missing or broken list leaves no items; a missing or broken save is logged ("Failed to load <path>")
    // and the defaults stand. Items of an unknown type or without a name or title are skipped with a log.
    void LoadItems();
    // Writes the item save in one replace; false, logged, with the old file kept, when it cannot be written.
    bool SaveItems();
    // Deletes every item and empties the slots (shut-down).
    void DeleteAllItems();

    // The item of the name hash, or null.
    ItemInfo* GetItem(Vellum::u32 nameHash) const;
    // The item equipped in slot, or null (also for a slot out of range).
    ItemInfo* GetEquipped(int slot) const;
    // Equips item in slot (null: the slot's default look): the blade's hooks run and the slash trail
    // follows; a background goes to the background setter. The item is marked seen.
    void SetEquipped(int slot, ItemInfo* item);
    // Unequips the item of the same slot and equips the item; false when no item has the hash.
    bool EquipItem(Vellum::u32 nameHash);
    // EquipItem for an owned item only.
    bool EquipIfOwned(Vellum::u32 nameHash);
    // Runs the item's unequip hook and empties its slot; false when no item has the hash.
    bool UnequipItem(Vellum::u32 nameHash);
    // Spends the price and owns the item; false for no such item, one already owned, or a balance below
    // the price.
    bool BuyItem(Vellum::u32 nameHash);
    // Owns the item, not yet seen; false (logged) when no item has the hash.
    bool UnlockItem(Vellum::u32 nameHash);
    // Items free or owned.
    Vellum::u32 CountUnlockedItems() const;
    Vellum::u32 CountUnseenItems() const;
    bool HasUnseenItems() const { return CountUnseenItems() != 0; }
    // Items in list order (not owned).
    const std::vector<ItemInfo*>& GetItems() const { return m_order; }
    // Items of a type by name hash.
    const std::map<Vellum::u32, ItemInfo*>& GetItemsOfType(int type) const { return m_byType[type]; }

    // ---- the equipped blade's hooks (false or nothing without a blade) ----
    // Swipe / impact: the blade's set picks its sound; true when the caller should leave out its own.
    bool PlaySwipeSound(float a, float b);
    bool PlayImpactSound(float a, float b);
    // The combo sound at index (combo size minus 3), both levels 1; true when the blade's sound replaces
    // the caller's own.
    bool PlayComboSound(int index);
    // The swipe loop's target level (0..1).
    void SetSwipeLoopLevel(float level);
    // One of the blade's impact particles, at position when given; false when the blade lists none.
    bool SpawnImpactParticle(const Vector3* position);
    // Runs the blade's sound queues and loop; dt in seconds, every frame.
    void Update(float dt);

    // Shows the equipped background.
    void SetBackgroundSetter(BackgroundSetter setter) { m_backgroundSetter = setter; }

    // ---- the names the rest of the game uses ----
    void Load() { LoadItems(); }
    bool Save() { return SaveItems(); }
    void Release() { DeleteAllItems(); }
    // The equipped background's texture base name, or null.
    const char* GetEquippedBackground() const;
    bool PlayBladeSliceSound(float a, float b) override { return PlayImpactSound(a, b); }
    bool PlayBladeSwipeSound(float a, float b) override { return PlaySwipeSound(a, b); }
    void StartBladeSliceEffect(const Vector3& position) override { SpawnImpactParticle(&position); }
    // The frame's strongest stroke, 0.5 to 1 (0 without one): the swipe loop follows it.
    void SetSlashIntensity(float intensity) override;
    float GetSlashIntensity() const { return m_slashIntensity; }
    // Loads and saves so far (tests).
    int GetLoadCount() const { return m_loadCount; }
    int GetSaveCount() const { return m_saveCount; }
    // Deletes every item and forgets the counts, the marker and the setter (tests).
    void Reset();

private:
    ItemManager() = default;
    SlashModInfo* GetEquippedBlade() const;
    void ReadItemList();
    void ReadItemSave();

    ItemInfo* m_equipped[kSlotCount] = {};
    std::vector<ItemInfo*> m_order;                         // list order; owns nothing
    std::map<Vellum::u32, std::unique_ptr<ItemInfo>> m_all; // the owner
    std::map<Vellum::u32, ItemInfo*> m_byType[kItemTypeCount];
    BackgroundSetter m_backgroundSetter = nullptr;
    bool m_applyingLoaded = false;
    float m_slashIntensity = 0.0f;
    int m_loadCount = 0;
    int m_saveCount = 0;
};
} // namespace Pulpstrike
