// The power-up manager's running powers in the save file.
#include "game/powerups/powerupmanager.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/modes/gamescore.h"
#include "game/powerups/powerup.h"

#include <algorithm>
#include <cmath>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// More deferred points than any game banks: a damaged record, which must not overflow the score.
constexpr int kMostDeferredPoints = 1000000;

// The float attribute name of a saved power, fallback when absent; a value that is no finite number of 0
// or more is logged and gives fallback too.
float ReadTime(const TiXmlElement* entry, const char* name, const char* power, float fallback)
{
    if (entry->Attribute(name) == nullptr)
    {
        return fallback;
    }
    double value = 0.0;
    // The finite check is needed because NaN passes both comparisons. Values above 1,000,000 are
    // refused as well.
    if (entry->QueryDoubleAttribute(name, &value) != TIXML_SUCCESS || !std::isfinite(value) || value < 0.0 ||
        value > 1.0e6)
    {
        DEBUG_LOG("PowerUpManager::LoadActivePowers> \"%s\": %s=\"%s\" is no time; %g is used", power, name,
                  entry->Attribute(name), double(fallback));
        return fallback;
    }
    return float(value);
}
} // namespace

// Writes every running power, including the timed and automatic ones that LoadActivePowers passes
// over.
void PowerUpManager::SaveActivePowers(TiXmlElement* element) const
{
    for (const PowerUp* power : m_active)
    {
        TiXmlElement entry("power");
        entry.SetAttribute("name", power->GetName());
        entry.SetDoubleAttribute("time", double(power->GetLongestRemaining()));
        entry.SetDoubleAttribute("totalTime", double(power->GetTotalTime()));
        entry.SetDoubleAttribute("osa", double(power->GetFade()));
        // A negative count means there are no deferred points. The attribute is then left out, and
        // the loader's default of -1 reads it back the same way.
        if (power->GetDeferredPoints() >= 0)
        {
            entry.SetAttribute("deferedPoints", power->GetDeferredPoints());
        }
        // TinyXML inserts a copy, so the local entry may go out of scope.
        element->InsertEndChild(entry);
    }
}

void PowerUpManager::LoadActivePowers(const TiXmlElement* element, int version)
{
    (void)version;
    if (element == nullptr)
    {
        return;
    }
    if (m_definitions.empty())
    {
        // The save file is read before the power-up list; Load restores these.
        if (element->FirstChildElement("power") != nullptr)
        {
            // A copy is kept because the element belongs to the caller's document, which need not
            // live until Load runs. It replaces any powers still pending from an earlier call.
            m_pendingPowers.reset(static_cast<TiXmlElement*>(element->Clone()));
        }
        return;
    }
    for (const TiXmlElement* entry = element->FirstChildElement("power"); entry != nullptr;
         entry = entry->NextSiblingElement("power"))
    {
        const char* name = entry->Attribute("name");
        if (name == nullptr || name[0] == '\0')
        {
            DEBUG_LOG("PowerUpManager::LoadActivePowers> a saved power without a name is skipped");
            continue;
        }
        const PowerUp* definition = FindDefinition(Vellum::HashStringNoCase(name));
        if (definition == nullptr)
        {
            DEBUG_LOG("PowerUpManager::LoadActivePowers> no power \"%.63s\"; it is not restored", name);
            continue;
        }
        if (definition->IsTimed() || definition->IsAutomatic())
        {
            continue;
        }
        float time = ReadTime(entry, "time", name, 0.0f);
        // Passing the address of time marks this as a restore, so no coins are needed, even when
        // the saved time is missing and reads as 0.
        PowerUp* power = ActivatePower(definition->GetNameHash(), Vector3(0.0f, 0.0f, 0.0f), &time);
        if (power == nullptr)
        {
            continue;
        }
        // The saved values are set after ActivatePower, because starting the power sets up its
        // times. If a single power is saved twice, both entries reach the same instance and the
        // later values win.
        power->SetLongestRemaining(time);
        const float total = ReadTime(entry, "totalTime", name, time);
        power->SetTotalTime(total);
        // Without a saved value the total time stands in and is clamped: a total of 12 gives a
        // full fade of 1, a total of 0 gives 0.
        power->SetFade(std::clamp(ReadTime(entry, "osa", name, total), 0.0f, 1.0f));
        int deferred = -1;
        // A count of exactly 1,000,000 is still accepted. A negative one passes without a log line
        // and is not scored below.
        if (entry->Attribute("deferedPoints") != nullptr &&
            (entry->QueryIntAttribute("deferedPoints", &deferred) != TIXML_SUCCESS || deferred > kMostDeferredPoints))
        {
            DEBUG_LOG("PowerUpManager::LoadActivePowers> \"%s\": deferedPoints=\"%s\" is no point count; none "
                      "are scored",
                      name, entry->Attribute("deferedPoints"));
            // The query may already have stored a number that is too large, so the value is set
            // back to none.
            deferred = -1;
        }
        if (deferred >= 0)
        {
            // The points are paid out at once and not handed back to the restored power.
            AddScore(deferred, 0, false);
        }
    }
}
} // namespace Pulpstrike
