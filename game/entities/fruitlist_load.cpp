// The fruit list's reader: "xml/fruitlist.xml", root "fruitInfoFile", with a "critical" element (colour
// "r,g,b,a", new_life_at, score, chance, chance_inc, splats, scale, spread, disappear_speed), a "bomb" element
// (size, collision) and one "FruitInfo" element per type (name, modelName, factTexture, scale, collision,
// hitInfluence, chance, score, coins, coinsMin, coinsMax, hasSplatSeeds, onside or onSide, onlySprinkle,
// noCritical, superFruit (1: hit after hit instead of cut); children titles, colours, fact, impact_sound, power). Damaged data loads what it can, with a
// log line for each thing left out or cut; nothing in the file can make the reader fail.
#include "game/entities/fruitlist.h"

#include "engine/debug/debugreport.h"
#include "engine/texture/texturemanager.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "game/core/gamehelpers.h"
#include "game/core/gamework.h"
#include "game/entities/fruitlist_state.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace Pulpstrike
{
using namespace FruitListState;
using Vellum::u32;

namespace
{
constexpr const char* kFruitListFile = "xml/fruitlist.xml";
// Impact sounds and power-ups a type keeps at most; the rest are logged and dropped.
constexpr int kMaxTypeEntries = 255;

// A missing attribute (null) and one written as "" count as the same thing here, so callers test
// both with one call.
bool IsEmpty(const char* text)
{
    return text == nullptr || *text == '\0';
}

// Copies text into buffer, cut to fit with a log line naming what was cut.
template <size_t N> void CopyName(char (&buffer)[N], const std::string& text, const char* what)
{
    // N counts the terminator, so a text of N - 1 characters still fits whole and only a longer
    // one is logged.
    if (text.size() >= N)
    {
        DEBUG_LOG("LoadFruitList> %s \"%s\" is longer than %d characters; it is kept cut", what, text.c_str(),
                  int(N) - 1);
    }
    std::strncpy(buffer, text.c_str(), N - 1);
    // strncpy writes no terminator when the text fills the buffer, so the last byte is set here in
    // either case.
    buffer[N - 1] = '\0';
}

// Callers clamp before they add a chance to a running total. With no negative chance in the sum,
// the cumulative values never step down from one entry to the next. The owner serves the log line
// only.
int ClampChance(int chance, const char* owner)
{
    if (chance < 0 || chance > kMaxFruitChance)
    {
        const int kept = chance < 0 ? 0 : kMaxFruitChance;
        DEBUG_LOG("LoadFruitList> %s: chance %d is outside 0 to %d; %d is kept", owner, chance, kMaxFruitChance,
                  kept);
        return kept;
    }
    return chance;
}

// A float attribute into value when present, a number and finite; anything else leaves value.
void QueryFiniteFloat(const TiXmlElement& element, const char* name, float& value, const char* owner)
{
    // The number is read into a copy, so that an infinity or NaN that parses as a float can be
    // refused without having touched value.
    float read = value;
    if (element.QueryFloatAttribute(name, &read) != TIXML_SUCCESS)
    {
        return;
    }
    if (!std::isfinite(read))
    {
        DEBUG_LOG("LoadFruitList> %s: \"%s\" is not a finite number; it keeps %g", owner, name, double(value));
        return;
    }
    value = read;
}

// TinyXML writes the result only when the attribute exists and parses as an integer, so value
// keeps its earlier content, usually the record's default, in the other cases.
void QueryInt(const TiXmlElement& element, const char* name, int& value)
{
    element.QueryIntAttribute(name, &value);
}

// Up to count comma-separated integers, each channel missing from the text left 255; values are brought
// into 0 to 255.
Colour ParseColour(const char* text, int count)
{
    // For example, "300,-5,20" with count 4 gives 255, 0, 20, 255: the first two are brought into
    // range and the fourth is not in the text. An empty field between two commas reads as 0, since
    // strtol finds no digits there, while a trailing comma ends the loop and leaves the next
    // channel at 255.
    int channels[4] = {255, 255, 255, 255};
    const char* at = text;
    for (int i = 0; i < count && at != nullptr && *at != '\0'; ++i)
    {
        const long value = std::strtol(at, nullptr, 10);
        channels[i] = value < 0 ? 0 : value > 255 ? 255 : int(value);
        at = std::strchr(at, ',');
        if (at != nullptr)
        {
            ++at;
        }
    }
    return Colour(Vellum::u8(channels[0]), Vellum::u8(channels[1]), Vellum::u8(channels[2]),
                  Vellum::u8(channels[3]));
}

// Counts direct children only, not deeper descendants. ReadFruit takes the number of facts from
// it, and LoadFruitList sizes the table with it before reading any type.
int CountChildren(const TiXmlElement& parent, const char* name)
{
    int count = 0;
    for (const TiXmlElement* e = parent.FirstChildElement(name); e != nullptr; e = e->NextSiblingElement(name))
    {
        ++count;
    }
    return count;
}

// Overwrites only the settings the element gives; the others stay as s_critical held them.
// ReadFruit compares each fruit's score with the score read here, so this has to run before the
// first fruit is read.
void ReadCritical(const TiXmlElement& element)
{
    FruitCriticalSettings& c = s_critical;
    if (const char* colour = element.Attribute("colour"))
    {
        c.colour = ParseColour(colour, 4);
    }
    QueryInt(element, "new_life_at", c.newLifeAt);
    QueryInt(element, "score", c.score);
    QueryInt(element, "chance", c.baseChance);
    QueryInt(element, "chance_inc", c.chanceIncrease);
    QueryInt(element, "splats", c.splats);
    QueryFiniteFloat(element, "scale", c.splatScale, "critical");
    QueryFiniteFloat(element, "spread", c.splatSpread, "critical");
    QueryFiniteFloat(element, "disappear_speed", c.disappearSpeed, "critical");
}

// The bomb's numbers go to gameWork and not into the fruit table. An absent or empty attribute
// leaves the present size or collision alone.
void ReadBomb(const TiXmlElement& element)
{
    if (!IsEmpty(element.Attribute("size")))
    {
        QueryFiniteFloat(element, "size", gameWork.bombSize, "bomb");
    }
    if (!IsEmpty(element.Attribute("collision")))
    {
        QueryFiniteFloat(element, "collision", gameWork.bombCollision, "bomb");
    }
}

// A key of string table 0, or the key itself when the table lacks it.
std::string LocalisedText(const char* key)
{
    const Vellum::StringTableEntry* entry = gameWork.stringTables.GetString(key);
    return entry != nullptr && entry->text != nullptr ? entry->text : key;
}

// Runs after ReadName, whose info.name supplies the fallbacks: a fruit "apple" without attributes
// becomes "apple" and "apples". The plural and singular attributes are string table keys, while
// the two English ones are taken as literal text.
void ReadTitles(const TiXmlElement& titles, FruitInfo& info)
{
    const std::string name = info.name;
    const char* plural = titles.Attribute("plural");
    const char* singular = titles.Attribute("singular");
    const char* pluralEnglish = titles.Attribute("pluralEnglish");
    const char* singularEnglish = titles.Attribute("singularEnglish");
    CopyName(info.plural, plural != nullptr ? LocalisedText(plural) : name + "s", "a plural title");
    CopyName(info.singular, singular != nullptr ? LocalisedText(singular) : name, "a singular title");
    CopyName(info.pluralEnglish, pluralEnglish != nullptr ? pluralEnglish : name + "s", "a plural title");
    CopyName(info.singularEnglish, singularEnglish != nullptr ? singularEnglish : name, "a singular title");
}

// Each entry's cumulative is the sum of the chances up to and including its own, so its share is
// the gap to the entry before. Chances 10 and 30 give cumulative values 10 and 40. A type without
// "impact_sound" children gets one default sound built from its name.
void ReadImpactSounds(const TiXmlElement& element, FruitInfo& info)
{
    info.impactSounds.clear();
    if (element.FirstChildElement("impact_sound") == nullptr)
    {
        std::string sound = std::string("Impact-") + info.name;
        // "Impact-" is seven characters long, so index 7 is the first letter of the name: "apple"
        // gives "Impact-Apple". The size test covers an empty name, which has no such letter.
        if (sound.size() > 7 && sound[7] >= 'a' && sound[7] <= 'z')
        {
            sound[7] = char(sound[7] - 'a' + 'A');
        }
        FruitImpactSound entry;
        CopyName(entry.name, sound, "an impact sound");
        entry.chance = 10;
        entry.cumulative = 10;
        info.impactSounds.push_back(entry);
    }
    int total = 0;
    for (const TiXmlElement* e = element.FirstChildElement("impact_sound"); e != nullptr;
         e = e->NextSiblingElement("impact_sound"))
    {
        // The test comes before the entry is built, so exactly kMaxTypeEntries sounds are kept and
        // the log line appears only when there is a further one.
        if (int(info.impactSounds.size()) == kMaxTypeEntries)
        {
            DEBUG_LOG("LoadFruitList> \"%s\": more than %d impact sounds; the rest are dropped", info.name,
                      kMaxTypeEntries);
            break;
        }
        FruitImpactSound entry;
        const char* text = e->GetText();
        CopyName(entry.name, text != nullptr ? text : "", "an impact sound");
        QueryInt(*e, "chance", entry.chance);
        entry.chance = ClampChance(entry.chance, info.name);
        total += entry.chance;
        entry.cumulative = total;
        info.impactSounds.push_back(entry);
    }
    info.impactSoundCount = int(info.impactSounds.size());
}

// Keeps the same running totals as ReadImpactSounds, but has no default entry. Without a "power"
// child nothing is allocated, so code that uses info.powerUps has to allow for null.
void ReadPowerUps(const TiXmlElement& element, FruitInfo& info)
{
    if (element.FirstChildElement("power") == nullptr)
    {
        return;
    }
    info.powerUps = std::make_unique<FruitPowerUps>();
    int total = 0;
    for (const TiXmlElement* e = element.FirstChildElement("power"); e != nullptr; e = e->NextSiblingElement("power"))
    {
        if (int(info.powerUps->entries.size()) == kMaxTypeEntries)
        {
            DEBUG_LOG("LoadFruitList> \"%s\": more than %d power-ups; the rest are dropped", info.name,
                      kMaxTypeEntries);
            break;
        }
        FruitPowerUp entry;
        const char* name = e->Attribute("name");
        // A power without a name gets id 0 but stays in the list, and its chance still counts
        // towards the total.
        entry.powerId = name != nullptr ? Vellum::HashStringNoCase(name) : 0;
        QueryInt(*e, "chance", entry.chance);
        entry.chance = ClampChance(entry.chance, info.name);
        total += entry.chance;
        entry.cumulative = total;
        info.powerUps->entries.push_back(entry);
    }
    info.powerUps->count = int(info.powerUps->entries.size());
}

// The name, its ids, stat names and textures; false (after the panic) when the element has none.
bool ReadName(const TiXmlElement& element, FruitInfo& info)
{
    const char* written = element.Attribute("name");
    if (written == nullptr)
    {
        DEBUG_PANIC("Fruit needs a name");
        return false;
    }
    CopyName(info.name, written, "a fruit name");
    // The ids are hashed from the full strings, not from the buffers, so a name that CopyName cuts
    // still gets the id of its whole text. The hash ignores case, so lowering the first letter
    // below does not matter to it.
    info.nameId = Vellum::HashStringNoCase(written);
    const char* altName = element.Attribute("altName");
    info.altNameId = altName != nullptr && *altName != '\0' ? Vellum::HashStringNoCase(altName) : 0;
    std::string name = written;
    if (!name.empty() && name[0] >= 'A' && name[0] <= 'Z')
    {
        // Only a leading capital A to Z is lowered, so "Apple" becomes "apple" in both the local
        // string and the stored name. Statistics, emitters and the default model name are built
        // from this form.
        name[0] = char(name[0] - 'A' + 'a');
        info.name[0] = name[0];
    }
    const std::string total = name + "_total";
    const std::string pointTotal = name + "_point_total";
    const std::string drops = name + "_drops";
    CopyName(info.totalStatName, total, "a statistic name");
    CopyName(info.pointTotalStatName, pointTotal, "a statistic name");
    CopyName(info.dropsStatName, drops, "a statistic name");
    info.totalStatId = Vellum::HashStringNoCase(total.c_str());
    info.pointTotalStatId = Vellum::HashStringNoCase(pointTotal.c_str());
    info.dropsStatId = Vellum::HashStringNoCase(drops.c_str());
    info.trailEmitterId = Vellum::HashStringNoCase((name + "_trail").c_str());
    info.slicedEmitterId = Vellum::HashStringNoCase((name + "_sliced").c_str());
    info.juiceEmitterId = Vellum::HashStringNoCase(name.c_str());
    // This is a default: ReadFruit replaces it when the element has a "modelName" attribute, so
    // that read must come after this one.
    CopyName(info.modelName, name, "a model name");
    // The texture paths use the name as written in the file, capital included: "Apple" asks for
    // "hud/hud_Apple.tex".
    LoadLocalizedTexture(info.hudTexture, (std::string("hud/hud_") + written + ".tex").c_str());
    LoadLocalizedTexture(info.resultsTexture, (std::string("results_screen/zen_") + written + ".tex").c_str());
    return true;
}

// Fills one record of the table. ReadName goes first because the log owner, the titles and the
// default impact sound all use info.name. The critical settings must already be read, and the
// order of the steps that touch canCritical decides which of them wins.
void ReadFruit(const TiXmlElement& element, FruitInfo& info)
{
    ReadName(element, info);
    const char* owner = info.name[0] != '\0' ? info.name : "a fruit without a name";
    if (const TiXmlElement* titles = element.FirstChildElement("titles"))
    {
        ReadTitles(*titles, info);
    }
    if (const char* factTexture = element.Attribute("factTexture"))
    {
        CopyName(info.factTexture, factTexture, "a fact texture");
    }
    if (const char* modelName = element.Attribute("modelName"))
    {
        CopyName(info.modelName, modelName, "a model name");
    }
    if (const TiXmlElement* colours = element.FirstChildElement("colours"))
    {
        if (const char* colour = colours->Attribute("colour"))
        {
            info.juiceColour = ParseColour(colour, 4);
            // An alpha of 0 has to be written out as the fourth number. A colour of three numbers
            // gets alpha 255 and leaves canCritical as it was.
            if (info.juiceColour.a == 0)
            {
                info.canCritical = false;
            }
        }
        if (const char* factColour = colours->Attribute("factColour"))
        {
            // Only three channels are read, so the fact colour is opaque even if the text has a
            // fourth number.
            info.factColour = ParseColour(factColour, 3);
        }
    }
    QueryFiniteFloat(element, "scale", info.scale, owner);
    QueryFiniteFloat(element, "collision", info.collision, owner);
    QueryFiniteFloat(element, "hitInfluence", info.hitInfluence, owner);
    QueryInt(element, "chance", info.chance);
    info.chance = ClampChance(info.chance, owner);
    QueryInt(element, "score", info.score);
    info.zeroScore = info.score == 0;
    int coins = 0;
    // "coins" sets both ends of the range, and the two specific attributes are read afterwards so
    // that they can override it. With coins 5 and coinsMax 8 the range is 5 to 8.
    if (element.QueryIntAttribute("coins", &coins) == TIXML_SUCCESS)
    {
        info.coinsMin = coins;
        info.coinsMax = coins;
    }
    QueryInt(element, "coinsMin", info.coinsMin);
    QueryInt(element, "coinsMax", info.coinsMax);
    int seeds = 0;
    info.hasSplatSeeds = element.QueryIntAttribute("hasSplatSeeds", &seeds) == TIXML_SUCCESS && seeds == 1;
    int super = 0;
    info.superFruit = element.QueryIntAttribute("superFruit", &super) == TIXML_SUCCESS && super == 1;
    // A fruit already worth at least the critical score cannot be critical: with a critical score
    // of 10, a fruit of 10 is excluded and one of 9 is not.
    if (info.score >= s_critical.score)
    {
        info.canCritical = false;
    }
    const char* onSide = element.Attribute("onside");
    if (IsEmpty(onSide))
    {
        onSide = element.Attribute("onSide");
    }
    // The comparison is exact, so "True" or "1" counts as false. The same holds for onlySprinkle
    // and noCritical.
    info.onSide = onSide != nullptr && std::strcmp(onSide, "true") == 0;
    const char* onlySprinkle = element.Attribute("onlySprinkle");
    info.onlySprinkle = onlySprinkle != nullptr && std::strcmp(onlySprinkle, "true") == 0;
    const char* noCritical = element.Attribute("noCritical");
    if (!IsEmpty(noCritical))
    {
        // Read last, so a non-empty noCritical overrules the colour and score tests above. Any
        // text other than "true" switches criticals on, even for a fruit those tests had excluded.
        info.canCritical = std::strcmp(noCritical, "true") != 0;
    }
    info.factCount = CountChildren(element, "fact");
    ReadImpactSounds(element, info);
    ReadPowerUps(element, info);
}
} // namespace

// Returns true for the call that did the loading, even when the file is missing or has no types,
// and false when the list was already loaded. FreeFruitData clears the flag, after which the list
// can be read again.
bool LoadFruitList()
{
    if (s_listLoaded)
    {
        return false;
    }
    // Set before the file is opened, so a failed read is not tried again on every later call.
    s_listLoaded = true;
    if (IsFastDevice())
    {
        for (int i = 0; i < 2; ++i)
        {
            s_shadowTextures[i] = Vellum::TextureManager::GetInstance().Load(kShadowTextureFiles[i]);
        }
    }
    Vellum::XmlDocument document;
    const TiXmlElement* root = nullptr;
    if (document.LoadFile(kFruitListFile))
    {
        root = document.FirstChildElement("fruitInfoFile");
    }
    if (root != nullptr)
    {
        // The critical settings come before the fruits wherever they stand in the file, because
        // ReadFruit needs s_critical.score.
        if (const TiXmlElement* critical = root->FirstChildElement("critical"))
        {
            ReadCritical(*critical);
        }
        if (const TiXmlElement* bomb = root->FirstChildElement("bomb"))
        {
            ReadBomb(*bomb);
        }
        int count = CountChildren(*root, "FruitInfo");
        if (count > kMaxFruitTypes)
        {
            DEBUG_LOG("LoadFruitList> %s has %d fruit types; the first %d are kept", kFruitListFile, count,
                      kMaxFruitTypes);
            // The count is cut before the array is allocated, and the loop below stops at the same
            // count, so surplus elements never reach the table.
            count = kMaxFruitTypes;
        }
        s_fruitInfo = count > 0 ? new FruitInfo[count] : nullptr;
        s_typeCount = count;
        int i = 0;
        for (const TiXmlElement* e = root->FirstChildElement("FruitInfo"); e != nullptr && i < count;
             e = e->NextSiblingElement("FruitInfo"), ++i)
        {
            ReadFruit(*e, s_fruitInfo[i]);
        }
        // Waits until every record has its own chance, since the totals run over the whole table.
        FillCumulativeChances();
    }
    if (s_typeCount == 0)
    {
        DEBUG_LOG("LoadFruitList> %s gives no fruit types; no fruit is thrown", kFruitListFile);
    }
    // Comes after the table is filled because it takes the model names and the number of types
    // from it. It also runs with an empty table, to load the models that do not belong to a type.
    LoadFruitModels();
    return true;
}
} // namespace Pulpstrike
