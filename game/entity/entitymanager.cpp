// The entity manager's life cycle, creation, deactivation and deletion of entities, and its update and draw
// passes.
#include "game/entity/entitymanager.h"

#include "engine/collision/collision.h"
#include "engine/debug/debugreport.h"
#include "game/entity/entitypool.h"

#include <algorithm>

namespace Pulpstrike
{
EntityManager* EntityManager::GetInstance()
{
    static EntityManager s_instance;
    return &s_instance;
}

EntityManager::EntityManager()
    : EntityManagerCore(MessageListenerList::DroppedRecords::Deleted, QueryChecks::HeapAndLists),
      m_drawShapes(false), m_paused(false), m_prevVisible(), m_prevVisibleCount(0), m_visible(),
      m_visibleCount(0), m_callOutDepth(0), m_updateCursor(0), m_visibleOverflowLogged(false)
{
}

EntityManager::~EntityManager()
{
    Shutdown();
}

void EntityManager::Init(u32 maxTypes, u32 heapSize)
{
    // A count past the int range is refused like any other count out of range.
    if (InitHeapAndLists(maxTypes <= u32(kMaxTypes) ? int(maxTypes) : -1, heapSize))
    {
        m_visibleOverflowLogged = false;
    }
}

void EntityManager::Shutdown()
{
    if (!CheckNoCallOut("Shutdown"))
    {
        return;
    }
    m_drawShapes = false;
    // DestroyAllEntities returns at once without the heap or the type lists, so it has to run
    // before they are shut down.
    DestroyAllEntities();
    ShutdownHeapAndLists();
    m_paused = false;
    m_pausedUpdateList.clear();
    m_inactive.clear();
    m_killList.clear();
    m_visibleCount = 0;
    m_prevVisibleCount = 0;
}

bool EntityManager::CheckCreatableType(int type, const char* operation) const
{
    if (BETWEEN(type, 0, m_entities.GetTypeCount() - 1))
    {
        return true;
    }
    DEBUG_LOG("EntityManager::%s> Type %d is not one of the %d entity types: no entity is made", operation,
              type, m_entities.GetTypeCount());
    return false;
}

bool EntityManager::CheckNoCallOut(const char* operation) const
{
    // Deleting an entity whose Update or Draw is still running would return into freed memory. The
    // result is returned as well as asserted, so that callers turn back even where the assertion
    // does not stop the program.
    DEBUG_ASSERT_MSG(m_callOutDepth == 0,
                     "EntityManager::%s> Not allowed while the manager is calling entities (update, draw or "
                     "message); kill entities with FLAG_DEAD there instead",
                     operation);
    return m_callOutDepth == 0;
}

void EntityManager::ListNewEntity(Entity* entity, int type, u8 poolId, bool addToUpdateList)
{
    ListEntity(entity, type, poolId);
    if (addToUpdateList)
    {
        m_updateList.push_back(entity);
    }
}

Entity* EntityManager::CreateEntity(int type, bool addToUpdateList)
{
    if (!CheckReady() || !CheckCreatableType(type, "CreateEntity"))
    {
        return nullptr;
    }
    // The entity deactivated longest ago is reused first, since DeactivateEntity appends to the
    // list and the search starts at its front.
    const auto reused = std::find_if(m_inactive.begin(), m_inactive.end(),
                                     [type](const Entity* entity) { return entity->m_type == type; });
    if (reused != m_inactive.end())
    {
        Entity* entity = *reused;
        m_inactive.erase(reused);
        m_entities[type].push_back(entity);
        m_updateList.push_back(entity);
        // The other flags stay as they were. An entity that died still has FLAG_DEAD, so the
        // caller must run Init before the next update pass, which would otherwise put it on the
        // kill list again.
        entity->m_flags &= ~Entity::FLAG_ASLEEP;
        return entity;
    }
    Entity* entity = m_createEntity(s32(type));
    // The factory may yield null, as when the entity heap is full; nothing is listed then and the
    // caller gets the null.
    if (entity != nullptr)
    {
        ListNewEntity(entity, type, 0, addToUpdateList);
    }
    return entity;
}

Entity* EntityManager::AddEntity(Entity* entity, int type)
{
    if (CheckReady() && entity != nullptr && m_entities.CheckType(type))
    {
        ListNewEntity(entity, type, 0, true);
    }
    // The entity comes back whether or not it was listed, so the result does not tell a refused
    // type from success.
    return entity;
}

void EntityManager::EraseFromUpdateList(const Entity* entity)
{
    // Walks from the back so that an erase moves only entries already looked at, and goes on after
    // a match because an entity may be listed more than once.
    for (size_t i = m_updateList.size(); i-- > 0;)
    {
        if (m_updateList[i] != entity)
        {
            continue;
        }
        m_updateList.erase(m_updateList.begin() + std::ptrdiff_t(i));
        // The pass walks by index: an entry taken out before the next one it visits moves it back one.
        if (i < m_updateCursor)
        {
            // While the entity at index 2 is updated the cursor is already 3. Erasing index 1 or 2
            // moves the next entity from 3 to 2, and the cursor follows; without this that entity
            // would miss its update. Outside a pass the cursor is 0 and never changes here.
            --m_updateCursor;
        }
    }
}

// Takes the entity out of every list that outlives an update, so that none keeps a pointer to
// freed memory. The kill list is not among them: it is filled and emptied within one Update, and
// deletion is refused while it fills.
void EntityManager::Unlist(Entity* entity)
{
    EraseFromUpdateList(entity);
    std::erase(m_pausedUpdateList, entity);
    std::erase(m_inactive, entity);
    // Closes the gap in the fixed array and keeps the drawing order of the rest; the count then
    // drops by the entries removed.
    Entity** const visibleEnd = std::remove(m_visible, m_visible + m_visibleCount, entity);
    m_visibleCount = u32(visibleEnd - m_visible);
    Entity** const prevEnd = std::remove(m_prevVisible, m_prevVisible + m_prevVisibleCount, entity);
    m_prevVisibleCount = u32(prevEnd - m_prevVisible);
    m_entities.Erase(entity);
}

void EntityManager::DeleteEntity(Entity* entity)
{
    Unlist(entity);
    // An unmanaged entity only leaves the lists; its memory and shape remain with whoever made it.
    if ((entity->m_flags & Entity::FLAG_UNMANAGED) != 0)
    {
        return;
    }
    entity->Release();
    delete entity;
}

void EntityManager::RemoveEntity(Entity* p_ent)
{
    DEBUG_ASSERT(p_ent);
    // A deactivated entity is no longer in the type lists, so it is left alone here and stays
    // available for reuse.
    if (!CheckReady() || p_ent == nullptr || !CheckNoCallOut("RemoveEntity") ||
        m_entities.GetEntityIndex(p_ent) < 0)
    {
        return;
    }
    // The pool has to let go first, because the record is freed by DeleteEntity below.
    EntityPool* pool = p_ent->m_poolId != 0 ? FindPool(p_ent->m_poolId) : nullptr;
    if (pool != nullptr)
    {
        // False for an entity its full pool never took: it is deleted all the same.
        pool->Remove(p_ent);
    }
    DeleteEntity(p_ent);
}

void EntityManager::DeactivateEntity(Entity* p_ent)
{
    DEBUG_ASSERT(p_ent);
    if (!CheckReady() || p_ent == nullptr || m_entities.GetEntityIndex(p_ent) < 0)
    {
        return;
    }
    if (p_ent->m_poolId != 0)
    {
        DEBUG_WARNING("Cannot deactivate a pooled entity");
        return;
    }
    // The entity is neither released nor deleted: it keeps its memory and shape while it waits in
    // the inactive list for CreateEntity to reuse it.
    m_entities.Erase(p_ent);
    EraseFromUpdateList(p_ent);
    m_inactive.push_back(p_ent);
}

void EntityManager::DestroyAllEntities()
{
    if (!CheckNoCallOut("DestroyAllEntities"))
    {
        return;
    }
    m_visibleCount = 0;
    m_prevVisibleCount = 0;
    if (m_heap == nullptr || !m_entities)
    {
        return;
    }
    // Pooled entities are left to their pools, deleted last.
    const auto deleteUnpooled = [this](EntityList& list)
    {
        EntityList entities;
        // DeleteEntity erases from the type lists and the inactive list, which would upset a loop
        // over them. The loop therefore walks a local copy, and the member list is empty from here
        // on.
        entities.swap(list);
        for (Entity* entity : entities)
        {
            if (!IsHeldByPool(entity))
            {
                DeleteEntity(entity);
            }
        }
    };
    for (int type = 0; type < m_entities.GetTypeCount(); ++type)
    {
        deleteUnpooled(m_entities[type]);
    }
    deleteUnpooled(m_inactive);
    // Each call must take its record off the front of the list, or this loop would not end.
    while (!m_pools.empty())
    {
        DestroyPoolRecord(m_pools.front());
    }
    m_pausedUpdateList.clear();
    m_updateList.clear();
}

void EntityManager::Update(float dt, const Vellum::ColShape* view, const Vellum::ColShape* activity)
{
    if (m_heap == nullptr || !m_entities)
    {
        return;
    }
    {
        // The scope ends before the kill list is handled, so entities change lists only after all
        // the updates are done.
        const CallOutScope callOut(m_callOutDepth);
        if (!m_updateList.empty())
        {
            UpdateListPass(dt, view, activity);
        }
        if (m_paused && !m_pausedUpdateList.empty())
        {
            PausedListPass(dt);
        }
    }
    for (Entity* entity : m_killList)
    {
        // An entity that is in both the update and the paused list can be noted twice in one
        // frame; the second call finds it gone from the type lists and does nothing.
        DeactivateEntity(entity);
    }
    m_killList.clear();
}

void EntityManager::UpdateListPass(float dt, const Vellum::ColShape* view, const Vellum::ColShape* activity)
{
    m_prevVisibleCount = m_visibleCount;
    std::copy(m_visible, m_visible + m_visibleCount, m_prevVisible);
    m_visibleCount = 0;
    for (m_updateCursor = 0; m_updateCursor < m_updateList.size();)
    {
        // The cursor moves on before the entity is called, since the call may change the list. The
        // size is read anew each time, so an entity appended during the pass is still visited in
        // it.
        Entity* entity = m_updateList[m_updateCursor++];
        const bool asleep = (entity->m_flags & Entity::FLAG_ASLEEP) != 0;
        // Without an activity shape nothing is outside. With one, an entity whose test fails for
        // want of a shape counts as outside unless it is always active.
        const bool outside = activity != nullptr && (entity->m_flags & Entity::FLAG_ALWAYS_ACTIVE) == 0 &&
                             !entity->TestCollision(activity);
        if (asleep || outside)
        {
            entity->m_flags &= ~(Entity::FLAG_ACTIVE | Entity::FLAG_VISIBLE);
        }
        else
        {
            entity->m_flags |= Entity::FLAG_ACTIVE;
            if (view == nullptr || entity->TestCollision(view))
            {
                AddVisible(entity);
            }
            else
            {
                entity->m_flags &= ~Entity::FLAG_VISIBLE;
            }
            // A pause stops only the stepping; activity and visibility are still worked out, so
            // the paused scene goes on being drawn.
            if (!m_paused)
            {
                entity->Update(dt);
                entity->UpdateAnimation(dt);
            }
        }
        // Checked for sleeping and outside entities too, so one killed by other code is collected
        // even when it was not updated.
        if ((entity->m_flags & Entity::FLAG_DEAD) != 0)
        {
            m_killList.push_back(entity);
        }
    }
    m_updateCursor = 0;
    // Below the limit nothing was refused: a later overflow is reported again.
    if (m_visibleCount < kMaxVisible)
    {
        m_visibleOverflowLogged = false;
    }
}

void EntityManager::AddVisible(Entity* entity)
{
    if (m_visibleCount < kMaxVisible)
    {
        entity->m_flags |= Entity::FLAG_VISIBLE;
        m_visible[m_visibleCount++] = entity;
        return;
    }
    // Not drawn, so not marked visible either.
    entity->m_flags &= ~Entity::FLAG_VISIBLE;
    // Reported once for a run of crowded passes instead of for every entity refused in every
    // frame.
    if (!m_visibleOverflowLogged)
    {
        m_visibleOverflowLogged = true;
        DEBUG_LOG("EntityManager::Update> More than %u entities are visible: the rest are not drawn",
                  kMaxVisible);
    }
}

void EntityManager::PausedListPass(float dt)
{
    // By index: an entity may add to the list or clear it.
    for (size_t i = 0; i < m_pausedUpdateList.size(); ++i)
    {
        // Sleep, activity and view are not considered here. An entity that is in both lists is
        // still stepped once, because the ordinary pass does not step while paused.
        Entity* entity = m_pausedUpdateList[i];
        entity->Update(dt);
        entity->UpdateAnimation(dt);
        if ((entity->m_flags & Entity::FLAG_DEAD) != 0)
        {
            m_killList.push_back(entity);
        }
    }
}

void EntityManager::Draw()
{
    if (m_heap == nullptr || !m_entities)
    {
        return;
    }
    const CallOutScope callOut(m_callOutDepth);
    for (u32 i = 0; i < m_visibleCount; ++i)
    {
        m_visible[i]->Draw();
    }
    if (m_drawShapes)
    {
        // Goes through the type lists, not the visible list, so shapes of entities out of view are
        // drawn as well.
        m_entities.ForEach(
            [](const Entity* entity)
            {
                if (entity->m_shape != nullptr)
                {
                    entity->m_shape->DebugDraw();
                }
            });
    }
}

void EntityManager::AddToUpdateList(Entity* ent)
{
    DEBUG_ASSERT(ent);
    if (ent == nullptr)
    {
        return;
    }
    if (std::find(m_updateList.begin(), m_updateList.end(), ent) != m_updateList.end())
    {
        DEBUG_LOG(
            "EntityManager::AddToUpdateList: Adding entity to update list that is already on update list");
    }
    m_updateList.push_back(ent);
}

void EntityManager::RemoveFromUpdateList(Entity* ent)
{
    DEBUG_ASSERT(ent);
    // Only the updating ends: the entity stays in its type list, and the manager still finds and
    // deletes it.
    EraseFromUpdateList(ent);
}

void EntityManager::AddToPausedUpdateList(Entity* p_ent)
{
    DEBUG_ASSERT(p_ent);
    if (p_ent != nullptr)
    {
        m_pausedUpdateList.push_back(p_ent);
    }
}

void EntityManager::ClearPausedUpdateList()
{
    m_pausedUpdateList.clear();
}
} // namespace Pulpstrike
