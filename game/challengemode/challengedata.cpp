// Loading and releasing the challenge mode's static data.
#include "game/challengemode/challengedata.h"

#include "engine/debug/debugreport.h"
#include "engine/tinyxml/xmldocument.h"
#include "game/challengemode/challengecontrol.h"
#include "game/challengemode/challengerun.h"
#include "game/challengemode/challengetier.h"
#include "game/challengemode/challengetype.h"
#include "game/challengemode/specialchallenges.h"
#include "game/core/gamework.h"
#include "game/save/savedata.h"

namespace Pulpstrike
{
// Fills and empties the tables the challenge mode draws on. Each reader parses one XML file: types
// go through ReadChallengeTypes, conditions and mods into the tables ChallengeControl hands out,
// and tiers into a list private to this file. The types are loaded before the chapter list because
// a ChallengeInfo looks up its type while it is being read. The list reader also builds a
// selection entry for each group it keeps, from the file, the defaults and the save data. Elements
// belong to a document that dies when its reader returns, so whatever is kept has to be copied
// out.
const char* const kChallengeListFiles[kChallengeChapterTotal] = {
    "xml/ch1challengeList.xml", "xml/ch2challengeList.xml", "xml/ch3challengeList.xml"};

namespace
{
// Set once the four readers have returned, whether or not each found its file, and cleared by
// UnloadStaticData.
bool s_staticDataLoaded = false;

std::vector<ChallengeTier*>& Tiers()
{
    // Built on first use, so it doesn't depend on the order in which static objects are
    // initialised. It owns its tiers: clearing it without deleting them first would leak.
    static std::vector<ChallengeTier*> s_tiers;
    return s_tiers;
}

// Tier pointers taken earlier from GetChallengeTiers dangle after this call. The special
// challenges go too, as they are read from the same file as the tiers.
void ReleaseTiers()
{
    for (ChallengeTier* tier : Tiers())
    {
        delete tier;
    }
    Tiers().clear();
    GetSpecialChallenges().Release();
}

// The group's selection entry: the file's chance and regrowth (else the defaults), the default current chance,
// replaced with the saved chance and cool-down when the save holds the group.
ChanceItem GroupEntry(const TiXmlElement* element, const ChallengeTier::ChallengeGroup& group, int groupIndex,
                      int defaultChance, float defaultRegrowth)
{
    ChanceItem entry;
    // The query leaves the number alone when the attribute is absent, so the default has to be put
    // in first.
    int chance = defaultChance;
    element->QueryIntAttribute("chanceSelect", &chance);
    // Negative numbers become 0 here, since the cast to unsigned would turn -1 into a huge chance.
    // With chanceSelect 35 and a default of 20, initialChance is 35 and chance starts at 20.
    entry.initialChance = chance > 0 ? Vellum::u32(chance) : 0u;
    entry.chance = defaultChance > 0 ? Vellum::u32(defaultChance) : 0u;
    entry.regrowth = defaultRegrowth;
    element->QueryFloatAttribute("chanceRegrowth", &entry.regrowth);
    entry.value = groupIndex;
    entry.coolDown = 0;
    if (gameWork.saveData != nullptr)
    {
        // Looked up with find, which doesn't add a record for a group that has none.
        const auto& records = gameWork.saveData->challengeData.groups;
        const auto saved = records.find(group.GetNameId());
        if (saved != records.end())
        {
            entry.chance = saved->second.chance > 0 ? Vellum::u32(saved->second.chance) : 0u;
            entry.coolDown = saved->second.death;
        }
    }
    // A must-have group is never drawn: its place comes from its must-haves. Chance values the element gives
    // it are reported; the defaults every group starts with are not.
    if (group.GetMustSelect() > 0)
    {
        if (element->Attribute("chanceSelect") != nullptr || element->Attribute("chanceRegrowth") != nullptr)
        {
            DEBUG_WARNING("Group index %i :Groups with chance parameters are ignored for groupd with mustHaves!",
                          groupIndex);
        }
        // Done after the save data has been applied, so a saved chance can't bring the group back
        // into the draw.
        entry.chance = 0;
        entry.regrowth = 0.0f;
    }
    return entry;
}
} // namespace

void LoadChallengeTypes(const char* fileName)
{
    Vellum::XmlDocument document;
    if (!document.LoadFile(fileName))
    {
        DEBUG_WARNING("LoadStaticData> %s could not be read: no challenge types", fileName);
        // A null element takes the same path as a file that has no challengeTypes root.
        ReadChallengeTypes(nullptr);
        return;
    }
    ReadChallengeTypes(document.FirstChildElement("challengeTypes"));
}

void LoadChallengeConditions(const char* fileName)
{
    ChallengeConditions& conditions = ChallengeControl::GetConditions();
    // Unloaded before the file is opened, so a failed load leaves no old definitions behind.
    conditions.Unload();
    Vellum::XmlDocument document;
    if (!document.LoadFile(fileName))
    {
        DEBUG_PANIC("Error loading: %s", fileName);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("challengeConditions");
    DEBUG_ASSERT_MSG(root != nullptr, "No <challengeConditions> node found in %s", fileName);
    conditions.Load(root);
}

void LoadChallengeMods(const char* fileName)
{
    ChallengeMods& mods = ChallengeControl::GetMods();
    mods.Unload();
    Vellum::XmlDocument document;
    if (!document.LoadFile(fileName))
    {
        DEBUG_PANIC("Error loading: %s", fileName);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("challengeMods");
    DEBUG_ASSERT_MSG(root != nullptr, "No <challengeMods> node found in xml/challengeMods");
    mods.Load(root);
}

void LoadChallengeList(const char* fileName)
{
    // The old list goes first, so each early return below leaves no tiers.
    ReleaseTiers();
    Vellum::XmlDocument document;
    if (!document.LoadFile(fileName))
    {
        DEBUG_PANIC("XML Error loading %s ", fileName);
        return;
    }
    const TiXmlElement* root = document.FirstChildElement("partyChallenges");
    if (root == nullptr)
    {
        DEBUG_PANIC("XML Error loading %s ", fileName);
        return;
    }
    // Used for groups that give no numbers of their own, unless the file's defaults element
    // replaces them.
    int defaultChance = 20;
    float defaultRegrowth = 0.2f;
    if (const TiXmlElement* defaults = root->FirstChildElement("defaults"))
    {
        defaults->QueryIntAttribute("chanceSelect", &defaultChance);
        defaults->QueryFloatAttribute("chanceRegrowth", &defaultRegrowth);
    }
    int tierIndex = 0;
    for (const TiXmlElement* tierElement = root->FirstChildElement("challengeTier"); tierElement != nullptr;
         tierElement = tierElement->NextSiblingElement("challengeTier"), ++tierIndex)
    {
        auto* tier = new ChallengeTier();
        tier->Read(tierElement, tierIndex);
        // From here the list owns the tier, and its groups are added through the same pointer.
        Tiers().push_back(tier);
        int groupIndex = 0;
        for (const TiXmlElement* groupElement = tierElement->FirstChildElement("challengeGroup");
             groupElement != nullptr; groupElement = groupElement->NextSiblingElement("challengeGroup"))
        {
            auto* group = new ChallengeTier::ChallengeGroup();
            if (!group->Read(groupElement, groupIndex))
            {
                DEBUG_WARNING("Group %i has no challenges!! deleting", groupIndex);
                // The tier hasn't taken the group yet, so it is deleted here. The continue also
                // skips the increment below: if the second of three groups is empty, the kept ones
                // get the indices 0 and 1.
                delete group;
                continue;
            }
            // The group must have been read by now, because GroupEntry uses its name id and its
            // must-select count.
            tier->AddGroup(group, GroupEntry(groupElement, *group, groupIndex, defaultChance, defaultRegrowth));
            ++groupIndex;
        }
        DEBUG_ASSERT_MSG(!tier->GetGroups().empty(), "No Challenge Groups found in Tier %s", tier->GetName());
    }
    DEBUG_ASSERT_MSG(!Tiers().empty(), "No Tiers found Loading xml/challengeList.xml");
    GetSpecialChallenges().Read(root->FirstChildElement("specialChallenges"));
}

void LoadStaticData()
{
    LoadChallengeTypes("xml/challengeTypes.xml");
    LoadChallengeConditions("xml/challengeConditions.xml");
    LoadChallengeMods("xml/challengeMods.xml");
    LoadChallengeList(kChallengeListFiles[0]);
    s_staticDataLoaded = true;
}

void UnloadStaticData()
{
    ChallengeControl::GetConditions().Unload();
    ChallengeControl::GetMods().Unload();
    ReleaseChallengeTypes();
    ReleaseTiers();
    s_staticDataLoaded = false;
}

bool IsStaticDataLoaded()
{
    return s_staticDataLoaded;
}

const std::vector<ChallengeTier*>& GetChallengeTiers()
{
    return Tiers();
}
} // namespace Pulpstrike
