// A bomb cut by a drag of the recorded mouse in a classic game, followed frame by frame through the real
// game task: the stroke turns red, the rays all go out in one draw call, the white flash grows from the bomb
// and fades, and at 1.5 s the field empties downwards and the game ends.
#include "tests/game/gametask/linux/gametaskdragtesting.h"

#include "game/entities/bomb.h"
#include "game/entities/bombblast.h"
#include "game/gametask/gameflow.h"
#include "game/modes/modecontrol.h"
#include "game/originalmode/originalmodecontrol.h"
#include "game/screens/mainscreen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Pulpstrike::gameWork;
using namespace PulpstrikeTest;

namespace
{
class BombSequenceTest : public GameTaskDragTest
{
protected:
    void SetUp() override
    {
        GameTaskDragTest::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        Pulpstrike::LoadBombModels();
        // A game start hides the menu, which otherwise keeps the menu blend at the menu.
        gameWork.mainScreen->Hide();
        gameWork.gameMode = 0;
        Pulpstrike::CreateModeControl();
        Pulpstrike::StartGame();
        gameWork.menuTransition = 0.0f; // as the title's click leaves the menus
        gameWork.roundOver = false;     // as the mode choice's settled fade begins play
        Frame();
    }
    void TearDown() override
    {
        Pulpstrike::QuitToMenu(false);
        Pulpstrike::ReleaseBombResources();
        GameTaskDragTest::TearDown();
    }

    static int LiveBlasts()
    {
        Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
        Pulpstrike::ActorManager::Iterator it;
        int n = 0;
        for (Pulpstrike::Entity* e = actors->GetFirst(Pulpstrike::kEntityTypeBombBlast, it); e != nullptr;
             e = actors->GetNext(Pulpstrike::kEntityTypeBombBlast, it))
        {
            n += (e->m_flags & Pulpstrike::Entity::FLAG_DEAD) == 0 ? 1 : 0;
        }
        return n;
    }
    // The darkest of sixteen pixels on a circle round a play-field point: a ray may light some of them, only
    // the flash lights them all.
    static int RingFloor(const Vector3& centre, float radius)
    {
        int floor = 3 * 255;
        for (int i = 0; i < 16; ++i)
        {
            const float a = float(i) * 6.2831853f / 16.0f;
            floor = std::min(floor, Brightness(AtField(centre + Vector3(radius * std::cos(a), radius * std::sin(a), 0))));
        }
        return floor;
    }
};

bool IsRed(const Rgba& c)
{
    return c[0] > 150 && c[1] < 90 && c[2] < 90;
}
} // namespace

TEST_F(BombSequenceTest, ACutBombReddensItsStrokeFlashesFromItsPointThrowsOneCallOfRaysAndEmptiesTheFieldDownwards)
{
    ASSERT_FALSE(gameWork.roundOver) << "a classic game in play";
    ASSERT_NE(Pulpstrike::GetOriginalModeControl(), nullptr);
    const Vector3 bombPoint(-120.0f, 0.0f, 0.0f);
    const Vector3 farPoint(170.0f, -100.0f, 0.0f);
    Pulpstrike::Bomb* bomb = PlaceBomb(bombPoint);
    Pulpstrike::Fruit* apples[] = {PlaceStillFruit("apple", Vector3(150.0f, 90.0f, 0.0f), 2.0f), PlaceStillFruit("apple", Vector3(160.0f, -90.0f, 0.0f), 2.0f)};
    source.SetCursor(20, 160);
    Frame();
    Frame();
    const int background = RingFloor(farPoint, 30.0f);

    // The drag along the field's middle row, through the bomb.
    Pulpstrike::SlashEntity* blade = Pulpstrike::GetSlashEntity(0);
    source.SetButton(0, true);
    Frame();
    int x = 20;
    while (!bomb->IsExploded() && x < 300)
    {
        x += 30;
        source.SetCursor(x, 160);
        Frame();
    }
    ASSERT_TRUE(bomb->IsExploded()) << "the drag never cut the bomb";
    EXPECT_NEAR(gameWork.gameOverTime, Pulpstrike::kClassicBombTime, 0.05f);
    EXPECT_EQ(save.GetStat("bomb"), 1);
    EXPECT_TRUE(quiet.MessageContains("Bomb-explode"));
    EXPECT_TRUE(blade->HasHitBomb());

    // The stroke behind the pointer is red now, and stays so while it is drawn.
    source.SetCursor(x + 30, 160);
    Frame();
    int red = 0;
    for (int px = 0; px < VellumTest::kPbufferWidth; ++px)
    {
        for (int py = VellumTest::kPbufferHeight / 2 - 2; py <= VellumTest::kPbufferHeight / 2 + 2; ++py)
        {
            red += IsRed(VellumTest::ReadPixel(px, py)) ? 1 : 0;
        }
    }
    EXPECT_GE(red, 3) << "the red stroke on the middle row";
    source.SetButton(0, false);

    // The sequence, frame by frame, until the timer runs out.
    struct Sample
    {
        float time;
        int blasts;
        int nearBomb; // the ring round the bomb point
        int farSide;  // the ring round a point on the far side of the screen
    };
    std::vector<Sample> samples;
    int mostRaysInOneCall = 0;
    bool clearedOnTime = false;
    for (int frame = 0; frame < 400 && gameWork.gameOverTime > 0.0f; ++frame)
    {
        const float before = gameWork.gameOverTime;
        Frame();
        const float now = gameWork.gameOverTime;
        samples.push_back({now, LiveBlasts(), RingFloor(bombPoint, 30.0f), RingFloor(farPoint, 30.0f)});
        const bool crossed = before > Pulpstrike::kGameOverClearTime && now <= Pulpstrike::kGameOverClearTime;
        for (Pulpstrike::Fruit* apple : apples)
        {
            if (now > Pulpstrike::kGameOverClearTime)
            {
                EXPECT_FALSE(apple->IsSliced()) << "at " << now << " s";
            }
            if (crossed)
            {
                EXPECT_TRUE(apple->IsSliced());
                EXPECT_LT(apple->m_position.y, -Pulpstrike::GetScreenHeight() / 2.0f) << "below the screen";
                EXPECT_LT(apple->m_velocity.y, 0.0f) << "and falling";
                clearedOnTime = true;
            }
        }
        if (crossed)
        {
            EXPECT_LT(bomb->m_position.y, -Pulpstrike::GetScreenHeight() / 2.0f) << "the bomb goes down too";
            const Pulpstrike::OriginalModeControl* classic = Pulpstrike::GetOriginalModeControl();
            ASSERT_NE(classic, nullptr);
            EXPECT_GE(classic->GetState(), Pulpstrike::OriginalModeControl::kStateGameOver)
                << "the classic mode ends the game";
        }
        // The rays in flight: every one of them in a single draw call of their own.
        if (samples.back().blasts > mostRaysInOneCall)
        {
            display->BeginFrame();
            camera.Apply(0, false);
            const Vellum::u32 calls = Vellum::DisplayManager::GetFrameDrawCalls();
            const int drawn = Pulpstrike::DrawBombBlasts();
            EXPECT_EQ(Vellum::DisplayManager::GetFrameDrawCalls() - calls, 1u) << drawn << " rays";
            EXPECT_EQ(drawn, samples.back().blasts);
            mostRaysInOneCall = std::max(mostRaysInOneCall, drawn);
            display->EndFrame();
        }
    }
    EXPECT_TRUE(clearedOnTime);
    // The classic screen's game-over art plays to its end, then the results come.
    for (int frame = 0; frame < 600 && !gameWork.roundOver; ++frame)
    {
        Frame();
    }
    EXPECT_TRUE(gameWork.roundOver);
    EXPECT_TRUE(quiet.MessageContains("ResultsScreen::Init> the game is over"));
    ASSERT_FALSE(samples.empty());
    EXPECT_FLOAT_EQ(samples.back().time, 0.0f);
    EXPECT_GE(mostRaysInOneCall, 10) << "a ray every 0.05 s from 0.6 s until 1.55 s is left";

    const auto sampleAt = [&](float time)
    {
        const Sample* best = &samples.front();
        for (const Sample& s : samples)
        {
            best = std::abs(s.time - time) < std::abs(best->time - time) ? &s : best;
        }
        return *best;
    };
    std::string trace;
    for (const Sample& s : samples)
    {
        trace += std::to_string(s.time) + ": " + std::to_string(s.blasts) + " rays, near " +
                 std::to_string(s.nearBomb) + ", far " + std::to_string(s.farSide) + "\n";
    }
    // Before 2 s the rays alone: no flash over the field. Then the flash grows out from the bomb, lighting its
    // surroundings before the far side, covers the screen white, and fades out with the timer.
    EXPECT_LT(sampleAt(2.1f).farSide, background + 30) << trace;
    EXPECT_EQ(sampleAt(2.7f).blasts, 0) << trace;
    EXPECT_GT(sampleAt(2.1f).blasts, 0) << trace;
    EXPECT_EQ(sampleAt(1.45f).blasts, 0) << "the rays are gone below 1.55 s\n" << trace;
    const Sample growing = sampleAt(1.95f);
    EXPECT_GT(growing.nearBomb, growing.farSide + 30) << trace;
    EXPECT_GT(sampleAt(1.2f).farSide, 3 * 240) << trace;
    EXPECT_GT(sampleAt(1.2f).nearBomb, 3 * 240) << trace;
    EXPECT_LT(sampleAt(0.5f).farSide, sampleAt(1.0f).farSide - 100) << trace;
    EXPECT_LT(samples.back().farSide, background + 30) << "faded out\n" << trace;
}
