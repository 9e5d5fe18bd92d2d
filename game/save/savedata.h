// The player's saved progress, one record held in gameWork.saveData: the named statistics, the best and
// unposted scores per game mode, the queue and set of unlocked achievements and shop items, a few settings,
// the challenge mode's persistent data and, when a game was left in the middle, everything needed to resume
// it. Gameplay reads and writes the fields directly and changes statistics through the operations below; the
// file's reader and writer are in savefile.h.
#pragma once

#include "engine/containers/vector3.h"
#include "engine/types/basictypes.h"
#include "game/save/challengesavedata.h"
#include "game/save/entityresumerecord.h"
#include "game/save/waveresumerecord.h"

#include <map>
#include <vector>

namespace Pulpstrike
{
class HUD;

// Game modes the save keeps records for: 0 CLASSIC, 1 NEW_MODE.
inline constexpr int kSaveModeCount = 2;

// One named statistic.
struct SliceTotal
{
    char name[64] = {}; // at most 63 characters
    Vellum::u32 nameId = 0;
    Vellum::s32 value = 0;
};

// One queued or unlocked achievement or shop item; the time counts down while it waits to be announced.
struct AchievementItem
{
    char name[128] = {}; // at most 127 characters
    float time = 0.0f;
};

// At most N integers with their count.
template <Vellum::u32 N> struct SaveIntList
{
    static constexpr Vellum::u32 kCapacity = N;
    Vellum::u32 count = 0;
    Vellum::s32 values[N];
    SaveIntList() { Clear(); }
    // Count 0, every value -1.
    void Clear()
    {
        count = 0;
        for (Vellum::s32& value : values)
        {
            value = -1;
        }
    }
};

// A plain record, copyable (the save on suspend writes a copy holding the current resume state). Statistics,
// unlocks and wave counts are keyed by HashStringNoCase of their names. Main thread only.
class SaveData
{
public:
    using StatMap = std::map<Vellum::u32, SliceTotal>;
    using UnlockMap = std::map<Vellum::u32, AchievementItem>;
    using WaveCountMap = std::map<Vellum::s32, Vellum::s32>; // wave index -> games left on cool-down

    // The record's defaults: nothing saved, critical chance 70, the resume state of no game.
    SaveData();

    // ---- statistics (savedata_stats.cpp) ----
    // Adds amount to the statistic in the lifetime map (lifetime set) or the per-game map, creating it with
    // amount when missing, and returns the new value. A missing statistic whose name is longer than 63
    // characters is not made: that is logged, nothing changes and the answer is 0. An empty name is
    // asserted for lifetime statistics ("name && *name"). notify hands the new value to the achievement
    // check of the statistic; while the challenge controller runs, its conditions hear of every change.
    Vellum::s32 AddStat(const char* name, Vellum::u32 id, Vellum::s32 amount, bool lifetime, bool notify);
    // Sets the statistic to value through AddStat (value minus GetStat); returns the value before.
    Vellum::s32 SetStat(const char* name, Vellum::s32 value, bool lifetime, bool notify);
    // The per-game value when the id is there, else the lifetime value, else 0.
    Vellum::s32 GetStat(Vellum::u32 id) const;
    Vellum::s32 GetStat(const char* name) const;
    // Whether the id is in either map, whatever its value.
    bool HasStat(Vellum::u32 id) const;
    bool HasStat(const char* name) const;
    // Erases the id from both maps.
    void RemoveStat(Vellum::u32 id);
    // Empties the per-game map; once any publishing timer has run its second, posts the lifetime "all" to the
    // total-fruit leaderboard.
    void ResetGameStats();

    // ---- day streaks ----
    // For each mode whose last-played day is neither today nor yesterday, removes its "%s_days" statistic.
    // today is a GetDayNumber value; the form without it asks GetDayNumber.
    void CheckDayStreaks();
    void CheckDayStreaks(int today);
    // True when the mode (0 or 1, asserted) was played today and its "%s_days" is above 0.
    bool IsStreakDay(int mode) const;
    bool IsStreakDay(int mode, int today) const;

    // ---- unlocks ----
    // 2 queued, 1 unlocked, 0 neither.
    int GetUnlockStatus(Vellum::u32 id) const;
    // Queues the unlock to be announced in its turn; its time is 2.9, or 3.0 when another entry waits. False,
    // nothing changed, when the id is already queued or unlocked, or (logged) when the name is longer than
    // 127 characters.
    bool QueueUnlock(const char* name, Vellum::u32 id);
    // The per-frame step: dt is the scaled frame time in seconds, hud (not owned, may be null) receives the
    // unlock pop-ups. Counts the first queued entry down, announcing it on its first frame and moving it to
    // the unlocked set when its time is up; then runs the three publishing timers (savedata_update.cpp).
    void Update(float dt, HUD* hud);
    // When a social provider is signed in, reports every unlocked achievement (ids starting with a digit).
    void PublishUnlockedAchievements();

    // ---- resume helpers ----
    // best_combo back to count 0 and every value -1.
    void ResetBestCombo();
    // Every wave count of both modes that is 0 or more goes down by one; negative ones stay.
    void DecrementWaveCounts();

    // ---- statistics and unlocks ----
    StatMap gameStats;
    StatMap lifetimeStats;
    UnlockMap que;      // waiting to be announced
    UnlockMap unlocked; // announced (time unused)

    // ---- per-mode records, indexed by game mode ----
    Vellum::s32 highscore = 0; // the single best score of older files; read into highScore[0]
    Vellum::s32 highScore[kSaveModeCount] = {};
    Vellum::s32 unposted[kSaveModeCount] = {}; // a score waiting for its leaderboard; 0 when none
    Vellum::s32 dolg[kSaveModeCount] = {};     // day number of the last game played in the mode

    // ---- settings and flags ----
    Vellum::s32 critical_chance = 70;
    bool rated = false;
    bool p2pCancelled = false;
    Vellum::s32 versionCode = 0; // of the program that wrote the file read last (ParseVersionCode)

    // ---- resume state of a game in progress ----
    bool hasGameState = false;
    Vellum::s32 score = 0;
    Vellum::s32 misses = 0;
    Vellum::s32 mode = 0;
    bool hasDropped = false;
    Vellum::s32 consecutiveCount = 0;
    Vellum::s32 consecutiveType = -1;
    float timer = -1.0f;
    SaveIntList<32> typesToPickFrom;
    SaveIntList<11> best_combo;

    Vellum::s32 go_state = -1;
    float go_time = -1.0f;
    float go_bombHitTime = 0.0f;
    float go_transition = -1.0f;
    Vellum::s32 go_head = -1;
    Vellum::s32 go_body = -1;
    Vellum::s32 go_fruit = -1;
    Vellum::s32 go_fact = -1;
    bool go_showHighScore = false;
    bool go_setScore = false;

    float shake_time = 0.0f;
    float shake_max_time = 1.0f;
    float speedLossTime = 0.0f;
    float desiredSpeed = 0.0f;
    float nextComboBonus = 0.0f;

    struct GameStateData
    {
        Vellum::s32 gameState = 0;
        Vellum::s32 modeState = 0;
        float modeTime = 0.0f;
        Vellum::s32 classicBeanCount = 0;
        Vellum::s32 classicRequiredWaves = 0;
        Vellum::s32 classicCurrentWave = 0;
    } gameStateData;

    struct WaveInfo
    {
        Vellum::s32 waveCount = 0;
        Vellum::s32 numberOfWavesSpawned = 0;
        Vellum::s32 numberOfWavesSinceReset = 0;
        float waveDelay = 0.0f;
        float waveWait = 0.0f;
        float globalWaveDt = 1.0f;
        Vellum::s32 blitzSpawnedThisGame = 0;
        Vellum::s32 blitzForceSpawnedCounter = 0;
        float blitzSpawnTime = 0.0f;
        float beanTime = 0.0f;
        Vector3 beanStartPos{0.0f, 0.0f, 0.0f};
        Vector3 beanEndPos{0.0f, 0.0f, 0.0f};
        bool beanVisible = false;
        std::vector<WaveResumeRecord> waves;
    } wave_info;

    std::vector<EntityResumeRecord> entities; // in flight, for the wave manager's resume
    ChallengeSaveData challengeData;
    WaveCountMap waveCounts[kSaveModeCount];
};
} // namespace Pulpstrike
