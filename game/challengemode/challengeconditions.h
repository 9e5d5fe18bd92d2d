// Every condition definition of the game, the conditions of the running challenge and their evaluation:
// the events of play are handed to the running conditions, whose states fold into one evaluation.
#pragma once

#include "engine/types/basictypes.h"
#include "game/challengemode/basecondition.h"

#include <map>
#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
// One object exists (ChallengeControl::GetConditions). Main thread only.
class ChallengeConditions
{
public:
    ChallengeConditions();
    virtual ~ChallengeConditions();
    ChallengeConditions(const ChallengeConditions&) = delete;
    ChallengeConditions& operator=(const ChallengeConditions&) = delete;

    virtual void Init() {}
    // Deletes every definition; the running list empties.
    virtual void Unload();
    // Evaluation and time limit 0, the running list empty.
    virtual void Reset();
    // Per frame of play: every running condition's update, then an evaluation (nothing without conditions).
    virtual void Update(float dt);
    virtual void OnUnusedHook(int value) { (void)value; }
    virtual void OnUnusedHook(float value) { (void)value; }

    // Reads every "condition" child of root; an unknown "type" is reported and skipped, and a later
    // definition of a name replaces (and frees) the earlier one. A null root reads nothing.
    void Load(const TiXmlElement* root);
    // Takes ownership of a built condition under its name id (replacing an earlier one); null is ignored.
    void AddDefinition(BaseCondition* condition);
    // Begins a challenge with the named conditions, in that order; an unknown name is reported and skipped.
    void Start(const std::vector<Vellum::u32>& nameIds);
    // The final evaluation at the challenge's end: never undecided afterwards.
    void EndEvaluate();
    // Folds the running conditions' states (failures first) into the evaluation while it is undecided.
    void Evaluate(bool atEnd);

    // The developer override when set, else the evaluation.
    int GetEvaluation() const;
    int GetStoredEvaluation() const { return m_evaluation; }
    void SetEvaluation(int evaluation) { m_evaluation = evaluation; }
    void Fail() { m_evaluation = EVAL_FAILED; }
    float GetTimeLimit() const { return m_timeLimit; }

    // The events, handed to every running condition in order.
    void OnStatChanged();
    void OnScoreCheck();
    void OnConsecutiveSlice(int count, Vellum::u32 fruitNameId);
    void OnWaveReset() {}

    // Whether a running condition counts the challenge fruit.
    bool UsesChallengeFruit() const;
    // Of the first running PASSED STATS condition: current / total (0 without one, 1 for a total of 0 or
    // less), and total - current (1 without one).
    float GetStatsProgress() const;
    int GetStatsRemaining() const;

    // The definition of that name id, or null.
    BaseCondition* FindDefinition(Vellum::u32 nameId) const;
    const std::vector<BaseCondition*>& GetActive() const { return m_active; }
    std::size_t GetDefinitionCount() const { return m_definitions.size(); }

    // The type number of a "type" text (0 for null or unknown).
    static int FindConditionType(const char* text);
    // The developer menu's forced result (gameWork.developerResult) for every reader: 0 none, 1 pass, 2 fail.
    static void SetDeveloperOverride(int evaluation);
    static int GetDeveloperOverride();

    // The hooks by which the save data and the achievement manager reach the single object while a
    // challenge controller exists; each also counts the notices heard since the process started.
    static void NotifyStatsChanged();
    static void NotifyScoreChanged();
    static void NotifyConsecutive(Vellum::s32 count, Vellum::u32 fruitNameId);
    static Vellum::u32 GetStatsChangedCount();
    static Vellum::u32 GetScoreChangedCount();
    static Vellum::u32 GetConsecutiveCount();

private:
    const BaseCondition* FirstPassedStats() const;

    std::map<Vellum::u32, BaseCondition*> m_definitions; // owned
    std::vector<BaseCondition*> m_active;                 // not owned
    float m_timeLimit = 0.0f;
    int m_evaluation = EVAL_UNDECIDED;
};
} // namespace Pulpstrike
