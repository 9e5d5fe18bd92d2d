// The power-up manager's save, load and activation without power-ups.
#include "game/utils/powerupmanager.h"

#include "engine/debug/debugreport.h"

#include <tinyxml.h>

namespace Pulpstrike
{
// Provides one shared manager whose save writes nothing and whose load and activation only log
// what was asked for, so these calls leave no power-up state behind.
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
    // Visits direct children only; element is dereferenced at once, so it must not be null.
    for (const TiXmlElement* power = element->FirstChildElement("power"); power != nullptr;
         power = power->NextSiblingElement("power"))
    {
        const char* name = power->Attribute("name");
        // Attribute returns null when the name is missing, and %s must not be given a null
        // pointer.
        DEBUG_LOG("PowerUpManager::Load> no power-up '%s' to restore", name != nullptr ? name : "");
    }
}

void PowerUpManager::Activate(Vellum::u32 powerId, const Vector3& position)
{
    DEBUG_LOG("PowerUpManager::Activate> power 0x%08x at (%.1f, %.1f)", powerId, double(position.x),
              double(position.y));
}
} // namespace Pulpstrike
