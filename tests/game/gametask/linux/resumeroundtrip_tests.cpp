// A classic game left and resumed through the save file: played by drags of the mouse to the middle of a run
// of watermelons and of a cut bomb's sequence (the camera shaking, blast rays growing), saved by the game
// task's exit and brought up again from the file by the next start, which gives back the run, the shake and
// the rays as they were; and a game left with things in flight, which come back with the hits a fruit had
// taken and the file saying which bomb hung on a balloon.
#include "tests/game/gametask/linux/classicplaytesting.h"

#include "game/entities/balloon.h"
#include "game/entities/bombblast.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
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

TEST_F(ResumeRoundTripTest, AGameLeftInFlightKeepsAFruitsHitsAndWhichBombABalloonCarried)
{
    Pulpstrike::Fruit* hitThrice = PlaceStillFruit("watermelon", Vector3(-120.0f, 40.0f, 0.0f), 1.0f);
    hitThrice->m_bounces = 3; // as three keepy-uppy hits leave it
    Pulpstrike::Fruit* untouched = PlaceStillFruit("banana", Vector3(0.0f, 40.0f, 0.0f), 1.0f);
    Pulpstrike::Bomb* carried = PlaceBomb(Vector3(120.0f, 40.0f, 0.0f));
    PlaceBomb(Vector3(120.0f, -60.0f, 0.0f));
    auto* balloon = static_cast<Pulpstrike::Balloon*>(
        Pulpstrike::ActorManager::GetInstance()->CreateEntity(Pulpstrike::kEntityTypeBalloon));
    ASSERT_NE(balloon, nullptr);
    balloon->Attach(carried->m_position, Vector3(0.0f, 0.0f, 0.0f), 0.0f, 0.0f, carried);
    PlayFrame();
    const int watermelon = hitThrice->GetFruitType();
    const int banana = untouched->GetFruitType();

    RestartFromTheSave();
    ASSERT_TRUE(gameWork.resumeGame) << "the save holds a game to resume";
    std::ostringstream read;
    read << std::ifstream(m_saveFolder.Path("FruityMoxySave.xml")).rdbuf();
    const std::string file = read.str();
    const auto count = [&file](const std::string& text)
    {
        size_t n = 0;
        for (size_t at = file.find(text); at != std::string::npos; at = file.find(text, at + 1))
        {
            ++n;
        }
        return n;
    };
    const auto live = [](int type)
    {
        std::vector<Pulpstrike::Entity*> found;
        Pulpstrike::ActorManager::Iterator it;
        Pulpstrike::ActorManager* actors = Pulpstrike::ActorManager::GetInstance();
        for (Pulpstrike::Entity* e = actors->GetFirst(type, it); e != nullptr; e = actors->GetNext(type, it))
        {
            if ((e->m_flags & Pulpstrike::Entity::FLAG_DEAD) == 0)
            {
                found.push_back(e);
            }
        }
        return found;
    };
    const auto hitsOf = [&live](int type)
    {
        for (Pulpstrike::Entity* e : live(Pulpstrike::kEntityTypeFruit))
        {
            const auto* fruit = static_cast<const Pulpstrike::Fruit*>(e);
            if (fruit->GetFruitType() == type)
            {
                return fruit->m_bounces;
            }
        }
        return -1;
    };
    const struct
    {
        const char* what;
        int saved;
        int resumed;
    } rows[] = {
        {"the hit fruit's hits", 3, hitsOf(watermelon)},
        {"the other fruit's hits", 0, hitsOf(banana)},
        {"bombs saved as carried", 1, int(count("hit=\"true\""))},
        {"bombs saved as free", 1, int(count("hit=\"false\""))},
        {"bombs", 2, int(live(Pulpstrike::kEntityTypeBomb).size())},
    };
    for (const auto& row : rows)
    {
        EXPECT_EQ(row.resumed, row.saved) << row.what << "\n" << file.substr(0, 3000);
    }
}
