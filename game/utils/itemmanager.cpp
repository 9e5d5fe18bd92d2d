// The item manager's unlocks without an item list.
#include "game/utils/itemmanager.h"

#include "engine/debug/debugreport.h"

namespace Pulpstrike
{
ItemManager& ItemManager::GetInstance()
{
    static ItemManager s_manager;
    return s_manager;
}

bool ItemManager::UnlockItem(Vellum::u32 id)
{
    m_unlocked.insert(id);
    DEBUG_LOG("ItemManager::UnlockItem> item 0x%08x unlocked", id);
    return true;
}
} // namespace Pulpstrike
