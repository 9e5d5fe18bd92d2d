// The item manager's list, equipment, buying and unlocking, and the equipped blade's hooks.
#include "game/items/itemmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "game/core/gamework.h"
#include "game/entities/bladesettings.h"
#include "game/items/shopnewitem.h"
#include "game/items/slashmodinfo.h"
#include "game/modes/gamescore.h"
#include "game/save/progresshooks.h"
#include "game/utils/emitterinstance.h"
#include "game/utils/particlemanager.h"

namespace Pulpstrike
{
// The manager is a function-local static, so the first call builds it even when that call comes
// from a static initialiser in another source file. Each hook below reaches it through here.
ItemManager& ItemManager::GetInstance()
{
    static ItemManager s_manager;
    return s_manager;
}

namespace
{
// A function rather than a stored reference, so registering it in Install does not need the
// manager itself yet.
BladeEffects& InstalledBladeEffects()
{
    return ItemManager::GetInstance();
}

// The count is returned whether or not the id names an item, since UnlockItem's result is not
// used. It includes free items, not just owned ones.
int UnlockForSave(Vellum::u32 id)
{
    ItemManager& items = ItemManager::GetInstance();
    items.UnlockItem(id);
    return int(items.CountUnlockedItems());
}

// Gives null both for an unknown id and for an item with an empty title, so the caller has one
// case to handle. The text belongs to the item and is gone after DeleteAllItems or a reload.
const char* TitleForSave(Vellum::u32 id)
{
    const ItemInfo* item = ItemManager::GetInstance().GetItem(id);
    return item != nullptr && !item->title.empty() ? item->title.c_str() : nullptr;
}

// The fruit and the blade play the equipped blade's effects through this manager, and the save record's
// announcements unlock its items and name them, from before main runs.
bool Install()
{
    InstalledInstance<BladeEffects>::Install(&InstalledBladeEffects);
    GetProgressHooks().unlockItem = &UnlockForSave;
    GetProgressHooks().itemTitle = &TitleForSave;
    return true;
}

// Initialising this constant is what runs Install before main; its value is not read.
const bool s_installed = Install();
} // namespace

ItemManager::~ItemManager()
{
    // The runtime destroys the manager at exit: the items go without their hooks (nothing plays any more).
    m_order.clear();
    // Frees the items. The other containers and the slots hold plain pointers into this map.
    m_all.clear();
}

// Works in three steps: the list creates the items and puts the first of each type in its slot,
// the save replaces those choices, and the loop then applies the result. The first two steps only
// write the slots, so no blade or background is set up until both files have been read.
void ItemManager::LoadItems()
{
    ++m_loadCount;
    ReadItemList();
    ReadItemSave();
    // SetEquipped passes this flag to the background setter as onlyWhenUnset, so loading does not
    // replace a background that is already showing. It must be cleared afterwards, or the player's
    // later choices would be passed the same way.
    m_applyingLoaded = true;
    for (int slot = 0; slot < kSlotCount; ++slot)
    {
        ItemInfo* item = m_equipped[slot];
        m_equipped[slot] = nullptr; // nothing was equipped before: no unequip hook runs
        SetEquipped(slot, item);
    }
    m_applyingLoaded = false;
    if (ItemInfo* blade = m_equipped[kItemSlashModifier])
    {
        DEBUG_LOG_DETAIL("ItemManager::LoadItems> %zu items; blade \"%s\"", m_order.size(), blade->name.c_str());
    }
    if (ItemInfo* background = m_equipped[kItemBackground])
    {
        DEBUG_LOG_DETAIL("ItemManager::LoadItems> background \"%s\"", background->name.c_str());
    }
}

// The unequip hooks run first, while the items still exist. The map that owns them is cleared
// last, after the slots and both lists have let go of their pointers.
void ItemManager::DeleteAllItems()
{
    for (ItemInfo*& item : m_equipped)
    {
        if (item != nullptr)
        {
            item->OnUnequip();
        }
        item = nullptr;
    }
    m_order.clear();
    for (auto& byType : m_byType)
    {
        byType.clear();
    }
    m_all.clear();
}

ItemInfo* ItemManager::GetItem(Vellum::u32 nameHash) const
{
    const auto found = m_all.find(nameHash);
    return found != m_all.end() ? found->second.get() : nullptr;
}

ItemInfo* ItemManager::GetEquipped(int slot) const
{
    return slot >= 0 && slot < kSlotCount ? m_equipped[slot] : nullptr;
}

SlashModInfo* ItemManager::GetEquippedBlade() const
{
    // The cast holds because ReadItemList makes a SlashModInfo for each item of this type, and the
    // slot is filled only with items whose type equals the slot number.
    return static_cast<SlashModInfo*>(m_equipped[kItemSlashModifier]);
}

const char* ItemManager::GetEquippedBackground() const
{
    const ItemInfo* background = m_equipped[kItemBackground];
    return background != nullptr && !background->texture.empty() ? background->texture.c_str() : nullptr;
}

// The slot is written only after the hooks have run, so during them GetEquipped still returns the
// previous item. Equipping the blade that is already in the slot runs its unequip and equip hooks
// again, which restarts its sound sets.
void ItemManager::SetEquipped(int slot, ItemInfo* item)
{
    // An item's type doubles as its slot number: a background (type 1) offered to slot 0 is
    // refused and the slot keeps what it had. Null passes for either slot and empties it.
    if (slot < 0 || slot >= kSlotCount || (item != nullptr && item->type != slot))
    {
        DEBUG_LOG("ItemManager::SetEquipped> slot %d cannot hold %s", slot,
                  item != nullptr ? item->name.c_str() : "that");
        return;
    }
    if (slot == kItemSlashModifier)
    {
        if (m_equipped[slot] != nullptr)
        {
            m_equipped[slot]->OnUnequip();
        }
        if (item != nullptr)
        {
            item->OnEquip();
        }
        else
        {
            ResetBladeColours();
            // The plain trail: length 1, thickness going from 1 at the start to 0 at the end,
            // point scale 1, no flash, no flipping and UV length 0. The order of the arguments is
            // the one SlashModInfo::OnEquip uses.
            SetBladeScales(1.0f, 1.0f, 0.0f, 1.0f, false, false, 0.0f);
        }
    }
    else if (m_backgroundSetter != nullptr)
    {
        // An empty texture name is sent as null, which asks for the default background. Without a
        // setter nothing is shown, but the slot below is still filled and will be saved.
        m_backgroundSetter(item != nullptr && !item->texture.empty() ? item->texture.c_str() : nullptr,
                           m_applyingLoaded);
    }
    m_equipped[slot] = item;
    if (item != nullptr)
    {
        item->seen = true;
    }
}

bool ItemManager::EquipItem(Vellum::u32 nameHash)
{
    // Price and ownership are not looked at here; EquipIfOwned is the variant that checks, and it
    // refuses free items (coins 0) too.
    ItemInfo* item = GetItem(nameHash);
    if (item == nullptr)
    {
        return false;
    }
    if (ItemInfo* current = m_equipped[item->type]; current != nullptr && item->type != kItemSlashModifier)
    {
        // SetEquipped runs a blade's unequip hook itself.
        current->OnUnequip();
    }
    SetEquipped(item->type, item);
    return true;
}

bool ItemManager::EquipIfOwned(Vellum::u32 nameHash)
{
    const ItemInfo* item = GetItem(nameHash);
    return item != nullptr && item->IsOwned() && EquipItem(nameHash);
}

bool ItemManager::UnequipItem(Vellum::u32 nameHash)
{
    ItemInfo* item = GetItem(nameHash);
    if (item == nullptr)
    {
        return false;
    }
    if (m_equipped[item->type] == item)
    {
        // SetEquipped runs the equipped blade's unequip hook; run it here for anything else.
        if (item->type != kItemSlashModifier)
        {
            item->OnUnequip();
        }
        SetEquipped(item->type, nullptr);
    }
    else
    {
        // An item that is not in its slot still gets its hook, and the slot keeps the other item.
        // The result is true here as well, since it only tells whether the item exists.
        item->OnUnequip();
    }
    return true;
}

bool ItemManager::BuyItem(Vellum::u32 nameHash)
{
    ItemInfo* item = GetItem(nameHash);
    // A free item (coins 0) cannot be bought; it is usable as it is. With a price of 250, a
    // balance of 249 is refused and one of 250 is enough.
    if (item == nullptr || item->IsOwned() || item->coins == 0 || gameWork.coins < item->coins)
    {
        return false;
    }
    // The price has to be taken before the next line, because coins holds both price and state:
    // once it is -1 the price is lost.
    AddCoins(-item->coins);
    item->coins = ItemInfo::kOwned;
    return true;
}

bool ItemManager::UnlockItem(Vellum::u32 nameHash)
{
    ItemInfo* item = GetItem(nameHash);
    if (item == nullptr)
    {
        DEBUG_LOG("ItemManager::UnlockItem> no item 0x%08x", nameHash);
        return false;
    }
    DEBUG_LOG("ItemManager::UnlockItem> %s unlocked", item->name.c_str());
    item->coins = ItemInfo::kOwned;
    // Also applies to an item already owned: unlocking it again makes it new once more and raises
    // the marker again. Equipping it sets seen back to true.
    item->seen = false;
    MarkShopNewItem();
    return true;
}

Vellum::u32 ItemManager::CountUnlockedItems() const
{
    Vellum::u32 count = 0;
    for (const ItemInfo* item : m_order)
    {
        count += item->IsUsable() ? 1 : 0;
    }
    return count;
}

Vellum::u32 ItemManager::CountUnseenItems() const
{
    Vellum::u32 count = 0;
    for (const ItemInfo* item : m_order)
    {
        count += item->seen ? 0 : 1;
    }
    return count;
}

bool ItemManager::PlaySwipeSound(float a, float b)
{
    SlashModInfo* blade = GetEquippedBlade();
    // Index -1 leaves the choice of sound to the set, unlike PlayComboSound, which names the one
    // it wants.
    return blade != nullptr && blade->swipeSounds.Trigger(-1, a, b);
}

bool ItemManager::PlayImpactSound(float a, float b)
{
    SlashModInfo* blade = GetEquippedBlade();
    return blade != nullptr && blade->impactSounds.Trigger(-1, a, b);
}

bool ItemManager::PlayComboSound(int index)
{
    SlashModInfo* blade = GetEquippedBlade();
    return blade != nullptr && blade->comboSounds.Trigger(index, 1.0f, 1.0f);
}

void ItemManager::SetSwipeLoopLevel(float level)
{
    if (SlashModInfo* blade = GetEquippedBlade())
    {
        blade->swipeLoop.SetTarget(level);
    }
}

void ItemManager::SetSlashIntensity(float intensity)
{
    m_slashIntensity = intensity;
    SetSwipeLoopLevel(intensity);
}

bool ItemManager::SpawnImpactParticle(const Vector3* position)
{
    const SlashModInfo* blade = GetEquippedBlade();
    if (blade == nullptr || blade->impactParticleCount <= 0)
    {
        return false;
    }
    // The pick indexes impactParticles, of which only the first impactParticleCount entries are
    // filled, so that count is the bound. The check above keeps a bound of 0 from getting here.
    const int pick = int(Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(blade->impactParticleCount)));
    EmitterInstance* emitter =
        ParticleManager::GetInstance().CreateEmitter(blade->impactParticles[pick], nullptr, false);
    if (emitter != nullptr && position != nullptr)
    {
        emitter->m_position = *position;
    }
    // True even when no emitter was created: the result says that the blade has impact particles,
    // not that one appeared.
    return true;
}

void ItemManager::Update(float dt)
{
    // Only the equipped blade is advanced; the sounds of the others stand still until OnEquip
    // resets them.
    if (SlashModInfo* blade = GetEquippedBlade())
    {
        blade->swipeSounds.Update(dt);
        blade->impactSounds.Update(dt);
        blade->comboSounds.Update(dt);
        blade->swipeLoop.Update(dt);
    }
}

void ItemManager::Reset()
{
    DeleteAllItems();
    m_backgroundSetter = nullptr;
    // Lowers the marker only; the listener installed for it stays.
    ClearShopNewItemMark();
    m_slashIntensity = 0.0f;
    m_loadCount = 0;
    m_saveCount = 0;
}
} // namespace Pulpstrike
