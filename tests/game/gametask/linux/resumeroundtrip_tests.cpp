// A classic game left and resumed through the save file: played by drags of the mouse to the middle of a run
// of watermelons and of a cut bomb's sequence (the camera shaking, blast rays growing), saved by the game
// task's exit and brought up again from the file by the next start, which gives back the run, the shake and
// the rays as they were.
#include "tests/game/gametask/linux/classicplaytesting.h"

#include "game/entities/bombblast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using Pulpstrike::gameWork;
using namespace PulpstrikeTest;

namespace
{
class ResumeRoundTripTest : public ClassicPlayTest
{
protected:
    // The ages of the live blast rays, oldest first.
    static std::vector<float> BlastAges()
    {
        std::vector<float> ages;
        Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
        Pulpstrike::ActorManager::Iterator it;
        for (Pulpstrike::Entity* e = actors->GetFirst(Pulpstrike::kEntityTypeBombBlast, it); e != nullptr;
             e = actors->GetNext(Pulpstrike::kEntityTypeBombBlast, it))
        {
            if ((e->m_flags & Pulpstrike::Entity::FLAG_DEAD) == 0)
            {
                ages.push_back(static_cast<const Pulpstrike::BombBlast*>(e)->GetAge());
            }
        }
        std::sort(ages.rbegin(), ages.rend());
        return ages;
    }
};
} // namespace

TEST_F(ResumeRoundTripTest, AGameLeftInARunAShakeAndABlastComesBackWithAllThree)
{
    // Two watermelons cut in a row, then the bomb.
    PlaceRow({"watermelon", "watermelon"}, 60.0f);
    Drag(8, 472, 100);
    ASSERT_EQ(Pulpstrike::GetSameTypeStreak(), 2);
    const int watermelon = Pulpstrike::GetLastSlicedFruitType();
    Pulpstrike::Bomb* bomb = PlaceBomb(Vector3(0.0f, -60.0f, 0.0f));
    Drag(8, 472, 220);
    ASSERT_TRUE(bomb->IsExploded());
    ASSERT_GT(gameWork.gameOverTime, 0.0f);
    // Into the sequence until its rays have begun (0.6 s) and while it still holds the field (above 1.55 s).
    PlayFrames(50);
    ASSERT_GT(gameWork.gameOverTime, 1.6f);
    const std::vector<float> ages = BlastAges();
    ASSERT_GE(ages.size(), 2u);
    const float shakeTime = camera.GetShakeTime();
    const float shakeDuration = camera.GetShakeDuration();
    ASSERT_GT(shakeTime, 0.0f) << "the bomb shakes the camera";
    const int score = gameWork.score;

    RestartFromTheSave();
    ASSERT_TRUE(gameWork.resumeGame) << "the save holds a game to resume";
    const std::vector<float> resumedAges = BlastAges();
    const struct
    {
        const char* what;
        double saved;
        double resumed;
        double tolerance;
    } rows[] = {
        {"score", double(score), double(gameWork.score), 0.0},
        {"the run's fruit type", double(watermelon), double(Pulpstrike::GetLastSlicedFruitType()), 0.0},
        {"the run's length", 2.0, double(Pulpstrike::GetSameTypeStreak()), 0.0},
        {"the shake's time left", shakeTime, camera.GetShakeTime(), 0.01},
        {"the shake's duration", shakeDuration, camera.GetShakeDuration(), 0.01},
        {"blast rays", double(ages.size()), double(resumedAges.size()), 0.0},
        {"the oldest ray's age", ages.front(), resumedAges.empty() ? -1.0 : resumedAges.front(), 0.01},
        {"the youngest ray's age", ages.back(), resumedAges.empty() ? -1.0 : resumedAges.back(), 0.01},
    };
    for (const auto& row : rows)
    {
        EXPECT_NEAR(row.resumed, row.saved, row.tolerance) << row.what;
    }
    EXPECT_GT(gameWork.gameOverTime, 1.6f) << "the sequence goes on";

}
