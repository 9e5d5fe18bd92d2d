// The actor manager's walks over its lists: counts, look-ups, kill-all, collisions, the post-load pass and
// the statistics report.
#include "game/entities/actormanager.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/linkedheap.h"
#include "engine/types/basictypes.h"

#include <algorithm>

namespace Pulpstrike
{
u32 ActorManager::GetCount(int type) const
{
    return CheckType(type) ? u32(m_entities[type].size()) : 0;
}

int ActorManager::GetTotalCount() const
{
    size_t total = 0;
    for (int type = 0; type < m_max_entities; ++type)
    {
        total += m_entities[type].size();
    }
    return int(total);
}

int ActorManager::GetUsedTypeCount() const
{
    int used = 0;
    for (int type = 0; type < m_max_entities; ++type)
    {
        used += m_entities[type].empty() ? 0 : 1;
    }
    return used;
}

Entity* ActorManager::GetEntityAt(int type, int index) const
{
    if (!CheckType(type) || index < 0 || size_t(index) >= m_entities[type].size())
    {
        return nullptr;
    }
    return m_entities[type][size_t(index)];
}

Entity* ActorManager::GetFirst(int type, Iterator& it) const
{
    it.index = 0;
    return GetEntityAt(type, 0);
}

Entity* ActorManager::GetNext(int type, Iterator& it) const
{
    if (!CheckType(type))
    {
        return nullptr;
    }
    // At the end the iterator stays there.
    if (size_t(it.index) < m_entities[type].size())
    {
        ++it.index;
    }
    return it.index < m_entities[type].size() ? m_entities[type][it.index] : nullptr;
}

void ActorManager::KillAllOfType(int type)
{
    if (!CheckType(type))
    {
        return;
    }
    for (Entity* entity : m_entities[type])
    {
        entity->m_flags |= Entity::FLAG_DEAD;
    }
}

int ActorManager::GetCountInRange(int type_start, int type_end) const
{
    DEBUG_ASSERT(BETWEEN(type_start, 0, m_max_entities - 1));
    DEBUG_ASSERT(BETWEEN(type_end, 0, m_max_entities - 1));
    if (!BETWEEN(type_start, 0, m_max_entities - 1) || !BETWEEN(type_end, 0, m_max_entities - 1))
    {
        return 0;
    }
    if (type_end < type_start)
    {
        std::swap(type_start, type_end);
    }
    size_t count = 0;
    for (int type = type_start; type < type_end; ++type)
    {
        count += m_entities[type].size();
    }
    return int(count);
}

int ActorManager::GetCountOfTypes(const int* types) const
{
    DEBUG_ASSERT(types);
    if (types == nullptr)
    {
        return 0;
    }
    size_t count = 0;
    for (const int* cursor = types; *cursor != -1; ++cursor)
    {
        const int cur_type = *cursor;
        DEBUG_ASSERT(BETWEEN(cur_type, 0, m_max_entities - 1));
        if (BETWEEN(cur_type, 0, m_max_entities - 1))
        {
            count += m_entities[cur_type].size();
        }
    }
    return int(count);
}

int ActorManager::GetEntityIndex(const Entity* entity) const
{
    if (entity == nullptr || entity->m_type >= m_max_entities)
    {
        return -1;
    }
    const EntityList& list = m_entities[entity->m_type];
    const auto found = std::find(list.begin(), list.end(), entity);
    return found != list.end() ? int(found - list.begin()) : -1;
}

Entity* ActorManager::FindEntityByKey(u32 key) const
{
    for (int type = 0; type < m_max_entities; ++type)
    {
        for (Entity* entity : m_entities[type])
        {
            if (entity->m_key == key)
            {
                return entity;
            }
        }
    }
    return nullptr;
}

Entity* ActorManager::FindEntityByKeyInType(int type, u32 key) const
{
    if (!CheckType(type))
    {
        return nullptr;
    }
    for (Entity* entity : m_entities[type])
    {
        if (entity->m_key == key)
        {
            return entity;
        }
    }
    return nullptr;
}

int ActorManager::CountCollisions(const Vellum::ColShape* shape) const
{
    int count = 0;
    ForEachListed([shape, &count](Entity* entity) { count += entity->TestCollision(shape) ? 1 : 0; });
    return count;
}

void ActorManager::PostLoadAll()
{
    ForEachListed([](Entity* entity) { entity->PostLoad(); });
}

int ActorManager::GetHeapFree() const
{
    return m_heap != nullptr ? int(m_heap->GetFreeBytes()) : 0;
}

void ActorManager::PrintStatistics(bool listBlocks) const
{
    if (m_heap == nullptr)
    {
        Vellum::DebugPrint("The entity manager is not ready for use\n");
        return;
    }
    static const char* const kBanner = "=================================================================\n";
    Vellum::DebugPrint("\n");
    Vellum::DebugPrint(kBanner);
    Vellum::DebugPrintf("Heap size              : %i\n", GetHeapSize());
    Vellum::DebugPrintf("Heap free              : %i\n", GetHeapFree());
    Vellum::DebugPrintf("Number of entity types : %i\n", GetUsedTypeCount());
    Vellum::DebugPrintf("Total entities         : %i\n", GetTotalCount());
    Vellum::DebugPrint(kBanner);
    if (listBlocks)
    {
        m_heap->PrintStats(true);
    }
}

void ActorManager::PrintHeapBlocks(bool listBlocks) const
{
    if (m_heap != nullptr)
    {
        m_heap->PrintStats(listBlocks);
    }
}
} // namespace Pulpstrike
