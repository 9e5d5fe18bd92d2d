// What the entity manager and the actor manager answer alike from their shared core, run through each of
// them: counts and look-ups over the type lists, walks, refused types, and the listeners a message matches.
#include "game/entities/actormanager.h"
#include "game/entity/entitymanager.h"
#include "game/entity/entitymessage.h"
#include "game/entity/messagelistener.h"
#include "tests/game/entity/testentity.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Pulpstrike;
using EntityTest::Journal;
using EntityTest::TestEntity;
using VellumTest::ReportCapture;

namespace
{
// Valid types run from 0 to 7, so the refusal test uses this value itself as the first type past
// the end.
constexpr int kCoreTypes = 8;

// How each manager lists a new entity, and whether a message deletes the listener records it drops.
template <typename Manager> struct ManagerTraits;
// A message leaves the records it drops allocated here, so the fixture has to delete them.
template <> struct ManagerTraits<ActorManager>
{
    static Entity* Create(ActorManager& manager, int type) { return manager.CreateEntity(type); }
    static constexpr bool kDeletesDroppedRecords = false;
};
template <> struct ManagerTraits<EntityManager>
{
    static Entity* Create(EntityManager& manager, int type) { return manager.CreateEntity(type, true); }
    static constexpr bool kDeletesDroppedRecords = true;
};

// The manager lives between CreateHeap and DestroyHeap: it is set up after the entity heap exists
// and shut down before the heap goes. Listener records don't come from that heap.
template <typename Manager> class EntityManagerCoreTest : public testing::Test
{
protected:
    using Traits = ManagerTraits<Manager>;

    void SetUp() override
    {
        Entity::CreateHeap(1u << 16);
        manager.Init(kCoreTypes, 8192);
        // Binds the manager's creation to this fixture, so every entity a test creates through the
        // manager is a TestEntity writing to the shared journal.
        manager.SetCreateDelegate(typename Manager::CreateDelegate(this, &EntityManagerCoreTest::Build));
    }
    void TearDown() override
    {
        // Deletes the records a test left listed. The pointers in records may dangle after this,
        // and nothing reads them any more.
        manager.ClearListeners();
        manager.Shutdown();
        Entity::DestroyHeap();
    }

    // The delegate passes only a type, which is ignored; the name arrives through nextName.
    Entity* Build(s32) { return new TestEntity(&journal, nextName); }
    TestEntity* Create(int type, const std::string& name)
    {
        // Must be set before the manager is called, because Build reads it during the creation.
        nextName = name;
        // The cast holds because Build, the only source of this manager's entities, returns
        // nothing but TestEntity objects.
        return static_cast<TestEntity*>(Traits::Create(manager, type));
    }
    // A listener record from the global allocator, listed.
    MessageListener* Listen(u32 kind, u32 senderKey, u32 targetKey, Entity* listener)
    {
        auto* record = new MessageListener{kind, senderKey, targetKey, listener};
        // Kept here as well as in the manager's list, since one of the two managers leaves the
        // deletion to the test.
        records.push_back(record);
        manager.AddListener(record);
        return record;
    }
    // Every record a message has dropped is gone: the manager deleted it, or the test does as its owner.
    void ForgetDroppedRecords()
    {
        // Call this only after a message has emptied the list. It deletes matched and unmatched
        // records alike, and one still listed would be deleted a second time by ClearListeners.
        if (!Traits::kDeletesDroppedRecords)
        {
            for (MessageListener* record : records)
            {
                delete record;
            }
        }
        records.clear();
    }
    // Throws away what creation and earlier messages wrote, so a test can compare the whole
    // journal with what one message caused.
    void Mark() { journal.clear(); }

    // Declared before the manager and therefore destroyed after it: an entity still writes its
    // "delete" entry from its destructor.
    Journal journal;
    Manager manager;
    std::string nextName;
    std::vector<MessageListener*> records; // listed since the last message
};

using Managers = testing::Types<ActorManager, EntityManager>;
// Each test below runs once per manager. The fixture is a dependent base class there, which is why
// its members need "this->".
TYPED_TEST_SUITE(EntityManagerCoreTest, Managers);
} // namespace

TYPED_TEST(EntityManagerCoreTest, CountsIncludeTheDeadAndTheAsleepAndSumTheTypesAsked)
{
    this->Create(1, "a");
    this->Create(1, "b");
    this->Create(2, "c");
    // The flag is added once the entity exists, because TestEntity::Init clears FLAG_DEAD.
    this->Create(4, "dead")->m_flags |= Entity::FLAG_DEAD;
    this->Create(4, "asleep")->m_flags |= Entity::FLAG_ASLEEP;
    this->Create(4, "d");
    auto& manager = this->manager;
    // Type 4 holds the dead, the asleep and the plain entity. With two of type 1 and one of type 2
    // that makes six entities over three used types.
    EXPECT_EQ(manager.GetCount(4), 3u);
    EXPECT_EQ(manager.GetTotalCount(), 6);
    EXPECT_EQ(manager.GetUsedTypeCount(), 3);
    struct Range
    {
        int start;
        int end;
        int count;
    };
    // The start is counted and the end is not: 0..2 gives the two of type 1 and leaves out "c". A
    // reversed pair is put in order first, so 5..2 counts types 2, 3 and 4 like 2..5, which is 1 +
    // 0 + 3 = 4.
    for (const Range& r : {Range{2, 5, 4}, Range{5, 2, 4}, Range{3, 3, 0}, Range{0, 7, 6}, Range{0, 2, 2}})
    {
        EXPECT_EQ(manager.GetCountInRange(r.start, r.end), r.count) << r.start << ".." << r.end;
    }
    // The list ends at -1; types 1 and 4 give 2 + 3 = 5.
    const int types[] = {1, 4, -1};
    EXPECT_EQ(manager.GetCountOfTypes(types), 5);
    manager.KillAllOfType(1);
    // Killing only sets the flag: the second entity of type 1 is still found at its index, and
    // type 2 is untouched.
    EXPECT_NE(manager.GetEntityAt(1, 1)->m_flags & Entity::FLAG_DEAD, 0u);
    EXPECT_EQ(manager.GetEntityAt(2, 0)->m_flags & Entity::FLAG_DEAD, 0u);
}

TYPED_TEST(EntityManagerCoreTest, WalksAndLookupsVisitEveryListedEntityInTypeThenListOrder)
{
    TestEntity* a = this->Create(1, "a");
    TestEntity* b = this->Create(1, "b");
    // Neither flag may hide b from the walk or from the look-up by key further down.
    b->m_flags |= Entity::FLAG_DEAD | Entity::FLAG_ASLEEP;
    auto& manager = this->manager;
    typename TypeParam::Iterator it;
    // The iterator carries the place between calls, so the walk can pause here while c is added to
    // the same list.
    EXPECT_EQ(manager.GetFirst(1, it), a);
    TestEntity* c = this->Create(1, "c");
    EXPECT_EQ(manager.GetNext(1, it), b);
    EXPECT_EQ(manager.GetNext(1, it), c) << "an entity created on the way is visited";
    EXPECT_EQ(manager.GetNext(1, it), nullptr);
    // Asking again after the end stays at null and doesn't start over.
    EXPECT_EQ(manager.GetNext(1, it), nullptr);
    EXPECT_EQ(manager.GetFirst(2, it), nullptr);

    EXPECT_EQ(manager.GetEntityAt(1, 2), c);
    EXPECT_EQ(manager.GetEntityAt(1, 3), nullptr) << "the list's size is past the end";
    EXPECT_EQ(manager.GetEntityAt(1, -1), nullptr);
    EXPECT_EQ(manager.GetEntityIndex(c), 2);
    // Never listed in the manager, and without a journal, so its destructor writes nothing.
    TestEntity loose(nullptr, "loose");
    EXPECT_EQ(manager.GetEntityIndex(&loose), -1);
    // A type far past the eight lists must also give -1 and not be used as an index.
    loose.m_type = 200;
    EXPECT_EQ(manager.GetEntityIndex(&loose), -1);

    TestEntity* blast = this->Create(5, "blast");
    TestEntity* bomb = this->Create(2, "bomb");
    // Two entities share key 5. The search over all types meets type 1 first and returns b,
    // although b is dead, while the search within type 5 returns blast.
    blast->m_key = 5;
    b->m_key = 5;
    bomb->m_key = 6;
    EXPECT_EQ(manager.FindEntityByKey(5), b);
    EXPECT_EQ(manager.FindEntityByKeyInType(5, 5), blast);
    EXPECT_EQ(manager.FindEntityByKey(7), nullptr);
}

TYPED_TEST(EntityManagerCoreTest, QueriesRefuseTypesOutsideTheListsWithTheRangeAssertions)
{
    this->Create(1, "kept");
    auto& manager = this->manager;
    // The values -1 and 8 lie directly outside the range at either end; the other two lie well
    // beyond it.
    for (int type : {-1, kCoreTypes, 255, 1000})
    {
        // A fresh capture for each type, so the six assertions counted below are one for each of
        // the six calls.
        ReportCapture capture;
        typename TypeParam::Iterator it;
        EXPECT_EQ(manager.GetCount(type), 0u);
        EXPECT_EQ(manager.GetEntityAt(type, 0), nullptr);
        EXPECT_EQ(manager.GetFirst(type, it), nullptr);
        EXPECT_EQ(manager.GetNext(type, it), nullptr);
        EXPECT_EQ(manager.FindEntityByKeyInType(type, 0), nullptr);
        manager.KillAllOfType(type);
        EXPECT_EQ(capture.Assertions(), 6u) << "type " << type;
        for (const VellumTest::CapturedReport& report : capture.Reports())
        {
            EXPECT_EQ(report.condition, "BETWEEN(type, 0, m_max_entities - 1)");
        }
    }
    // None of the refused kills reached the listed entity.
    EXPECT_EQ(manager.GetEntityAt(1, 0)->m_flags, 0u);

    ReportCapture capture;
    EXPECT_EQ(manager.GetCountInRange(-1, 2), 0);
    EXPECT_TRUE(capture.HasCondition("BETWEEN(type_start, 0, m_max_entities - 1)"));
    // The end is checked as a type too, so 8 is refused although a range doesn't count its end.
    EXPECT_EQ(manager.GetCountInRange(0, kCoreTypes), 0);
    EXPECT_TRUE(capture.HasCondition("BETWEEN(type_end, 0, m_max_entities - 1)"));
    // A refused type is skipped and the rest still count: 9 adds nothing, type 1 adds its one
    // entity.
    const int types[] = {1, 9, -1};
    EXPECT_EQ(manager.GetCountOfTypes(types), 1);
    EXPECT_TRUE(capture.HasCondition("BETWEEN(cur_type, 0, m_max_entities - 1)"));
    EXPECT_EQ(manager.GetCountOfTypes(nullptr), 0);
    EXPECT_TRUE(capture.HasCondition("types"));
    // One assertion for each refused call in this block: the start, the end, the type in the list
    // and the null list.
    EXPECT_EQ(capture.Assertions(), 4u);
}

TYPED_TEST(EntityManagerCoreTest, AMessageReachesTheMatchingListenersOnceThenItsTarget)
{
    TestEntity* target = this->Create(1, "target");
    TestEntity* sender = this->Create(2, "sender");
    target->m_key = 7;
    sender->m_key = 9;
    struct Row
    {
        u32 kind;
        u32 senderKey;
        u32 targetKey;
    };
    // Listeners 0 and 1 match; 2 listens to another kind, 3 to another sender, 4 for another target.
    const Row rows[] = {{1, 0, 0}, {1, 9, 7}, {0, 0, 0}, {1, 5, 0}, {1, 0, 8}};
    std::vector<TestEntity*> listeners;
    for (const Row& row : rows)
    {
        // The name takes the size before the push, so the first listener is "listener 0" and the
        // numbers follow the rows.
        listeners.push_back(this->Create(5, "listener " + std::to_string(listeners.size())));
        this->Listen(row.kind, row.senderKey, row.targetKey, listeners.back());
    }
    const EntityMessage sleep{0, EntityMessage::KIND_SLEEP};
    this->Mark();
    // True says that an entity has key 7, whether or not a listener matched.
    EXPECT_TRUE(this->manager.SendMessage(7, sender, &sleep));
    // Key 0 in a record accepts any sender or target, so row 0 matches. Row 1 names both keys, 9
    // and 7, and both are right.
    EXPECT_EQ(this->journal, Journal({"heard listener 0", "heard listener 1"}));
    EXPECT_EQ(listeners[1]->m_heardFrom, sender);
    EXPECT_EQ(listeners[1]->m_heardAbout, target);
    EXPECT_NE(target->m_flags & Entity::FLAG_ASLEEP, 0u);
    // Done before the next message, which would run into freed memory if the manager still held a
    // record.
    this->ForgetDroppedRecords();

    this->Mark();
    EXPECT_TRUE(this->manager.SendMessage(7, sender, &sleep));
    EXPECT_TRUE(this->journal.empty()) << "each listener heard one message";

    // No entity has the key: the listeners still hear it; a null sender matches only sender key 0.
    this->Listen(1, 0, 0, listeners[0]);
    // Would need sender key 9 and target key 7; a null sender and target key 1234 give it neither.
    this->Listen(1, 9, 7, listeners[1]);
    this->Mark();
    EXPECT_FALSE(this->manager.SendMessage(1234, nullptr, &sleep));
    EXPECT_EQ(this->journal, Journal({"heard listener 0"}));
    // The first message left the target in this field, so null here shows that the listener was
    // called again, without a target.
    EXPECT_EQ(listeners[0]->m_heardAbout, nullptr);
    this->ForgetDroppedRecords();
}

TYPED_TEST(EntityManagerCoreTest, ClearListenersDeletesTheRecordsStillListedAndANullOneIsReported)
{
    // Deleted by ClearListeners (the sanitized build checks).
    this->manager.AddListener(new MessageListener{0, 0, 0, nullptr});
    this->manager.AddListener(new MessageListener{1, 0, 0, nullptr});
    // No message is sent before this, so both records are still listed and ClearListeners is what
    // frees them.
    this->manager.ClearListeners();
    const EntityMessage wake{0, EntityMessage::KIND_WAKE};
    // False because the test created no entity; the call also shows that the cleared list can be
    // used again.
    EXPECT_FALSE(this->manager.SendMessage(1, nullptr, &wake));
    ReportCapture capture;
    this->manager.AddListener(nullptr);
    EXPECT_TRUE(capture.HasCondition("listen"));
}
