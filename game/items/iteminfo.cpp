// Reading a shop item's definition.
#include "game/items/iteminfo.h"

#include "engine/debug/debugreport.h"
#include "engine/types/stringhash.h"
#include "game/utils/attributeparse.h"
#include "game/utils/stringtables.h"

#include <cstdlib>
#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
bool IsTrue(const char* text)
{
    return text != nullptr && std::strcmp(text, "true") == 0;
}

std::string Localised(const char* key)
{
    return key != nullptr && key[0] != '\0' ? GetLocalisedString(key) : "";
}
} // namespace

int ItemTypeFromName(const char* name)
{
    if (name == nullptr)
    {
        return -1;
    }
    const Vellum::u32 hash = Vellum::HashStringNoCase(name);
    if (hash == Vellum::HashStringNoCase("SLASH_MODIFIER"))
    {
        return kItemSlashModifier;
    }
    if (hash == Vellum::HashStringNoCase("BACKGROUND"))
    {
        return kItemBackground;
    }
    return -1;
}

Colour ParseItemColour(const char* text, Colour fallback)
{
    if (text == nullptr || text[0] == '\0')
    {
        return fallback;
    }
    Colour colour;
    ParseColour(colour, text);
    return colour;
}

bool ItemInfo::Load(const TiXmlElement* element)
{
    if (const TiXmlElement* requirements = element->FirstChildElement("requirements"))
    {
        coins = 1;
        if (const char* price = requirements->Attribute("coins"))
        {
            coins = std::atoi(price);
        }
        if (const char* text = requirements->Attribute("description"))
        {
            requirementText = text;
        }
        else
        {
            requirementText = Localised(requirements->GetText());
        }
        singular = Localised(requirements->Attribute("singular"));
        showMode = IsTrue(requirements->Attribute("showIfUpsideDown"))    ? 1
                   : IsTrue(requirements->Attribute("showIfPlayedToday")) ? 2
                   : IsTrue(requirements->Attribute("showJoinButtons"))   ? 3
                                                                          : 0;
        if (const char* from = requirements->Attribute("countDownFrom"))
        {
            countDownFrom = std::atoi(from);
        }
        if (const char* all = requirements->Attribute("total"))
        {
            total = all;
        }
    }
    const char* itemName = element->Attribute("name");
    const char* titleKey = element->Attribute("title");
    if (itemName == nullptr || itemName[0] == '\0' || titleKey == nullptr)
    {
        DEBUG_LOG("ItemInfo::Load> an item without its %s is skipped (line %d)",
                  itemName == nullptr || itemName[0] == '\0' ? "\"name\"" : "\"title\"", element->Row());
        return false;
    }
    name = itemName;
    nameHash = Vellum::HashStringNoCase(itemName);
    title = Localised(titleKey);
    if (const TiXmlElement* about = element->FirstChildElement("description"))
    {
        description = Localised(about->GetText());
    }
    if (const char* base = element->Attribute("texture"))
    {
        texture = base;
    }
    colour = ParseItemColour(element->Attribute("colour"), Colour(255, 255, 255, 255));
    titleColour = ParseItemColour(element->Attribute("titleolour"), colour);
    if (const char* value = element->Attribute("falloff"))
    {
        falloff = float(std::atof(value));
    }
    tiles = IsTrue(element->Attribute("tiles"));
    return true;
}
} // namespace Pulpstrike
