// The fruit's module state and small helpers, shared by its source files (fruit.cpp, fruit_update.cpp,
// fruit_slice.cpp, fruit_draw.cpp, fruit_challenge.cpp) and included by nothing else.
#pragma once

#include "engine/math/random.h"
#include "engine/types/basictypes.h"

namespace Pulpstrike
{
class Fruit;
struct FruitInfo;

namespace FruitState
{
// Live fruit whose type grants power-ups; never below 0.
extern int s_powerFruitCount;
// A "Throw-fruit" played since the last fruit draw.
extern bool s_throwSoundPlayed;
// The slicing's same-type streak.
extern int s_lastSlicedType;
extern int s_sameTypeStreak;

// The type's record, or null (with the assertion "THIS FRUIT AIN'T GOT NO TYPE") for a type out of range.
const FruitInfo* CheckedInfo(int type);
// A one-shot effect through the game's effect player (level weight, volume); nothing without the player.
void PlaySound(const char* name, float levelWeight, float volume);
// The effects generator (criticals, halves, splats, flashes) and the waves' seeded one (spawns, types, spins).
Vellum::Math::Random& EffectRandom();
float WaveRandomFloat(float range);
Vellum::u32 WaveRandom(Vellum::u32 range);
// The save data's statistic, when there is save data.
void AddStat(const char* name, Vellum::u32 id, int amount, bool lifetime, bool notify);
// Live fruit in the actor manager's fruit list, visited in order.
template <typename Visit> void ForEachLiveFruit(Visit visit);
} // namespace FruitState
} // namespace Pulpstrike

#include "game/entities/actormanager.h"
#include "game/entities/entitytypes.h"
#include "game/entities/fruit.h"

namespace Pulpstrike::FruitState
{
template <typename Visit> void ForEachLiveFruit(Visit visit)
{
    ActorManager* actors = ActorManager::GetInstance();
    ActorManager::Iterator it;
    for (Entity* e = actors->GetFirst(kEntityTypeFruit, it); e != nullptr; e = actors->GetNext(kEntityTypeFruit, it))
    {
        if ((e->m_flags & Entity::FLAG_DEAD) == 0)
        {
            visit(*static_cast<Fruit*>(e));
        }
    }
}
} // namespace Pulpstrike::FruitState
