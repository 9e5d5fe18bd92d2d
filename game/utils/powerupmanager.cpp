// The power-up manager's save and load without power-ups.
#include "game/utils/powerupmanager.h"

#include "engine/debug/debugreport.h"

#include <tinyxml.h>

namespace Pulpstrike
{
PowerUpManager& PowerUpManager::GetInstance()
{
    static PowerUpManager s_manager;
    return s_manager;
}

void PowerUpManager::Save(TiXmlElement* element) const
{
    (void)element; // no power-up is ever active
}

void PowerUpManager::Load(const TiXmlElement* element, int mode)
{
    (void)mode;
    for (const TiXmlElement* power = element->FirstChildElement("power"); power != nullptr;
         power = power->NextSiblingElement("power"))
    {
        const char* name = power->Attribute("name");
        DEBUG_LOG("PowerUpManager::Load> no power-up '%s' to restore", name != nullptr ? name : "");
    }
}
} // namespace Pulpstrike
