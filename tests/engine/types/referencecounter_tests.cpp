// Reference counts, owning and observing handles, the weak-proxy hand-over, and their behaviour under races.
#include "engine/types/referencecounter.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <barrier>
#include <memory>
#include <thread>
#include <vector>

using Vellum::MakeSmartPtr;
using Vellum::ReferenceCountedBase;
using Vellum::ReferenceCountedInterface;
using Vellum::ReferenceCounter;
using Vellum::s32;
using Vellum::SmartPtr;
using Vellum::WeakPtr;
using Vellum::WeakReferenceProxy;
using VellumTest::ReportCapture;

namespace
{
constexpr Vellum::u32 kAliveMagic = 0xA11CEu;

// Counts its destructions into a caller-owned counter and marks itself dead, so tests can tell a live
// object from a deleted one and see each deletion exactly once.
class Tracked : public virtual ReferenceCountedBase
{
public:
    explicit Tracked(std::atomic<int>* deletions) : m_deletions(deletions) {}
    // m_magic is left to its default initializer, so a copy starts out alive. The deletion counter
    // is shared, so original and copy are counted together.
    Tracked(const Tracked& other) : ReferenceCountedBase(other), m_deletions(other.m_deletions) {}
    // Written out because the atomic member can't be assigned, which would leave the implicit
    // operator deleted. The target's own m_magic stays as it is.
    Tracked& operator=(const Tracked& other)
    {
        ReferenceCountedBase::operator=(other);
        m_deletions = other.m_deletions;
        return *this;
    }
    ~Tracked() override
    {
        m_magic.store(0, std::memory_order_relaxed);
        m_deletions->fetch_add(1, std::memory_order_relaxed);
    }
    bool IsAlive() const { return m_magic.load(std::memory_order_relaxed) == kAliveMagic; }

private:
    // Lives outside the object so that a deletion can still be read after the memory is gone. The
    // counter must outlive every object that points to it.
    std::atomic<int>* m_deletions;
    std::atomic<Vellum::u32> m_magic{kAliveMagic};
};

class Derived : public Tracked
{
public:
    using Tracked::Tracked;
};

// Two interfaces on one object: both handles must reach the same single count.
class Readable : public ReferenceCountedInterface
{
public:
    virtual int Read() const = 0;
};
class Writable : public ReferenceCountedInterface
{
public:
    virtual void Write(int value) = 0;
};
// Inherits ReferenceCountedInterface once through each interface, so the object can be held
// through two different base pointers.
class Store : public Readable, public Writable
{
public:
    explicit Store(std::atomic<int>* deletions) : m_deletions(deletions) {}
    // Raised only here, so the count also shows that deleting through an interface pointer reached
    // the full destructor.
    ~Store() override { m_deletions->fetch_add(1); }
    int Read() const override { return m_value; }
    void Write(int value) override { m_value = value; }

private:
    std::atomic<int>* m_deletions;
    int m_value = 0;
};

class ReferenceCounting : public ::testing::Test
{
protected:
    // The object comes back with a count of 0 and no owner. The caller has to put it in a handle,
    // count it by hand, or delete it.
    Tracked* NewTracked() { return new Tracked(&m_deletions); }
    std::atomic<int> m_deletions{0};
};
} // namespace

// ---- counts and owning handles ---------------------------------------------------------------------------

TEST_F(ReferenceCounting, NewObjectIsUnownedUntilTheFirstHandleAndTheLastHandleDeletesIt)
{
    Tracked* object = NewTracked();
    EXPECT_EQ(object->GetReferenceCount(), 0);
    {
        SmartPtr<Tracked> handle(object);
        EXPECT_EQ(object->GetReferenceCount(), 1);
        EXPECT_EQ(m_deletions, 0);
    }
    EXPECT_EQ(m_deletions, 1);
}

TEST_F(ReferenceCounting, ReleaseReturnsTheNewCountAndZeroWhenItDeleted)
{
    Tracked* object = NewTracked();
    object->AddRef();
    object->AddRef();
    EXPECT_EQ(object->Release(), 1);
    EXPECT_EQ(m_deletions, 0);
    // This call deletes the object, so the pointer must not be used after it. The result is the
    // only way left to learn the count.
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(m_deletions, 1);
}

TEST_F(ReferenceCounting, AssigningAHandleToItselfOrItsOwnPointerKeepsTheCount)
{
    SmartPtr<Tracked> handle(NewTracked());
    SmartPtr<Tracked>& alias = handle;
    // Real self-assignment through a second name. Releasing the old object before referencing the
    // new one would drop the count from 1 to 0 and delete it.
    handle = alias;
    EXPECT_EQ(handle->GetReferenceCount(), 1);
    // The same hazard by way of assignment from a raw pointer.
    handle = handle.Get();
    EXPECT_EQ(handle->GetReferenceCount(), 1);
    // Moving a handle onto itself must not empty it or lose the reference.
    handle = std::move(alias);
    EXPECT_EQ(handle->GetReferenceCount(), 1);
    EXPECT_EQ(m_deletions, 0);
    EXPECT_TRUE(handle->IsAlive());
}

TEST_F(ReferenceCounting, CopyOutlivesTheOriginal)
{
    // Kept on the heap so that the first handle can be destroyed while the copy is still in scope.
    auto first = std::make_unique<SmartPtr<Tracked>>(NewTracked());
    SmartPtr<Tracked> copy(*first);
    EXPECT_EQ(copy->GetReferenceCount(), 2);
    EXPECT_TRUE(copy == *first);
    first.reset();
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    EXPECT_EQ(m_deletions, 0);
}

TEST_F(ReferenceCounting, AssignmentReleasesThePreviousObject)
{
    SmartPtr<Tracked> handle(NewTracked());
    Tracked* second = NewTracked();
    // The first object loses its only reference and is deleted during this statement, while the
    // second gets its first owner.
    handle = second;
    EXPECT_EQ(m_deletions, 1);
    EXPECT_EQ(handle, second);
    handle = nullptr;
    EXPECT_EQ(m_deletions, 2);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(handle == nullptr);
}

TEST_F(ReferenceCounting, MovingAHandleHandsOverItsReferenceWithoutCounting)
{
    Tracked* object = NewTracked();
    SmartPtr<Tracked> source(object);
    SmartPtr<Tracked> moved(std::move(source));
    EXPECT_EQ(object->GetReferenceCount(), 1);
    // The source must be empty. If it kept the pointer, its destructor would release a reference
    // that now belongs to the other handle.
    EXPECT_EQ(source.Get(), nullptr);

    SmartPtr<Tracked> target(NewTracked());
    target = std::move(moved);
    EXPECT_EQ(m_deletions, 1); // target's previous object
    EXPECT_EQ(target.Get(), object);
    EXPECT_EQ(object->GetReferenceCount(), 1);
    EXPECT_EQ(moved.Get(), nullptr);
}

TEST_F(ReferenceCounting, HandlesConvertFromDerivedToBaseAndCompareByPointer)
{
    SmartPtr<Derived> derived(new Derived(&m_deletions));
    SmartPtr<Tracked> base(derived);
    SmartPtr<const Tracked> readOnly = base;
    // One reference each for derived, base and readOnly, whatever type they see the object as.
    EXPECT_EQ(derived->GetReferenceCount(), 3);
    EXPECT_TRUE(base == derived);
    EXPECT_TRUE(readOnly == base);
    EXPECT_FALSE(base != derived);

    SmartPtr<Tracked> other(NewTracked());
    EXPECT_TRUE(base != other);

    SmartPtr<Tracked> adopted(std::move(derived));
    // The converting move also passes the reference on: still 3, now held by base, readOnly and
    // adopted.
    EXPECT_EQ(adopted->GetReferenceCount(), 3);
    EXPECT_FALSE(derived);
    other = std::move(adopted);
    EXPECT_EQ(m_deletions, 1); // other's previous object
    EXPECT_EQ(other->GetReferenceCount(), 3); // base, readOnly and other
}

TEST_F(ReferenceCounting, HandlesThroughTwoInterfacesShareOneCount)
{
    Store* store = new Store(&m_deletions);
    // The two handles point to different base parts of one Store, yet each must add to the same
    // count, giving 2.
    SmartPtr<Writable> writer(store);
    SmartPtr<Readable> reader(store);
    EXPECT_EQ(store->GetReferenceCount(), 2);
    writer->Write(7);
    EXPECT_EQ(reader->Read(), 7);
    writer = nullptr;
    EXPECT_EQ(m_deletions, 0);
    // The last reference is dropped through Readable, and this must still destroy the whole Store.
    reader = nullptr;
    EXPECT_EQ(m_deletions, 1);
}

TEST_F(ReferenceCounting, MakeSmartPtrOwnsTheNewObjectAndReportsNull)
{
    SmartPtr<Tracked> made = MakeSmartPtr(NewTracked());
    EXPECT_EQ(made->GetReferenceCount(), 1);

    ReportCapture capture;
    // The type is spelled out because it can't be deduced from nullptr. Null is reported once and
    // yields an empty handle.
    SmartPtr<Tracked> empty = MakeSmartPtr<Tracked>(nullptr);
    EXPECT_EQ(empty.Get(), nullptr);
    EXPECT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("ptr != NULL"));
}

TEST_F(ReferenceCounting, DeletingAnObjectThatIsStillReferencedIsReported)
{
    Tracked* object = NewTracked();
    object->AddRef();
    ReportCapture capture;
    // The count is 1 here. The delete is reported but not prevented, so the destructor still runs.
    delete object;
    EXPECT_EQ(m_deletions, 1);
    ASSERT_EQ(capture.Assertions(), 1u);
    EXPECT_TRUE(capture.HasCondition("__ReferenceCounter_refCount == 0"));
    EXPECT_TRUE(capture.HasMessage("Reference counted class deleted while other objects still point to it!"));
}

TEST_F(ReferenceCounting, CopyOfACountedObjectStartsUnownedAndAssignmentKeepsTheTargetsCount)
{
    SmartPtr<Tracked> original(NewTracked());
    // Gives the original a proxy before it is copied, so the test can tell whether the copy would
    // wrongly take that proxy over.
    WeakPtr<Tracked> observer(original);
    SmartPtr<Tracked> copy(new Tracked(*original));
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    EXPECT_NE(copy->GetWeakReferenceProxy(), original->GetWeakReferenceProxy());

    *copy = *original;
    // Assigning the contents must leave both counts alone, since no handle has changed what it
    // points to.
    EXPECT_EQ(copy->GetReferenceCount(), 1);
    EXPECT_EQ(original->GetReferenceCount(), 1);
    copy = nullptr;
    EXPECT_EQ(m_deletions, 1);
    // Deleting the copy must not mark the original as gone for its own observers.
    EXPECT_EQ(observer.Lock(), original.Get());
}

TEST_F(ReferenceCounting, DeletingAnUnownedObjectIsSilent)
{
    ReportCapture capture;
    // The count is 0, so the check made on destruction holds and nothing is reported.
    delete NewTracked();
    EXPECT_TRUE(capture.Reports().empty());
}

// ---- observing handles -----------------------------------------------------------------------------------

TEST_F(ReferenceCounting, WeakPtrLocksWhileOwnedAndIsEmptyAfterTheLastOwnerLeaves)
{
    SmartPtr<Tracked> owner(NewTracked());
    WeakPtr<Tracked> weak;
    weak = owner;
    {
        SmartPtr<Tracked> locked = weak.Lock();
        EXPECT_EQ(locked, owner.Get());
        // The owner's reference and the one the lock took. The latter is given back when the scope
        // ends.
        EXPECT_EQ(owner->GetReferenceCount(), 2);
    }
    EXPECT_EQ(owner->GetReferenceCount(), 1);

    owner = nullptr;
    EXPECT_EQ(m_deletions, 1); // the WeakPtr does not keep it alive
    EXPECT_FALSE(weak.Lock());
    // The proxy can still be read because the WeakPtr holds a reference to it, though its object
    // is gone.
    EXPECT_EQ(weak.GetWeakReferenceProxy()->GetAliveCount(), 0);
}

TEST_F(ReferenceCounting, EmptyWeakPtrLocksToNothing)
{
    WeakPtr<Tracked> never;
    EXPECT_FALSE(never.Lock());
    WeakPtr<Tracked> fromEmpty;
    fromEmpty = SmartPtr<Tracked>();
    EXPECT_FALSE(fromEmpty.Lock());
    // Observing an empty handle creates no proxy, as there is no object for it to stand for.
    EXPECT_EQ(fromEmpty.GetWeakReferenceProxy(), nullptr);
}

TEST_F(ReferenceCounting, WeakPtrsOfOneObjectShareOneProxy)
{
    SmartPtr<Tracked> owner(NewTracked());
    WeakPtr<Tracked> first;
    first = owner;
    WeakReferenceProxy* proxy = first.GetWeakReferenceProxy();
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(proxy->GetAliveCount(), 1);
    EXPECT_EQ(proxy->GetReferenceCount(), 2); // the object's and the WeakPtr's

    WeakPtr<Tracked> second;
    second = owner;
    WeakPtr<Tracked> copied;
    copied = first;
    EXPECT_EQ(second.GetWeakReferenceProxy(), proxy);
    EXPECT_EQ(copied.GetWeakReferenceProxy(), proxy);
    // One reference from the object and one from each of the three WeakPtrs.
    EXPECT_EQ(proxy->GetReferenceCount(), 4);
    EXPECT_EQ(owner->GetWeakReferenceProxy(), proxy);
    EXPECT_EQ(owner->GetReferenceCount(), 1); // observing never owns
}

TEST_F(ReferenceCounting, ProxyOutlivesItsObjectUntilTheLastWeakPtrLetsGo)
{
    SmartPtr<Tracked> owner(NewTracked());
    auto weak = std::make_unique<WeakPtr<Tracked>>(owner);
    SmartPtr<WeakReferenceProxy> proxy(weak->GetWeakReferenceProxy()); // keeps the proxy observable
    // The references are those of the object, the WeakPtr and the local handle. They go in that
    // order below: 3, then 2, then 1.
    EXPECT_EQ(proxy->GetReferenceCount(), 3);

    owner = nullptr;
    EXPECT_EQ(m_deletions, 1);
    EXPECT_EQ(proxy->GetReferenceCount(), 2); // the object dropped its reference
    EXPECT_EQ(proxy->GetAliveCount(), 0);

    weak.reset();
    EXPECT_EQ(proxy->GetReferenceCount(), 1);
}

TEST_F(ReferenceCounting, ReassigningAWeakPtrReleasesItsPreviousProxy)
{
    SmartPtr<Tracked> owner(NewTracked());
    WeakPtr<Tracked> weak(owner);
    SmartPtr<WeakReferenceProxy> proxy(weak.GetWeakReferenceProxy());
    EXPECT_EQ(proxy->GetReferenceCount(), 3);

    weak = SmartPtr<Tracked>();
    // The object and the local handle remain, and the WeakPtr has let go although its object is
    // still alive.
    EXPECT_EQ(proxy->GetReferenceCount(), 2);
    EXPECT_FALSE(weak.Lock());

    SmartPtr<Tracked> other(NewTracked());
    // Takes the count back to 3, so the next assignment shows the release when moving straight
    // from one live object to another.
    weak = owner;
    weak = other;
    EXPECT_EQ(proxy->GetReferenceCount(), 2);
    EXPECT_EQ(weak.Lock(), other.Get());
}

TEST_F(ReferenceCounting, PinnedDeletionIsHandedToTheLastLockerAndNeverRevives)
{
    Tracked* object = NewTracked();
    // The reference that is dropped by hand further down. It also keeps the object alive when the
    // temporary owner leaves its scope.
    object->AddRef();
    WeakPtr<Tracked> weak;
    {
        SmartPtr<Tracked> owner(object);
        weak = owner;
    }
    SmartPtr<WeakReferenceProxy> proxy(weak.GetWeakReferenceProxy());

    // A locker stands between its pin and its unpin while the last reference is dropped.
    ASSERT_TRUE(proxy->Pin());
    // A non-zero result means that this call did not delete the object. It is not the count, which
    // is already 0 as the check below shows.
    EXPECT_EQ(object->Release(), 1); // handed over, not deleted
    EXPECT_EQ(m_deletions, 0);
    EXPECT_TRUE(object->IsAlive());
    EXPECT_EQ(object->GetReferenceCount(), 0);

    // Another locker arriving now finds a count of 0 and gets nothing.
    EXPECT_FALSE(weak.Lock());
    EXPECT_EQ(m_deletions, 0);

    // The pinning locker took no reference; its unpin finishes the deletion.
    proxy->Unpin(object, false);
    EXPECT_EQ(m_deletions, 1);
    EXPECT_EQ(proxy->GetAliveCount(), 0);
    // The object has dropped its reference, leaving the WeakPtr's and the local handle's.
    EXPECT_EQ(proxy->GetReferenceCount(), 2);
    EXPECT_FALSE(proxy->Pin());
    EXPECT_FALSE(weak.Lock());
    // The failed pin and lock must not set off a second deletion.
    EXPECT_EQ(m_deletions, 1);
}

TEST_F(ReferenceCounting, ReferenceTakenUnderAPinKeepsTheObjectAndItsReleaseDeletes)
{
    SmartPtr<Tracked> owner(NewTracked());
    WeakPtr<Tracked> weak(owner);
    // A plain pointer is enough because the WeakPtr keeps the proxy referenced to the end of the
    // test.
    WeakReferenceProxy* proxy = weak.GetWeakReferenceProxy();

    ASSERT_TRUE(proxy->Pin());
    // Does what a successful lock does between pin and unpin. The count goes from 1 to 2, so
    // dropping the owner leaves 1.
    ASSERT_TRUE(owner->AddRefUnlessZero());
    // Saved now because the owner is empty after the next line.
    Tracked* object = owner.Get();
    owner = nullptr; // not the last reference any more
    // Passing true says that a reference was taken under the pin, so the object stays and its
    // proxy remains alive.
    proxy->Unpin(object, true);
    EXPECT_EQ(m_deletions, 0);
    EXPECT_EQ(proxy->GetAliveCount(), 1);

    // No pin is held any more, so the last release deletes at once and returns 0, unlike a release
    // under a pin.
    EXPECT_EQ(object->Release(), 0);
    EXPECT_EQ(m_deletions, 1);
    EXPECT_FALSE(weak.Lock());
}

// ---- races -----------------------------------------------------------------------------------------------

// One thread drops the last owner while another locks a WeakPtr to the same object, many times over. The
// locker gets either nothing or a live object, and every object is deleted exactly once.
TEST(ReferenceCountingRace, LastReleaseAgainstLockNeverYieldsADeadObjectOrADoubleDelete)
{
    constexpr int kRounds = 20000;
    // Built at full size because atomics can be neither copied nor moved. With one counter per
    // object, a double deletion can't make up for a missing one.
    std::vector<std::atomic<int>> deletions(kRounds);
    std::vector<Tracked*> objects(kRounds);
    std::vector<WeakPtr<Tracked>> weaks(kRounds);
    for (int i = 0; i < kRounds; ++i)
    {
        objects[i] = new Tracked(&deletions[i]);
        objects[i]->AddRef(); // the releasing thread's reference
        // The temporary handle releases its reference at the end of the statement. Without the
        // AddRef() above, that would delete the object at once.
        weaks[i] = SmartPtr<Tracked>(objects[i]);
    }

    // Lines both threads up at the start of each round, so the last release and the locks on the
    // same object overlap as often as possible.
    std::barrier sync(2);
    std::atomic<int> deadLocks{0};
    std::atomic<int> liveLocks{0};
    std::atomic<int> handedOver{0};
    std::atomic<int> lockedAfterRelease{0};
    // Starts below the first index, so round 0 doesn't count as released before it has run.
    std::atomic<int> released{-1};

    std::thread releaser([&] {
        for (int i = 0; i < kRounds; ++i)
        {
            sync.arrive_and_wait();
            // Non-zero means that the locker held a pin at that moment and the deletion was left
            // to it.
            if (objects[i]->Release() != 0)
            {
                handedOver.fetch_add(1, std::memory_order_relaxed);
            }
            // Pairs with the acquire load in the locker: whoever reads i here also knows that
            // Release() for that object has returned.
            released.store(i, std::memory_order_release);
        }
    });
    std::thread locker([&] {
        for (int i = 0; i < kRounds; ++i)
        {
            sync.arrive_and_wait();
            // Lock until the object is gone; each success must be a live object. Once the last Release
            // has returned, no Lock may succeed any more.
            for (;;)
            {
                // Must be read before the lock. Read afterwards, it could turn true between a
                // rightful lock and the check, and a correct run would be counted as a failure.
                const bool releaseReturned = released.load(std::memory_order_acquire) >= i;
                SmartPtr<Tracked> locked = weaks[i].Lock();
                if (!locked)
                {
                    break;
                }
                if (releaseReturned)
                {
                    lockedAfterRelease.fetch_add(1, std::memory_order_relaxed);
                    break;
                }
                // Checked while the locked handle is held, so the object must be alive and its
                // deletion counter still 0.
                if (!locked->IsAlive() || deletions[i].load() != 0)
                {
                    deadLocks.fetch_add(1, std::memory_order_relaxed);
                }
                liveLocks.fetch_add(1, std::memory_order_relaxed);
            }
        }
    });
    releaser.join();
    locker.join();

    EXPECT_EQ(deadLocks, 0);
    EXPECT_EQ(lockedAfterRelease, 0);
    int wrong = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        // Counts objects whose counter is anything but 1, so a leaked object and one deleted twice
        // both show up.
        wrong += deletions[i].load() == 1 ? 0 : 1;
    }
    EXPECT_EQ(wrong, 0) << "objects not deleted exactly once";
    int revived = 0;
    for (int i = 0; i < kRounds; ++i)
    {
        revived += weaks[i].GetWeakReferenceProxy()->GetAliveCount() == 0 ? 0 : 1;
    }
    EXPECT_EQ(revived, 0) << "proxies alive after their objects died";
    // How often each outcome occurs depends on thread timing, so these totals are recorded and not
    // checked.
    RecordProperty("LiveLocks", liveLocks.load());
    RecordProperty("HandedOver", handedOver.load());
}

TEST(ReferenceCountingRace, ConcurrentCopiesAndDropsBalance)
{
    std::atomic<int> deletions{0};
    SmartPtr<Tracked> shared(new Tracked(&deletions));
    constexpr int kThreads = 4;
    constexpr int kCopies = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back([&] {
            // Each thread has its own WeakPtr, so the proxy's count is contended as well as the
            // object's.
            WeakPtr<Tracked> weak(shared);
            for (int i = 0; i < kCopies; ++i)
            {
                SmartPtr<Tracked> copy(shared);
                SmartPtr<Tracked> locked = weak.Lock();
                // The shared handle isn't changed until the threads have joined, so the count
                // can't reach 0 and each lock must succeed.
                EXPECT_TRUE(locked);
            }
        });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    // Only the shared handle is left. A lost update in any of the 80000 rounds would leave another
    // count or an early deletion.
    EXPECT_EQ(shared->GetReferenceCount(), 1);
    // The WeakPtrs went away with their threads, so the object's own reference is the only one
    // left on the proxy.
    EXPECT_EQ(shared->GetWeakReferenceProxy()->GetReferenceCount(), 1);
    shared = nullptr;
    EXPECT_EQ(deletions, 1);
}

TEST(ReferenceCountingRace, ConcurrentFirstObserversInstallOneProxy)
{
    constexpr int kThreads = 8;
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round)
    {
        std::atomic<int> deletions{0};
        // A new object each round, because the first observation can be raced only once per
        // object.
        SmartPtr<Tracked> owner(new Tracked(&deletions));
        std::vector<WeakPtr<Tracked>> weaks(kThreads);
        std::barrier sync(kThreads);
        std::vector<std::thread> threads;
        for (int t = 0; t < kThreads; ++t)
        {
            // The index is captured by value because the loop goes on changing it. Each thread
            // writes only its own element, so the vector needs no lock.
            threads.emplace_back([&, t] {
                sync.arrive_and_wait();
                weaks[t] = owner;
            });
        }
        for (std::thread& thread : threads)
        {
            thread.join();
        }
        WeakReferenceProxy* proxy = owner->GetWeakReferenceProxy();
        for (const WeakPtr<Tracked>& weak : weaks)
        {
            ASSERT_EQ(weak.GetWeakReferenceProxy(), proxy);
        }
        // One reference from the object plus eight from the WeakPtrs makes 9. A thread that lost
        // the race to install a proxy must still have counted itself on the winning one.
        ASSERT_EQ(proxy->GetReferenceCount(), 1 + kThreads);
        // The eight WeakPtrs are still in place here and must not delay the deletion.
        owner = nullptr;
        ASSERT_EQ(deletions, 1);
    }
}
