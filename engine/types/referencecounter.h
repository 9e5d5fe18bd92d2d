// Intrusive, thread-safe reference counting for the engine's shared objects: the count every shared object
// carries, the bases its classes derive from, and the small block that tells weak handles whether the
// object still lives. Including this header also brings SmartPtr, WeakPtr and MakeSmartPtr.
//
//   class Texture : public virtual ReferenceCountedBase { ... };
//   SmartPtr<Texture> texture = MakeSmartPtr(new Texture());   // count 1
//   WeakPtr<Texture> cached;
//   cached = texture;                                          // observes, does not own
//   SmartPtr<Texture> again = cached.Lock();                   // empty once the texture is gone
#pragma once

#include "engine/threading/atomic.h"
#include "engine/types/basictypes.h"

namespace Vellum
{
class WeakReferenceProxy;

// Carries the number of SmartPtr references to an object and, once the object is observed weakly, its
// WeakReferenceProxy. A new object starts unowned (count 0); the Release that takes the count to 0 deletes
// it. Counts change only through interlocked operations, so handles may be copied and dropped on any thread.
class ReferenceCounter
{
public:
    ReferenceCounter() = default;
    // Reports when the object still has references (it was deleted by something other than its last
    // Release); the destruction goes on.
    virtual ~ReferenceCounter();

    // The count and the proxy belong to one object's identity: a copy starts unowned with no proxy, and
    // assigning one object's contents to another keeps the target's own count and proxy.
    ReferenceCounter(const ReferenceCounter&) : ReferenceCounter() {}
    ReferenceCounter& operator=(const ReferenceCounter&) { return *this; }

    // Adds one reference. Reports a count that wrapped around to 0.
    void AddRef();
    // Drops one reference. Returns the new count when it is not 0; 0 when this call deleted the object;
    // 1 when a concurrent WeakPtr::Lock had the object pinned: the deletion is handed over to the last of
    // those lockers, which may already have freed the object when this returns.
    s32 Release();
    // Adds one reference only when the count is not 0, so an object whose deletion has begun is never
    // revived. True when the reference was taken.
    bool AddRefUnlessZero();

    // The object's proxy, created on first use. The object holds one reference on it; the caller gets none
    // (take one by storing it in a SmartPtr). Never null.
    WeakReferenceProxy* GetWeakReferenceProxy();

    // Plain read of the count, for diagnostics and tests; it may be stale by the time it is used.
    s32 GetReferenceCount() const { return m_refCount.Get(); }

private:
    friend class WeakReferenceProxy;

    // Runs once the count is 0 and the proxy (if any) is dead: drops the object's proxy reference and
    // deletes the object through its virtual destructor.
    void FinishRelease();

    AtomicInt32 m_refCount;                       // SmartPtr references
    AtomicPointer<WeakReferenceProxy> m_weakProxy; // null until the first WeakPtr attaches
};

// The common base of the engine's shared objects; always inherited virtually, so an object reached through
// several interfaces carries exactly one count.
class ReferenceCountedBase : public ReferenceCounter
{
public:
    ~ReferenceCountedBase() override = default;
};

// The base of the engine's abstract interfaces (mixer, mesh, texture source, streams, decoders).
class ReferenceCountedInterface : public virtual ReferenceCountedBase
{
public:
    ~ReferenceCountedInterface() override = default;
};

// Tells weak handles whether their object lives. Owned by the object (one reference) and by every WeakPtr
// observing it; it usually outlives the object.
//
// The alive count is 1 while the object lives, plus one for each WeakPtr::Lock in progress (a pin). The
// object's deletion removes the 1; whoever then takes the count to 0 (the deleting Release, or the last
// locker to unpin) deletes the object, so no pinned object is ever freed under a locker. At 0 the proxy is
// dead for good: nothing pins it again.
class WeakReferenceProxy : public ReferenceCounter
{
public:
    WeakReferenceProxy() = default;

    // Plain read: 0 dead, 1 alive, more while pinned.
    s32 GetAliveCount() const { return m_aliveCount.Get(); }

    // Keeps the object's memory from being freed until the matching Unpin. False when the proxy is dead
    // (nothing was pinned).
    bool Pin();
    // Ends a pin. object is the observed object as its ReferenceCounter; tookReference tells whether the
    // locker took a reference while pinned. When this was the last pin of an object whose deletion was
    // handed over, the object is deleted here.
    void Unpin(ReferenceCounter* object, bool tookReference);

private:
    friend class ReferenceCounter;

    // Called once by the object's proxy set-up: 0 -> 1.
    void MarkAlive() { m_aliveCount.Increment(); }
    // Called once by the Release that took the count to 0. True when no locker holds a pin, so the caller
    // deletes the object; otherwise the last locker to unpin does.
    bool MarkDead() { return m_aliveCount.Decrement() == 0; }

    AtomicInt32 m_aliveCount;
};
} // namespace Vellum

#include "engine/types/smartptr.h"
#include "engine/types/weakptr.h"
