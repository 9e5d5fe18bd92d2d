// The entity id registry: how new ids are chosen (skipping taken ids and 0), clearing, a map with no id
// left, and the ids of entities the actor manager deletes.
#include "game/entities/actormanager.h"
#include "tests/game/entity/testentity.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

using namespace Pulpstrike;
using EntityTest::TestEntity;
using VellumTest::ReportCapture;

namespace
{
class EntityIds : public testing::Test
{
protected:
    void SetUp() override { ClearEntityIds(-1); }
    void TearDown() override { ClearEntityIds(-1); }

    TestEntity a{nullptr, "a"};
    TestEntity b{nullptr, "b"};
};
} // namespace

TEST_F(EntityIds, ANewIdSkipsTheIdsTheMapHolds)
{
    for (u16 id = 2; id <= 5; ++id)
    {
        EXPECT_EQ(RegisterEntityId(&b, 0, id), id);
    }
    EXPECT_EQ(RegisterEntityId(&a, 0, 0), 6);
    EXPECT_EQ(a.m_id, 6);
    EXPECT_EQ(FindEntityById(0, 6), &a);
    EXPECT_EQ(FindEntityById(0, 5), &b);
    EXPECT_EQ(FindEntityById(1, 6), nullptr) << "the maps are apart";
    EXPECT_EQ(RegisterEntityId(&a, 1, 0), 7) << "one counter serves every map";

    UnregisterEntityId(0, 6);
    EXPECT_EQ(FindEntityById(0, 6), nullptr);
    ClearEntityIds(0);
    EXPECT_EQ(FindEntityById(0, 5), nullptr);
    EXPECT_EQ(FindEntityById(1, 7), &a) << "clearing one map leaves the others";
    EXPECT_EQ(RegisterEntityId(&a, 0, 0), 8) << "nor does it set the counter back";

    ClearEntityIds(-1);
    EXPECT_EQ(FindEntityById(1, 7), nullptr);
    EXPECT_EQ(RegisterEntityId(&a, 2, 0), 2) << "the counter is back at 1 and advanced before use";
}

TEST_F(EntityIds, TheCounterWrapsPastZero)
{
    // Ids 2 to 65535 taken one after the other in map 1 leave the counter at 65535.
    const auto fillMapOne = [this]
    {
        ClearEntityIds(-1);
        for (u32 i = 2; i <= 0xFFFF; ++i)
        {
            RegisterEntityId(&b, 1, 0);
        }
        ASSERT_EQ(b.m_id, 0xFFFF);
    };
    fillMapOne();
    EXPECT_EQ(RegisterEntityId(&a, 2, 0), 1);
    fillMapOne();
    RegisterEntityId(&b, 2, 1);
    EXPECT_EQ(RegisterEntityId(&a, 2, 0), 2) << "1 is taken in that map";

    // With 1 in as well, map 1 holds every id: a new one is refused, not searched for forever.
    RegisterEntityId(&a, 1, 1);
    ReportCapture capture;
    b.m_id = 0;
    EXPECT_EQ(RegisterEntityId(&b, 1, 0), 0);
    EXPECT_EQ(b.m_id, 0);
    EXPECT_TRUE(capture.MessageContains("holds every id"));
}

TEST_F(EntityIds, MisuseIsReported)
{
    ReportCapture capture;
    EXPECT_EQ(RegisterEntityId(nullptr, 0, 0), 0);
    EXPECT_EQ(RegisterEntityId(&a, 3, 0), 0);
    EXPECT_EQ(FindEntityById(-1, 1), nullptr);
    UnregisterEntityId(7, 1);
    ClearEntityIds(3);
    EXPECT_EQ(capture.Assertions(), 5u);
    EXPECT_EQ(a.m_id, 0);
}

TEST_F(EntityIds, DeletedEntitiesLeaveTheRegistry)
{
    Entity::CreateHeap(65536);
    {
        ActorManager manager;
        manager.Init(8, 8192);
        manager.SetCreateDelegate(
            ActorManager::CreateDelegate([](s32) -> Entity* { return new TestEntity(nullptr, "e"); }));
        Entity* removed = manager.CreateEntity(1);
        Entity* destroyed = manager.CreateEntity(1);
        const u16 removedId = RegisterEntityId(removed, 0, 0);
        const u16 destroyedId = RegisterEntityId(destroyed, 2, 0);
        RegisterEntityId(&a, 0, destroyedId); // another entity under the same number in another map
        manager.RemoveEntity(removed);
        EXPECT_EQ(FindEntityById(0, removedId), nullptr);
        manager.DestroyAllEntities();
        EXPECT_EQ(FindEntityById(2, destroyedId), nullptr);
        EXPECT_EQ(FindEntityById(0, destroyedId), &a);
    }
    Entity::DestroyHeap();
}
