// The entity manager's queries (counts, look-ups, the visible entities, collisions), the post-load pass and
// the statistics report.
#include "engine/debug/debugreport.h"
#include "engine/memory/linkedheap.h"
#include "game/entity/entitymanager.h"

namespace Pulpstrike
{
int EntityManager::GetTotalCount() const
{
    return CheckReady() ? m_entities.GetTotalCount() : 0;
}

u32 EntityManager::GetCount(int type) const
{
    return CheckReady() ? m_entities.GetCount(type) : 0;
}

int EntityManager::GetCountInRange(int type_start, int type_end) const
{
    return CheckReady() ? m_entities.GetCountInRange(type_start, type_end) : 0;
}

int EntityManager::GetCountOfTypes(const int* types) const
{
    return CheckReady() ? m_entities.GetCountOfTypes(types) : 0;
}

int EntityManager::GetUsedTypeCount() const
{
    return CheckReady() ? m_entities.GetUsedTypeCount() : 0;
}

Entity* EntityManager::FindEntityByKey(u32 key) const
{
    return CheckReady() ? m_entities.FindEntityByKey(key) : nullptr;
}

Entity* EntityManager::FindEntityByKeyInType(int type, u32 key) const
{
    return CheckReady() ? m_entities.FindEntityByKeyInType(type, key) : nullptr;
}

Entity* EntityManager::GetEntityAt(int type, int index) const
{
    return CheckReady() ? m_entities.GetEntityAt(type, index) : nullptr;
}

int EntityManager::GetEntityIndex(const Entity* p_ent) const
{
    DEBUG_ASSERT(p_ent);
    return CheckReady() ? m_entities.GetEntityIndex(p_ent) : -1;
}

Entity* EntityManager::GetFirst(int type, Iterator& it) const
{
    DEBUG_ASSERT(m_entities);
    return m_entities.GetFirst(type, it);
}

Entity* EntityManager::GetNext(int type, Iterator& it) const
{
    DEBUG_ASSERT(m_entities);
    return m_entities.GetNext(type, it);
}

void EntityManager::KillAllOfType(int type)
{
    if (CheckReady())
    {
        m_entities.KillAllOfType(type);
    }
}

void EntityManager::PostLoadAll()
{
    const CallOutScope callOut(m_callOutDepth);
    m_entities.PostLoadAll();
}

Entity* EntityManager::GetVisibleAt(u32 index) const
{
    return CheckReady() && index < m_prevVisibleCount ? m_prevVisible[index] : nullptr;
}

Entity* EntityManager::GetVisibleOfType(int type, int n, u32* pos) const
{
    if (!CheckReady() || !m_entities.CheckType(type))
    {
        return nullptr;
    }
    int seen = 0;
    for (u32 i = pos != nullptr ? *pos : 0; i < m_prevVisibleCount; ++i)
    {
        if (m_prevVisible[i]->m_type != type)
        {
            continue;
        }
        if (seen++ == n)
        {
            if (pos != nullptr)
            {
                *pos = i;
            }
            return m_prevVisible[i];
        }
    }
    return nullptr;
}

int EntityManager::CountCollisions(const Vellum::ColShape* shape) const
{
    if (!CheckReady())
    {
        return 0;
    }
    int count = 0;
    for (Entity* entity : m_updateList)
    {
        count += entity->TestCollision(shape) ? 1 : 0;
    }
    return count;
}

u32 EntityManager::GetHeapFree() const
{
    return m_heap != nullptr ? m_heap->GetFreeBytes() : 0;
}

void EntityManager::PrintHeapBlocks(bool listBlocks) const
{
    if (m_heap != nullptr)
    {
        m_heap->PrintStats(listBlocks);
    }
}

void EntityManager::PrintStatistics(bool listBlocks) const
{
    if (m_heap == nullptr)
    {
        Vellum::DebugPrint("The entity manager is not ready for use\n");
        return;
    }
    static const char* const kBanner = "=================================================================\n";
    Vellum::DebugPrint(kBanner);
    Vellum::DebugPrintf("Pools                  : %i\n", int(m_pools.size()));
    Vellum::DebugPrintf("Heap size              : %i\n", int(GetHeapSize()));
    Vellum::DebugPrintf("Heap free              : %i\n", int(GetHeapFree()));
    Vellum::DebugPrintf("Number of entity types : %i\n", GetUsedTypeCount());
    Vellum::DebugPrintf("Total entities         : %i\n", GetTotalCount());
    Vellum::DebugPrint(kBanner);
    if (listBlocks)
    {
        m_heap->PrintStats(true);
    }
}
} // namespace Pulpstrike
