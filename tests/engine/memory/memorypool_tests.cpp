// Memory pools: hand-out order, reuse without rebuilding, exhaustion, misuse reports and alignment.
#include "engine/memory/memorypool.h"
#include "tests/engine/memory/blockarithmetic.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Vellum;
using VellumTest::Address;
using VellumTest::ReportCapture;

namespace
{
// Counts its constructions and destructions, so tests can tell when the pool builds objects. The
// counters are static and keep running across tests.
struct Counted
{
    static int s_built;
    static int s_destroyed;
    Counted() { ++s_built; }
    ~Counted() { ++s_destroyed; }
    int value = 0;
};
int Counted::s_built = 0;
int Counted::s_destroyed = 0;

// An odd-sized object with a virtual table, as the game keeps in pools.
struct Emitter
{
    virtual ~Emitter() = default;
    virtual int Kind() const { return 1; }
    // With 8-byte pointers this makes 8 + 13 = 21 bytes, padded to 24. Packed at that distance,
    // every second object would miss a 16-byte boundary.
    char name[13] = {};
};

} // namespace

TEST(MemoryPool, HandsOutTheLastObjectFirstAndThenNull)
{
    MemoryPool<Counted> pool(3, "three");
    Counted* objects[3] = {pool.Alloc(), pool.Alloc(), pool.Alloc()};
    EXPECT_EQ(pool.Alloc(), nullptr);
    EXPECT_EQ(pool.GetUsedCount(), 3u);
    // Objects 2, 1, 0 of the array, in that order.
    EXPECT_EQ(Address(objects[0]) - Address(objects[1]), MemoryPool<Counted>::kSlotSize);
    EXPECT_EQ(Address(objects[1]) - Address(objects[2]), MemoryPool<Counted>::kSlotSize);
    for (Counted* object : objects)
    {
        pool.Free(object);
    }
}

TEST(MemoryPool, ReturnedObjectComesBackUnchanged)
{
    MemoryPool<Counted> pool(4, "reuse");
    EXPECT_EQ(pool.GetUsedCount(), 0u);
    Counted* a = pool.Alloc();
    Counted* b = pool.Alloc();
    a->value = 11;
    b->value = 22;
    pool.Free(a);
    pool.Free(b);
    EXPECT_EQ(pool.Alloc(), b);
    Counted* again = pool.Alloc();
    EXPECT_EQ(again, a);
    // Neither Free nor Alloc resets the object, so whoever takes it must expect the previous
    // user's values.
    EXPECT_EQ(again->value, 11);
}

TEST(MemoryPool, ObjectsAreBuiltOnceAndDestroyedWithThePool)
{
    // Other tests also build Counted objects, so both counters must start from zero here.
    Counted::s_built = 0;
    Counted::s_destroyed = 0;
    {
        MemoryPool<Counted> pool(5, "lifetime");
        EXPECT_EQ(Counted::s_built, 5);
        pool.Free(pool.Alloc());
        pool.Alloc();
        EXPECT_EQ(Counted::s_built, 5);
        EXPECT_EQ(Counted::s_destroyed, 0);
    }
    // All five are destroyed, including the one still handed out when the pool goes away.
    EXPECT_EQ(Counted::s_destroyed, 5);
}

TEST(MemoryPool, ReturningWhatIsNotHandedOutIsReportedAndIgnored)
{
    MemoryPool<Counted> pool(3, "strict");
    Counted* a = pool.Alloc();
    Counted* b = pool.Alloc();
    Counted foreign;
    pool.Free(a);

    ReportCapture capture;
    pool.Free(a);        // twice
    pool.Free(&foreign); // not of this pool
    pool.Free(nullptr);
    // The address lies within the pool's memory but not at the start of an object, so a range
    // check alone would accept it.
    pool.Free(reinterpret_cast<Counted*>(reinterpret_cast<u8*>(b) + 4)); // inside an object
    EXPECT_EQ(capture.Assertions(), 4u);
    // Only b is still out; none of the refused returns may change the count.
    EXPECT_EQ(pool.GetUsedCount(), 1u);
    EXPECT_EQ(pool.Alloc(), a);
    EXPECT_NE(pool.Alloc(), a) << "a is on the free stack only once";
}

TEST(MemoryPool, ObjectsAreSixteenByteAligned)
{
    MemoryPool<Emitter> pool(7, "emitters");
    for (u32 i = 0; i < pool.GetCapacity(); ++i)
    {
        Emitter* emitter = pool.Alloc();
        ASSERT_NE(emitter, nullptr);
        EXPECT_EQ(Address(emitter) % 16, 0u);
        // The virtual call works only if the pool really constructed the object and left its
        // virtual table pointer intact.
        EXPECT_EQ(emitter->Kind(), 1);
    }
}

TEST(MemoryPool, EmptyPoolIsReportedAndHandsOutNothing)
{
    // The constructor reports the zero size, so the capture has to be in place first.
    ReportCapture capture;
    MemoryPool<Counted> pool(0, "empty");
    EXPECT_TRUE(capture.HasCondition("size > 0"));
    EXPECT_EQ(pool.GetCapacity(), 0u);
    EXPECT_EQ(pool.Alloc(), nullptr);
}

TEST(MemoryPool, DestroyEmptiesAndInitRebuilds)
{
    MemoryPool<Counted> pool(2, "rebuilt");
    EXPECT_STREQ(pool.GetName(), "rebuilt");
    pool.Alloc();
    // One object is still handed out here. Destroy removes it with the rest, and after Init the
    // used count starts again at zero with the new capacity.
    pool.Destroy();
    EXPECT_EQ(pool.GetCapacity(), 0u);
    EXPECT_EQ(pool.Alloc(), nullptr);
    pool.Init(4);
    EXPECT_EQ(pool.GetCapacity(), 4u);
    EXPECT_EQ(pool.GetUsedCount(), 0u);
}
