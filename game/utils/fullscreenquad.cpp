// The unit quad over the immediate drawer.
#include "game/utils/fullscreenquad.h"

#include "engine/mesh/gles2/immediateprimitives.h"

namespace Pulpstrike
{
// Each overload ends in one DrawImmediateQuad call and settles only what goes into it: the whole
// texture range, a given range, or a texture bound around the draw.
void DrawFullScreenQuad(Colour colour, Vellum::Effect* extra)
{
    DrawFullScreenQuad(colour, 0.0f, 1.0f, 0.0f, 1.0f, extra);
}

void DrawFullScreenQuad(Colour colour, float uMin, float uMax, float vMin, float vMax, Vellum::Effect* extra)
{
    Vellum::DrawImmediateQuad(colour, uMin, uMax, vMin, vMax, extra);
}

void DrawFullScreenQuad(Colour colour, float uMin, float uMax, float vMin, float vMax,
                        const Vellum::SmartPtr<Vellum::Texture>& texture)
{
    if (texture)
    {
        texture->Set();
    }
    // The draw uses the texture set above, so it has to stay between Set and Unset.
    Vellum::DrawImmediateQuad(colour, uMin, uMax, vMin, vMax, nullptr);
    if (texture)
    {
        texture->Unset(1);
    }
}
} // namespace Pulpstrike
