// The per-type entity lists: counts, look-ups and walks.
#include "game/entity/entitytypelists.h"

#include "engine/debug/debugreport.h"

#include <algorithm>

namespace Pulpstrike
{
// Keeps an array of pointer vectors indexed by type number and works out every count, look-up and
// walk from it on demand. Init sizes the array and Reset drops it; m_max_entities is the number of
// types, not of entities, and at 0 the loops over types do nothing. Erase and GetEntityIndex find
// the list through the entity's current m_type, so that field must not change while the entity is
// listed.
void EntityTypeLists::Init(int types)
{
    // A negative count is taken as 0; as a size_t it would ask for a huge array.
    m_max_entities = std::max(types, 0);
    m_entities = std::make_unique<List[]>(size_t(m_max_entities));
}

void EntityTypeLists::Reset()
{
    m_entities.reset();
    m_max_entities = 0;
}

bool EntityTypeLists::CheckType(int type) const
{
    DEBUG_ASSERT(BETWEEN(type, 0, m_max_entities - 1));
    // Tested again for the result, so that callers still refuse the type when execution goes on
    // past the assertion.
    return BETWEEN(type, 0, m_max_entities - 1);
}

bool EntityTypeLists::Erase(const Entity* entity)
{
    if (entity == nullptr || entity->m_type >= m_max_entities)
    {
        return false;
    }
    List& list = m_entities[entity->m_type];
    const auto found = std::find(list.begin(), list.end(), entity);
    if (found == list.end())
    {
        return false;
    }
    // Later entities move down one place, which keeps creation order but shifts their indexes.
    // With A, B, C and an Iterator at 0, erasing A makes GetNext give C.
    list.erase(found);
    return true;
}

u32 EntityTypeLists::GetCount(int type) const
{
    return CheckType(type) ? u32(m_entities[type].size()) : 0;
}

int EntityTypeLists::GetTotalCount() const
{
    size_t total = 0;
    for (int type = 0; type < m_max_entities; ++type)
    {
        total += m_entities[type].size();
    }
    return int(total);
}

int EntityTypeLists::GetUsedTypeCount() const
{
    int used = 0;
    for (int type = 0; type < m_max_entities; ++type)
    {
        used += m_entities[type].empty() ? 0 : 1;
    }
    return used;
}

Entity* EntityTypeLists::GetEntityAt(int type, int index) const
{
    if (!CheckType(type) || index < 0 || size_t(index) >= m_entities[type].size())
    {
        return nullptr;
    }
    return m_entities[type][size_t(index)];
}

Entity* EntityTypeLists::GetFirst(int type, Iterator& it) const
{
    it.index = 0;
    return GetEntityAt(type, 0);
}

Entity* EntityTypeLists::GetNext(int type, Iterator& it) const
{
    if (!CheckType(type))
    {
        return nullptr;
    }
    // The index stops at the list's size, so a call repeated at the end gives null again: with two
    // entities it goes 0, 1, 2 and stays at 2.
    if (size_t(it.index) < m_entities[type].size())
    {
        ++it.index;
    }
    return it.index < m_entities[type].size() ? m_entities[type][it.index] : nullptr;
}

void EntityTypeLists::KillAllOfType(int type)
{
    if (!CheckType(type))
    {
        return;
    }
    for (Entity* entity : m_entities[type])
    {
        // Only marks the entity; it stays listed, so the loop is not disturbed.
        entity->m_flags |= Entity::FLAG_DEAD;
    }
}

int EntityTypeLists::GetCountInRange(int type_start, int type_end) const
{
    DEBUG_ASSERT(BETWEEN(type_start, 0, m_max_entities - 1));
    DEBUG_ASSERT(BETWEEN(type_end, 0, m_max_entities - 1));
    if (!BETWEEN(type_start, 0, m_max_entities - 1) || !BETWEEN(type_end, 0, m_max_entities - 1))
    {
        return 0;
    }
    // Bounds 5 and 2 become 2 and 5, and types 2, 3 and 4 are counted. Equal bounds give 0.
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

int EntityTypeLists::GetCountOfTypes(const int* types) const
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
        // A number outside the lists is reported and skipped, and the walk goes on to the -1. A
        // type listed twice is counted twice.
        if (BETWEEN(cur_type, 0, m_max_entities - 1))
        {
            count += m_entities[cur_type].size();
        }
    }
    return int(count);
}

int EntityTypeLists::GetEntityIndex(const Entity* entity) const
{
    if (entity == nullptr || entity->m_type >= m_max_entities)
    {
        return -1;
    }
    const List& list = m_entities[entity->m_type];
    const auto found = std::find(list.begin(), list.end(), entity);
    return found != list.end() ? int(found - list.begin()) : -1;
}

Entity* EntityTypeLists::FindEntityByKey(u32 key) const
{
    for (int type = 0; type < m_max_entities; ++type)
    {
        if (Entity* found = FindEntityByKeyInType(type, key))
        {
            return found;
        }
    }
    return nullptr;
}

Entity* EntityTypeLists::FindEntityByKeyInType(int type, u32 key) const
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

void EntityTypeLists::PostLoadAll() const
{
    // An entity that PostLoad appends is reached too, unless it goes into the list of a type
    // already passed.
    ForEach([](Entity* entity) { entity->PostLoad(); });
}
} // namespace Pulpstrike
