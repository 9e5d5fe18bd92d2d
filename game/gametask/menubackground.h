// The title picture behind the title and front-end states: "titleBG.tex" in the player's language, drawn
// over the whole virtual screen.
#pragma once

#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace Pulpstrike
{
// Main thread only; drawing needs the display's GL context.
class MenuBackground
{
public:
    // Loads the picture (LoadLocalizedTexture); a missing one leaves the background blank.
    MenuBackground();
    virtual ~MenuBackground() = default;

    // Nothing moves yet. dt in seconds.
    virtual void Update(float dt) { (void)dt; }
    // The picture in opaque white over the virtual screen, through the world stack (which it resets); the
    // caller has applied the camera. Nothing without a picture.
    void Draw();

    const Vellum::SmartPtr<Vellum::Texture>& GetTexture() const { return m_texture; }

private:
    Vellum::SmartPtr<Vellum::Texture> m_texture;
};
} // namespace Pulpstrike
