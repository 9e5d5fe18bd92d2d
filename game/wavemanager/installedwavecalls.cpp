// The wave manager's answers to the entities' calls (game/entities/wavecalls.h), with the spawn records of the
// extra fruit a fruit multiplier adds. They are installed before main runs, so that every program and test
// that links the game has them.
#include "game/entities/wavecalls.h"

#include "engine/containers/vector3.h"
#include "game/wavemanager/spawnerinfo.h"
#include "game/wavemanager/wavemanager.h"

namespace Pulpstrike
{
namespace
{
// The three spawn records of the extra fruit: built once, a bottom throw with light gravity, and throws from
// the left and the right edge. The timer of -3 launches them with the shortest delay.
SPAWNER_INFO* ExtraFruitSpawn(int which)
{
    static SPAWNER_INFO s_spawns[3];
    static bool s_made = false;
    if (!s_made)
    {
        s_made = true;
        s_spawns[0].gravity = Vector3(0.0f, -0.05f, 0.0f);
        for (int i = 1; i < 3; ++i)
        {
            s_spawns[i].horizMin = -1.0f;
            s_spawns[i].horizMax = -0.5f;
            s_spawns[i].placement = i == 1 ? SPAWNER_LEFT : SPAWNER_RIGHT;
        }
        for (SPAWNER_INFO& spawn : s_spawns)
        {
            spawn.timer = -3.0f;
        }
    }
    return &s_spawns[which];
}

class InstalledWaveCalls final : public WaveCalls
{
public:
    Vellum::u32 GetRandom(Vellum::u32 range) override { return Waves().GetRandom(range); }
    float GetRandomFloat(float range) override { return Waves().GetRandomFloat(range); }

    float GetFruitMultiplier() override { return Waves().GetFruitMultiplier(); }
    float MultiplyBombMultiplier(float factor) override { return Waves().MultiplyBombMultiplier(factor); }
    float GetCriticalRate(int player) override { return Waves().GetCriticalRate(player); }
    float GetDtScale(int player) override { return Waves().GetDtScale(player); }
    void IncreaseChance(float amount, int index) override { Waves().IncreaseChance(amount, index); }

    void SpawnExtraFruit(int player) override
    {
        SPAWNER_INFO* spawn = ExtraFruitSpawn(int(Waves().GetRandom(3)));
        Waves().SpawnFruit(1, kSpawnTypeRandom, spawn, player);
    }

    void SpawnExtraBombs(int count, int player) override { Waves().SpawnBomb(count, nullptr, player); }

    Fruit* SpawnFruitAt(int type, int posX, float velX, float velY, int player) override
    {
        SPAWNER_INFO record;
        record.posX = posX;
        record.velX = velX;
        record.velY = velY;
        return Waves().SpawnFruit(1, type, &record, player);
    }

private:
    static WaveManager& Waves() { return WaveManager::GetInstance(); }
};

const bool s_installed = InstalledInstance<WaveCalls>::InstallAnswers<InstalledWaveCalls>();
} // namespace
} // namespace Pulpstrike
