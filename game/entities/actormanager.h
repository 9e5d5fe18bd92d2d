// The actor manager: owns every entity of the play field in one list per entity type, creates them through
// the factory the game binds, updates and draws them each frame in type order, and recycles the dead ones
// instead of freeing them. Also the entity id registry, three small tables of 16-bit ids.
#pragma once

#include "game/entity/entitymanagercore.h"

namespace Vellum
{
class ColShape;
} // namespace Vellum

namespace Pulpstrike
{
struct EntityMessage;

// Life: built empty; Init (types, heap size) makes the lists; the owner then binds the factory and the
// type-name resolver; Shutdown (also run by the destructor) deletes every entity and the lists.
//
// Iteration: GetEntityAt, GetFirst and GetNext return every listed entity, asleep and dead ones included;
// callers test the flags. While iterating, a caller may kill entities (set FLAG_DEAD) and create entities:
// nothing leaves a list outside Update and the tear-down operations, and creation only appends.
//
// A type outside 0 .. types - 1 is refused everywhere with the assertion
// "BETWEEN(type, 0, m_max_entities - 1)" (or its named bounds); the operation then does nothing and answers
// null, 0 or false. Main thread only; nothing takes a lock.
class ActorManager : public EntityManagerCore
{
public:
    // Dead entities waiting for reuse, and entities collected by one update pass.
    static constexpr Vellum::u32 kRecycleCapacity = 512;
    static constexpr Vellum::u32 kKillCapacity = 512;
    // Entries each type's list has room for from Init on: a busy field (a burst's pieces and seeds, a screen of
    // fruit and their halves) never grows a list in the middle of a frame.
    static constexpr Vellum::u32 kListReserve = 256;

    // The game's manager, built on first call and destroyed at exit.
    static ActorManager* GetInstance();

    // The game uses GetInstance; tests and benchmarks may build managers of their own.
    ActorManager();
    ~ActorManager();

    // Makes types (1 to 256) empty lists and the manager's own bookkeeping heap of heapSize bytes. A second
    // Init, or a type count out of range, is reported and changes nothing. Without the entity heap
    // (Entity::CreateHeap) it raises the panic "Entity memory does not exist." (and is ready all the same).
    void Init(int types, u32 heapSize);
    // Deletes every entity and the lists and the heap; back to the built state. Refused (reported) during
    // Update or Draw.
    void Shutdown();

    // One pass over the types in order and each list in order (entities appended meanwhile included): an
    // entity neither asleep nor dead runs Update (dt) and then UpdateAnimation (dt); every entity found dead
    // is then collected into the recycle store. Up to kKillCapacity are collected per pass; the rest are
    // collected by the next one. When the store is full a collected entity is released and deleted.
    void Update(float dt);
    // Draws every entity neither asleep nor dead, in type and list order; then, with debug shapes on, the
    // collision shape of every listed entity.
    void Draw();

    // The entity of the type recycled last, handed out with FLAG_ASLEEP cleared and everything else as it
    // died (FLAG_DEAD included: the caller's Init resets it); otherwise a new one from the factory. Either
    // is appended to the type's list. Null when the factory gives none; no list changes then.
    Entity* CreateEntity(int type);

    // Releases and deletes every listed and every recycled entity (FLAG_UNMANAGED ones are only dropped).
    // Refused (reported) during Update or Draw.
    void DestroyAllEntities();
    int GetHeapSize() const { return int(m_heapSize); }
    // Free bytes of the manager's own heap; 0 without one.
    int GetHeapFree() const { return int(GetHeapFreeBytes()); }
    // Heap size and free bytes, used types and total entities; with listBlocks the heap's block report.
    void PrintStatistics(bool listBlocks) const;

    // Lists an entity made elsewhere under the type (pool id 0); it must not be listed already. Returns it.
    Entity* AddEntity(Entity* entity, int type);
    // Takes a listed entity out of its list, releases and deletes it. Refused during Update or Draw: set
    // FLAG_DEAD there instead.
    void RemoveEntity(Entity* p_ent);
    // Listed entities whose TestCollision with shape is true.
    int CountCollisions(const Vellum::ColShape* shape) const;
    // Calls PostLoad on every listed entity.
    void PostLoadAll();
    void SetDebugDrawShapes(bool draw) { m_debugDrawShapes = draw; }

    // Calls OnListenedMessage on each listener of the message's kind whose target key is 0 or key and whose
    // sender key is 0 or the sender's key (a null sender matches only 0), then empties the listener list (a
    // listener hears one message; its record stays the caller's). Then the entity with the key, when there
    // is one, handles the message: true; false when none has the key.
    bool SendMessage(u32 key, Entity* sender, const EntityMessage* msg);
    // Makes an entity from a level chunk (LevelChunk, at least LevelChunk::kSize bytes) and its instance
    // data (flags: a 32-bit flag word, bit 0 start asleep, then size - 4 bytes of the class's data). The
    // resolver gives the type number and sets its flag when the name is known (-1 and false otherwise); key,
    // position at the box's centre and scale the box's size, both times 2 to the power shift; then Init
    // (data after the flag word, its size, address of the chunk's extra field). False, logged, for a type
    // name that does not resolve, a creation that fails or instance data shorter than its flag word.
    bool LoadEntity(const Vellum::u8* chunk, const Vellum::u8* flags, int size, int shift);

private:
    // Neither asleep nor dead: updated and drawn.
    static bool IsInPlay(const Entity* entity)
    {
        return (entity->m_flags & (Entity::FLAG_ASLEEP | Entity::FLAG_DEAD)) == 0;
    }
    // Reports a call made from inside Update or Draw; true when it is not.
    bool CheckNotInPass(const char* operation) const;
    void RecycleEntity(Entity* p_ent);
    // Release and delete, unless the entity is unmanaged; its registered ids are dropped first.
    void DeleteEntity(Entity* entity);

    Entity* m_recycled[kRecycleCapacity]; // in the order they were recycled
    u32 m_recycledCount;
    Entity* m_killed[kKillCapacity];
    u32 m_killedCount;
    bool m_debugDrawShapes;
    bool m_inPass;                // inside Update or Draw
    bool m_recycleOverflowLogged; // the full recycle store was reported since Init
};

// The entity id registry: maps 0, 1 and 2 from a 16-bit id to an entity, with one counter for new ids that
// starts at 1. The actor manager drops an entity's ids when it deletes the entity.

// Registers the entity under id in the map and writes the id into its m_id; id 0 takes a new one: the
// counter is advanced (skipping 0) past the ids the map holds. Returns the id; 0 (reported) for a null
// entity, a map outside 0..2, or a map that holds every id.
u16 RegisterEntityId(Entity* entity, int map, u16 id);
void UnregisterEntityId(int map, u16 id);
// The entity registered under id in the map, or null.
Entity* FindEntityById(int map, u16 id);
// Clears the map; a negative map clears all three and sets the counter back to 1.
void ClearEntityIds(int map);
} // namespace Pulpstrike
