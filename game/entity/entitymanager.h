// The general-purpose entity manager: per-type entity lists, an update list walked with an optional activity
// region and view region, a list updated only while paused, deactivation and reuse of entities, fixed-size
// entity pools, entities made from level chunks, and entity messages with listeners. The game runs its play
// field through the actor manager instead; this one stands on its own.
#pragma once

#include "game/entity/entitymanagercore.h"

#include <vector>

namespace Vellum
{
class ColShape;
} // namespace Vellum

namespace Pulpstrike
{
struct EntityMessage;

// Life: built empty; Init (types, heap size) makes the lists and the manager's own heap (its pools and pool
// slots); the owner binds the factory and the type-name resolver; Shutdown (also run by the destructor)
// deletes every entity and pool and the heap, ready for another Init.
//
// Ownership: every entity listed, deactivated or held by a pool is the manager's and is deleted through
// Entity's operator delete, after its Release, unless it has FLAG_UNMANAGED. Deleting an entity takes it
// off every list of the manager (update, paused, visible), so no list keeps a deleted entity.
//
// Calls out to entities (Update, UpdateAnimation, Draw, PostLoad, OnListenedMessage, HandleMessage) may
// create entities, deactivate them and change the update lists; calls that delete entities (RemoveEntity,
// RemoveFromPool, DestroyPool, DestroyAllEntities, Shutdown) are refused there with an assertion: set
// FLAG_DEAD instead.
//
// A type outside 0 .. types - 1 is refused: queries with the assertion
// "BETWEEN(type, 0, m_max_entities - 1)", creation with a log line. Main thread only; no locks.
class EntityManager : public EntityManagerCore
{
public:
    class EntityPool;

    // Entities drawn per pass; the rest of a pass's visible entities are not drawn (logged).
    static constexpr u32 kMaxVisible = 512;
    // m_poolId is a byte and 0 means not pooled.
    static constexpr int POOL_ID_MIN = 1;
    static constexpr int POOL_ID_MAX = 255;

    // The single instance, built on first call and destroyed at exit.
    static EntityManager* GetInstance();

    // Tests may build managers of their own.
    EntityManager();
    ~EntityManager();

    // maxTypes (1 to 256) empty lists and a heap of heapSize bytes. A second Init, or a type count out of
    // range, is reported and changes nothing. Without the entity heap (Entity::CreateHeap) it raises the
    // panic "Entity memory does not exist." and is ready all the same.
    void Init(u32 maxTypes, u32 heapSize);
    // Deletes every entity and pool, the lists and the heap; flags and counts back to their start.
    void Shutdown();

    // One pass of dt seconds over the update list. Each entity neither asleep nor, when activity is given,
    // outside it (unless FLAG_ALWAYS_ACTIVE) gets FLAG_ACTIVE, and FLAG_VISIBLE when view is null or it
    // collides with view (the visible ones are drawn by Draw); unless paused it runs Update and
    // UpdateAnimation. Left-out entities lose both flags. While paused the paused list runs Update and
    // UpdateAnimation instead. Entities found dead are deactivated at the end of the pass (pooled ones warn
    // and stay). With an empty update list the visible entities of the last pass stay as they were.
    void Update(float dt, const Vellum::ColShape* view, const Vellum::ColShape* activity);
    // Draws the visible entities of the last pass in order; then, with shapes on, the collision shape of
    // every listed entity.
    void Draw();
    void SetPaused(bool paused) { m_paused = paused; }
    void SetDrawShapes(bool draw) { m_drawShapes = draw; }

    // The first deactivated entity of the type, listed again and put on the update list (whatever
    // addToUpdateList says) with FLAG_ASLEEP cleared and its other state as it was: the caller runs Init.
    // Otherwise a new one from the factory, listed (pool id 0) and put on the update list when
    // addToUpdateList is set. Null when the factory gives none: no list changes.
    Entity* CreateEntity(int type, bool addToUpdateList);
    // Lists an entity made elsewhere (pool id 0) and puts it on the update list. Returns it.
    Entity* AddEntity(Entity* entity, int type);
    // Takes a listed entity off every list, releases and deletes it (a pooled one leaves its pool too).
    // Nothing when it is not listed.
    void RemoveEntity(Entity* p_ent);
    // Moves a listed entity from its type's list and the update list to the deactivated ones, kept for
    // CreateEntity; nothing is released. A pooled entity is refused with the warning
    // "Cannot deactivate a pooled entity".
    void DeactivateEntity(Entity* p_ent);
    // Releases and deletes every listed, deactivated and pooled entity and every pool; empties the update
    // and paused lists.
    void DestroyAllEntities();
    // Calls PostLoad on every listed entity, type order then list order.
    void PostLoadAll();

    // Makes an entity from a level chunk (LevelChunk, at least LevelChunk::kSize bytes) and its instance
    // data (a 32-bit flag word, bit 0 start asleep, then size - 4 bytes of the class's data). The resolver
    // gives the type (-1 when the name is not a type) and sets its flag when the entity goes on the update
    // list; key, angle, position at the box's centre and
    // scale the box's size, both times 2 to the power shift; then Init (data after the flag word, its size,
    // address of the chunk's extra field) and the key again. False, logged, for a type name that does not
    // resolve, a creation that fails or instance data shorter than its flag word.
    bool LoadEntity(const u8* p_chunk, const u8* data, int size, int shift);

    // The same entity may be added twice; it is then updated twice (reported).
    void AddToUpdateList(Entity* ent);
    // Every occurrence.
    void RemoveFromUpdateList(Entity* ent);
    void AddToPausedUpdateList(Entity* p_ent);
    void ClearPausedUpdateList();

    // Entity pools: fixed-size sets of entities the manager holds under an id of 1 to 255. Duplicate ids
    // are accepted; every call finds the first pool with the id.
    void CreatePool(int pool_id, u32 entity_num);
    // Deletes the pool's entities (released first), taking them off every list, and the pool.
    void DestroyPool(int pool_id);
    // A new entity from the factory, listed, on the update list and held by the pool. Null without the pool
    // or from the factory ("Failed to create an entity for an entity pool."); a full pool keeps the entity
    // listed with the pool id but does not hold it (reported).
    Entity* CreatePooledEntity(int pool_id, int type);
    // The pool holds the entity (full: reported); its pool id is set either way. The entity should also be
    // listed (AddEntity) so that RemoveEntity finds it.
    void AddToPool(int pool_id, Entity* entity);
    // Takes the entity out of the pool and off every list, releases and deletes it. Nothing when the pool
    // does not hold it.
    void RemoveFromPool(int pool_id, Entity* entity);
    bool HasPool(int pool_id) const;
    int GetPoolCount(int pool_id) const;
    // Slot index of the pool; null past its capacity or without the pool.
    Entity* GetPoolEntity(int pool_id, u32 index) const;

    // Listener records come from the global allocator; the manager deletes them once a message has dropped
    // them, and in ClearListeners. Hands the message to every matching listener (see
    // MessageListenerList::Notify), drops and deletes every listener record, then lets the entity with the
    // key handle it: true; false when none has it.
    bool SendMessage(u32 key, Entity* sender, const EntityMessage* msg);

    // The queries of the lists assert "m_heap" and "m_entities" first. The entities drawn by the previous
    // pass: the one at index, null past the end.
    Entity* GetVisibleAt(u32 index) const;
    // The n-th (from 0) entity of the type among them from *pos on (0 when pos is null), storing its index
    // in *pos; null when there is none.
    Entity* GetVisibleOfType(int type, int n, u32* pos) const;
    // Update-list entities whose TestCollision with shape is true.
    int CountCollisions(const Vellum::ColShape* shape) const;
    u32 GetHeapSize() const { return m_heapSize; }
    // Free bytes of the manager's heap; 0 without one.
    u32 GetHeapFree() const { return GetHeapFreeBytes(); }
    // Pools, heap size and free bytes, used types and total entities; with listBlocks the heap's report.
    void PrintStatistics(bool listBlocks) const;

private:
    using EntityList = std::vector<Entity*>;

    // Counts the calls out to entities under way; deletions are refused while it is non-zero.
    class CallOutScope
    {
    public:
        explicit CallOutScope(int& depth) : m_depth(depth) { ++m_depth; }
        ~CallOutScope() { --m_depth; }
        CallOutScope(const CallOutScope&) = delete;
        CallOutScope& operator=(const CallOutScope&) = delete;

    private:
        int& m_depth;
    };

    // Logs a type outside the lists for operation; true when it is inside.
    bool CheckCreatableType(int type, const char* operation) const;
    // Reports a deletion asked for during a call out to entities; true when there is none.
    bool CheckNoCallOut(const char* operation) const;
    // Lists a new entity under the type with the pool id and puts it on the update list when asked.
    void ListNewEntity(Entity* entity, int type, u8 poolId, bool addToUpdateList);
    // Takes the entity off the update, paused, visible and deactivated lists and its type's list.
    void Unlist(Entity* entity);
    // Unlist, then Release and delete unless the entity is unmanaged.
    void DeleteEntity(Entity* entity);
    // Erases every occurrence of entity from the update list, keeping the update pass on its entity.
    void EraseFromUpdateList(const Entity* entity);
    // The first pool with the id; null when none.
    EntityPool* FindPool(int pool_id) const;
    // The entity's pool holds it.
    bool IsHeldByPool(const Entity* entity) const;
    // The pool's entities deleted (released first), the pool erased from m_pools and its memory freed.
    void DestroyPoolRecord(EntityPool* pool);
    // Steps of Update.
    void UpdateListPass(float dt, const Vellum::ColShape* view, const Vellum::ColShape* activity);
    void PausedListPass(float dt);
    void AddVisible(Entity* entity);

    EntityList m_updateList;
    EntityList m_pausedUpdateList;
    EntityList m_inactive;
    EntityList m_killList;
    std::vector<EntityPool*> m_pools; // records on m_heap, in creation order
    bool m_drawShapes;
    bool m_paused;
    Entity* m_prevVisible[kMaxVisible];
    u32 m_prevVisibleCount;
    Entity* m_visible[kMaxVisible];
    u32 m_visibleCount;
    int m_callOutDepth;           // calls out to entities under way
    size_t m_updateCursor;        // the next entry of m_updateList the update pass visits; 0 outside it
    bool m_visibleOverflowLogged; // the full visible list was reported since a pass last fitted
};
} // namespace Pulpstrike
