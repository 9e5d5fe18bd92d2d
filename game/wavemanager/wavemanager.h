// The wave manager: it owns the wave lists of both game modes, advances the current wave in fixed 1/60 s
// steps, chooses each next wave and has its fruit and bombs launched, keeps the time scale of play, the
// per-frame spawn multipliers, the speed meter and the counters a resumed game needs, and consults the
// global probability overrides before each fruit launch.
#pragma once

#include "engine/math/random.h"
#include "engine/types/basictypes.h"
#include "game/wavemanager/spawnerinfo.h"
#include "game/wavemanager/waveinfo.h"
#include "game/wavemanager/wavelist.h"

#include <vector>

namespace Pulpstrike
{
class Bomb;
class Entity;
class Fruit;
class SaveData;
struct GlobalProbabilityOveride;

// The process-wide wave random generator: the wave manager's own once Init has published it (before that,
// the same generator all the same). Wave selection, spawner counts, types, positions, throw angles and the
// fruit code's random choices draw from it.
Vellum::Math::Random& GetWaveRandom();

// The game's one wave manager (player 0 only). Main thread only; the game task drives it.
class WaveManager
{
public:
    // One step of wave time, in seconds.
    static constexpr float kStepTime = 0.016666668f;
    // Seconds of play after which a new game's retry window (gameWork.retryWindow) closes.
    static constexpr float kRetryWindow = 5.0f;
    static constexpr int kPickCount = 32;
    static constexpr int kChapterCount = 3;
    static constexpr int kChanceCount = 4;

    static WaveManager& GetInstance();
    ~WaveManager();

    // Publishes the wave random generator, sets the defaults and loads the wave lists and
    // "xml/globalprobabilities.xml". A second Init first frees what the first loaded.
    void Init();
    // A new game: reseeds the wave generator from the shared one, resets the game counters, the slice
    // streak and dropped flag and the camera (ResetCamera), kills what still waits for launch (fullReset: marks what flies as leftover too) and chooses the first
    // wave.
    void Reset(bool fullReset);
    // One frame of dt seconds (0 while paused): power-ups, the global wave dt, the game time and as many
    // fixed steps as the accumulated time holds. Without a mode controller, or while it blocks spawning,
    // nothing happens: the menus throw no fruit of the waves.
    void Update(float dt);
    // One fixed step of the player's wave.
    void Step(float dt, int player);
    // The time scale of play: the challenge's (times its wave's dt), the classic mode's, or 1.
    float GetDtScale(int player) const;
    void SetChapter(int chapter);
    int GetChapter() const { return m_chapter; }
    // The speed meter as a 0 to 1 gauge.
    float GetSpeedGauge(int player) const;
    // Adds to a meter that is running (above 0), at most to 1.
    void AddSpeedLossTime(float amount, int player);
    int GetBlitzLevel(int player) const { return player == 0 ? m_blitzLevel : 0; }
    // The current wave's critical chance (1 without one) times the frame's critical multiplier.
    float GetCriticalChance(int player) const;
    bool IsCriticalBoosted(int player) const;
    // Sets the global wave time value and drops the step accumulator.
    void SetGlobalWaveDt(float value);
    float GetGlobalWaveDt() const { return m_globalWaveDt; }
    // SetGlobalWaveDt(1), then the power-ups' new-game hook. Play itself (gameWork.roundOver clear) begins
    // where the screen that starts the game says: the mode choice once its fade has settled, the results'
    // retry at once.
    void ResetForNewGame();
    // Puts gameWork.camera (when there is one) on the view axis looking at the origin with y up, at the
    // distance at which its vertical field of view spans the play field's height.
    void ResetCamera();
    // Kills every fruit and bomb still waiting for its launch delay.
    void KillUnlaunched();
    int GetWavesSinceReset() const { return m_wavesSinceReset; }
    void SetWavesSinceReset(int count) { m_wavesSinceReset = count; }
    int GetWaveCount(int player) const { return player == 0 ? m_waveCount : -1; }
    // A resumed classic game's wave count.
    void SetWaveCount(int count) { m_waveCount = count; }
    int GetWavesSpawned(int player) const { return player == 0 ? m_wavesSpawned : 0; }
    WAVE_INFO* GetCurrentWave(int player) const { return player == 0 ? m_currentWave : nullptr; }
    float GetTimeMultiplier() const { return m_timeMultiplier; }
    void SetTimeMultiplier(float value) { m_timeMultiplier = value; }
    // Multiply one per-frame multiplier (all 1 at the start of each Update) and return the new value.
    float ScaleBombSize(float factor) { return m_bombSize *= factor; }
    float ScaleBombSpawning(float factor) { return m_bombSpawning *= factor; }
    float ScaleFruitSpawning(float factor) { return m_fruitSpawning *= factor; }
    float ScaleCriticalChance(float factor) { return m_criticalMultiplier *= factor; }
    // The power-up timer bars, then with gameWork.showDebugText the "DT"/"Wave" overlay at the bottom right.
    void Draw(int player);
    // Frees the waves of every list and the overrides.
    void Shutdown();

    // ---- choice and scheduling ----
    // Prepares the current mode's waves for a new game, with the saved wave game counts.
    void ResetWaveStats();
    // Reports progress to the achievements (every statistic to its check, then the score), then chooses and
    // sets up the next wave; its index (0 with an empty list, which changes nothing more).
    int ChooseNextWave(int player);
    // forced: SetForcedWave; otherwise the first wave of that name (HashStringNoCase) starts as wave
    // number from. False when none has the name.
    bool SetWaveByName(Vellum::u32 nameHash, bool forced);
    bool SetForcedWave(Vellum::u32 nameHash);
    void SetWaveIndex(int waveNumber, float extraDelay, int player);
    void ResetSpawners(WAVE_INFO* wave, float level);
    void ResetSpawner(SPAWNER_INFO* spawner, float level);
    // The waves of the current mode (the current chapter's in challenge mode).
    std::vector<WAVE_INFO*>& GetCurrentList();
    const std::vector<WAVE_INFO*>& GetList(int mode) const;
    WAVE_INFO* GetForcedWave() const { return m_forcedWave; }
    const int* GetTypesToPickFrom() const { return m_typesToPickFrom; }
    int GetPickCount() const { return m_pickCount; }
    float GetWaveDelay() const { return m_waveDelay; }
    void SetWaveDelay(float seconds) { m_waveDelay = seconds; }
    float GetWaveWait() const { return m_waveWait; }
    bool IsPending() const { return m_pending; }
    bool IsHalted() const { return m_halted; }
    void SetHalted(bool halted) { m_halted = halted; }
    float GetPowerUpTimeFactor() const { return m_powerUpTimeFactor; }
    float GetStepAccumulator() const { return m_stepAccumulator; }
    const WaveListSettings& GetSettings(int mode) const { return m_settings[mode == 0 ? 0 : 1]; }

    // ---- launching ----
    // count fruit of type (-1: the wave's picks or the fruit's own choice) thrown as the spawner says (null:
    // from below at a random x); the last one made, null for a count below 1 or without free fruit.
    Fruit* SpawnFruit(int count, int type, SPAWNER_INFO* spawner, int player);
    Bomb* SpawnBomb(int count, SPAWNER_INFO* spawner, int player);

    // ---- overrides ----
    void LoadOverrides(const char* fileName);
    // The first override that takes this launch over (it has written type), or null.
    GlobalProbabilityOveride* FindFiringOverride(int& type);
    const std::vector<GlobalProbabilityOveride*>& GetOverrides() const { return m_overrides; }

    // ---- a game in progress ----
    // Writes the wave state into saveData; false (reported) for null, after game over or without waves.
    bool SaveWaveState(SaveData* saveData);
    // Rebuilds the saved game from gameWork.saveData: the score, the slice streak and dropped flag, the
    // entities (bomb blasts grown to their saved age, saved ids kept where free), the wave state (not after a
    // classic game-over had begun, nor past the miss limit) and the camera's shake times.
    void RestoreFromSave();

    // ---- speed meter and blitz fields ----
    float GetSpeed() const { return m_speed; }
    float GetDesiredSpeed() const { return m_desiredSpeed; }
    void SetDesiredSpeed(float speed) { m_desiredSpeed = speed; }
    float GetSpeedLossTime() const { return m_speedLossTime; }
    void SetSpeedLossTime(float value) { m_speedLossTime = value; }
    float GetNextComboBonus() const { return m_nextComboBonus; }
    void SetNextComboBonus(float seconds) { m_nextComboBonus = seconds; }
    void SetBlitzLevel(int level) { m_blitzLevel = level; }
    float GetBlitzSpawnTime() const { return m_blitzSpawnTime; }
    int GetBlitzForceSpawnedCounter() const { return m_blitzForceSpawnedCounter; }

    // ---- the random generator ----
    // 0 to range - 1 (the full 32 bits for range 0), from the wave generator.
    Vellum::u32 GetRandom(Vellum::u32 range) { return m_random.GetRandom(range); }
    float GetRandomFloat(float range) { return m_random.GetRandomFloat(range); }
    void SetSeed(Vellum::u32 seed) { m_random.SetSeed(seed); }
    Vellum::Math::Random& GetRandomGenerator() { return m_random; }
    // A draw below bound; 0 (nothing drawn) for a bound of 0 or less.
    int DrawBelow(int bound);

    // ---- the names the entities, the game flow and the tests use ----
    // The fruit-spawning multiplier: fruit launched per fruit thrown (below 1: some are taken out).
    float GetFruitMultiplier() const { return m_fruitSpawning; }
    void SetFruitMultiplier(float multiplier) { m_fruitSpawning = multiplier; }
    // The bomb-spawning multiplier (1 to read it).
    float MultiplyBombMultiplier(float factor) { return ScaleBombSpawning(factor); }
    void SetBombMultiplier(float multiplier) { m_bombSpawning = multiplier; }
    float GetBombSizeMultiplier() const { return m_bombSize; }
    // GetCriticalChance; SetCriticalRate sets the critical multiplier.
    float GetCriticalRate(int player) const { return GetCriticalChance(player); }
    void SetCriticalRate(float rate) { m_criticalMultiplier = rate; }
    void SetTimeFactor(float factor) { SetTimeMultiplier(factor); }
    void StopSpawning() { KillUnlaunched(); }
    // Raises the chance value at index by amount, up to 1, when it is above 0; out of range does nothing.
    void IncreaseChance(float amount, int index);
    float GetChance(int index) const { return index >= 0 && index < kChanceCount ? m_chances[index] : 0.0f; }
    void SetChance(int index, float value);
    int GetResetCount() const { return m_resetCount; }
    // The developer overlay's text as the last Draw formatted it.
    const char* GetDebugText() const { return m_debugText; }

private:
    WaveManager();
    WaveManager(const WaveManager&) = delete;
    WaveManager& operator=(const WaveManager&) = delete;

    void UpdateSpeed(float dt);
    bool IsWaitingForLaunched();
    void RunSpawners(WAVE_INFO* wave, float dt, int player);
    void RefillChallengeStacks();
    // The counters, picks, repeat levels and the current wave's spawners of a saved game (rebuilt: the
    // entities re-created from it).
    void RestoreWaveState(SaveData& save, int rebuilt);
    int ResolveTypeName(const std::string& name) const;
    int CurrentModeIndex() const;

    Vellum::Math::Random m_random;
    std::vector<WAVE_INFO*> m_classicWaves;
    std::vector<WAVE_INFO*> m_chapterWaves[kChapterCount];
    WaveListSettings m_settings[2];
    int m_chapter = 0;
    float m_globalWaveDt = 1.0f;

    float m_bombSize = 1.0f;
    float m_bombSpawning = 1.0f;
    float m_fruitSpawning = 1.0f;
    float m_criticalMultiplier = 1.0f;
    float m_powerUpTimeFactor = 1.0f;
    float m_timeMultiplier = 1.0f;
    bool m_halted = false;

    WAVE_INFO* m_currentWave = nullptr;
    int m_waveCount = -1;
    int m_wavesSpawned = 0;
    float m_waveDelay = 0.0f;
    float m_waveWait = 0.0f;
    bool m_pending = false;
    float m_speedLossTime = 0.0f;
    float m_speed = 0.0f;
    float m_desiredSpeed = 0.0f;
    int m_blitzLevel = 0;
    float m_nextComboBonus = 0.0f;
    int m_typesToPickFrom[kPickCount];
    int m_pickCount = 1;
    int m_lastChooseWave = 0;
    int m_wavesSinceReset = 1;
    Vellum::u8 m_blitzSpawnedThisGame = 0;
    Vellum::u8 m_blitzForceSpawnedCounter = 0;
    float m_blitzSpawnTime = 10.0f;
    float m_stepAccumulator = 0.0f;
    bool m_spawningInProgress = false;
    std::vector<GlobalProbabilityOveride*> m_overrides; // owned
    WAVE_INFO* m_forcedWave = nullptr;
    char m_debugText[64] = {};

    // The chance values.
    float m_chances[kChanceCount] = {};
    int m_resetCount = 0;
};
} // namespace Pulpstrike
