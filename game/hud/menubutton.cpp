/*
 * Loads the menu button's three shared pictures into class-wide smart pointers and empties them
 * again. The getters return those same pointers, which are therefore null before LoadTextures and
 * after UnloadTextures.
 */
#include "game/hud/menubutton.h"
#include "game/gamehelpers.h"

namespace Pulpstrike
{
Vellum::SmartPtr<Vellum::Texture> MenuButton::s_backingTexture;
Vellum::SmartPtr<Vellum::Texture> MenuButton::s_highlightTexture;
Vellum::SmartPtr<Vellum::Texture> MenuButton::s_badgeTexture;

void MenuButton::LoadTextures()
{
    LoadLocalizedTexture(s_backingTexture, kBackingFile);
    LoadLocalizedTexture(s_highlightTexture, kHighlightFile);
    LoadLocalizedTexture(s_badgeTexture, kBadgeFile);
}

void MenuButton::UnloadTextures()
{
    s_backingTexture = nullptr;
    s_highlightTexture = nullptr;
    s_badgeTexture = nullptr;
}
} // namespace Pulpstrike
