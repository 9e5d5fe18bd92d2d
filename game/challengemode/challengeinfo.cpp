// Reading a challenge and handing its wave on.
#include "game/challengemode/challengeinfo.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/tinyxml/xmlfile.h"
#include "engine/types/stringhash.h"
#include "game/challengemode/challengerun.h"
#include "game/challengemode/challengescorebonus.h"
#include "game/challengemode/challengetype.h"
#include "game/challengemode/dataname.h"
#include "game/core/gamework.h"
#include "game/save/savedata.h"
#include "game/utils/stringtables.h"

#include <cstring>

namespace Pulpstrike
{
namespace
{
// Turns one challenge element into a ChallengeInfo and answers questions about its icon, wave and
// play count. Names are kept mostly as case-blind hashes, which other tables use as keys for
// conditions, mods, waves and types. The type pointer is borrowed from the type table, so that
// table must be filled before Read runs.
bool IsTrueName(const char* text)
{
    static const Vellum::u32 s_true = Vellum::HashStringNoCase("true");
    return text != nullptr && Vellum::HashStringNoCase(text) == s_true;
}
} // namespace

Vector2 GetIconCellSize()
{
    return Vector2(1.0f / float(kChallengeIconColumns), 1.0f / float(kChallengeIconRows));
}

Vector2 GetIconCell(int iconIndex)
{
    constexpr int kCells = kChallengeIconColumns * kChallengeIconRows;
    // The second step lifts negative remainders: -1 gives -1, then 63, the last cell; 64 gives 0.
    const int cell = ((iconIndex % kCells) + kCells) % kCells;
    const Vector2 size = GetIconCellSize();
    // Both the column and the row come from the column count. Index 10 is column 2, row 1, so the
    // corner is (0.25, 0.125).
    return Vector2(float(cell % kChallengeIconColumns) * size.x, float(cell / kChallengeIconColumns) * size.y);
}

int ChallengeInfo::GetIconIndex() const
{
    return m_type != nullptr ? m_type->iconIndex : 0;
}

ChallengeInfo::ChallengeInfo()
{
    // Stays in place when the element has no instructions attribute.
    Vellum::StrCopyTruncate(m_instructions, kInstructionsSize, "No Instructions");
}

// Meant for a fresh object: conditions and mods are appended without clearing, and absent
// attributes leave the member defaults.
void ChallengeInfo::Read(const TiXmlElement* element)
{
    m_nameId = CopyDataName(m_name, kNameSize, element->Attribute("name"), "challenge");

    // Only the attribute's presence counts; its value isn't read.
    if (element->Attribute("prioritySelection") != nullptr)
    {
        m_prioritySelection = true;
    }
    if (const char* key = element->Attribute("instructions"))
    {
        Vellum::StrCopyTruncate(m_instructions, kInstructionsSize, GetLocalisedString(key));
    }
    if (const char* size = element->Attribute("challengeFruitSize"))
    {
        // The order must follow the kFruitSize constants, as the stored value is the position plus
        // one: "medium" at 1 gives 2. An unknown word leaves kFruitSizeAny.
        static const Vellum::u32 s_sizes[3] = {Vellum::HashStringNoCase("small"), Vellum::HashStringNoCase("medium"),
                                               Vellum::HashStringNoCase("big")};
        const Vellum::u32 id = Vellum::HashStringNoCase(size);
        for (int i = 0; i < 3; ++i)
        {
            if (s_sizes[i] == id)
            {
                m_challengeFruitSize = i + 1;
            }
        }
    }
    for (const TiXmlElement* child = element->FirstChildElement("condition"); child != nullptr;
         child = child->NextSiblingElement("condition"))
    {
        const char* name = child->Attribute("name");
        if (name == nullptr || *name == '\0')
        {
            DEBUG_PANIC("Condition Node without a name!! Parsing %s", m_name);
            continue;
        }
        m_conditions.push_back(Vellum::HashStringNoCase(name));
    }
    for (const TiXmlElement* child = element->FirstChildElement("mod"); child != nullptr;
         child = child->NextSiblingElement("mod"))
    {
        const char* name = child->Attribute("name");
        if (name != nullptr && *name != '\0')
        {
            m_mods.push_back(Vellum::HashStringNoCase(name));
        }
    }
    ChallengeScoreBonus::ReadBonusMods(m_bonusMods, element->FirstChildElement("bonusMods"));

    element->QueryIntAttribute("points", &m_points);
    element->QueryIntAttribute("numWaves", &m_numWaves);
    const char* wave = element->Attribute("customWave");
    m_customWave = wave != nullptr ? Vellum::HashStringNoCase(wave) : 0;
    element->QueryIntAttribute("timeLimit", &m_timeLimit);

    m_startActive = IsTrueName(element->Attribute("startActive"));
    // Has to follow the numWaves query. One wave means forced unless forceWave says otherwise:
    // numWaves 1 with forceWave "false" gives false, and numWaves 3 with "true" gives true.
    m_forceWave = m_numWaves == 1;
    if (const char* force = element->Attribute("forceWave"))
    {
        m_forceWave = IsTrueName(force);
    }
    const char* type = element->Attribute("type");
    m_type = FindChallengeType(type != nullptr ? Vellum::HashStringNoCase(type) : 0);
}

void ChallengeInfo::SetWave() const
{
    const ChallengeWaveServices& waves = GetChallengeWaveServices();
    // Called outside the assert, so the wave is set even where the assert expands to nothing. An
    // unset service counts as a refusal.
    const bool result = waves.setWave != nullptr && waves.setWave(m_customWave, m_forceWave);
    DEBUG_ASSERT_MSG(result, "Error setting wave for challenge %s", m_name);
}

int ChallengeInfo::GetPlayCount() const
{
    if (gameWork.saveData == nullptr)
    {
        return 0;
    }
    const auto& records = gameWork.saveData->challengeData.challenges;
    // Uses find, so asking for the count never adds a record.
    const auto entry = records.find(m_nameId);
    return entry != records.end() ? entry->second.plays : 0;
}
} // namespace Pulpstrike
