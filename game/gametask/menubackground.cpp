// The title picture.
#include "game/gametask/menubackground.h"

#include "engine/containers/colour.h"
#include "engine/display/matrixstack.h"
#include "game/core/gamehelpers.h"
#include "game/utils/fullscreenquad.h"

namespace Pulpstrike
{
MenuBackground::MenuBackground()
{
    LoadLocalizedTexture(m_texture, "titleBG.tex");
}

void MenuBackground::Draw()
{
    if (m_texture == nullptr)
    {
        return;
    }
    Vellum::MatrixStack& stacks = Vellum::MatrixStack::GetInstance();
    m_texture->Set();
    // The reset comes first so that nothing left on the world stack by earlier drawing scales or
    // shifts the picture. Apply has to follow the scale and precede the quad, which takes its size
    // from this matrix.
    stacks.Reset(Vellum::MatrixStack::STACK_WORLD);
    stacks.Scale(Vector3(GetScreenWidth(), GetScreenHeight(), 0.0f), Vellum::MatrixStack::STACK_WORLD);
    stacks.Apply(true);
    // The quad unsets the texture after it.
    DrawFullScreenQuad(Colour(255, 255, 255, 255), nullptr);
}
} // namespace Pulpstrike
