// The blade against bombs and balloons: a cut bomb stops every blade's tests and marks the stroke, the
// bomb-hit modifier only knocks it along, near misses count once an update, the push and pull modifiers
// move the bombs it misses, and a balloon in the stroke pops and scores it.
#include "tests/game/entities/bombtesting.h"
#include "tests/game/entities/slashtesting.h"

#include "engine/collision/colsphere.h"
#include "game/entities/balloon.h"

using namespace Pulpstrike;

namespace
{
class SlashBombPassTest : public PulpstrikeTest::BombPlayTestOn<PulpstrikeTest::SlashPlayTest>
{
protected:
    void SetUp() override
    {
        BombPlayTestOn::SetUp();
        gameWork.roundOver = false;
        gameWork.gameMode = 0;
    }
    // A still bomb in flight whose collision sphere has radius r.
    Bomb* PlaceBomb(Vector3 position, float r = 20.0f)
    {
        Bomb* bomb = ThrowBomb(position, Vector3(0.0f, 0.0f, 0.0f));
        static_cast<Vellum::ColSphere*>(bomb->m_shape)->m_radius = r;
        return bomb;
    }
};

// The stroke runs from (-100, 0) to (200, 0): its segment is the newest half, 50 to 200.
TEST_F(SlashBombPassTest, ACutBombStopsTheBladesTestsAndMarksTheStroke)
{
    Bomb* bomb = PlaceBomb(Vector3(150.0f, 0.0f, 0.0f));
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    ASSERT_EQ(s_hits.size(), 1u) << "the game flow hears the cut";
    EXPECT_TRUE(bomb->IsExploded());
    EXPECT_TRUE(SlashEntity::s_bombStop);
    EXPECT_TRUE(slash->HasHitBomb());

    // From now on no blade cuts fruit or bombs.
    Fruit* apple = Place(kApple, Vector3(150.0f, 0.0f, 0.0f));
    Bomb* second = PlaceBomb(Vector3(160.0f, 0.0f, 0.0f));
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    EXPECT_FALSE(apple->IsSliced());
    EXPECT_FALSE(second->IsExploded());
    EXPECT_EQ(s_hits.size(), 1u);
}

TEST_F(SlashBombPassTest, TheBombHitModifierKnocksABombAlongTheStrokeWithoutCuttingIt)
{
    Bomb* bomb = PlaceBomb(Vector3(150.0f, 0.0f, 0.0f));
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    SlashEntity::s_slashModFlags = kSlashBombHit;
    const Vector3 move = slash->GetLastMove();
    UpdateSlash(0.01f);
    EXPECT_FALSE(bomb->IsExploded());
    EXPECT_TRUE(s_hits.empty());
    EXPECT_FALSE(SlashEntity::s_bombStop);
    EXPECT_NEAR(bomb->m_velocity.x, move.x * 0.01f * 10.0f, 1e-4f);
}

TEST_F(SlashBombPassTest, NearMissesCountOnceAnUpdateAndTheModifiersMoveMissedBombs)
{
    // Both bombs lie 25 units off the segment: out of reach of their radius 20, within 1.5 times it.
    Bomb* left = PlaceBomb(Vector3(100.0f, 25.0f, 0.0f));
    Bomb* right = PlaceBomb(Vector3(150.0f, 25.0f, 0.0f));
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    EXPECT_FALSE(left->IsExploded());
    EXPECT_FALSE(right->IsExploded());
    EXPECT_EQ(save.GetStat("near_miss"), 1);
    UpdateSlash(0.01f);
    EXPECT_EQ(save.GetStat("near_miss"), 2);

    struct Case
    {
        Vellum::u32 flags;
        float sign;
    } cases[] = {{kSlashPushBomb, 1.0f}, {kSlashPullBomb, -1.0f}, {kSlashPushBomb | kSlashPullBomb, 1.0f}, {0, 0.0f}};
    for (const Case& c : cases)
    {
        Bomb* far = PlaceBomb(Vector3(150.0f, 80.0f, 0.0f));
        SlashEntity::s_slashModFlags = c.flags;
        Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
        UpdateSlash(0.01f);
        // Push is checked first for bombs, so both flags push.
        EXPECT_EQ(far->m_velocity.y > 0.0f ? 1.0f : far->m_velocity.y < 0.0f ? -1.0f : 0.0f, c.sign) << c.flags;
        far->Kill();
        EndStroke();
        Run(0.0f);
    }
}

TEST_F(SlashBombPassTest, ABalloonInTheStrokePopsAndScoresItEvenAfterABombStop)
{
    Fruit* apple = Place(kApple, Vector3(-300.0f, 100.0f, 0.0f));
    auto* balloon = static_cast<Balloon*>(actors->CreateEntity(kEntityTypeBalloon));
    ASSERT_NE(balloon, nullptr);
    balloon->Attach(Vector3(150.0f, -120.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f, apple);
    balloon->m_position = Vector3(150.0f, 0.0f, 0.0f);
    balloon->m_shape->m_position = balloon->m_position;
    ASSERT_TRUE(balloon->IsActive());
    SlashEntity::s_bombStop = true;
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    EXPECT_FALSE(balloon->IsActive()) << "popped";
    EXPECT_EQ(save.GetStat("slashesScoring"), 1);
    EXPECT_TRUE(slash->HasScored());
}
} // namespace
