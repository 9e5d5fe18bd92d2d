// The condition definitions, the running conditions and their evaluation.
#include "game/challengemode/challengeconditions.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/conditionconsecutive.h"
#include "game/challengemode/conditionscore.h"
#include "game/challengemode/conditionstats.h"
#include "game/challengemode/conditionstatscompare.h"
#include "game/challengemode/conditiontime.h"
#include "game/core/gamework.h"
#include "game/modes/modecontrol.h"
#include "game/save/progresshooks.h"

namespace Pulpstrike
{
namespace
{
// Holds the condition definitions read from XML, runs the ones a challenge names and combines
// their states into one evaluation. Load fills the definitions, Start picks and resets the running
// ones, Update advances and evaluates them, and EndEvaluate forces a decision. The definitions own
// the condition objects, while the running list only borrows them. News of statistics, score and
// consecutive slices comes in through hooks installed at static initialisation, which bump the
// counters below and pass the event to the running conditions.
Vellum::u32 s_statsChanged = 0;
Vellum::u32 s_scoreChanged = 0;
Vellum::u32 s_consecutive = 0;

// The type texts' name ids, in type-number order, made once.
const Vellum::u32* TypeIds()
{
    // FindConditionType returns the index into this array, so each text must sit at the position
    // of its kCondition constant: "STATS" at 2 is kConditionStats.
    static const Vellum::u32 s_ids[kConditionTypeCount] = {
        Vellum::HashStringNoCase("INVALID"),     Vellum::HashStringNoCase("SCORE"),
        Vellum::HashStringNoCase("STATS"),       Vellum::HashStringNoCase("CONSECUTIVE"),
        Vellum::HashStringNoCase("STATS_COMPARE"), Vellum::HashStringNoCase("TIME")};
    return s_ids;
}

// The caller owns the new object; kConditionInvalid and unknown numbers give null.
BaseCondition* BuildCondition(int type)
{
    switch (type)
    {
    case kConditionScore:
        return new ConditionScore();
    case kConditionStats:
        return new ConditionStats();
    case kConditionConsecutive:
        return new ConditionConsecutive();
    case kConditionStatsCompare:
        return new ConditionStatsCompare();
    case kConditionTime:
        return new ConditionTime();
    default:
        return nullptr;
    }
}
} // namespace

ChallengeConditions::ChallengeConditions()
{
    Init();
    Reset();
}

ChallengeConditions::~ChallengeConditions()
{
    Unload();
}

// Matching is by case-insensitive hash, so "stats" gives 2. Null and unlisted texts give
// kConditionInvalid.
int ChallengeConditions::FindConditionType(const char* text)
{
    if (text == nullptr)
    {
        return kConditionInvalid;
    }
    const Vellum::u32 id = Vellum::HashStringNoCase(text);
    const Vellum::u32* ids = TypeIds();
    for (int type = 0; type < kConditionTypeCount; ++type)
    {
        if (ids[type] == id)
        {
            return type;
        }
    }
    return kConditionInvalid;
}

void ChallengeConditions::Unload()
{
    // The running list goes first because it points at the objects deleted next.
    m_active.clear();
    for (auto& entry : m_definitions)
    {
        delete entry.second;
    }
    m_definitions.clear();
}

// Clears only the running side; the definitions stay for the next Start.
void ChallengeConditions::Reset()
{
    m_evaluation = EVAL_UNDECIDED;
    m_timeLimit = 0.0f;
    m_active.clear();
}

// Adds to the definitions already held rather than replacing the set, so a name loaded again takes
// over from the earlier one.
void ChallengeConditions::Load(const TiXmlElement* root)
{
    if (root == nullptr)
    {
        return;
    }
    for (const TiXmlElement* element = root->FirstChildElement("condition"); element != nullptr;
         element = element->NextSiblingElement("condition"))
    {
        const char* typeText = element->Attribute("type");
        BaseCondition* condition = BuildCondition(FindConditionType(typeText));
        if (condition == nullptr)
        {
            const char* name = element->Attribute("name");
            DEBUG_PANIC("Invalid Condition type %s on %s", typeText != nullptr ? typeText : "(none)",
                        name != nullptr ? name : "(none)");
            continue;
        }
        // Must come before AddDefinition, which files the condition under the name id read here.
        condition->Load(element);
        AddDefinition(condition);
    }
}

// Takes ownership of the condition.
void ChallengeConditions::AddDefinition(BaseCondition* condition)
{
    if (condition == nullptr)
    {
        return;
    }
    // An existing entry is left untouched by try_emplace, so entry->second is still the old
    // definition while the running list is repaired and until it is deleted.
    auto [entry, added] = m_definitions.try_emplace(condition->GetNameId(), condition);
    if (!added)
    {
        DEBUG_WARNING("ChallengeConditions::Load> condition '%s' defined again: the later definition is used",
                      condition->GetName());
        // The running list must not keep the freed definition.
        for (BaseCondition*& running : m_active)
        {
            if (running == entry->second)
            {
                running = condition;
            }
        }
        delete entry->second;
        entry->second = condition;
    }
}

BaseCondition* ChallengeConditions::FindDefinition(Vellum::u32 nameId) const
{
    const auto entry = m_definitions.find(nameId);
    return entry != m_definitions.end() ? entry->second : nullptr;
}

// Ids without a definition are reported and skipped, and the rest still run.
void ChallengeConditions::Start(const std::vector<Vellum::u32>& nameIds)
{
    m_evaluation = EVAL_UNDECIDED;
    m_timeLimit = 0.0f;
    m_active.clear();
    for (const Vellum::u32 id : nameIds)
    {
        BaseCondition* condition = FindDefinition(id);
        if (condition == nullptr)
        {
            DEBUG_PANIC("Condition not found");
            continue;
        }
        condition->Reset();
        if (condition->GetConditionType() == kConditionTime)
        {
            // The cast relies on ConditionTime being the type that reports kConditionTime. If
            // several time conditions run, the last one sets the limit; with none it stays 0.
            m_timeLimit = static_cast<ConditionTime*>(condition)->GetRemainingTime();
        }
        m_active.push_back(condition);
    }
}

void ChallengeConditions::Update(float dt)
{
    if (m_active.empty())
    {
        return;
    }
    for (BaseCondition* condition : m_active)
    {
        condition->Update(dt);
    }
    // Evaluated after all conditions have been updated, so the result does not depend on which
    // came first in the list.
    Evaluate(false);
}

void ChallengeConditions::Evaluate(bool atEnd)
{
    // The first decision stands until Start or Reset clears it.
    if (m_evaluation != EVAL_UNDECIDED)
    {
        return;
    }
    // Failures are sought before passes, so a failure and a completed goal in the same step give
    // EVAL_FAILED.
    for (const BaseCondition* condition : m_active)
    {
        if (condition->GetResult(atEnd) == EVAL_FAILED)
        {
            m_evaluation = EVAL_FAILED;
            return;
        }
    }
    bool anyPassed = false;
    for (const BaseCondition* condition : m_active)
    {
        if (condition->GetOutcome() != EVAL_PASSED)
        {
            continue;
        }
        if (condition->GetResult(atEnd) != EVAL_PASSED)
        {
            // Every goal must be passed: with one of two goals reached, the evaluation stays
            // undecided.
            return;
        }
        anyPassed = true;
    }
    // With only failures to avoid there is no goal to complete, so the challenge stays undecided
    // until EndEvaluate.
    if (anyPassed)
    {
        m_evaluation = EVAL_PASSED;
    }
}

void ChallengeConditions::EndEvaluate()
{
    for (BaseCondition* condition : m_active)
    {
        condition->OnChallengeEnd();
    }
    // Passing true lets evaluate-on-end conditions show their state for the first time. An earlier
    // decision is kept.
    Evaluate(true);
    if (m_evaluation != EVAL_UNDECIDED)
    {
        return;
    }
    // Undecided at the end: passed when every condition was a failure to avoid, failed when a goal was missed.
    m_evaluation = EVAL_PASSED;
    // An unmet goal turns the result to failed; an empty list leaves it passed.
    for (const BaseCondition* condition : m_active)
    {
        if (condition->GetOutcome() != EVAL_FAILED)
        {
            m_evaluation = EVAL_FAILED;
            break;
        }
    }
}

int ChallengeConditions::GetEvaluation() const
{
    // A nonzero override hides the real evaluation without changing it, so setting EVAL_UNDECIDED
    // brings the real one back.
    return gameWork.developerResult != 0 ? gameWork.developerResult : m_evaluation;
}

// The returned change flags are not used: the event alters the conditions' own states, and the
// overall evaluation follows at the next Update or EndEvaluate.
void ChallengeConditions::OnStatChanged()
{
    for (BaseCondition* condition : m_active)
    {
        condition->OnStatChanged();
    }
}

void ChallengeConditions::OnScoreCheck()
{
    for (BaseCondition* condition : m_active)
    {
        condition->OnScoreCheck();
    }
}

void ChallengeConditions::OnConsecutiveSlice(int count, Vellum::u32 fruitNameId)
{
    for (BaseCondition* condition : m_active)
    {
        condition->OnConsecutiveSlice(count, fruitNameId);
    }
}

// Looks at the running conditions only, not at all definitions.
bool ChallengeConditions::UsesChallengeFruit() const
{
    for (const BaseCondition* condition : m_active)
    {
        if (condition->NamesChallengeFruit())
        {
            return true;
        }
    }
    return false;
}

const BaseCondition* ChallengeConditions::FirstPassedStats() const
{
    for (const BaseCondition* condition : m_active)
    {
        // This tests the outcome, not the state: it finds the first statistics goal in Start's
        // order, whether or not it has been reached.
        if (condition->GetOutcome() == EVAL_PASSED && condition->GetConditionType() == kConditionStats)
        {
            return condition;
        }
    }
    return nullptr;
}

float ChallengeConditions::GetStatsProgress() const
{
    const BaseCondition* condition = FirstPassedStats();
    if (condition == nullptr)
    {
        return 0.0f;
    }
    // A goal of nothing is reached from the start.
    if (condition->GetTotal() <= 0)
    {
        return 1.0f;
    }
    // Not clamped: 3 of 12 gives 0.25, but 12 of 10 gives 1.2.
    return float(condition->GetCurrent()) / float(condition->GetTotal());
}

int ChallengeConditions::GetStatsRemaining() const
{
    const BaseCondition* condition = FirstPassedStats();
    // Can be zero or negative once the goal is met: 10 - 12 gives -2. The 1 stands for having no
    // such goal.
    return condition != nullptr ? condition->GetTotal() - condition->GetCurrent() : 1;
}

void ChallengeConditions::SetDeveloperOverride(int evaluation)
{
    gameWork.developerResult = evaluation;
}

int ChallengeConditions::GetDeveloperOverride()
{
    return gameWork.developerResult;
}

namespace
{
// The save record's and the achievements' news reach the conditions only while a challenge runs.
void StatsChangedInChallenge()
{
    // Outside a challenge the event is dropped before the counter moves, so the counts cover
    // challenge events only.
    if (GetChallengeControl() != nullptr)
    {
        ChallengeConditions::NotifyStatsChanged();
    }
}

void ScoreChangedInChallenge()
{
    if (GetChallengeControl() != nullptr)
    {
        ChallengeConditions::NotifyScoreChanged();
    }
}

void ConsecutiveInChallenge(Vellum::s32 count, Vellum::u32 fruitNameId)
{
    if (GetChallengeControl() != nullptr)
    {
        ChallengeConditions::NotifyConsecutive(count, fruitNameId);
    }
}

bool Install()
{
    ProgressHooks& hooks = GetProgressHooks();
    hooks.statsChanged = &StatsChangedInChallenge;
    hooks.scoreChanged = &ScoreChangedInChallenge;
    hooks.consecutive = &ConsecutiveInChallenge;
    return true;
}

// Exists for its initialiser, which runs Install without any explicit call. GetProgressHooks must
// therefore be usable during static initialisation.
const bool s_installed = Install();
} // namespace

// Does not itself check that a challenge is running; the hook above does that before calling.
void ChallengeConditions::NotifyStatsChanged()
{
    ++s_statsChanged;
    ChallengeControl::GetConditions().OnStatChanged();
}

void ChallengeConditions::NotifyScoreChanged()
{
    ++s_scoreChanged;
    ChallengeControl::GetConditions().OnScoreCheck();
}

void ChallengeConditions::NotifyConsecutive(Vellum::s32 count, Vellum::u32 fruitNameId)
{
    ++s_consecutive;
    ChallengeControl::GetConditions().OnConsecutiveSlice(count, fruitNameId);
}

// The count runs across challenges, as neither Start nor Reset clears it, so compare two readings
// to detect news.
Vellum::u32 ChallengeConditions::GetStatsChangedCount()
{
    return s_statsChanged;
}

Vellum::u32 ChallengeConditions::GetScoreChangedCount()
{
    return s_scoreChanged;
}

Vellum::u32 ChallengeConditions::GetConsecutiveCount()
{
    return s_consecutive;
}
} // namespace Pulpstrike
