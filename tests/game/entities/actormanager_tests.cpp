// The actor manager: the recycle store's order, the update and draw passes (what runs, in which order, and
// when the dead are collected), the kill list's and the store's limits, refused types, tear-down, lookups,
// messages, level chunks and the statistics report.
#include "engine/collision/colsphere.h"
#include "engine/types/stringhash.h"
#include "game/entities/actormanager.h"
#include "game/entities/gameentityfactory.h"
#include "game/entity/entitymessage.h"
#include "game/entity/levelchunk.h"
#include "game/entity/messagelistener.h"
#include "tests/game/entity/testchunk.h"
#include "tests/game/entity/testentity.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <algorithm>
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
// Lists exist for types 0 to 7, so kTypes itself is the lowest number past the end, as the refusal
// test uses it.
constexpr int kTypes = 8;

// Gives each test a manager whose create delegate leads back to Build, so a test can tell by the
// built counter whether an entity was newly made or came out of the recycle store. The entities
// write what is done to them into the shared journal, and the tests compare that list word for
// word, order included.
class ActorManagerTest : public testing::Test
{
protected:
    // The entity heap has to exist before Init, which panics without it, as the last test here
    // shows.
    void SetUp() override
    {
        // Room for more entities than the game's 128 KiB holds: the limit tests list over a thousand.
        Entity::CreateHeap(1u << 20);
        manager.Init(kTypes, 8192);
        manager.SetCreateDelegate(ActorManager::CreateDelegate(this, &ActorManagerTest::Build));
        ClearEntityIds(-1);
    }
    // Shutdown comes first because it still has entities to let go of, and the heap they came from
    // must be there while it does.
    void TearDown() override
    {
        manager.Shutdown();
        Entity::DestroyHeap();
    }

    // The test factory: type 3 cannot be built; the others get the name Create was given.
    Entity* Build(s32 type)
    {
        // Counted before the type is looked at, so a failed build of type 3 raises the counter
        // too.
        ++built;
        return type == 3 ? nullptr : new TestEntity(&journal, nextName);
    }
    // A recycled entity keeps its old name.
    TestEntity* Create(int type, const std::string& name = "")
    {
        // Without a name the entity is called after its type and the builds so far: the first one
        // of type 1 is "1#0". When the store supplies the entity, Build does not run and the name
        // set here goes unused.
        nextName = name.empty() ? std::to_string(type) + "#" + std::to_string(built) : name;
        // The cast holds because Build makes nothing but TestEntity objects; a refused type or
        // type 3 gives null.
        return static_cast<TestEntity*>(manager.CreateEntity(type));
    }
    // A clean journal from here on.
    void Mark() { journal.clear(); }

    // Declared before the manager, so it is destroyed after it and entities can still write to it
    // while the manager goes.
    Journal journal;
    ActorManager manager;
    int built = 0;
    // Handed over through this member because the delegate passes Build only the type. A direct
    // manager.CreateEntity call that ends in Build uses whatever name the last Create left.
    std::string nextName;
};
} // namespace

TEST_F(ActorManagerTest, CreationHandsOutTheTypesMostRecentlyRecycledEntityFirst)
{
    TestEntity* a = Create(2, "bomb A");
    TestEntity* b = Create(1, "fruit B");
    // A and C share a type with B between them, so the store's order and its match by type are
    // both put to the test.
    TestEntity* c = Create(2, "bomb C");
    // One death per pass: the store holds A, B and C in that order.
    for (TestEntity* entity : {a, b, c})
    {
        entity->m_flags |= Entity::FLAG_DEAD;
        manager.Update(0.1f);
    }
    ASSERT_EQ(manager.GetTotalCount(), 0);
    const int builtBefore = built;
    // The store is searched from its newest end for the wanted type. From A, B, C the first
    // request takes C, the second passes over B and takes A, and B is left for type 1.
    EXPECT_EQ(manager.CreateEntity(2), c);
    EXPECT_EQ(manager.CreateEntity(2), a);
    EXPECT_EQ(manager.CreateEntity(1), b);
    EXPECT_EQ(built, builtBefore) << "nothing was built while the store held the type";
    // The store has no type 2 left, so this one goes to Build.
    TestEntity* fresh = Create(2);
    EXPECT_EQ(built, builtBefore + 1);
    EXPECT_EQ(fresh->m_type, 2u);
    // The list follows the order of creation calls: C, A, then the fresh one, whatever places they
    // had before they died.
    EXPECT_EQ(manager.GetEntityAt(2, 0), c);
    EXPECT_EQ(manager.GetEntityAt(2, 1), a);
    EXPECT_EQ(manager.GetEntityAt(2, 2), fresh);
}

TEST_F(ActorManagerTest, ARecycledEntityComesBackDeadAndStaysOutOfPlayUntilItsInit)
{
    TestEntity* fruit = Create(1, "fruit");
    // Both flags are set so that the creation below can show which of them it clears.
    fruit->m_flags |= Entity::FLAG_ASLEEP | Entity::FLAG_DEAD;
    fruit->m_key = 42;
    manager.Update(0.1f);
    ASSERT_EQ(manager.CreateEntity(1), fruit);
    EXPECT_EQ(fruit->m_flags, Entity::FLAG_DEAD) << "only the asleep flag is cleared";
    // Old fields come back as they were; whoever reuses an entity must set its key again.
    EXPECT_EQ(fruit->m_key, 42u);

    Mark();
    // The entity is listed but still dead, so this pass collects it without updating it, and there
    // is nothing to draw.
    manager.Update(0.1f);
    manager.Draw();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(manager.GetCount(1), 0u) << "collected again by the next update";

    ASSERT_EQ(manager.CreateEntity(1), fruit);
    // Init is what brings a recycled entity back into play: the same two passes that skipped it
    // above now update, animate and draw it.
    fruit->Init(0, 0, 0);
    Mark();
    manager.Update(0.1f);
    manager.Draw();
    EXPECT_EQ(journal, Journal({"update fruit", "animate fruit", "draw fruit"}));
}

TEST_F(ActorManagerTest, PassesWalkTheTypesInOrderAndSkipTheAsleepAndTheDead)
{
    // Created in the order 5, 0, 1, so that a walk by creation order would fail the comparison
    // below.
    Create(5, "blast");
    Create(0, "balloon")->m_shape = new TestShape(&journal);
    Create(1, "fruit");
    TestEntity* asleep = Create(1, "asleep");
    asleep->m_flags |= Entity::FLAG_ASLEEP;
    asleep->m_shape = new TestShape(&journal);
    Create(1, "dead")->m_flags |= Entity::FLAG_DEAD;
    Mark();
    manager.Update(0.1f);
    // Each entity is updated and animated before the next one is touched; there is no separate
    // animation pass over all of them.
    EXPECT_EQ(journal, Journal({"update balloon", "animate balloon", "update fruit", "animate fruit",
                                "update blast", "animate blast"}));
    EXPECT_EQ(manager.GetCount(1), 2u) << "the dead fruit was collected";

    Mark();
    manager.Draw();
    EXPECT_EQ(journal, Journal({"draw balloon", "draw fruit", "draw blast"}));

    // Debug shapes: every listed entity's shape, asleep ones included; Shutdown turns them off.
    manager.SetDebugDrawShapes(true);
    Mark();
    manager.Draw();
    // Two shapes for four listed entities: only the balloon and the sleeping fruit were given one.
    // They are drawn after all the entities, not between them.
    EXPECT_EQ(journal, Journal({"draw balloon", "draw fruit", "draw blast", "debug draw", "debug draw"}));
    manager.Shutdown();
    // Init is accepted again only because Shutdown came before it. The create delegate is not set
    // a second time, yet the next Create works, so it outlives Shutdown.
    manager.Init(kTypes, 8192);
    Create(0, "balloon")->m_shape = new TestShape(&journal);
    Mark();
    manager.Draw();
    EXPECT_EQ(journal, Journal({"draw balloon"}));
}

// The four types 0, 1, 2 and 4 are chosen for their place in the walk: whether a death is
// collected at once depends on whether the victim's list has been walked yet.
TEST_F(ActorManagerTest, DeathsByTheEntityOrAnEarlierTypeAreCollectedInThePassALaterTypesInTheNext)
{
    TestEntity* balloon = Create(0, "balloon");
    TestEntity* fruit = Create(1, "fruit");
    TestEntity* bomb = Create(2, "bomb");
    TestEntity* slash = Create(4, "slash");
    // Dying in its own update does not cut the entity's turn short: the journal still has its
    // animate entry, and it is collected in the same pass.
    fruit->m_onUpdate = [](TestEntity& self) { self.m_flags |= Entity::FLAG_DEAD; };
    // List 0 is walked before list 2, so the bomb is already dead when its turn comes.
    balloon->m_onUpdate = [bomb](TestEntity&) { bomb->m_flags |= Entity::FLAG_DEAD; };
    // List 4 comes after list 0, so this death is set too late for the present pass.
    slash->m_onUpdate = [balloon](TestEntity&) { balloon->m_flags |= Entity::FLAG_DEAD; };
    Mark();
    manager.Update(0.1f);
    EXPECT_EQ(journal, Journal({"update balloon", "animate balloon", "update fruit", "animate fruit",
                                "update slash", "animate slash"}))
        << "the bomb died before its turn";
    EXPECT_EQ(manager.GetCount(1), 0u);
    EXPECT_EQ(manager.GetCount(2), 0u);
    EXPECT_EQ(manager.GetCount(0), 1u) << "the balloon died after its list was walked";

    Mark();
    manager.Draw();
    // The balloon is still listed here, but its dead flag keeps it out of the drawing.
    EXPECT_EQ(journal, Journal({"draw slash"}));
    Mark();
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetCount(0), 0u);
    EXPECT_EQ(journal, Journal({"update slash", "animate slash"})) << "the balloon was not updated again";
}

TEST_F(ActorManagerTest, EntitiesCreatedDuringThePassJoinItWhenTheirTypeIsStillToCome)
{
    TestEntity* bomb = Create(2, "bomb");
    bool spawned = false;
    bomb->m_onUpdate = [&](TestEntity&)
    {
        // The callback runs in every pass; without the flag the second Update would spawn three
        // more.
        if (!spawned)
        {
            spawned = true;
            Create(0, "balloon");
            // Added to the very list being walked. The walk has to pick up entries appended under
            // it, since this one is expected to run in the same pass.
            Create(2, "bomb 2");
            Create(5, "blast");
        }
    };
    Mark();
    manager.Update(0.1f);
    // The new balloon is missing because list 0 was finished before the bomb ran.
    EXPECT_EQ(journal, Journal({"update bomb", "animate bomb", "update bomb 2", "animate bomb 2",
                                "update blast", "animate blast"}));
    Mark();
    manager.Update(0.1f);
    EXPECT_EQ(journal.front(), "update balloon") << "the earlier type waited for the next frame";
}

TEST_F(ActorManagerTest, DeathsBeyondTheKillListWaitAndAFullStoreDeletesTheRestLoggingOnce)
{
    // 512 + 88 = 600 deaths, more than one pass can collect and more than the store can hold.
    constexpr u32 kDeaths = ActorManager::kKillCapacity + 88;
    for (u32 i = 0; i < kDeaths; ++i)
    {
        Create(1)->m_flags |= Entity::FLAG_DEAD;
    }
    // Left in place over both passes, so the single log counted below stands for everything they
    // reported.
    ReportCapture capture;
    manager.Update(0.1f);
    // The first pass collects 512 of the 600, which also fills the store.
    EXPECT_EQ(manager.GetCount(1), 88u) << "the rest stay listed, dead, for the next pass";
    Mark();
    // The remaining 88 are collected now, but find the store full.
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetCount(1), 0u);
    // The store took 512; the 88 beyond it were released and deleted, reported once.
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& s) { return s.starts_with("release"); }),
              88);
    EXPECT_EQ(std::count_if(journal.begin(), journal.end(),
                            [](const std::string& s) { return s.starts_with("delete"); }),
              88);
    EXPECT_EQ(capture.Logs(), 1u);
    EXPECT_TRUE(capture.MessageContains("recycle store"));

    const int builtBefore = built;
    // Draws the store down to nothing without a single build; the request after the loop is the
    // first that needs the factory.
    for (u32 i = 0; i < ActorManager::kRecycleCapacity; ++i)
    {
        manager.CreateEntity(1);
    }
    EXPECT_EQ(built, builtBefore);
    manager.CreateEntity(1);
    EXPECT_EQ(built, builtBefore + 1);
}

TEST_F(ActorManagerTest, CreationAndListingRefuseTypesOutsideTheListsWithTheRangeAssertion)
{
    TestEntity* kept = Create(1, "kept");
    const int builtBefore = built;
    // Below the range, just past its end, and well beyond it.
    for (int type : {-1, kTypes, 255, 1000})
    {
        ReportCapture capture;
        EXPECT_EQ(manager.CreateEntity(type), nullptr);
        // A refused AddEntity still returns the entity it was given, so the return value does not
        // tell a caller whether it was listed.
        EXPECT_EQ(manager.AddEntity(kept, type), kept);
        // One assertion from each of the two calls.
        EXPECT_EQ(capture.Assertions(), 2u) << "type " << type;
        for (const VellumTest::CapturedReport& report : capture.Reports())
        {
            // Compared as text: rewording the assertion in the manager breaks this test.
            EXPECT_EQ(report.condition, "BETWEEN(type, 0, m_max_entities - 1)");
        }
    }
    EXPECT_EQ(built, builtBefore) << "the factory never saw them";
    // The refused listings must not have written their type into the entity, nor listed it a
    // second time.
    EXPECT_EQ(kept->m_type, 1u);
    EXPECT_EQ(manager.GetTotalCount(), 1);
}

TEST_F(ActorManagerTest, ADeadEntityIsCountedUntilTheUpdateCollectsIt)
{
    Create(4)->m_flags |= Entity::FLAG_DEAD;
    Create(4)->m_flags |= Entity::FLAG_ASLEEP;
    Create(4);
    // The count is the length of the list, whatever flags its entities carry.
    EXPECT_EQ(manager.GetCount(4), 3u);
    manager.Update(0.1f);
    EXPECT_EQ(manager.GetCount(4), 2u) << "the asleep one stays listed";
}

TEST_F(ActorManagerTest, CollisionsAndThePostLoadPassCoverEveryListedEntity)
{
    TestEntity* blast = Create(5, "blast");
    TestEntity* fruit = Create(1, "fruit");
    TestEntity* bomb = Create(2, "bomb");
    blast->m_flags |= Entity::FLAG_ASLEEP;
    // The shapes are all centred on zero, so only the entities' own positions tell them apart.
    blast->m_shape = new Vellum::ColSphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    fruit->m_shape = new Vellum::ColSphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    bomb->m_shape = new Vellum::ColSphere(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    fruit->m_position = Vector3(0.5f, 0.0f, 0.0f);
    bomb->m_position = Vector3(5.0f, 0.0f, 0.0f);
    const Vellum::ColSphere probe(Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    // Two spheres of radius 1 touch up to a distance of 2. The fruit is 0.5 from the probe and
    // counts; the bomb at 5 does not. Sleep makes no difference.
    EXPECT_EQ(manager.CountCollisions(&probe), 2) << "the asleep blast and the fruit";

    Mark();
    manager.PostLoadAll();
    // In type order again, and the sleeping blast is included.
    EXPECT_EQ(journal, Journal({"postload fruit", "postload bomb", "postload blast"}));
}

TEST_F(ActorManagerTest, DestroyAllEntitiesReleasesAndDeletesListedAndRecycledButNotUnmanaged)
{
    TestEntity* a = Create(1, "a");
    a->m_shape = new TestShape(&journal);
    Create(2, "b")->m_flags |= Entity::FLAG_DEAD;
    // Moves b from its list into the store, so the call below finds one listed and one recycled
    // entity.
    manager.Update(0.1f);
    TestEntity* unmanaged = Create(1, "u");
    unmanaged->m_flags |= Entity::FLAG_UNMANAGED;
    Mark();
    manager.DestroyAllEntities();
    // Listed entities go before the stored ones, each released before it is deleted, and the shape
    // goes with its owner. The unmanaged entity leaves no entry at all.
    EXPECT_EQ(journal, Journal({"release a", "delete shape", "delete a", "release b", "delete b"}));
    // Zero includes the unmanaged entity: it is dropped from its list, though not deleted.
    EXPECT_EQ(manager.GetTotalCount(), 0);
    const int builtBefore = built;
    Create(2);
    EXPECT_EQ(built, builtBefore + 1) << "the store was emptied";
    // The test is now its only holder, and has to delete it before TearDown destroys the heap.
    delete unmanaged;
}

TEST_F(ActorManagerTest, RemoveEntityDeletesAListedEntityButIsRefusedDuringAPass)
{
    TestEntity* a = Create(1, "a");
    TestEntity* b = Create(1, "b");
    // Called from inside Update, where taking entities away would pull the list from under the
    // walk; each of the three calls must be refused with an assertion.
    b->m_onUpdate = [&](TestEntity&)
    {
        manager.RemoveEntity(a);
        manager.DestroyAllEntities();
        manager.Shutdown();
    };
    {
        ReportCapture capture;
        manager.Update(0.1f);
        EXPECT_EQ(capture.Assertions(), 3u);
    }
    // Both are still listed, so the refusals changed nothing.
    EXPECT_EQ(manager.GetCount(1), 2u);
    b->m_onUpdate = nullptr;
    Mark();
    manager.RemoveEntity(a);
    EXPECT_EQ(journal, Journal({"release a", "delete a"}));
    // The removal closes the gap and b moves from index 1 to 0; an index is not a lasting handle.
    EXPECT_EQ(manager.GetEntityIndex(b), 0);
}

TEST_F(ActorManagerTest, AMessageDropsItsListenersButLeavesTheirRecordsToTheirOwner)
{
    TestEntity* target = Create(1, "target");
    target->m_key = 7;
    // The manager is given pointers into this vector, so it is filled completely before
    // AddListener is called; a later push_back could move the records.
    std::vector<MessageListener> records;
    for (int i = 0; i < 2; ++i)
    {
        records.push_back({1, 0, 0, Create(5, "listener " + std::to_string(i))});
    }
    const EntityMessage sleep{0, EntityMessage::KIND_SLEEP};
    // The second round passes only if the first message left the records intact.
    for (int round = 0; round < 2; ++round)
    {
        // Still the test's after the first message: listed again, they hear the second.
        manager.AddListener(&records[0]);
        manager.AddListener(&records[1]);
        Mark();
        EXPECT_TRUE(manager.SendMessage(7, nullptr, &sleep));
        EXPECT_EQ(journal, Journal({"heard listener 0", "heard listener 1"})) << "round " << round;
    }
    Mark();
    // Nobody is listening any more, yet the result is still true: it does not say that a listener
    // heard the message.
    EXPECT_TRUE(manager.SendMessage(7, nullptr, &sleep));
    EXPECT_TRUE(journal.empty());
}

TEST_F(ActorManagerTest, ALevelChunkMakesAnEntityAtItsBoxScaledByTheShift)
{
    // The chunk names its type in text, so loading needs a resolver to turn that into a list
    // number. "FRUIT" here and "fruit" below both resolve, so case does not matter.
    manager.SetTypeNameResolver(ActorManager::TypeNameResolver(&EntityTypeFromName));
    const std::vector<u8> chunk = MakeChunk("crate", "FRUIT");
    // The first four bytes are the flag word; the other eight belong to the entity.
    const u8 data[12] = {1, 0, 0, 0, 0xAA, 0xBB};
    ASSERT_TRUE(manager.LoadEntity(chunk.data(), data, sizeof(data), 1));
    TestEntity* entity = static_cast<TestEntity*>(manager.GetEntityAt(1, 0));
    ASSERT_NE(entity, nullptr);
    EXPECT_EQ(entity->m_key, 0x1234u);
    EXPECT_EQ(entity->m_position, Vector3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(entity->m_scale, Vector3(20.0f, 40.0f, 0.0f));
    EXPECT_EQ(entity->m_flags, Entity::FLAG_ASLEEP);
    // Init receives the address after the flag word, the length left (12 - 4 = 8) and the address
    // of the chunk's extra data. These point into the caller's buffers and are not copies.
    EXPECT_EQ(entity->m_initWords[0], EntityWord(data + 4));
    EXPECT_EQ(entity->m_initWords[1], EntityWord(8));
    EXPECT_EQ(entity->m_initWords[2], EntityWord(chunk.data() + LevelChunk::kExtraOffset));

    struct Refusal
    {
        const char* typeName;
        int size;
        const char* log;
    };
    // One row for each way to fail: a name that does not resolve, a type the factory returns null
    // for, and instance data of 3 bytes, too short for the four of the flag word.
    const Refusal refusals[] = {
        {"balloon", 12, "Failed to load entity crate"}, // balloons have no name in level data
        {"coin", 12, "Failed to create entity crate"},  // the factory builds no coin
        {"fruit", 3, "ActorManager::LoadEntity> The instance data of entity crate has no flag word"},
    };
    for (const Refusal& r : refusals)
    {
        ReportCapture capture;
        // The chunk is a temporary that lives until the end of this statement, long enough for the
        // call.
        EXPECT_FALSE(manager.LoadEntity(MakeChunk("crate", r.typeName).data(), data, r.size, 0));
        EXPECT_TRUE(capture.HasMessage(r.log)) << r.typeName;
    }
    // Only the entity of the successful load is listed; a refused load leaves nothing behind.
    EXPECT_EQ(manager.GetTotalCount(), 1);
}

TEST_F(ActorManagerTest, StatisticsReportTheHeapAndTheListedEntities)
{
    Create(1);
    Create(1);
    Create(4);
    EXPECT_EQ(manager.GetHeapSize(), 8192);
    EXPECT_LT(manager.GetHeapFree(), 8192) << "the lists block is reserved";
    const std::string banner(65, '=');
    ReportCapture capture;
    manager.PrintStatistics(false);
    // The report is compared in full, spaces and line breaks included. The types counted are those
    // with listed entities, 1 and 4, not the eight lists. The free size is asked of the manager,
    // so the test does not depend on how large the lists block is.
    EXPECT_EQ(capture.Output(), "\n" + banner + "\nHeap size              : 8192\nHeap free              : " +
                                    std::to_string(manager.GetHeapFree()) +
                                    "\nNumber of entity types : 2\nTotal entities         : 3\n" + banner +
                                    "\n");
}

TEST(ActorManagerBeforeInit, ReportsNotReadyAndRefusesCreation)
{
    ActorManager manager;
    ReportCapture capture;
    manager.PrintStatistics(true);
    EXPECT_EQ(capture.Output(), "The entity manager is not ready for use\n");
    // Creation without Init returns null and reports both conditions checked below.
    EXPECT_EQ(manager.CreateEntity(1), nullptr);
    EXPECT_TRUE(capture.HasCondition("m_heap"));
    EXPECT_TRUE(capture.HasCondition("m_entities"));
    // With no lists, both passes simply have nothing to do.
    manager.Update(0.1f);
    manager.Draw();
    EXPECT_EQ(manager.GetTotalCount(), 0);
    EXPECT_EQ(manager.GetHeapFree(), 0);
}

TEST(ActorManagerInit, PanicsWithoutTheEntityHeapAndRefusesASecondInit)
{
    // The panic needs a missing entity heap, so this relies on earlier tests having destroyed
    // theirs.
    ASSERT_FALSE(Entity::HeapExists());
    ActorManager manager;
    ReportCapture capture;
    // The captured panic does not end the call: the manager still gets its heap and its eight
    // lists, which the second Init must leave alone.
    manager.Init(8, 8192);
    EXPECT_TRUE(capture.HasMessage("Entity memory does not exist."));
    EXPECT_EQ(capture.Panics(), 1u);

    capture.Clear();
    manager.Init(2, 1024);
    EXPECT_TRUE(capture.HasCondition("m_heap == 0"));
    EXPECT_EQ(manager.GetHeapSize(), 8192);
    // Type 7 exists only among the first eight lists. Had the second Init cut them to two, this
    // lookup would add a range assertion to the one counted next.
    EXPECT_EQ(manager.GetCount(7), 0u);
    EXPECT_EQ(capture.Assertions(), 1u) << "the eight lists are still there";

    for (int types : {0, -3, 257})
    {
        // A new manager each time, because one that already has a heap would be refused for that
        // instead.
        ActorManager other;
        capture.Clear();
        other.Init(types, 8192);
        EXPECT_EQ(capture.Assertions(), 1u) << types;
        EXPECT_EQ(other.GetHeapSize(), 0) << types;
    }
}
