// The item manager's unlocks without an item list.
#include "game/utils/itemmanager.h"

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
// Keeps the unlocked item ids in memory and counts loads and saves; Save writes nothing, so the
// ids last until Release, Reset or exit.
ItemManager& ItemManager::GetInstance()
{
    static ItemManager s_manager;
    return s_manager;
}

void ItemManager::Load()
{
    ++m_loadCount;
    DEBUG_LOG("ItemManager::Load> there is no shop item list; no items are loaded.");
}

bool ItemManager::Save()
{
    ++m_saveCount;
    return true;
}

bool ItemManager::UnlockItem(Vellum::u32 id)
{
    // The set ignores a repeated id, so unlocking twice counts once.
    m_unlocked.insert(id);
    DEBUG_LOG("ItemManager::UnlockItem> item 0x%08x unlocked", id);
    return true;
}
} // namespace Pulpstrike
