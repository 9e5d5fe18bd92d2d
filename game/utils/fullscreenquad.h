// The unit quad that the game's flashes, the splash, the menu background and many HUD controls draw over
// the virtual screen: a square of side 1 centred on the origin, which the caller's world stack scales and
// places.
#pragma once

#include "engine/containers/colour.h"
#include "engine/texture/texture.h"
#include "engine/types/referencecounter.h"

namespace Vellum
{
class Effect;
}

namespace Pulpstrike
{
// Draws the quad with texture coordinates 0 to 1 in colour, through the current matrix stacks (the caller
// has applied them) and the texture the caller has set (none: untextured). extra is the effect handed to the
// immediate drawer unchanged; null draws with the default programs.
void DrawFullScreenQuad(Colour colour, Vellum::Effect* extra);
// The same showing the texture rectangle uMin..uMax, vMin..vMax (u rightwards, v downwards).
void DrawFullScreenQuad(Colour colour, float uMin, float uMax, float vMin, float vMax, Vellum::Effect* extra);
// The same with the default programs and texture set for the draw and unset after it (null: the texture
// the caller has set, or none): the HUD controls' and widgets' textured quads.
void DrawFullScreenQuad(Colour colour, float uMin, float uMax, float vMin, float vMax,
                        const Vellum::SmartPtr<Vellum::Texture>& texture);
} // namespace Pulpstrike
