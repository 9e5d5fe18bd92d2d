// The actor manager's answers from its lists (counts, look-ups, kill-all, collisions, the post-load pass)
// and the statistics report.
#include "game/entities/actormanager.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/linkedheap.h"

namespace Pulpstrike
{
u32 ActorManager::GetCount(int type) const
{
    return m_entities.GetCount(type);
}

int ActorManager::GetTotalCount() const
{
    return m_entities.GetTotalCount();
}

int ActorManager::GetUsedTypeCount() const
{
    return m_entities.GetUsedTypeCount();
}

Entity* ActorManager::GetEntityAt(int type, int index) const
{
    return m_entities.GetEntityAt(type, index);
}

Entity* ActorManager::GetFirst(int type, Iterator& it) const
{
    return m_entities.GetFirst(type, it);
}

Entity* ActorManager::GetNext(int type, Iterator& it) const
{
    return m_entities.GetNext(type, it);
}

void ActorManager::KillAllOfType(int type)
{
    m_entities.KillAllOfType(type);
}

int ActorManager::GetCountInRange(int type_start, int type_end) const
{
    return m_entities.GetCountInRange(type_start, type_end);
}

int ActorManager::GetCountOfTypes(const int* types) const
{
    return m_entities.GetCountOfTypes(types);
}

int ActorManager::GetEntityIndex(const Entity* entity) const
{
    return m_entities.GetEntityIndex(entity);
}

Entity* ActorManager::FindEntityByKey(u32 key) const
{
    return m_entities.FindEntityByKey(key);
}

Entity* ActorManager::FindEntityByKeyInType(int type, u32 key) const
{
    return m_entities.FindEntityByKeyInType(type, key);
}

int ActorManager::CountCollisions(const Vellum::ColShape* shape) const
{
    int count = 0;
    m_entities.ForEach([shape, &count](Entity* entity) { count += entity->TestCollision(shape) ? 1 : 0; });
    return count;
}

void ActorManager::PostLoadAll()
{
    m_entities.PostLoadAll();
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
