// What the fruit and bombs ask of the waves above them: draws from the waves' random generator (the one a
// seeded game replays), the running wave's spawning factors, and the throws they start themselves (the extra
// fruit and bombs of the spawning multipliers, a challenge mod's fruit thrown from a point). The wave manager
// installs its answers before main runs (game/wavemanager/installedwavecalls.cpp), so that the entities never
// include the waves. Each operation is the wave manager's of the same name, which says what it does, unless
// its line here says otherwise. Main thread only.
#pragma once

#include "engine/types/basictypes.h"
#include "game/core/installedinstance.h"

namespace Pulpstrike
{
class Fruit;

class WaveCalls
{
public:
    virtual ~WaveCalls() = default;

    // ---- the random generator ----
    virtual Vellum::u32 GetRandom(Vellum::u32 range) = 0;
    virtual float GetRandomFloat(float range) = 0;

    // ---- the running wave's factors ----
    virtual float GetFruitMultiplier() = 0;
    virtual float MultiplyBombMultiplier(float factor) = 0;
    virtual float GetCriticalRate(int player) = 0;
    virtual float GetDtScale(int player) = 0;
    virtual void IncreaseChance(float amount, int index) = 0;

    // ---- throws ----
    // One extra fruit of the fruit multiplier: any fruit, thrown from below with light gravity or from the
    // left or the right edge (drawn from the generator), at the shortest delay.
    virtual void SpawnExtraFruit(int player) = 0;
    // count extra bombs of the bomb multiplier, thrown from below at a random x.
    virtual void SpawnExtraBombs(int count, int player) = 0;
    // A fruit of type thrown from x = posX with the velocity (velX, velY) in units per 1/60 s (both 0: the
    // usual launch); null without a free fruit.
    virtual Fruit* SpawnFruitAt(int type, int posX, float velX, float velY, int player) = 0;
};

// The wave manager's answers.
inline WaveCalls& GetWaveCalls()
{
    return InstalledInstance<WaveCalls>::Get();
}
} // namespace Pulpstrike
