// Reading the achievement list into the manager's maps.
#include "engine/debug/debugreport.h"
#include "engine/network/networkmanager.h"
#include "engine/texture/texturemanager.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "game/core/achievementinfo.h"
#include "game/core/gamehelpers.h"
#include "game/core/gametaskcalls.h"
#include "game/core/gamework.h"
#include "game/hud/notificationcontrol.h"
#include "game/save/achievementmanager.h"
#include "game/save/savedata.h"
#include "game/utils/gamemodemask.h"
#include "game/utils/stringtables.h"

#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace Pulpstrike
{
namespace
{
// The position of a name is its type's value: TypeFromName returns the index it finds, and the log
// lines index this table by type. A new type needs its name at the matching place.
constexpr const char* kTypeNames[AchievementManager::kTypeCount] = {
    "TOTAL",           "SCORE", "SCORE_UNSULLIED", "END_SCORE",      "SPECIFIC",       "CONSECUTIVE",
    "CONSECUTIVE_ANY", "COMBO", "COMBO_STAR",      "SPECIFIC_ORDER", "BONUS_ACHIEVED", "QUICKSHOT",
};

// The pop-up's background (a localised texture) and its points badge.
constexpr const char* kDialogTexture = "hud/hud_unlocked_dialog.tex";
constexpr const char* kPointsTexture = "textures/hud/pointscircle.tex";

bool HasText(const char* text)
{
    return text != nullptr && *text != '\0';
}

int TypeFromName(const char* name)
{
    for (int type = 0; type < AchievementManager::kTypeCount; ++type)
    {
        // Both sides go through the same case-blind hash, so "quickshot" finds QUICKSHOT at index
        // 11. A null or empty name matches nothing and ends as -1.
        if (HasText(name) && Vellum::HashStringNoCase(name) == Vellum::HashStringNoCase(kTypeNames[type]))
        {
            return type;
        }
    }
    return -1;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "ACHIEVEMENT_07" gives "ACHIEVEMENT_DESC_07" and "LITE_ACHIEVEMENT_07" "LITE_ACHIEVEMENT_DESC_07": the two
// characters at the number's place of either form; "" when the key has neither form's digit there.
std::string DescriptionKey(const char* nameKey)
{
    const size_t length = std::strlen(nameKey);
    // The length test comes first so that both places read, 17 and 18 here, lie inside the key.
    // Only the first is tested for a digit; the second is copied as it stands.
    // "LITE_ACHIEVEMENT_07" is exactly 19 long, with '0' at 17 and '7' at 18.
    if (length >= 19 && IsDigit(nameKey[17]))
    {
        return std::string("LITE_ACHIEVEMENT_DESC_") + nameKey[17] + nameKey[18];
    }
    if (length >= 14 && IsDigit(nameKey[12]))
    {
        return std::string("ACHIEVEMENT_DESC_") + nameKey[12] + nameKey[13];
    }
    return std::string();
}

// An unsigned attribute: 0 when absent or no number, clamped to the u32 range.
Vellum::u32 UnsignedAttribute(const TiXmlElement& element, const char* name)
{
    const char* text = element.Attribute(name);
    if (text == nullptr)
    {
        return 0;
    }
    // Parsed wider than 32 bits so that an oversized number is still visible to the clamp below:
    // "5000000000" gives 4294967295, "-3" gives 0, and "12abc" gives 12 because strtoll stops at
    // the first non-digit.
    const long long value = std::strtoll(text, nullptr, 10);
    if (value < 0)
    {
        return 0;
    }
    return value > (long long)std::numeric_limits<Vellum::u32>::max()
               ? std::numeric_limits<Vellum::u32>::max()
               : Vellum::u32(value);
}

// These kinds have no usable check without a specific_type: the first three are keyed by its hash,
// and the order kind matches against the sequence parsed from it.
bool IsRequiredSpecificType(int type)
{
    return type == AchievementManager::kSpecific || type == AchievementManager::kConsecutive ||
           type == AchievementManager::kComboStar || type == AchievementManager::kSpecificOrder;
}

// The kinds whose specific_type, when given, is a sequence (SPECIFIC_ORDER always has one).
bool TakesSequence(int type)
{
    return type == AchievementManager::kTotal || type == AchievementManager::kEndScore ||
           type == AchievementManager::kConsecutiveAny || type == AchievementManager::kCombo ||
           type == AchievementManager::kQuickShot;
}
// The network manager's notification, handed to the game task's pop-up.
void AnnounceToGameTask(void* achievement, int state)
{
    GetGameTaskCalls().OnAchievementPopup(achievement, state);
}
} // namespace

void AchievementManager::Load()
{
    Release();
    LoadLocalizedTexture(m_dialogTexture, kDialogTexture);
    m_pointsTexture = Vellum::TextureManager::GetInstance().Load(kPointsTexture);
    NotificationControl::SetClassTextures(m_dialogTexture, m_pointsTexture);
    // The network announces achievements through the game task's pop-up.
    Vellum::NetworkManager::GetInstance().SetNotificationCallback(
        Vellum::NetworkManager::NotificationCallback(&AnnounceToGameTask));

    // The textures and the callback are set before the list is read, so they stay in place even
    // when the file is missing or malformed and no entry is loaded.
    Vellum::XmlDocument document;
    if (!document.LoadFile(kListFile))
    {
        DEBUG_LOG("AchievementManager::Load> %s cannot be read or parsed; there are no achievements",
                  kListFile);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("achievementManagerFile");
    if (root == nullptr)
    {
        DEBUG_LOG("AchievementManager::Load> %s has no \"achievementManagerFile\"; there are no achievements",
                  kListFile);
        return;
    }
    // File order matters: of two entries with the same id the first is kept, while of two with the
    // same key within one type the later takes the slot.
    for (const TiXmlElement* element = root->FirstChildElement("achievement"); element != nullptr;
         element = element->NextSiblingElement("achievement"))
    {
        LoadEntry(*element);
    }
    DEBUG_LOG_DETAIL("AchievementManager::Load> %d entries of %s are loaded", int(m_order.size()), kListFile);
}

void AchievementManager::LoadEntry(const TiXmlElement& element)
{
    const char* text = element.Attribute("id");
    DEBUG_ASSERT(text && *text);
    // The hash of the id is the entry's key in m_all, in m_socialIds and in the save record, so an
    // entry without one is dropped before a record is made.
    if (!HasText(text))
    {
        return;
    }
    auto info = std::make_unique<AchievementInfo>();
    info->SetId(text);
    const char* id = info->id;
    info->idHash = Vellum::HashStringNoCase(id);
    const Vellum::u32 idHash = info->idHash;

    if (IsDigit(id[0]))
    {
        const char* socialId = element.Attribute("social_id");
        DEBUG_ASSERT_MSG(socialId && *socialId,
                         "You need to setup the social reference for achievement id %s", id);
        if (HasText(socialId))
        {
            m_socialIds[idHash] = socialId;
        }
    }
    // Entries already unlocked get no record and are not checked again. This test comes after the
    // social id is stored, so m_socialIds also covers achievements earned in earlier sessions.
    if (gameWork.saveData != nullptr && gameWork.saveData->GetUnlockStatus(idHash) == 1)
    {
        return;
    }
    // Replacing the record in m_all would destroy the first one while m_types may still hold a
    // plain pointer to it.
    if (m_all.count(idHash) != 0)
    {
        DEBUG_LOG("AchievementManager::Load> the id %s is listed twice; the second entry is left out", id);
        return;
    }

    const char* name = element.Attribute("name");
    DEBUG_ASSERT(name && *name);
    if (HasText(name))
    {
        info->SetDisplayName(GetLocalisedString(name));
        info->descriptionKey = DescriptionKey(name);
        if (!info->descriptionKey.empty())
        {
            info->description = GetLocalisedString(info->descriptionKey.c_str());
        }
    }

    info->score = UnsignedAttribute(element, "score");
    // One threshold or the other is read: with a totalF the total attribute is ignored, even if
    // both are given.
    if (HasText(element.Attribute("totalF")))
    {
        element.QueryFloatAttribute("totalF", &info->totalF);
    }
    else
    {
        element.QueryIntAttribute("total", &info->total);
    }
    const char* gameOver = element.Attribute("isGameOver");
    // Exactly "1" turns it on; "true" or "01" leave it off.
    info->isGameOver = gameOver != nullptr && std::strcmp(gameOver, "1") == 0;

    const char* texture = element.Attribute("texture");
    DEBUG_ASSERT(texture && *texture);
    if (HasText(texture))
    {
        LoadLocalizedTexture(info->texture, (std::string(texture) + ".tex").c_str());
    }
    info->modeMask = ParseGameModeMask(element.Attribute("mode"));

    const char* typeName = element.Attribute("type");
    DEBUG_ASSERT(typeName && *typeName);
    info->type = TypeFromName(typeName);
    // Taken before the move empties info. The record itself stays where it is on the heap, so
    // record and id remain usable below. From here m_all owns it, and m_types only points to it.
    AchievementInfo* record = info.get();
    m_all[idHash] = std::move(info);
    m_order.push_back(idHash);
    // The entry stays in m_all and m_order, so ReportValue can still unlock it by id; it just gets
    // no slot in the maps that the typed checks search.
    if (record->type < 0)
    {
        DEBUG_LOG(
            "AchievementManager::Load> achievement %s: \"%s\" is no achievement type; it is never checked",
            id, typeName != nullptr ? typeName : "");
        return;
    }

    const int type = record->type;
    const char* specificType = element.Attribute("specific_type");
    if (IsRequiredSpecificType(type))
    {
        DEBUG_ASSERT(specificType && *specificType);
        if (!HasText(specificType))
        {
            DEBUG_LOG(
                "AchievementManager::Load> achievement %s: a %s achievement needs a \"specific_type\"; it is "
                "never checked",
                id, kTypeNames[type]);
            return;
        }
    }
    // An order achievement without text has already returned above, so Parse gets a non-empty
    // string in either case.
    if (type == kSpecificOrder || (TakesSequence(type) && HasText(specificType)))
    {
        record->sequence = std::make_unique<SpecificTypeSequence>();
        record->sequence->Parse(specificType, id);
    }

    // The key must fit the way the type's check searches. Maps that are scanned need only distinct
    // keys; maps searched with find need the very value the check passes in.
    Vellum::u32 key = 0;
    switch (type)
    {
    case kScore:
    case kScoreUnsullied:
        // A running number gives each score entry its own slot, so two entries with the same total
        // but different modes can both be earned.
        key = m_runningNumber++;
        break;
    case kSpecific:
    case kConsecutive:
    case kComboStar:
        // CheckSpecific looks up a statistic id and CheckConsecutive a fruit name id, so the key
        // has to be the same kind of name hash.
        key = Vellum::HashStringNoCase(specificType);
        break;
    case kBonusAchieved:
        // The bonus name comes from specific_type, else from the name, else from the id;
        // CheckBonus finds the entry only under that hash.
        key = Vellum::HashStringNoCase(HasText(specificType) ? specificType : (HasText(name) ? name : id));
        break;
    case kSpecificOrder:
    case kQuickShot:
        // Quick shots are read by totalF, so their totals (all 0) would make them replace one another.
        key = idHash;
        break;
    default:
        // The total itself is the key: a CONSECUTIVE_ANY entry with total 10 sits under 10, where
        // CheckConsecutive finds it for a count of 10. Two COMBO entries with the same total share
        // one slot.
        key = Vellum::u32(record->total);
        break;
    }
    // operator[] adds a null slot for a new key, so a non-null one means an earlier entry of this
    // type has the key. That entry loses its slot but keeps its record in m_all.
    AchievementInfo*& slot = m_types[type][key];
    if (slot != nullptr)
    {
        DEBUG_LOG_DETAIL("AchievementManager::Load> achievement %s takes the place of %s among the %s checks (the "
                  "same key)",
                  id, slot->id, kTypeNames[type]);
    }
    slot = record;
}
} // namespace Pulpstrike
