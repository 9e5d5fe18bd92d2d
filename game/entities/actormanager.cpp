// The actor manager's life cycle, creation and recycling, and its update and draw passes.
#include "game/entities/actormanager.h"

#include "engine/collision/collision.h"
#include "engine/debug/debugreport.h"

#include <algorithm>

namespace Pulpstrike
{
ActorManager* ActorManager::GetInstance()
{
    static ActorManager s_instance;
    return &s_instance;
}

ActorManager::ActorManager()
    : EntityManagerCore(MessageListenerList::DroppedRecords::Kept, QueryChecks::ListsOnly), m_recycled(),
      m_recycledCount(0), m_killed(), m_killedCount(0), m_debugDrawShapes(false), m_inPass(false),
      m_recycleOverflowLogged(false)
{
}

ActorManager::~ActorManager()
{
    Shutdown();
}

void ActorManager::Init(int types, u32 heapSize)
{
    // On failure the lists cannot be relied on, so neither the reserve nor the overflow flag is
    // touched.
    if (!InitHeapAndLists(types, heapSize))
    {
        return;
    }
    for (int type = 0; type < types; ++type)
    {
        m_entities[type].reserve(kListReserve);
    }
    m_recycleOverflowLogged = false;
}

void ActorManager::Shutdown()
{
    if (!CheckNotInPass("Shutdown"))
    {
        return;
    }
    m_debugDrawShapes = false;
    // Entities go before the lists, because DestroyAllEntities finds them by walking the lists.
    DestroyAllEntities();
    ShutdownHeapAndLists();
    m_recycledCount = 0;
    m_killedCount = 0;
}

bool ActorManager::CheckNotInPass(const char* operation) const
{
    DEBUG_ASSERT_MSG(!m_inPass,
                     "ActorManager::%s> Not allowed during the update or draw pass; kill entities "
                     "with FLAG_DEAD there instead",
                     operation);
    // Returned as well as asserted, so callers still back out where the assertion lets execution
    // continue.
    return !m_inPass;
}

Entity* ActorManager::CreateEntity(int type)
{
    DEBUG_ASSERT(m_heap);
    DEBUG_ASSERT(m_entities);
    if (m_heap == nullptr || !m_entities || !m_entities.CheckType(type))
    {
        return nullptr;
    }
    // Searches from the newest end; testing i before the decrement ends the unsigned loop at 0.
    // With stored types 2, 1, 2, 1 and a request for type 2, slot 2 is taken, slot 3 moves down
    // into it and the count becomes 3.
    for (u32 i = m_recycledCount; i-- > 0;)
    {
        Entity* entity = m_recycled[i];
        if (entity->m_type != type)
        {
            continue;
        }
        // Closes the gap while keeping the order of recycling, which the newest-first search
        // depends on. The ranges overlap, which std::copy allows because the destination starts
        // before the source.
        std::copy(m_recycled + i + 1, m_recycled + m_recycledCount, m_recycled + i);
        --m_recycledCount;
        m_entities[type].push_back(entity);
        entity->m_flags &= ~Entity::FLAG_ASLEEP;
        return entity;
    }
    Entity* entity = m_createEntity(s32(type));
    if (entity != nullptr)
    {
        ListEntity(entity, type, 0);
    }
    return entity;
}

void ActorManager::Update(float dt)
{
    if (m_heap == nullptr || !m_entities)
    {
        return;
    }
    // From here until the flag is cleared, Shutdown, DestroyAllEntities and RemoveEntity refuse to
    // run, since they would take entities out of the lists being walked.
    m_inPass = true;
    m_entities.ForEach(
        [this, dt](Entity* entity)
        {
            // Tested once, before both calls: an entity that dies in its own Update still gets
            // UpdateAnimation, and is then collected below in the same pass.
            if (IsInPlay(entity))
            {
                entity->Update(dt);
                entity->UpdateAnimation(dt);
            }
            // Past the kill list's end an entity stays listed, dead, for the next pass to collect.
            if ((entity->m_flags & Entity::FLAG_DEAD) != 0 && m_killedCount < kKillCapacity)
            {
                m_killed[m_killedCount++] = entity;
            }
        });
    m_inPass = false;
    // Lists shrink only after the walk has ended. With 600 dead entities, this pass recycles 512
    // and the other 88 stay listed until the next.
    for (u32 i = 0; i < m_killedCount; ++i)
    {
        RecycleEntity(m_killed[i]);
    }
    m_killedCount = 0;
}

void ActorManager::RecycleEntity(Entity* p_ent)
{
    DEBUG_ASSERT(m_heap);
    DEBUG_ASSERT(m_entities);
    DEBUG_ASSERT(p_ent);
    if (m_heap == nullptr || !m_entities || p_ent == nullptr || !m_entities.CheckType(p_ent->m_type))
    {
        return;
    }
    // An entity that is not listed, such as one already recycled, stops here, so it cannot enter
    // the store twice.
    if (!m_entities.Erase(p_ent))
    {
        return;
    }
    // Storing neither releases the entity nor drops its registered ids; both wait for
    // DeleteEntity.
    if (m_recycledCount < kRecycleCapacity)
    {
        m_recycled[m_recycledCount++] = p_ent;
        return;
    }
    if (!m_recycleOverflowLogged)
    {
        m_recycleOverflowLogged = true;
        DEBUG_LOG(
            "ActorManager::RecycleEntity> The recycle store holds %u entities: entities that die now are "
            "deleted instead",
            kRecycleCapacity);
    }
    DeleteEntity(p_ent);
}

void ActorManager::Draw()
{
    if (m_heap == nullptr || !m_entities)
    {
        return;
    }
    m_inPass = true;
    m_entities.ForEach(
        [](Entity* entity)
        {
            if (IsInPlay(entity))
            {
                entity->Draw();
            }
        });
    // A second walk, so that the shapes are drawn after all the entities. It skips the IsInPlay
    // test, so sleeping and dead entities show their shapes too.
    if (m_debugDrawShapes)
    {
        m_entities.ForEach(
            [](const Entity* entity)
            {
                if (entity->m_shape != nullptr)
                {
                    entity->m_shape->DebugDraw();
                }
            });
    }
    m_inPass = false;
}

void ActorManager::DeleteEntity(Entity* entity)
{
    // Unmanaged entities are left entirely alone: not released, not deleted, ids not touched.
    if ((entity->m_flags & Entity::FLAG_UNMANAGED) != 0)
    {
        return;
    }
    if (entity->m_id != 0)
    {
        for (int map = 0; map < 3; ++map)
        {
            // The entity does not record which map its id belongs to, and another entity may hold
            // the same number in a different map. If id 7 is this entity in map 0 and another in
            // map 1, only map 0 loses it.
            if (FindEntityById(map, entity->m_id) == entity)
            {
                UnregisterEntityId(map, entity->m_id);
            }
        }
    }
    entity->Release();
    delete entity;
}

void ActorManager::DestroyAllEntities()
{
    if (!CheckNotInPass("DestroyAllEntities"))
    {
        return;
    }
    // The collected pointers refer to entities that are about to be deleted.
    m_killedCount = 0;
    if (m_heap != nullptr && m_entities)
    {
        for (int type = 0; type < m_entities.GetTypeCount(); ++type)
        {
            for (Entity* entity : m_entities[type])
            {
                DeleteEntity(entity);
            }
            m_entities[type].clear();
        }
    }
    // No entity is met twice: recycling takes it out of its list, and reuse takes it out of the
    // store.
    for (u32 i = 0; i < m_recycledCount; ++i)
    {
        DeleteEntity(m_recycled[i]);
    }
    m_recycledCount = 0;
}

// The entity is returned even when it was not listed, so the result does not reveal a refusal.
Entity* ActorManager::AddEntity(Entity* entity, int type)
{
    DEBUG_ASSERT(m_entities);
    if (entity != nullptr && m_entities && m_entities.CheckType(type))
    {
        ListEntity(entity, type, 0);
    }
    return entity;
}

void ActorManager::RemoveEntity(Entity* p_ent)
{
    DEBUG_ASSERT(m_heap);
    DEBUG_ASSERT(m_entities);
    DEBUG_ASSERT(p_ent);
    if (m_heap == nullptr || !m_entities || p_ent == nullptr || !CheckNotInPass("RemoveEntity") ||
        !m_entities.CheckType(p_ent->m_type))
    {
        return;
    }
    // The list is looked up by the entity's own m_type. Only a listed entity goes on to be
    // deleted, and it bypasses the recycle store.
    if (!m_entities.Erase(p_ent))
    {
        return;
    }
    DeleteEntity(p_ent);
}
} // namespace Pulpstrike
