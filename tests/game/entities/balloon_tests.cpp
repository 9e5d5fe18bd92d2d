// The balloon: where it sits at the attach, its rise, carrying a fruit and letting go of it (split, dead or
// recycled), the pop with its statistics, leaving the screen with its fruit, and the wobble.
#include "tests/game/entities/fruittesting.h"

#include "engine/collision/colsphere.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/entities/balloon.h"

namespace
{
using namespace Pulpstrike;

// Makes balloons through the actor manager, so that Run updates them together with the fruit they
// carry, and reads the statistics back from the save.
class BalloonTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    // Attach does the real setting up: it places the balloon relative to the given position and
    // hands it the fruit, which may be null for an empty balloon.
    Balloon* MakeBalloon(Entity* carried, Vector3 position, float lift = 1.0f, float maxSpeed = 2.0f)
    {
        auto* balloon = static_cast<Balloon*>(actors->CreateEntity(kEntityTypeBalloon));
        EXPECT_NE(balloon, nullptr);
        balloon->Attach(position, Vector3(0.0f, 0.0f, 0.0f), lift, maxSpeed, carried);
        return balloon;
    }
    // Statistics are keyed by a hash of the name that ignores case.
    int Stat(const char* name) const { return save.GetStat(Vellum::HashStringNoCase(name)); }
};

TEST_F(BalloonTest, AttachSitsTheBalloon120UnitsAboveItsFruitAnd60Behind)
{
    Fruit* fruit = Throw(kApple, Vector3(30.0f, -40.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Balloon* balloon = MakeBalloon(fruit, fruit->m_position);
    // From the fruit at (30, -40, 0): -40 + 120 = 80 in y and 0 - 60 = -60 in z.
    EXPECT_EQ(balloon->m_position, Vector3(30.0f, 80.0f, -60.0f));
    ASSERT_NE(balloon->m_shape, nullptr);
    EXPECT_EQ(static_cast<Vellum::ColSphere*>(balloon->m_shape)->m_radius, 25.0f);
    // The collision shape stays at z 0, level with the fruit, although the balloon itself sits 60
    // behind.
    EXPECT_EQ(balloon->m_shape->m_position, Vector3(30.0f, 80.0f, 0.0f));
    EXPECT_TRUE(balloon->IsActive());
    EXPECT_EQ(balloon->m_scale, Vector3(0.5f, 0.5f, 0.5f));
}

TEST_F(BalloonTest, AnEmptyBalloonRisesWithoutGravityUpToItsSpeedLimit)
{
    Balloon* balloon = MakeBalloon(nullptr, Vector3(0.0f, -100.0f, 0.0f), 1.0f, 2.0f);
    const struct
    {
        // Running totals: the loop runs only the difference, so 10, 90, 100 and 100 frames.
        int frames;
        float speed;
    } steps[] = {{10, 0.1f}, {100, 1.0f}, {200, 2.0f}, {300, 2.0f}};
    int run = 0;
    for (const auto& step : steps)
    {
        Run(0.01f, step.frames - run);
        run = step.frames;
        // A lift of 1 adds 0.01 per frame of 0.01 s: 0.1 after 10 frames, 2.0 after 200, and the
        // limit holds it there at 300. The tolerance allows for about one frame's gain.
        EXPECT_NEAR(balloon->m_velocity.y, step.speed, 0.011f) << step.frames << " frames";
    }
}

TEST_F(BalloonTest, ItCarriesItsFruitBelowItAndLetsGoWhenTheFruitSplits)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, -60.0f, 0.0f), Vector3(3.0f, 9.0f, 0.0f));
    Balloon* balloon = MakeBalloon(fruit, fruit->m_position, 20.0f, 4.0f); // lifts against gravity 12
    Run(0.02f, 10);
    EXPECT_NEAR(fruit->m_position.x, balloon->m_position.x, 1e-4f);
    EXPECT_NEAR(fruit->m_position.y, balloon->m_position.y - 120.0f, 1e-4f);
    // The throw's own speed is gone: while carried, the fruit is placed by the balloon and does
    // not fly.
    EXPECT_EQ(fruit->m_velocity, Vector3(0.0f, 0.0f, 0.0f));
    // It began at -60 + 120 = 60.
    EXPECT_GT(balloon->m_position.y, 60.0f) << "it rose";

    fruit->Slice(nullptr, 0, 0, nullptr);
    // Slice does not split the fruit at once. The balloon lets go after the split, and the extra
    // frame below gives it a chance to notice.
    RunUntilSplit(fruit);
    Run(0.02f);
    EXPECT_EQ(balloon->GetCarried(), nullptr);
    EXPECT_TRUE(balloon->IsActive()) << "it rises on empty";
}

TEST_F(BalloonTest, ADeadOrRecycledFruitIsLetGoAndTheNewFruitInItsPlaceIsNotMoved)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Balloon* dead = MakeBalloon(fruit, fruit->m_position);
    fruit->Kill(false);
    Run(0.02f);
    EXPECT_EQ(dead->GetCarried(), nullptr);

    Fruit* second = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Balloon* recycled = MakeBalloon(second, second->m_position);
    second->Kill(false);
    Run(0.02f, 2); // collected and recycled
    Fruit* reused = Throw(kPlum, Vector3(-100.0f, 50.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Same address, different fruit: a balloon that only compared pointers would still think it
    // held its own.
    ASSERT_EQ(reused, second) << "the actor manager hands back the recycled fruit";
    Run(0.02f);
    EXPECT_EQ(recycled->GetCarried(), nullptr);
    // The balloon floats near x 0, so a fruit still held would have been pulled away from -100.
    EXPECT_NEAR(reused->m_position.x, -100.0f, 1e-4f) << "the new fruit flies on its own";
}

TEST_F(BalloonTest, APopCountsOnceInEachStatisticAndItsFruitFallsFromRest)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Balloon* balloon = MakeBalloon(fruit, fruit->m_position);
    Run(0.02f, 5);
    EXPECT_TRUE(balloon->Slice(nullptr, 0, 0, nullptr));
    EXPECT_FALSE(balloon->IsActive());
    EXPECT_EQ(Played("balloon-pop-1"), 1u);
    for (const char* stat : {"balloons", "balloons_total", "balloonsSinceV3_total"})
    {
        EXPECT_EQ(Stat(stat), 1) << stat;
    }
    // Read before the frames run, so the fall is measured from where the balloon let go.
    const float y = fruit->m_position.y;
    Run(0.02f, 5);
    EXPECT_LT(fruit->m_velocity.y, 0.0f);
    EXPECT_LT(fruit->m_position.y, y);
}

TEST_F(BalloonTest, ABalloonFarOffScreenTakesItsFruitAsADrop)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // With the 120 units added by Attach, the balloon starts 20 above one and a half screen
    // heights. Lift and limit are zero, so its speed is set by hand afterwards.
    Balloon* balloon = MakeBalloon(fruit, Vector3(0.0f, 1.5f * kScreenHeight - 100.0f, 0.0f), 0.0f, 0.0f);
    balloon->m_velocity = Vector3(0.0f, 10.0f, 0.0f);
    Run(0.02f, 3);
    EXPECT_FALSE(balloon->IsActive());
    // The fruit is not merely released: it leaves with the balloon and counts as dropped.
    EXPECT_EQ(Stat("dropped"), 1);
}

TEST_F(BalloonTest, TheWobbleStretchesMostHalfwayThroughItsCycle)
{
    Balloon* balloon = MakeBalloon(nullptr, Vector3(0.0f, 0.0f, 0.0f));
    // The cycle takes 0.4 s: at rest at both ends, widest and flattest at 0.2.
    const struct
    {
        float time;
        float x, y;
    } cases[] = {{0.2f, 1.0875f, 0.9161f}, {0.0f, 1.0f, 1.0f}, {0.4f, 1.0f, 1.0f}, {0.1f, 1.02564f, 0.97543f}};
    for (const auto& c : cases)
    {
        // The scale is worked out in Update, so the clock is set a hair early and the tiny step
        // lands it on the wanted time.
        balloon->SetWobbleTime(c.time - 1e-6f);
        balloon->Update(1e-6f);
        EXPECT_NEAR(balloon->GetWobbleScale().x, c.x, 2e-4f) << c.time;
        EXPECT_NEAR(balloon->GetWobbleScale().y, c.y, 2e-4f) << c.time;
    }
}
} // namespace
