// The slash modifier's parameters, its look on the blade and its per-frame slash powers.
#include "game/powerups/slashmodifier.h"

#include "game/entities/bladesettings.h"
#include "game/entities/slashentity.h"
#include "game/items/iteminfo.h"
#include "game/items/itemmanager.h"
#include "game/utils/attributeparse.h"

#include <tinyxml.h>

namespace Pulpstrike
{
// Puts a configured look on the blade and raises slash powers each frame while the modifier runs.
// LoadParams fills the settings, Clone copies them into an instance with nothing applied, Start
// puts the look on, and Stop or the destructor takes it off. This count is shared by all
// instances, so overlapping looks restore the equipped blade just once, when the last one ends.
int SlashModifier::s_appliedCount = 0;

SlashModifier::~SlashModifier()
{
    if (m_applied)
    {
        SlashModifier::Stop();
    }
}

void SlashModifier::LoadParams(const TiXmlElement* element)
{
    if (element == nullptr)
    {
        return;
    }
    element->QueryFloatAttribute("speed", &m_speed);
    m_colourMode = ColourModeFromName(element->Attribute("type"));
    if (const char* particles = element->Attribute("particles"))
    {
        m_particles = particles;
    }
    const char* texture = element->Attribute("texture");
    if (texture != nullptr && texture[0] != '\0')
    {
        m_textureFile = std::string(texture) + ".tex";
        // The limit includes the suffix, so names of up to 59 characters keep ".tex" whole.
        if (m_textureFile.size() > kMaxTextureName)
        {
            m_textureFile.resize(kMaxTextureName);
        }
    }
    for (const TiXmlElement* power = element->FirstChildElement("slash_power"); power != nullptr;
         power = power->NextSiblingElement("slash_power"))
    {
        // Powers combine as bits, so several elements add up. Unlike the colours, they are not
        // cleared before loading.
        m_slashPowers |= SlashModEffectFromName(power->Attribute("type"));
    }
    m_colours.clear();
    for (const TiXmlElement* colour = element->FirstChildElement("colour"); colour != nullptr;
         colour = colour->NextSiblingElement("colour"))
    {
        // A colour element without text still takes a slot, as opaque black.
        Colour parsed(0, 0, 0, 255);
        if (const char* text = colour->GetText())
        {
            ParseColour(parsed, text);
        }
        m_colours.push_back(parsed);
    }
    // Start does nothing without colours, so this white entry is what lets a texture or particles
    // alone reach the blade.
    if (m_colours.empty() && (!m_textureFile.empty() || !m_particles.empty()))
    {
        m_colours.push_back(Colour::White);
    }
}

GameModifier* SlashModifier::Clone() const
{
    SlashModifier* clone = CloneOf(*this);
    // The copy takes the source's flag along. Left true, the clone's destructor would count off a
    // look it never put on.
    clone->m_applied = false;
    return clone;
}

void SlashModifier::Start(bool restoring, const float* duration)
{
    GameModifier::Start(restoring, duration);
    // The flag limits each instance to one count, so a second Start while applied cannot unbalance
    // Stop.
    if (m_colours.empty() || m_applied)
    {
        return;
    }
    m_applied = true;
    ++s_appliedCount;
    SetBladeColours(m_colours.data(), int(m_colours.size()), m_colourMode, m_speed, Colour(0, 0, 0, 0),
                    m_particles.empty() ? nullptr : m_particles.c_str(),
                    m_textureFile.empty() ? nullptr : m_textureFile.c_str(), false, nullptr, nullptr);
}

void SlashModifier::Stop()
{
    if (!m_applied)
    {
        return;
    }
    m_applied = false;
    // With two looks applied, the first Stop goes from 2 to 1 and leaves the blade alone; the
    // second reaches 0 and restores it.
    if (--s_appliedCount <= 0)
    {
        s_appliedCount = 0;
        ItemManager& items = ItemManager::GetInstance();
        items.SetEquipped(kItemSlashModifier, items.GetEquipped(kItemSlashModifier));
    }
}

bool SlashModifier::Tick(float dt)
{
    (void)dt;
    // Or-ing keeps the flags other modifiers raised. This does not depend on m_applied, so a
    // modifier without colours still gives its powers.
    SlashEntity::s_slashModFlags |= m_slashPowers;
    return false;
}
} // namespace Pulpstrike
