// The entity manager: the update pass with its activity and view regions, pausing, deactivation and reuse,
// pools (and what their entities leave behind), messages, level chunks, the visible-list limit, refused
// types, tear-down and the statistics report.
#include "engine/collision/colsphere.h"
#include "engine/types/stringhash.h"
#include "game/entity/entitymanager.h"
#include "game/entity/entitymessage.h"
#include "game/entity/levelchunk.h"
#include "game/entity/messagelistener.h"
#include "tests/game/entity/testchunk.h"
#include "tests/game/entity/testentity.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace Pulpstrike;
using EntityTest::Journal;
using EntityTest::MakeChunk;
using EntityTest::TestEntity;
using EntityTest::TestShape;
using VellumTest::ReportCapture;

namespace
{
// Drives an EntityManager through its public calls and reads the outcome mostly from a journal,
// where test entities log their updates, animations, draws, releases and deletes in order.
// Creating an entity leads from the fixture to the manager and back into the fixture's factory,
// unless the manager reuses a deactivated entity. A frame is one update pass followed by a draw,
// and lookups of visible entities answer from the pass before the latest, so tests that need them
// run two frames. Refusals are checked through a ReportCapture. The entity heap must exist before
// the manager is set up and outlive its shutdown.
constexpr int kTypes = 8;
constexpr u32 kHeapSize = 16384;
const Vector3 kOrigin(0.0f, 0.0f, 0.0f);

// Init panics without an entity heap, so SetUp makes that first. TearDown goes the other way:
// listener records still subscribed are deleted, then the manager deletes its entities, and only
// then does the heap they came from go.
class EntityManagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Room for the visible-list limit's 513 entities.
        Entity::CreateHeap(1u << 20);
        manager.Init(kTypes, kHeapSize);
        manager.SetCreateDelegate(EntityManager::CreateDelegate(this, &EntityManagerTest::Build));
    }
    void TearDown() override
    {
        manager.ClearListeners();
        manager.Shutdown();
        Entity::DestroyHeap();
    }

    // The test factory: type 3 cannot be built; the others get the name Create was given.
    Entity* Build(s32 type)
    {
        // Counted before the refusal of type 3, so this is the number of factory calls, not of
        // entities made. Tests compare it to tell a reused entity from a new one.
        ++built;
        return type == 3 ? nullptr : new TestEntity(&journal, nextName);
    }
    // The name takes effect only if the manager calls the factory; a reused entity keeps the name
    // it was built with. A refused type gives null.
    TestEntity* Create(int type, const std::string& name, bool addToUpdateList = true)
    {
        nextName = name;
        return static_cast<TestEntity*>(manager.CreateEntity(type, addToUpdateList));
    }
    // Pooled entities are made as type 1, so they also show up in GetCount(1).
    TestEntity* CreatePooled(int pool, const std::string& name)
    {
        nextName = name;
        return static_cast<TestEntity*>(manager.CreatePooledEntity(pool, 1));
    }
    void Mark() { journal.clear(); }
    // One update pass without regions, then a draw, journalled from a clean start.
    void Frame()
    {
        Mark();
        manager.Update(0.1f, nullptr, nullptr);
        manager.Draw();
    }

    // Declared ahead of the manager so that it is destroyed after it; entities hold a pointer to
    // this journal.
    Journal journal;
    EntityManager manager;
    int built = 0;
    std::string nextName;
};
} // namespace

TEST_F(EntityManagerTest, RegionsDecideWhoIsActiveVisibleUpdatedAndDrawn)
{
    enum Place
    {
        NoShape,
        Inside, // of both regions
        InActivityOnly,
        Outside
    };
    // The two bools activity and view say which regions are passed to the pass; active and visible
    // are the result expected.
    struct Case
    {
        const char* what;
        u32 flags;
        Place place;
        bool activity;
        bool view;
        bool active;
        bool visible;
    };
    const u32 always = Entity::FLAG_ALWAYS_ACTIVE;
    // A region that is passed leaves out an entity without a shape. FLAG_ALWAYS_ACTIVE gets past
    // the activity region but not the view region, so such an entity is updated yet not drawn
    // unless it is in view.
    const Case cases[] = {
        {"no regions", 0, NoShape, false, false, true, true},
        {"asleep", Entity::FLAG_ASLEEP, Inside, false, false, false, false},
        {"inside both", 0, Inside, true, true, true, true},
        {"outside the activity region", 0, Outside, true, false, false, false},
        {"outside but always active", always, Outside, true, true, true, false},
        {"in the activity region, out of view", 0, InActivityOnly, true, true, true, false},
        {"no shape with an activity region", 0, NoShape, true, false, false, false},
        {"no shape, always active, with a view", always, NoShape, true, true, true, false},
    };
    // With an entity radius of 1, the place at x = 50 is within reach of the activity sphere (50 <
    // 101) but not of the view sphere (50 > 11). At x = 500 it misses both.
    const Vellum::ColSphere activity(kOrigin, 100.0f);
    const Vellum::ColSphere view(kOrigin, 10.0f);
    for (const Case& c : cases)
    {
        TestEntity* entity = Create(1, "e");
        // Both flags set beforehand: a left-out entity must lose them.
        entity->m_flags = c.flags | Entity::FLAG_ACTIVE | Entity::FLAG_VISIBLE;
        if (c.place != NoShape)
        {
            entity->m_shape = new Vellum::ColSphere(kOrigin, 1.0f);
            entity->m_position = Vector3(c.place == Inside           ? 0.0f
                                         : c.place == InActivityOnly ? 50.0f
                                                                     : 500.0f,
                                         0.0f, 0.0f);
        }
        Mark();
        // The view region comes before the activity region in the arguments, the reverse of the
        // table's columns.
        manager.Update(0.1f, c.view ? &view : nullptr, c.activity ? &activity : nullptr);
        manager.Draw();
        Journal expected;
        if (c.active)
        {
            expected = {"update e", "animate e"};
        }
        if (c.visible)
        {
            expected.push_back("draw e");
        }
        EXPECT_EQ(journal, expected) << c.what;
        EXPECT_EQ((entity->m_flags & Entity::FLAG_ACTIVE) != 0, c.active) << c.what;
        EXPECT_EQ((entity->m_flags & Entity::FLAG_VISIBLE) != 0, c.visible) << c.what;
        EXPECT_EQ(manager.GetVisibleAt(0), nullptr) << "the previous pass drew nothing";
        // Removed so that the next row starts with no entity listed and none remembered as drawn.
        manager.RemoveEntity(entity);
    }
}

TEST_F(EntityManagerTest, WhilePausedOnlyThePausedListRunsButTheUpdateListStaysDrawable)
{
    TestEntity* listed = Create(1, "listed");
    // Left off the update list, so only the paused list can make it run.
    TestEntity* paused = Create(2, "paused", false);
    manager.AddToPausedUpdateList(paused);
    Frame();
    EXPECT_EQ(journal, Journal({"update listed", "animate listed", "draw listed"}))
        << "the paused list waits for a pause";

    manager.SetPaused(true);
    // Cleared by hand: the flags found after the frame must then have been set by the paused pass
    // itself. It still judges the update list for activity and view, but calls no update on it.
    listed->m_flags = 0;
    Frame();
    EXPECT_EQ(journal, Journal({"update paused", "animate paused", "draw listed"}));
    EXPECT_EQ(listed->m_flags, Entity::FLAG_ACTIVE | Entity::FLAG_VISIBLE);

    // A paused-list entity that dies is deactivated like any other.
    paused->m_onUpdate = [](TestEntity& self) { self.m_flags |= Entity::FLAG_DEAD; };
    Frame();
    // Deactivation takes the entity off its type's list, so the count falls from 1 to 0.
    EXPECT_EQ(manager.GetCount(2), 0u);
    manager.ClearPausedUpdateList();
    Frame();
    EXPECT_EQ(journal, Journal({"draw listed"}));
}

TEST_F(EntityManagerTest, AnEntityThatDiesIsDeactivatedInTheSamePassAndReusedFirstByType)
{
    Create(0, "keeper");
    TestEntity* a = Create(1, "a");
    TestEntity* other = Create(2, "other");
    TestEntity* b = Create(1, "b");
    // Marked asleep as well as dead, so that the reuse below can show which of the two flags is
    // cleared.
    a->m_onUpdate = [](TestEntity& self) { self.m_flags |= Entity::FLAG_DEAD | Entity::FLAG_ASLEEP; };
    b->m_flags |= Entity::FLAG_DEAD;
    other->m_flags |= Entity::FLAG_DEAD;
    Frame();
    // Only the keeper is left: one entity died during its own update and two were dead before the
    // pass began.
    EXPECT_EQ(manager.GetTotalCount(), 1);
    Frame();
    EXPECT_EQ(journal, Journal({"update keeper", "animate keeper", "draw keeper"}))
        << "deactivated entities are neither updated nor drawn";

    const int builtBefore = built;
    // The first of the type in deactivation order, on the update list whatever the caller asks.
    EXPECT_EQ(manager.CreateEntity(1, false), a);
    EXPECT_EQ(a->m_flags, Entity::FLAG_DEAD | Entity::FLAG_ACTIVE | Entity::FLAG_VISIBLE)
        << "only the asleep flag is cleared";
    EXPECT_EQ(manager.CreateEntity(1, false), b);
    EXPECT_EQ(built, builtBefore);
    // With no deactivated entity of type 1 left, the factory runs, and this time the caller's wish
    // to stay off the update list is honoured.
    EXPECT_NE(Create(1, "fresh", false), nullptr);
    EXPECT_EQ(built, builtBefore + 1);
    // Reused entities rejoin their type's list in order: a at 0, b at 1, ahead of the fresh one.
    EXPECT_EQ(manager.GetEntityIndex(b), 1);

    a->m_onUpdate = nullptr;
    // Reuse leaves the dead flag set, so without Init the next pass would deactivate both again.
    // The callback is dropped first because it would kill a once more.
    a->Init(0, 0, 0);
    b->Init(0, 0, 0);
    Frame();
    EXPECT_EQ(journal, Journal({"update keeper", "animate keeper", "update a", "animate a", "update b",
                                "animate b", "draw keeper", "draw a", "draw b"}))
        << "the fresh entity was not put on the update list";
}

TEST_F(EntityManagerTest, ThePassKeepsItsPlaceWhenEntitiesLeaveOrJoinTheUpdateList)
{
    TestEntity* a = Create(1, "a");
    TestEntity* b = Create(1, "b");
    Create(1, "c");
    // While a is being updated the list goes from a, b, c to c, late. The pass has to carry on at
    // c without skipping it, and it reaches late because that was appended ahead of the pass's
    // end.
    a->m_onUpdate = [&](TestEntity& self)
    {
        manager.RemoveFromUpdateList(&self);
        manager.DeactivateEntity(b);
        Create(2, "late");
    };
    Frame();
    // Leaving the update list does not cut short the entity's own turn: a is still animated and
    // drawn in this pass.
    EXPECT_EQ(journal, Journal({"update a", "animate a", "update c", "animate c", "update late",
                                "animate late", "draw a", "draw c", "draw late"}));

    ReportCapture capture;
    manager.AddToUpdateList(a);
    // The first add is legitimate, as a had left the list. The second is reported but appended all
    // the same, so a is updated twice in a pass.
    manager.AddToUpdateList(a);
    EXPECT_TRUE(capture.HasMessage(
        "EntityManager::AddToUpdateList: Adding entity to update list that is already on update list"));
    // Otherwise a would take itself off the list again and create another entity.
    a->m_onUpdate = nullptr;
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "update a"), 2) << "appended in any case";
}

TEST_F(EntityManagerTest, DeletingDuringACallOutIsRefused)
{
    TestEntity* a = Create(1, "a");
    manager.CreatePool(1, 2);
    TestEntity* pooled = CreatePooled(1, "pooled");
    // Deleting here could free the entity whose update is running, or the lists the pass is
    // walking. The five calls must therefore each fail an assertion and do nothing.
    a->m_onUpdate = [&](TestEntity&)
    {
        manager.RemoveEntity(pooled);
        manager.RemoveFromPool(1, pooled);
        manager.DestroyPool(1);
        manager.DestroyAllEntities();
        manager.Shutdown();
    };
    ReportCapture capture;
    manager.Update(0.1f, nullptr, nullptr);
    EXPECT_EQ(capture.Assertions(), 5u);
    // Both entities and the pool's content have survived.
    EXPECT_EQ(manager.GetTotalCount(), 2);
    EXPECT_EQ(manager.GetPoolCount(1), 1);
}

TEST_F(EntityManagerTest, PoolsHoldTheirEntitiesAndAFullPoolLeavesTheEntityListedOnly)
{
    manager.CreatePool(7, 2);
    TestEntity* a = CreatePooled(7, "a");
    TestEntity* b = CreatePooled(7, "b");
    ReportCapture capture;
    // The pool has room for two. The third entity is still created, listed under its type and
    // given the pool's id, so a pool id alone does not prove that a pool holds the entity.
    TestEntity* extra = CreatePooled(7, "extra");
    ASSERT_NE(extra, nullptr);
    EXPECT_TRUE(capture.HasMessage("Failed to add entity to entity pool. Pool ID is 7"));
    EXPECT_EQ(extra->m_poolId, 7u);
    EXPECT_EQ(manager.GetCount(1), 3u);
    EXPECT_EQ(manager.GetPoolCount(7), 2);
    EXPECT_EQ(manager.GetPoolEntity(7, 0), a);
    EXPECT_EQ(manager.GetPoolEntity(7, 1), b);
    // A slot past the last entity and a pool that does not exist both answer null.
    EXPECT_EQ(manager.GetPoolEntity(7, 2), nullptr);
    EXPECT_EQ(manager.GetPoolEntity(8, 0), nullptr);
    EXPECT_FALSE(manager.HasPool(8));
    EXPECT_EQ(manager.CreatePooledEntity(8, 1), nullptr);

    // Pooled entities are never deactivated, dead or not.
    capture.Clear();
    manager.DeactivateEntity(a);
    b->m_flags |= Entity::FLAG_DEAD;
    manager.Update(0.1f, nullptr, nullptr);
    // One warning comes from the direct call, the other from the pass finding b dead.
    EXPECT_EQ(capture.Warnings(), 2u);
    EXPECT_TRUE(capture.HasMessage("Cannot deactivate a pooled entity"));
    EXPECT_EQ(manager.GetCount(1), 3u);

    // The entity the full pool never took is deleted like any other.
    Mark();
    // Allowed although the entity carries the pool's id, because no pool slot refers to it.
    manager.RemoveEntity(extra);
    EXPECT_EQ(journal, Journal({"release extra", "delete extra"}));
    // Removing from the pool takes it off every list: nothing of a is touched again.
    Mark();
    manager.RemoveFromPool(7, a);
    EXPECT_EQ(journal, Journal({"release a", "delete a"}));
    EXPECT_EQ(manager.GetPoolEntity(7, 0), b) << "the last entity moved into the freed slot";
    // Three were listed: extra and a have gone, leaving b.
    EXPECT_EQ(manager.GetCount(1), 1u);
    // b still has its dead flag, yet it is updated and drawn, since a pooled entity is not
    // deactivated.
    Frame();
    EXPECT_EQ(journal, Journal({"update b", "animate b", "draw b"}));
}

TEST_F(EntityManagerTest, DestroyingAPoolReleasesItsEntitiesListedOrNot)
{
    manager.CreatePool(3, 4);
    TestEntity* listed = CreatePooled(3, "listed");
    listed->m_shape = new TestShape(&journal);
    // Added to the pool without being listed: the pool alone holds it.
    TestEntity* loose = new TestEntity(&journal, "loose");
    // Adding to a pool sets the pool id but does not list the entity under a type, so from here on
    // destroying the pool is what frees it.
    manager.AddToPool(3, loose);
    EXPECT_EQ(loose->m_poolId, 3u);
    // Held twice it would be deleted twice.
    manager.CreatePool(4, 1);
    ReportCapture capture;
    // Refused although pool 4 is empty, because the entity already belongs to pool 3.
    manager.AddToPool(4, loose);
    EXPECT_TRUE(capture.MessageContains("already held by a pool"));
    EXPECT_EQ(manager.GetPoolCount(4), 0);

    Frame();
    Mark();
    manager.DestroyPool(3);
    // Entities go in slot order, and each is released, which frees its shape, before it is
    // deleted.
    EXPECT_EQ(journal,
              Journal({"release listed", "delete shape", "delete listed", "release loose", "delete loose"}));
    EXPECT_FALSE(manager.HasPool(3));
    // The listed entity left its type's list as well as the pool.
    EXPECT_EQ(manager.GetTotalCount(), 0);
    EXPECT_EQ(manager.GetVisibleAt(0), nullptr) << "the drawn list forgot it";
    Frame();
    EXPECT_TRUE(journal.empty());
}

TEST_F(EntityManagerTest, PoolsAreRefusedForBadIdsAndEmptyOrOversizedCapacities)
{
    struct Case
    {
        int id;
        u32 capacity;
        const char* assertion;
    };
    // Ids 0 and 256 lie just outside the accepted range. The last row asks for 16384 slots from a
    // heap of 16384 bytes, so the pool's memory cannot be allocated.
    const Case cases[] = {
        {0, 4, "BETWEEN(pool_id, POOL_ID_MIN, POOL_ID_MAX)"},
        {256, 4, "BETWEEN(pool_id, POOL_ID_MIN, POOL_ID_MAX)"},
        {5, 0, "entity_num > 0"},
        {5, kHeapSize, "p_memory"},
    };
    const u32 freeBefore = manager.GetHeapFree();
    for (const Case& c : cases)
    {
        // A fresh capture for each row, so that a condition failed by an earlier row cannot
        // satisfy a later one.
        ReportCapture capture;
        manager.CreatePool(c.id, c.capacity);
        EXPECT_TRUE(capture.HasCondition(c.assertion)) << c.id << " x " << c.capacity;
        EXPECT_FALSE(manager.HasPool(c.id));
    }
    EXPECT_EQ(manager.GetHeapFree(), freeBefore) << "a refused pool gives its memory back";
}

TEST_F(EntityManagerTest, RemovedEntitiesLeaveEveryListIncludingTheDrawnAndPausedOnes)
{
    TestEntity* a = Create(1, "a");
    TestEntity* b = Create(2, "b");
    // On the paused list besides its other lists, so the removal has one more place to clear.
    manager.AddToPausedUpdateList(a);
    Frame();
    // The second frame is needed for the lookups, which read the pass before the latest.
    Frame();
    ASSERT_EQ(manager.GetVisibleAt(0), a);
    Mark();
    manager.RemoveEntity(a);
    EXPECT_EQ(journal, Journal({"release a", "delete a"}));
    // b has moved up into the first place, so the drawn list keeps no gap.
    EXPECT_EQ(manager.GetVisibleAt(0), b);
    EXPECT_EQ(manager.GetVisibleAt(1), nullptr);
    // a is already deleted, so this call must find that no list holds it without reading through
    // the pointer.
    manager.RemoveEntity(a);
    // Paused on purpose: had a stayed on the paused list, this frame would update it.
    manager.SetPaused(true);
    Frame();
    EXPECT_EQ(journal, Journal({"draw b"}));
}

TEST_F(EntityManagerTest, WithAnEmptyUpdateListTheLastPassStaysDrawn)
{
    TestEntity* a = Create(1, "a");
    Frame();
    manager.RemoveFromUpdateList(a);
    // With nothing to walk, the pass leaves the visible list as it was, so a is drawn without
    // being updated.
    Frame();
    EXPECT_EQ(journal, Journal({"draw a"}));
}

TEST_F(EntityManagerTest, VisibleLookupsReadThePreviousPass)
{
    TestEntity* f1 = Create(1, "f1");
    TestEntity* bomb = Create(2, "bomb");
    TestEntity* f2 = Create(1, "f2");
    Frame();
    // After two frames the remembered list is f1, bomb, f2 at places 0, 1 and 2.
    Frame();
    struct Case
    {
        int type;
        int n;
        u32 start;
        Entity* found;
        u32 pos;
    };
    // A lookup starts at pos and skips n matches of the type. From 0 with n = 1 it passes f1 and
    // finds f2 at 2; from 1 with n = 0 it passes the bomb and finds f2 too. The null rows ask for
    // one match too many, start behind the only bomb, or start past the end.
    const Case cases[] = {
        {1, 0, 0, f1, 0},      {1, 1, 0, f2, 2},      {1, 0, 1, f2, 2},      {2, 0, 0, bomb, 1},
        {1, 2, 0, nullptr, 0}, {2, 0, 2, nullptr, 2}, {1, 0, 3, nullptr, 3},
    };
    for (const Case& c : cases)
    {
        u32 pos = c.start;
        EXPECT_EQ(manager.GetVisibleOfType(c.type, c.n, &pos), c.found)
            << c.type << " " << c.n << " " << c.start;
        // The position is written only on success; a failed lookup leaves the caller's start
        // value.
        EXPECT_EQ(pos, c.found != nullptr ? c.pos : c.start);
    }
    // The position is optional: with null the search begins at the front.
    EXPECT_EQ(manager.GetVisibleOfType(1, 1, nullptr), f2);
    EXPECT_EQ(manager.GetVisibleAt(2), f2);
    EXPECT_EQ(manager.GetVisibleAt(3), nullptr);
}

TEST_F(EntityManagerTest, ThePassDrawsAtMost512AndReportsTheRestOnce)
{
    std::vector<TestEntity*> entities;
    // The bound is inclusive, which makes 513 entities, one more than the limit.
    for (u32 i = 0; i <= EntityManager::kMaxVisible; ++i)
    {
        entities.push_back(Create(1, "e"));
    }
    ReportCapture capture;
    // Both passes overflow but only one log is expected. Frame clears the journal at its start, so
    // the 512 draws counted are those of the second pass alone.
    Frame();
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "draw e"), 512);
    EXPECT_EQ(capture.Logs(), 1u);
    EXPECT_TRUE(capture.MessageContains("More than 512 entities are visible"));
    EXPECT_EQ(entities.back()->m_flags & Entity::FLAG_VISIBLE, 0u) << "not drawn, so not visible";
    EXPECT_EQ(manager.GetVisibleAt(511), entities[511]);
    EXPECT_EQ(manager.GetVisibleAt(512), nullptr);
}

TEST_F(EntityManagerTest, TypesOutsideTheListsAreRefusedBeforeTheFactory)
{
    manager.CreatePool(1, 4);
    // With 8 types the valid range is 0 to 7, so kTypes itself is the first value too high.
    for (int type : {-1, kTypes, 255, 1000})
    {
        ReportCapture capture;
        EXPECT_EQ(manager.CreateEntity(type, true), nullptr);
        EXPECT_EQ(manager.CreatePooledEntity(1, type), nullptr);
        // One log for each of the two create calls.
        EXPECT_EQ(capture.Logs(), 2u) << type;
        EXPECT_TRUE(capture.MessageContains("is not one of the 8 entity types")) << type;
        EXPECT_EQ(manager.GetCount(type), 0u);
        EXPECT_TRUE(capture.HasCondition("BETWEEN(type, 0, m_max_entities - 1)"));
    }
    // The type is checked before the factory is called, so not even a refused build was counted.
    EXPECT_EQ(built, 0);
    EXPECT_EQ(manager.GetPoolCount(1), 0);
    // Type 3 is in range, so the factory does run here; its null must reach the caller without
    // anything being listed.
    EXPECT_EQ(manager.CreateEntity(3, true), nullptr) << "the factory's refusal";
    ReportCapture capture;
    EXPECT_EQ(manager.CreatePooledEntity(1, 3), nullptr);
    EXPECT_TRUE(capture.HasMessage("Failed to create an entity for an entity pool."));
    EXPECT_EQ(manager.GetTotalCount(), 0);
}

TEST_F(EntityManagerTest, CollisionsCountTheUpdateListAndThePostLoadPassWalksEveryList)
{
    Create(1, "a");
    Create(4, "c")->m_shape = new Vellum::ColSphere(kOrigin, 1.0f);
    Create(4, "d", false)->m_shape = new Vellum::ColSphere(kOrigin, 1.0f);
    // d is listed but not on the update list.
    const Vellum::ColSphere probe(kOrigin, 1.0f);
    // Both c and d touch the probe, but only c is on the update list, and a has no shape to
    // collide with.
    EXPECT_EQ(manager.CountCollisions(&probe), 1);
    Mark();
    manager.PostLoadAll();
    // The walk follows the type lists, so d is reached although the update list does not hold it.
    EXPECT_EQ(journal, Journal({"postload a", "postload c", "postload d"}));
}

namespace
{
// Subscribes its record again each time it hears a message.
class Resubscriber final : public Entity
{
public:
    explicit Resubscriber(EntityManager* manager) : m_manager(manager) {}
    void Update(float) override {}
    void Draw() override {}
    void UpdateAnimation(float) override {}
    void OnListenedMessage(Entity*, Entity*, const EntityMessage*) override
    {
        ++m_heard;
        if (m_record != nullptr)
        {
            // Called in the middle of the message's delivery, when the manager is about to drop
            // this record. Adding it again is what saves it from deletion.
            m_manager->AddListener(m_record);
        }
    }

    // Once subscribed, the record is the manager's to delete. Null makes this entity stop
    // subscribing again.
    MessageListener* m_record = nullptr;
    int m_heard = 0;

private:
    EntityManager* m_manager;
};
} // namespace

TEST_F(EntityManagerTest, AMessageDeletesTheRecordsItDropsButKeepsOneSubscribedAgain)
{
    const EntityMessage sleep{0, EntityMessage::KIND_SLEEP};
    for (int i = 0; i < 3; ++i)
    {
        // Deleted by the manager once the message has dropped them (the sanitized build checks).
        manager.AddListener(new MessageListener{1, 0, 0, Create(5, "listener " + std::to_string(i))});
    }
    Mark();
    EXPECT_FALSE(manager.SendMessage(7, nullptr, &sleep));
    EXPECT_EQ(journal.size(), 3u);

    // A listener that subscribes again while it hears the message is kept.
    Resubscriber* again = new Resubscriber(&manager);
    // Added directly, past the factory, so that the manager deletes this entity at shutdown.
    manager.AddEntity(again, 6);
    again->m_record = new MessageListener{1, 0, 0, again};
    manager.AddListener(again->m_record);
    manager.AddListener(again->m_record); // listed twice, deleted once
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_FALSE(manager.SendMessage(1234, nullptr, &sleep));
        // Two listings give two calls in a round and each call subscribes once more, so two
        // listings remain: 2 heard after the first round, 4 after the second.
        EXPECT_EQ(again->m_heard, 2 * (round + 1)) << "each listing hears it";
    }
    again->m_record = nullptr; // still listed: ClearListeners (in TearDown) deletes it
}

namespace
{
// "crate" is type 1 and goes on the update list, "prop" is type 2 and does not; "coin" is type 3, which
// the test factory cannot build.
s32 ResolveType(u32 name, bool& addToUpdateList)
{
    const struct
    {
        const char* name;
        s32 type;
        bool update;
    } table[] = {{"crate", 1, true}, {"prop", 2, false}, {"coin", 3, true}};
    for (const auto& row : table)
    {
        if (Vellum::HashStringNoCase(row.name) == name)
        {
            addToUpdateList = row.update;
            return row.type;
        }
    }
    return -1;
}
} // namespace

TEST_F(EntityManagerTest, ALevelChunkMakesAnEntityAtItsScaledBoxWithItsAngle)
{
    manager.SetTypeNameResolver(EntityManager::TypeNameResolver(&ResolveType));
    // The first four bytes are the flag word, and what follows is handed to the entity's Init.
    const u8 data[12] = {1, 0, 0, 0, 0xAA};
    struct Case
    {
        const char* type;
        float angle;
        u16 expected;
        bool updated;
    };
    // The angle loses its fraction and keeps its low 16 bits: 100.9 gives 100, -1.5 gives -1 and
    // so 0xFFFF, and 65541 gives 65541 - 65536 = 5.
    const Case cases[] = {
        {"crate", 100.9f, 100, true}, {"prop", -1.5f, 0xFFFF, false}, {"crate", 65541.0f, 5, true}};
    for (const Case& c : cases)
    {
        const std::vector<u8> chunk = MakeChunk("crate", c.type, c.angle);
        ASSERT_TRUE(manager.LoadEntity(chunk.data(), data, sizeof(data), 1));
        TestEntity* entity = static_cast<TestEntity*>(manager.FindEntityByKey(EntityTest::kChunkKey));
        ASSERT_NE(entity, nullptr);
        EXPECT_EQ(entity->m_position, Vector3(10.0f, 20.0f, 0.0f));
        EXPECT_EQ(entity->m_scale, Vector3(20.0f, 40.0f, 0.0f));
        EXPECT_EQ(entity->m_angle, c.expected) << c.angle;
        EXPECT_EQ(entity->m_flags, Entity::FLAG_ASLEEP);
        // Init receives the address behind the flag word, the 12 - 4 = 8 bytes left there, and the
        // chunk's extra data.
        EXPECT_EQ(entity->m_initWords[0], EntityWord(data + 4));
        EXPECT_EQ(entity->m_initWords[1], EntityWord(8));
        EXPECT_EQ(entity->m_initWords[2], EntityWord(chunk.data() + LevelChunk::kExtraOffset));
        // The entity was loaded asleep and would be left out of the pass whichever list it is on.
        entity->m_flags = 0;
        Frame();
        EXPECT_EQ(!journal.empty(), c.updated) << c.type;
        // All rows share one key, so a leftover entity could be found in place of the next row's.
        manager.RemoveEntity(entity);
    }

    struct Refusal
    {
        const char* type;
        int size;
        const char* log;
    };
    // Three stages can refuse: the resolver does not know the barrel, the factory cannot build the
    // coin, and 3 bytes are too few for the four-byte flag word. The logs name the entity, not its
    // type.
    const Refusal refusals[] = {
        {"barrel", 12, "Failed to load entity crate"},
        {"coin", 12, "Failed to create entity crate"},
        {"crate", 3, "EntityManager::LoadEntity> The instance data of entity crate has no flag word"},
    };
    for (const Refusal& r : refusals)
    {
        ReportCapture capture;
        // The temporary chunk lives until the end of the full expression, long enough for the call
        // that reads it.
        EXPECT_FALSE(manager.LoadEntity(MakeChunk("crate", r.type).data(), data, r.size, 0));
        EXPECT_TRUE(capture.HasMessage(r.log)) << r.type;
    }
    ReportCapture capture;
    manager.LoadEntity(MakeChunk("crate", "barrel").data(), data, 12, 0);
    EXPECT_EQ(capture.Output(), "Failed to load entity crate\n\n");
    EXPECT_EQ(manager.GetTotalCount(), 0);
}

TEST_F(EntityManagerTest, DestroyAllEntitiesDeletesListedDeactivatedAndPooledButNotUnmanaged)
{
    Create(1, "listed")->m_shape = new TestShape(&journal);
    Create(2, "dead")->m_flags |= Entity::FLAG_DEAD;
    // This pass moves the dead entity to the deactivated list, so that destroying has to clear
    // that list too.
    manager.Update(0.1f, nullptr, nullptr);
    manager.CreatePool(1, 1);
    CreatePooled(1, "pooled")->m_shape = new TestShape(&journal);
    TestEntity* unmanaged = Create(1, "unmanaged");
    unmanaged->m_flags |= Entity::FLAG_UNMANAGED;
    Mark();
    manager.DestroyAllEntities();
    // Deletion runs through the listed entities, then the deactivated ones, then the pools. The
    // unmanaged one is dropped from the lists without being released or deleted.
    EXPECT_EQ(journal, Journal({"release listed", "delete shape", "delete listed", "release dead",
                                "delete dead", "release pooled", "delete shape", "delete pooled"}));
    EXPECT_EQ(manager.GetTotalCount(), 0);
    EXPECT_FALSE(manager.HasPool(1));
    Frame();
    EXPECT_TRUE(journal.empty());
    const int builtBefore = built;
    // Type 2 had a deactivated entity that would have been reused; the factory call shows that it
    // is no longer offered.
    Create(2, "new");
    EXPECT_EQ(built, builtBefore + 1) << "the deactivated entities are gone";
    // Nobody else owns it now, and it has to go before TearDown destroys the entity heap.
    delete unmanaged;
}

TEST_F(EntityManagerTest, StatisticsReportPoolsHeapAndEntities)
{
    manager.CreatePool(1, 4);
    CreatePooled(1, "a");
    Create(4, "b");
    const std::string banner(65, '=');
    ReportCapture capture;
    manager.PrintStatistics(false);
    // Two entity types are reported because only types 1 and 4 have entities, not because of the 8
    // the manager was set up for.
    EXPECT_EQ(capture.Output(), banner +
                                    "\nPools                  : 1\nHeap size              : 16384\n"
                                    "Heap free              : " +
                                    std::to_string(manager.GetHeapFree()) +
                                    "\nNumber of entity types : 2\nTotal entities         : 2\n" + banner +
                                    "\n");
    // The pool's storage comes from the manager's own heap, not from the entity heap.
    EXPECT_LT(manager.GetHeapFree(), kHeapSize);
}

TEST(EntityManagerLife, BeforeInitNothingIsReadyAndInitPanicsWithoutTheEntityHeap)
{
    // Built without the fixture, so there is neither an Init nor an entity heap behind it.
    EntityManager manager;
    ReportCapture capture;
    manager.PrintStatistics(true);
    EXPECT_EQ(capture.Output(), "The entity manager is not ready for use\n");
    EXPECT_EQ(manager.CreateEntity(1, true), nullptr);
    EXPECT_TRUE(capture.HasCondition("m_heap"));
    EXPECT_TRUE(capture.HasCondition("m_entities"));
    // With no lists yet, both the pass and the draw must simply return.
    manager.Update(0.1f, nullptr, nullptr);
    manager.Draw();
    EXPECT_EQ(manager.GetHeapFree(), 0u);

    ASSERT_FALSE(Entity::HeapExists());
    capture.Clear();
    // The missing entity heap raises a panic, yet Init goes on to create the manager's own heap.
    // That is why the second Init is refused and the size reads 4096.
    manager.Init(8, 4096);
    EXPECT_TRUE(capture.HasMessage("Entity memory does not exist."));
    manager.Init(8, 4096);
    EXPECT_TRUE(capture.HasCondition("m_heap == 0"));
    EXPECT_EQ(manager.GetHeapSize(), 4096u);
    manager.Shutdown();
    EXPECT_EQ(manager.GetHeapSize(), 0u);
    EXPECT_EQ(EntityManager::GetInstance(), EntityManager::GetInstance());
}
