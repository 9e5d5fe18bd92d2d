// The wave manager's one instance, its stand-in thrower and the spawning of fruit and bombs.
#include "game/wavemanager/wavemanager.h"

#include "engine/debug/debugreport.h"
#include "game/entities/actormanager.h"
#include "game/entities/bomb.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/gamehelpers.h"
#include "game/gamework.h"

#include <algorithm>
#include <cmath>

namespace Pulpstrike
{
namespace
{
// The usual throw: from this far below the screen's centre, rising to a quarter of the height below the
// top. Position gains 60 v per second and v loses 12 per second, so the rise is v^2 x 2.5.
constexpr float kStartY = -190.0f;
constexpr float kPeakY = -160.0f + 0.75f * 320.0f;
constexpr float kLaunchUnitDelay = 0.07f; // seconds per unit of a negative launch value
// The usual throw at a random x of the middle two thirds below the screen, or at the record's velocity.
void ThrowFromBelow(Entity& entity, const SPAWNER_INFO* record, WaveManager& waves)
{
    const float third = GetScreenWidth() / 3.0f;
    const float x = waves.GetRandomFloat(2.0f * third) - third;
    entity.m_position = Vector3(x, kStartY, 0.0f);
    entity.m_velocity = Vector3(-x / 200.0f, std::sqrt((kPeakY - kStartY) / 2.5f), 0.0f);
    if (record != nullptr && (record->velocity.x != 0.0f || record->velocity.y != 0.0f))
    {
        entity.m_velocity = record->velocity;
    }
}

// A record's launch value in seconds; none gives fallback.
float LaunchDelay(const SPAWNER_INFO* record, float fallback)
{
    if (record == nullptr)
    {
        return fallback;
    }
    return record->launch < 0 ? -kLaunchUnitDelay * float(record->launch) : float(record->launch);
}
} // namespace

WaveManager& WaveManager::GetInstance()
{
    static WaveManager s_manager;
    return s_manager;
}

void WaveManager::Update(float dt)
{
    if (m_startPending)
    {
        m_startPending = false;
        gameWork.roundOver = false;
    }
    if (!m_throwerEnabled || gameWork.gameOverTime > 0.0f || dt <= 0.0f)
    {
        return;
    }
    m_throwTimer += dt;
    while (m_throwTimer >= kThrowInterval)
    {
        m_throwTimer -= kThrowInterval;
        ++m_throwCount;
        if (!gameWork.roundOver && m_throwCount % kThrowsPerBomb == 0)
        {
            SpawnBomb(1, nullptr, 0);
        }
        else
        {
            SpawnFruit(1, RandomFruitType(false), nullptr, 0);
        }
    }
}

void WaveManager::Reset(int value)
{
    (void)value;
    m_throwTimer = 0.0f;
    m_throwCount = 0;
    ++m_resetCount;
}

void WaveManager::StopSpawning()
{
    KillUnlaunchedFruit(false);
    KillUnlaunchedBombs();
}

Bomb* WaveManager::SpawnBomb(int count, const SPAWNER_INFO* record, int player)
{
    (void)player;
    Bomb* last = nullptr;
    for (int i = 0; i < count; ++i)
    {
        Bomb* bomb = static_cast<Bomb*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeBomb));
        if (bomb == nullptr)
        {
            DEBUG_LOG("WaveManager::SpawnBomb> no bomb could be made");
            return last;
        }
        bomb->Init(0, 0, 0);
        ThrowFromBelow(*bomb, record, *this);
        bomb->SetLaunchDelay(LaunchDelay(record, 0.0f));
        RegisterEntityId(bomb, 0, 0);
        last = bomb;
    }
    return last;
}

Fruit* WaveManager::SpawnFruit(int count, int type, const SPAWNER_INFO* record, int player)
{
    Fruit* last = nullptr;
    for (int i = 0; i < count; ++i)
    {
        const int fruitType = type >= 0 ? type : RandomFruitType(false);
        if (fruitType < 0)
        {
            return last; // no fruit types
        }
        Fruit* fruit = static_cast<Fruit*>(ActorManager::GetInstance()->CreateEntity(kEntityTypeFruit));
        if (fruit == nullptr)
        {
            return last;
        }
        fruit->Init(0, EntityWord(fruitType), 0);
        if ((fruit->m_flags & Entity::FLAG_DEAD) != 0)
        {
            continue;
        }
        ThrowFromBelow(*fruit, record, *this);
        const float delay = LaunchDelay(record, -1.0f);
        fruit->SetPlayer(player);
        RegisterEntityId(fruit, 0, 0);
        fruit->Launch(delay);
        last = fruit;
    }
    return last;
}

void WaveManager::IncreaseChance(float amount, int index)
{
    if (index >= 0 && index < kChanceCount && m_chances[index] > 0.0f)
    {
        m_chances[index] = std::min(1.0f, m_chances[index] + amount);
    }
}

void WaveManager::SetChance(int index, float value)
{
    if (index >= 0 && index < kChanceCount)
    {
        m_chances[index] = value;
    }
}
} // namespace Pulpstrike
