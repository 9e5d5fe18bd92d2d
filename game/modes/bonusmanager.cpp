// The bonus awards: reading "xml/bonusAwards.xml", crediting combo bonuses and evaluating bonus types
// against the game's statistics.
#include "game/modes/bonusmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "engine/userinterface/uipropertytype.h"
#include "game/core/gamehelpers.h"
#include "game/modes/gamescore.h"
#include "game/save/achievementmanager.h"
#include "game/utils/integerformat.h"
#include "game/utils/stringhelpers.h"
#include "game/utils/stringtables.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace Pulpstrike
{
namespace
{
// Inclusive bounds for a statistic the bonus sets no bound of its own on. A negative value, or one
// above 1000000, therefore fails a bonus that never mentions that statistic.
constexpr Vellum::s32 kStatLowest = 0;
constexpr Vellum::s32 kStatHighest = 1000000;

// The names of a comma-separated list (empty pieces dropped).
std::vector<std::string> SplitNames(const char* list)
{
    std::vector<std::string> names;
    SplitString(list, names);
    return names;
}

void CopyText(char (&out)[Bonus::kTextSize], const char* text)
{
    // Cuts longer text to fit and still ends it with a terminator; null text becomes an empty
    // string.
    std::snprintf(out, sizeof(out), "%s", text != nullptr ? text : "");
}

void LoadTypeTexture(Vellum::SmartPtr<Vellum::Texture>& out, const char* name)
{
    LoadLocalizedTexture(out, (std::string(name) + ".tex").c_str());
    if (out == nullptr)
    {
        DEBUG_LOG("BonusManager::Load> no texture \"%s.tex\"", name);
    }
}

Bonus ReadBonus(const TiXmlElement& element, const Vellum::SmartPtr<Vellum::Texture>& typeTexture)
{
    // A missing attribute leaves the default from Bonus in place, because the query calls write
    // only on success.
    Bonus bonus;
    element.QueryIntAttribute("min", &bonus.min);
    element.QueryIntAttribute("max", &bonus.max);
    int equals = -1;
    if (element.QueryIntAttribute("equals", &equals) == TIXML_SUCCESS && equals >= 0)
    {
        // Overrides min and max whatever they said: equals="30" leaves 30 as the one total that
        // earns. A negative value is ignored, as is a missing one.
        bonus.min = equals;
        bonus.max = equals;
    }
    // Remembered because points defaults to 5, so its value alone can't show whether the attribute
    // was given.
    const bool hasPoints = element.QueryIntAttribute("points", &bonus.points) == TIXML_SUCCESS;
    element.QueryIntAttribute("multiple", &bonus.multiple);
    bonus.texture = typeTexture;
    if (const char* texture = element.Attribute("texture"))
    {
        LoadTypeTexture(bonus.texture, texture);
    }
    if (const char* colour = element.Attribute("colour"))
    {
        bonus.colour = Vellum::UIPropertyType::StringToValue<Colour>(colour);
    }
    for (const std::string& name : SplitNames(element.Attribute("valuesEqual")))
    {
        bonus.valuesEqual.push_back(Vellum::HashStringNoCase(name.c_str()));
    }
    // The statistic is part of the attribute name, so the whole list is scanned: "min-score"
    // stores its value under the hash of "score". Plain "min" and "max" lack the hyphen and don't
    // match.
    for (const TiXmlAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next())
    {
        const char* name = a->Name();
        const bool lower = std::strncmp(name, "min-", 4) == 0;
        if (!lower && std::strncmp(name, "max-", 4) != 0)
        {
            continue;
        }
        int value = 0;
        if (a->QueryIntValue(&value) != TIXML_SUCCESS)
        {
            DEBUG_LOG("BonusManager::Load> \"%s\" is not a number; the bound is left out", name);
            continue;
        }
        (lower ? bonus.minimums : bonus.maximums)[Vellum::HashStringNoCase(name + 4)] = value;
    }
    if (const char* achievement = element.Attribute("achievement"))
    {
        bonus.achievement = Vellum::HashStringNoCase(achievement);
        if (!hasPoints)
        {
            // With -1 the bonus can't win in GetBestBonus, which starts from 0 points; it is there
            // for CheckAchievements alone.
            bonus.points = -1;
        }
    }
    if (const char* key = element.GetText())
    {
        CopyText(bonus.format, GetLocalisedString(key));
    }
    return bonus;
}
} // namespace

bool Bonus::Earns(Vellum::s32 total, const BonusType& type) const
{
    // Both ends count as inside. The test for multiple above 0 must precede the remainder, or the
    // default 0 would divide by zero. With multiple 5, a total of 15 passes and 17 fails.
    if (total < min || total > max || (multiple > 0 && total % multiple != 0))
    {
        return false;
    }
    // Walks the type's statistics, not the bonus's bounds, so a bound on a statistic outside the
    // type's "total" list has no effect here.
    for (const auto& [id, value] : type.stats)
    {
        const auto low = minimums.find(id);
        const auto high = maximums.find(id);
        if (value < (low != minimums.end() ? low->second : kStatLowest) ||
            value > (high != maximums.end() ? high->second : kStatHighest))
        {
            return false;
        }
    }
    // The first value must be positive and each later one must match it: 4, 4, 4 passes, while 4,
    // 4, 3 and 0, 0, 0 fail. A name the type doesn't total fails too, and an empty list passes.
    bool first = true;
    Vellum::s32 equal = 0;
    for (const Vellum::u32 id : valuesEqual)
    {
        const auto stat = type.stats.find(id);
        if (stat == type.stats.end() || (first ? stat->second <= 0 : stat->second != equal))
        {
            return false;
        }
        equal = stat->second;
        first = false;
    }
    return true;
}

Vellum::s32 Bonus::Check(Vellum::s32 total, const BonusType& type)
{
    if (!Earns(total, type))
    {
        return 0;
    }
    if (achievement != 0 && points > 0)
    {
        AchievementManager::GetInstance().CheckBonus(achievement);
    }
    FormatSingleInteger(text, sizeof(text), format, int(total));
    // May be 0 or negative for an earned bonus, so a result of 0 doesn't prove it unearned; Earns
    // does tell.
    return points;
}

Vellum::s32 BonusType::RefreshTotal()
{
    Vellum::s32 total = 0;
    for (auto& [id, value] : stats)
    {
        // Written back into the map because Earns reads the single values from there; an
        // evaluation without this refresh would judge old numbers.
        value = BonusManager::GetStatValue(id);
        // Summed as 32-bit values, wrapping as they would.
        total = Vellum::s32(Vellum::u32(total) + Vellum::u32(value));
    }
    return total;
}

Bonus* BonusType::GetBestBonus()
{
    const Vellum::s32 total = RefreshTotal();
    Bonus* best = nullptr;
    Vellum::s32 bestPoints = 0;
    for (Bonus& bonus : bonuses)
    {
        // Points are compared first, so Check and its effects run only for a bonus that would beat
        // the best so far. With earned bonuses of 5, 10, 10 and 8 points, the first two are
        // checked and the second wins; the 5-point one has still granted its achievement.
        if (bonus.points > bestPoints && bonus.Check(total, *this) != 0)
        {
            // Points into the bonuses vector, so the result holds only while that vector is
            // unchanged.
            best = &bonus;
            bestPoints = bonus.points;
        }
    }
    return best;
}

bool BonusType::CheckAchievements()
{
    if (!hasAchievements)
    {
        return false;
    }
    const Vellum::s32 total = RefreshTotal();
    bool earned = false;
    for (Bonus& bonus : bonuses)
    {
        if (bonus.achievement == 0)
        {
            continue;
        }
        // Earned bonuses may pay 0 or less, so earning is tested apart from the points.
        if (bonus.Earns(total, *this))
        {
            bonus.Check(total, *this);
            // Check grants nothing at 0 points or less, so this call is what grants the
            // achievement of such a bonus.
            AchievementManager::GetInstance().CheckBonus(bonus.achievement);
            earned = true;
        }
    }
    return earned;
}

BonusManager& BonusManager::GetInstance()
{
    static BonusManager s_manager;
    return s_manager;
}

void BonusManager::Load()
{
    // Set before the file is read, so IsLoaded tells that Load has run, not that it found any
    // awards.
    m_loaded = true;
    Vellum::XmlDocument document;
    const TiXmlElement* root = nullptr;
    if (!document.LoadFile(kFile) || (root = document.FirstChildElement("bonusAwardsFile")) == nullptr)
    {
        DEBUG_LOG("BonusManager::Load> %s cannot be read; no bonus awards, and combos credit no bonus", kFile);
        return;
    }
    size_t types = 0;
    for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
    {
        const char* value = e->Value();
        if (std::strcmp(value, "combo") == 0)
        {
            // An element without "bonus" repeats the entry before it, or 0 when it is the first:
            // 5, none, 10 gives 5, 5, 10.
            Vellum::s32 bonus = m_comboBonuses.empty() ? 0 : m_comboBonuses.back();
            e->QueryIntAttribute("bonus", &bonus);
            m_comboBonuses.push_back(bonus);
            continue;
        }
        if (std::strcmp(value, "bonusType") != 0)
        {
            continue;
        }
        BonusType type;
        for (const std::string& name : SplitNames(e->Attribute("total")))
        {
            // The zeros only register the names; RefreshTotal fills in values. A name listed twice
            // shares one key and is summed once.
            type.stats[Vellum::HashStringNoCase(name.c_str())] = 0;
        }
        const size_t totalCount = type.stats.size();
        DEBUG_ASSERT(totalCount);
        // Loaded ahead of the bonuses, since each one starts out with the type's texture.
        Vellum::SmartPtr<Vellum::Texture> texture;
        if (const char* name = e->Attribute("texture"))
        {
            LoadTypeTexture(texture, name);
        }
        for (const TiXmlElement* b = e->FirstChildElement("bonus"); b != nullptr; b = b->NextSiblingElement("bonus"))
        {
            type.bonuses.push_back(ReadBonus(*b, texture));
            type.hasAchievements = type.hasAchievements || type.bonuses.back().achievement != 0;
        }
        m_types.push_back(std::move(type));
        ++types;
    }
    DEBUG_LOG_DETAIL("BonusManager::Load> %zu bonus types and %zu combo bonuses", types, m_comboBonuses.size());
}

void BonusManager::Release()
{
    m_types.clear();
    m_comboBonuses.clear();
    ClearAwarded();
    m_loaded = false;
}

void BonusManager::OnCombo(Vellum::s32 comboSize)
{
    if (!m_comboBonuses.empty())
    {
        const size_t last = m_comboBonuses.size() - 1;
        // Entry 0 belongs to a combo of 3 and the last entry serves all longer ones: with four
        // entries, 5 gives index 2 and 9 gives index 3. Sizes under 3 are caught before the cast,
        // where a negative difference would turn huge.
        const size_t index = comboSize <= 3 ? 0 : std::min(size_t(comboSize - 3), last);
        AddGameStat("combo_bonus", m_comboBonuses[index], true);
    }
    static const Vellum::u32 s_bestCombo = Vellum::HashStringNoCase("best_combo");
    // AddGameStat can only add, so the new best goes in as a difference: a best of 4 and a combo
    // of 6 adds 2, while a combo of 3 adds 0.
    const Vellum::s32 raise = comboSize - GetGameStat(s_bestCombo);
    AddGameStat("best_combo", raise > 0 ? raise : 0, true);
}

void BonusManager::CheckAchievements()
{
    for (BonusType& type : m_types)
    {
        type.CheckAchievements();
    }
}

Vellum::s32 BonusManager::GetStatValue(Vellum::u32 statId)
{
    static const Vellum::u32 s_score = Vellum::HashStringNoCase("score");
    // The running score is kept in gameWork rather than among the save record's statistics, so it
    // needs its own path.
    if (statId == s_score)
    {
        return GetScore();
    }
    return GetGameStat(statId);
}

void BonusManager::ClearAwarded()
{
    m_awarded.clear();
    // Reset along with the list, so that the next walk doesn't start part-way through new entries.
    m_awardedCursor = 0;
}

const Bonus* BonusManager::GetFirstAwarded()
{
    m_awardedCursor = 0;
    return GetNextAwarded();
}

const Bonus* BonusManager::GetNextAwarded()
{
    // The cursor stops at the end, so further calls keep returning null until GetFirstAwarded or
    // ClearAwarded resets it.
    return m_awardedCursor < m_awarded.size() ? &m_awarded[m_awardedCursor++] : nullptr;
}
} // namespace Pulpstrike
