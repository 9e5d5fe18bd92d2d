// The challenge mode's controller as far as play needs it: it answers as the challenge mode, hands out the
// challenge's mods, hears thrown fruit and bombs, counts criticals and keepy-uppy hits, and records a
// failure. The challenge's own flow (its screens, conditions, timer and evaluation) builds on it.
#pragma once

#include "game/basemodecontrol.h"
#include "game/challengemode/challengeconditions.h"
#include "game/challengemode/challengemods.h"
#include "game/challengemode/challengerunstats.h"
#include "game/challengemode/challengetier.h"

namespace Pulpstrike
{
class ChallengeInfo;
class Entity;

// Made by CreateModeControl for game mode 1. Main thread only.
class ChallengeControl final : public BaseModeControl
{
public:
    // Evaluation values.
    static constexpr int kUndecided = 0;
    static constexpr int kPassed = 1;
    static constexpr int kFailed = 2;

    ChallengeControl() { Init(); }
    int GetGameMode() const override { return 1; }
    // The challenge's flow builds on these; until then a challenge game has no screen and never blocks.
    void Init() override {}
    Vellum::Component* Start() override { return nullptr; }
    bool IsSpawnBlocked() const override { return false; }
    void OnFruitSliced(Fruit* fruit, int points) override
    {
        (void)fruit;
        (void)points;
    }
    int GetMissCount() const override { return 0; }
    // Every thrown fruit or bomb goes on to the active mods.
    void OnEntityUpdate(Entity* entity) override;
    void OnCriticalHit(Fruit* fruit) override;

    // Checks that the static data is loaded and the chapter is 0 to 2, then hands the chapter to the waves.
    // False, and nothing handed on, otherwise.
    static bool Load(int chapter);
    // The process-wide mod table of the challenge games; it outlives every controller.
    static ChallengeMods& GetMods();
    // The running challenge controller (gameWork's, in a challenge game) or null.
    static ChallengeControl* GetCurrent();
    // Fails the running challenge, when there is one.
    static void FailCurrent();

    // The running challenge's evaluation lives in the conditions.
    void Fail() { GetConditions().Fail(); }
    int GetEvaluation() const { return GetConditions().GetEvaluation(); }
    // A keepy-uppy fruit was hit and bounced.
    void OnKeepyUppyHit() { ++m_keepyUppyHits; }
    int GetKeepyUppyHits() const { return m_keepyUppyHits; }
    int GetCriticalCount() const { return m_criticals; }

    // ---- the chapter run the challenge screens read and drive ----
    // 0 set-up, 1 bonus intro, 2 playing, 3 challenge UI, 5 exited.
    int GetState() const { return m_state; }
    bool IsInUi() const { return m_state == 3; }
    ChallengeInfo* GetCurrentChallenge() const { return m_currentChallenge; }
    void SetCurrentChallenge(ChallengeInfo* challenge) { m_currentChallenge = challenge; }
    ChallengeTier* GetCurrentTier() const { return m_currentTier; }
    void SetCurrentTier(ChallengeTier* tier) { m_currentTier = tier; }
    // The current tier is the chapter's finale (it has a boss).
    bool IsBonusTier() const { return m_currentTier != nullptr && m_currentTier->GetBossId() != 0; }
    bool IsBonusOrOutOfLives() const { return IsBonusTier() || m_runStats.IsOutOfLives(); }
    ChallengeRunStats& GetRunStats() { return m_runStats; }
    const ChallengeRunStats& GetRunStats() const { return m_runStats; }
    // The current challenge's instruction text, formatted for its fruit.
    const char* GetInstructions() const { return m_instructions; }
    // The map's choice becomes the tier's selection (fromMap also sets the challenge up); see the source.
    void SelectChallenge(bool fromMap, bool stayInTier);
    // The current challenge's conditions, mods, wave, score bonus and HUD (keepFruit keeps the fruit).
    void SetUpChallenge(bool keepFruit);
    // The run is over (the complete and failure screens): the field cleared, the game over.
    void Quit();
    // The super fruit's rewards: the pinata's points for its burst index, and the chest's draw (0 an extra
    // heart, 1 extra points, 2 bad luck).
    void PinataReward(int index, Entity* entity);
    int ChestReward();

    // ---- the score record ----
    // The score bonus's three parts (0 fruit, 1 slice, 2 reflex): a rate and a count each.
    static constexpr int kScorePartCount = 3;
    // A completed challenge: its score is added to the running total, kept as the last score and counted
    // in the save data's "challenge_score" and "challenge_complete".
    void CompleteChallenge(int score);
    int GetLastChallengeScore() const { return m_lastChallengeScore; }
    int GetRunningTotal() const { return m_runningTotal; }
    // A new chapter: total and last score back to 0.
    void ResetScoreRecord();
    // Parts 0 to 2 of the score bonus; others are ignored.
    void SetScorePart(int part, float rate, int count);
    // The part's rate times its count, rounded to the nearest whole number (0 out of range).
    int GetScorePartValue(int part) const;
    // Writes the three parts into the statistics "fruitScore", "sliceScore" and "reflexScore" (nothing
    // without save data).
    void RecordScoreParts() const;

    // ---- the waves' queries ----
    // The challenge's fruit type (-1 none); set by the challenge's set-up.
    int GetChallengeFruit() const override { return m_challengeFruit; }
    void SetChallengeFruit(int type) { m_challengeFruit = type; }
    // The current challenge's wave limit: waves stop being chosen once this many have been played (0 without
    // a current challenge).
    int GetWaveLimit() const { return m_waveLimit; }
    void SetWaveLimit(int waves) { m_waveLimit = waves; }
    // The conditions of the running challenge.
    static ChallengeConditions& GetConditions();
    // Whether a condition of the current challenge names the challenge fruit (type "challengeFruit").
    bool ConditionsNameChallengeFruit() const { return m_conditionsNameChallengeFruit; }
    void SetConditionsNameChallengeFruit(bool names) { m_conditionsNameChallengeFruit = names; }
    // The field is clear and the next wave is out: the mods hear it (the hatches close).
    void OnPlayfieldCleared() override
    {
        ++m_wavesSpawnedCalls;
        GetMods().OnWaveSpawned();
    }
    int GetWavesSpawnedCalls() const { return m_wavesSpawnedCalls; }

private:
    static constexpr int kInstructionsSize = 259;

    int m_state = 0;
    ChallengeRunStats m_runStats;
    ChallengeInfo* m_currentChallenge = nullptr; // not owned
    ChallengeTier* m_currentTier = nullptr;      // not owned
    char m_instructions[kInstructionsSize] = {};

    struct ScorePart
    {
        float rate = 0.0f;
        int count = 0;
    };
    ScorePart m_scoreParts[kScorePartCount];
    int m_lastChallengeScore = 0;
    int m_runningTotal = 0;

    int m_keepyUppyHits = 0;
    int m_criticals = 0;
    int m_challengeFruit = -1;
    int m_waveLimit = 0;
    bool m_conditionsNameChallengeFruit = false;
    int m_wavesSpawnedCalls = 0;
};
} // namespace Pulpstrike
