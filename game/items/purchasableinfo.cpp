// Reading a power-up's purchase data.
#include "game/items/purchasableinfo.h"

#include "engine/debug/debugreport.h"

#include <cstdio>
#include <cstring>
#include <tinyxml.h>

namespace Pulpstrike
{
namespace
{
// Copies a non-empty text into field, cut to fit with a warning naming what it is.
template <int N> void CopyText(char (&field)[N], const char* text, const char* what)
{
    // Null or empty text leaves the field alone, so whatever it held before stays, also when Load
    // runs a second time.
    if (text == nullptr || text[0] == '\0')
    {
        return;
    }
    // One place is needed for the terminating zero: the 32-byte title holds 31 characters, so a
    // text of 32 is cut to 31 and reported.
    if (std::strlen(text) >= size_t(N))
    {
        DEBUG_WARNING("PurchasableInfo::Load> the %s \"%.40s...\" is longer than %d characters; it is cut", what,
                      text, N - 1);
    }
    // The text goes in as an argument, not as the format, so a percent sign in it is copied like
    // any other character.
    std::snprintf(field, N, "%s", text);
}

void SetTextureName(NamedTexture& texture, const char* name, const char* fallback)
{
    texture.SetName(name != nullptr && name[0] != '\0' ? name : fallback);
}
} // namespace

bool PurchasableInfo::Load(const TiXmlElement* element)
{
    DEBUG_ASSERT(element);
    if (element == nullptr)
    {
        return false;
    }
    // A missing or unreadable number leaves the member at its present value, 0 on a fresh object.
    element->QueryIntAttribute("games", &m_games);
    element->QueryIntAttribute("cost", &m_cost);
    CopyText(m_title, element->Attribute("title"), "title");
    SetTextureName(m_buyTexture, element->Attribute("texture"), "arcade_item_01_buy");
    SetTextureName(m_selectedTexture, element->Attribute("selectedTexture"), "arcade_item_01_selected");
    SetTextureName(m_usedTexture, element->Attribute("usedTexture"), "arcade_item_01_used");
    if (const TiXmlElement* description = element->FirstChildElement("description"))
    {
        CopyText(m_description, description->GetText(), "description");
    }
    // Follows the reading of "games", so a fresh load always starts with the full number.
    m_gamesLeft = m_games;
    return true;
}

void PurchasableInfo::LoadTextures()
{
    m_buyTexture.Load();
    m_selectedTexture.Load();
    m_usedTexture.Load();
}

void PurchasableInfo::ReleaseTextures()
{
    m_buyTexture.Unload();
    m_selectedTexture.Unload();
    m_usedTexture.Unload();
}
} // namespace Pulpstrike
