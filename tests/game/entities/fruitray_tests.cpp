// Jiblets and fruit rays in play: a jiblet's start delay, doubled speed and end off screen, its unknown trail
// warned about; a ray's growth, its fade (widening to three times its size), and a ray whose fruit died or
// was recycled fading instead of following it.
#include "tests/game/entities/fruittesting.h"

#include "engine/types/stringhash.h"
#include "game/entities/fruitray.h"
#include "game/entities/jiblet.h"
#include "game/entities/fruitrotation.h"

namespace
{
using namespace Pulpstrike;

// Rays and jiblets are created through the real actor manager, started, and then stepped with Run
// in small fixed frames, while the tests read their flags, positions and drawn corners. Start must
// come before the first frame. The manager owns the entities and reuses the memory of dead ones,
// so a pointer kept by a test or by a ray can come to mean a different fruit; the last test
// depends on this.
class FruitRayTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    FruitRay* MakeRay(Fruit* fruit)
    {
        auto* ray = static_cast<FruitRay*>(actors->CreateEntity(kEntityTypeFruitRay));
        EXPECT_NE(ray, nullptr);
        // 0x4000 is a quarter turn, here about the y axis.
        ray->Start(fruit, AxisRotation(Vector3(0.0f, 1.0f, 0.0f), 0x4000));
        return ray;
    }
    Jiblet* MakeJiblet(Vector3 velocity, Vellum::u32 emitter = 0)
    {
        auto* jiblet = static_cast<Jiblet*>(actors->CreateEntity(kEntityTypeJiblet));
        EXPECT_NE(jiblet, nullptr);
        jiblet->Start(0, Vector3(0.0f, 0.0f, 0.0f), 1.0f, velocity, Vellum::SmartPtr<Vellum::Model>(), emitter,
                      0.0f, 0);
        return jiblet;
    }
    static bool Dead(const Entity* e) { return (e->m_flags & Entity::FLAG_DEAD) != 0; }
    // The distance from apex to base, as drawn.
    static float Length(const FruitRay* ray)
    {
        Vector3 corners[3];
        ray->GetCorners(corners);
        // Corner 0 is the apex and corners 1 and 2 are the ends of the base, so the length runs
        // from the apex to the middle of the base. Apex (4, 16) with base ends (44, 6) and (44,
        // 26) gives 40.
        return ((corners[1] + corners[2]) * 0.5f - corners[0]).Length();
    }
};

TEST_F(FruitRayTest, AJibletThrownUpAtAHundredIsGoneAfterNearlyOneSecond)
{
    Jiblet* jiblet = MakeJiblet(Vector3(0.0f, 100.0f, 0.0f));
    Run(0.01f, 2);
    // The tolerance allows one frame of flight, 100 * 2 * 0.01 = 2, in case rounding ends the
    // delay a frame early.
    EXPECT_NEAR(jiblet->m_position.y, 0.0f, 2.001f) << "the start delay holds it back";
    int frames = 2;
    // The limit of 200 frames ends the loop if the jiblet never dies; the time check below then
    // fails.
    while (!Dead(jiblet) && frames < 200)
    {
        Run(0.01f);
        ++frames;
    }
    EXPECT_NEAR(frames * 0.01f, 0.98f, 0.0101f) << "0.02 s waiting, 0.96 s at twice the speed to y = 192";
    EXPECT_GT(std::fabs(jiblet->GetSpin().x), 49.0f);
    EXPECT_LT(std::fabs(jiblet->GetSpin().x), 151.0f);
}

TEST_F(FruitRayTest, AJibletWithAnUnknownTrailIsWarnedAboutAndFliesWithout)
{
    Jiblet* jiblet = MakeJiblet(Vector3(50.0f, 0.0f, 0.0f), Vellum::HashStringNoCase("no_such_trail"));
    EXPECT_TRUE(log.HasMessage("Jiblet emitter not found"));
    // Ten frames are 0.1 s, well past the 0.02 s start delay, so the jiblet must have moved.
    Run(0.01f, 10);
    EXPECT_EQ(jiblet->GetEmitter(), nullptr);
    EXPECT_GT(jiblet->m_position.x, 0.0f);
}

TEST_F(FruitRayTest, ARayGrowsToItsLengthInAbout0_15sAndFollowsItsFruit)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f));
    // Without gravity the fruit drifts along x only.
    fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
    FruitRay* ray = MakeRay(fruit);
    EXPECT_NEAR(Length(ray), 40.0f, 1e-3f);
    Run(0.05f);
    const float growing = Length(ray);
    // Brings the total to 0.2 s, past the end of the growth, so this length can serve as the full
    // one.
    Run(0.05f, 3);
    const float full = Length(ray);
    EXPECT_GT(growing, 40.0f);
    EXPECT_LT(growing, full);
    EXPECT_GE(full, 70.0f);
    EXPECT_LT(full, 120.0f);
    Run(0.05f, 3);
    EXPECT_NEAR(Length(ray), full, 1e-3f) << "steady once grown";
    EXPECT_NEAR(ray->m_position.x, fruit->m_position.x, 1e-4f);
}

TEST_F(FruitRayTest, AFadingRayWidensToThreeTimesItsSizeAndDies)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    FruitRay* ray = MakeRay(fruit);
    Run(0.05f, 4);
    const float full = Length(ray);
    FadeAllFruitRays();
    float last = full;
    while (!Dead(ray))
    {
        // Read before each frame, so after the loop it holds the length one frame before death,
        // slightly short of three times the full size.
        last = Length(ray);
        Run(0.01f);
    }
    EXPECT_NEAR(last, 3.0f * full, 0.05f * full);
    EXPECT_EQ(ray->GetFruit(), nullptr);
}

TEST_F(FruitRayTest, ARayWhoseFruitDiedOrWasRecycledFadesInsteadOfFollowing)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    FruitRay* dying = MakeRay(fruit);
    fruit->Kill(false);
    Run(0.01f);
    EXPECT_TRUE(dying->IsFading());
    EXPECT_EQ(dying->GetFruit(), nullptr);

    Fruit* second = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    FruitRay* stale = MakeRay(second);
    second->Kill(false);
    stale->m_flags |= Entity::FLAG_ASLEEP; // the fruit is collected without the ray seeing it dead
    // A zero-length update removes the dead fruit while the sleeping ray is passed over, leaving
    // the ray with its old pointer.
    actors->Update(0.0f);
    stale->m_flags &= ~Entity::FLAG_ASLEEP;
    Fruit* reused = Throw(kPlum, Vector3(-120.0f, 40.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // The case needs the new fruit at the old address: the ray's pointer then leads to a living
    // fruit, and a check of the dead flag alone would not notice the change.
    ASSERT_EQ(reused, second);
    Run(0.01f);
    EXPECT_TRUE(stale->IsFading());
    // The new fruit is at x = -120, so the sum is near zero only if the ray moved to it.
    EXPECT_GT(std::fabs(stale->m_position.x + 120.0f), 1.0f) << "it does not jump to the new fruit";
}
} // namespace
