// Bombs under a challenge's mods: held still, mega spins, normal projectile gravity, circling, the
// trampoline, stacking (with hostile stack sizes refused), ropes, the collision walls and the screen edges.
#include "tests/game/challengemode/challengetesting.h"
#include "tests/game/entities/bombtesting.h"

#include "engine/collision/colsphere.h"
#include "game/core/gamehelpers.h"
#include "game/entities/rope.h"

#include <cmath>
#include <limits>

namespace
{
using namespace Pulpstrike;

// Joins the bomb helpers to the challenge fixture and adds nothing of its own. Tests switch mods
// on with Activate or ActivateSimple, throw bombs and run frames. They never delete a mod they
// have handed over; Mods().Unload() is how they get rid of the active ones.
class BombChallengeTest : public PulpstrikeTest::BombPlayTestOn<PulpstrikeTest::ChallengePlayTest>
{
};

TEST_F(BombChallengeTest, HoldingModsKeepANewBombStillAndTheMegaBombSpinsSlowly)
{
    struct Case
    {
        const char* mod;
        int type;
        bool moving;
    };
    // The first two mods hold a new bomb still; MegaBomb, the last, leaves it moving and stays
    // active for the spin test after the loop.
    const Case cases[] = {{"FloatingFruit", kModTypeSimple, false}, {"windows", kModTypeWindows, false},
                          {"MegaBomb", kModTypeSimple, true}};
    for (const Case& c : cases)
    {
        // Clears the previous row's mod, so each is judged alone.
        Mods().Unload();
        Activate(new ModBase(c.type, c.mod));
        Bomb* bomb = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
        EXPECT_EQ(bomb->m_moving, c.moving) << c.mod;
    }
    int fastest = 0, widest = 0;
    // The spin is drawn at random, so sixty bombs with two axes each are sampled: every speed must
    // be at least 1 and the highest exactly 2.
    for (int i = 0; i < 60; ++i)
    {
        Bomb* bomb = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
        for (int axis = 0; axis < 2; ++axis)
        {
            EXPECT_GE(bomb->m_spinSpeed[axis], 1);
            fastest = std::max<int>(fastest, bomb->m_spinSpeed[axis]);
            widest = std::max<int>(widest, bomb->m_spinAngle[axis]);
        }
    }
    EXPECT_EQ(fastest, 2) << "a mega bomb spins at 1 or 2";
    EXPECT_LE(widest, 118);
}

TEST_F(BombChallengeTest, NormalGravityIsPlainProjectileMotionWithoutGrowth)
{
    ActivateSimple("BombGravityNormal");
    Bomb* bomb = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, -2.0f, 0.0f));
    const float t = 1.0f / 60.0f;
    Run(t);
    // Speeds are in units per frame at 60 frames a second, so a speed of 1 moves the bomb 1 unit
    // in a step of 1/60 s.
    EXPECT_NEAR(bomb->m_position.x, 1.0f, 1e-4f);
    // The usual v t + g t² / 2 with g = -12, scaled by 60: -2 - 0.1 = -2.1.
    EXPECT_NEAR(bomb->m_position.y, (-2.0f * t - 6.0f * t * t) * 60.0f, 1e-4f);
    // -2 - 12/60 = -2.2.
    EXPECT_NEAR(bomb->m_velocity.y, -2.2f, 1e-4f);
    EXPECT_FLOAT_EQ(bomb->m_gravity.y, -12.0f) << "no growth";
}

TEST_F(BombChallengeTest, ACirclingBombTurnsAboutTheCentreByItsXSpeedInRadiansPerSecond)
{
    Activate(new ModCircleVelocity("circle", Vector3(10.0f, 20.0f, 0.0f)));
    // The bomb starts 50 to the right of the centre (10, 20). Its x speed is read as an angle,
    // here a quarter turn per second.
    Bomb* bomb = ThrowBomb(Vector3(60.0f, 20.0f, 0.0f), Vector3(3.14159265f / 2.0f, 0.0f, 0.0f));
    // Ten steps of 0.1 s make one second, so the bomb ends a quarter turn on, 50 above the centre
    // at (10, 70).
    Run(0.1f, 10);
    EXPECT_NEAR(bomb->m_position.x, 10.0f, 0.05f);
    EXPECT_NEAR(bomb->m_position.y, 70.0f, 0.05f);
    EXPECT_TRUE(Alive(bomb));

    // The first circle has to go, or its valid centre would still be active beside the broken one.
    Mods().Unload();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Activate(new ModCircleVelocity("lost", Vector3(nan, 0.0f, 0.0f)));
    Bomb* other = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f));
    Run(0.1f);
    EXPECT_TRUE(std::isfinite(other->m_position.x) && std::isfinite(other->m_position.y))
        << "a centre that is no number is refused";
}

TEST_F(BombChallengeTest, TheTrampolineBouncesAFallingBombOffTheFloorAndTheMegaBombMoreGently)
{
    struct Case
    {
        bool mega;
        float y;
        float fall;
        float rise;
        const char* sound;
    };
    // At the same falling speed of 12, the plain bomb comes back at full speed and the mega bomb
    // at 9.5, each with its own sound.
    const Case cases[] = {{false, -100.0f, -12.0f, 12.0f, "bomb-bounce"}, {true, -120.0f, -12.0f, 9.5f, "megabomb-bounce"}};
    for (const Case& c : cases)
    {
        Mods().Unload();
        ActivateSimple("trampoline");
        if (c.mega)
        {
            ActivateSimple("MegaBomb");
        }
        // Sounds are counted from the log, so it starts empty for each case.
        log.Clear();
        // Radius 30: 2 x 30 (1.2 x 30 for a mega bomb) below its centre is past the floor at -148.
        Bomb* bomb = ThrowBomb(Vector3(0.0f, c.y, 0.0f), Vector3(0.0f, c.fall, 0.0f));
        // With its motion switched off and a step of 0.0001 s, the speed read back is the bounce's
        // alone.
        bomb->SetMoving(false);
        Run(0.0001f);
        EXPECT_NEAR(bomb->m_velocity.y, c.rise, 1e-3f) << c.sound;
        EXPECT_EQ(Played(c.sound), 1u) << c.sound;
        // At y 50 even 2 x 30 below the centre is only -10, well above the floor.
        Bomb* high = ThrowBomb(Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f, -3.0f, 0.0f));
        high->SetMoving(false);
        Run(0.0001f);
        EXPECT_FLOAT_EQ(high->m_velocity.y, -3.0f) << "above the floor it falls on";
        // Both bombs go before the next case, so they cannot meet its bombs.
        bomb->Kill();
        high->Kill();
    }
}

TEST_F(BombChallengeTest, AStackedBombLandsOnTheFruitBelowOrRestsOnTheFloorAndRefusesHostileSizes)
{
    ActivateSimple("BombPushOff"); // fruit would push the bomb off their column otherwise
    ModBase* stack = ActivateSimple("FruitStack");
    // The stack size is the mod's m_point.x. The test writes it through the pointer, which stays
    // good as long as the mod is not unloaded.
    stack->m_point.x = 20.0f;
    Bomb* bomb = ThrowBomb(Vector3(0.0f, -40.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    // Registering stamps the entities in call order, and the stack goes by those stamps; swapping
    // this call with the fruit's would change which of the two is the later one.
    RegisterEntityId(bomb, 0, 0);
    Fruit* fruit = Throw(kApple, Vector3(0.0f, -60.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    fruit->SetMoving(false);
    RegisterEntityId(fruit, 0, 0); // thrown later: a greater stamp
    Run(1.0f / 60.0f);
    // -60 + 30 = -30, so the bomb is lifted from -40 to its place on the fruit, and its fall is
    // stopped.
    EXPECT_FLOAT_EQ(bomb->m_position.y, -60.0f + 1.5f * 20.0f) << "on the fruit, 1.5 stack sizes up";
    EXPECT_EQ(bomb->m_velocity.y, 0.0f);

    // Thrown at x 100, away from the first column, so there is nothing below it but the floor. It
    // starts at -110 and is lifted to -80 - 20 = -100.
    Bomb* floor = ThrowBomb(Vector3(100.0f, -110.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f));
    Run(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(floor->m_position.y, -100.0f) << "rests at -80 less the stack size";
    EXPECT_EQ(floor->m_velocity.y, 0.0f);

    // Zero, negative, not a number, infinite, and finite but huge: only a finite result is asked
    // for, not a particular place.
    for (const float hostile : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(),
                                std::numeric_limits<float>::infinity(), 1e30f})
    {
        stack->m_point.x = hostile;
        Bomb* other = ThrowBomb(Vector3(-100.0f, -95.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f));
        Run(1.0f / 60.0f);
        EXPECT_TRUE(std::isfinite(other->m_position.y)) << hostile;
        EXPECT_TRUE(std::isfinite(other->m_velocity.y)) << hostile;
        other->Kill();
    }
}

TEST_F(BombChallengeTest, ARopesModHangsTheBombOnARopeThatItThenFollows)
{
    RopeSettings settings;
    settings.startOffset = 60.0f;
    settings.ropeLength = 60.0f;
    Activate(new ModRopes("ropes", settings));
    // The last argument delays the launch by 0.01 s. The first Run of 0.02 s carries the bomb past
    // it, and the rope is made then.
    Bomb* bomb = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f), 0.01f);
    Run(0.02f);
    ASSERT_NE(bomb->m_rope, nullptr) << "made at the launch";
    // The anchor is startOffset above the bomb's place at the launch, 0 + 60; the tolerance covers
    // the little it has moved by then.
    EXPECT_NEAR(bomb->m_rope->GetAnchor().y, 60.0f, 0.5f);
    Run(1.0f / 60.0f, 30);
    // Exact equality is intended: the bomb takes its position from the rope's end and no longer
    // flies by its own speed.
    EXPECT_EQ(bomb->m_position, bomb->m_rope->GetEndPosition());
    EXPECT_GT(bomb->m_position.y, -60.0f) << "held up by the rope";
    // Applying the mods a second time must leave the bomb hanging on a rope, not without one.
    bomb->ApplyChallengeMods(bomb->m_position, true);
    EXPECT_NE(bomb->m_rope, nullptr) << "a new rope in place of the old";
}

TEST_F(BombChallengeTest, TheCollisionWallsPushABombInPlayButNotAHarmlessOne)
{
    auto* walls = new ModCollision("walls");
    // A ball of radius 10 at the origin. Both bombs start 20 from its centre, one on either side,
    // near enough for a bomb of radius 30 to overlap it.
    ModCollision::Shape ball;
    ball.kind = ModCollision::kSphere;
    ball.centre = Vector3(0.0f, 0.0f, 0.0f);
    ball.radius = 10.0f;
    walls->AddShape(ball);
    Activate(walls);
    Bomb* bomb = ThrowBomb(Vector3(20.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Bomb* menu = ThrowBomb(Vector3(-20.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Being a menu item is what makes a bomb harmless here, even with an empty callback.
    menu->SetMenuItem(Bomb::MenuSliceCallback(), nullptr);
    menu->SetMoving(false);
    // Neither bomb moves by itself and the step is tiny, so any shift in x comes from the wall.
    bomb->SetMoving(false);
    Run(0.0001f);
    EXPECT_GT(bomb->m_position.x, 20.5f) << "pushed out of the ball";
    EXPECT_FLOAT_EQ(menu->m_position.x, -20.0f);
}

TEST_F(BombChallengeTest, KeptOnScreenABombIsSteeredBackFromTheSidesOrBouncesOffThem)
{
    ActivateSimple("BombKeepOnScreen");
    const float w = GetScreenWidth();
    // Still on screen, but close to the left edge at -0.5 w; the middle bomb shows that the
    // steering works only near the sides.
    Bomb* left = ThrowBomb(Vector3(-0.45f * w, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Bomb* middle = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Called directly instead of through Run, so that just this step's effect on the speed is
    // seen.
    left->UpdateAnimation(0.5f);
    middle->UpdateAnimation(0.5f);
    // Positive, so the bomb is steered back to the right.
    EXPECT_FLOAT_EQ(left->m_velocity.x, 8.0f);
    EXPECT_FLOAT_EQ(middle->m_velocity.x, 0.0f);

    // Added while BombKeepOnScreen is still active; with both on, a bomb past the edge is turned
    // round at its own speed: 4 becomes -4.
    ActivateSimple("BouncyWalls");
    Bomb* out = ThrowBomb(Vector3(w / 2.0f + 10.0f, 0.0f, 0.0f), Vector3(4.0f, 0.0f, 0.0f));
    out->UpdateAnimation(0.5f);
    EXPECT_FLOAT_EQ(out->m_velocity.x, -4.0f);
}
} // namespace

namespace
{
// A long random run with no expected positions, only the rule that every living bomb keeps a
// finite position and speed, whatever values the mods hold.
TEST_F(BombChallengeTest, BombsMadeCutAndKilledAtRandomUnderHostileModTablesStayFiniteFor10000Frames)
{
    // A fixed seed, so that a failure comes back at the same frame.
    Vellum::Math::Random random(1234);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const float hostile[] = {0.0f, -1.0f, nan, inf, -inf, 1e30f, 20.0f};
    const auto pick = [&] { return hostile[random.GetRandom(sizeof(hostile) / sizeof(hostile[0]))]; };
    // Spreads evenly around zero: any(300) draws from 0 to 600 and takes 300 off.
    const auto any = [&](float range) { return random.GetRandomFloat(2.0f * range) - range; };
    std::vector<Bomb*> bombs;
    for (int frame = 0; frame < 10000; ++frame)
    {
        // A new set of mods every 500 frames, twenty in all. The bombs live on across the change,
        // so some meet mods they were not thrown under.
        if (frame % 500 == 0)
        {
            Mods().Unload();
            for (const char* name : {"MegaBomb", "trampoline", "BombGravityNormal", "BombKeepOnScreen", "BouncyWalls",
                                     "FloatingFruit", "BombPushOff"})
            {
                // Each mod has one chance in three, so sets range from none to all seven.
                if (random.GetRandom(3) == 0)
                {
                    ActivateSimple(name);
                }
            }
            if (random.GetRandom(3) == 0)
            {
                ActivateSimple(random.GetRandom(2) == 0 ? "FruitStack" : "FruitSuperStack")->m_point.x = pick();
            }
            if (random.GetRandom(4) == 0)
            {
                Activate(new ModCircleVelocity("circle", Vector3(pick(), pick(), 0.0f)));
            }
            if (random.GetRandom(4) == 0)
            {
                RopeSettings settings;
                settings.startOffset = pick();
                settings.ropeLength = pick();
                settings.startOffsetAngle = pick();
                Activate(new ModRopes("ropes", settings));
            }
        }
        // Of ten values, 0 to 2 throw a bomb, 3 slices one, 4 kills one, and the rest just let the
        // frame run. With 40 bombs alive, no more are thrown.
        const int action = int(random.GetRandom(10));
        if (action < 3 && bombs.size() < 40)
        {
            bombs.push_back(ThrowBomb(Vector3(any(300.0f), any(200.0f), 0.0f), Vector3(any(12.0f), any(12.0f), 0.0f),
                                      random.GetRandom(2) == 0 ? 0.0f : random.GetRandomFloat(0.5f)));
            // The stacking mods compare stamps, so each bomb gets one.
            RegisterEntityId(bombs.back(), 0, 0);
        }
        else if (action == 3 && !bombs.empty())
        {
            Bomb* bomb = bombs[random.GetRandom(u32(bombs.size()))];
            bomb->Slice(random.GetRandom(2) == 0 ? bomb : nullptr, 0, 0, nullptr);
        }
        else if (action == 4 && !bombs.empty())
        {
            // The pointer stays in the vector for now; the sweep after Run drops it.
            bombs[random.GetRandom(u32(bombs.size()))]->Kill();
        }
        // About one frame in eight has no length at all, which catches any division by the time
        // step.
        const float dt = random.GetRandom(8) == 0 ? 0.0f : random.GetRandomFloat(0.1f);
        Run(dt);
        // Dead bombs must be dropped in the frame they die: the actor manager may hand the same
        // object out for a later throw, and a stale pointer would then name a different bomb.
        std::vector<Bomb*> live;
        for (Bomb* bomb : bombs)
        {
            if (!Alive(bomb))
            {
                continue;
            }
            // Stops at the first bad bomb, before its values spread, and prints all that is needed
            // to find the mod at fault.
            ASSERT_TRUE(std::isfinite(bomb->m_position.x) && std::isfinite(bomb->m_position.y) &&
                        std::isfinite(bomb->m_velocity.x) && std::isfinite(bomb->m_velocity.y))
                << "frame " << frame << " pos " << bomb->m_position.x << "," << bomb->m_position.y << " vel "
                << bomb->m_velocity.x << "," << bomb->m_velocity.y << " grav " << bomb->m_gravity.y << " rope "
                << (bomb->m_rope != nullptr) << " exploded " << bomb->IsExploded() << " mods " << [&] {
                       // Builds the list of active mods with their m_point.x; the message is only
                       // put together when the assertion fails.
                       std::string names;
                       for (const ModBase* m : Mods().GetActiveMods())
                       {
                           names += std::string(m->GetName()) + "=" + std::to_string(m->m_point.x) + " ";
                       }
                       return names;
                   }();
            live.push_back(bomb);
        }
        bombs = live;
    }
}
} // namespace
