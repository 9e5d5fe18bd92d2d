// The purchase data of a power-up bought with coins: its price, how many games it lasts, its shop texts
// and its three shop pictures.
#pragma once

#include "game/utils/namedtexture.h"

class TiXmlElement;

namespace Pulpstrike
{
// Copies copy the texts and share the textures. Main thread only.
class PurchasableInfo
{
public:
    static constexpr int kTitleSize = 32;
    static constexpr int kDescriptionSize = 128;

    // Reads "games", "cost", "title", the texture names ("texture", "selectedTexture", "usedTexture"; the
    // defaults when absent or empty) and the text of the child "description"; games left becomes "games".
    // A title or description too long for its field is cut, with a warning. A null element is reported
    // (the assertion "element") and gives false with nothing read.
    bool Load(const TiXmlElement* element);
    // Loads or drops the three shop pictures ("<name>.tex").
    void LoadTextures();
    void ReleaseTextures();

    int GetCost() const { return m_cost; }
    int GetGames() const { return m_games; }
    int GetGamesLeft() const { return m_gamesLeft; }
    void DecrementGamesLeft() { --m_gamesLeft; }
    const char* GetTitle() const { return m_title; }
    const char* GetDescription() const { return m_description; }
    const NamedTexture& GetBuyTexture() const { return m_buyTexture; }
    const NamedTexture& GetSelectedTexture() const { return m_selectedTexture; }
    const NamedTexture& GetUsedTexture() const { return m_usedTexture; }

private:
    int m_games = 0;
    int m_cost = 0; // coins
    char m_description[kDescriptionSize] = {};
    char m_title[kTitleSize] = {};
    NamedTexture m_buyTexture{"arcade_item_01_buy"};
    NamedTexture m_selectedTexture{"arcade_item_01_selected"};
    NamedTexture m_usedTexture{"arcade_item_01_used"};
    int m_gamesLeft = 0;
};
} // namespace Pulpstrike
