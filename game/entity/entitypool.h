// An entity pool of the entity manager: a fixed number of slots on the manager's heap that hold the pool's
// entities, packed from slot 0.
#pragma once

#include "game/entity/entitymanager.h"

namespace Pulpstrike
{
// Made by EntityManager::CreatePool in a block of the manager's heap; the slot array is on the same heap.
// The pool holds its entities; the manager deletes them.
class EntityManager::EntityPool
{
public:
    // capacity zeroed slots from heap; Capacity () is 0 when the heap has no room for them (reported).
    EntityPool(Vellum::LinkedHeap* heap, u32 capacity, int poolId);
    // Frees the slot array; the entities still held are the manager's to delete first.
    ~EntityPool();
    EntityPool(const EntityPool&) = delete;
    EntityPool& operator=(const EntityPool&) = delete;

    u32 Capacity() const { return m_capacity; }
    u32 GetCount() const { return m_count; }
    int GetId() const { return m_poolId; }
    // Stores the entity in the first free slot; false when the pool is full.
    bool Add(Entity* entity);
    // The slot (null past the count); an index past the capacity is reported and gives null.
    Entity* Get(u32 index) const;
    bool Holds(const Entity* entity) const;
    // Frees the entity's slot, moving the last held entity into it; false when the pool does not hold it.
    bool Remove(const Entity* entity);
    // Empties every slot at once.
    void Clear();

private:
    Vellum::LinkedHeap* m_heap;
    Entity** m_entities; // m_capacity slots on m_heap
    u32 m_capacity;
    u32 m_count;
    int m_poolId;
};
} // namespace Pulpstrike
