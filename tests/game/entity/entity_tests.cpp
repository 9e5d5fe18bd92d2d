// The entity base: its fresh record, messages, collision tests and shape release, and the class-wide entity
// heap (exhaustion, refusal of a second heap, use without a heap).
#include "engine/collision/colsphere.h"
#include "engine/memory/linkedheap.h"
#include "game/entity/entity.h"
#include "game/entity/entitymessage.h"
#include "tests/game/entity/testentity.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Pulpstrike;
using EntityTest::Journal;
using EntityTest::TestEntity;
using EntityTest::TestShape;
using VellumTest::ReportCapture;

namespace
{
// Exercises the entity base class against a class-wide heap. The fixture creates that heap before
// a test and destroys it afterwards. A heap-made TestEntity takes its block from there, so
// readings of the free space before and after show what a create, delete or reset did. What
// entities and shapes do is written to a journal, and a ReportCapture collects the panics, failed
// conditions and messages raised while it is in scope. The heap-missing test stays off the
// fixture, because it needs the heap to be absent.
constexpr u32 kGameHeapSize = 131072;

// The heap belongs to the class, not to an object, so one left over from a test would make the
// next CreateHeap be refused. The two aliases below only give the tests separate suite names.
class EntityTestBase : public testing::Test
{
protected:
    void SetUp() override { Entity::CreateHeap(kGameHeapSize); }
    void TearDown() override { Entity::DestroyHeap(); }

    Journal journal;
};

using EntityRecord = EntityTestBase;
using EntityHeap = EntityTestBase;
} // namespace

TEST_F(EntityRecord, StartsWithEveryFieldZeroAndNoShape)
{
    TestEntity* entity = new TestEntity(&journal, "e");
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->m_flags, 0u);
    EXPECT_EQ(entity->m_key, 0u);
    EXPECT_EQ(entity->m_id, 0u);
    EXPECT_EQ(entity->m_type, 0u);
    EXPECT_EQ(entity->m_poolId, 0u);
    EXPECT_EQ(entity->m_angle, 0u);
    for (const Vector3& v : {entity->m_position, entity->m_velocity, entity->m_scale})
    {
        EXPECT_EQ(v, Vector3(0.0f, 0.0f, 0.0f));
    }
    EXPECT_EQ(entity->m_shape, nullptr);
    delete entity;
}

TEST_F(EntityRecord, WakeAndSleepMessagesSetTheAsleepFlagOnly)
{
    struct Case
    {
        u32 kind;
        u32 flagsBefore;
        u32 flagsAfter;
    };
    const u32 asleep = Entity::FLAG_ASLEEP;
    const u32 dead = Entity::FLAG_DEAD;
    // Sleep on a sleeping entity changes nothing, and wake takes away just its own bit: asleep |
    // dead becomes dead. Kind 2 is neither wake nor sleep, so the flags stay as they were.
    const Case cases[] = {
        {EntityMessage::KIND_SLEEP, 0, asleep},
        {EntityMessage::KIND_SLEEP, asleep, asleep},
        {EntityMessage::KIND_WAKE, asleep | dead, dead},
        {EntityMessage::KIND_WAKE, 0, 0},
        {2, asleep, asleep},
        {2, 0, 0},
    };
    TestEntity entity(&journal, "e");
    for (const Case& c : cases)
    {
        entity.m_flags = c.flagsBefore;
        const EntityMessage message{0xFFFFFFFFu, c.kind};
        entity.HandleMessage(nullptr, &message);
        EXPECT_EQ(entity.m_flags, c.flagsAfter) << "kind " << c.kind << " from flags " << c.flagsBefore;
    }
}

TEST_F(EntityRecord, OnlyTestCollisionMovesTheShapeToTheEntity)
{
    TestEntity entity(&journal, "e");
    const Vellum::ColSphere other(Vector3(10.0f, 0.0f, 0.0f), 1.0f);
    // The 7s are a marker: a call that finds no collision must leave them untouched.
    Vector3 push(7.0f, 7.0f, 7.0f);
    EXPECT_FALSE(entity.TestCollision(&other));
    EXPECT_FALSE(entity.TestCollisionAt(0, &other, 0, &push));
    EXPECT_EQ(push, Vector3(7.0f, 7.0f, 7.0f)) << "no shape: nothing is written";

    // At the origin the shape is 10 units from the other sphere, with radii adding up to 2, so
    // they miss. Once moved to x = 10.5 it is 0.5 away and they touch.
    entity.m_shape = new Vellum::ColSphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    entity.m_position = Vector3(10.5f, 0.0f, 0.0f);
    EXPECT_FALSE(entity.TestCollisionAt(0, &other, 0, &push)) << "the shape still stands at the origin";
    EXPECT_EQ(entity.m_shape->m_position, Vector3(0.0f, 0.0f, 0.0f));
    // TestCollision copies the entity's position into the shape before testing. The
    // TestCollisionAt call after it hits only because of that move.
    EXPECT_TRUE(entity.TestCollision(&other));
    EXPECT_EQ(entity.m_shape->m_position, Vector3(10.5f, 0.0f, 0.0f));
    EXPECT_TRUE(entity.TestCollisionAt(0, &other, 0, &push));
    EXPECT_NE(push, Vector3(7.0f, 7.0f, 7.0f)) << "the push-out vector is the caller's";
    // The shape has to be freed here, since the destructor leaves it alone.
    entity.Release();
}

TEST_F(EntityRecord, ReleaseDeletesTheShapeOnceAndTheDestructorLeavesIt)
{
    // The entity gets no journal, so the lines counted below come from the shapes alone.
    TestEntity* entity = new TestEntity(nullptr, "e");
    entity->m_shape = new TestShape(&journal);
    entity->Release();
    // The first call sets the shape pointer to null, which makes a second one harmless.
    entity->Release();
    EXPECT_EQ(journal, Journal({"delete shape"}));
    EXPECT_EQ(entity->m_shape, nullptr);

    TestShape* kept = new TestShape(&journal);
    entity->m_shape = kept;
    delete entity;
    EXPECT_EQ(journal.size(), 1u) << "deleting an entity does not delete its shape";
    delete kept;
}

TEST_F(EntityHeap, AFullHeapYieldsNullWithAPanicAndAReleaseMakesRoomAgain)
{
    EXPECT_EQ(Entity::GetHeapSize(), kGameHeapSize);
    const u32 freeBefore = Entity::GetHeapFree();
    std::vector<TestEntity*> entities;
    ReportCapture capture;
    for (;;)
    {
        // The entity's operator new returns null when the heap is full instead of throwing, and
        // that ends the loop.
        TestEntity* entity = new TestEntity(nullptr, "e");
        if (entity == nullptr)
        {
            break;
        }
        entities.push_back(entity);
        // Stops the loop if the heap never reports itself full: the blocks cannot outnumber the
        // heap size divided by the bare object size.
        ASSERT_LT(entities.size(), kGameHeapSize / sizeof(TestEntity)) << "entities outgrew the heap";
    }
    EXPECT_TRUE(capture.HasMessage("Failed to allocate memory for an entity."));
    EXPECT_EQ(capture.Panics(), 1u);
    // Every block but the last fitted: what is left is less than one more entity with its block overhead.
    const u32 perEntity = (freeBefore - Entity::GetHeapFree()) / u32(entities.size());
    EXPECT_GE(perEntity, sizeof(TestEntity));
    EXPECT_LT(Entity::GetHeapFree(), perEntity);
    // Measured against the whole heap, so the heap's own bookkeeping counts as well. With blocks
    // of 200 bytes, for example, 655 would fill 131000, which passes the bound of 131072 - 200 =
    // 130872.
    EXPECT_GE(Vellum::u64(entities.size()) * perEntity, Vellum::u64(kGameHeapSize) - perEntity);

    delete entities.back();
    entities.pop_back();
    capture.Clear();
    TestEntity* again = new TestEntity(nullptr, "e");
    EXPECT_NE(again, nullptr);
    EXPECT_EQ(capture.Panics(), 0u);
    entities.push_back(again);
    for (TestEntity* entity : entities)
    {
        delete entity;
    }
    // Equal to the first reading, so the deletes gave back the block overhead too.
    EXPECT_EQ(Entity::GetHeapFree(), freeBefore);
}

TEST_F(EntityHeap, ASecondHeapIsRefusedAndTheLiveOneKept)
{
    TestEntity* entity = new TestEntity(nullptr, "e");
    ASSERT_NE(entity, nullptr);
    const u32 freeWithEntity = Entity::GetHeapFree();
    ReportCapture capture;
    Entity::CreateHeap(4096);
    EXPECT_TRUE(capture.HasCondition("m_heap == 0"));
    EXPECT_EQ(Entity::GetHeapSize(), kGameHeapSize);
    EXPECT_EQ(Entity::GetHeapFree(), freeWithEntity);
    delete entity;
    // The single report is the refusal itself; the delete added none.
    EXPECT_EQ(capture.Reports().size(), 1u) << "the entity went back to the heap it came from";
    EXPECT_GT(Entity::GetHeapFree(), freeWithEntity);
}

TEST_F(EntityHeap, ResetFreesEverythingAndDestroyForgetsTheSize)
{
    TestEntity* entity = new TestEntity(nullptr, "e");
    ASSERT_NE(entity, nullptr);
    const u32 freeWithEntity = Entity::GetHeapFree();
    // The block is taken back without a delete, so the entity pointer must not be used or deleted
    // after this.
    Entity::ResetHeap();
    EXPECT_GT(Entity::GetHeapFree(), freeWithEntity);
    Entity::DestroyHeap();
    EXPECT_FALSE(Entity::HeapExists());
    EXPECT_EQ(Entity::GetHeapSize(), 0u);
}

TEST(EntityHeapMissing, AllocationFailsWithReportsAndQueriesAnswerZero)
{
    // Holds only if the tests before this one destroyed their heap.
    ASSERT_FALSE(Entity::HeapExists());
    ReportCapture capture;
    TestEntity* entity = new TestEntity(nullptr, "e");
    EXPECT_EQ(entity, nullptr) << "no constructor ran on a null block";
    EXPECT_TRUE(capture.HasCondition("m_heap"));
    EXPECT_TRUE(capture.HasMessage("Failed to allocate memory for an entity."));

    capture.Clear();
    EXPECT_EQ(Entity::GetHeapFree(), 0u);
    EXPECT_EQ(Entity::GetHeapSize(), 0u);
    Entity::ResetHeap();
    Entity::PrintHeapStats(false);
    // Four calls were made since the clear, and three failed assertions are expected from them in
    // total.
    EXPECT_EQ(capture.Assertions(), 3u);

    capture.Clear();
    void* noBlock = nullptr;
    // The class's own placement new reports the null block and returns null, so the constructor is
    // skipped here too.
    EXPECT_EQ(new (noBlock) TestEntity(nullptr, "e"), nullptr);
    EXPECT_TRUE(capture.HasCondition("block"));
    EXPECT_EQ(capture.Panics(), 1u);
}
