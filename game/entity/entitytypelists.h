// The per-type entity lists an entity manager keeps: one list per entity type number, in creation order,
// with the counts, look-ups and walks the managers answer from them.
#pragma once

#include "engine/types/basictypes.h"
#include "game/entity/entity.h"

#include <memory>
#include <vector>

namespace Pulpstrike
{
// Holds entities, never owns them: the manager that fills the lists deletes what it takes out. A type
// outside 0 .. types - 1 is refused by every call that takes one, with the assertion
// "BETWEEN(type, 0, m_max_entities - 1)" (or its named bounds), answering null, 0 or nothing.
class EntityTypeLists
{
public:
    using List = std::vector<Entity*>;

    // A caller's position in one type's list, for GetFirst and GetNext.
    struct Iterator
    {
        u32 index = 0;
    };

    EntityTypeLists() : m_max_entities(0) {}

    // types empty lists (any lists before are dropped, their entities untouched).
    void Init(int types);
    // No lists: every count is 0 again.
    void Reset();
    explicit operator bool() const { return m_entities != nullptr; }
    int GetTypeCount() const { return m_max_entities; }
    // Reports a type outside the lists; true when it is inside.
    bool CheckType(int type) const;

    // The type's list; the type must be inside the lists.
    List& operator[](int type) { return m_entities[type]; }
    const List& operator[](int type) const { return m_entities[type]; }
    // Takes the entity out of the list of its m_type; false when it is not there (or m_type is outside).
    bool Erase(const Entity* entity);

    u32 GetCount(int type) const;
    int GetTotalCount() const;
    // Types whose list is not empty.
    int GetUsedTypeCount() const;
    // The entity at index of the type's list; null past the end.
    Entity* GetEntityAt(int type, int index) const;
    // The first entity of the type's list (null when empty), and the one after the iterator's (null at the
    // end, where the iterator stays).
    Entity* GetFirst(int type, Iterator& it) const;
    Entity* GetNext(int type, Iterator& it) const;
    // Sets FLAG_DEAD on every entity of the type.
    void KillAllOfType(int type);
    // Entities of the types type_start up to type_end - 1 (the bounds swapped when reversed).
    int GetCountInRange(int type_start, int type_end) const;
    // Entities of the types listed in types, which ends with -1.
    int GetCountOfTypes(const int* types) const;
    // The entity's position in the list of its m_type; -1 when it is not there.
    int GetEntityIndex(const Entity* entity) const;
    // The first entity with the key, in type order then list order; null when none.
    Entity* FindEntityByKey(u32 key) const;
    Entity* FindEntityByKeyInType(int type, u32 key) const;
    // Calls PostLoad on every listed entity.
    void PostLoadAll() const;

    // Calls visit (Entity*) on every listed entity in type order, then list order; entities appended to a
    // list meanwhile are visited too.
    template <typename Visit> void ForEach(Visit visit) const
    {
        for (int type = 0; type < m_max_entities; ++type)
        {
            // By index: a visit may append to this very list.
            const List& list = m_entities[type];
            for (size_t i = 0; i < list.size(); ++i)
            {
                visit(list[i]);
            }
        }
    }

private:
    std::unique_ptr<List[]> m_entities; // null before Init
    int m_max_entities;
};
} // namespace Pulpstrike
