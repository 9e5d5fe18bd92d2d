// Bombs in play through the real actor manager: the launch delay and its throw sound, the bomb multiplier,
// the flight under growing gravity, leaving the screen, a throw cancelled by the game's end, and the fuse
// smoke kept at the fuse tip of the drawn model.
#include "tests/game/entities/bombtesting.h"

#include "engine/collision/colsphere.h"
#include "game/core/gamehelpers.h"
#include "game/utils/emitterinstance.h"

#include <cmath>

namespace
{
using namespace Pulpstrike;

// Throws bombs through the real actor manager, steps frames of a chosen length with Run, and
// checks the motion, sounds and extra bombs that result. A thrown bomb first counts down its
// launch delay; the frame that uses it up applies the bomb multiplier and starts the flight, in
// which gravity changes the velocity and the velocity moves the bomb until it leaves the screen.
// The tests steer this through shared state, gameWork and the WaveManager's multiplier, so those
// values have to be in place before the frame that reads them.
class BombFlightTest : public PulpstrikeTest::BombPlayTest
{
};

// The steps walk the delay across two thresholds: 0.3 to 0.25 to 0.19 passes 0.2, where the sound
// plays, and 0.19 to 0.09 to below 0 is the launch. Changing a step can move the crossing into
// another frame and upset the checks after it.
TEST_F(BombFlightTest, ABombWaitsHiddenAndStillAndPlaysThrowBombOnceAsItsDelayPassesAFifthOfASecond)
{
    Bomb* bomb = ThrowBomb(Vector3(30.0f, -100.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f), 0.3f);
    Run(0.05f);
    EXPECT_EQ(Played("Throw-bomb"), 0u) << "0.25 s left";
    Run(0.06f);
    EXPECT_EQ(Played("Throw-bomb"), 1u) << "0.19 s left";
    EXPECT_FALSE(bomb->HasLaunched());
    EXPECT_EQ(bomb->m_position, Vector3(30.0f, -100.0f, 0.0f)) << "still while waiting";
    // Three frames of 0.1 s would use up the remaining 0.19 s if a paused frame counted.
    gameWork.paused = true;
    Run(0.1f, 3);
    EXPECT_FALSE(bomb->HasLaunched()) << "the delay holds while paused";
    gameWork.paused = false;
    Run(0.1f);
    EXPECT_FALSE(bomb->HasLaunched()) << "0.09 s left";
    Run(0.1f);
    EXPECT_TRUE(bomb->HasLaunched());
    EXPECT_GT(bomb->m_position.y, -100.0f) << "it flies in the frame its delay runs out";
    EXPECT_EQ(Played("Throw-bomb"), 1u);

    // Zero and negative delays become 0.2 s, so SetLaunchDelay cannot be used to launch a bomb at
    // once.
    for (const float given : {0.0f, -1.0f, 0.5f})
    {
        bomb->SetLaunchDelay(given);
        EXPECT_FLOAT_EQ(bomb->m_launchDelay, given > 0.0f ? given : 0.2f) << given;
    }
}

TEST_F(BombFlightTest, TheThrowSoundPlaysOnceAFrameForAnyNumberOfBombsAndNotOnceTheRoundIsOver)
{
    // All five delays go from 0.25 to 0.15 in the same frame, so each bomb asks for the sound and
    // one play is heard.
    for (int i = 0; i < 5; ++i)
    {
        ThrowBomb(Vector3(float(i * 20), 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.25f);
    }
    Run(0.1f);
    EXPECT_EQ(Played("Throw-bomb"), 1u);
    // In a challenge the round's end does not cancel the throw, but it silences it.
    gameWork.gameMode = 1;
    CreateModeControl();
    gameWork.roundOver = true;
    ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.25f);
    Run(0.1f);
    // Played counts from the start of the test, so the 1 here is still the sound of the first five
    // bombs.
    EXPECT_EQ(Played("Throw-bomb"), 1u) << "silent once the round is over";
}

TEST_F(BombFlightTest, TheBombMultiplierAddsBombsOrDropsThemAtTheLaunch)
{
    struct Case
    {
        float multiplier;
        int minExtra, maxExtra;     // bombs spawned by 100 launches
        int minDropped, maxDropped; // of the 100 launched
    };
    // The ranges allow for chance. At 1.5, 100 launches give 50 extras on average with a standard
    // deviation of 5, so 32 to 68 is over three deviations either way; at 0.4, 60 drops are
    // expected, with a deviation of about 4.9. Narrower ranges would fail now and then.
    const Case cases[] = {
        {1.0f, 0, 0, 0, 0},
        {1.5f, 32, 68, 0, 0},   // one extra half of the time
        {0.4f, 0, 0, 45, 75},   // dropped 60 percent of the time
        {3.0f, 200, 200, 0, 0}, // always two more
        {1.005f, 0, 0, 0, 0},   // within 0.01 of a whole number: no rounding up
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.multiplier);
        // The bombs of the case before are killed and a frame of no length is run, so that they
        // cannot enter this case's counts.
        actors->KillAllOfType(kEntityTypeBomb);
        Run(0.0f);
        WaveManager::GetInstance().SetBombMultiplier(c.multiplier);
        std::vector<Bomb*> thrown;
        for (int i = 0; i < 100; ++i)
        {
            thrown.push_back(ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 2.0f, 0.0f), 0.01f));
        }
        Run(0.02f);
        int dropped = 0;
        for (Bomb* bomb : thrown)
        {
            dropped += Alive(bomb) ? 0 : 1;
        }
        // With false, CountBombs counts the bombs still waiting to launch. The hundred thrown have
        // launched or been dropped by now, so the ones left are the extras, which wait out a delay
        // of their own.
        const int extra = CountBombs(0, false);
        EXPECT_GE(extra, c.minExtra);
        EXPECT_LE(extra, c.maxExtra);
        EXPECT_GE(dropped, c.minDropped);
        EXPECT_LE(dropped, c.maxDropped);
        for (Bomb* bomb : thrown)
        {
            if (!Alive(bomb))
            {
                EXPECT_LT(bomb->m_position.y, -319.0f) << "dropped below the screen";
                break;
            }
        }
    }
}

// One frame of 1/60 s adds 12/60 = 0.2 to the velocity and 0.4 to the gravity. The velocity takes
// the gravity from before its growth: with 12.4 the falling bomb would reach -1.2067 instead of
// -1.2, outside the tolerance.
TEST_F(BombFlightTest, AFallingBombsGravityGrowsByFourTenthsAFrameAndARisingOnesDoesNot)
{
    struct Case
    {
        const char* what;
        Vector3 velocity;
        Vector3 gravity;
        bool moving;
        float gravityAfter;
        Vector3 velocityAfter;
    };
    // Falling means moving along the gravity, not down the screen: the sideways case grows its
    // gravity although its y velocity is upwards. SetMoving(false) switches off the gravity and
    // its growth but not the motion, so the last bomb still goes from y 0 to -1.
    const Case cases[] = {
        {"falling", {0, -1, 0}, {0, -12, 0}, true, 12.4f, {0, -1.2f, 0}},
        {"rising fast", {0, 5, 0}, {0, -12, 0}, true, 12.0f, {0, 4.8f, 0}},
        {"drifting along a sideways gravity", {2, 5, 0}, {12, 0, 0}, true, 12.4f, {2.2f, 5, 0}},
        {"held still", {0, -1, 0}, {0, -12, 0}, false, 12.0f, {0, -1, 0}},
    };
    for (const Case& c : cases)
    {
        Bomb* bomb = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), c.velocity);
        bomb->m_gravity = c.gravity;
        bomb->SetMoving(c.moving);
        Run(1.0f / 60.0f);
        EXPECT_NEAR(bomb->m_gravity.Length(), c.gravityAfter, 1e-4f) << c.what;
        EXPECT_NEAR(bomb->m_velocity.x, c.velocityAfter.x, 1e-4f) << c.what;
        EXPECT_NEAR(bomb->m_velocity.y, c.velocityAfter.y, 1e-4f) << c.what;
        EXPECT_NEAR(bomb->m_position.y, c.velocityAfter.y, 1e-4f) << c.what << ": it moves by its new velocity";
        ASSERT_NE(bomb->m_shape, nullptr);
        EXPECT_EQ(bomb->m_shape->m_position, Vector3(bomb->m_position.x, bomb->m_position.y, 0.0f));
        bomb->Kill();
    }
    Bomb* slow = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
    Run(0.5f / 60.0f);
    EXPECT_NEAR(slow->m_gravity.Length(), 12.2f, 1e-4f) << "in proportion to the frame fraction";
}

TEST_F(BombFlightTest, ABombLeavesOnlyThroughTheEdgeItFallsTowardsWhileMovingOutwards)
{
    // Half the screen's height plus the margin is 160 + 25 = 185, so this is 186, one unit past
    // it. The case just inside stands at -184.
    const float out = 160.0f + 50.0f * 0.5f + 1.0f; // the margin at scale 0.5
    const float side = GetScreenWidth() / 2.0f + 50.0f * 0.5f + 1.0f;
    struct Case
    {
        const char* what;
        Vector3 position, velocity, gravity;
        bool off;
        bool moving = true;
    };
    const Case cases[] = {
        {"below, falling", {0, -out, 0}, {0, -1, 0}, {0, -12, 0}, true},
        {"below, rising", {0, -out, 0}, {0, 8, 0}, {0, -12, 0}, false},
        {"above, rising", {0, out, 0}, {0, 3, 0}, {0, -12, 0}, false},
        {"just inside the margin", {0, -out + 2.0f, 0}, {0, -1, 0}, {0, -12, 0}, false},
        {"past the side with downward gravity", {side, 0, 0}, {3, 0, 0}, {0, -12, 0}, false},
        {"past the side it falls towards", {side, 0, 0}, {3, 0, 0}, {12, 0, 0}, true},
        {"above with upward gravity", {0, out, 0}, {0, 3, 0}, {0, 12, 0}, true},
        {"any edge without gravity", {-side, 0, 0}, {-1, 0, 0}, {0, 0, 0}, true},
        {"outside without gravity, coming back", {-side, 0, 0}, {1, 0, 0}, {0, 0, 0}, false},
        // A floating bomb keeps its gravity but does not fall: the top is as final as any edge.
        {"not moving, above and rising", {0, out, 0}, {0, 3, 0}, {0, -12, 0}, true, false},
        {"not moving, past the side", {side, 0, 0}, {3, 0, 0}, {0, -12, 0}, true, false},
        {"not moving, above and coming back in", {0, out, 0}, {0, -3, 0}, {0, -12, 0}, false, false},
    };
    for (const Case& c : cases)
    {
        Bomb* bomb = ThrowBomb(c.position, c.velocity);
        bomb->m_gravity = c.gravity;
        bomb->SetMoving(c.moving);
        // IsOffScreen is asked before any frame runs, so the table's position, velocity and
        // gravity are judged exactly as given.
        EXPECT_EQ(bomb->IsOffScreen(), c.off) << c.what;
        bomb->Kill();
    }

    // The start at -200 is already past the margin of -185, and the bomb survives there only
    // because it is rising. Losing 0.2 a frame from 12, it climbs for about 60 frames to a little
    // above y 150, then falls back out.
    Bomb* thrown = ThrowBomb(Vector3(0.0f, -200.0f, 0.0f), Vector3(0.0f, 12.0f, 0.0f));
    int frames = 0;
    float top = -200.0f;
    while (Alive(thrown) && frames < 600)
    {
        top = std::max(top, thrown->m_position.y);
        Run(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_LT(frames, 600) << "it never left";
    EXPECT_GT(frames, 30) << "it rose from below the screen first";
    EXPECT_GT(top, 0.0f);
    EXPECT_LT(thrown->m_position.y, -out + 1.0f) << "it left through the bottom";
}

TEST_F(BombFlightTest, AThrowCancelledByTheGamesEndDropsOutOfSightWithoutMoreBombs)
{
    WaveManager::GetInstance().SetBombMultiplier(3.0f);
    // The 0.5 s delay is far from over after one frame of 0.02 s, so only the game's end can
    // remove the bomb. At a normal launch the multiplier of 3 would have brought two more.
    Bomb* bomb = ThrowBomb(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 6.0f, 0.0f), 0.5f);
    gameWork.gameOverTime = 2.0f;
    Run(0.02f);
    EXPECT_FALSE(Alive(bomb)) << "gone at once";
    EXPECT_LT(bomb->m_position.y, -319.0f) << "sent below the screen, falling";
    EXPECT_EQ(CountBombs(0, false), 0) << "a cancelled throw brings no extra bombs";
    EXPECT_EQ(LiveOfType(kEntityTypeBomb), 0);
}
} // namespace

namespace
{
TEST_F(BombFlightTest, TheFuseSmokeFollowsTheFuseTipOfTheDrawnModelAndBlowsOutAlongIt)
{
    Bomb* bomb = ThrowBomb(Vector3(20.0f, -30.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    EmitterInstance smoke;
    // The test lends the bomb a local emitter so that it can read back the position and direction
    // the bomb writes.
    bomb->m_fuseEmitter = &smoke;
    struct Case
    {
        Vellum::u16 aboutY, aboutZ; // degrees
    };
    const Case cases[] = {{0, 0}, {0, 90}, {37, 180}, {300, 270}, {90, 45}, {5, 359}};
    // This is 40 units. With no turn the tip is at (20, 10); turned 90 degrees about Z it is at
    // (-20, -30). The angle about Y is missing from the expected values because it spins the bomb
    // around its own fuse axis.
    const float r = 0.5f * 80.0f; // scale 0.5 times the fuse tip's 80 model units
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.aboutY << ", " << c.aboutZ);
        bomb->m_spinAngle[0] = c.aboutY;
        bomb->m_spinAngle[1] = c.aboutZ;
        bomb->UpdateAnimation(0.0f);
        const float turn = float(c.aboutZ) * 3.14159265f / 180.0f;
        EXPECT_NEAR(smoke.m_position.x, 20.0f - std::sin(turn) * r, 0.1f);
        EXPECT_NEAR(smoke.m_position.y, -30.0f + std::cos(turn) * r, 0.1f);
        EXPECT_FLOAT_EQ(smoke.m_position.z, 5.0f);
        // The emission turns "up" by the same spin: (cos, sin) of the turn.
        EXPECT_NEAR(smoke.m_dirCos, std::cos(turn), 0.01f);
        EXPECT_NEAR(smoke.m_dirSin, std::sin(turn), 0.01f);
        // The model's fuse tip, (0, 0, 80) in model units, lands at the same place on the screen.
        const Matrix44 world = bomb->GetWorldMatrix();
        // Elements 8 and 9 are where the matrix sends the model's Z axis and 12 and 13 its
        // translation, so this is the point (0, 0, 80) carried to the screen.
        EXPECT_NEAR(80.0f * world.m[8] + world.m[12], smoke.m_position.x, 0.2f);
        EXPECT_NEAR(80.0f * world.m[9] + world.m[13], smoke.m_position.y, 0.2f);
    }
    // The bomb outlives this local emitter, so the pointer is cleared before the emitter is
    // destroyed.
    bomb->m_fuseEmitter = nullptr;
}
} // namespace
