// The wave manager, which throws the waves of fruit and bombs; so far only the calls the game task, the game
// flow, the game object and the fruit make, with no waves behind them: a thrower stands in for the waves,
// throwing something every 1.2 s while no game-over sequence runs, so that the menus hold fruit to slice:
// a random fruit, and during a game a bomb as every fifth throw.
#pragma once

#include "engine/math/random.h"
#include "engine/types/basictypes.h"
#include "game/wavemanager/spawnerinfo.h"

namespace Pulpstrike
{
class Bomb;
class Entity;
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
    // The seconds between two throws of the thrower, and the throws of a game in which one is a bomb.
    static constexpr float kThrowInterval = 1.2f;
    static constexpr int kThrowsPerBomb = 5;
    // The chance values the slicing raises.
    static constexpr int kChanceCount = 4;

    // The per-frame step; dt in seconds (0 while paused). After ResetForNewGame it first clears
    // gameWork.roundOver: play begins. Then runs the thrower.
    void Update(float dt);
    // Creates count fruit of type (-1: random, coin fruit left out) through the actor manager, sets them up,
    // registers each under a new id (map 0) and launches them; the last one made, null when none could be
    // (no fruit types, a full heap). A null record throws from below the screen at a random x of the middle
    // two thirds, rising about three quarters of the screen's height at once; a record's launch value gives
    // the delay and its velocity, when set, the launch velocity.
    Fruit* SpawnFruit(int count, int type, const SPAWNER_INFO* record, int player);
    // Creates count bombs (entity type 2) through the actor manager, set up from below the screen like
    // SpawnFruit's (a record's velocity, when set, instead) and registered under new ids (map 0); the last one
    // made, after the launch delay of SetLaunchDelay (a record's launch value as seconds; none: the shortest).
    // Null, logged, when the factory builds no bomb.
    Bomb* SpawnBomb(int count, const SPAWNER_INFO* record, int player);
    // Multiplies the bombs thrown per bomb launched by factor and returns the result (1 to read it).
    float MultiplyBombMultiplier(float factor)
    {
        m_bombMultiplier *= factor;
        return m_bombMultiplier;
    }
    void SetBombMultiplier(float multiplier) { m_bombMultiplier = multiplier; }
    // A game ended: nothing still waiting to be thrown is thrown (unlaunched fruit are killed, not dropped).
    void StopSpawning();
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
    // The time scale of the player's waves: the time factor (1 unless set).
    float GetDtScale(int player) const
    {
        (void)player;
        return m_timeFactor;
    }
    void SetTimeFactor(float factor) { m_timeFactor = factor; }
    // Resets the thrower for a new game (value 1: a restart); counts the resets.
    void Reset(int value);
    // Arms the next Update to clear gameWork.roundOver, when the game that is starting begins play.
    void ResetForNewGame() { m_startPending = true; }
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
    float m_bombMultiplier = 1.0f;
    float m_criticalRate = 1.0f;
    float m_chances[kChanceCount] = {};
    float m_throwTimer = 0.0f;
    float m_timeFactor = 1.0f;
    int m_throwCount = 0;
    bool m_throwerEnabled = true;
    bool m_startPending = false;
    int m_resetCount = 0;
    Vellum::Math::Random m_random;
};
} // namespace Pulpstrike
