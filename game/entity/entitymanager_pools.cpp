// The entity manager's pools: fixed-size sets of entities on the manager's heap, under ids of 1 to 255.
#include "engine/debug/debugreport.h"
#include "engine/memory/linkedheap.h"
#include "game/entity/entitymanager.h"
#include "game/entity/entitypool.h"

#include <algorithm>
#include <new>

namespace Pulpstrike
{
// Searches in creation order. When two pools share an id, the later one is out of reach until the
// earlier one is destroyed.
EntityManager::EntityPool* EntityManager::FindPool(int pool_id) const
{
    const auto found = std::find_if(m_pools.begin(), m_pools.end(),
                                    [pool_id](const EntityPool* pool) { return pool->GetId() == pool_id; });
    return found != m_pools.end() ? *found : nullptr;
}

// The id alone proves nothing, because an entity offered to a full pool carries the pool's id
// without having a slot; so the pool itself is asked.
bool EntityManager::IsHeldByPool(const Entity* entity) const
{
    const EntityPool* pool = entity->m_poolId != 0 ? FindPool(entity->m_poolId) : nullptr;
    return pool != nullptr && pool->Holds(entity);
}

void EntityManager::CreatePool(int pool_id, u32 entity_num)
{
    DEBUG_ASSERT(BETWEEN(pool_id, POOL_ID_MIN, POOL_ID_MAX));
    DEBUG_ASSERT(m_heap);
    if (!BETWEEN(pool_id, POOL_ID_MIN, POOL_ID_MAX) || m_heap == nullptr)
    {
        return;
    }
    // The record lives on the manager's heap, so it is built with placement new and must be taken
    // down by an explicit destructor call followed by Release on the same heap; a plain delete
    // would go to the wrong allocator.
    void* record = m_heap->Alloc(sizeof(EntityPool), "Entity pool");
    if (record == nullptr)
    {
        DEBUG_PANIC("Failed to create entity pool.");
        return;
    }
    DEBUG_ASSERT(entity_num > 0);
    EntityPool* pool = new (record) EntityPool(m_heap, entity_num, pool_id);
    if (pool->Capacity() == 0)
    {
        // No slots (none asked for, or no room for them): a pool that could hold nothing is not made.
        DEBUG_LOG("EntityManager::CreatePool> Pool %d of %u entities was not made", pool_id, entity_num);
        pool->~EntityPool();
        m_heap->Release(record);
        return;
    }
    m_pools.push_back(pool);
}

void EntityManager::DestroyPoolRecord(EntityPool* pool)
{
    // Done first, so FindPool no longer returns this pool while its entities are being deleted.
    std::erase(m_pools, pool);
    // Each entity off every list before it goes, so no list keeps a deleted one.
    while (pool->GetCount() > 0)
    {
        // Index 0 is taken each time, so the loop relies on Remove lowering the count and leaving
        // a held entity at index 0 while there are any.
        Entity* entity = pool->Get(0);
        pool->Remove(entity);
        DeleteEntity(entity);
    }
    pool->~EntityPool();
    m_heap->Release(pool);
}

void EntityManager::DestroyPool(int pool_id)
{
    EntityPool* pool = FindPool(pool_id);
    if (pool != nullptr && CheckNoCallOut("DestroyPool"))
    {
        DestroyPoolRecord(pool);
    }
}

Entity* EntityManager::CreatePooledEntity(int pool_id, int type)
{
    EntityPool* pool = FindPool(pool_id);
    // The type is checked before the factory runs, so a refused type never leaves behind an entity
    // that no list holds.
    if (pool == nullptr || !CheckReady() || !CheckCreatableType(type, "CreatePooledEntity"))
    {
        return nullptr;
    }
    Entity* entity = m_createEntity(s32(type));
    if (entity == nullptr)
    {
        DEBUG_LOG("Failed to create an entity for an entity pool.");
        return nullptr;
    }
    // Listing comes before the pool's Add: if the pool is full, the entity is already on its
    // type's list and the manager still owns it. The cast loses nothing, since a pool that was
    // found has an id from 1 to 255.
    ListNewEntity(entity, type, u8(pool_id), true);
    if (!pool->Add(entity))
    {
        DEBUG_LOG("Failed to add entity to entity pool. Pool ID is %i", pool_id);
    }
    return entity;
}

void EntityManager::AddToPool(int pool_id, Entity* entity)
{
    EntityPool* pool = FindPool(pool_id);
    DEBUG_ASSERT(entity);
    if (pool == nullptr || entity == nullptr)
    {
        return;
    }
    // Every pool is asked, the target pool included, rather than trusting m_poolId. On a refusal
    // the entity keeps the pool id it had.
    if (std::any_of(m_pools.begin(), m_pools.end(),
                    [entity](const EntityPool* held) { return held->Holds(entity); }))
    {
        // A second slot would delete it twice.
        DEBUG_LOG("EntityManager::AddToPool> The entity is already held by a pool: not added to pool %i",
                  pool_id);
        return;
    }
    if (!pool->Add(entity))
    {
        DEBUG_LOG("Failed to add entity to entity pool. Pool ID is %i", pool_id);
    }
    entity->m_poolId = u8(pool_id);
}

void EntityManager::RemoveFromPool(int pool_id, Entity* entity)
{
    EntityPool* pool = FindPool(pool_id);
    // The order of the tests matters: a call refused during a call out must not have taken the
    // entity from its slot already, and only an entity that Remove found in the pool goes on to be
    // deleted.
    if (pool != nullptr && CheckNoCallOut("RemoveFromPool") && pool->Remove(entity))
    {
        DeleteEntity(entity);
    }
}

bool EntityManager::HasPool(int pool_id) const
{
    return FindPool(pool_id) != nullptr;
}

int EntityManager::GetPoolCount(int pool_id) const
{
    const EntityPool* pool = FindPool(pool_id);
    return pool != nullptr ? int(pool->GetCount()) : 0;
}

Entity* EntityManager::GetPoolEntity(int pool_id, u32 index) const
{
    const EntityPool* pool = FindPool(pool_id);
    // The bound is the capacity, not the count: with 3 entities in a pool of 8, index 5 is still
    // passed on to Get, while index 8 gives null here.
    return pool != nullptr && index < pool->Capacity() ? pool->Get(index) : nullptr;
}
} // namespace Pulpstrike
