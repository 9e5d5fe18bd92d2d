// The managers' shared core: heap and lists, the queries, the listeners and the statistics lines.
#include "game/entity/entitymanagercore.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/linkedheap.h"

namespace Pulpstrike
{
const char* const EntityManagerCore::kStatisticsBanner =
    "=================================================================\n";

EntityManagerCore::EntityManagerCore(MessageListenerList::DroppedRecords dropped, QueryChecks checks)
    : m_heap(nullptr), m_heapSize(0), m_listeners(dropped), m_queryChecks(checks)
{
}

// The return value repeats what the assertions test, so callers can still back out when an
// assertion does not stop the program.
bool EntityManagerCore::CheckReady() const
{
    DEBUG_ASSERT(m_heap);
    DEBUG_ASSERT(m_entities);
    return m_heap != nullptr && m_entities;
}

// With ListsOnly the test ends at the first operand, so CheckReady's assertions are not raised and
// the query goes straight to the lists, which are empty before Init.
bool EntityManagerCore::CheckQuery() const
{
    return m_queryChecks == QueryChecks::ListsOnly || CheckReady();
}

bool EntityManagerCore::InitHeapAndLists(int types, u32 heapSize)
{
    DEBUG_ASSERT(m_heap == 0);
    DEBUG_ASSERT(BETWEEN(types, 1, kMaxTypes));
    // Tested before anything is allocated, so a refused start leaves a running manager's heap and
    // lists untouched.
    if (m_heap != nullptr || !BETWEEN(types, 1, kMaxTypes))
    {
        return false;
    }
    m_heap = new Vellum::LinkedHeap(heapSize);
    m_heapSize = heapSize;
    // Reserved for the heap's life; the lists themselves live on the global heap.
    void* data = m_heap->Alloc(u32(types + 1) * 16, "Lists");
    // The pointer is not kept, so the block goes only when the heap is deleted. For 256 types it
    // takes 257 x 16 = 4112 bytes, which heapSize must cover on top of what the manager puts there
    // itself.
    DEBUG_ASSERT(data);
    m_entities.Init(types);
    if (!Entity::HeapExists())
    {
        DEBUG_PANIC("Entity memory does not exist.");
    }
    return true;
}

// The lists are dropped without deleting their entities, so the manager must have dealt with those
// beforehand. The null heap pointer makes CheckReady fail from here on and lets InitHeapAndLists
// run again.
void EntityManagerCore::ShutdownHeapAndLists()
{
    m_entities.Reset();
    delete m_heap;
    m_heap = nullptr;
    m_heapSize = 0;
}

// The type indexes the lists without a check here, so the caller must have checked it, as
// CreatePooledEntity does with CheckCreatableType.
void EntityManagerCore::ListEntity(Entity* entity, int type, u8 poolId)
{
    m_entities[type].push_back(entity);
    entity->m_poolId = poolId;
    // With at most 256 types the highest type number is 255, which just fits the byte.
    entity->m_type = u8(type);
}

u32 EntityManagerCore::GetCount(int type) const
{
    return CheckQuery() ? m_entities.GetCount(type) : 0;
}

int EntityManagerCore::GetTotalCount() const
{
    return CheckQuery() ? m_entities.GetTotalCount() : 0;
}

int EntityManagerCore::GetUsedTypeCount() const
{
    return CheckQuery() ? m_entities.GetUsedTypeCount() : 0;
}

Entity* EntityManagerCore::GetEntityAt(int type, int index) const
{
    return CheckQuery() ? m_entities.GetEntityAt(type, index) : nullptr;
}

// The position is kept in the caller's iterator and not in the manager, so separate walks can run
// side by side, each with its own iterator passed on to GetNext.
Entity* EntityManagerCore::GetFirst(int type, Iterator& it) const
{
    // A walk asks only for the lists: their type check refuses it before Init.
    if (m_queryChecks == QueryChecks::HeapAndLists)
    {
        DEBUG_ASSERT(m_entities);
    }
    return m_entities.GetFirst(type, it);
}

Entity* EntityManagerCore::GetNext(int type, Iterator& it) const
{
    if (m_queryChecks == QueryChecks::HeapAndLists)
    {
        DEBUG_ASSERT(m_entities);
    }
    return m_entities.GetNext(type, it);
}

// Only marks the entities: they stay listed and keep counting until they are collected, so the
// counts do not drop on return.
void EntityManagerCore::KillAllOfType(int type)
{
    if (CheckQuery())
    {
        m_entities.KillAllOfType(type);
    }
}

int EntityManagerCore::GetCountInRange(int type_start, int type_end) const
{
    return CheckQuery() ? m_entities.GetCountInRange(type_start, type_end) : 0;
}

int EntityManagerCore::GetCountOfTypes(const int* types) const
{
    return CheckQuery() ? m_entities.GetCountOfTypes(types) : 0;
}

int EntityManagerCore::GetEntityIndex(const Entity* p_ent) const
{
    if (m_queryChecks == QueryChecks::HeapAndLists)
    {
        DEBUG_ASSERT(p_ent);
    }
    // The refusal is -1 and not 0, because 0 is the index of a real entity.
    return CheckQuery() ? m_entities.GetEntityIndex(p_ent) : -1;
}

Entity* EntityManagerCore::FindEntityByKey(u32 key) const
{
    // Null stands both for a manager that is not ready and for a key that was not found;
    // SendMessage calls CheckReady itself before it relies on this.
    return CheckQuery() ? m_entities.FindEntityByKey(key) : nullptr;
}

Entity* EntityManagerCore::FindEntityByKeyInType(int type, u32 key) const
{
    return CheckQuery() ? m_entities.FindEntityByKeyInType(type, key) : nullptr;
}

void EntityManagerCore::AddListener(MessageListener* listen)
{
    m_listeners.Add(listen);
}

void EntityManagerCore::RemoveListener(MessageListener* listen)
{
    m_listeners.Remove(listen);
}

void EntityManagerCore::ClearListeners()
{
    m_listeners.Clear();
}

u32 EntityManagerCore::GetHeapFreeBytes() const
{
    // Answering 0 without a heap lets GetHeapFree be called before Init and after Shutdown.
    return m_heap != nullptr ? m_heap->GetFreeBytes() : 0;
}

void EntityManagerCore::PrintHeapBlocks(bool listBlocks) const
{
    if (m_heap != nullptr)
    {
        m_heap->PrintStats(listBlocks);
    }
}

// The caller must stop when this is false, because EndStatistics uses m_heap without testing it.
bool EntityManagerCore::BeginStatistics() const
{
    if (m_heap == nullptr)
    {
        Vellum::DebugPrint("The entity manager is not ready for use\n");
        return false;
    }
    return true;
}

void EntityManagerCore::EndStatistics(bool listBlocks) const
{
    Vellum::DebugPrintf("Heap size              : %i\n", int(m_heapSize));
    Vellum::DebugPrintf("Heap free              : %i\n", int(GetHeapFreeBytes()));
    // This count and the next go through the normal query check, which the heap test in
    // BeginStatistics has prepared for.
    Vellum::DebugPrintf("Number of entity types : %i\n", GetUsedTypeCount());
    Vellum::DebugPrintf("Total entities         : %i\n", GetTotalCount());
    Vellum::DebugPrint(kStatisticsBanner);
    if (listBlocks)
    {
        m_heap->PrintStats(true);
    }
}
} // namespace Pulpstrike
