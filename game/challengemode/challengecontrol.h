// The challenge mode's controller: a chapter of tiers played round by round. In each round the player picks
// a challenge on the map, reads its instructions and plays it until its conditions decide; the score screen
// follows, and after the bonus tier the chapter's complete screen (or, once three challenges were lost, the
// failure screen). While a challenge runs, its mods change the play and its score bonus counts. The
// controller owns the "inGameChallengeHud" screen, the challenge UI, the pop-ups, the run statistics and
// the timer, plays the act music, and saves and restores a run left in the middle.
#pragma once

#include "game/challengemode/challengeconditions.h"
#include "game/challengemode/challengemods.h"
#include "game/challengemode/challengerun.h"
#include "game/challengemode/challengerunstats.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/challengemode/challengetier.h"
#include "game/modes/basemodecontrol.h"

#include <memory>

namespace Vellum
{
class VellumSound;
}

namespace Pulpstrike
{
class ChallengeHudPopups;
class ChallengeInfo;
class ChallengeUI;
class Entity;
struct ChallengeSaveData;

// Made by CreateModeControl for game mode 1. Main thread only.
class ChallengeControl final : public BaseModeControl, public ChallengeRun
{
public:
    // Evaluation values.
    static constexpr int kUndecided = 0;
    static constexpr int kPassed = 1;
    static constexpr int kFailed = 2;
    // Controller states (the number is saved with a run).
    static constexpr int kStateInit = 0;
    static constexpr int kStateBonusIntro = 1;
    static constexpr int kStatePlaying = 2;
    static constexpr int kStateUi = 3;
    static constexpr int kStateExited = 5;
    static constexpr int kPointsPerLife = 100;
    static constexpr const char* kScreenName = "inGameChallengeHud";
    static constexpr const char* kActChangeEffect = "act-change";
    // However long a sound device keeps reporting "act-change", the act music waits no longer than this.
    static constexpr float kActChangeLongest = 4.0f;
    // Once a TIME condition's time is up, the fruit still in flight have this long to be cut or fall (seconds).
    static constexpr float kSurvivalClearing = 4.0f;

    // Builds the score bonus and statistics, loads the game's chapter and runs Init.
    ChallengeControl();
    // Shutdown.
    ~ChallengeControl() override;

    int GetGameMode() const override { return 1; }
    void Clear() override {}
    // A fresh run: the UI, the screen (enabled), the pop-ups, the statistics and the first tier.
    void Init() override;
    // The first tier begins and the map shows; the screen root.
    Vellum::Component* Start() override;
    void Update(float dt) override;
    void UpdateHud(float dt) override;
    // False while playing (true once a TIME condition's time is up), and while a startActive challenge is
    // still undecided; true otherwise.
    bool IsSpawnBlocked() const override;
    // False while the challenge UI is up.
    bool CanSlice() const override { return m_state != kStateUi; }
    // False on the complete and failure screens.
    bool CanPause() const override;
    // The current tier's time factor (1 without a tier).
    float GetDtScale() const override;
    // Playing with a clock (the conditions' limit or the challenge's timeLimit).
    bool IsTimed() const override;
    // The first wave of a challenge starts its mods.
    void OnNextWave() override;
    void OnPlayfieldCleared() override { GetMods().OnWaveSpawned(); }
    // Outside the bomb's slow motion: the score bonus and the mods hear the cut.
    void OnFruitSliced(Fruit* fruit, int points) override;
    // Every thrown fruit or bomb goes on to the active mods.
    void OnEntityUpdate(Entity* entity) override;
    void OnCombo(SlashEntity* slash) override;
    void OnSlashScored(SlashEntity* slash) override;
    void OnCriticalHit(Fruit* fruit) override;
    // The base behaviour, then the running challenge has failed.
    void OnBombHit(Vector3 point) override;
    void OnTouchBegan() override;
    int GetMissCount() const override { return m_runStats.GetMisses(); }
    // The remaining count of the first counting condition (1 without one).
    int GetRemainingCount() const override { return GetConditions().GetStatsRemaining(); }
    // The resume record of the run (and the game state's modeState).
    void SaveState(SaveData& copy) const override;
    // Rebuilds a saved run from save's challenge record (a new run without save data).
    void Restore(int modeState, float modeTime, const SaveData* save) override;
    // On a fresh controller (state 0): Start, then the saved tiers, selection, statistics, challenge, UI
    // and HUD of the run, with the mods' fix-ups of the restored fruit and bombs.
    void RestoreState(const SaveData& save);

    // What the running challenge tells the challenge rules.
    int GetChallengeFruitType() const override { return m_challengeFruit; }
    Vellum::u32 GetChallengeFruitNameId() const override;
    int GetRunMisses() const override { return m_runStats.GetMisses(); }

    // The screen, the pop-ups and the UI go, the conditions and mods are reset and the equipped background
    // comes back. Safe to run twice (the pause screen's quit, then the destructor).
    void Shutdown() override;

    // Checks that the static data is loaded and the chapter is 0 to 2, then hands the chapter to the waves.
    // False, and nothing handed on, otherwise.
    static bool Load(int chapter);
    // The process-wide mod table and conditions of the challenge games; they outlive every controller.
    static ChallengeMods& GetMods();
    static ChallengeConditions& GetConditions();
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
    bool IsInUi() const { return m_state == kStateUi; }
    ChallengeInfo* GetCurrentChallenge() const { return m_currentChallenge; }
    void SetCurrentChallenge(ChallengeInfo* challenge) { m_currentChallenge = challenge; }
    ChallengeTier* GetCurrentTier() const { return m_currentTier; }
    void SetCurrentTier(ChallengeTier* tier) { m_currentTier = tier; }
    // The index of the current tier in the chapter (-1 without one).
    int GetCurrentTierIndex() const;
    // The current tier is the chapter's finale (it has a boss).
    bool IsBonusTier() const override { return m_currentTier != nullptr && m_currentTier->GetBossId() != 0; }
    int GetChallengesCompleted() const override { return m_runStats.GetCompleted(); }
    bool IsBonusOrOutOfLives() const { return IsBonusTier() || m_runStats.IsOutOfLives(); }
    ChallengeRunStats& GetRunStats() { return m_runStats; }
    const ChallengeRunStats& GetRunStats() const { return m_runStats; }
    ChallengeScoreBonus& GetScoreBonus() { return m_scoreBonus; }
    ChallengeHudPopups* GetPopups() const { return m_popups.get(); }
    ChallengeUI* GetUi() const { return m_ui.get(); }
    // Set at the run's start and cleared by the first SelectChallenge: the map spins its first tier.
    bool IsFirstRound() const { return m_firstRound; }
    void SetFirstRound(bool first) { m_firstRound = first; }
    // False from the first tier's "act-change" (or the map's act change) until the act music starts.
    void SetActMusicStarted(bool started) { m_actMusicStarted = started; }
    // The current challenge's instruction text, formatted for its fruit.
    const char* GetInstructions() const { return m_instructions; }
    float GetTimer() const { return m_timer; }
    bool AreWavesStarted() const { return m_wavesStarted; }
    bool IsActMusicStarted() const { return m_actMusicStarted; }
    // Whether the controller's "act-change" is still sounding.
    bool IsActChangePlaying() const;
    // The map's choice becomes the tier's selection; from the map the challenge is also set up. Past the
    // tier's rounds the next tier begins (and past the last tier the run ends).
    void SelectChallenge(bool fromMap, bool stayInTier);
    // The current challenge's conditions, mods, wave, score bonus and HUD (keepFruit keeps the fruit).
    void SetUpChallenge(bool keepFruit);
    // The end of each challenge: the HUD goes and the score (or, with chapterEnded, the complete) screen
    // shows.
    void Finish(bool chapterEnded);
    // The challenge UI has left its last screen with result: 2 starts play, 0 the bonus round, any other
    // value ends the run (state 5).
    void OnUiFinished(int result);
    // The run is over (the complete and failure screens): the field cleared, the game over.
    void Quit();
    // The fastest-slice tracking of the score bonus.
    void TrackSliceTime(Fruit* fruit);

    // ---- the super fruit's rewards ----
    // The pinata's points for its burst index (50 a step up to 350) with its pop-up; returns the points paid.
    int PinataReward(int index, Entity* entity);
    // The chest's draw: 0 an extra heart, 1 extra points, 2 bad luck.
    int ChestReward();
    // The score bonus's three totals into the lifetime "fruitScore", "sliceScore" and "reflexScore".
    void StoreScoreBonusStats();

    // ---- the score record the score counters read ----
    // The score bonus's three parts (0 fruit, 1 slice, 2 reflex): a rate and a count each.
    static constexpr int kScorePartCount = 3;
    // A completed challenge's points go into the run statistics.
    void CompleteChallenge(int score) { m_runStats.AddChallengeScore(score); }
    int GetLastChallengeScore() const { return m_runStats.GetLastScore(); }
    int GetRunningTotal() const { return m_runStats.GetTotal(); }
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
    // The current challenge's wave limit (its "numWaves"; 0 without a current challenge): waves stop being
    // chosen once this many have been played.
    int GetWaveLimit() const;

private:
    static constexpr int kInstructionsSize = 259;

    Vellum::Component* Child(const char* path) const;
    void TierBegin();
    void AdvanceTier();
    void EnterUi();
    // The score bonus, the wave (with setWave), the mods, the challenge's statistics, instructions and HUD
    // of the current challenge.
    void StartChallengeRules(bool setWave);
    void BuildInstructions();
    void SetUpHud();
    void ShowModIcons();
    void BeginBonus();
    void BeginPlay();
    void EndChallenge();
    // The set-up of a restored challenge (the conditions, score bonus, mods and HUD) for the saved state.
    void SetUpRestoredChallenge(bool setWave);
    // Playing a round of a TIME condition (not the bonus round) whose time is up: nothing more is thrown
    // while the condition waits for the field to clear.
    bool IsSurvivalTimeUp() const;
    // Whether the challenge's waves are all played and no fruit is alive.
    bool AreWavesDone() const;
    float FullTimeLimit() const;
    void FixUpRestoredEntities(const ChallengeSaveData& record);
    void StartActMusicWhenReady();
    // "act-change" on the controller's own instance (the effect player keeps none for a one-shot effect), so
    // the act music can wait for its end.
    void PlayActChange();
    void ReleaseActChange();

    ChallengeScoreBonus m_scoreBonus;
    int m_state = kStateInit;
    float m_timer = 0.0f;
    float m_timeUpFor = 0.0f; // seconds since a TIME condition's time ran out
    ChallengeRunStats m_runStats;
    ChallengeInfo* m_currentChallenge = nullptr; // not owned
    ChallengeTier* m_currentTier = nullptr;      // not owned
    std::unique_ptr<ChallengeHudPopups> m_popups;
    bool m_wavesStarted = false;
    int m_challengeFruit = -1;
    bool m_actMusicStarted = true;
    float m_actChangeTime = 0.0f;
    Vellum::VellumSound* m_actChangeSound = nullptr;
    std::unique_ptr<ChallengeUI> m_ui;
    Vellum::Component* m_bonusIntro = nullptr;        // the screen's
    Vellum::Component* m_bonusScoreCounter = nullptr; // the screen's
    Vellum::Component* m_bonusCheer = nullptr;        // the screen's
    bool m_firstRound = true;
    char m_instructions[kInstructionsSize] = {};
    Vellum::u32 m_savedBackground = 0; // the item's name hash; 0 none
    bool m_backgroundSaved = false;
    bool m_bonusMusicStarted = false;
    bool m_shutDown = false;

    struct ScorePart
    {
        float rate = 0.0f;
        int count = 0;
    };
    ScorePart m_scoreParts[kScorePartCount];
    int m_keepyUppyHits = 0;
    int m_criticals = 0;
};
} // namespace Pulpstrike
