// One condition of a challenge: a target on a counted value that, once reached, passes or fails the
// challenge. The five condition types derive from it.
#pragma once

#include "engine/types/basictypes.h"

class TiXmlElement;

namespace Pulpstrike
{
// Evaluation values: a condition's outcome and state, and the challenge's evaluation.
inline constexpr int EVAL_UNDECIDED = 0;
inline constexpr int EVAL_PASSED = 1;
inline constexpr int EVAL_FAILED = 2;

// Condition type numbers: the position of the "type" text in the type table.
inline constexpr int kConditionInvalid = 0;
inline constexpr int kConditionScore = 1;
inline constexpr int kConditionStats = 2;
inline constexpr int kConditionConsecutive = 3;
inline constexpr int kConditionStatsCompare = 4;
inline constexpr int kConditionTime = 5;
inline constexpr int kConditionTypeCount = 6;

// Owned by ChallengeConditions. Main thread only.
class BaseCondition
{
public:
    static constexpr int kNameSize = 64;

    BaseCondition() = default;
    virtual ~BaseCondition() = default;
    BaseCondition(const BaseCondition&) = delete;
    BaseCondition& operator=(const BaseCondition&) = delete;

    // State back to undecided; a "challengeFruit" condition now counts the running challenge's fruit.
    virtual void Reset();
    // Reads "name" (required; at most 63 characters kept), "result", "total", "specific_type" and
    // "evaluateOnEnd". Always true.
    virtual bool Load(const TiXmlElement* element);
    virtual bool OnUnusedHook() { return false; }
    // The events; each returns whether the state changed.
    virtual bool OnChallengeEnd() { return false; }
    virtual bool OnStatChanged() { return false; }
    virtual bool OnScoreCheck() { return false; }
    virtual bool OnUnusedHook(int value)
    {
        (void)value;
        return false;
    }
    virtual bool OnConsecutiveSlice(int count, Vellum::u32 fruitNameId)
    {
        (void)count;
        (void)fruitNameId;
        return false;
    }
    virtual bool Update(float dt)
    {
        (void)dt;
        return false;
    }
    virtual int GetConditionType() const { return kConditionInvalid; }
    virtual bool HasCount() const { return false; }
    virtual int GetTotal() const { return m_total; }
    virtual int GetCurrent() const { return 0; }
    virtual Vellum::u32 GetSpecificType() const { return m_specificType; }
    virtual int GetUnusedQuery() const { return 0; }
    virtual bool IsTargetReached() const { return GetCurrent() >= GetTotal(); }
    // The state follows whether the target is reached.
    virtual bool Evaluate() { return SetReached(IsTargetReached()); }

    // State = outcome when reached, else undecided; whether the state changed.
    bool SetReached(bool reached);
    // The state, except undecided for an evaluate-on-end condition before the end.
    int GetResult(bool atEnd) const { return (!m_evaluateOnEnd || atEnd) ? m_state : EVAL_UNDECIDED; }
    int GetOutcome() const { return m_outcome; }
    int GetState() const { return m_state; }
    bool IsEvaluateOnEnd() const { return m_evaluateOnEnd; }
    Vellum::u32 GetNameId() const { return m_nameId; }
    const char* GetName() const { return m_name; }
    // The name id the condition counts (the challenge fruit's for a "challengeFruit" condition).
    Vellum::u32 GetCountingKey() const { return m_countingKey; }
    // Whether the specific type is "challengeFruit".
    bool NamesChallengeFruit() const;

protected:
    char m_name[kNameSize] = {};
    Vellum::u32 m_nameId = 0;
    Vellum::s32 m_total = 0;
    Vellum::u32 m_specificType = 0;
    Vellum::u32 m_countingKey = 0;
    bool m_evaluateOnEnd = false;
    int m_outcome = EVAL_PASSED;
    int m_state = EVAL_UNDECIDED;
};

// A statistic of the game in play by name id: its per-game value, else its lifetime value, else 0.
int GetConditionStat(Vellum::u32 id);
} // namespace Pulpstrike
