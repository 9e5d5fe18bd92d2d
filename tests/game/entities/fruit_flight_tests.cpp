// Fruit in play through the real actor manager: the launch delay and its throw sound, free flight, the soft
// walls, leaving the screen with drop and miss counting, the fruit multiplier, and set-up without a type.
#include "tests/game/entities/fruittesting.h"

#include "engine/collision/collision.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/modes/modecontrol.h"

namespace
{
using namespace Pulpstrike;

// Adds nothing to the play fixture; it gives these tests a suite name of their own.
class FruitFlightTest : public PulpstrikeTest::FruitPlayTest
{
};

TEST_F(FruitFlightTest, TheLaunchDelayHidesTheFruitAndThrowFruitPlaysOnlyWhenItPassesAFifthOfASecond)
{
    Fruit* quick = Throw(kApple, Vector3(-50.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), -1.0f);
    // Two frames make 0.10 s, short of 0.125 s; the third makes 0.15 s and launches it.
    Run(0.05f, 2);
    EXPECT_FALSE(quick->HasLaunched()) << "a negative delay is 0.125 s";
    Run(0.05f);
    EXPECT_TRUE(quick->HasLaunched());
    EXPECT_EQ(Played("Throw-fruit"), 0u) << "its delay never passed 0.2 s";

    Fruit* slow = Throw(kApple, Vector3(50.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 1.0f);
    // Half a second passes while paused and must not count. If it did, the 0.75 s that follow
    // would bring the total to 1.25 s, and the fruit would have sounded and launched already.
    gameWork.paused = true;
    Run(0.1f, 5);
    gameWork.paused = false;
    Run(0.05f, 15);
    EXPECT_EQ(Played("Throw-fruit"), 0u) << "0.75 s of play: 0.25 s left";
    EXPECT_FLOAT_EQ(slow->m_position.x, 50.0f) << "still while waiting";
    // The first of these frames lands on the 0.2 s mark itself, where rounding could fall either
    // way; the second leaves 0.15 s, clearly past it but still short of the launch.
    Run(0.05f, 2);
    EXPECT_EQ(Played("Throw-fruit"), 1u);
    EXPECT_FALSE(slow->HasLaunched());
}

TEST_F(FruitFlightTest, TenFruitCrossingTheMarkInOneFramePlayTheThrowOnce)
{
    for (int i = 0; i < 10; ++i)
    {
        Throw(kApple, Vector3(float(i * 10), 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.25f);
    }
    // One step takes all ten delays from 0.25 s to 0.15 s, across the 0.2 s mark together.
    Run(0.1f);
    EXPECT_EQ(Played("Throw-fruit"), 1u);
    // The first ten are already below the mark, so only this one crosses it in the next frame and
    // accounts for the second sound.
    Throw(kPlum, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.25f);
    Run(0.1f);
    EXPECT_EQ(Played("Throw-fruit"), 2u) << "the next drawn frame may play it again";
}

TEST_F(FruitFlightTest, FreeFlightStepsByVelocityAndGravityPerSixtiethOfASecond)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(1.0f, 10.0f, 0.0f));
    Run(1.0f / 60.0f);
    // (v t + g t^2 / 2) x 60 with g = -12: 10 - 0.1 up, 1 across.
    EXPECT_NEAR(fruit->m_position.y, 9.9f, 1e-4f);
    EXPECT_NEAR(fruit->m_position.x, 1.0f, 1e-4f);
    // The velocity loses the full 12 / 60 = 0.2, while the position above lost only half of that.
    // Moving by the end velocity alone would have given 9.8 for both.
    EXPECT_NEAR(fruit->m_velocity.y, 9.8f, 1e-4f);
    ASSERT_NE(fruit->m_shape, nullptr);
    // The collision shape follows the fruit in x and y but stays at depth 0.
    EXPECT_EQ(fruit->m_shape->m_position, Vector3(fruit->m_position.x, fruit->m_position.y, 0.0f));
}

TEST_F(FruitFlightTest, TheSoftWallsPushAFruitBackTowardsTheMiddle)
{
    // The origin is at the middle of the screen, so 0.45 of the width is just inside the right
    // edge at 0.5. Both fruit start at rest, so any sideways speed comes from the wall.
    const float x = 0.45f * GetScreenWidth();
    Fruit* right = Throw(kApple, Vector3(x, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Fruit* middle = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    Run(0.02f, 3);
    EXPECT_LT(right->m_velocity.x, 0.0f);
    EXPECT_LT(right->m_wallPush.x, 0.0f);
    EXPECT_LT(right->m_position.x, x);
    EXPECT_EQ(middle->m_velocity.x, 0.0f);
}

TEST_F(FruitFlightTest, AWholeFruitRisingFromBelowStaysUntilItFallsPastTheMargin)
{
    CreateModeControl();
    // It starts beyond the bottom margin of 160 + 50 x 0.25 = 172.5, so a check on position alone
    // would remove it at once; its upward speed has to keep it.
    Fruit* fruit = Throw(kApple, Vector3(0.0f, -200.0f, 0.0f), Vector3(0.0f, 12.0f, 0.0f));
    float lowest = 0.0f;
    int frames = 0;
    // The cap of 600 frames, ten seconds, ends the loop if the fruit never leaves.
    while (Alive(fruit) && frames < 600)
    {
        Run(1.0f / 60.0f);
        ++frames;
        // The update may have removed the fruit, so it is asked again before its fields are read.
        // Only falling frames count towards the lowest point, or the start at -200 would spoil it.
        if (Alive(fruit))
        {
            lowest = fruit->m_velocity.y < 0.0f ? std::min(lowest, fruit->m_position.y) : lowest;
        }
    }
    EXPECT_FALSE(Alive(fruit) && frames == 600) << "it never left";
    EXPECT_GT(lowest, -(160.0f + 50.0f * 0.25f)) << "alive only above the bottom margin on its way down";
    EXPECT_GT(frames, 60) << "it rose first";
    EXPECT_EQ(save.GetStat("dropped"), 1);
    EXPECT_EQ(save.GetStat("apple_drops"), 1);
    EXPECT_EQ(GetMissCount(), 1);
}

// A fruit that is not moving (a floating challenge) flies straight on without gravity: once past the top it
// never comes back, so it must go as a drop, or the wave would wait for it for ever.
TEST_F(FruitFlightTest, AFloatingFruitThatDriftsPastTheTopIsDropped)
{
    CreateModeControl();
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 100.0f, 0.0f), Vector3(0.0f, 10.0f, 0.0f));
    fruit->SetMoving(false);
    int frames = 0;
    while (Alive(fruit) && frames < 600)
    {
        Run(1.0f / 60.0f);
        ++frames;
    }
    // The message is evaluated only when the check fails, which means the fruit is still alive and
    // its position can be read.
    EXPECT_FALSE(Alive(fruit)) << "still alive at y " << fruit->m_position.y;
    // At 10 units a frame it covers the 60 from y 100 to the top edge at 160 in about six frames,
    // so 30 leaves ample room for the margin.
    EXPECT_LT(frames, 30) << "it left within half a second";
    EXPECT_EQ(save.GetStat("dropped"), 1);
    EXPECT_EQ(GetMissCount(), 1);
}

TEST_F(FruitFlightTest, OnlyAnOrdinaryWholeFruitDroppedCountsAsAMiss)
{
    struct Case
    {
        const char* what;
        int type;
        bool menu;
        bool noCount;
        int drops;
    };
    const Case cases[] = {
        {"an apple", kApple, false, false, 1},
        {"a fruit of score 5", kScoreFive, false, false, 0},
        {"a menu fruit", kApple, true, false, 0},
        {"a fruit the waves do not count", kApple, false, true, 0},
        {"a fruit of score 0", kStarfruit, false, false, 1},
    };
    for (const Case& c : cases)
    {
        // Makes the miss count start from zero for each case, as the reset below does for the drop
        // count; without both, earlier cases would add to later ones.
        CreateModeControl();
        save.ResetGameStats();
        // Already below the margin and falling, so a single update is enough to remove it.
        Fruit* fruit = Throw(c.type, Vector3(0.0f, -200.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f));
        fruit->m_isMenuFruit = c.menu;
        fruit->m_drawWhole = c.menu; // a whole menu fruit never leaves otherwise
        fruit->m_noCount = c.noCount;
        Run(0.02f);
        EXPECT_FALSE(Alive(fruit)) << c.what;
        EXPECT_EQ(save.GetStat("dropped"), c.drops) << c.what;
        // Drops and misses differ only for the starfruit, which is counted as dropped but not as
        // missed.
        EXPECT_EQ(GetMissCount(), c.type == kStarfruit ? 0 : c.drops) << c.what << ": a zero-score type is no miss";
    }
}

TEST_F(FruitFlightTest, APieceLeavesOnlyWhenBothHalvesAreOffOnTheSameAxis)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f));
    const Vector3 stroke(50.0f, 0.0f, 0.0f);
    fruit->Slice(fruit, 0, 0, &stroke);
    fruit->Split();
    // With no gravity or speed the halves stay exactly where each case puts them.
    fruit->m_gravity = Vector3(0.0f, 0.0f, 0.0f);
    fruit->m_velocity = fruit->m_pieceVelocity = Vector3(0.0f, 0.0f, 0.0f);
    struct Case
    {
        Vector3 first, second;
        bool leaves;
    };
    const Case cases[] = {
        {Vector3(0.0f, -300.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), false},
        {Vector3(400.0f, 0.0f, 0.0f), Vector3(0.0f, 300.0f, 0.0f), false},
        {Vector3(0.0f, -300.0f, 0.0f), Vector3(0.0f, 300.0f, 0.0f), true},
        {Vector3(-400.0f, 0.0f, 0.0f), Vector3(400.0f, 10.0f, 0.0f), true},
    };
    // One half off is not enough, nor is one off to the side and the other off the top. Two halves
    // off on the same axis do leave, even at opposite ends of it.
    for (const Case& c : cases)
    {
        fruit->m_position = c.first;
        fruit->m_piecePosition = c.second;
        EXPECT_EQ(fruit->HasLeftScreen(), c.leaves) << c.first.x << "," << c.first.y;
    }
    // Relies on the last case, which left both halves off to the sides: the next update removes
    // the fruit.
    CreateModeControl();
    Run(0.02f);
    EXPECT_FALSE(Alive(fruit));
    EXPECT_EQ(save.GetStat("dropped"), 0) << "a cut fruit is no drop";
    EXPECT_EQ(GetMissCount(), 0);
}

TEST_F(FruitFlightTest, TheFruitMultiplierTakesFruitOutOrAddsThemAtTheLaunch)
{
    CreateModeControl();
    WaveManager::GetInstance().SetFruitMultiplier(0.5f);
    std::vector<Fruit*> thrown;
    for (int i = 0; i < 40; ++i)
    {
        thrown.push_back(Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.01f));
    }
    // The 0.01 s delays all end within this step, so the multiplier is applied to all 40 fruit
    // here. Half should go, about 20; the wide bounds below allow for chance.
    Run(0.02f);
    int gone = 0;
    for (Fruit* fruit : thrown)
    {
        gone += Alive(fruit) ? 0 : 1;
    }
    EXPECT_GT(gone, 10);
    EXPECT_LT(gone, 30);
    EXPECT_EQ(GetMissCount(), 0) << "a fruit taken out unseen is no miss";
    EXPECT_EQ(save.GetStat("dropped"), 0);

    actors->KillAllOfType(kEntityTypeFruit);
    // A frame without time lets the manager remove the killed fruit, so the counts below start
    // from none.
    Run(0.0f);
    WaveManager::GetInstance().SetFruitMultiplier(2.0f);
    Throw(kPlum, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), 0.01f);
    Run(0.02f);
    // The flag set to true includes fruit still waiting to launch; set to false, it counts the
    // launched plum alone.
    EXPECT_EQ(CountFruit(0, true), 2) << "one random fruit more";
    EXPECT_EQ(CountFruit(0, false), 1) << "waiting for its 0.21 s";
}

TEST_F(FruitFlightTest, AFruitWithoutATypeStaysOutOfPlay)
{
    Fruit* fruit = Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f));
    // Far past the end of the loaded list. The fruit is already in play, so it is the update that
    // has to notice and leave it where it is, in spite of its speed of 5.
    fruit->m_fruitType = 200;
    {
        VellumTest::ReportCapture capture;
        Run(0.02f);
        EXPECT_TRUE(capture.HasCondition("inRange")) << "THIS FRUIT AIN'T GOT NO TYPE";
        EXPECT_EQ(fruit->m_position.y, 0.0f) << "its update is skipped";
    }
    // An empty list loads without error but holds no types. Init then takes the new fruit out of
    // play and the waves can spawn none. The inner capture has ended, so the message is looked for
    // in the fixture's own log.
    ASSERT_TRUE(Load(""));
    auto* orphan = static_cast<Fruit*>(actors->CreateEntity(kEntityTypeFruit));
    orphan->Init(0, 3, 0);
    EXPECT_FALSE(Alive(orphan));
    EXPECT_TRUE(log.MessageContains("Fruit::Init> no fruit type to set up (0 types loaded)"));
    EXPECT_EQ(WaveManager::GetInstance().SpawnFruit(2, -1, nullptr, 0), nullptr);
}

TEST_F(FruitFlightTest, TheWavesThrowFromBelowTheScreenIntoItWithoutPassingTheTop)
{
    Fruit* fruit = WaveManager::GetInstance().SpawnFruit(1, kPlum, nullptr, 0);
    ASSERT_NE(fruit, nullptr);
    // Copied now because the fruit is gone by the end, when the id is looked up once more.
    const u16 id = fruit->m_id;
    EXPECT_NE(id, 0) << "registered";
    EXPECT_EQ(FindEntityById(0, id), fruit);
    EXPECT_LT(fruit->m_position.y, -160.0f);
    EXPECT_LE(std::fabs(fruit->m_position.x), 160.0f);
    float top = fruit->m_position.y;
    // At most 200 frames, a little over three seconds, in which the whole throw must rise, fall
    // and be removed.
    for (int i = 0; i < 200 && Alive(fruit); ++i)
    {
        Run(1.0f / 60.0f);
        top = std::max(top, fruit->m_position.y);
    }
    EXPECT_GT(top, 0.0f) << "rises above the centre";
    EXPECT_LT(top, 160.0f) << "never past the top edge";
    EXPECT_FALSE(Alive(fruit));
    EXPECT_EQ(FindEntityById(0, id), nullptr) << "the removal frees its id";
}
} // namespace
