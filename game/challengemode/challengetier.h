// A tier of a chapter: played in rounds, one challenge a round, drawn from the tier's groups so that a tier
// mixes groups, mandatory challenges always come, and what was just played rests for a while.
#pragma once

#include "engine/types/basictypes.h"
#include "game/utils/randomselectorregrowth.h"

#include <vector>

class TiXmlElement;

namespace Pulpstrike
{
class ChallengeInfo;

// Built by the chapter loader; lives until exit. Main thread only.
class ChallengeTier
{
public:
    static constexpr int kNameSize = 64;
    static constexpr int kCoolDownRounds = 4;

    // A group of alternative challenges, of which a tier run plays at most one (mustSelect of them when set).
    class ChallengeGroup
    {
    public:
        ChallengeGroup();
        ~ChallengeGroup();
        ChallengeGroup(const ChallengeGroup&) = delete;
        ChallengeGroup& operator=(const ChallengeGroup&) = delete;

        // Reads the group and its challenges (each with its selector entry, restored from the save data when
        // recorded). False when it has none.
        bool Read(const TiXmlElement* element, int groupIndex);
        // Takes ownership; null is reported.
        void AddChallenge(ChallengeInfo* info);
        // A never-played priority challenge that is not resting first, else a weighted draw; the selector's
        // state is written to the save data.
        ChallengeInfo* SelectChallenge();
        // Whether a priority challenge has never been played.
        void UpdatePriority();

        int GetMustSelect() const { return m_mustSelect; }
        Vellum::u32 GetNameId() const { return m_nameId; }
        int GetGroupIndex() const { return m_groupIndex; }
        bool IsPriorityPending() const { return m_priorityPending; }
        const std::vector<ChallengeInfo*>& GetChallenges() const { return m_challenges; }
        const RandomSelectorRegrowth& GetSelector() const { return m_selector; }

    private:
        int m_mustSelect = 0;
        int m_groupIndex = 0;
        Vellum::u32 m_nameId = 0;
        bool m_priorityPending = false;
        std::vector<ChallengeInfo*> m_challenges; // owned
        RandomSelectorRegrowth m_selector;
    };

    struct Selection
    {
        ChallengeInfo* challenge = nullptr;
        int result = 0; // 0 not played, 1 passed, 2 failed
    };

    ChallengeTier();
    ~ChallengeTier();
    ChallengeTier(const ChallengeTier&) = delete;
    ChallengeTier& operator=(const ChallengeTier&) = delete;

    // Reads the tier's own attributes; the loader adds the groups.
    void Read(const TiXmlElement* element, int tierIndex);
    // Takes ownership of the group and gives it a selector entry.
    void AddGroup(ChallengeGroup* group, const ChanceItem& entry);

    // A new tier run: its round count drawn, the counters cleared and the rounds filled.
    void ResetRounds();
    // A tier run of a known round count (a resumed run's): the counters cleared and the rounds filled.
    void ResetRounds(int roundCount);
    // Fills every round: must-haves (and perhaps a special challenge) on random rounds, the rest drawn.
    void SelectChallenges();
    // A group drawn (a pending priority group first), then its challenge.
    ChallengeInfo* SelectGroupChallenge();

    // The round's entry; null (reported) outside the rounds.
    const Selection* GetSelection(int index) const;
    // The forced challenge when set, else the selected round's.
    ChallengeInfo* GetCurrentChallenge() const;
    bool IsComplete() const;
    void SetSelectedIndex(int index) { m_selectedIndex = index; }
    int GetSelectedIndex() const { return m_selectedIndex; }
    void SetResult(int result);
    void RecordRound(int result);
    float GetDtScale() const { return m_dtStart + float(m_played) * m_dtRoundIncrement; }
    // A restored round: the challenge of that name (the last match) with its result. An index outside the
    // rounds is reported and ignored.
    void RestoreSelection(const char* name, int index, int result);
    void SetForcedChallenge(ChallengeInfo* info) { m_forcedChallenge = info; }
    bool HasForcedChallenge() const { return m_forcedChallenge != nullptr; }

    const char* GetName() const { return m_name; }
    int GetTierIndex() const { return m_tierIndex; }
    int GetRoundsToComplete() const { return m_roundsToComplete; }
    int GetNumRoundsMin() const { return m_numRoundsMin; }
    int GetNumRoundsMax() const { return m_numRoundsMax; }
    int GetPlayed() const { return m_played; }
    int GetPassed() const { return m_passed; }
    Vellum::u32 GetBossId() const { return m_bossId; }
    Vellum::u32 GetBackground() const { return m_background; }
    int GetScoreBonus() const { return m_scoreBonus; }
    bool GetProgression() const { return m_progression; }
    const std::vector<ChallengeGroup*>& GetGroups() const { return m_groups; }
    const RandomSelectorRegrowth& GetGroupSelector() const { return m_groupSelector; }

private:
    char m_name[kNameSize] = {};
    RandomSelectorRegrowth m_groupSelector;
    std::vector<ChallengeGroup*> m_groups; // owned
    std::vector<Selection> m_selection;
    int m_roundsToComplete = 3;
    int m_played = 0;
    int m_passed = 0;
    int m_numRoundsMin = 3;
    int m_numRoundsMax = 3;
    int m_selectedIndex = 0;
    bool m_progression = false;
    Vellum::u32 m_bossId = 0;
    float m_dtStart = 1.0f;
    float m_dtRoundIncrement = 0.0f;
    int m_tierIndex = 0;
    int m_scoreBonus = 0;
    Vellum::u32 m_background = 0;
    ChallengeInfo* m_forcedChallenge = nullptr;
};

// Stores each entry's current chance and cool-down in the save data's records (groups or challenges) under
// the name id idOf gives for the entry's index; nothing without save data.
template <typename IdOf> void SaveSelectorState(const RandomSelectorRegrowth& selector, bool groups, IdOf idOf);
void SaveSelectorEntry(bool groups, Vellum::u32 nameId, const ChanceItem& item);

template <typename IdOf> void SaveSelectorState(const RandomSelectorRegrowth& selector, bool groups, IdOf idOf)
{
    for (int i = 0; i < selector.GetCount(); ++i)
    {
        SaveSelectorEntry(groups, idOf(i), selector.GetItem(i));
    }
}
} // namespace Pulpstrike
