// The rope's physics without drawing: a mass's step, a spring's pull, the limit plane, the 1 ms steps a frame
// runs, how a rope is built and hangs, hits, retracts and bad lengths.
#include "engine/math/random.h"
#include "game/entities/mass.h"
#include "game/entities/rope.h"
#include "game/entities/ropesimulation.h"
#include "game/entities/spring.h"
#include "tests/support/reportcapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace Pulpstrike;

namespace
{
// Runs the rope's physics from its smallest part upwards. The first tests drive a Mass, a Spring
// and a bare RopeSimulation by hand, in the order a step needs: Init resets the forces and takes
// up the timed one, Solve adds the rest, Simulate moves the masses. The later tests go through
// Rope, whose Update splits a frame into such steps, and read the results back from its masses,
// springs and connection point. Several start from HangingRope, and RunFor passes time in equal
// frames.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void RunFor(Rope& rope, float seconds, float dt)
{
    // Runs whole frames, so 1 s at 0.03 takes 34 of them, 1.02 s. The 1e-5 keeps a sum of dt that
    // rounds to just under the target from adding one more.
    for (float t = 0.0f; t < seconds - 1e-5f; t += dt)
    {
        rope.Update(dt);
    }
}

// The pinata's rope: 280 long, hanging straight down from (0, 100).
std::unique_ptr<Rope> HangingRope()
{
    // The masses start 28 apart, which is also the rest length, so the springs begin unstretched
    // and the last mass lies at -152, not at -180.
    return std::make_unique<Rope>(Vector3(0.0f, 100.0f, 0.0f), Vector3(0.0f, -180.0f, 0.0f), 280.0f);
}
} // namespace

TEST(RopeMass, GathersItsTimedForceAndStepsVelocityBeforePosition)
{
    Mass mass(2.0f);
    mass.velocity = Vector3(5.0f, 0.0f, 0.0f);
    mass.SetTimedForce(Vector3(4.0f, 0.0f, 0.0f), 0.75f);
    EXPECT_EQ(mass.velocity, Vector3(0.0f, 0.0f, 0.0f)) << "a timed force stops the mass";
    // Init has to come before ApplyForce: it resets the force and loads the timed one, so a later
    // call would lose the (0, -2). The sum here is (4, -2).
    mass.Init();
    mass.ApplyForce(Vector3(0.0f, -2.0f, 0.0f));
    mass.Simulate(0.5f);
    // v = (4, -2) / 2 x 0.5; the position takes the new velocity.
    EXPECT_EQ(mass.velocity, Vector3(1.0f, -0.5f, 0.0f));
    EXPECT_EQ(mass.position, Vector3(0.5f, -0.25f, 0.0f));
    EXPECT_FLOAT_EQ(mass.timedForce.duration, 0.25f);
    mass.Simulate(0.5f); // the force gathered last stays until the next Init
    mass.Init();
    EXPECT_EQ(mass.force, Vector3(0.0f, 0.0f, 0.0f)) << "the timed force has run out";
}

TEST(RopeSpring, PullsWhenStretchedOnlyAndDampsTheRelativeVelocity)
{
    struct Case
    {
        const char* what;
        Vector3 p1, p2, v1, v2;
        Vector3 force1; // on the first mass; the second gets its opposite
    };
    // The pull is k times the stretch: at distance 3 with a rest length of 1, 1000 x 2 = 2000
    // towards the other mass. Friction is 0.1 times the first mass's velocity relative to the
    // second and acts on a slack spring too: in the last case 0 - (-20) = 20 gives -2.
    const Case cases[] = {
        {"stretched by 2 along x", {5, 0, 0}, {2, 0, 0}, {}, {}, {-2000, 0, 0}},
        {"stretched by 3 along y", {0, 0, 0}, {0, 4, 0}, {}, {}, {0, 3000, 0}},
        {"compressed: no push", {0.5f, 0, 0}, {0, 0, 0}, {}, {}, {0, 0, 0}},
        {"compressed and moving apart: friction only", {0.5f, 0, 0}, {0, 0, 0}, {10, 0, 0}, {}, {-1, 0, 0}},
        {"on one point: friction only, no NaN", {1, 1, 1}, {1, 1, 1}, {0, 0, 0}, {0, -20, 0}, {0, -2, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Mass a(1.0f);
        Mass b(1.0f);
        a.position = c.p1;
        b.position = c.p2;
        a.velocity = c.v1;
        b.velocity = c.v2;
        a.Init();
        b.Init();
        Spring spring(&a, &b, 1000.0f, 1.0f, 0.1f);
        spring.Solve();
        ExpectNear(a.force, c.force1, 1e-3f);
        ExpectNear(b.force, -c.force1, 1e-3f);
    }
}

TEST(RopeSimulationLimit, PushesTheLastMassBackPastThePlaneOnly)
{
    struct Case
    {
        const char* what;
        bool on;
        float repulsion, absorption, y, vy;
        float forceY; // on the last mass, gravity and springs off
    };
    // The force is the repulsion times the distance from the plane at 120, and its sign picks the
    // side it acts on: negative above, positive below. So 10 above gives -100 x 10 = -1000, and 10
    // below gives 50 x 10 = 500. Absorption works against the velocity: -2 x -3 = 6.
    const Case cases[] = {
        {"off", false, -100, 0, 130, 0, 0},
        {"10 above, pushed down 100 per unit", true, -100, 0, 130, 0, -1000},
        {"below the plane: nothing", true, -100, 0, 110, 0, 0},
        {"absorption against a falling mass", true, -100, 2, 125, -3, 6 - 500},
        {"a positive repulsion holds it above instead", true, 50, 0, 110, 0, 500},
        {"positive, above the plane: nothing", true, 50, 0, 130, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RopeSimulation sim(2, 0.01f, 0.0f, 1.0f, 0.0f, Vector3(0, 0, 0), 0.0f, c.repulsion, c.absorption, 120.0f);
        sim.SetLimit(c.on);
        Mass& last = *sim.GetMass(1);
        last.position = Vector3(0.0f, c.y, 0.0f);
        last.velocity = Vector3(0.0f, c.vy, 0.0f);
        sim.Init();
        sim.Solve();
        EXPECT_NEAR(last.force.y, c.forceY, 1e-3f);
        EXPECT_EQ(sim.GetMass(0)->force, Vector3(0.0f, 0.0f, 0.0f)) << "only the last mass";
        sim.Release();
    }
}

TEST(RopeSimulationStep, GravityAndAirFrictionActOnEveryMassAndTheFirstFollowsTheConnection)
{
    RopeSimulation sim(3, 0.5f, 0.0f, 1.0f, 0.0f, Vector3(0, -10, 0), 0.001f, -100.0f, 0.0f, 120.0f);
    sim.GetMass(1)->velocity = Vector3(20.0f, 0.0f, 0.0f); // fast enough for air friction
    sim.GetMass(2)->velocity = Vector3(6.0f, 3.0f, 0.0f);  // |x| + |y| of 9: too slow
    sim.SetConnectionPosition(Vector3(1.0f, 2.0f, 3.0f));
    sim.SetConnectionVelocity(Vector3(10.0f, 0.0f, 0.0f));
    sim.Init();
    sim.Solve();
    EXPECT_EQ(sim.GetMass(0)->force, Vector3(0.0f, -5.0f, 0.0f));
    // Drag runs against the velocity and grows with the cube of the speed: 20 x 400 x 0.001 = 8.
    // Gravity adds 0.5 x -10 = -5.
    ExpectNear(sim.GetMass(1)->force, Vector3(-20.0f * 400.0f * 0.001f, -5.0f, 0.0f), 1e-4f);
    EXPECT_EQ(sim.GetMass(2)->force, Vector3(0.0f, -5.0f, 0.0f));
    sim.Simulate(0.1f);
    // The connection moves by its own velocity, 1 + 10 x 0.1 = 2, and the first mass is pinned to
    // it, so the gravity gathered on that mass does not move it.
    EXPECT_EQ(sim.GetConnectionPosition(), Vector3(2.0f, 2.0f, 3.0f));
    EXPECT_EQ(sim.GetMass(0)->position, sim.GetConnectionPosition());
    EXPECT_EQ(sim.GetMass(0)->velocity, Vector3(10.0f, 0.0f, 0.0f));
    sim.Release();
    sim.Release(); // a second release frees nothing twice
}

TEST(Rope, IsBuiltAlongTheLineWithItsOwnRestLengthAndALoadedTuggedEnd)
{
    const Vector3 anchor(10.0f, 50.0f, -2.0f);
    const Vector3 end(110.0f, 50.0f, -2.0f);
    const Rope shortRope(anchor, end, 100.0f);
    const Rope longRope(anchor, end, 280.0f);
    const RopeSimulation& sim = shortRope.GetSimulation();
    ASSERT_EQ(sim.GetMassCount(), 10);
    // Mass i lies i tenths of the way along the line, so the last one is at 10 + 10 x 9 = 100, a
    // tenth short of the given end.
    for (int i = 0; i < 10; ++i)
    {
        EXPECT_EQ(sim.GetMass(i)->position, Vector3(10.0f + 10.0f * float(i), 50.0f, -2.0f)) << i;
        EXPECT_FLOAT_EQ(sim.GetMass(i)->m, i == 9 ? 0.1f : 0.01f) << i;
    }
    EXPECT_EQ(shortRope.GetEndPosition(), Vector3(100.0f, 50.0f, -2.0f)) << "nine tenths of the way";
    EXPECT_EQ(sim.GetConnectionPosition(), anchor);
    EXPECT_EQ(shortRope.GetLastMass()->timedForce.force, Vector3(0.0f, -100.0f, 0.0f));
    EXPECT_FLOAT_EQ(shortRope.GetLastMass()->timedForce.duration, 0.5f);
    EXPECT_FALSE(sim.IsLimitOn());
    EXPECT_FLOAT_EQ(sim.GetLimitPlane(), 120.0f);
    // Each rope rests at its own length / 10, whichever was made first.
    EXPECT_FLOAT_EQ(sim.GetSpring(0)->restLength, 10.0f);
    // Ten masses are joined by nine springs, so 8 is the last index; 280 / 10 = 28.
    EXPECT_FLOAT_EQ(longRope.GetSimulation().GetSpring(8)->restLength, 28.0f);
    EXPECT_FLOAT_EQ(sim.GetSpring(0)->k, 1000.0f);
    EXPECT_FLOAT_EQ(sim.GetSpring(0)->friction, 0.1f);
}

TEST(Rope, AFrameRunsOneMillisecondStepsCoveringItsTimeBetweenOneAndThirtyFour)
{
    struct Case
    {
        float dt;
        int steps;
    };
    // The time is rounded up to whole milliseconds and then held to 1 to 34 steps: 1/60 s is 16.7
    // ms and takes 17. A frame of 0.1 s therefore simulates only 34 ms, and a zero or negative one
    // still simulates 1 ms.
    const Case cases[] = {{0.0f, 1}, {-0.5f, 1}, {0.001f, 1}, {0.0025f, 3}, {1.0f / 60.0f, 17}, {0.02f, 20},
                          {0.1f, 34}, {1.0f, 34}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.dt);
        const std::unique_ptr<Rope> rope = HangingRope();
        rope->Update(c.dt);
        // The start tug's half second counts down by 1 ms a step.
        EXPECT_NEAR(rope->GetLastMass()->timedForce.duration, 0.5f - 0.001f * float(c.steps), 1e-5f);
    }
}

TEST(Rope, AHorizontalRopeFallsWithItsEndTuggedDownAndSwingsStablyOnItsSprings)
{
    const Vector3 anchor(-100.0f, 60.0f, 0.0f);
    Rope rope(anchor, Vector3(100.0f, 60.0f, 0.0f), 200.0f);
    rope.Update(1.0f / 60.0f);
    const RopeSimulation& sim = rope.GetSimulation();
    for (int i = 1; i < 10; ++i)
    {
        EXPECT_LT(sim.GetMass(i)->position.y, 60.0f) << i;
    }
    EXPECT_EQ(sim.GetMass(0)->position, anchor) << "the top stays at the anchor";
    // Thirty frames of 17 steps are 510 ms, enough to use up the 500 ms tug.
    RunFor(rope, 0.5f, 1.0f / 60.0f);
    EXPECT_LE(rope.GetLastMass()->timedForce.duration, 0.0f) << "the tug lasts half a second";
    // It swings on, little damped, but stays stable: the load never climbs back above where it started, and
    // nine springs of 20, stretched a little by the weight below them, keep it about 180 from the anchor.
    for (int frame = 0; frame < 600; ++frame)
    {
        rope.Update(1.0f / 60.0f);
        const Vector3 end = rope.GetEndPosition();
        ASSERT_LT(end.y, 60.0f) << "frame " << frame;
        const float reach = (end - anchor).Length();
        ASSERT_GT(reach, 178.0f) << "frame " << frame;
        ASSERT_LT(reach, 190.0f) << "frame " << frame;
    }
}

TEST(Rope, AHitPushesTheEndForATenthOfASecondScaledByItsClampedStrength)
{
    struct Case
    {
        const char* what;
        Vector3 direction;
        int strength;
        float scale;
        Vector3 unitDirection;
    };
    const Vector3 none(0.0f, 0.0f, 0.0f);
    // The scale is (strength + 6) / 16, with the strength first held to 0 to 20: 10 gives 16 / 16
    // = 1, and 25 gives 26 / 16. Only the way the direction points counts: (3, 4) becomes (0.6,
    // 0.8).
    const Case cases[] = {
        {"strength 0", {0, 3, 0}, 0, 6.0f / 16.0f, {0, 1, 0}},
        {"strength 10", {3, 4, 0}, 10, 1.0f, {0.6f, 0.8f, 0}},
        {"strength 20", {-1, 0, 0}, 20, 26.0f / 16.0f, {-1, 0, 0}},
        {"25 acts as 20", {-1, 0, 0}, 25, 26.0f / 16.0f, {-1, 0, 0}},
        {"negative acts as 0", {0, -2, 0}, -4, 6.0f / 16.0f, {0, -1, 0}},
        {"no direction: the side push only", none, 10, 1.0f, none},
        {"a direction that is not finite: the side push only", {NAN, 1, 0}, 10, 1.0f, none},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Rope> rope = HangingRope();
        // One frame first, so that the end is moving and the start tug still running; the checks
        // below then show that a hit replaces the tug and stops the mass.
        rope->Update(1.0f / 60.0f);
        // The side push from the next two numbers of the shared generator, the first for y.
        Vellum::Math::Random copy = Vellum::Math::GetGlobalRandom();
        // Drawn from a copy, since drawing from the shared generator would advance it and Hit
        // would get the two numbers after these.
        const float r1 = copy.GetRandomFloat(1.0f);
        const float r2 = copy.GetRandomFloat(1.0f);
        Vector3 side(r2 - 0.5f, r1 - 0.5f, 0.0f);
        side.Normalise();
        rope->Hit(c.direction, c.strength);
        const Mass& end = *rope->GetLastMass();
        // The two parts are added without normalising the sum, so with a direction its size lies
        // between 400 - 280 = 120 and 400 + 280 = 680 before scaling.
        ExpectNear(end.timedForce.force, (c.unitDirection * 400.0f + side * 280.0f) * c.scale, 1e-3f);
        EXPECT_FLOAT_EQ(end.timedForce.duration, 0.1f);
        EXPECT_EQ(end.velocity, none);
        rope->Update(0.1f);
        EXPECT_TRUE(IsFinite(rope->GetEndPosition()));
    }
}

TEST(Rope, ARetractRaisesTheTopByItsLengthOverASecondAndLeavesItThere)
{
    // A frame of 0.03 s does not divide the second, so the rise must stop at the full length
    // instead of overshooting. One of 0.1 s is past the 34 ms a frame simulates, yet the top must
    // still finish its rise in a second.
    for (float dt : {1.0f / 60.0f, 0.1f, 0.03f})
    {
        SCOPED_TRACE(dt);
        const std::unique_ptr<Rope> rope = HangingRope();
        rope->EnableLimit();
        rope->Update(dt);
        // The length of the argument does not matter: (0, 5, 0) pulls the end up with 200, and the
        // top rises by the rope's 280, from 100 to 380.
        rope->Retract(Vector3(0.0f, 5.0f, 0.0f));
        const Mass& end = *rope->GetLastMass();
        EXPECT_FLOAT_EQ(end.m, 0.01f) << "the load is gone";
        EXPECT_FALSE(rope->GetSimulation().IsLimitOn());
        EXPECT_EQ(end.timedForce.force, Vector3(0.0f, 200.0f, 0.0f));
        EXPECT_FLOAT_EQ(end.timedForce.duration, 1.0f);
        rope->Update(dt);
        EXPECT_EQ(rope->GetTopPosition(), Vector3(0.0f, 100.0f, 0.0f)) << "the first update leaves it";
        RunFor(*rope, 1.0f, dt);
        EXPECT_NEAR(rope->GetTopPosition().y, 380.0f, 1e-3f);
        RunFor(*rope, 2.0f, dt);
        EXPECT_NEAR(rope->GetTopPosition().y, 380.0f, 1e-3f) << "it stays";
        EXPECT_TRUE(IsFinite(rope->GetEndPosition()));
    }
}

TEST(Rope, AScheduledRetractStartsWhenItsDelayRunsOutAndNoDelaySchedulesNone)
{
    const std::unique_ptr<Rope> rope = HangingRope();
    // Three frames of 0.1 leave 0.05 of the delay, so the fourth runs it out and drops the load.
    // The top first moves in the fifth, by 280 x 0.1 = 28, to 128.
    rope->SetRetract(0.35f, Vector3(0.0f, 1.0f, 0.0f));
    for (int frame = 0; frame < 3; ++frame)
    {
        rope->Update(0.1f);
        EXPECT_FLOAT_EQ(rope->GetLastMass()->m, 0.1f) << "still loaded after frame " << frame;
    }
    rope->Update(0.1f);
    EXPECT_FLOAT_EQ(rope->GetLastMass()->m, 0.01f);
    EXPECT_EQ(rope->GetTopPosition(), Vector3(0.0f, 100.0f, 0.0f));
    rope->Update(0.1f);
    EXPECT_NEAR(rope->GetTopPosition().y, 128.0f, 1e-3f);

    const std::unique_ptr<Rope> kept = HangingRope();
    kept->SetRetract(0.2f, Vector3(0.0f, 1.0f, 0.0f));
    // The second call replaces the pending delay of 0.2, which the 1 s run below would otherwise
    // have used up, leaving a mass of 0.01.
    kept->SetRetract(0.0f, Vector3(0.0f, 1.0f, 0.0f));
    RunFor(*kept, 1.0f, 0.1f);
    EXPECT_FLOAT_EQ(kept->GetLastMass()->m, 0.1f) << "a delay of 0 cancels";
}

TEST(Rope, WithTheLimitOnTheEndCannotStayAboveThePlane)
{
    // Hung from above the plane, the end would rest at about 150; the limit holds it lower.
    const Vector3 anchor(0.0f, 400.0f, 0.0f);
    // Nine springs of 28 reach 252 down from 400, to 148 before the load stretches them, which is
    // above the plane at 120.
    Rope free(anchor, Vector3(0.0f, 120.0f, 0.0f), 280.0f);
    Rope limited(anchor, Vector3(0.0f, 120.0f, 0.0f), 280.0f);
    limited.EnableLimit();
    RunFor(free, 5.0f, 1.0f / 60.0f);
    RunFor(limited, 5.0f, 1.0f / 60.0f);
    EXPECT_GT(free.GetEndPosition().y, 140.0f);
    // The limit is a force working against the springs, not a clamp, so the two ends are compared
    // with each other and not with the plane.
    EXPECT_LT(limited.GetEndPosition().y, free.GetEndPosition().y - 2.0f);
}

TEST(Rope, ALengthThatIsNegativeOrNotFiniteIsLoggedAndTakenAsZero)
{
    for (float length : {-5.0f, NAN, INFINITY})
    {
        SCOPED_TRACE(length);
        VellumTest::ReportCapture log;
        // The capture above must exist before this line, because it is the constructor that logs.
        Rope rope(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -100.0f, 0.0f), length);
        EXPECT_TRUE(log.MessageContains("Rope::Rope> the length")) << log.Output();
        EXPECT_FLOAT_EQ(rope.GetSimulation().GetSpring(0)->restLength, 0.0f);
        // A retract of a rope of length 0 has no height to cover, and springs with no rest length
        // draw the masses together; neither may lead to a NaN. The 2 s run outlasts the retract's
        // one second.
        rope.Retract(Vector3(0.0f, 1.0f, 0.0f));
        RunFor(rope, 2.0f, 1.0f / 30.0f);
        EXPECT_TRUE(IsFinite(rope.GetEndPosition()));
        EXPECT_TRUE(IsFinite(rope.GetTopPosition()));
    }
}
