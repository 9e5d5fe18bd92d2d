// What the entity manager and the actor manager share: the manager's own heap, one entity list per type, the
// factory and type-name delegates, the counts and look-ups answered from the lists, the message listeners,
// and the steps of their start, tear-down and statistics report that are the same for both.
#pragma once

#include "engine/types/basictypes.h"
#include "engine/types/delegates/delegate.h"
#include "game/entity/entity.h"
#include "game/entity/entitytypelists.h"
#include "game/entity/messagelistenerlist.h"

namespace Vellum
{
class LinkedHeap;
} // namespace Vellum

namespace Pulpstrike
{
using Vellum::s32;

struct MessageListener;

// A base of the two managers only: it is neither built nor deleted on its own. Lists and heap exist between
// the manager's Init and Shutdown. A type outside 0 .. types - 1 is refused by every query with the assertion
// "BETWEEN(type, 0, m_max_entities - 1)" (or its named bounds), answering null, 0 or nothing. Main thread
// only; nothing takes a lock.
class EntityManagerCore
{
public:
    // m_type is a byte.
    static constexpr int kMaxTypes = 256;

    // Type number in, a new entity on the entity heap out (null when it cannot build one).
    using CreateDelegate = Vellum::Delegate1<Entity*, s32>;
    // Interned type name in, the type number out, and a flag whose meaning each manager gives (its LoadEntity
    // reads it).
    using TypeNameResolver = Vellum::Delegate2<s32, u32, bool&>;
    // A caller's position in one type's list, for GetFirst and GetNext.
    using Iterator = EntityTypeLists::Iterator;

    EntityManagerCore(const EntityManagerCore&) = delete;
    EntityManagerCore& operator=(const EntityManagerCore&) = delete;

    void SetCreateDelegate(const CreateDelegate& factory) { m_createEntity = factory; }
    void SetTypeNameResolver(const TypeNameResolver& resolver) { m_typeFromName = resolver; }

    // The counts, walks and look-ups of the manager's lists, answered as EntityTypeLists answers them (see
    // there), after the manager's own readiness check (QueryChecks).
    // Counts take in the dead entities not yet collected and the asleep ones.
    int GetTotalCount() const;
    u32 GetCount(int type) const;
    int GetCountInRange(int type_start, int type_end) const;
    int GetCountOfTypes(const int* types) const;
    int GetUsedTypeCount() const;
    // Walks in list order.
    Entity* GetFirst(int type, Iterator& it) const;
    Entity* GetNext(int type, Iterator& it) const;
    Entity* GetEntityAt(int type, int index) const;
    int GetEntityIndex(const Entity* p_ent) const;
    // Look-ups in type order, then list order.
    Entity* FindEntityByKey(u32 key) const;
    Entity* FindEntityByKeyInType(int type, u32 key) const;
    // Sets FLAG_DEAD on every entity of the type.
    void KillAllOfType(int type);

    // The record stays the caller's until a message drops it (see the manager) or ClearListeners deletes it;
    // null is reported with the assertion "listen".
    void AddListener(MessageListener* listen);
    // Removes every occurrence; the record is not deleted.
    void RemoveListener(MessageListener* listen);
    // Deletes every listener record still listed.
    void ClearListeners();

    // The heap's block report, when there is a heap.
    void PrintHeapBlocks(bool listBlocks) const;

protected:
    // How a query meets a manager before Init (or after Shutdown).
    enum class QueryChecks
    {
        ListsOnly,    // the lists' own checks alone: a type is out of range, a count is 0
        HeapAndLists, // first the assertions "m_heap" and "m_entities", then nothing more is asked
    };

    EntityManagerCore(MessageListenerList::DroppedRecords dropped, QueryChecks checks);
    // The manager's Shutdown has deleted the heap and dropped the lists.
    ~EntityManagerCore() = default;

    // Asserts "m_heap" and "m_entities"; true when both exist.
    bool CheckReady() const;
    // Makes the heap of heapSize bytes, with the block "Lists" of (types + 1) x 16 bytes reserved for its
    // life, and types (1 to kMaxTypes) empty lists; without the entity heap (Entity::CreateHeap) it raises
    // the panic "Entity memory does not exist." (and is ready all the same). False, reported, for a second
    // start or a type count out of range: nothing changes then.
    bool InitHeapAndLists(int types, u32 heapSize);
    // Drops the lists (their entities untouched) and deletes the heap.
    void ShutdownHeapAndLists();
    // Appends the entity to the type's list and stamps it with the type and the pool id.
    void ListEntity(Entity* entity, int type, u8 poolId);
    // Free bytes of the heap; 0 without one.
    u32 GetHeapFreeBytes() const;
    // The start of the statistics report: false after the line "The entity manager is not ready for use"
    // when there is no heap.
    bool BeginStatistics() const;
    // The end of the report: heap size and free bytes, used types and total entities, the banner, and with
    // listBlocks the heap's block report.
    void EndStatistics(bool listBlocks) const;
    // The report's banner line.
    static const char* const kStatisticsBanner;

    Vellum::LinkedHeap* m_heap; // null before Init and after Shutdown
    u32 m_heapSize;
    EntityTypeLists m_entities; // empty before Init
    MessageListenerList m_listeners;
    CreateDelegate m_createEntity;
    TypeNameResolver m_typeFromName;

private:
    // True when the query may go on to the lists.
    bool CheckQuery() const;

    QueryChecks m_queryChecks;
};
} // namespace Pulpstrike
