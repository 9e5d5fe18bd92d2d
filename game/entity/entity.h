// The base of every object in play (fruit, bombs, blasts, balloons, blades, jiblets, rays): the record the
// entity managers read and write, the virtual operations through which they update, draw, hit-test, slice
// and message an entity, and the one class-wide heap that every entity object lives in.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"

#include <cstddef>
#include <cstdint>

namespace Vellum
{
class ColShape;
class LinkedHeap;
} // namespace Vellum

namespace Pulpstrike
{
using Vellum::u16;
using Vellum::u32;
using Vellum::u8;

struct EntityMessage;

// One word-sized argument of Init: a number or an address, as each class defines.
using EntityWord = std::uintptr_t;

// Entities are made by the managers' factories with the class's operator new, which takes their memory
// from the entity heap, never from the global allocator; the manager that lists an entity owns it and
// deletes it through the same class. Main thread only: the heap takes no lock.
class Entity
{
public:
    // Bits of m_flags.
    static constexpr u32 FLAG_ASLEEP = 0x1;        // neither updated nor drawn
    static constexpr u32 FLAG_ALWAYS_ACTIVE = 0x2; // the entity manager's activity region does not apply
    static constexpr u32 FLAG_ACTIVE = 0x4;        // updated in the manager's last pass
    static constexpr u32 FLAG_VISIBLE = 0x8;       // drawn after the manager's last pass
    static constexpr u32 FLAG_DEAD = 0x10;         // leaves play at the end of the next update pass
    static constexpr u32 FLAG_UNMANAGED = 0x20;    // the managers never release or delete it

    // Every field zero, no shape, no flag.
    Entity();
    // Does not delete the shape: Release does.
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    // Sets the entity up after creation and again each time a recycled one is reused: it must reset the
    // entity's state, FLAG_DEAD included. The three words mean what each class defines. The base does
    // nothing.
    virtual void Init(EntityWord a, EntityWord b, EntityWord c);
    // Frees what the entity holds; the base deletes the shape. Overrides free their own first and call the
    // base last. The managers call it right before deleting an entity, never when recycling one.
    virtual void Release();
    // One step of dt seconds.
    virtual void Update(float dt) = 0;
    virtual void Draw() = 0;
    // Called right after Update with the same dt.
    virtual void UpdateAnimation(float dt) = 0;
    // The managers' post-load pass; the base does nothing.
    virtual void PostLoad();
    // Moves the shape to m_position and tests it against other (the push-out vector is dropped); false
    // without a shape.
    virtual bool TestCollision(const Vellum::ColShape* other);
    // A blade (or the play-field clear, with a null slicer) hits the entity along stroke; true when the
    // entity was cut. The base ignores it.
    virtual bool Slice(Entity* slicer, int a, int b, const Vector3* stroke);
    // Tests the shape where it stands against other, writing the push-out vector into push; false without a
    // shape. The two words are not used.
    virtual bool TestCollisionAt(EntityWord unused, const Vellum::ColShape* other, EntityWord unusedToo,
                                 Vector3* push);
    // Kind 0 wakes the entity, kind 1 puts it to sleep; other kinds and the sender are ignored.
    virtual void HandleMessage(Entity* sender, const EntityMessage* msg);
    // A message this entity listens for went from sender to target (either may be null). The base ignores it.
    virtual void OnListenedMessage(Entity* sender, Entity* target, const EntityMessage* msg);

    // The entity heap: size bytes from the global allocator. A second heap is refused (reported) while one
    // exists, so live entities never lose theirs.
    static void CreateHeap(u32 size);
    // Frees the heap's buffer; no destructor runs for entities still in it. Nothing without a heap.
    static void DestroyHeap();
    static bool HeapExists();
    // Makes the whole heap free at once; no destructor runs.
    static void ResetHeap();
    // The heap's report, with every block when listBlocks is set.
    static void PrintHeapStats(bool listBlocks);
    // The size given to CreateHeap, 0 without a heap.
    static u32 GetHeapSize();
    // Free bytes of the heap; 0 (reported) without one.
    static u32 GetHeapFree();

    // Memory from the entity heap. Null when the heap is full (a panic report) or missing (an assertion):
    // the new-expression then yields null and no constructor runs.
    static void* operator new(std::size_t size) noexcept;
    static void* operator new[](std::size_t size) noexcept;
    // Construction in a block the caller owns; a null block is reported and gives null.
    static void* operator new(std::size_t size, void* block) noexcept;
    // Back to the entity heap; null does nothing.
    static void operator delete(void* p) noexcept;
    static void operator delete[](void* p) noexcept;

    // The record the managers read and write.
    u32 m_key;                 // level chunk id, matched by key searches and message filters
    u16 m_id;                  // id in the actor manager's id registry, 0 = none
    u32 m_flags;               // FLAG_ bits
    Vector3 m_position;        // play-field units
    Vector3 m_velocity;        // units per 1/60 s
    Vector3 m_scale;           // the entity's size: a level box's size, or the model scale
    u8 m_poolId;               // owning entity pool 1 to 255, 0 = not pooled
    u8 m_type;                 // index of the manager's per-type list that holds it
    u16 m_angle;               // about the view axis, 65536 = one turn
    Vellum::ColShape* m_shape; // owned; made by the classes' Init, deleted by Release
    int m_tag;                 // a value of the code that made it (the challenge stacks: column and height)

private:
    static Vellum::LinkedHeap* m_heap; // null without a heap
    static u32 m_heapSize;
};
} // namespace Pulpstrike
