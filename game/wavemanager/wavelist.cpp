// Reading the wave-list files into waves and spawners.
#include "game/wavemanager/wavelist.h"

#include "engine/debug/debugreport.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "game/utils/stringhelpers.h"
#include "game/utils/vectorparse.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
// Turns wave-list XML into wave records that the caller owns. The children of the root are taken
// in document order, so a "defaults" element shapes only the waves that follow it. Each wave
// starts as a copy of those defaults, then its own attributes and after them its child elements
// overwrite single values. A TinyXML query that finds no usable attribute leaves its target alone,
// and the whole reader builds on that. Missing wave ends are filled in last, once the start number
// of every wave is known.
const char* const kWaveListFiles[kWaveListFileCount] = {
    "xml/originalwavelist.xml", "xml/challengeWaveList.xml", "xml/ch1challengeWaveList.xml",
    "xml/ch2challengeWaveList.xml", "xml/ch3challengeWaveList.xml"};

namespace
{
// The order must follow SpawnerPlacement, because PlacementFromName returns the index of the match
// as the enum value.
const char* const kPlacementNames[SPAWNER_MAX] = {"BOTTOM", "TOP", "LEFT", "RIGHT", "LEFT_RIGHT"};

// True unless the text is exactly "false".
bool ReadFlag(const TiXmlElement* element, const char* name, bool& out)
{
    const char* text = element->Attribute(name);
    // A missing attribute leaves out as it was, which is how a wave keeps the flag copied from its
    // defaults.
    if (text == nullptr)
    {
        return false;
    }
    out = std::strcmp(text, "false") != 0;
    return true;
}

void ReadDefaults(const TiXmlElement* element, WaveListSettings& settings, const char* fileName)
{
    WaveDefaults& d = settings.defaults;
    // Back to the built-in values first, so a second "defaults" element in a file does not build
    // on the one before it. The three globalDt values below lie outside this struct and keep their
    // earlier contents when the element does not give them.
    d = WaveDefaults();
    element->QueryIntAttribute("waveChance", &d.waveChance);
    element->QueryFloatAttribute("waveChanceRegrowth", &d.waveChanceRegrowth);
    element->QueryFloatAttribute("criticalChance", &d.criticalChance);
    element->QueryFloatAttribute("dt", &d.dt);
    element->QueryFloatAttribute("dtInc", &d.dtInc);
    element->QueryFloatAttribute("dtSpInc", &d.dtSpInc);
    element->QueryFloatAttribute("beforeDelay", &d.beforeDelay);
    element->QueryFloatAttribute("beforeDelayInc", &d.beforeDelayInc);
    element->QueryFloatAttribute("nextDelay", &d.nextDelay);
    element->QueryFloatAttribute("nextDelayInc", &d.nextDelayInc);
    element->QueryFloatAttribute("nextDelaySpInc", &d.nextDelaySpInc);
    element->QueryFloatAttribute("speedLoss", &d.speedLoss);
    element->QueryIntAttribute("overideProbabiltyPool", &d.overideProbabiltyPool);
    ReadFlag(element, "waitForEntities", d.waitForEntities);
    ReadFlag(element, "waitForProcessing", d.waitForProcessing);
    if (const char* players = element->Attribute("players"))
    {
        // One player plays here: the waves stay in player 0's list.
        DEBUG_WARNING("LoadWaveList> %s: players=\"%s\" ignored, the waves stay with player 0", fileName, players);
    }
    element->QueryFloatAttribute("globalDtInc", &settings.globalDtInc);
    element->QueryFloatAttribute("globalDtStart", &settings.globalDtStart);
    element->QueryFloatAttribute("globalDtMax", &settings.globalDtMax);
}

// Builds one wave on the heap; the caller takes ownership and frees it with DeleteWave. The order
// of the reads is the order of precedence: defaults, then attributes, then child elements, so
// "Wave_dt" and "NextWaveDelay" win over anything set before them.
WAVE_INFO* ReadWave(const TiXmlElement* element, const WaveDefaults& d, int index, const char* fileName)
{
    WAVE_INFO* wave = new WAVE_INFO();
    wave->chance = d.waveChance;
    wave->chanceRegrowth = d.waveChanceRegrowth;
    wave->currentChanceRegrowth = d.waveChanceRegrowth;
    wave->criticalChance = d.criticalChance;
    wave->dt = d.dt;
    wave->dtInc = d.dtInc;
    wave->dtSpInc = d.dtSpInc;
    wave->beforeDelay = d.beforeDelay;
    wave->beforeDelayInc = d.beforeDelayInc;
    wave->nextDelay = d.nextDelay;
    wave->nextDelayInc = d.nextDelayInc;
    wave->nextDelaySpInc = d.nextDelaySpInc;
    wave->waitForEntities = d.waitForEntities;
    wave->waitForProcessing = d.waitForProcessing;
    wave->speedLoss = d.speedLoss;
    wave->overideProbabiltyPool = d.overideProbabiltyPool;
    wave->index = index;

    // A missing, unreadable or negative waveNo leaves the wave's start at 0.
    int from = -1;
    if (element->QueryIntAttribute("waveNo", &from) == TIXML_SUCCESS && from >= 0)
    {
        wave->from = from;
    }
    element->QueryIntAttribute("overideProbabiltyPool", &wave->overideProbabiltyPool);
    // Needs wave->from to be read already, since an end before the start is dropped. With
    // waveNo="5" and until="3" the value stays kWaveUntilNotGiven and FillUntil works out the end
    // instead.
    if (const char* until = element->Attribute("until"); until != nullptr && until[0] != '\0')
    {
        if (Vellum::HashStringNoCase(until) == Vellum::HashStringNoCase("forever"))
        {
            wave->until = kWaveUntilForever;
        }
        else
        {
            const int value = std::atoi(until);
            if (value >= 0 && value >= wave->from)
            {
                wave->until = value;
            }
        }
    }
    // Goes through a local so that a negative chance cannot replace the default; 0 is accepted.
    int chance = -1;
    if (element->QueryIntAttribute("chance", &chance) == TIXML_SUCCESS && chance >= 0)
    {
        wave->chance = chance;
    }
    element->QueryFloatAttribute("criticalChance", &wave->criticalChance);
    element->QueryFloatAttribute("chanceRegrowth", &wave->chanceRegrowth);
    element->QueryIntAttribute("games", &wave->gamesMin);
    element->QueryIntAttribute("gamesMin", &wave->gamesMin);
    element->QueryIntAttribute("gamesMax", &wave->gamesMax);
    element->QueryIntAttribute("ignoreTimes", &wave->ignoreTimes);
    // One given bound stands for both. games="3" gives 3 to 3, and gamesMax="5" alone gives 5 to
    // 5. With neither given both stay at -1. An explicit gamesMin has already replaced the value
    // from "games" above.
    if (wave->gamesMin < 0)
    {
        wave->gamesMin = wave->gamesMax;
    }
    if (wave->gamesMax < 0)
    {
        wave->gamesMax = wave->gamesMin;
    }
    if (const char* tags = element->Attribute("excludeTag"))
    {
        std::vector<std::string> names;
        SplitString(tags, names);
        // Allocated only when the attribute exists. Waves without it keep a null pointer, which
        // TagsOverlap takes as sharing nothing.
        wave->excludeTags = new std::vector<Vellum::u32>();
        for (const std::string& name : names)
        {
            wave->excludeTags->push_back(Vellum::HashStringNoCase(name.c_str()));
        }
    }
    if (const TiXmlElement* coins = element->FirstChildElement("coin_chances"))
    {
        wave->coinChances = new CoinChanceTable();
        ReadCoinChances(wave->coinChances, coins);
    }
    int spawnCount = 0;
    for (const TiXmlElement* e = element->FirstChildElement("Spawn"); e != nullptr;
         e = e->NextSiblingElement("Spawn"))
    {
        ++spawnCount;
    }
    // Sized in one go from the count above, so the vector does not regrow and move its spawners
    // while they are being filled.
    wave->spawners.resize(size_t(spawnCount));
    int i = 0;
    for (const TiXmlElement* e = element->FirstChildElement("Spawn"); e != nullptr;
         e = e->NextSiblingElement("Spawn"), ++i)
    {
        SPAWNER_INFO& spawner = wave->spawners[size_t(i)];
        ReadSpawner(e, &spawner);
        // Adds the middle of min and max, rounded to the nearest whole number: min 2 and max 5
        // give 3.5 + 0.5 = 4. The raise per repeat is not included.
        wave->expectedFruit += int((spawner.min + spawner.max) * 0.5f + 0.5f);
    }
    if (const TiXmlElement* waveDt = element->FirstChildElement("Wave_dt"))
    {
        waveDt->QueryFloatAttribute("dt", &wave->dt);
        waveDt->QueryFloatAttribute("inc", &wave->dtInc);
        waveDt->QueryFloatAttribute("spinc", &wave->dtSpInc);
    }
    if (const TiXmlElement* next = element->FirstChildElement("NextWaveDelay"))
    {
        next->QueryFloatAttribute("wait", &wave->nextDelay);
        next->QueryFloatAttribute("waitSpinc", &wave->nextDelaySpInc);
        next->QueryFloatAttribute("speedLoss", &wave->speedLoss);
        // A positive wait between waves replaces the pause before the wave, so the two do not add
        // up. The "delay" and "inc" reads must stay below this block: wait="1.5" alone turns a
        // beforeDelay of 2 into 0, while wait="1.5" delay="0.5" ends with 0.5.
        if (wave->nextDelay > 0.0f)
        {
            wave->beforeDelay = 0.0f;
            wave->beforeDelayInc = 0.0f;
        }
        next->QueryFloatAttribute("delay", &wave->beforeDelay);
        next->QueryFloatAttribute("inc", &wave->beforeDelayInc);
        ReadFlag(next, "waitForEntities", wave->waitForEntities);
        ReadFlag(next, "waitForProcessing", wave->waitForProcessing);
    }
    if (const TiXmlElement* choose = element->FirstChildElement("ChooseFrom"))
    {
        SplitString(choose->Attribute("types"), wave->chooseFrom);
    }
    if (const char* name = element->Attribute("debugName"))
    {
        // The array holds 63 characters and the terminator, so a name of 64 or more is cut.
        if (std::strlen(name) >= size_t(WAVE_INFO::kNameSize))
        {
            DEBUG_WARNING("LoadWaveList> %s: wave name \"%s\" cut to %d characters", fileName, name,
                          WAVE_INFO::kNameSize - 1);
        }
        Vellum::StrCopyTruncate(wave->name, WAVE_INFO::kNameSize, name);
    }
    else
    {
        std::snprintf(wave->name, sizeof(wave->name), "waveNo. %i", index);
    }
    return wave;
}

// Every wave without an until ends just before the next higher waveNo, or never.
void FillUntil(std::vector<WAVE_INFO*>& waves)
{
    for (WAVE_INFO* wave : waves)
    {
        if (wave->until != kWaveUntilNotGiven)
        {
            continue;
        }
        // INT_MAX stands for "no higher waveNo found". The whole list is searched, so the waves
        // need not be sorted, and waves that share a waveNo get the same end. Starts of 0, 0 and 5
        // give ends of 4, 4 and forever.
        int next = INT_MAX;
        for (const WAVE_INFO* other : waves)
        {
            if (other->from > wave->from && other->from < next)
            {
                next = other->from;
            }
        }
        wave->until = next == INT_MAX ? kWaveUntilForever : next - 1;
    }
}
} // namespace

int PlacementFromName(const char* name)
{
    static Vellum::u32 s_hashes[SPAWNER_MAX] = {};
    // The hashes are worked out on the first call and kept; a zero in the first slot means that
    // this has not happened yet.
    if (s_hashes[0] == 0)
    {
        for (int i = 0; i < SPAWNER_MAX; ++i)
        {
            s_hashes[i] = Vellum::HashStringNoCase(kPlacementNames[i]);
        }
    }
    if (name == nullptr || name[0] == '\0')
    {
        return SPAWNER_BOTTOM;
    }
    const Vellum::u32 hash = Vellum::HashStringNoCase(name);
    for (int i = 0; i < SPAWNER_MAX; ++i)
    {
        if (s_hashes[i] == hash)
        {
            return i;
        }
    }
    return SPAWNER_BOTTOM;
}

// Works as an overlay: whatever the element does not mention keeps the value the spawner came
// with. Pass a default-built one to get the documented defaults.
bool ReadSpawner(const TiXmlElement* element, SPAWNER_INFO* spawner)
{
    if (element == nullptr || spawner == nullptr ||
        Vellum::HashStringNoCase(element->Value()) != Vellum::HashStringNoCase("Spawn"))
    {
        return false;
    }
    if (const char* types = element->Attribute("type"))
    {
        spawner->typeNames.clear();
        SplitString(types, spawner->typeNames);
        // Keeps typeIds as long as typeNames, so one index fits both. The random id is a
        // placeholder until the names are resolved.
        spawner->typeIds.assign(spawner->typeNames.size(), kSpawnTypeRandom);
    }
    element->QueryFloatAttribute("min", &spawner->min);
    element->QueryFloatAttribute("max", &spawner->max);
    element->QueryFloatAttribute("mininc", &spawner->minInc);
    element->QueryFloatAttribute("maxinc", &spawner->maxInc);
    element->QueryFloatAttribute("delay", &spawner->delay);
    element->QueryFloatAttribute("delayinc", &spawner->delayInc);
    element->QueryFloatAttribute("horizmin", &spawner->horizMin);
    element->QueryFloatAttribute("horizmax", &spawner->horizMax);
    // "velscale" sets both axes and the two reads below refine it, so they have to come after.
    // velscale="1.5" with velYscale="2" gives 1.5 across and 2 up.
    if (element->QueryFloatAttribute("velscale", &spawner->velXScale) == TIXML_SUCCESS)
    {
        spawner->velYScale = spawner->velXScale;
    }
    element->QueryFloatAttribute("velXscale", &spawner->velXScale);
    element->QueryFloatAttribute("velYscale", &spawner->velYScale);
    element->QueryFloatAttribute("dt", &spawner->dt);
    element->QueryFloatAttribute("velX", &spawner->velX);
    element->QueryFloatAttribute("velY", &spawner->velY);
    element->QueryIntAttribute("posX", &spawner->posX);
    element->QueryIntAttribute("posY", &spawner->posY);
    element->QueryIntAttribute("sin", &spawner->sinAngle);
    element->QueryIntAttribute("cos", &spawner->cosAngle);
    element->QueryIntAttribute("radius", &spawner->radius);
    TryParseVector3(element->Attribute("gravity"), spawner->gravity);
    if (const char* mode = element->Attribute("override"))
    {
        // Only the two special modes have a name here. A normal spawner leaves the attribute out,
        // since any other text ends in the panic branch and assigns nothing.
        const Vellum::u32 hash = Vellum::HashStringNoCase(mode);
        if (hash == Vellum::HashStringNoCase("OVERRIDE_ANY"))
        {
            spawner->overrideMode = kSpawnerOverrideAny;
        }
        else if (hash == Vellum::HashStringNoCase("DONT_OVERRIDE"))
        {
            spawner->overrideMode = kSpawnerNeverOverridden;
        }
        else
        {
            DEBUG_PANIC("Unrecognised override type %s", mode);
        }
    }
    if (const char* placement = element->Attribute("placement"))
    {
        spawner->placement = PlacementFromName(placement);
    }
    element->QueryIntAttribute("replaceWithChallengeFruit", &spawner->replaceWithChallengeFruit);
    if (const char* mirror = element->Attribute("mirror"))
    {
        // Only the exact text "true" switches this on, the reverse of ReadFlag, where everything
        // but "false" counts as true.
        spawner->mirror = std::strcmp(mirror, "true") == 0;
    }
    return true;
}

bool ReadCoinChances(CoinChanceTable* table, const TiXmlElement* element)
{
    DEBUG_ASSERT_MSG(table != nullptr, "coinChanceinater");
    if (table == nullptr || element == nullptr)
    {
        return false;
    }
    // The element replaces the table's contents instead of adding to them, so the last of several
    // "coin_chances" elements in a list file decides.
    table->entries.clear();
    for (const TiXmlElement* e = element->FirstChildElement("coin_chance"); e != nullptr;
         e = e->NextSiblingElement("coin_chance"))
    {
        // A fresh entry for each element, so a missing attribute falls back to 1, 1 or 100 and not
        // to the previous entry's value.
        CoinChance entry;
        e->QueryIntAttribute("min", &entry.min);
        e->QueryIntAttribute("max", &entry.max);
        e->QueryIntAttribute("chance", &entry.chance);
        table->entries.push_back(entry);
    }
    return true;
}

bool TagsOverlap(const std::vector<Vellum::u32>* a, const std::vector<Vellum::u32>* b)
{
    if (a == nullptr || b == nullptr)
    {
        return false;
    }
    // The lists hold case-insensitive hashes, so tags that differ only in case count as the same
    // one.
    for (const Vellum::u32 x : *a)
    {
        for (const Vellum::u32 y : *b)
        {
            if (x == y)
            {
                return true;
            }
        }
    }
    return false;
}

// WAVE_INFO has no destructor of its own, so a plain delete would leak the coin table and the
// tags. A copied WAVE_INFO shares both pointers with its source, and only one of the two may come
// through here.
void DeleteWave(WAVE_INFO* wave)
{
    if (wave == nullptr)
    {
        return;
    }
    delete wave->coinChances;
    delete wave->excludeTags;
    delete wave;
}

void LoadWaveList(const char* fileName, int mode, std::vector<WAVE_INFO*>& waves, WaveListSettings& settings)
{
    Vellum::XmlDocument document;
    if (!document.LoadFile(fileName))
    {
        DEBUG_LOG("Failed to load xml for game mode: %i\n", mode);
        DEBUG_LOG_DETAIL("mode: %i. loaded %i waves for player %i\n", mode, int(waves.size()), 0);
        return;
    }
    // The list may already hold waves, as new ones are appended; this lets the log line count only
    // this file's.
    const size_t before = waves.size();
    if (const TiXmlElement* root = document.FirstChildElement("waveManagerFile"))
    {
        // Counts "WaveInfo" elements alone, so other elements between them do not shift a wave's
        // index. It starts again at 0 for each file.
        int index = 0;
        for (const TiXmlElement* e = root->FirstChildElement(); e != nullptr; e = e->NextSiblingElement())
        {
            const Vellum::u32 name = Vellum::HashStringNoCase(e->Value());
            if (name == Vellum::HashStringNoCase("defaults"))
            {
                ReadDefaults(e, settings, fileName);
            }
            else if (name == Vellum::HashStringNoCase("coin_chances"))
            {
                ReadCoinChances(&settings.coinChances, e);
            }
            else if (name == Vellum::HashStringNoCase("WaveInfo"))
            {
                waves.push_back(ReadWave(e, settings.defaults, index, fileName));
                ++index;
            }
        }
    }
    DEBUG_LOG_DETAIL("mode: %i. loaded %i waves for player %i\n", mode, int(waves.size() - before), 0);
    // Has to wait until the loop is done, because the end of a wave depends on waves that may
    // stand after it. Waves whose end is already set are left as they are.
    FillUntil(waves);
}
} // namespace Pulpstrike
