// A tier's challenge group: reading its challenges and choosing one.
#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengeinfo.h"
#include "game/challengemode/challengetier.h"
#include "game/core/gamework.h"
#include "game/save/savedata.h"

namespace Pulpstrike
{
namespace
{
// Defaults for a challenge whose element leaves out "chanceSelect" or "chanceRegrowth"; a query
// for a missing attribute leaves its variable as it was.
constexpr Vellum::u32 kChallengeChance = 20;
constexpr float kChallengeRegrowth = 0.2f;

// Null means there is no save data or no record under this name id. The result points into the
// save data's map, so Read copies from it at once and does not keep it.
const ChallengeSaveData::SelectionInfo* FindRecord(Vellum::u32 nameId)
{
    if (gameWork.saveData == nullptr)
    {
        return nullptr;
    }
    const auto& records = gameWork.saveData->challengeData.challenges;
    const auto entry = records.find(nameId);
    return entry != records.end() ? &entry->second : nullptr;
}
} // namespace

ChallengeTier::ChallengeGroup::ChallengeGroup() : m_selector(kCoolDownRounds) {}

ChallengeTier::ChallengeGroup::~ChallengeGroup()
{
    for (ChallengeInfo* info : m_challenges)
    {
        delete info;
    }
}

// Builds two parallel lists: challenge i in m_challenges belongs to entry i of m_selector.
// SelectChallenge relies on that match when it uses one index for both. "mustSelect" is read
// before the loop because every challenge's hard flag depends on it.
bool ChallengeTier::ChallengeGroup::Read(const TiXmlElement* element, int groupIndex)
{
    m_priorityPending = false;
    m_groupIndex = groupIndex;
    const char* name = element->Attribute("name");
    m_nameId = name != nullptr ? Vellum::HashStringNoCase(name) : 0;
    element->QueryIntAttribute("mustSelect", &m_mustSelect);

    for (const TiXmlElement* child = element->FirstChildElement("challenge"); child != nullptr;
         child = child->NextSiblingElement("challenge"))
    {
        auto* info = new ChallengeInfo();
        info->SetGroupIndex(groupIndex);
        info->Read(child);
        ChanceItem entry;
        int chance = int(kChallengeChance);
        child->QueryIntAttribute("chanceSelect", &chance);
        // A negative chance becomes 0: cast directly, -1 would turn into a huge unsigned weight.
        entry.initialChance = chance > 0 ? Vellum::u32(chance) : 0u;
        entry.chance = kChallengeChance;
        entry.regrowth = kChallengeRegrowth;
        child->QueryFloatAttribute("chanceRegrowth", &entry.regrowth);
        // Taken before AddChallenge, so the size is the index this challenge is about to get: 0
        // for the first, 1 for the second.
        entry.value = int(m_challenges.size());
        entry.coolDown = 0;
        // A recorded challenge goes on with its saved chance and cool-down, so rests carry over
        // between sessions.
        if (const ChallengeSaveData::SelectionInfo* record = FindRecord(info->GetNameId()))
        {
            entry.chance = record->chance > 0 ? Vellum::u32(record->chance) : 0u;
            entry.coolDown = record->death;
        }
        AddChallenge(info);
        info->SetHard(m_mustSelect > 0);
        m_selector.AddChance(entry);
    }
    if (m_challenges.empty())
    {
        return false;
    }
    UpdatePriority();
    return true;
}

void ChallengeTier::ChallengeGroup::AddChallenge(ChallengeInfo* info)
{
    DEBUG_ASSERT_MSG(info != nullptr, "info");
    if (info != nullptr)
    {
        m_challenges.push_back(info);
    }
}

// Cool-down plays no part here, unlike in SelectChallenge: a resting priority challenge still
// counts as pending.
void ChallengeTier::ChallengeGroup::UpdatePriority()
{
    m_priorityPending = false;
    for (const ChallengeInfo* info : m_challenges)
    {
        if (info->GetPrioritySelection() && info->GetPlayCount() == 0)
        {
            m_priorityPending = true;
            break;
        }
    }
}

ChallengeInfo* ChallengeTier::ChallengeGroup::SelectChallenge()
{
    int forced = -1;
    for (size_t i = 0; i < m_challenges.size(); ++i)
    {
        const ChallengeInfo* info = m_challenges[i];
        // The first match in file order wins. The scan comes before Regrow, so it sees the
        // cool-downs as the previous selection left them.
        if (info->GetPrioritySelection() && info->GetPlayCount() == 0 && m_selector.GetItem(int(i)).coolDown == 0)
        {
            forced = int(i);
            break;
        }
    }
    m_selector.Regrow();
    int selection = 0;
    if (forced >= 0)
    {
        // The selector is told of the forced choice too, so that the state saved below takes it
        // into account.
        m_selector.SelectIndex(forced);
        selection = forced;
    }
    else
    {
        selection = m_selector.Select();
    }
    // False picks the challenge records, keyed by the same name ids that FindRecord looks up in
    // Read.
    SaveSelectorState(m_selector, false, [this](int i) { return m_challenges[size_t(i)]->GetNameId(); });
    UpdatePriority();
    DEBUG_ASSERT_MSG(selection >= 0 && selection < int(m_challenges.size()),
                     "selection >= 0 && selection < (s32)m_challenges.size()");
    if (selection < 0 || selection >= int(m_challenges.size()))
    {
        return nullptr;
    }
    return m_challenges[size_t(selection)];
}
} // namespace Pulpstrike
