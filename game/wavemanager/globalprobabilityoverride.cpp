// The three kinds of global probability override and their file.
#include "game/wavemanager/globalprobabilityoverride.h"

#include "engine/debug/debugreport.h"
#include "engine/math/random.h"
#include "engine/tinyxml/xmldocument.h"
#include "engine/types/stringhash.h"
#include "game/core/activepowers.h"
#include "game/core/gamework.h"
#include "game/entities/fruit.h"
#include "game/entities/fruitlist.h"
#include "game/save/savedata.h"
#include "game/utils/gamemodemask.h"
#include "game/utils/randomint.h"
#include "game/wavemanager/wavemanager.h"

#include <cstdio>
#include <cstring>

namespace Pulpstrike
{
bool GlobalProbabilityOveride::Load(const TiXmlElement* element)
{
    const char* text = element->Attribute("name");
    if (text == nullptr || text[0] == '\0')
    {
        DEBUG_LOG("GlobalProbabilityOveride::Load> <%s> without a name skipped", element->Value());
        return false;
    }
    // The name serves both as the label in the file and as the key of the counter statistic, so
    // two overrides with one name would share a counter.
    name = text;
    nameHash = Vellum::HashStringNoCase(text);
    modeMask = ParseGameModeMask(element->Attribute("mode"));
    // An absent attribute leaves the member's default in place; this holds for the other integer
    // attributes too.
    element->QueryIntAttribute("minWait", &minWait);
    element->QueryIntAttribute("maxWait", &maxWait);
    element->QueryIntAttribute("dontSpawnBeforeWave", &dontSpawnBeforeWave);
    if (const char* powers = element->Attribute("canSpawnWithPowers"))
    {
        canSpawnWithPowers = std::strcmp(powers, "true") == 0;
    }
    total = 0;
    types.clear();
    for (const TiXmlElement* e = element->FirstChildElement("fruit"); e != nullptr; e = e->NextSiblingElement("fruit"))
    {
        TypeChance entry;
        if (const char* type = e->Attribute("type"))
        {
            entry.type = type;
        }
        e->QueryIntAttribute("chance", &entry.chance);
        // A negative chance would make the running totals fall, and PickType relies on their never
        // falling.
        if (entry.chance < 0)
        {
            DEBUG_LOG("GlobalProbabilityOveride::Load> %s: negative chance of \"%s\" taken as 0", text, entry.type.c_str());
            entry.chance = 0;
        }
        total += entry.chance;
        // Chances of 100 and 50 give running totals of 100 and 150, so the first entry owns draws
        // 0 to 99 and the second 100 to 149.
        entry.runningTotal = total;
        types.push_back(entry);
    }
    LoadExtra(element);
    return true;
}

int GlobalProbabilityOveride::PickType() const
{
    if (total <= 0)
    {
        return 0;
    }
    const int r = int(Vellum::Math::GetGlobalRandom().GetRandom(Vellum::u32(total)));
    for (const TypeChance& entry : types)
    {
        // The first running total above r marks the drawn entry. If its name is no fruit type, the
        // loop goes on and the next entry with a known name is taken.
        if (entry.runningTotal > r)
        {
            const int type = FruitTypeFromName(Vellum::HashStringNoCase(entry.type.c_str()), false);
            if (type >= 0)
            {
                return type;
            }
        }
    }
    return 0;
}

bool GlobalProbabilityOveride::IsForCurrentMode() const
{
    // The mask has one bit per mode: mode 2 tests the bit of value 4. The & 31 keeps the shift
    // within the width of an int.
    return (modeMask & (1 << (gameWork.gameMode & 31))) != 0;
}

int GlobalProbabilityOveride::GetCounter() const
{
    return gameWork.saveData != nullptr ? gameWork.saveData->GetStat(nameHash) : 0;
}

void GlobalProbabilityOveride::SetCounter(int value, bool lifetime) const
{
    if (gameWork.saveData != nullptr)
    {
        // lifetime is passed for both of SetStat's last arguments. The fruit-counting schedule
        // passes true; the score and time schedules pass false.
        gameWork.saveData->SetStat(name.c_str(), value, lifetime, lifetime);
    }
}

bool GlobalProbabilityOveride::CanTrigger() const
{
    const WaveManager& waves = WaveManager::GetInstance();
    const WAVE_INFO* wave = waves.GetCurrentWave(0);
    // A current wave with gamesMin 0 allows firing at once, whatever the wave count or the powers
    // in play.
    if (wave != nullptr && wave->gamesMin == 0)
    {
        return true;
    }
    // The comparison is strict: a dontSpawnBeforeWave of 5 needs 6 spawned waves.
    if (waves.GetWavesSpawned(0) > dontSpawnBeforeWave)
    {
        return canSpawnWithPowers ||
               (CountPowerUpFruit() == 0 && GetActivePowers().GetTimedFraction(0.0f) >= 2.0f);
    }
    return false;
}

// The counter is a countdown: 0 means a wait must be drawn, above 1 it is still running, and 1
// means due. type is written only when the override fires.
bool GlobalProbabilityOveride::TryOverride(int& type)
{
    if (!IsForCurrentMode())
    {
        return false;
    }
    const int v = GetCounter();
    if (v == 0)
    {
        const float u = Vellum::Math::GetGlobalRandom().GetRandomFloat(1.0f);
        // v is 0 here. With waits of 10 to 20 and u = 0.5 the counter becomes 15; the next 14
        // calls bring it to 1, and the one after may fire.
        SetCounter(v + minWait + int(float(maxWait - minWait) * u), true);
        return false;
    }
    if (v > 1)
    {
        SetCounter(v - 1, true);
        return false;
    }
    // While CanTrigger refuses, the counter stays at 1, so the turn is postponed and not lost.
    if (v == 1 && CanTrigger())
    {
        SetCounter(0, true);
        type = PickType();
        return true;
    }
    return false;
}

void GlobalProbabilityOveride::Refund()
{
    // The next two calls count 3 down to 1 and the third may fire again, without a new full wait.
    SetCounter(3, true);
}

void GlobalProbabilityOveride::AttachReactions(Fruit* fruit)
{
    // The fruit's events call back into this object, so it must stay alive for as long as the
    // fruit can raise them.
    fruit->OnRemoved().Add(this, &GlobalProbabilityOveride::OnFruitKilled);
    fruit->OnLaunched().Add(this, &GlobalProbabilityOveride::OnFruitLaunched);
}

void GlobalProbabilityOveride::OnFruitKilled(Fruit* fruit)
{
    if (fruit != nullptr && !fruit->HasLaunched())
    {
        Refund();
    }
}

void GlobalProbabilityOveride::OnFruitLaunched(Fruit* fruit)
{
    // The conditions are tested again because they can change between the choice of the fruit and
    // its launch, for instance when a power-up comes into play.
    if (fruit != nullptr && !CanTrigger())
    {
        fruit->Kill(false);
        Refund();
    }
}

void GlobalProbabilityOveridePointBased::LoadExtra(const TiXmlElement* element)
{
    // "every" and "from" are short forms that set both ends of a range. The Min and Max attributes
    // are read afterwards and win: every="50" with everyMax="80" gives 50 to 80.
    if (element->QueryIntAttribute("every", &everyMin) == TIXML_SUCCESS)
    {
        everyMax = everyMin;
    }
    if (element->QueryIntAttribute("from", &fromMin) == TIXML_SUCCESS)
    {
        fromMax = fromMin;
    }
    element->QueryIntAttribute("everyMin", &everyMin);
    element->QueryIntAttribute("everyMax", &everyMax);
    element->QueryIntAttribute("fromMin", &fromMin);
    element->QueryIntAttribute("fromMax", &fromMax);
}

bool GlobalProbabilityOveridePointBased::TryOverride(int& type)
{
    if (!IsForCurrentMode())
    {
        return false;
    }
    int t = GetCounter();
    // The counter is the score to reach. A refunded one is negative, so any score of 0 or more
    // passes and only CanTrigger can still hold it back.
    if (gameWork.score < t || !CanTrigger())
    {
        return false;
    }
    if (t < 0)
    {
        t = -t;
    }
    type = PickType();
    // The next threshold counts from the old one, not from the score: at threshold 100, score 130
    // and a step of 50, it is 150.
    SetCounter(t + RandomIntInRange(everyMin, everyMax, 0.0f), false);
    return true;
}

void GlobalProbabilityOveridePointBased::Refund()
{
    const int t = GetCounter();
    if (t > 0)
    {
        // The sign marks the refund while the amount is kept for the next threshold. A second
        // refund finds a negative counter and changes nothing.
        SetCounter(-t, false);
    }
}

void GlobalProbabilityOveridePointBased::Reset()
{
    SetCounter(RandomIntInRange(fromMin, fromMax, 0.0f), false);
}

bool GlobalProbabilityOverideTimed::TryOverride(int& type)
{
    if (!IsForCurrentMode())
    {
        return false;
    }
    const int t = GetCounter();
    if (float(t) < gameWork.gameTime && t >= 0 && CanTrigger())
    {
        type = PickType();
        // Takes the counter below 0 to mark the override as spent for this game: with maxWait 30
        // and a time of 20 it becomes -40. This needs a maxWait above 0.
        SetCounter(t - 2 * maxWait, false);
        return true;
    }
    return false;
}

void GlobalProbabilityOverideTimed::Refund()
{
    // Undoes the subtraction made on firing: -40 + 60 is 20 again, a time already passed, so it
    // may fire as soon as CanTrigger agrees.
    SetCounter(GetCounter() + 2 * maxWait, false);
}

void GlobalProbabilityOverideTimed::Reset()
{
    SetCounter(RandomIntInRange(minWait, maxWait, 0.0f), false);
}

namespace
{
// Load calls the LoadExtra of Kind, so one loop serves all three kinds. Loaded objects pass to
// out; a nameless one is deleted here through the base's virtual destructor.
template <typename Kind>
void LoadKind(const TiXmlElement* set, const char* elementName, std::vector<GlobalProbabilityOveride*>& out)
{
    for (const TiXmlElement* e = set->FirstChildElement(elementName); e != nullptr; e = e->NextSiblingElement(elementName))
    {
        GlobalProbabilityOveride* o = new Kind();
        if (o->Load(e))
        {
            out.push_back(o);
        }
        else
        {
            delete o;
        }
    }
}
} // namespace

void WaveManager::LoadOverrides(const char* fileName)
{
    Vellum::XmlDocument document;
    if (!document.LoadFile(fileName))
    {
        DEBUG_LOG("WaveManager::LoadOverrides> %s did not load: no probability overrides", fileName);
        return;
    }
    // The statistic chooses which set of the file is used; without save data it is
    // <probabilityFile0>.
    const int set = gameWork.saveData != nullptr ? gameWork.saveData->GetStat("super_fruit_probability_system") : 0;
    char name[32];
    std::snprintf(name, sizeof(name), "probabilityFile%i", set);
    const TiXmlElement* element = document.FirstChildElement(name);
    if (element == nullptr)
    {
        DEBUG_LOG("WaveManager::LoadOverrides> %s has no <%s>: no probability overrides", fileName, name);
        return;
    }
    // The order of these calls is also the order in which FindFiringOverride asks the overrides.
    LoadKind<GlobalProbabilityOveride>(element, "globalProbability", m_overrides);
    LoadKind<GlobalProbabilityOveridePointBased>(element, "globalProbabilityPointBased", m_overrides);
    LoadKind<GlobalProbabilityOverideTimed>(element, "globalProbabilityTimed", m_overrides);
}

GlobalProbabilityOveride* WaveManager::FindFiringOverride(int& type)
{
    for (GlobalProbabilityOveride* o : m_overrides)
    {
        // The first to fire wins and the rest are not asked, so their countdowns do not advance on
        // this call. The returned override still belongs to m_overrides.
        if (o->TryOverride(type))
        {
            return o;
        }
    }
    return nullptr;
}
} // namespace Pulpstrike
