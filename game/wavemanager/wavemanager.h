// The wave manager, which throws the waves of fruit and bombs; so far only the calls the game task, the game
// object and the fruit make, with no waves behind them: the wave time runs at 1, and a thrower stands in for
// the waves, throwing one random fruit every 1.2 s while no game-over sequence runs, so that the menus hold
// fruit to slice.
#pragma once

#include "engine/math/random.h"
#include "engine/types/basictypes.h"
#include "game/wavemanager/spawnerinfo.h"

namespace Pulpstrike
{
class Fruit;
class SaveData;

// The game's one wave manager. Main thread only.
class WaveManager
{
public:
    static WaveManager& GetInstance();

    // Loads the spawn probabilities ("xml/globalprobabilities.xml") and the wave lists once they exist.
    void LoadProbabilities() {}
    void LoadWaveLists() {}
    // The seconds between two fruit of the thrower.
    static constexpr float kThrowInterval = 1.2f;
    // The chance values the slicing raises.
    static constexpr int kChanceCount = 4;

    // The per-frame step; dt in seconds (0 while paused). Runs the thrower.
    void Update(float dt);
    // Creates count fruit of type (-1: random, coin fruit left out) through the actor manager, sets them up,
    // registers each under a new id (map 0) and launches them; the last one made, null when none could be
    // (no fruit types, a full heap). A null record throws from below the screen at a random x of the middle
    // two thirds, rising about three quarters of the screen's height at once; a record's launch value gives
    // the delay and its velocity, when set, the launch velocity.
    Fruit* SpawnFruit(int count, int type, const SPAWNER_INFO* record, int player);
    // Fruit thrown per fruit launched (1 without waves).
    float GetFruitMultiplier() const { return m_fruitMultiplier; }
    void SetFruitMultiplier(float multiplier) { m_fruitMultiplier = multiplier; }
    // Raises the chance value at index by amount, up to 1, when it is above 0. An index out of range does
    // nothing.
    void IncreaseChance(float amount, int index);
    float GetChance(int index) const { return index >= 0 && index < kChanceCount ? m_chances[index] : 0.0f; }
    void SetChance(int index, float value);
    // The stand-in thrower; on by default.
    void SetThrowerEnabled(bool enabled) { m_throwerEnabled = enabled; }
    // The time scale of the player's waves: 1.
    float GetDtScale(int player) const
    {
        (void)player;
        return 1.0f;
    }
    // Resets for a new game; counts the resets.
    void Reset(int value)
    {
        (void)value;
        ++m_resetCount;
    }
    // Releases the wave data.
    void Release() {}
    // The save on suspend of a game in play: the waves' resume state into the copy of the save data that is
    // written. Without waves there is nothing to store.
    void SaveState(SaveData& copy) const { (void)copy; }
    // The debug text overlay, drawn only while gameWork.showDebugText is set; there is nothing to show yet.
    void DrawDebug(int player) const { (void)player; }

    int GetResetCount() const { return m_resetCount; }

    // The seeded generator of everything a game's waves decide (fruit types, spins, launches): a value in
    // 0 to range - 1, the full 32 bits for range 0. Equal seeds repeat a game.
    Vellum::u32 GetRandom(Vellum::u32 range) { return m_random.GetRandom(range); }
    float GetRandomFloat(float range) { return m_random.GetRandomFloat(range); }
    void SetSeed(Vellum::u32 seed) { m_random.SetSeed(seed); }
    // The player's critical rate: 1 without waves.
    float GetCriticalRate(int player) const
    {
        (void)player;
        return m_criticalRate;
    }
    void SetCriticalRate(float rate) { m_criticalRate = rate; }

private:
    float m_fruitMultiplier = 1.0f;
    float m_criticalRate = 1.0f;
    float m_chances[kChanceCount] = {};
    float m_throwTimer = 0.0f;
    bool m_throwerEnabled = true;
    int m_resetCount = 0;
    Vellum::Math::Random m_random;
};
} // namespace Pulpstrike
