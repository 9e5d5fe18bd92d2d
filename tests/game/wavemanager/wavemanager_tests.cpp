// The wave manager's stand-in thrower over the real actor manager: a bomb every fifth throw of a game and
// none in the menus, bombs that cannot be made, the armed start of play, stopping and resetting.
#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/gameentityfactory.h"
#include "game/wavemanager/wavemanager.h"
#include "tests/game/entities/fruittesting.h"

using Pulpstrike::gameWork;

namespace
{
// A factory that builds everything but bombs.
Pulpstrike::Entity* CreateWithoutBombs(Vellum::s32 type)
{
    return type == Pulpstrike::kEntityTypeBomb ? nullptr : Pulpstrike::CreateGameEntity(type);
}

class WaveManagerTest : public PulpstrikeTest::FruitPlayTest
{
protected:
    void SetUp() override
    {
        FruitPlayTest::SetUp();
        waves.SetThrowerEnabled(true);
        waves.Reset(0);
    }
    void TearDown() override
    {
        waves.Reset(0);
        FruitPlayTest::TearDown();
    }
    // Runs the thrower for throws throws.
    void Throw(int throws)
    {
        for (int i = 0; i < throws; ++i)
        {
            waves.Update(Pulpstrike::WaveManager::kThrowInterval);
        }
    }

    Pulpstrike::WaveManager& waves = Pulpstrike::WaveManager::GetInstance();
};
} // namespace

TEST_F(WaveManagerTest, AGameThrowsABombAsEveryFifthThrowAndTheMenusOnlyFruit)
{
    gameWork.roundOver = false;
    Throw(10);
    EXPECT_EQ(actors->GetCount(Pulpstrike::kEntityTypeBomb), 2u);
    EXPECT_EQ(actors->GetCount(Pulpstrike::kEntityTypeFruit), 8u);
    const Pulpstrike::Entity* bomb = actors->GetEntityAt(Pulpstrike::kEntityTypeBomb, 0);
    EXPECT_LT(bomb->m_position.y, -160.0f) << "thrown from below the screen";
    EXPECT_GT(bomb->m_velocity.y, 0.0f);
    EXPECT_NE(bomb->m_id, 0) << "registered";

    gameWork.roundOver = true;
    waves.Reset(0);
    Throw(10);
    EXPECT_EQ(actors->GetCount(Pulpstrike::kEntityTypeBomb), 2u) << "no bombs in the menus";
}

TEST_F(WaveManagerTest, ABombTheFactoryCannotMakeIsLoggedAndNothingIsThrown)
{
    actors->SetCreateDelegate(Pulpstrike::ActorManager::CreateDelegate(&CreateWithoutBombs));
    gameWork.roundOver = false;
    Throw(5);
    EXPECT_TRUE(log.HasMessage("WaveManager::SpawnBomb> no bomb could be made"));
    EXPECT_EQ(actors->GetCount(Pulpstrike::kEntityTypeBomb), 0u);
    EXPECT_EQ(waves.SpawnBomb(2, nullptr, 0), nullptr);
}

TEST_F(WaveManagerTest, PlayBeginsAtTheUpdateAfterResetForNewGameAndStopSpawningKillsWaitingFruit)
{
    gameWork.roundOver = true;
    waves.Update(0.0f);
    EXPECT_TRUE(gameWork.roundOver) << "not armed";
    waves.ResetForNewGame();
    EXPECT_TRUE(gameWork.roundOver);
    waves.Update(0.0f);
    EXPECT_FALSE(gameWork.roundOver);
    gameWork.roundOver = true;
    waves.Update(0.0f);
    EXPECT_TRUE(gameWork.roundOver) << "armed once";

    Pulpstrike::Fruit* waiting = FruitPlayTest::Throw(kApple, Vector3(0.0f, -200.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f), 2.0f);
    Pulpstrike::Fruit* flying = FruitPlayTest::Throw(kApple, Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 5.0f, 0.0f));
    waves.StopSpawning();
    EXPECT_FALSE(Alive(waiting));
    EXPECT_TRUE(Alive(flying));
}
