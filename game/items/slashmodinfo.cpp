// Reading a blade's definition and handing its look to the slash trail.
#include "game/items/slashmodinfo.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/entities/bladesettings.h"
#include "game/utils/particlemanager.h"

#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// Only the exact lower-case "true" counts; "True", "1" and a missing attribute are all false.
bool IsTrue(const char* text)
{
    return text != nullptr && std::strcmp(text, "true") == 0;
}

// A missing attribute empties the text, whereas ReadFloat keeps the value already there.
void ReadText(std::string& out, const TiXmlElement* element, const char* name)
{
    const char* text = element->Attribute(name);
    out = text != nullptr ? text : "";
}

void ReadFloat(float& out, const TiXmlElement* element, const char* name)
{
    if (const char* text = element->Attribute(name))
    {
        // atof reports no errors: a text that does not start with a number gives 0, not the
        // default.
        out = float(std::atof(text));
    }
}

// Turns an empty text into the null that SetBladeColours is given for "none". The pointer is into
// the string, so it holds only while the string is unchanged.
const char* OrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}
} // namespace

// An item without a slashModInfo child is still a valid blade: it keeps the members' defaults and
// gets its single colour at the end.
bool SlashModInfo::Load(const TiXmlElement* element)
{
    if (!ItemInfo::Load(element))
    {
        return false;
    }
    colours.clear();
    colourMode = 0;
    if (const TiXmlElement* blade = element->FirstChildElement("slashModInfo"))
    {
        ReadFloat(speed, blade, "speed");
        colourMode = ColourModeFromName(blade->Attribute("type"));
        ReadText(particles, blade, "particles");
        ReadText(release_particles, blade, "release_particles");
        ReadText(contact_particles, blade, "contact_particles");
        slash_flash = IsTrue(blade->Attribute("slash_flash"));
        particles_directional = IsTrue(blade->Attribute("particles_directional"));
        flipForUpsideDown = IsTrue(blade->Attribute("flipForUpsideDown"));
        // Without the attribute the override is opaque black.
        splat_override = ParseItemColour(blade->Attribute("splat_override"), Colour(0, 0, 0, 255));
        const char* trail = blade->Attribute("texture");
        // The extension is added only to a real name: "abc" becomes "abc.tex", while a missing or
        // empty one stays empty, so that OnEquip passes null and not ".tex".
        trailTexture = trail != nullptr && trail[0] != '\0' ? std::string(trail) + ".tex" : std::string();

        impactParticleCount = 0;
        if (const TiXmlElement* impacts = blade->FirstChildElement("impactParticles"))
        {
            const ParticleManager& manager = ParticleManager::GetInstance();
            for (const TiXmlElement* particle = impacts->FirstChildElement("particle");
                 particle != nullptr && impactParticleCount < kMaxImpactParticles;
                 particle = particle->NextSiblingElement("particle"))
            {
                const char* particleName = particle->GetText();
                const Vellum::u32 hash = particleName != nullptr ? Vellum::HashStringNoCase(particleName) : 0;
                // Names without a known emitter take up no place in the array, so the emitters
                // must be registered before the items are loaded. The loop's own bound keeps the
                // index inside the array.
                if (hash != 0 && manager.HasEmitter(hash))
                {
                    impactParticles[impactParticleCount++] = hash;
                }
            }
        }
        if (const TiXmlElement* scales = blade->FirstChildElement("scales"))
        {
            ReadFloat(start_thickness, scales, "start_thickness");
            ReadFloat(end_thickness, scales, "end_thickness");
            ReadFloat(length, scales, "length");
            ReadFloat(point_scale, scales, "point_scale");
            ReadFloat(UV_length, scales, "UV_length");
        }
        for (const TiXmlElement* colourElement = blade->FirstChildElement("colour"); colourElement != nullptr;
             colourElement = colourElement->NextSiblingElement("colour"))
        {
            // Checked before adding, so exactly kMaxBladeColours fit and the message appears only
            // when there is one more.
            if (int(colours.size()) == kMaxBladeColours)
            {
                DEBUG_LOG("SlashModInfo::Load> %s: colours past the first %d are dropped", name.c_str(),
                          kMaxBladeColours);
                break;
            }
            // A colour element without text takes the item's own colour.
            colours.push_back(ParseItemColour(colourElement->GetText(), colour));
        }
        const TiXmlElement* swipe = blade->FirstChildElement("swipeSounds");
        swipeSounds.Load(swipe);
        swipeLoop.SetName(swipe != nullptr ? swipe->Attribute("loop") : nullptr);
        impactSounds.Load(blade->FirstChildElement("impactSounds"));
        comboSounds.Load(blade->FirstChildElement("comboSounds"));
    }
    // Ensures at least one colour, so OnEquip never hands over an empty list.
    if (colours.empty())
    {
        colours.push_back(colour);
    }
    return true;
}

void SlashModInfo::OnUnequip()
{
    // Only the loop is released; the three sound sets are reset when a blade is equipped.
    swipeLoop.Release();
}

// Passes the complete look each time, so no setting of the previous blade remains in these two
// calls' values. The sound sets are then reset, so that nothing left from an earlier use carries
// over.
void SlashModInfo::OnEquip()
{
    SetBladeColours(colours.data(), int(colours.size()), colourMode, speed, splat_override, OrNull(particles),
                    OrNull(trailTexture), particles_directional, OrNull(contact_particles),
                    OrNull(release_particles));
    SetBladeScales(length, start_thickness, end_thickness, point_scale, slash_flash, flipForUpsideDown,
                   UV_length);
    swipeSounds.Reset();
    impactSounds.Reset();
    comboSounds.Reset();
}
} // namespace Pulpstrike
