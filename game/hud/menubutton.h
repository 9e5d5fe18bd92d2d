// The spinning, sliceable menu button that carries a fruit or a bomb. For now only its class-wide pictures:
// the scratch splash behind the fruit, the highlight starburst's glow and the new-item badge, loaded once at
// start-up and dropped at the game's unload.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/smartptr.h"

namespace Pulpstrike
{
// Main thread only.
class MenuButton
{
public:
    static constexpr const char* kBackingFile = "title_screen/scratchs.tex";
    static constexpr const char* kHighlightFile = "blurry_backing.tex";
    static constexpr const char* kBadgeFile = "shop_n_dojo/new_item.tex";

    // Loads the three pictures through the localised loader; a missing one stays empty (logged there).
    static void LoadTextures();
    // Drops all three.
    static void UnloadTextures();

    static const Vellum::SmartPtr<Vellum::Texture>& GetBackingTexture() { return s_backingTexture; }
    static const Vellum::SmartPtr<Vellum::Texture>& GetHighlightTexture() { return s_highlightTexture; }
    static const Vellum::SmartPtr<Vellum::Texture>& GetBadgeTexture() { return s_badgeTexture; }

private:
    static Vellum::SmartPtr<Vellum::Texture> s_backingTexture;
    static Vellum::SmartPtr<Vellum::Texture> s_highlightTexture;
    static Vellum::SmartPtr<Vellum::Texture> s_badgeTexture;
};
} // namespace Pulpstrike
