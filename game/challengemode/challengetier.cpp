// Reading a tier and filling its rounds.
#include "game/challengemode/challengetier.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/challengemode/specialchallenges.h"
#include "game/core/gamework.h"
#include "game/save/savedata.h"
#include "game/utils/randomint.h"

#include <cstring>

namespace Pulpstrike
{
void SaveSelectorEntry(bool groups, Vellum::u32 nameId, const ChanceItem& item)
{
    if (gameWork.saveData == nullptr)
    {
        return;
    }
    ChallengeSaveData& data = gameWork.saveData->challengeData;
    ChallengeSaveData::SelectionInfo& record = (groups ? data.groups : data.challenges)[nameId];
    // The chance is cut to a whole number, so a fraction is lost in the saved record.
    record.chance = Vellum::s32(item.chance);
    record.death = item.coolDown;
}

ChallengeTier::ChallengeTier() : m_groupSelector(kCoolDownRounds) {}

ChallengeTier::~ChallengeTier()
{
    // The tier owns the groups given to AddGroup; the challenges it selected from them are not
    // deleted here.
    for (ChallengeGroup* group : m_groups)
    {
        delete group;
    }
}

// Starts the tier afresh from its element, which must not be null. Groups are left alone, and the
// selection stays empty until ResetRounds fills it.
void ChallengeTier::Read(const TiXmlElement* element, int tierIndex)
{
    m_tierIndex = tierIndex;
    m_selection.clear();
    m_selectedIndex = 0;
    m_forcedChallenge = nullptr;
    Vellum::StrCopyTruncate(m_name, kNameSize, element->Attribute("name") != nullptr ? element->Attribute("name") : "");

    int rounds = 3;
    element->QueryIntAttribute("numRounds", &rounds);
    // numRounds is the default for both limits, which their own attributes may then replace:
    // numRounds 4 with numRoundsMax 6 gives a range from 4 to 6.
    m_roundsToComplete = m_numRoundsMin = m_numRoundsMax = rounds;
    element->QueryIntAttribute("numRoundsMin", &m_numRoundsMin);
    element->QueryIntAttribute("numRoundsMax", &m_numRoundsMax);

    const char* background = element->Attribute("background");
    m_background = background != nullptr ? Vellum::HashStringNoCase(background) : 0;
    m_dtStart = 1.0f;
    m_dtRoundIncrement = 0.0f;
    element->QueryFloatAttribute("dtStart", &m_dtStart);
    element->QueryFloatAttribute("dtRoundIncrement", &m_dtRoundIncrement);

    const char* progression = element->Attribute("progression");
    // This comparison respects case, unlike the hashed names around it.
    m_progression = progression != nullptr && std::strcmp(progression, "PASSED") == 0;
    m_scoreBonus = ChallengeScoreBonus::ReadScoreBonusType(element);
    const char* boss = element->Attribute("bossId");
    m_bossId = boss != nullptr ? Vellum::HashStringNoCase(boss) : 0;
}

// Takes ownership of group. The list and the selector must grow together, because
// SelectGroupChallenge uses one index for both; the entry's value has to be the group's index in
// m_groups, as it is used to look the group up.
void ChallengeTier::AddGroup(ChallengeGroup* group, const ChanceItem& entry)
{
    m_groups.push_back(group);
    m_groupSelector.AddChance(entry);
}

void ChallengeTier::ResetRounds()
{
    ResetRounds(RandomIntInRange(m_numRoundsMin, m_numRoundsMax, 0.0f));
}

void ChallengeTier::ResetRounds(int roundCount)
{
    m_roundsToComplete = roundCount;
    m_played = 0;
    m_passed = 0;
    SelectChallenges();
}

// Forced challenges are collected first, then spread over shuffled rounds, and the remaining
// rounds are drawn from the groups. Clearing before resizing builds every entry anew, so no
// earlier result survives.
void ChallengeTier::SelectChallenges()
{
    m_selection.clear();
    DEBUG_ASSERT_MSG(m_roundsToComplete > 0, "m_roundsToComplete");
    // Also keeps a negative count from turning into a huge size in the resize below.
    if (m_roundsToComplete <= 0)
    {
        return;
    }
    m_selection.resize(size_t(m_roundsToComplete));

    std::vector<ChallengeInfo*> mustHaves;
    for (ChallengeGroup* group : m_groups)
    {
        // A group may demand several rounds; a null pick is skipped, so fewer can result.
        for (int i = 0; i < group->GetMustSelect(); ++i)
        {
            if (ChallengeInfo* info = group->SelectChallenge())
            {
                mustHaves.push_back(info);
            }
        }
    }
    SpecialChallenges& specials = GetSpecialChallenges();
    if (specials.ShouldOffer(m_tierIndex))
    {
        specials.CountUse();
        if (ChallengeInfo* info = specials.Pick())
        {
            mustHaves.push_back(info);
        }
    }
    const int totalMustHaves = int(mustHaves.size());
    DEBUG_ASSERT_MSG(totalMustHaves < m_roundsToComplete, "totalMustHaves < m_roundsToComplete");

    std::vector<int> order(static_cast<size_t>(m_roundsToComplete));
    for (int i = 0; i < m_roundsToComplete; ++i)
    {
        order[size_t(i)] = i;
    }
    // Shuffling the positions, not the challenges, lets the must-haves be handled first and still
    // land on random rounds. With 5 rounds, 2 must-haves and the order 3, 0, 4, 1, 2, they take
    // rounds 3 and 0, and rounds 4, 1 and 2 are drawn.
    ShuffleInts(order.data(), Vellum::u32(order.size()));

    size_t nextMustHave = 0;
    for (const int position : order)
    {
        Selection& entry = m_selection[size_t(position)];
        if (nextMustHave < mustHaves.size())
        {
            entry.challenge = mustHaves[nextMustHave++];
            // The selector is told of the forced pick before any free draw, since the must-haves
            // come first in this loop.
            m_groupSelector.SelectIndex(entry.challenge->GetGroupIndex());
            DEBUG_LOG("force selected %s group %i", entry.challenge->GetName(), entry.challenge->GetGroupIndex());
        }
        else
        {
            entry.challenge = SelectGroupChallenge();
            if (entry.challenge != nullptr)
            {
                DEBUG_LOG("selected %s group %i", entry.challenge->GetName(), entry.challenge->GetGroupIndex());
            }
        }
    }

    // Compares the first 8 characters only, so any name beginning with "testTier" skips the check
    // for repeated groups.
    if (std::strncmp(m_name, "testTier", 8) == 0)
    {
        return;
    }
    for (size_t a = 0; a < m_selection.size(); ++a)
    {
        for (size_t b = a + 1; b < m_selection.size(); ++b)
        {
            const ChallengeInfo* first = m_selection[a].challenge;
            const ChallengeInfo* second = m_selection[b].challenge;
            // Rounds left without a challenge are not compared. The check only reports; it does
            // not change the selection.
            if (first != nullptr && second != nullptr && first->GetGroupIndex() == second->GetGroupIndex())
            {
                DEBUG_PANIC("%s and %s have same group!!", first->GetName(), second->GetName());
            }
        }
    }
}

ChallengeInfo* ChallengeTier::SelectGroupChallenge()
{
    DEBUG_ASSERT_MSG(!IsComplete(), "!IsComplete()");
    // Runs once per draw and before the scan, which reads the cool-downs it leaves behind.
    m_groupSelector.Regrow();
    int forced = -1;
    for (size_t i = 0; i < m_groups.size(); ++i)
    {
        // The first group in list order that has a priority pending and no cool-down wins over the
        // random draw; one still cooling down waits for a later draw.
        if (m_groups[i]->IsPriorityPending() && m_groupSelector.GetItem(int(i)).coolDown == 0)
        {
            forced = int(i);
            break;
        }
    }
    int selection = 0;
    if (forced >= 0)
    {
        // A forced group also goes through the selector, so its state records the pick before it
        // is saved below.
        m_groupSelector.SelectIndex(forced);
        selection = m_groupSelector.GetItem(forced).value;
    }
    else
    {
        selection = m_groupSelector.Select();
    }
    SaveSelectorState(m_groupSelector, true, [this](int i) { return m_groups[size_t(i)]->GetNameId(); });
    DEBUG_ASSERT_MSG(selection >= 0 && selection < int(m_groups.size()),
                     "selection >= 0 && selection < (s32)m_challengeGroups.size()");
    if (selection < 0 || selection >= int(m_groups.size()))
    {
        return nullptr;
    }
    return m_groups[size_t(selection)]->SelectChallenge();
}

const ChallengeTier::Selection* ChallengeTier::GetSelection(int index) const
{
    // After ResetRounds the round count equals the selection's size. Read changes the count but
    // empties the selection, hence the test for empty. The returned pointer is good only until the
    // selection is rebuilt.
    const bool valid = !m_selection.empty() && index >= 0 && index < m_roundsToComplete;
    DEBUG_ASSERT_MSG(valid, "m_selectedChallenges && index >= 0 && index < m_roundsToComplete");
    return valid ? &m_selection[size_t(index)] : nullptr;
}

ChallengeInfo* ChallengeTier::GetCurrentChallenge() const
{
    // A forced challenge wins over the selected round until Read clears it.
    if (m_forcedChallenge != nullptr)
    {
        return m_forcedChallenge;
    }
    DEBUG_ASSERT_MSG(!m_selection.empty(), "m_selectedChallenges");
    if (m_selectedIndex < 0 || size_t(m_selectedIndex) >= m_selection.size())
    {
        return nullptr;
    }
    return m_selection[size_t(m_selectedIndex)].challenge;
}

bool ChallengeTier::IsComplete() const
{
    for (const Selection& entry : m_selection)
    {
        if (entry.result == 0)
        {
            return false;
        }
    }
    // A tier whose rounds have not been selected is not complete, although no open round was
    // found. Result 0 marks a round as open.
    return !m_selection.empty();
}

// Writes only the round's entry; the played and passed counts change in RecordRound.
void ChallengeTier::SetResult(int result)
{
    if (m_selectedIndex >= 0 && size_t(m_selectedIndex) < m_selection.size())
    {
        m_selection[size_t(m_selectedIndex)].result = result;
    }
}

void ChallengeTier::RecordRound(int result)
{
    ++m_played;
    // Every call counts as played, but only result 1 as passed.
    if (result == 1)
    {
        ++m_passed;
    }
}

void ChallengeTier::RestoreSelection(const char* name, int index, int result)
{
    if (m_selection.empty())
    {
        // Draws a full selection first, so rounds that are not restored still hold a challenge.
        // The round count is drawn anew too and may be lower than the saved one, which is why the
        // index is checked next.
        ResetRounds();
    }
    if (index < 0 || index >= int(m_selection.size()))
    {
        DEBUG_LOG("ChallengeTier::RestoreSelection> tier '%s' has %i rounds: saved round %i ignored", m_name,
                  int(m_selection.size()), index);
        return;
    }
    const Vellum::u32 id = Vellum::HashStringNoCase(name != nullptr ? name : "");
    ChallengeInfo* found = nullptr;
    // A round may hold one of the special challenges the tier offered.
    std::vector<const ChallengeGroup*> groups(m_groups.begin(), m_groups.end());
    groups.push_back(GetSpecialChallenges().GetGroup());
    for (const ChallengeGroup* group : groups)
    {
        // A null group contributes an empty list. The search does not stop at a match, so the last
        // challenge with the id is used.
        for (ChallengeInfo* info : group != nullptr ? group->GetChallenges() : std::vector<ChallengeInfo*>())
        {
            if (info->GetNameId() == id)
            {
                found = info;
            }
        }
    }
    // An unknown name leaves the drawn challenge in place and counts nothing.
    if (found == nullptr)
    {
        return;
    }
    m_selection[size_t(index)] = Selection{found, result};
    // An open round is not counted as played. Each finished round should be restored once, because
    // a second call would count it again.
    if (result != 0)
    {
        RecordRound(result);
    }
}
} // namespace Pulpstrike
