// The collision mod's walls, balls and bowls on a fruit's (or bomb's) collision sphere.
#include "tests/game/challengemode/challengetesting.h"

#include "engine/collision/colsphere.h"

#include <cmath>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ChallengePlayTest;

// Tests the collision mod's geometry by calling Apply directly on one thrown fruit, with no time
// step, so a change in position or velocity comes from the contact alone. SetUp makes the fruit
// and reads its sphere's radius, from which the tests work out their distances. Hit then places
// that fruit, runs it against a single shape and returns the contact normal, leaving the new
// position and velocity in the fruit for the test to read. The same fruit serves for bombs,
// through a flag.
class ModCollisionTest : public ChallengePlayTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because Throw needs the play field it builds.
        ChallengePlayTest::SetUp();
        fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(fruit->m_shape, nullptr);
        radius = static_cast<Vellum::ColSphere*>(fruit->m_shape)->m_radius;
        // Several tests put the centre 1 unit from a wall and expect contact, which holds only for
        // a radius above 1.
        ASSERT_GT(radius, 1.0f);
    }
    // The fruit's sphere at position with velocity against one shape; the normal written comes back.
    Vector3 Hit(const ModCollision::Shape& shape, Vector3 position, Vector3 velocity, bool isBomb = false)
    {
        // A fresh mod for each call, never activated, so shapes from earlier hits play no part.
        ModCollision mod("Walls");
        mod.AddShape(shape);
        fruit->m_position = position;
        // No step runs to carry the fruit's position over to its sphere, so both are set by hand;
        // otherwise the contact would be tested at the old place.
        fruit->m_shape->m_position = position;
        fruit->m_velocity = velocity;
        Vector3 normal(0.0f, 0.0f, 0.0f);
        EXPECT_FALSE(mod.Apply(fruit, isBomb, false, normal));
        return normal;
    }
    // Takes two points of the wall, not a centre and a direction. If the two are equal the line
    // has no direction, a case the centre-contact test uses on purpose.
    static ModCollision::Shape Line(Vector3 centre, Vector3 point, float friction, float maxSpeed,
                                    ModCollision::Direction direction = ModCollision::kAll)
    {
        ModCollision::Shape s;
        s.kind = ModCollision::kLine;
        s.centre = centre;
        s.directionPoint = point;
        s.friction = friction;
        s.maxSpeed = maxSpeed;
        s.direction = direction;
        return s;
    }
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

    Fruit* fruit = nullptr;
    float radius = 0.0f;
};

TEST_F(ModCollisionTest, LinesAreInfiniteAndStopOnlyTheDirectionTheyFace)
{
    // The two coordinates are a second point of the line: (100, 0)-(100, 50) is the wall x = 100.
    const ModCollision::Shape wall = Line(Vector3(100.0f, 0.0f, 0.0f), Vector3(100.0f, 50.0f, 0.0f), 1.0f, 100.0f);
    struct Case
    {
        const char* what;
        ModCollision::Direction direction;
        Vector3 position, velocity;
        bool pushed;
    };
    // At x = 99 the sphere reaches past the wall at 100 and is pushed back to 100 - radius. At 100
    // - radius - 1 a gap of 1 is left and nothing happens.
    const Case cases[] = {
        {"far above the two points", ModCollision::kAll, Vector3(100.0f - 1.0f, 900.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f),
         true},
        {"clear of the wall", ModCollision::kAll, Vector3(100.0f - radius - 1.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f),
         false},
        {"RIGHT stops a mover to the right", ModCollision::kRight, Vector3(99.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f),
         true},
        {"RIGHT lets a mover to the left through", ModCollision::kRight, Vector3(99.0f, 0.0f, 0.0f),
         Vector3(-4.0f, 0.0f, 0.0f), false},
        {"LEFT lets a mover to the right through", ModCollision::kLeft, Vector3(99.0f, 0.0f, 0.0f),
         Vector3(4.0f, 0.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        ModCollision::Shape shape = wall;
        shape.direction = c.direction;
        // Each case must count only its own bounce sound.
        log.Clear();
        Hit(shape, c.position, c.velocity);
        // An exact comparison works here, since without contact x keeps the very value it was
        // given.
        const bool pushed = fruit->m_position.x != c.position.x;
        EXPECT_EQ(pushed, c.pushed) << c.what;
        if (c.pushed)
        {
            EXPECT_NEAR(fruit->m_position.x, 100.0f - radius, 0.001f) << c.what << ": pushed out to touching";
            EXPECT_EQ(fruit->m_position.y, c.position.y) << c.what;
            EXPECT_EQ(Played("bounce-1") + Played("bounce-2") + Played("bounce-3"), 1u) << c.what;
        }
    }
}

TEST_F(ModCollisionTest, WallsWithoutFrictionOrSpeedStopTheEntityDead)
{
    Hit(Line(Vector3(0.0f, -100.0f, 0.0f), Vector3(1.0f, -100.0f, 0.0f), 0.0f, 100.0f), Vector3(0.0f, -99.0f, 0.0f),
        Vector3(3.0f, -8.0f, 0.0f));
    // The sideways speed of 3 is lost along with the fall of 8, so friction 0 holds the entity in
    // place and does not let it slide.
    EXPECT_EQ(fruit->m_velocity, Vector3(0.0f, 0.0f, 0.0f)) << "friction 0";

    // Full friction this time, so the stop can only come from the speed limit of 0.
    Hit(Line(Vector3(0.0f, -100.0f, 0.0f), Vector3(1.0f, -100.0f, 0.0f), 1.0f, 0.0f), Vector3(0.0f, -99.0f, 0.0f),
        Vector3(3.0f, -8.0f, 0.0f));
    EXPECT_EQ(fruit->m_velocity.Length(), 0.0f) << "maximum speed 0";
}

TEST_F(ModCollisionTest, ABombCollidesAsIfTwiceItsRadius)
{
    const ModCollision::Shape floor = Line(Vector3(0.0f, -100.0f, 0.0f), Vector3(1.0f, -100.0f, 0.0f), 1.0f, 100.0f);
    // 1.5 radii lies between the fruit's reach of one radius and the bomb's of two, so the same
    // start misses as a fruit and touches as a bomb.
    const Vector3 start(0.0f, -100.0f + radius * 1.5f, 0.0f);
    Hit(floor, start, Vector3(0.0f, -2.0f, 0.0f));
    EXPECT_EQ(fruit->m_position, start) << "a fruit 1.5 radii above the floor is clear";
    log.Clear();
    // The entity is still a fruit; the flag alone doubles the reach and selects the bomb's sound.
    Hit(floor, start, Vector3(0.0f, -2.0f, 0.0f), true);
    EXPECT_NEAR(fruit->m_position.y, -100.0f + 2.0f * radius, 0.001f);
    EXPECT_EQ(Played("bomb-bounce"), 1u);
}

TEST_F(ModCollisionTest, ASphereMirrorsAnIncomingEntityAndNeverSpeedsItUp)
{
    ModCollision::Shape ball;
    ball.kind = ModCollision::kSphere;
    ball.centre = Vector3(0.0f, 0.0f, 0.0f);
    ball.radius = 20.0f;
    ball.friction = 1.0f;
    // The centre starts 1 inside the touching distance of 20 + radius, straight to the right, so
    // the normal is +x and the speed of 6 comes back as 6 at full friction.
    const Vector3 normal = Hit(ball, Vector3(20.0f + radius - 1.0f, 0.0f, 0.0f), Vector3(-6.0f, 0.0f, 0.0f));
    EXPECT_NEAR(normal.x, 1.0f, 1e-5f);
    EXPECT_NEAR(fruit->m_position.x, 20.0f + radius, 0.001f);
    EXPECT_NEAR(fruit->m_velocity.x, 6.0f, 1e-4f);
    EXPECT_NEAR(fruit->m_velocity.y, 0.0f, 1e-4f);
}

TEST_F(ModCollisionTest, AHalfpipeSendsTheEntityOffAtItsFixedSpeed)
{
    ModCollision::Shape bowl;
    bowl.kind = ModCollision::kHalfpipe;
    bowl.centre = Vector3(0.0f, 0.0f, 0.0f);
    bowl.radius = 100.0f;
    // One speed is slow and one fast, to show that the exit speed does not depend on the speed of
    // arrival.
    for (const float speed : {1.0f, 30.0f})
    {
        // A fruit touches the bowl from inside, so its centre may be at most 100 - radius from the
        // middle; this start is 3 beyond that.
        Hit(bowl, Vector3(0.0f, -(100.0f - radius) - 3.0f, 0.0f), Vector3(0.0f, -speed, 0.0f));
        EXPECT_NEAR(fruit->m_velocity.Length(), ModCollision::kHalfpipeExitSpeed, 1e-4f) << speed;
        EXPECT_NEAR(fruit->m_position.y, -(100.0f - radius), 0.001f);
    }
    // Far outside and above the bowl's middle, x is still brought back to 100 - radius.
    Hit(bowl, Vector3(500.0f, 50.0f, 0.0f), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_NEAR(fruit->m_position.x, 100.0f - radius, 0.001f) << "x is held inside the bowl's rim";
}

TEST_F(ModCollisionTest, ContactAtAShapesVeryCentreLeavesNoNaN)
{
    ModCollision::Shape ball;
    ball.kind = ModCollision::kSphere;
    ball.radius = 20.0f;
    ball.friction = 1.0f;
    ModCollision::Shape bowl;
    bowl.kind = ModCollision::kHalfpipe;
    bowl.radius = 1.0f; // smaller than the fruit: every position touches
    const ModCollision::Shape degenerate = Line(Vector3(5.0f, 5.0f, 0.0f), Vector3(5.0f, 5.0f, 0.0f), 1.0f, 10.0f);
    for (const ModCollision::Shape& shape : {ball, bowl, degenerate})
    {
        // The fruit sits exactly on the shape's centre and does not move, so neither offset nor
        // velocity offers a direction for the normal, and dividing by that zero length would give
        // NaN.
        const Vector3 normal = Hit(shape, shape.centre, Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_TRUE(Finite(fruit->m_position) && Finite(fruit->m_velocity) && Finite(normal)) << int(shape.kind);
    }
}

TEST_F(ModCollisionTest, ADeadlyWallFailsTheChallenge)
{
    ModCollision::Shape wall = Line(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), 1.0f, 10.0f);
    wall.killOnTouch = true;
    ASSERT_NE(Control(), nullptr);
    // A start 5 clear of the line comes first, because the evaluation is not reset between the two
    // hits; it shows that the wall has to be touched to fail the challenge.
    Hit(wall, Vector3(0.0f, radius + 5.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(Control()->GetEvaluation(), ChallengeControl::kUndecided);
    Hit(wall, Vector3(0.0f, 1.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    EXPECT_EQ(Control()->GetEvaluation(), ChallengeControl::kFailed);
}
} // namespace
