// The entity pool's slots.
#include "game/entity/entitypool.h"

#include "engine/debug/debugreport.h"
#include "engine/memory/linkedheap.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace Pulpstrike
{
// Keeps a packed array of entity pointers in a block taken from the given heap: slots 0 to m_count
// - 1 are in use and the rest are null. Add writes behind the used part, Remove fills its gap from
// the end, and Clear nulls the used part. When no block can be had the capacity stays 0, and Add
// then refuses every entity.
EntityManager::EntityPool::EntityPool(Vellum::LinkedHeap* heap, u32 capacity, int poolId)
    : m_heap(heap), m_entities(nullptr), m_capacity(0), m_count(0), m_poolId(poolId)
{
    DEBUG_ASSERT(capacity > 0);
    // Worked out in 64 bits: 0x40000000 slots would overflow the u32 Alloc takes, so they are
    // refused rather than cut short.
    const Vellum::u64 bytes = Vellum::u64(capacity) * sizeof(Entity*);
    void* p_memory = nullptr;
    if (capacity > 0 && bytes <= std::numeric_limits<u32>::max())
    {
        p_memory = m_heap->Alloc(u32(bytes), "Pool entity list");
    }
    DEBUG_ASSERT(p_memory);
    if (p_memory == nullptr)
    {
        return;
    }
    std::memset(p_memory, 0, size_t(bytes));
    m_entities = static_cast<Entity**>(p_memory);
    m_capacity = capacity;
}

EntityManager::EntityPool::~EntityPool()
{
    m_heap->Release(m_entities);
}

bool EntityManager::EntityPool::Add(Entity* entity)
{
    if (m_count == m_capacity)
    {
        return false;
    }
    m_entities[m_count++] = entity;
    return true;
}

Entity* EntityManager::EntityPool::Get(u32 index) const
{
    DEBUG_ASSERT(index < Capacity());
    return index < Capacity() ? m_entities[index] : nullptr;
}

bool EntityManager::EntityPool::Holds(const Entity* entity) const
{
    return entity != nullptr && std::find(m_entities, m_entities + m_count, entity) != m_entities + m_count;
}

bool EntityManager::EntityPool::Remove(const Entity* entity)
{
    Entity** const end = m_entities + m_count;
    Entity** const slot = entity != nullptr ? std::find(m_entities, end, entity) : end;
    if (slot == end)
    {
        return false;
    }
    // Order is not kept: removing A from A, B, C leaves C, B.
    --m_count;
    *slot = m_entities[m_count];
    m_entities[m_count] = nullptr;
    return true;
}

void EntityManager::EntityPool::Clear()
{
    std::fill(m_entities, m_entities + m_count, nullptr);
    m_count = 0;
}
} // namespace Pulpstrike
