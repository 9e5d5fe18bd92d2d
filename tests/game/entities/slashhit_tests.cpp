// The blade's cuts: the newest segment's geometry against spheres and boxes, which fruit the blade tests and
// cuts through the actor manager, the shared stop after a menu fruit, the slash modifiers on missed fruit,
// the stroke statistics and the juice drips.
#include "tests/game/entities/slashtesting.h"

#include "engine/collision/colaabb.h"
#include "engine/collision/colsphere.h"
#include "game/entities/bladesettings.h"
#include "game/entities/splatentity.h"
#include "game/entities/splatpool.h"

#include <cmath>

using namespace Pulpstrike;
using PulpstrikeTest::SlashPlayTest;

namespace
{
// A bare entity with a shape of the test's, never listed.
struct Ball : Entity
{
    explicit Ball(Vellum::ColShape* shape) { m_shape = shape; }
    // The shape is a local of the test and only borrowed. Clearing the pointer here, before the
    // base destructor runs, keeps Entity from seeing a shape it does not own.
    ~Ball() override { m_shape = nullptr; }
    void Update(float) override {}
    void Draw() override {}
    void UpdateAnimation(float) override {}
};

using SlashHitTest = SlashPlayTest;

// A stroke from (0, 0) to (200, 0): its segment is the newest half, 100 to 200.
TEST_F(SlashHitTest, SegmentAgainstSpheresCoversOnlyTheNewestHalfOfTheMove)
{
    Stroke({Vector3(0.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    Run(0.01f);
    // Half of the 200-unit move is 100, and the length is kept squared.
    ASSERT_FLOAT_EQ(slash->GetHitSegmentLengthSq(), 10000.0f);
    // The segment starts at x = 100. A ball at 85 with radius 20 reaches 105 and is hit, one at 60
    // ends at 80 and is missed. The ball at (70, 15) is about 33.5 units from the start, also out
    // of reach.
    struct Case
    {
        float x, y, radius;
        bool hit;
    } cases[] = {
        {150.0f, 0.0f, 20.0f, true},   // on the segment
        {150.0f, 19.0f, 20.0f, true},  // the line just inside the rim
        {150.0f, 21.0f, 20.0f, false}, // the line just outside
        {85.0f, 0.0f, 20.0f, true},    // the segment starts inside it
        {60.0f, 0.0f, 20.0f, false},   // only on the older half
        {70.0f, 15.0f, 20.0f, false},  // older half, off the line
        {120.0f, -10.0f, 20.0f, true}, {195.0f, 5.0f, 20.0f, true},
        {260.0f, 0.0f, 20.0f, false}, // past the end
        {150.0f, 0.0f, 0.0f, false},  // no radius
    };
    for (const Case& c : cases)
    {
        // The sphere sits at its owner's origin, so the ball's m_position alone places it in the
        // world.
        Vellum::ColSphere sphere(Vector3(0.0f, 0.0f, 0.0f), c.radius);
        Ball ball(&sphere);
        ball.m_position = Vector3(c.x, c.y, 0.0f);
        EXPECT_EQ(slash->TestHit(&ball), c.hit) << c.x << ", " << c.y << " r " << c.radius;
    }
}

TEST_F(SlashHitTest, NoSegmentNoShapeAPauseOrAPendingRestartGiveNoHit)
{
    Vellum::ColSphere sphere(Vector3(0.0f, 0.0f, 0.0f), 20.0f);
    Ball ball(&sphere);
    ball.m_position = Vector3(150.0f, 0.0f, 0.0f);
    EXPECT_FALSE(slash->TestHit(&ball)) << "before any stroke";
    Stroke({Vector3(0.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    Run(0.01f);
    // This hit has to work first, or the refusals below would prove nothing. They use the same
    // stroke and the same place.
    ASSERT_TRUE(slash->TestHit(&ball));
    EXPECT_FALSE(slash->TestHit(nullptr));
    Ball shapeless(nullptr);
    shapeless.m_position = ball.m_position;
    EXPECT_FALSE(slash->TestHit(&shapeless));
    gameWork.paused = true;
    EXPECT_FALSE(slash->TestHit(&ball));
    gameWork.paused = false;
    gameWork.restartPending = true;
    EXPECT_FALSE(slash->TestHit(&ball));
    EXPECT_FALSE(slash->TestNearMiss(&ball));
    gameWork.restartPending = false;
    // The pause and the restart only hold the test back: the segment is still there and hits again
    // without a new stroke.
    EXPECT_TRUE(slash->TestHit(&ball));
}

TEST_F(SlashHitTest, BoxesUseTheLineTestAndNearMissesReachHalfARadiusFurther)
{
    Stroke({Vector3(0.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    Run(0.01f);
    Vellum::ColAABB box(Vector3(0.0f, 0.0f, 0.0f), Vector3(10.0f, 10.0f, 10.0f));
    Ball crate(&box);
    // The blade runs along y = 0, 5 units below the crate's centre and so inside its extent of 10.
    // At y = 40 it is well outside.
    crate.m_position = Vector3(150.0f, 5.0f, 0.0f);
    EXPECT_TRUE(slash->TestHit(&crate));
    crate.m_position = Vector3(150.0f, 40.0f, 0.0f);
    EXPECT_FALSE(slash->TestHit(&crate));

    // A sphere of radius 20 whose centre is 28 (1.4 radii) or 32 (1.6 radii) off the line.
    Vellum::ColSphere sphere(Vector3(0.0f, 0.0f, 0.0f), 20.0f);
    Ball bomb(&sphere);
    bomb.m_position = Vector3(150.0f, 28.0f, 0.0f);
    EXPECT_FALSE(slash->TestHit(&bomb));
    // The near miss reaches 1.5 radii, 30 units here, so a centre 28 units off counts and one 32
    // units off does not.
    EXPECT_TRUE(slash->TestNearMiss(&bomb));
    EXPECT_FLOAT_EQ(sphere.m_radius, 20.0f) << "the bomb's own sphere is left alone";
    bomb.m_position = Vector3(150.0f, 32.0f, 0.0f);
    EXPECT_FALSE(slash->TestNearMiss(&bomb));
}

TEST_F(SlashHitTest, ADragAcrossAFruitCutsItOnceAndCountsTheStroke)
{
    Fruit* apple = Place(kApple, Vector3(150.0f, 0.0f, 0.0f));
    // The newest half of this 300-unit move runs from x = 50 to x = 200, which takes in the apple
    // at 150. Later tests use the same drag.
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    // The slash is counted by the pointer event, before any update has run. The scoring count
    // follows only with the cut.
    EXPECT_EQ(save.GetStat("slashes"), 1) << "the stroke's start";
    Run(0.01f);
    EXPECT_TRUE(apple->IsSliced());
    EXPECT_EQ(slash->GetComboCount(), 1);
    EXPECT_EQ(slash->GetComboType(0), kApple);
    EXPECT_TRUE(slash->HasScored());
    EXPECT_EQ(slash->GetLastHitFruitType(), kApple);
    EXPECT_EQ(save.GetStat("slashesScoring"), 1);
    EXPECT_EQ(save.GetStat("slashes"), 1);
    EXPECT_EQ(save.GetStat(Info(kApple).totalStatName), 1);
    // The stroke lingers over the halves: nothing more is counted or cut.
    Run(0.01f, 3);
    EXPECT_EQ(save.GetStat("slashesScoring"), 1);
    EXPECT_EQ(save.GetStat(Info(kApple).totalStatName), 1);
}

TEST_F(SlashHitTest, OnlyWholeLaunchedAwakeCollidableFruitAreTested)
{
    struct Case
    {
        const char* what;
        void (*prepare)(Fruit*);
        bool cut;
    } cases[] = {
        {"in play", [](Fruit*) {}, true},
        {"waiting to launch", [](Fruit* f) { f->Launch(1.0f); }, false},
        {"asleep", [](Fruit* f) { f->m_flags |= Entity::FLAG_ASLEEP; }, false},
        {"not collidable", [](Fruit* f) { f->m_collidable = false; }, false},
        {"without a shape", [](Fruit* f) { f->EnableCollision(false); }, false},
    };
    for (const Case& c : cases)
    {
        Fruit* fruit = Place(kPlum, Vector3(150.0f, 0.0f, 0.0f));
        c.prepare(fruit);
        Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
        UpdateSlash(0.01f);
        EXPECT_EQ(fruit->IsSliced(), c.cut) << c.what;
        EXPECT_EQ(slash->GetComboCount(), c.cut ? 1 : 0) << c.what;
        // The fruit is marked dead and the stroke ended, then 0.2 s pass. Without this the old
        // fruit or trail could reach into the next case.
        fruit->m_flags |= Entity::FLAG_DEAD;
        EndStroke();
        Run(0.2f);
    }
}

TEST_F(SlashHitTest, AFruitStillCoolingDownHoldsBackTheFruitAfterItForThatUpdate)
{
    // This fruit is far from the blade and could not be cut anyway. It matters only because it was
    // placed first: the pass stops at its cooldown instead of skipping it.
    Fruit* first = Place(kApple, Vector3(-400.0f, 200.0f, 0.0f));
    Fruit* second = Place(kPlum, Vector3(150.0f, 0.0f, 0.0f));
    first->m_hitCooldown = 0.5f;
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    EXPECT_FALSE(second->IsSliced());
    first->m_hitCooldown = 0.0f;
    // The same segment is tested again without a new stroke, so the plum was only delayed and not
    // lost.
    UpdateSlash(0.01f);
    EXPECT_TRUE(second->IsSliced());
}

TEST_F(SlashHitTest, NothingIsCutWithoutATrailDuringTheGameOverOrWhenTheModeOrModifiersForbidIt)
{
    Fruit* fruit = Place(kApple, Vector3(150.0f, 0.0f, 0.0f));
    // The single event lies right on the fruit, so it is the missing trail and not the distance
    // that prevents the cut.
    Stroke({Vector3(150.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    EXPECT_FALSE(fruit->IsSliced()) << "a stroke's first event makes no trail";

    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    // The modifier flags are static and apply to all slashes, so they are cleared again before the
    // mode is tested.
    SlashEntity::s_slashModFlags = kSlashNoSlicing;
    UpdateSlash(0.01f);
    EXPECT_FALSE(fruit->IsSliced()) << "no-slicing modifier";
    SlashEntity::s_slashModFlags = 0;

    TestMode* mode = UseTestMode();
    mode->canSlice = false;
    UpdateSlash(0.01f);
    EXPECT_FALSE(fruit->IsSliced()) << "the mode holds the blade";
    mode->canSlice = true;
    // No new stroke is made: the segment drawn before the bans cuts the fruit as soon as the last
    // of them is lifted.
    UpdateSlash(0.01f);
    EXPECT_TRUE(fruit->IsSliced());
    EXPECT_EQ(mode->combos, 1) << "the mode hears of the fruit joining the combo";
}

TEST_F(SlashHitTest, AMenuFruitStopsEverySlashsFruitTestsUntilASlashIsReset)
{
    Fruit* menu = Place(kApple, Vector3(150.0f, 0.0f, 0.0f));
    menu->m_isMenuFruit = true;
    // The plum at 170 lies on the segment too, so only the stop can save it.
    Fruit* next = Place(kPlum, Vector3(170.0f, 0.0f, 0.0f));
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    EXPECT_TRUE(menu->IsSliced());
    EXPECT_FALSE(next->IsSliced()) << "the pass ends at the menu fruit";
    EXPECT_TRUE(SlashEntity::s_bombStop);
    EXPECT_EQ(slash->GetComboCount(), 0) << "a menu fruit joins no combo";

    auto* other = static_cast<SlashEntity*>(actors->CreateEntity(kEntityTypeSlash));
    ASSERT_NE(other, nullptr);
    other->Init(0, 0, 0);
    EXPECT_FALSE(SlashEntity::s_bombStop) << "a new slash lifts the stop";
    // The stop is set again by hand, so that Reset can be shown to lift it separately from Init.
    SlashEntity::s_bombStop = true;
    UpdateSlash(0.01f);
    EXPECT_FALSE(next->IsSliced());
    // A different slash is reset here, yet the first one can cut again, because the stop is shared
    // between them.
    other->Reset();
    UpdateSlash(0.01f);
    EXPECT_TRUE(next->IsSliced());
}

TEST_F(SlashHitTest, PushAndPullModifiersMoveMissedFruitAndCapTheirSpeed)
{
    struct Case
    {
        Vellum::u32 flags;
        float startSpeed, expected;
    } cases[] = {
        // 40 units above the blade: half the distance, 20 per second, for 0.01 s.
        {kSlashPushFruit, 0.0f, 0.2f},
        {kSlashPullFruit, 0.0f, -0.2f},
        {kSlashPushFruit | kSlashPullFruit, 0.0f, -0.2f},
        {0, 1.0f, 1.0f},
        {kSlashPushFruit, 7.9f, 8.0f},
        {kSlashPullFruit, -7.9f, -8.0f},
    };
    for (const Case& c : cases)
    {
        Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)});
        Fruit* fruit = Place(kApple, Vector3(0.0f, 40.0f, 0.0f));
        fruit->m_velocity = Vector3(0.0f, c.startSpeed, 0.0f);
        // Missed by the blade, in reach of the modifiers.
        static_cast<Vellum::ColSphere*>(fruit->m_shape)->m_radius = 10.0f;
        SlashEntity::s_slashModFlags = c.flags;
        UpdateSlash(0.01f);
        EXPECT_FALSE(fruit->IsSliced());
        EXPECT_NEAR(fruit->m_velocity.x, 0.0f, 1e-5f) << c.flags;
        EXPECT_NEAR(fruit->m_velocity.y, c.expected, 1e-4f) << c.flags << " from " << c.startSpeed;
        fruit->m_flags |= Entity::FLAG_DEAD;
        EndStroke();
        // An update of zero length deals with the dead fruit without moving time on for the next
        // case.
        Run(0.0f);
    }
}

TEST_F(SlashHitTest, AScoredStrokeThatStartsASecondComboCountsAsANewSlash)
{
    Place(kApple, Vector3(-150.0f, 0.0f, 0.0f));
    Stroke({Vector3(-300.0f, 0.0f, 0.0f), Vector3(-100.0f, 0.0f, 0.0f)});
    Run(0.01f);
    // Twelve updates of 0.01 s outlast the combo timer of 0.1 s.
    Run(0.01f, 12); // the combo of one closes
    ASSERT_EQ(slash->GetComboCount(), 0);
    Place(kPlum, Vector3(150.0f, 0.0f, 0.0f));
    // One event is enough because it continues the old stroke from x = -100. As the first event of
    // a new stroke it would leave no trail, and the plum would not be cut.
    Stroke({Vector3(200.0f, 0.0f, 0.0f)});
    Run(0.01f);
    EXPECT_EQ(save.GetStat("slashes"), 2);
    EXPECT_EQ(save.GetStat("slashesScoring"), 2);
}

TEST_F(SlashHitTest, ACutStartsTwoJuiceDripsAlongTheStroke)
{
    CreateSplatPool(8);
    Fruit* apple = Place(kApple, Vector3(150.0f, 0.0f, 0.0f));
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    ASSERT_TRUE(apple->IsSliced());
    EXPECT_TRUE(GetSplat(0)->m_isDrip) << "the first drip starts with the cut";
    // The second drip comes later than the first, so the updates go on until none is left to drop,
    // which the count of -1 shows.
    for (int i = 0; i < 10; ++i)
    {
        UpdateSlash(0.01f);
    }
    EXPECT_EQ(slash->GetSplatsToDrop(), -1);
    // The pool hands out its splats in turn: the two drips, then nothing.
    for (int i = 0; i < 2; ++i)
    {
        const SplatEntity* splat = GetSplat(i);
        EXPECT_TRUE(splat->m_isDrip) << i;
        EXPECT_EQ(splat->m_fruitType, kApple) << i;
        EXPECT_FALSE(splat->m_silent) << i;
        // Thrown along the stroke (+x).
        EXPECT_GT(splat->m_velocity.x, 0.0f) << i;
        // The stroke is level, so its direction gives the drip no vertical speed.
        EXPECT_FLOAT_EQ(splat->m_velocity.y, 0.0f) << i;
    }
    EXPECT_FALSE(GetSplat(2)->m_isDrip);
    UnloadSplats();
}

TEST_F(SlashHitTest, AZeroScoreFruitDripsSilentlyAndAnEarlyBouncerDripsNothing)
{
    CreateSplatPool(8);
    Fruit* star = Place(kStarfruit, Vector3(150.0f, 0.0f, 0.0f));
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    UpdateSlash(0.01f);
    ASSERT_TRUE(star->IsSliced());
    EXPECT_TRUE(GetSplat(0)->m_isDrip);
    EXPECT_TRUE(GetSplat(0)->m_silent);
    UnloadSplats();

    // A new pool starts with unused splats. In the old one splat 0 would still be the starfruit's
    // drip and would spoil the check below.
    CreateSplatPool(8);
    EndStroke();
    Run(0.2f);
    Fruit* bouncer = Place(kPlum, Vector3(150.0f, 0.0f, 0.0f));
    bouncer->m_keepyUppy = true;
    bouncer->m_bounces = 2;
    Stroke({Vector3(-100.0f, 0.0f, 0.0f), Vector3(200.0f, 0.0f, 0.0f)});
    // These are as many updates as both drips needed in the test above, so a missing drip is not
    // just a late one.
    for (int i = 0; i < 10; ++i)
    {
        UpdateSlash(0.01f);
    }
    ASSERT_TRUE(bouncer->IsSliced());
    EXPECT_FALSE(GetSplat(0)->m_isDrip);
    UnloadSplats();
}
} // namespace
