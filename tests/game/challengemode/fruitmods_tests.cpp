// Fruit under the challenge mods: the keepy-uppy bounces, the trampoline, stacking, circling, the balloon and
// rope at the launch, the snake's next fruit, the mega fruit's split, a bomb turned into fruit, and mod tables
// with hostile values that must never put a fruit off the field as NaN.
#include "tests/game/challengemode/challengetesting.h"

#include "engine/collision/colsphere.h"
#include "game/core/gamehelpers.h"
#include "game/entities/balloon.h"
#include "game/entities/bomb.h"
#include "game/entities/fruitray.h"
#include "game/entities/fruitrotation.h"
#include "game/entities/jiblet.h"
#include "game/entities/rope.h"
#include "game/utils/particlemanager.h"
#include "tests/game/builddatamount.h"

#include <cmath>
#include <limits>

namespace
{
using namespace Pulpstrike;
using PulpstrikeTest::ChallengePlayTest;

// Exercises the challenge mods through live entities: a test activates mods, throws fruit, cuts
// it, steps time, then reads back positions, velocities, counters, stats and logged sounds. Some
// mods are switched on by name with ActivateSimple, and others are built with their settings and
// handed to Activate; the active set stays in force until ClearMods. Much of a mod's effect
// appears only after Run has stepped the game, so the order of throw, cut and step matters. The
// last two play tests feed zero, huge, infinite and NaN values through the same path and check
// that coordinates stay finite.
class FruitModsTest : public ChallengePlayTest
{
protected:
    // A bomb in flight, made by the factory.
    Bomb* AddBomb(Vector3 position, Vector3 velocity)
    {
        auto* bomb = static_cast<Bomb*>(actors->CreateEntity(kEntityTypeBomb));
        EXPECT_NE(bomb, nullptr);
        // Init comes before the position and velocity are written, so nothing it sets can replace
        // the values the test asked for.
        bomb->Init(0, 0, 0);
        bomb->m_position = position;
        bomb->m_velocity = velocity;
        return bomb;
    }
    // Returns a snapshot of pointers, so a caller can cut the fruit in it while the cuts add or
    // end other fruit. It goes stale with the next cut or step and has to be fetched again.
    std::vector<Fruit*> LiveFruit() const
    {
        std::vector<Fruit*> out;
        ActorManager::Iterator it;
        for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
        {
            // An entity can be dead and still be listed by the manager, so dead ones are filtered
            // out here.
            if (Alive(e))
            {
                out.push_back(static_cast<Fruit*>(e));
            }
        }
        return out;
    }
    static bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
    int Stat(const char* name) const { return save.GetStat(Vellum::HashStringNoCase(name)); }

};

TEST_F(FruitModsTest, AKeepyUppyFruitBouncesUpOnFourHitsAndSplitsOnTheFifth)
{
    ActivateSimple("KeepyUppy");
    Fruit* fruit = Throw(kApple, Vector3(0.0f, -50.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Throw is what marks the fruit, so the mod has to be active before it.
    ASSERT_TRUE(fruit->m_keepyUppy);
    for (int hit = 1; hit <= 4; ++hit)
    {
        fruit->Slice(nullptr, 0, 0, nullptr);
        Run(0.05f);
        EXPECT_FALSE(fruit->IsPiece()) << hit;
        EXPECT_EQ(fruit->m_bounces, hit);
        EXPECT_FLOAT_EQ(fruit->m_timeScale, 1.25f);
        EXPECT_GE(fruit->m_velocity.y, 2.0f) << hit;
        EXPECT_GE(std::fabs(fruit->m_velocity.x), 2.5f) << hit;
        // Only 0.05 s have passed since the bounce, so this second cut must be refused and leave
        // the bounce count alone.
        EXPECT_FALSE(fruit->Slice(nullptr, 0, 0, nullptr)) << "a hit within 0.25 s of a bounce does nothing";
        // Three steps of 0.1 s on top of the 0.05 s make 0.35 s, past the 0.25 s window, so the
        // cut at the top of the next pass counts.
        Run(0.1f, 3);
        // Puts the fruit back at its starting point, so where one bounce carried it has no bearing
        // on the next.
        fruit->m_position = Vector3(0.0f, -50.0f, 0.0f);
    }
    // Eight cuts were made in the loop, two in each pass; the four refused ones add neither a
    // sound nor a hit.
    EXPECT_EQ(Played("coconut-bounce"), 4u);
    EXPECT_EQ(Control()->GetKeepyUppyHits(), 4);
    fruit->Slice(nullptr, 0, 0, nullptr);
    RunUntilSplit(fruit);
}

TEST_F(FruitModsTest, ATrampolineSendsAFastFallingFruitBackUpAtNineAndAHalf)
{
    ActivateSimple("trampoline");
    // The rebound is the fall speed turned round, with an upper limit: a fall at 4 comes back at
    // 4, while a fall at 15 comes back at 9.5.
    const struct
    {
        float fall, rise;
    } cases[] = {{-15.0f, 9.5f}, {-4.0f, 4.0f}};
    for (const auto& c : cases)
    {
        Fruit* fruit = Throw(kApple, Vector3(0.0f, -150.0f, 0.0f), Vector3(0.0f, c.fall, 0.0f));
        // Without gravity the step leaves the speed alone, so the value read afterwards comes from
        // the bounce and can be compared to within 1e-4.
        fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
        // Drops the sounds of the throw and of the previous case, so the count below covers this
        // bounce alone.
        log.Clear();
        Run(1.0f / 600.0f);
        EXPECT_NEAR(fruit->m_velocity.y, c.rise, 1e-4f) << c.fall;
        // Any one of the three sounds may play, so the test adds them up and asks for exactly one.
        EXPECT_EQ(Played("bounce-1") + Played("bounce-2") + Played("bounce-3"), 1u);
    }
}

TEST_F(FruitModsTest, StackedFruitRestOnTheFloorAndOneAndAHalfStackSizesAboveEachOther)
{
    // The mod's m_point.x is the stack size. With 30 the floor lies at -80 - 30 = -110, and each
    // fruit in a stack rests 1.5 x 30 = 45 above the one below.
    ActivateSimple("FruitStack")->m_point.x = 30.0f;
    // Starts 2 below the floor and still falling, so the step has to lift it to -110 and stop it.
    Fruit* bottom = Throw(kApple, Vector3(10.0f, -112.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f));
    Run(0.01f);
    EXPECT_FLOAT_EQ(bottom->m_position.y, -110.0f) << "the floor: -80 less the stack size";
    EXPECT_EQ(bottom->m_velocity.y, 0.0f);
    // The resting height on the bottom fruit is -110 + 45 = -65. Both fruit start 10 below that,
    // and only the one at x = 10 is lifted to it; the one at x = 11 falls on.
    Fruit* top = Throw(kApple, Vector3(10.0f, -75.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f));
    Fruit* beside = Throw(kApple, Vector3(11.0f, -75.0f, 0.0f), Vector3(0.0f, -2.0f, 0.0f));
    Run(0.01f);
    EXPECT_FLOAT_EQ(top->m_position.y, -110.0f + 45.0f);
    EXPECT_EQ(top->m_velocity.y, 0.0f);
    EXPECT_LT(beside->m_position.y, -75.0f) << "only exactly the same x stacks";
    EXPECT_LT(beside->m_velocity.y, 0.0f);
}

TEST_F(FruitModsTest, TheCollisionModBouncesAFruitOffItsFloorEveryFrame)
{
    auto* walls = new ModCollision("Walls");
    ModCollision::Shape floor;
    // The centre and the direction point are two points of one line, here the horizontal y = -100.
    floor.centre = Vector3(0.0f, -100.0f, 0.0f);
    floor.directionPoint = Vector3(1.0f, -100.0f, 0.0f);
    floor.friction = 1.0f;
    floor.maxSpeed = 20.0f;
    walls->AddShape(floor);
    Activate(walls);
    Fruit* fruit = Throw(kApple, Vector3(0.0f, -70.0f, 0.0f), Vector3(0.0f, -5.0f, 0.0f));
    // Gravity would add to the fall speed of 5, and the depth limit at the end relies on that
    // speed staying fixed.
    fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
    const float radius = static_cast<Vellum::ColSphere*>(fruit->m_shape)->m_radius;
    float lowest = fruit->m_position.y;
    for (int i = 0; i < 30; ++i)
    {
        Run(1.0f / 60.0f);
        // Tracks the deepest point over all 30 frames, since the final position alone would not
        // show how far the fruit sank before it bounced.
        lowest = std::min(lowest, fruit->m_position.y);
    }
    // With no gravity nothing turns the fruit down again, so one bounce leaves it rising to the
    // end.
    EXPECT_GT(fruit->m_velocity.y, 0.0f) << "bounced";
    // The centre should stay one radius above -100. Movement is tested once a frame, so it may
    // sink by one frame's travel of 5 first; the 0.01 is for rounding.
    EXPECT_GE(lowest, -100.0f + radius - 5.01f) << "never deeper than one frame's fall into the floor";
}

TEST_F(FruitModsTest, ACirclingFruitKeepsItsDistanceFromTheCentre)
{
    Activate(new ModCircleVelocity("Circle", Vector3(0.0f, 20.0f, 0.0f)));
    // The fruit starts 60 to the right of the centre (0, 20), at angle 0. Under this mod
    // velocity.x is an angular speed, so 1 for 0.25 s turns it by 0.25 rad, to about (58.1, 34.8).
    Fruit* fruit = Throw(kApple, Vector3(60.0f, 20.0f, 5.0f), Vector3(1.0f, 0.0f, 0.0f));
    Run(0.25f);
    EXPECT_NEAR(std::hypot(fruit->m_position.x, fruit->m_position.y - 20.0f), 60.0f, 1e-3f);
    EXPECT_NEAR(std::atan2(fruit->m_position.y - 20.0f, fruit->m_position.x), 0.25f, 1e-4f) << "velocity.x radians/s";
    // The circling works in x and y only, and the depth is left as thrown.
    EXPECT_EQ(fruit->m_position.z, 5.0f);
}

TEST_F(FruitModsTest, AtTheLaunchABalloonCarriesTheFruitAndARopeHoldsIt)
{
    Activate(new ModBalloons("Balloons", 25.0f, 20.0f, 3.0f));
    // The last argument delays the launch by 0.01 s. The 0.02 s step runs past it, and that is
    // when the balloon is made.
    Fruit* carried = Throw(kApple, Vector3(0.0f, -60.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.01f);
    Run(0.02f);
    ASSERT_EQ(actors->GetCount(kEntityTypeBalloon), 1u);
    auto* balloon = static_cast<Balloon*>(actors->GetEntityAt(kEntityTypeBalloon, 0));
    EXPECT_EQ(balloon->GetCarried(), carried);
    // The balloon appears 120 above its fruit, at 60; the tolerance of 1 leaves room for movement
    // within the step.
    EXPECT_NEAR(balloon->m_position.y, -60.0f + 120.0f, 1.0f);

    // Without this the next fruit would be given a balloon as well as a rope, and the balloon
    // could hold it up instead.
    ClearMods();
    RopeSettings settings;
    settings.startOffset = 60.0f;
    settings.ropeLength = 60.0f;
    Activate(new ModRopes("Ropes", settings));
    Fruit* hung = Throw(kApple, Vector3(30.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.01f);
    // Sixty steps of 0.02 s are 1.2 s, long enough for the pull on the rope to show.
    Run(0.02f, 60);
    ASSERT_NE(hung->GetRope(), nullptr);
    // The fruit was thrown at y = 0, so a start offset of 60 puts the anchor at 60. With a rope of
    // 60 it hangs near where it began, and the -30 below allows for stretch and swing.
    EXPECT_NEAR(hung->GetRope()->GetAnchor().y, 60.0f, 0.5f) << "anchored straight above";
    EXPECT_GT(hung->m_position.y, -30.0f) << "held up, not fallen away";
    EXPECT_NEAR(hung->m_position.x, 30.0f, 10.0f);
}

TEST_F(FruitModsTest, ASnakeFruitGivesWayToTheNextOneFurtherAlong)
{
    ModBase* snake = ActivateSimple("SnakeFruit");
    // The mod's m_point is where the snake's head is, so the fruit is thrown at the same place.
    // Heading 0 runs along +x, and the next fruit comes 40 further on at the same height.
    snake->m_point = Vector3(0.0f, 50.0f, 0.0f);
    snake->m_heading = 0;
    snake->m_step = 0;
    Fruit* head = Throw(kApple, Vector3(0.0f, 50.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    head->Slice(nullptr, 0, 0, nullptr);
    log.Clear();
    Run(0.05f);
    EXPECT_FALSE(Alive(head));
    EXPECT_TRUE(log.MessageContains("Couldnt find a old fruit!")) << "no enlarged fruit to shrink";
    EXPECT_NEAR(snake->m_point.x, 40.0f, 0.1f);
    EXPECT_NEAR(snake->m_point.y, 50.0f, 0.1f);
    const std::vector<Fruit*> live = LiveFruit();
    // The old head is gone and one fruit has taken its place, so the snake neither dies out nor
    // doubles.
    ASSERT_EQ(live.size(), 1u);
    EXPECT_EQ(live[0]->GetFruitType(), kApple);
    EXPECT_NEAR(live[0]->m_position.x, 40.0f, 0.1f);
    EXPECT_EQ(Stat("dropped"), 1) << "a replaced snake fruit counts as dropped";

    // A head far outside the field: a full turn finds no way in, and the point is clamped instead of
    // searching for ever.
    snake->m_point = Vector3(5000.0f, 5000.0f, 0.0f);
    Fruit* lost = live[0];
    lost->Slice(nullptr, 0, 0, nullptr);
    Run(0.05f, 3);
    EXPECT_FLOAT_EQ(snake->m_point.y, 170.0f);
    // The limit in x follows the screen width, 50 in from the right edge, while the limit in y is
    // the fixed 170.
    EXPECT_FLOAT_EQ(snake->m_point.x, GetScreenWidth() / 2.0f - 50.0f);
}

TEST_F(FruitModsTest, AnEnlargedMegaFruitSplitsIntoTwoWholeFruitFlyingApart)
{
    ModBase* mega = ActivateSimple("MegaFruit");
    Fruit* big = Throw(kPlum, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    // Four times the base scale makes the fruit count as enlarged, which is what leads to a split
    // into whole fruit rather than into pieces.
    big->m_scale = big->m_baseScale * 4.0f;
    big->Slice(nullptr, 0, 0, nullptr);
    Run(0.05f);
    EXPECT_FALSE(Alive(big));
    const std::vector<Fruit*> live = LiveFruit();
    ASSERT_EQ(live.size(), 2u);
    for (Fruit* f : live)
    {
        EXPECT_EQ(f->GetFruitType(), kPlum);
        EXPECT_FALSE(f->IsPiece());
    }
    EXPECT_NEAR(live[0]->m_velocity.x, -live[1]->m_velocity.x, 0.5f);
    EXPECT_GE(std::fabs(live[0]->m_velocity.x), 1.9f);
    // The mod keeps the reduced scale in m_point.x, so this field is state that changes during
    // play.
    EXPECT_FLOAT_EQ(mega->m_point.x, 3.0f) << "4 x 0.75";
    // Only the big fruit that was replaced counts as dropped; the two new ones are still in play.
    EXPECT_EQ(Stat("dropped"), 1);
}

TEST_F(FruitModsTest, FruitOrderTurnsALiveBombIntoAFruitOfTheCutType)
{
    ActivateSimple("FruitOrder");
    // Position and velocity are both nonzero and uneven, so the checks below show that the new
    // fruit takes them over from the bomb.
    Bomb* bomb = AddBomb(Vector3(-40.0f, 30.0f, 0.0f), Vector3(2.0f, 3.0f, 0.0f));
    Fruit* cut = Throw(kKiwi, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    cut->Slice(nullptr, 0, 0, nullptr);
    // No step has run since the cut, so the bomb is replaced inside the Slice call itself.
    EXPECT_FALSE(Alive(bomb));
    EXPECT_EQ(Played("fruit-spawn"), 1u);
    Fruit* born = nullptr;
    for (Fruit* f : LiveFruit())
    {
        // The cut fruit may still be listed as alive, so it is passed over to find the new one.
        born = f != cut ? f : born;
    }
    ASSERT_NE(born, nullptr);
    EXPECT_EQ(born->GetFruitType(), kKiwi);
    EXPECT_EQ(born->m_position, Vector3(-40.0f, 30.0f, 0.0f));
    EXPECT_EQ(born->m_velocity, Vector3(2.0f, 3.0f, 0.0f));

    // Failing decides the challenge while the mod stays active, so the bomb below is spared
    // because of the challenge's state and not because the mod is missing.
    Control()->Fail();
    Fruit* late = Throw(kKiwi, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Bomb* spared = AddBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    late->Slice(nullptr, 0, 0, nullptr);
    EXPECT_TRUE(Alive(spared)) << "not once the challenge is decided";
}

TEST_F(FruitModsTest, HostileModValuesNeverPutAFruitOffTheFieldAsNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (const float value : {0.0f, nan, inf, -inf, 1e30f, -1.0f})
    {
        SCOPED_TRACE(value);
        ClearMods();
        ModBase* stack = ActivateSimple("FruitStack");
        ModBase* snake = ActivateSimple("SnakeFruit");
        ModBase* megaFruit = ActivateSimple("MegaFruit");
        Activate(new ModCircleVelocity("Circle", Vector3(value, value, 0.0f)));
        Activate(new ModBalloons("Balloons", value, value, value));
        RopeSettings ropes;
        ropes.startOffset = value;
        ropes.ropeLength = value;
        ropes.startOffsetAngle = value;
        Activate(new ModRopes("Ropes", ropes));
        stack->m_point.x = value;
        megaFruit->m_point.x = value;
        snake->m_point = Vector3(value, value, value);
        // Converting a float that is NaN, infinite or too large for int is undefined in C++. So
        // 1e30 becomes 1000000, and NaN and both infinities become 0.
        snake->m_step = int(std::isfinite(value) ? std::clamp(value, -1e6f, 1e6f) : 0.0f);
        for (int i = 0; i < 4; ++i)
        {
            // The four fruit start at x = -45, -15, 15 and 45, alternating plum and apple. The
            // short launch delay makes the balloon and rope mods act on them too.
            Fruit* f = Throw(i % 2 ? kApple : kPlum, Vector3(float(i * 30 - 45), 0.0f, 0.0f),
                             Vector3(float(i) - 1.5f, 4.0f, 0.0f), 0.01f);
            // Only the last fruit gets the hostile scale; the others are at twice their base, so
            // enlarged fruit are cut under every value.
            f->m_scale = f->m_baseScale * (i == 3 ? value : 2.0f);
        }
        for (int frame = 0; frame < 120; ++frame)
        {
            Run(1.0f / 60.0f);
            // Cuts fall on frames 5, 25, 45, 65, 85 and 105, so the fruit born from one round of
            // cuts move for 20 frames before the next.
            if (frame % 20 == 5)
            {
                for (Fruit* f : LiveFruit())
                {
                    f->Slice(nullptr, 0, 0, nullptr);
                }
            }
            // The list is fetched again, because the step and the cuts have changed which fruit
            // are alive.
            for (Fruit* f : LiveFruit())
            {
                ASSERT_TRUE(Finite(f->m_position) && Finite(f->m_velocity))
                    << "frame " << frame << " at " << f->m_position.x << ", " << f->m_position.y << " moving "
                    << f->m_velocity.x << ", " << f->m_velocity.y << (f->GetRope() ? " on a rope" : "");
            }
        }
        // ClearMods removes the mods but the fruit would remain, so the field is emptied before
        // the next value.
        actors->DestroyAllEntities();
    }
    // The log is not cleared between values, so one refusal anywhere in the six rounds is enough.
    EXPECT_TRUE(log.MessageContains("cannot be used"));
}

TEST_F(FruitModsTest, TheShippedParticlesHaveTheModsEmitters)
{
    // The build's data only while this test runs: later fixtures find no more mounted than they put there.
    const PulpstrikeTest::BuildDataMount data("fruitmodsparticles");
    // Declared after the data mount and so destroyed before it, which keeps the files mounted for
    // the manager's whole life.
    ParticleManager particles;
    // Ends the test if the file does not load, as the emitter checks would then all fail for that
    // one reason.
    ASSERT_TRUE(particles.Load("particles", "particles/particles_fast.xml"));
    for (const char* name : {"balloonPop", "coconut_hit", "fruit_split_transform", "fruit_bomb_transform"})
    {
        EXPECT_TRUE(particles.HasEmitter(Vellum::HashStringNoCase(name))) << name;
    }
}
} // namespace

namespace
{
using namespace Pulpstrike;

// Adds nothing to its base; the separate name makes the long run a suite of its own that can be
// filtered in or out.
class PlayFieldSoakTest : public FruitModsTest
{
};

// Fruit, balloons, rays and jiblets made, cut and killed at random for 10,000 frames while the mod table
// changes every 500 frames, hostile values included: nothing crashes and no live entity holds a NaN (run
// it under scripts/test-sanitized for the memory faults).
TEST_F(PlayFieldSoakTest, EntitiesMadeAndKilledAtRandomUnderChangingModsStayFinite)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {30.0f, 0.0f, nan, 1e30f, -5.0f, 12.0f};
    // The fixed seed repeats the same run of choices, so a failing frame can be reached again.
    // Adding or removing a draw shifts all the later ones.
    Vellum::Math::Random random(1234);
    // Gives 0 to n - 1 and is used directly as an array index, so the literal counts passed to it
    // have to match the array sizes.
    const auto pick = [&random](Vellum::u32 n) { return random.GetRandom(n); };
    const int types[] = {kEntityTypeFruit, kEntityTypeBalloon, kEntityTypeFruitRay, kEntityTypeJiblet};
    for (int frame = 0; frame < 10000; ++frame)
    {
        // Frame 0 qualifies, so mods are in place before the first entity; 10,000 frames give 20
        // mod tables.
        if (frame % 500 == 0)
        {
            const float v = values[pick(6)];
            ClearMods();
            const char* simple[] = {"FruitStack", "trampoline", "KeepyUppy", "SnakeFruit", "MegaFruit", "FruitOrder"};
            ActivateSimple(simple[pick(6)]);
            switch (pick(4))
            {
            case 0:
                Activate(new ModBalloons("Balloons", v, v, v));
                break;
            case 1:
            {
                RopeSettings settings;
                settings.ropeLength = v;
                Activate(new ModRopes("Ropes", settings));
                break;
            }
            case 2:
                Activate(new ModCircleVelocity("Circle", Vector3(v, 0.0f, 0.0f)));
                break;
            default:
            {
                auto* walls = new ModCollision("Walls");
                ModCollision::Shape floor;
                floor.centre = Vector3(0.0f, -140.0f, 0.0f);
                floor.directionPoint = Vector3(1.0f, -140.0f, 0.0f);
                floor.friction = std::isfinite(v) ? 1.0f : v; // a NaN wall is refused
                floor.maxSpeed = 12.0f;
                walls->AddShape(floor);
                Activate(walls);
                break;
            }
            }
            // Writes the value straight into the running state of the active mods, past any check
            // made when they were built.
            for (ModBase* mod : Mods().GetActiveMods())
            {
                mod->m_point.x = v;
                mod->m_point = Vector3(v, v, 0.0f);
                mod->m_step = 3000;
            }
        }
        // Taken before this frame's action, and used only until the step below.
        const std::vector<Fruit*> fruit = LiveFruit();
        // Of eight equal chances two throw a fruit, four do one other action each, and two (6 and
        // 7) leave the frame to plain movement.
        switch (pick(8))
        {
        case 0:
        case 1:
            // The limit of 80 holds back new throws only; balloons, rays and jiblets are still
            // added above it.
            if (actors->GetTotalCount() < 80)
            {
                Throw(int(pick(5)), Vector3(random.GetRandomFloat(300.0f) - 150.0f, -150.0f, 0.0f),
                      Vector3(random.GetRandomFloat(4.0f) - 2.0f, 6.0f + random.GetRandomFloat(4.0f), 0.0f), 0.02f);
            }
            break;
        case 2:
            // With no live fruit there is nothing to index, and a draw from zero choices would
            // have no valid answer.
            if (!fruit.empty())
            {
                auto* balloon = static_cast<Balloon*>(actors->CreateEntity(kEntityTypeBalloon));
                // The balloon and the ray are given the same fruit, so a later cut or kill of it
                // happens while both are attached.
                Fruit* carried = fruit[pick(Vellum::u32(fruit.size()))];
                balloon->Attach(carried->m_position, carried->m_velocity, 14.0f, 3.0f, carried);
                auto* ray = static_cast<FruitRay*>(actors->CreateEntity(kEntityTypeFruitRay));
                ray->Start(carried, AxisRotation(Vector3(0.0f, 0.0f, 1.0f), Vellum::u16(pick(65536))));
            }
            break;
        case 3:
        {
            auto* jiblet = static_cast<Jiblet*>(actors->CreateEntity(kEntityTypeJiblet));
            jiblet->Start(0, Vector3(0.0f, 0.0f, 0.0f), 1.0f, Vector3(random.GetRandomFloat(200.0f) - 100.0f, 80.0f, 0.0f),
                          Vellum::SmartPtr<Vellum::Model>(), 0, 1.0f, 0);
            break;
        }
        case 4:
            if (!fruit.empty())
            {
                fruit[pick(Vellum::u32(fruit.size()))]->Slice(nullptr, 0, 0, nullptr);
            }
            break;
        case 5:
        {
            const int type = types[pick(4)];
            const Vellum::u32 count = actors->GetCount(type);
            // The type is drawn first, whatever its numbers, so it may have no entities to choose
            // from.
            if (count > 0)
            {
                Entity* victim = actors->GetEntityAt(type, int(pick(count)));
                if (type == kEntityTypeFruit)
                {
                    // Fruit end through their own Kill, with its flag drawn at random; the other
                    // types are simply marked dead.
                    static_cast<Fruit*>(victim)->Kill(pick(2) == 0);
                }
                else
                {
                    victim->m_flags |= Entity::FLAG_DEAD;
                }
            }
            break;
        }
        default:
            break;
        }
        Run(1.0f / 60.0f);
        for (const int type : types)
        {
            ActorManager::Iterator it;
            for (Entity* e = actors->GetFirst(type, it); e != nullptr; e = actors->GetNext(type, it))
            {
                // Dead entities still in the list are not checked, as only live ones have to stay
                // finite.
                if (Alive(e))
                {
                    std::string mods;
                    for (ModBase* mod : Mods().GetActiveMods())
                    {
                        mods += std::string(mod->GetName()) + "(" + std::to_string(mod->m_point.x) + ") ";
                    }
                    // Null for the other types, so the message below tests it before reading any
                    // field that only fruit have.
                    const Fruit* f = type == kEntityTypeFruit ? static_cast<const Fruit*>(e) : nullptr;
                    ASSERT_TRUE(Finite(e->m_position))
                        << "type " << type << ", frame " << frame << " " << mods << " v " << e->m_velocity.x << ","
                        << e->m_velocity.y << " piece " << (f && f->IsPiece()) << " rope " << (f && f->GetRope())
                        << " scale " << e->m_scale.x << " ts " << (f ? f->m_timeScale : 0.0f) << " bounces "
                        << (f ? f->m_bounces : 0);
                }
            }
        }
    }
}
} // namespace
